/*
 * Asks the two hand-in confirmations in a modal dialog. The number given at construction picks the
 * text: 1 shows the prompt built from the question states, any other number the final warning.
 * Each button emits answered, true for hand-in and false for back to the questions, and then
 * unloads. ask() shows the window modally, catches that signal in a local flag and returns it, so
 * a window closed any other way counts as no hand-in.
 */
#include "session/frmend.h"

#include "session/examrules.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "platform/sysmsgbox.h"

#include <QPointer>

namespace {

const QColor kBackColour(235, 233, 216);   // &H00D8E9EB

}  // namespace

FrmEnd::FrmEnd(int number, QWidget *parent) : SkinnedWindow(parent), m_number(number)
{
    setObjectName(QStringLiteral("FrmEnd%1").arg(number));
    sysmsgbox::setDialogFrame(this);
    setBackColor(kBackColour);
    Frame1 = new VbPicture(this, QStringLiteral("Frame1"), VbPicture::Fit::Clip);
    Frame1->setBackColor(kBackColour);
    Label1 = new VbLabel(Frame1, QStringLiteral("Label1"));
    Command1 = new qhyfButton(this, QStringLiteral("Command1"));
    Command2 = new qhyfButton(this, QStringLiteral("Command2"));
    connect(Command1->events(), &VbEvents::Click, this, [this] {
        Q_EMIT answered(true);
        unload();
    });
    connect(Command2->events(), &VbEvents::Click, this, [this] {
        Q_EMIT answered(false);
        unload();
    });
}

void FrmEnd::Form_Load()
{
    setWindowTitle(QStringLiteral("重要提示"));
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setSizeTwips(4410, 2670);
    setFixedSize(size());
    placeTwips(Frame1, 90, 60, 4215, 1935);
    placeTwips(Label1, 150, 240, 3855, 1575);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setVbWordWrap(true);
    Label1->setForeColor(QColor(255, 0, 0));
    Label1->setFontName(QStringLiteral("宋体"));
    Label1->setFontSize(scaledFontSize(15));
    Label1->setFontBold(true);
    // TmState must reach index 40, since handInPrompt reads states 1 to 40.
    Label1->setCaption(m_number == 1 ? examrules::handInPrompt(ModData::TmState.data())
                                     : examrules::kFinalHandInText);
    // Places at design values; only the sizes follow the scale.
    Command1->setGeometry(twips::pxX(600), twips::pxY(2160), twips::xPx(1320), twips::yPx(420));
    Command2->setGeometry(twips::pxX(2400), twips::pxY(2160), twips::xPx(1320), twips::yPx(420));
    Command1->setPicture(bankfiles::dataFile(picture::kHandInButton));
    Command2->setPicture(bankfiles::dataFile(picture::kBackToQuestionsButton));
    centreOnScreen();
}

bool FrmEnd::ask(FrmEnd *window)
{
    // The QPointer becomes null if the window is deleted during the modal loop; the disconnect and
    // the unload are then skipped.
    QPointer<FrmEnd> w = window;
    bool handIn = false;
    // The lambda writes the local flag by reference; the connection is removed before ask returns,
    // so it cannot outlive that local.
    const auto c = connect(w, &FrmEnd::answered, w, [&handIn](bool h) { handIn = h; });
    w->showModal();
    if (w) {
        disconnect(c);
        // Only a button closes it; a window still open (a test seam left it) is no hand-in.
        if (!w->isUnloaded()) w->unload();
    }
    // Stays false unless Command1 answered.
    return handIn;
}
