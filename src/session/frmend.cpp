#include "session/frmend.h"

#include "session/examrules.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

namespace {

const QColor kBackColour(235, 233, 216);   // &H00D8E9EB


// The controls both confirmations share, created with their names.
template <class W>
void buildControls(W *w)
{
    // A caption without minimise, maximise or close box: a utility window,
    // since window managers draw the buttons of a dialog whatever it asks
    // (some keep a close box all the same, which declines like Command2).
    w->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    w->setBackColor(kBackColour);
    w->Frame1 = new VbPicture(w, QStringLiteral("Frame1"), VbPicture::Fit::Clip);
    w->Frame1->setBackColor(kBackColour);
    w->Label1 = new VbLabel(w->Frame1, QStringLiteral("Label1"));
    w->Command1 = new qhyfButton(w, QStringLiteral("Command1"));
    w->Command2 = new qhyfButton(w, QStringLiteral("Command2"));
    QObject::connect(w->Command1, &qhyfButton::Click, w, [w] {
        Q_EMIT w->answered(true);
        w->unload();
    });
    QObject::connect(w->Command2, &qhyfButton::Click, w, [w] {
        Q_EMIT w->answered(false);
        w->unload();
    });
}

// The load both share; only the question differs.
template <class W>
void layOut(W *w, const QString &question)
{
    w->setWindowTitle(QStringLiteral("重要提示"));
    w->setIconFile(bankfiles::dataFile(picture::kAppIcon));
    w->setSizeTwips(4410, 2670);
    w->setFixedSize(w->size());
    placeTwips(w->Frame1, 90, 60, 4215, 1935);
    placeTwips(w->Label1, 150, 240, 3855, 1575);
    w->Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    w->Label1->setVbWordWrap(true);
    w->Label1->setForeColor(QColor(255, 0, 0));
    w->Label1->setFontName(QStringLiteral("宋体"));
    w->Label1->setFontSize(scaledFontSize(15));
    w->Label1->setFontBold(true);
    w->Label1->setCaption(question);
    // Places at design values; only the sizes follow the scale.
    w->Command1->setGeometry(twips::pxX(600), twips::pxY(2160), twips::xPx(1320), twips::yPx(420));
    w->Command2->setGeometry(twips::pxX(2400), twips::pxY(2160), twips::xPx(1320), twips::yPx(420));
    w->Command1->setPicture(bankfiles::dataFile(picture::kHandInButton));
    w->Command2->setPicture(bankfiles::dataFile(picture::kBackToQuestionsButton));
    w->centreOnScreen();
}

template <class W>
bool confirmWith()
{
    QPointer<W> w = W::instance();
    bool handIn = false;
    const auto c = QObject::connect(w, &W::answered, w, [&handIn](bool h) { handIn = h; });
    w->showModal();
    if (w) {
        QObject::disconnect(c);
        // Only a button closes it; a window still open (a test seam left it) is no hand-in.
        if (!w->isUnloaded()) w->unload();
    }
    W::unloadInstance();
    return handIn;
}

}  // namespace

FrmEnd1::FrmEnd1(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmEnd1"));
    buildControls(this);
}

void FrmEnd1::Form_Load()
{
    layOut(this, examrules::handInPrompt(ModData::TmState.data()));
}

bool FrmEnd1::confirm() { return confirmWith<FrmEnd1>(); }

FrmEnd2::FrmEnd2(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmEnd2"));
    buildControls(this);
}

void FrmEnd2::Form_Load()
{
    layOut(this, examrules::kFinalHandInText);
}

bool FrmEnd2::confirm() { return confirmWith<FrmEnd2>(); }
