#pragma once
// FrmAbout: the about box, shown modally from the home screen's info line
// (LblInfo 0 and 21). 6300 x 4200 design twips, borderless, on top, not in
// the task bar, centred; background "l20070", logo ImgLogo1 "l20067".
// Label1(2) the white title and Label1(1) the brand and long title,
// Label1(4) the module, Label1(0) the home screen's bank-version line as it
// reads when the box opens, Label1(3) the program folder (a click opens it
// in the desktop's file browser, or says that none can), Label1(6) the
// maker; the separator Line1(4) with its light edge Line1(3); LblClick(1)
// OK "l20001" and LblClick(0) close "l20003" both close the box; lblMove
// the drag strip.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "shell/qhyfbutton.h"

class FrmAbout : public SkinnedWindow, public DefaultInstance<FrmAbout> {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    VbPicture *ImgLogo1;
    VbArray<VbLabel> Label1;      // 0-4, 6
    VbArray<VbShape> Line1;       // 3, 4
    VbArray<qhyfButton> LblClick; // 0 close, 1 OK
    VbLabel *lblMove;

    // Loads the box, shows it modally and unloads it once it has closed.
    static void showBox();

protected:
    void Form_Load() override;
    // As its close button.
    void Form_CloseRequest() override;

private:
    void Label1_Click(int index);
};
