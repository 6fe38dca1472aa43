#pragma once
// FrmMain: the answer workspace, the window that imitates the spreadsheet
// application. It draws nothing itself: a stack of pictures (the step's
// screenshot, the ribbon, drop-down panels, overlays) with invisible hotspots
// and small text boxes over them. setData lays the controls out for the
// current step record; the checkers compare the candidate's actions with the
// record and advance through doNext / GoStep (the hit rule: hit()).
//
// Files: frmmain.cpp (controls, load, placement, docking, drags, closers,
// key forwarding, ribbon and drop-down targets), frmmain_layout.cpp
// (setData), frmmain_engine.cpp (doNext, GoStep, frmCsh, timers, pointer
// rule, carrying out verdicts), frmmain_dialog.cpp (tab strip and list box of
// dialogs), frmmain_keys.cpp (KeyClick), frmmain_clicks.cpp (Label1 and the
// overlay pictures), frmmain_drag.cpp (Image5, Label4, the rubber band and
// the sheet drop-downs), frmmain_text.cpp (the answer boxes),
// frmmain_menu.cpp (the context menu wm100), frmmain_ribbon.cpp (ribbon
// presses, hovers and teaching frames), frmmain_dropdown.cpp (drop-down items
// and the pages of long lists).
//
// The checkers are the pure rules of clickrules, dragrules, answerrules,
// keyrules, sysmenu and tabrules; each event handler asks its rule for a
// verdict and carries it out. One press, key or change of an answer box the
// candidate made is one action (ActionGate): it answers at most one step.
//
// The question panel lives in a higher layer: it registers its window with
// setQuestionPanel() (docking, window order) and hears back through the
// signals.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "platform/vbtimer.h"
#include "ribbon/dropdowntarget.h"
#include "ribbon/ribbontarget.h"
#include "workspace/answerscreen.h"
#include "workspace/contextmenu.h"
#include "workspace/dragrules.h"
#include "workspace/fontcolortable.h"
#include "workspace/planapply.h"
#include "workspace/stepplan.h"
#include "workspace/steprecord.h"
#include "workspace/tabstriptable.h"
#include "workspace/verdict.h"

#include <QCursor>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;

class FrmMain : public SkinnedWindow,
                public DefaultInstance<FrmMain>,
                public AnswerScreen,
                public dropdown::DropdownTarget {
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // ---- controls --------------------------------------------------------
    // Those of the answer screen (answerscreen.h) and these.
    VbPicture *PicMain;
    VbShape *ShapeMenu;
    VbShape *ShapeMenu2;
    VbArray<VbLabel> Lbl1J;             // 1..173
    VbArray<VbLabel> Lbl2J;             // 1..87
    VbLabel *Lbl1JGunTop;
    VbLabel *Lbl1JGunBottom;
    VbLabel *Lbl2jGunTop;
    VbLabel *Lbl2jGunBottom;
    VbPicture *Img2J;
    VbPicture *Img1jBK;
    VbShape *Shape1J;
    VbPicture *ImgLogo;
    VbLabel *Label2;
    VbMultiTextBox *Text3;
    VbLabel *LblSuccess;
    VbArray<VbLabel> lblMove;           // 0 in PicMenu, 1 on PicMain
    VbTimer *Timer2;
    VbTimer *Timer3;
    VbTimer *TimerDisFK;
    // The simulated context menu: headers with their item arrays (0..10).
    QMenu *wm100;
    std::array<QMenu *, 6> sQhyfMain{};              // 1..5
    std::array<VbArray<QAction>, 6> sQhyfSub;        // 1..5
    std::array<VbArray<QAction>, 5> sQhyfInde;       // 1..4

    // ---- window-level state ---------------------------------------------
    int16_t RibbonTab = 0;
    int16_t MenuId = 0;
    int16_t ZhuIndex = 0;
    int16_t Item1J = 0;
    QString ExamDataPath;
    QString PicExt;
    fontcolor::FontColorTable FontColorRows;
    TabStripTable TabStripRows;
    std::array<QString, 5> AnswerSlots;   // 1..4
    int16_t StepCodeValue = 0;
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
    int32_t DragLeft = 0;
    int16_t DragTop = 0;
    int16_t DropLeft = 0;
    int16_t DropTop = 0;
    int32_t BandLeft = 0;
    int32_t BandTop = 0;
    int16_t BandDragging = 0;
    int16_t MenuNo = 0;
    int16_t MenuCode = 0;   // the context-menu code wm100 was filled for
    QString StepHint;
    int16_t HotWidth = 0;
    int16_t HotHeight = 0;
    QString TabRow;
    int16_t TabCount = 0;
    int16_t ExpectedTab = 0;
    int16_t CarrierImage = 0;
    int32_t CarrierLeft = 0;
    int32_t CarrierTop = 0;
    int16_t FrontTabRow = 0;
    QString BackCode;

    // ---- procedures ------------------------------------------------------
    // Lays out the whole screen for step CurStepNo of question CurTmNo.
    void setData();
    // Next step, or on the last step ("9999") only the done mark.
    void doNext();
    // Jump code: "0" nothing; "1"-"9", "A"-"Z" that step of the question.
    void GoStep(const QString &cStep);
    // Closes the open drop-downs and the hover and sheet pictures.
    void frmCsh();
    // The hit rule of the checkers: jump code "0" doNext, else GoStep.
    void hit(const QString &jump);
    // The keystroke checker (frmmain_keys.cpp).
    void KeyClick(int KeyCode, int Shift);
    // Pointer of a hotspot by the step's PointerCode (kind "S" standard shape,
    // "M" cursor file). label4Rule: any kind but "S" loads the cursor file.
    void applyPointer(QWidget *hotspot, const StepRecord &record, bool label4Rule);
    // The same for a shape the rules gave (record: the cursor file's number).
    void applyPointer(QWidget *hotspot, const PointerShape &shape, const StepRecord &record);
    // Fills wm100 for the context-menu code and MenuNo (sMenu.sys of the
    // program folder); a missing file gives empty captions.
    void systemMenu();
    // Test seam of the context menu: instead of popping wm100 up, the picker
    // is called with the filled menu and returns the item to choose, or
    // nullptr to close it without a choice.
    using MenuPicker = std::function<QAction *(QMenu *menu)>;
    static void setMenuPicker(MenuPicker picker);
    // The Shape6 band and Label4's drag state between press and release.
    const dragrules::BandState &band() const { return m_band; }
    // Re-stacks a two-row dialog tab strip.
    void DoubleXXK();
    // Ribbon layouts on this window (ribbonhotspots.h / dropdowntarget.h).
    void ToolCSH();
    void ToolCSHGeshi();
    void ElseToolCSH();
    void Tool1JCSH();

    // A question is being loaded: a pending automatic advance stops, and no
    // action begun before can answer its steps.
    void questionLoading();
    // Step count of the current question (0 when unknown).
    int questionStepCount() const;
    // The question whose record StepLine holds (0 before the first layout).
    int layoutQuestion() const { return m_layoutTm; }

    // The question panel's window: docked at this window's bottom-right
    // corner, kept topmost by the window order. The panel registers itself.
    static void setQuestionPanel(QWidget *panel);
    static QWidget *questionPanel();
    void dockPanel();
    // What the panel asks when it loads a question: the screenshot and the
    // overlays question tm showed last (TmPic); a picture that cannot be
    // loaded leaves its control as it is.
    void restorePictures(int tm);
    // What the panel asks when it arms Timer2 for question tm: that step's
    // pictures are decoded in the background while the timer runs.
    void prefetchStep(int tm, int step);
    // Teaching mode switched on from the panel: the hint and its frames
    // shown, TimerDisFK running, the window shown in front with the keyboard.
    // On a question's last step there is nothing to teach: no hint, no frames.
    void showTeaching();
    // The window in its normal state, shown, in front and active, so keys
    // reach it; the question panel stays above it.
    void showInFront();
    // The normal window state: neither minimised nor maximised.
    void showNormalState();
    // Whether the drag strips move the window on this screen.
    bool isDraggable() const;

    // ---- RibbonTarget ----------------------------------------------------
    int ribbonTab() const override { return RibbonTab; }
    QString examDataPath() const override { return ExamDataPath; }
    QString picExt() const override { return PicExt.isEmpty() ? QStringLiteral(".mxy") : PicExt; }
    void raiseLayer(const ribbon::RibbonLayer &layer) override;

    // ---- DropdownTarget --------------------------------------------------
    int16_t menuId() const override { return MenuId; }
    int16_t zhuIndex() const override { return ZhuIndex; }
    int16_t item1J() const override { return Item1J; }
    QSizeF panelSize(dropdown::Level level) const override;
    QPointF panelPos(dropdown::Level level) const override;
    dropdown::Rect itemRect(dropdown::Level level, int index) const override;
    void setItemRect(dropdown::Level level, int index, const dropdown::Rect &r) override;
    void setScrollZones(dropdown::Level level, const dropdown::Rect &up, const dropdown::Rect &down) override;
    void clearHighlight(dropdown::Level level) override;
    void hideCheckedItem() override;
    bool showCheckedItem(const QPointF &topLeft, const QString &pictureName) override;
    bool loadPanelPicture(const QString &pictureName) override;

Q_SIGNALS:
    // The current question reached its last step (TmState gained the done
    // state when it lacked it); the panel updates its list and title.
    void questionDone(int tmNo);

protected:
    void Form_Load() override;
    // The question panel answers it: the workspace has no close of its own.
    void Form_CloseRequest() override;
    void hideEvent(QHideEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A question number inside the per-question arrays (1..kMaxTm).
    static bool validTm(int tm);
    // The look-ahead after a layout: the next step of the question, and for
    // a question just shown the first steps of the questions on either side.
    void prefetchAhead();
    // The current step's record into StepLine (steprecord::readStepRecord);
    // false when none was read and StepLine keeps the one before.
    bool readStepRecord();
    // The stages of setData, in the order layOutStep runs them: the plan of
    // the step (stepplan.h) applied to the controls, the stages both windows
    // share in planapply.h.
    void layOutStep();
    stepplan::Carried carried(bool firstStep) const;
    void resetForStep(bool firstStep);
    void readCurrentStep();
    void placePictures(const stepplan::Plan &p, bool firstStep);
    void placeTabStrip(const stepplan::Plan &p);
    void applyStepCode(const stepplan::Plan &p);
    void finishLayout(const stepplan::Plan &p);
    void completeQuestion();
    // Question tm gains the done state (once) when the laid-out record is
    // its own; false for another question's record.
    bool markOwnDone(int tm);
    void windowOrder();
    // The question panel is told this window as its owner (see showInFront).
    void keepPanelAbove();

    void closeOnMove(double x, double y, bool gated);
    void lblMove_MouseDown(int index, int button);
    void Timer2_Timer();
    void Timer3_Timer();
    void LblXXK_Click(int index);
    void LstLA_Click();

    // Verdicts: judge() passes one through the action gate, carryOut() does it.
    void judge(const Verdict &v);
    void carryOut(const Verdict &v);
    void beginAction() { m_gate.begin(); }
    void connectClicks();
    void connectDrags();
    void connectTexts();
    void connectMenu();
    void Label1_MouseMove(int button);
    void Label1_MouseUp(int button, int shift);
    void Label1_DblClick();
    void Image_Click(int index);
    void Image5_MouseMove(int button, double x, double y);
    void Image5_MouseUp();
    void Label4_MouseDown(int button, int shift, double x, double y);
    void Label4_MouseMove(int shift, double x, double y);
    void Label4_MouseUp(int button, int shift, double x, double y);
    void showBand();
    void openSheetMenu(const dragrules::SheetMenu &menu, QPointF pointer);
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text1_KeyUp(int keyCode);
    void Text4_KeyUp(int keyCode);
    void Text1_MouseUp(int button);
    void Text1_GotFocus();
    void Text3_GotFocus();
    // Changes the step layout made to the answer boxes, judged when it ends.
    void judgeLayoutChanges();
    // Fills and pops up wm100; true when the item chosen in it answered the step.
    bool openContextMenu(int code, int menuNo);
    void menuItem_Click(int group, int element);
    // Ribbon and drop-downs (frmmain_ribbon.cpp, frmmain_dropdown.cpp).
    void connectRibbon();
    void connectDropDowns();
    void LblZHU_MouseUp(int index, int button, double x, double y);
    void LblZHU_MouseMove(int index);
    void TimerDisFK_Timer();
    void Lbl1J_Click(int item);
    void Lbl2J_Click(int item);
    void Lbl1J_MouseMove(int item);
    void Lbl2J_MouseMove(int item);
    void scrollZone_MouseUp(const VbLabel *zone, int button, double x, double y);
    // The outline of a scroll zone dragged with the left button (pixels of
    // the window): shown at the press, following the pointer, gone at the
    // release or when the zone is hidden (its panel or the window closed).
    void zoneDragBegin(const VbLabel *zone, double x, double y);
    void zoneDragMove(const VbLabel *zone, double x, double y);
    VbShape *m_zoneDrag = nullptr;
    QPoint m_zoneGrab;
    // Shows Pic1J at `at` (PicMain twips) and lays out its items for MenuId.
    void openFirstLevel(QPointF at);

    void placeWindow();
    // The constructor's parts.
    void buildRibbonStrip();
    void buildSheetControls();
    void buildDropDowns();
    void buildContextMenu();
    void buildTimers();
    void connectWindow();

    ActionGate m_gate;
    dragrules::BandState m_band;
    std::optional<QPointF> m_image5Pointer;   // where the pointer last was while Image5 is held
    int m_layoutDepth = 0;        // setData running (nested layouts count)
    bool m_layoutChanged[4] = {}; // Text1..Text3 changed by the running layout
    QString m_text1Opening;       // Text1's selected opening value, until the candidate types
    bool m_menuUp = false;        // wm100 is showing
    contextmenu::Controls m_contextMenu;   // wm100 and its parts
    bool m_menuItemAdvanced = false;   // the item chosen in it answered the step
    QHash<QWidget *, QCursor> m_customIcons;   // last cursor file shown per hotspot
    int m_layoutTm = 0;       // question of the record in StepLine
    bool m_lastStepLaidOut = false;   // the layout shown is a question's last step ("9999")
    int m_aheadTm = 0;        // question whose neighbours were decoded ahead
    int m_timer3Tm = 0;       // question and step that armed Timer3
    int m_timer3Step = 0;
};
