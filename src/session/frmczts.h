#pragma once
// FrmCZTS: the examination notice, opened modally by the panel's notice
// button in a formal examination. A fixed dialog frame with the system's
// caption and close box, kept on top, 4815 x 5130 twips, centred. It says
// that answers cannot be seen during the examination; Command2 ("see the
// answer now") asks once more and then turns the rest of the paper into a
// practice: the score will not be recorded, the panel shows its practice
// buttons and the demonstration of the current question starts. Command1, a
// click on the background, on Label2 or Label3, or the close box close it
// with nothing changed.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "shell/qhyfbutton.h"

class FrmCZTS : public SkinnedWindow, public DefaultInstance<FrmCZTS> {
    Q_OBJECT
public:
    explicit FrmCZTS(QWidget *parent = nullptr);

    VbShape *Shape1;
    VbShape *Shape2;
    VbLabel *Label3;
    VbLabel *Label2;
    qhyfButton *Command1;
    qhyfButton *Command2;

    static QString noticeText();

    // The time is up and the paper goes to the hand-in: the notice closes,
    // with the question it may be asking, and offers nothing more.
    void closeForHandIn();

protected:
    void Form_Load() override;
    // As the close box: closed with nothing changed.
    void Form_CloseRequest() override;

private:
    void Command2_Click();
    bool m_handedIn = false;
};
