#pragma once
// FrmEnd1 and FrmEnd2: the two confirmations of a hand-in, one window told
// apart by its number, which names it and chooses its question. A fixed
// dialog frame with the system's caption "重要提示" and no minimise, maximise
// or close box, back colour &H00D8E9EB, 4410 x 2670 twips, centred, modal.
// Label1 in Frame1 asks the question (FrmEnd1's from the states of questions
// 1 to 40, FrmEnd2's fixed); Command1 hands in, Command2 goes back to the
// questions. Either button closes the window, the only way out: the system's
// close is refused.
//
// confirm() shows the window modally (through the modal seam) and returns
// true for Command1.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

class FrmEnd : public SkinnedWindow {
    Q_OBJECT
public:
    VbPicture *Frame1;
    VbLabel *Label1;
    qhyfButton *Command1;
    qhyfButton *Command2;

Q_SIGNALS:
    void answered(bool handIn);

protected:
    // number 1 or 2: the window FrmEnd1 or FrmEnd2.
    FrmEnd(int number, QWidget *parent);
    void Form_Load() override;
    // Shows the window modally; true when Command1 closed it.
    static bool ask(FrmEnd *window);

private:
    int m_number;
};

template <int N>
class FrmEndWindow final : public FrmEnd, public DefaultInstance<FrmEndWindow<N>> {
public:
    explicit FrmEndWindow(QWidget *parent = nullptr) : FrmEnd(N, parent) {}

    static bool confirm()
    {
        const bool handIn = ask(DefaultInstance<FrmEndWindow>::instance());
        DefaultInstance<FrmEndWindow>::unloadInstance();
        return handIn;
    }
};

using FrmEnd1 = FrmEndWindow<1>;
using FrmEnd2 = FrmEndWindow<2>;
