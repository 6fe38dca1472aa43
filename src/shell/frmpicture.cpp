/*
 * Picture pop-up that resizes itself once to fit its picture: Form_Load and popUp arm Timer1, and
 * the first tick after that fits the window to Image1 with a border, keeps it on top, centres it
 * and stops the timer.
 */
#include "shell/frmpicture.h"

#include "base/twips.h"

FrmPicture::FrmPicture(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPicture"));
    setTaskbarEntry(false);
    setBackColor(QColor(255, 0, 0));

    Image1 = new VbPicture(this, QStringLiteral("Image1"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &VbTimer::Timer, this, &FrmPicture::Timer1_Timer);

    makeDragHandle(this);
    makeDragHandle(Image1);
}

void FrmPicture::Form_Load()
{
    // This is only the starting size; the first tick replaces it once Image1 has its picture.
    setSizeTwips(930, 525);
    moveWindowTwips(Image1, twips::sx(60), twips::sy(60));
    Timer1->setEnabled(true);
}

void FrmPicture::popUp()
{
    show();
    Timer1->setEnabled(true);
}

void FrmPicture::Timer1_Timer()
{
    placeWindowTwips(this, leftTwips(this), topTwips(this), twips::sx(120) + widthTwips(Image1),
                     twips::sy(120) + heightTwips(Image1));
    setStayOnTop(true);
    centreOnScreen();
    // Disabling makes the sizing run once for each showing, and popUp arms it again.
    Timer1->setEnabled(false);
}
