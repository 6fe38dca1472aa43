/*
 * Builds and runs the about box. The constructor creates the logo, the labels, the two separator
 * lines, the drag strip and two buttons, and wires their clicks. Form_Load then sets the window's
 * icon, title, size and background and places every control in twips. showBox takes the shared
 * instance, shows it modally and unloads it afterwards. Either button unloads the box, and
 * clicking the folder label opens the program folder.
 */
#include "home/frmabout.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "home/frmfengmian.h"
#include "platform/openlink.h"
#include "platform/sysmsgbox.h"
#include "shell/readinfo.h"

#include <QDir>

FrmAbout::FrmAbout(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAbout"));
    ImgLogo1 = new VbPicture(this, QStringLiteral("ImgLogo1"));
    // Label1 holds only these indices; there is no element 5, so code indexing Label1 must stay
    // within this set.
    for (int i : {0, 1, 2, 3, 4, 6}) {
        auto *l = new VbLabel(this, QStringLiteral("Label1_%1").arg(i));
        l->setBackStyle(0);
        Label1.set(i, l);
    }
    for (int i : {3, 4}) Line1.set(i, new VbShape(this, QStringLiteral("Line1_%1").arg(i)));
    lblMove = new VbLabel(this, QStringLiteral("lblMove"));
    lblMove->setBackStyle(0);
    for (int i = 0; i <= 1; ++i) LblClick.set(i, new qhyfButton(this, QStringLiteral("LblClick_%1").arg(i)));
    makeDragHandle(lblMove);
    Label1.connectIndexed(&VbEvents::Click, this, [this](int index) { Label1_Click(index); });
    // The index is ignored: OK and close both unload the box.
    LblClick.connectIndexed(&VbEvents::Click, this, [this](int) { unload(); });
}

void FrmAbout::Form_Load()
{
    using namespace ModData;
    // Icon, caption, size, background; on top by the window flag.
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setWindowTitle(readinfo::appTitle(MakerInfo, SubjectName));
    setSizeTwips(6300, 4200);
    setBackgroundPicture(bankfiles::dataFile(picture::kImeBackground));
    setTaskbarEntry(false);

    // The logo, the title, the drag strip and the two buttons.
    moveTwips(ImgLogo1, 120, 90);
    ImgLogo1->loadPicture(bankfiles::dataFile(picture::kLogo));
    const QString title = MakerInfo[makerinfo::kBrand] + MakerInfo[makerinfo::kLongTitle];
    Label1(1)->setCaption(title);
    Label1(2)->setCaption(title);
    placeTwips(lblMove, 0, 0, 5580, 540);
    // OK is placed in design twips. The close button below is placed from the window's current
    // width minus a scaled 420, so it keeps its distance from the right edge.
    LblClick(1)->placeTwips(4680, 3480, 1350, 450);
    LblClick(1)->setPicture(bankfiles::dataFile(picture::kOkButton));
    placeWindowTwips(LblClick(0), widthTwips(this) - twips::sx(420), twips::sy(90), twips::sx(330), twips::sy(330));
    LblClick(0)->setPicture(bankfiles::dataFile(picture::kCloseButton));

    // The labels.
    for (int i : {0, 1, 2, 4, 6}) Label1(i)->setAutoSize(true);
    for (int i : {0, 1, 2, 3, 6}) Label1(i)->setFontSize(scaledFontSize(10));
    Label1(2)->setForeColor(Qt::white);
    moveTwips(Label1(2), 600, 180);
    Label1(1)->setForeColor(vbColor(0x00E97F0C));
    moveTwips(Label1(1), 480, 720);
    // This left edge is reused for the module, version, folder and maker lines so they align under
    // the title. It is already a window value, so only the design tops go through twips::sy.
    const double left = leftTwips(Label1(1));
    VbLabel *module = Label1(4);
    module->setFontSize(scaledFontSize(12));
    module->setFontBold(true);
    module->setForeColor(vbColor(0x000000FF));
    module->setCaption(QStringLiteral("── ") + ModuleTitle);
    moveWindowTwips(module, left, twips::sy(1080));
    // The bank-version line as the home screen shows it now.
    Label1(0)->setCaption(FrmFengmian::isLoaded() ? FrmFengmian::instance()->LblInfo(0)->caption() : QString());
    moveWindowTwips(Label1(0), left, twips::sy(1500));
    VbLabel *folder = Label1(3);
    // Long paths wrap inside the fixed 5490 by 540 box placed below.
    folder->setVbWordWrap(true);
    folder->setMouseIcon(QCursor(Qt::PointingHandCursor));
    folder->setCaption(QStringLiteral("系统工作目录: ") + QDir::toNativeSeparators(AppPath));
    placeWindowTwips(folder, left, twips::sy(1800), twips::sx(5490), twips::sy(540));
    Label1(6)->setCaption(MakerInfo[makerinfo::kCompany]);
    moveWindowTwips(Label1(6), left, twips::sy(3600));

    // The separator and its light edge, 15 twips right and down.
    Line1(4)->setBorderColor(vbColor(0x00808080));
    placeTwips(Line1(4), 360, 2385, 5400, 15);
    Line1(3)->setBorderColor(Qt::white);
    // The edge has the separator's size and is shifted by 15 scaled twips. Raising the separator
    // afterwards keeps it drawn above its edge.
    placeWindowTwips(Line1(3), leftTwips(Line1(4)) + twips::sx(15), topTwips(Line1(4)) + twips::sy(15),
                     widthTwips(Line1(4)), heightTwips(Line1(4)));
    Line1(4)->raise();

    // The drag strip lies over the title; the close button stays above it.
    lblMove->raise();
    LblClick(0)->raise();
    centreOnScreen();
}

void FrmAbout::Label1_Click(int index)
{
    // Only the folder label (index 3) acts; a successful open returns at once.
    if (index != 3 || openlink::openFolder(ModData::AppPath)) return;
    // Nothing on this desktop opens folders: the click must not pass unseen.
    sysmsgbox::information(QString(),
                           QStringLiteral("无法打开系统工作目录，没有找到可以打开文件夹的文件管理器。\r\n请自行打开：")
                               + QDir::toNativeSeparators(ModData::AppPath),
                           this);
}

void FrmAbout::showBox()
{
    FrmAbout *box = instance();
    box->showModal();
    // Unloading after the modal run means the next showBox loads afresh and reads the version line
    // again.
    unloadInstance();
}

void FrmAbout::Form_CloseRequest()
{
    unload();
}
