/*
 * A borderless, always-on-top message box. ask() resets ModData::MsgResult, puts the title, icon
 * and prompt into the default instance, shows it modally and then unloads it, so the next call
 * builds a fresh box. Form_Load lays out the controls and their pictures. Each of the four indexed
 * buttons, and the window's close request, ends in LblClick_Click, which records OK only for index
 * 1 and then unloads the box. answerNext lets a test queue a real mouse click on one of the
 * buttons.
 */
#include "shell/frmqhmsgbox.h"

#include "platform/modalseam.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "shell/readinfo.h"

namespace {
}  // namespace

FrmQHMSGBOX::FrmQHMSGBOX(QWidget *parent) : SkinnedWindow(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmQHMSGBOX"));
    ImgLogo1 = new VbPicture(this, QStringLiteral("ImgLogo1"));
    Image1 = new VbPicture(this, QStringLiteral("Image1"));
    LblTitle = new VbLabel(this, QStringLiteral("LblTitle"));
    LblPrompt = new VbLabel(this, QStringLiteral("LblPrompt"));
    lblMove = new VbLabel(this, QStringLiteral("lblMove"));
    for (int i = 0; i <= 3; ++i)
        LblClick.set(i, new qhyfButton(this, QStringLiteral("LblClick_%1").arg(i)));
    makeDragHandle(lblMove);
    // A single handler serves all four buttons and receives the index of the one that was clicked.
    LblClick.connectIndexed(&VbEvents::Click, this, [this](int index) { LblClick_Click(index); });
}

void FrmQHMSGBOX::Form_Load()
{
    // Icon, caption, size and background; a missing picture stays empty.
    setIconFile(bankfiles::dataFile(picture::kAppIcon));
    setWindowTitle(readinfo::appTitle(ModData::MakerInfo, ModData::SubjectName));
    setSizeTwips(5550, 3750);
    setBackgroundPicture(bankfiles::dataFile(picture::kMessageBoxBackground));

    moveTwips(ImgLogo1, 120, 90);
    ImgLogo1->loadPicture(bankfiles::dataFile(picture::kLogo));

    // Topmost: the window flag given at construction.

    const QString font = QStringLiteral("宋体");
    LblTitle->setAutoSize(true);
    LblTitle->setForeColor(Qt::white);
    LblTitle->setFontName(font);
    moveTwips(LblTitle, 600, 180);
    LblTitle->setFontSize(scaledFontSize(10));

    LblPrompt->setVbWordWrap(true);
    LblPrompt->setFontName(font);
    placeTwips(LblPrompt, 1200, 720, 4080, 1920);
    LblPrompt->setFontSize(scaledFontSize(10));

    moveTwips(Image1, 240, 690);

    placeTwips(lblMove, 0, 0, 4500, 540);

    LblClick(0)->placeTwips(3960, 2880, 1350, 450);
    LblClick(1)->placeTwips(2460, 2880, 1350, 450);
    // The close button is placed from the window's right edge, so this must come after
    // setSizeTwips.
    placeWindowTwips(LblClick(3), widthTwips(this) - twips::sx(420), twips::sy(90), twips::sx(330),
                     twips::sy(330));
    LblClick(2)->placeTwips(4560, 120, 330, 330);
    LblClick(2)->setVisible(false);
    for (int i = 0; i <= 3; ++i)
        LblClick(i)->setPicture(bankfiles::dataFile(picture::kMessageBoxButtonPrefix + QString::number(i)));
    // The drag strip lies over the title; the close button stays above it.
    lblMove->raise();
    LblClick(3)->raise();
    centreOnScreen();
}

void FrmQHMSGBOX::LblClick_Click(int index)
{
    // Any other index leaves MsgResult at the 0 that ask() stored, so cancel, the hidden button
    // and close all return 0.
    if (index == 1) ModData::MsgResult = kOk;
    unload();
}

int16_t FrmQHMSGBOX::ask(const QString &title, const QString &iconFile, const QString &prompt)
{
    // The reset comes first, so any way out other than OK returns 0 even if an earlier box
    // returned kOk.
    ModData::MsgResult = 0;
    FrmQHMSGBOX *box = instance();
    box->LblTitle->setCaption(title);
    box->Image1->loadPicture(iconFile);
    box->LblPrompt->setCaption(prompt);
    box->centreOnScreen();
    // This blocks until a button or the close request unloads the box.
    box->showModal();
    // Closed in any way: the box is built anew for the next use.
    unloadInstance();
    return ModData::MsgResult;
}

QString FrmQHMSGBOX::questionIcon() { return bankfiles::dataFile(picture::kQuestionIcon); }

QString FrmQHMSGBOX::informationIcon() { return bankfiles::dataFile(picture::kInformationIcon); }

void FrmQHMSGBOX::answerNext(int index)
{
    modalseam::push([index](QWidget *window) {
        auto *box = qobject_cast<FrmQHMSGBOX *>(window);
        // A handler that meets another window, or an index outside 0 to 3 (for example
        // answerNext(5)), does nothing and leaves the box open.
        if (!box || !box->LblClick.contains(index)) return;
        qhyfButton *button = box->LblClick(index);
        // The press must reach the picture child, where the button's event filter reacts. The
        // button's centre is translated into the picture's coordinates: for a 90 x 30 px button
        // showing the hover frame, the picture sits at x = -90, so (45, 15) becomes (135, 15).
        sendClick(button->imgBack(), Qt::LeftButton, button->rect().center() - button->imgBack()->pos());
    });
}

void FrmQHMSGBOX::Form_CloseRequest()
{
    // Closing the window goes through the close button's path, so it unloads the box the same way
    // a click does.
    LblClick_Click(3);
}
