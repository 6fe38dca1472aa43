#pragma once
// FrmQHMSGBOX: the program's own modal message box.
//
// Built anew for every use: 5550 x 3750 design twips, background "l20069",
// logo ImgLogo1 "l20067", title LblTitle (white, transparent, sized to its
// text), prompt LblPrompt (4080 x 1920, wrapped and clipped), icon Image1,
// drag strip lblMove, buttons LblClick(0) cancel, (1) OK, (2) hidden, (3)
// close, strips "l2000" + i; pictures from DataDir + name + ".mxy". Borderless,
// on top, centred. LblClick(1) sets ModData::MsgResult = 1; every button
// closes and unloads (deleteLater) the box.
//
// The caller's protocol is FrmQHMSGBOX::ask(): MsgResult = 0, title, icon,
// prompt (the first reference loads the box), modal show, return MsgResult;
// the box is unloaded after every use. Tests answer it with real clicks:
// FrmQHMSGBOX::answerNext(i) queues a modal-seam handler that clicks
// LblClick(i) with real mouse events (or push their own modalseam handler,
// find "LblClick_1" and QTest::mouseClick it).

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

#include <cstdint>

class FrmQHMSGBOX : public SkinnedWindow, public DefaultInstance<FrmQHMSGBOX> {
    Q_OBJECT
public:
    explicit FrmQHMSGBOX(QWidget *parent = nullptr);

    VbPicture *ImgLogo1;
    VbLabel *LblTitle;
    VbLabel *LblPrompt;
    VbPicture *Image1;
    VbLabel *lblMove;
    VbArray<qhyfButton> LblClick;

    // What ask() returns after 确定, LblClick(1); any other way out leaves 0.
    static constexpr int16_t kOk = 1;
    // The message-box protocol; returns MsgResult (kOk after 确定).
    static int16_t ask(const QString &title, const QString &iconFile, const QString &prompt);
    // Icon pictures of the callers.
    static QString questionIcon();      // DataDir + "l20071.mxy"
    static QString informationIcon();   // DataDir + "l20072.mxy"

    // Test seam: the next modal box is answered by a real click on LblClick(index).
    static void answerNext(int index);

protected:
    // The layout; hidden until shown.
    void Form_Load() override;
    // The close button: MsgResult stays as the caller set it.
    void Form_CloseRequest() override;

private:
    void LblClick_Click(int index);
};
