#pragma once
// FrmEnd1 and FrmEnd2: the two confirmations of a hand-in. Fixed dialog
// frames with the system's caption "重要提示" and no minimise, maximise or
// close box, back colour &H00D8E9EB, 4410 x 2670 twips, centred, modal.
// Label1 in Frame1 asks the question (FrmEnd1's from the states of questions
// 1 to 40, FrmEnd2's fixed); Command1 hands in, Command2 goes back to the
// questions. Either button closes the window, the only way out.
//
// confirm() shows the window modally (through the modal seam) and returns
// true for Command1.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

class FrmEnd1 : public SkinnedWindow, public DefaultInstance<FrmEnd1> {
    Q_OBJECT
public:
    explicit FrmEnd1(QWidget *parent = nullptr);

    VbPicture *Frame1;
    VbLabel *Label1;
    qhyfButton *Command1;
    qhyfButton *Command2;

    static bool confirm();

Q_SIGNALS:
    void answered(bool handIn);

protected:
    void Form_Load() override;
};

class FrmEnd2 : public SkinnedWindow, public DefaultInstance<FrmEnd2> {
    Q_OBJECT
public:
    explicit FrmEnd2(QWidget *parent = nullptr);

    VbPicture *Frame1;
    VbLabel *Label1;
    qhyfButton *Command1;
    qhyfButton *Command2;

    static bool confirm();

Q_SIGNALS:
    void answered(bool handIn);

protected:
    void Form_Load() override;
};
