#pragma once
// FrmIME: the input-method setting, shown modally from the question panel.
// Check1 ("调用输入法") writes the switch file ksdata 288890 ("1" or "0") at
// once and sets ImeEnabled; LblClick(0) (close) and LblClick(1) (OK) close
// the window, which gives the panel back its full size at the workspace's
// corner.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

#include <QCheckBox>

class FrmIME : public SkinnedWindow, public DefaultInstance<FrmIME> {
    Q_OBJECT
public:
    explicit FrmIME(QWidget *parent = nullptr);

    VbPicture *ImgLogo1;
    VbLabel *lblMove;
    VbArray<VbLabel> Label1;   // 0 explanation, 2 title
    QCheckBox *Check1;
    VbArray<qhyfButton> LblClick;   // 0 close, 1 OK

    // The switch file in ksdata.
    static QString flagFile();

protected:
    void Form_Load() override;
    // As either button.
    void Form_CloseRequest() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Check1_Click(bool checked);
};
