#pragma once
// FrmPicture: the picture pop-up of a question's illustration.
//
// Borderless, red back colour (the 60-twip border around Image1), no task-bar
// entry, on top. Image1 (sized to its picture) at (60 x ScaleX, 60 x ScaleY).
// Timer1 (100 ms) runs from the load until its first tick, which sizes the
// window to Image1 + 120 twips, keeps it on top, centres it on the screen and
// disables itself. A left press on the window or Image1 drags it.
//
// Protocol of the caller (the question panel):
//   auto *p = FrmPicture::instance();               // first reference loads it
//   p->Image1->loadPicture(DataDir + name + ".mxy"); // false: previous kept
//   p->show(); p->Timer1->setEnabled(true);          // or p->popUp()
//   ... p->hide();                                   // stays loaded

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"

class FrmPicture : public SkinnedWindow, public DefaultInstance<FrmPicture> {
    Q_OBJECT
public:
    explicit FrmPicture(QWidget *parent = nullptr);

    VbPicture *Image1;
    VbTimer *Timer1;

    // show() and enable Timer1.
    void popUp();

protected:
    // Size, place the picture and arm the sizing tick.
    void Form_Load() override;

private:
    void Timer1_Timer();
};
