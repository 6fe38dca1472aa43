#pragma once
// FrmTm: the question panel, the small topmost window over the answer
// workspace for the whole practice: the requirement text, the title, the
// function buttons CmdGN(0..11), the unfinished list or the examination clock
// row, the number grid FrmSelect, the candidate page FrmKSXX, the minimised
// face FrmZXH and the input-method menu mIme.
//
// Other windows hand it work through its one-shot timers: TimerREDO (loads
// the current question), TimKsModel (shows the practice or the examination
// set of function buttons) and TimStartYS (switches to the demonstration on
// its second tick); their intervals are named below. The workspace is reached through
// PanelWorkspace (setWorkspace); the home screen and the demonstration
// through the session hooks.
//
// Files: frmtm.cpp (controls, load, question loading, buttons, grid),
// frmtm_window.cpp (minimise, restore, docking, drags, keyboard hand-back,
// illustration toggle, input-method menu, end of practice).

#include "session/endpractice.h"
#include "session/panelrules.h"
#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"
#include "shell/qhyfbutton.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>
#include <optional>

class PanelWorkspace;

class FrmTm : public SkinnedWindow, public DefaultInstance<FrmTm> {
    Q_OBJECT
public:
    explicit FrmTm(QWidget *parent = nullptr);

    // Intervals of the one-shot timers, in milliseconds.
    static constexpr int kRedoMs = 100;        // TimerREDO
    static constexpr int kButtonSetMs = 500;   // TimKsModel
    static constexpr int kDemoStartMs = 100;   // TimStartYS

    // Title strip.
    VbPicture *ImgLogo1;
    VbLabel *LblBiao;
    VbLabel *lblMove;
    qhyfButton *LblZXH;
    qhyfButton *LblClose;
    // Main face.
    VbPicture *FrmZhuYa;
    VbArray<qhyfButton> CmdGN;   // 0..11
    // CmdGN by what it does.
    qhyfButton *functionButton(panelrules::FunctionButton role) const { return CmdGN(panelrules::indexOf(role)); }
    QTextEdit *RtbTM;
    qhyfButton *Image2;
    VbLabel *LblTime;
    VbPicture *PTime;
    VbLabel *LblTimeJD;
    VbLabel *LblName;
    VbLabel *LblIME;
    qhyfButton *CmdEn;
    VbPicture *PicUnit;
    VbLabel *LblUnit;
    // Number grid.
    VbPicture *FrmSelect;
    VbArray<qhyfButton> CmTNO;   // 1..40
    qhyfButton *CmdSelFH;
    qhyfButton *CmdSelLast;
    qhyfButton *CmdSelNext;
    // Candidate information.
    VbPicture *FrmKSXX;
    VbPicture *Image1;
    VbArray<VbLabel> Label1;     // 0..5
    VbLabel *KsName1;
    VbLabel *KsZWH1;
    VbLabel *KsCC1;
    VbLabel *KsDAH1;
    VbLabel *KsKM1;
    VbLabel *KsSFZ1;
    qhyfButton *CmdKSFH;
    // Minimised face.
    VbPicture *FrmZXH;
    VbLabel *Label2;
    VbLabel *Command2;
    // Timers.
    VbTimer *TimerREDO;
    VbTimer *TimKsModel;
    VbTimer *TimStartYS;
    VbTimer *TimeKS;            // the examination clock: started by the login, one tick a minute
    // Input-method menu.
    QMenu *mIme;
    QAction *mEng;
    VbArray<QAction> mCn;        // 1..10

    // Loads question CurTmNo into the panel and the workspace.
    void DqExam();
    // Shows page GridPage of the number grid.
    void dqYeMian();
    // Ends the practice: saves, closes the panel and the workspace, shows the
    // home screen. When a save failed, the candidate is told and then asked
    // whether to end without it (what is lost is named; the practice's
    // record stays for the next start) or to go back to the practice: false
    // then, the practice stays open.
    bool endLianXi();

    // The face at the workspace's bottom-left corner / back to full size,
    // docked at its bottom-right corner.
    void minimisePanel();
    void restorePanel();
    // The workspace in its normal state, in front, with the keyboard.
    void handKeyboardBack();
    // A new practice starts on this panel: its end saves from the first step.
    void newPractice();
    // The workspace reports that question tm reached its last step: the
    // unfinished list and the title's done mark follow, and TmDone(tm) turns
    // "T", so the title loaded again says the same.
    void questionCompleted(int tm);

    // A demonstration has ended: the workspace and the panel show again and
    // TimerREDO reloads the question at the step the candidate had reached.
    void takeQuestionBack();

    // The examination clock: 50 minutes from now, the clock row full again.
    void startExamClock();
    // Stops the clock; the clock row shows 50 minutes again.
    void resetExamClock();
    // Stops the clock; the clock row and the minutes left stay as they are.
    void stopExamClock();
    // The hand-in: the panel hides, FrmEnd1 and FrmEnd2 ask in turn; both
    // confirmed, the clock stops, the workspace closes and the score report
    // opens; either declined, the panel comes back docked. One hand-in at a
    // time: while one runs, another is not started.
    void handIn();
    bool handingIn() const { return m_handingIn; }
    // The practice or the examination set of function buttons, by KsModel.
    void applyButtonSet();
    // A panel coming up for a session: the buttons of both sets are hidden and
    // TimKsModel enabled, so the set KsModel calls for is the first to show.
    void awaitButtonSet();

    int gridPage() const { return GridPage; }
    int gridLastPage() const { return GridLastPage; }
    int imeMenuCount() const { return ImeMenuCount; }

    // The workspace the panel drives (not owned); nullptr = none.
    static void setWorkspace(PanelWorkspace *workspace);
    static PanelWorkspace *workspace();

protected:
    void Form_Load() override;
    // A running paper: the hand-in question; a practice is ended by its button only.
    void Form_CloseRequest() override;
    // Refused while TmCanClose is False.
    void closeEvent(QCloseEvent *e) override;

private:
    // The constructor's parts.
    void buildMainFace();
    void buildPages();
    void buildTimers();
    void buildImeItems();
    void connectControls();
    // The load's parts.
    void placeControls();
    void styleControls();
    void placeFunctionButtons();
    void fillCandidatePage();
    void placeGrid();
    void buildImeMenu();
    void dockPanel();
    QRect workspaceRect() const;
    void hidePicture();
    void showQuestionText(const QString &text, bool raw);
    void setHoverMark(bool on);
    // The saves of the end, every step of them; when one failed, the
    // candidate is told in one box and chooses: true when the practice ends.
    bool saveAtEnd();

    void CmdGN_Click(int index);
    void CmTNO_Click(int index);
    void CmdSelLast_Click();
    void CmdSelNext_Click();
    void Image2_Click();
    void LblIME_Click();
    void CmdEn_Click();
    void imeItem_Click(QAction *item);
    void startYanShi();
    void TimerREDO_Timer();
    void TimKsModel_Timer();
    void TimStartYS_Timer();
    void TimeKS_Timer();

    int GridPage = 0;
    int GridLastPage = 0;
    int DemoStartTicks = 0;
    int ImeMenuCount = 1;
    // The candidate's answer about a paper's wrong list, once given: it
    // holds for every end of this practice.
    std::optional<bool> m_paperWrongYes;
    bool m_handingIn = false;
};
