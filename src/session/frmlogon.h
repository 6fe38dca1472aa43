#pragma once
// FrmLogon: the mock candidate login that opens a paper. Two pages, each a
// full picture with a few live controls: Picture1, the login page (seat
// number TxtZwh, ID number TxtSFZ with its key filter, the hotspots CmdLog
// and CmdExit), and Picture2, the confirmation page (the candidate's data
// and the progress bar LJD in P2). When the bar is full the examination
// starts: ExamStartTime is taken, the panel and the workspace open and the
// 50-minute clock starts. CmdExit goes back to the home screen after a
// confirmation. Borderless, maximised, nothing written to disk; the typed
// ID number goes to the shared state only, never to a log or a report.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"

class FrmLogon : public SkinnedWindow, public DefaultInstance<FrmLogon> {
    Q_OBJECT
public:
    explicit FrmLogon(QWidget *parent = nullptr);

    // Intervals of the timers, in milliseconds.
    static constexpr int kPlacePagesMs = 100;   // Timer1
    static constexpr int kProgressMs = 100;     // Timer2, a step of the bar

    VbPicture *Picture1;
    VbTextBox *TxtZwh;
    VbTextBox *TxtSFZ;
    VbLabel *CmdLog;
    VbLabel *CmdExit;
    VbPicture *Picture2;
    VbLabel *LblName;
    VbLabel *LblZwh;
    VbLabel *LblCC;
    VbLabel *LblKm;
    VbLabel *LblSfz;
    VbLabel *LblDah;
    VbLabel *LblDate;
    VbPicture *P2;
    VbLabel *LJD;
    VbTimer *Timer1;
    VbTimer *Timer2;

protected:
    void Form_Load() override;
    // The exit button, while the login page shows it.
    void Form_CloseRequest() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void CmdLog_Click();
    void CmdExit_Click();
};
