/*
 * A small modal window for one setting: whether the input method is used. The constructor builds
 * the controls and wires them, and Form_Load lays them out in design twips, then ticks the box
 * when the flag file's first line is "1". Each toggle of Check1 rewrites the flag file and
 * ModData::ImeEnabled straight away, so closing needs no save step. Closing by either button or by
 * the system ends in closeEvent, which gives the question panel back its full size if it is
 * loaded.
 */
#include "session/frmime.h"

#include "session/frmtm.h"
#include "session/progress.h"
#include "shell/readinfo.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/twips.h"

#include <QCloseEvent>

namespace {
}  // namespace

FrmIME::FrmIME(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmIME"));
    setTaskbarEntry(false);
    ImgLogo1 = new VbPicture(this, QStringLiteral("ImgLogo1"));
    // Only indices 0 and 2 are filled, so Form_Load must reach Label1 only through those two.
    for (int k : {0, 2}) Label1.set(k, new VbLabel(this, QStringLiteral("Label1_%1").arg(k)));
    Check1 = new QCheckBox(QStringLiteral("调用输入法"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    lblMove = new VbLabel(this, QStringLiteral("lblMove"));
    for (int i = 0; i <= 1; ++i) LblClick.set(i, new qhyfButton(this, QStringLiteral("LblClick_%1").arg(i)));
    makeDragHandle(lblMove);
    connect(Check1, &QCheckBox::toggled, this, &FrmIME::Check1_Click);
    // Both buttons ignore their index and simply unload, because the setting was already saved
    // when the box was toggled.
    LblClick.connectIndexed(&VbEvents::Click, this, [this](int) { unload(); });
}

// Rebuilt on each call from the current ModData::AppPath.
QString FrmIME::flagFile() { return bankfiles::ksDataFile(ModData::AppPath, filenum::kImeFlag); }

void FrmIME::Form_Load()
{
    using namespace ModData;
    const QString font = QStringLiteral("宋体");
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setWindowTitle(readinfo::appTitle(MakerInfo, SubjectName));
    setSizeTwips(6300, 4200);
    setBackgroundPicture(bankfiles::dataFile(picture::kImeBackground));
    moveTwips(ImgLogo1, 120, 90);
    ImgLogo1->loadPicture(bankfiles::dataFile(picture::kLogo));
    // The drag strip covers the window's top 540 twips, the logo and title included.
    placeTwips(lblMove, 0, 0, 5580, 540);

    VbLabel *title = Label1(2);
    title->setAutoSize(true);
    title->setForeColor(Qt::white);
    title->setFontName(font);
    title->setFontSize(scaledFontSize(10));
    title->setCaption(QStringLiteral("输入法调用提示"));
    moveTwips(title, 600, 180);

    VbLabel *text = Label1(0);
    text->setVbWordWrap(true);
    text->setFontName(font);
    text->setFontSize(scaledFontSize(9));
    placeTwips(text, 720, 1440, 4695, 1215);
    text->setCaption(QStringLiteral(
        "如果输入文字时出现kova***.exe遇到问题需要关闭时，说明您另外安装的输入法和本软件不兼容，"
        "您可以取消调用输入法，在您需要输入汉字时，可以按Ctrl+Shift键切换，或者点击电脑右下角的输入法按钮。"));

    placeTwips(Check1, 2400, 2520, 1455, 255);
    QFont checkFont(font);
    checkFont.setPointSizeF(scaledFontSize(9));
    Check1->setFont(checkFont);
    Check1->setStyleSheet(QStringLiteral("QCheckBox { background: #FFFFE1; color: red; }"));

    // Placed from the window's right edge, 420 scaled twips in, so it keeps to the corner of the
    // 6300-twip width set above.
    placeWindowTwips(LblClick(0), widthTwips(this) - twips::sx(420), twips::sy(90), twips::sx(330), twips::sy(330));
    LblClick(0)->setPicture(bankfiles::dataFile(picture::kCloseButton));
    LblClick(1)->placeTwips(4620, 3480, 1350, 450);
    LblClick(1)->setPicture(bankfiles::dataFile(picture::kOkButton));
    // Raise order matters: the strip goes above the logo and title so they can be dragged by, and
    // the close button goes above the strip so a click there closes rather than drags.
    lblMove->raise();
    LblClick(0)->raise();
    centreOnScreen();

    // Exactly "1", blanks and all, checks the box (and writes "1" again);
    // anything else leaves it.
    if (textfile::readFirstLine(flagFile()) == u"1") Check1->setChecked(true);
}

void FrmIME::Check1_Click(bool checked)
{
    // This also runs for the setChecked in Form_Load, and unticking writes "0".
    progress::writeOneLine(flagFile(), checked ? QStringLiteral("1") : QStringLiteral("0"));
    ModData::ImeEnabled = checked ? ModData::kTrue : ModData::kFalse;
}

void FrmIME::closeEvent(QCloseEvent *e)
{
    // A panel that is not loaded is left alone.
    SkinnedWindow::closeEvent(e);
    // The panel comes back from its face to full size at the workspace's corner.
    if (FrmTm::isLoaded()) FrmTm::instance()->restorePanel();
}

void FrmIME::Form_CloseRequest()
{
    // The system's close does the same as the two buttons.
    unload();
}
