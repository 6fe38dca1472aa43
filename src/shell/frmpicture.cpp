#include "shell/frmpicture.h"

#include "base/moddata.h"
#include "base/twips.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<FrmPicture> g_instance;

double scaleX() { return ModData::ScaleX > 0 ? ModData::ScaleX : 1.0; }
double scaleY() { return ModData::ScaleY > 0 ? ModData::ScaleY : 1.0; }
}  // namespace

FrmPicture::FrmPicture(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPicture"));
    setTaskbarEntry(false);
    setBackColor(QColor(255, 0, 0));
    setSizeTwips(930, 525);

    Image1 = new VbPicture(this, QStringLiteral("Image1"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &VbTimer::Timer, this, &FrmPicture::onTimer1);

    makeDragHandle(this);
    makeDragHandle(Image1);

    // Load: place the picture and arm the sizing tick.
    moveWindowTwips(Image1, 60 * scaleX(), 60 * scaleY());
    Timer1->setEnabled(true);
}

FrmPicture::~FrmPicture() = default;

FrmPicture *FrmPicture::instance()
{
    if (!g_instance) g_instance = new FrmPicture();
    return g_instance.data();
}

void FrmPicture::unloadInstance() { delete g_instance.data(); }

void FrmPicture::popUp()
{
    show();
    Timer1->setEnabled(true);
}

void FrmPicture::onTimer1()
{
    placeWindowTwips(this, leftTwips(this), topTwips(this), 120 * scaleX() + widthTwips(Image1),
                     120 * scaleY() + heightTwips(Image1));
    setStayOnTop(true);
    centreOnScreen();
    Timer1->setEnabled(false);
}
