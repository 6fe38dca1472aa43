#pragma once
// FrmUpdata: the question-bank update window, opened by the home screen's
// update button (UpdateVisible = 1, then a modeless show). Its load lays it
// out, starts the banner download and, 100 ms later, Timer1 runs TKUP: the
// check of the server's list. A newer list is offered in a Yes/No box; on
// Yes the window shows the downloads, then the outcome, and the program
// ends through its normal quit (the updater, when one is armed, starts after
// it). Closing the window (Command1) cancels whatever is under way, and
// says so when that stops an accepted update's downloads; after a No the
// window closes, so the next press of the button checks again.
//
// 5550 x 3750 design twips, borderless, on top, centred; background
// "l20069", logo ImgLogo1 "l20067", Label4 the title, Label3 / LblVer the
// installed version, Label1 the server's version, Label2 the state (red),
// Command1 the close button "l20001", lblMove the drag strip.
//
// The window is modeless, and the update ends the program: while a check or
// an update runs, the home screen starts no practice or paper
// (refuseWhileUpdating), so the program never ends with one open.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

#include <QPointer>

class VbTimer;
namespace update {
class Run;
}
namespace http {
class Download;
}

class FrmUpdata : public SkinnedWindow, public DefaultInstance<FrmUpdata> {
    Q_OBJECT
public:
    explicit FrmUpdata(QWidget *parent = nullptr);

    VbPicture *ImgLogo1;
    VbLabel *lblMove;
    VbLabel *Label4;
    VbLabel *Label3;
    VbLabel *LblVer;
    VbLabel *Label1;
    VbLabel *Label2;
    qhyfButton *Command1;
    VbTimer *Timer1;

    // The check, and on the candidate's consent the update.
    void TKUP();

    // Whether a check or an update is under way (from the load until the
    // check finds nothing to do, or the window closes). The update ends the
    // program, so no practice or paper may start meanwhile.
    static bool isUpdating();
    // When an update is under way, tells the candidate to wait and is true:
    // the caller does not start its practice or paper.
    static bool refuseWhileUpdating();
    static QString busyText();

    // The texts of Label2.
    static QString checkingText();
    static QString upToDateText();
    static QString unreachableText();
    static QString badReplyText();
    static QString noAnswerText();
    static QString incompleteText();
    static QString certificateText();
    static QString noEngineText();
    // Told when the close button stops the downloads of an accepted update.
    static QString stoppedText(int replaced);

protected:
    void Form_Load() override;
    // As its close button.
    void Form_CloseRequest() override;

private:
    void Timer1_Timer();
    void Command1_Click();
    void onChecked();
    void askAndInstall();
    void onProgress(int done, int total);
    void onInstalled();
    void tellOutcome();
    // Stops the check, the downloads and the banner; nothing half-written stays.
    void cancelAll();

    QPointer<update::Run> m_run;
    QPointer<http::Download> m_banner;
};
