#pragma once
// FrmYanShi: the demonstration window. It plays the current question's
// expected steps from step 1 on a copy of the workspace's screen: each step
// is laid out from the same step plan as the workspace's (stepplan.h, with
// the demonstration's profile), a drawn pointer travels to the step's target
// and performs the action (a click, double click, right click, hover, a drag,
// typing, an entry of the drawn context menu), and the next step follows.
// At the last step, or when the candidate double-clicks the window or
// releases Enter, Space or Esc, the window closes 400 ms later and hands the
// question back at the step the candidate had reached. It grades nothing and
// writes no progress: of the session's values it writes StepLine (the record
// of each step it lays out), which the panel's reload puts back.
//
// The player is a state machine on the program's timers (VbClock): one
// phase at a time (Phase, below: travel, typing, a drag, a menu, a pause ...), each timer
// with its own tick counter; the closing countdown runs beside it.
//
// Files: frmyanshi.cpp (controls, load, start and hand-back, stop
// gestures, the ribbon target), frmyanshi_layout.cpp (setData: the plan
// applied, CSH), frmyanshi_player.cpp (aiming, travel, arrival actions,
// typing, drags, pause, blink, step clock, closing), frmyanshi_menu.cpp
// (the drawn context menu and its submenu).
//
// The numbered controls keep the screen's names (and objectNames):
//   Label1       the main hotspot, the step's target (the red box)
//   Label4       the second hotspot: where a drag starts, where the sheet's menus open
//   Shape1       the red frame over the pointer's present target
//   Shape2       the yellow frame over the hint's place
//   Shape4       the green frame over Label4; parked left of the window once
//                the pointer is done with Label4 (parkGreenFrame)
//   Shape5       the click marker, the circle that blinks where the pointer clicks
//   Shape6       the dotted rubber band of a band drag
//   Image1-5     the overlay pictures (a dialog, a tab's page; Image5 the one dragged)
//   Image6       the overlay that goes with a ribbon tab
//   Text1        the answer box; Text2 the password box; Text4 the formula bar
//   Timer1       typing, a character a tick
//   Timer2       the pointer's travel to the step's target, and its arrival
//   Timer3       the drag of Image5
//   Timer4       the pause of a step with nothing to point at
//   Timer5       the click marker's blink
//   Timer6/7     the pointer to a first-level / second-level drop-down item
//   TimerRM/RS   the pointer to a context-menu / submenu entry
//   TimerDqMenu  the ribbon tab switch
//   TimEnd       the closing countdown

#include "demo/demoribbon.h"
#include "demo/demostep.h"
#include "demo/demotimers.h"
#include "demo/drawnmenu.h"
#include "workspace/contextmenu.h"
#include "demo/drawnwidgets.h"
#include "demo/pointermotion.h"
#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbextracontrols.h"
#include "platform/vbtimer.h"
#include "ribbon/ribbontarget.h"
#include "workspace/answerscreen.h"
#include "workspace/fontcolortable.h"
#include "workspace/planapply.h"
#include "workspace/stepplan.h"
#include "workspace/steprecord.h"
#include "workspace/tabstriptable.h"

#include <QPoint>
#include <cstdint>
#include <functional>

// Where the player parks its drawn controls, and the sizes it draws them at
// (window twips; "scaled" ones are design twips times the scale).
namespace demoplace {
// The green frame once the pointer is done with Label4: left of the window,
// a sliver wide; on the way to a ribbon tab's header further left (scaled).
constexpr double kFrameParkedLeft = -100;
constexpr double kFrameAtHeaderLeft = -300;
constexpr double kParkedFrameWidth = 15;
// The arrow's strokes while a drag's cursor picture stands in for it.
constexpr double kArrowParkedX = -100;
// The click marker and the pointer once the last step is done.
constexpr int kOffWindow = -500;
// The click marker, a circle centred on the pointer (scaled).
constexpr double kMarkerSize = 375;
constexpr double kMarkerOffset = 180;
// A typed answer: the pointer stands this far inside the box's left edge.
constexpr int kTypingInset = 300;
// The rubber band reaches this far past the pointer (scaled).
constexpr double kBandBeyond = 120;
// An Image5 drag: taken this far inside the picture's corner, let go half a
// row past the drop point (design twips).
constexpr double kGrabInset = 120;
constexpr double kLetGoBeyond = 135;
}  // namespace demoplace

// One action the demonstration performed, as the candidate would perform it
// on the workspace (window twips of the screen, the same in both windows).
struct DemoAction {
    demostep::Kind kind = demostep::Kind::Unknown;
    int step = 0;          // the demonstration's step it belongs to
    QPoint at;             // the click, the release of a drag, the chosen entry
    QPoint from;           // a drag's press; the right click that opened a context menu
    QString text;          // the typed text; a chosen entry's caption
    int group = 0;         // a context-menu entry: group 1-9 and element from 0
    int element = 0;       //   (a list step: the list index)
    QPointF imageAt;       // an Image5 drag: the picture's corner at the release
    bool paused = false;   // no action: the step paused a second and went on
    // A ribbon or dialog-tab step acts in parts: the tab header, the press,
    // the items, the dialog tab. A part that does not end the step is partial.
    enum class Part { Whole, TabHeader, Press, FirstItem, SecondItem, DialogTab };
    Part part = Part::Whole;
    bool partial = false;
};

class FrmYanShi : public SkinnedWindow, public DefaultInstance<FrmYanShi>, public AnswerScreen {
    Q_OBJECT
public:
    explicit FrmYanShi(QWidget *parent = nullptr);
    ~FrmYanShi() override;

    // ---- controls --------------------------------------------------------
    // Those of the answer screen (answerscreen.h) and these.
    VbLabel *LRightMMenu;               // the drawn context menu's body
    VbShape *ShapeRMain;
    VbArray<VbPicture> ImgJLSanjiao;    // 1, 3, 5, 7, 8
    VbArray<DrawnLine> LRFGX;           // 0..9
    VbArray<VbLabel> LRM2;              // 0..9
    VbArray<VbLabel> LRM4;
    VbArray<VbLabel> LRM6;
    VbArray<VbLabel> LRM9;
    VbArray<VbLabel> LRMJL;             // 1, 3, 5, 7, 8
    VbArray<VbLabel> LRMKey;            // 0..9: the shortcut texts of both menus' entries
    VbLabel *LRightSub;                 // the submenu's body
    VbShape *ShapeRSUB;
    VbArray<VbLabel> LRS;               // 0..9
    VbArray<DrawnLine> LRSFgx;          // 0..5
    VbPicture *ImgICO;
    MarkerCircle *Shape5;
    VbArray<DrawnLine> LPoinB;          // 0..5
    VbArray<DrawnLine> LPoint;          // 0..7
    VbLabel *ImgLogo;                   // the question text
    VbTimer *Timer1;    // typing, 500 ms
    VbTimer *Timer2;    // pointer travel, 100 ms
    VbTimer *Timer3;    // Image5 drag, 1000 ms
    VbTimer *Timer4;    // pause, 200 ms
    VbTimer *Timer5;    // click-marker blink, 100 ms
    VbTimer *TimerRM;   // pointer to a context-menu entry, 100 ms
    VbTimer *TimerRS;   // pointer to a submenu entry, 100 ms
    VbTimer *TimEnd;    // closing countdown, 100 ms
    VbTimer *Timer6;    // pointer to a first-level item, 100 ms
    VbTimer *Timer7;    // pointer to a second-level item, 200 ms
    VbTimer *TimerDqMenu;   // the ribbon tab switch, 100 ms

    // ---- the player's phases ---------------------------------------------
    enum class Phase {
        Idle,       // nothing runs (before the first layout, after the end)
        Travel,     // Timer2 carries the pointer to the step's target
        Typing,     // Timer1 types the answer
        Drag,       // Timer3 drags Image5 to the drop point
        Menu,       // TimerRM carries the pointer to an entry of the drawn menu
        Submenu,    // TimerRS carries it to an entry of the cascade submenu
        Pause,      // Timer4 waits a second, then the next step
        TabSwitch,  // TimerDqMenu shows the button's ribbon tab
        Item,       // Timer6 carries the pointer to a first-level item
        Subitem,    // Timer7 carries it to a second-level item
        Held,       // a double click's or a menu entry's ring blinks on the screen it pressed; the step ends as it goes out
    };
    // The leg of a travel: a band or drag first goes to Label4, then to
    // Label1; a typed answer confirmed on the red box goes there after typing.
    enum class Leg { First, Second };

    Phase phase() const { return m_phase; }
    Leg leg() const { return m_leg; }
    bool isClosing() const { return m_closing; }
    int demoStep() const { return DemoStep; }
    QPoint pointerPos() const { return {PointerX, PointerY}; }
    // Where the pointer's present travel goes (TargetX, TargetY).
    QPoint targetPos() const { return m_travel.target(); }
    const StepRecord &stepRecord() const { return m_step; }
    demostep::Kind stepKind() const { return m_kind; }

    // ---- window-level state ----------------------------------------------
    int16_t DemoStep = 1;
    int32_t PointerX = 0;
    int32_t PointerY = 0;
    int16_t RibbonTab = 1;
    int16_t MenuId = 0;
    int16_t ZhuIndex = 0;
    int16_t Item1J = 0;
    int16_t Item2J = 0;
    QString JumpStep = QStringLiteral("0");
    int16_t DragTargetX = 0;
    int16_t DragTargetY = 0;
    // What the steps laid out so far leave for the next (the hint text,
    // Label1's design size, the dialog tab strip: HintText, Label1Width,
    // TabRow, ExpectedTab, TabCarrier, TabOriginX ... of the plan).
    stepplan::Carried Laid;
    QString AnswerText;
    int16_t TypedLen = 0;
    bool BandActive = false;
    QString ExamDataPath;
    QString PicExt;
    fontcolor::FontColorTable FontRows;
    TabStripTable TabRows;

    // ---- procedures ------------------------------------------------------
    // Lays out step DemoStep of question CurTmNo and hands it to the player.
    void setData();
    // The next step, or the end after the last one.
    void doNext();
    // The step named by a jump code; a code that names no step goes on with the next.
    void GoStep(const QString &cStep);
    // Clears the drawn menus, the drop-downs and the pressed picture.
    void CSH();
    // Aims the pointer at the step's target and starts its travel (or a pause).
    void MuBiaoWei();
    // Redraws the pointer at (PointerX, PointerY).
    void pointMove();
    // Draws the context menu at the pointer and aims at the expected entry.
    void RightKeyMenu();
    // Draws the cascade submenu of the expected entry's group and aims at it.
    void RightKeySub();
    // Starts the closing countdown (a second start changes nothing).
    void startClosing();

    // The ribbon press of MenuId, and the clicks of its items.
    void PressZHU();
    void Press1J();
    void Press2J();
    // The item hotspots of the open drop-downs (window twips).
    dropdown::Rect itemRect(dropdown::Level level, int index) const;

    // Ribbon layouts on this window's hotspots.
    void ToolCSH();
    void ToolCSHGeshi();
    void ElseToolCSH();

    // The session's demonstration hook: a new window for the current question.
    static void start();
    // What the window calls once it has closed: the workspace and the panel
    // take the question back. The program sets it; unset, nothing more happens.
    static void setHandBack(std::function<void()> hook);

    // ---- RibbonTarget ----------------------------------------------------
    int ribbonTab() const override { return RibbonTab; }
    QString examDataPath() const override { return ExamDataPath; }
    void movePicMenuToOrigin() override;

Q_SIGNALS:
    // A step was laid out (its number), and an action was performed on it.
    void stepLaidOut(int step);
    void performed(const DemoAction &action);

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // As a stop gesture: the question comes back.
    void Form_CloseRequest() override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The window order: at each layout the question panel goes to the top
    // and this window leaves the topmost band; the pointer's redraw brings
    // it back.
    void lowerBelowPanel();
    void keepOnTop();
    // The constructor's parts.
    void buildMenus();
    void buildPointer();
    void buildTimers();
    // Layout (frmyanshi_layout.cpp).
    bool readStep();
    stepplan::Carried carried() const;
    void applyPlan(const stepplan::Plan &p);
    // Player (frmyanshi_player.cpp).
    void travelTo(QPoint target, Leg leg);
    void pauseStep();
    void stopStepTimers();
    // The green frame (Shape4) leaves Label4 once the pointer is done with
    // it: at a drag's press, after typing, on the way to a ribbon tab's
    // header (a dialog tab step shows no green frame).
    void parkGreenFrame(double left);
    void blinkAt();
    void perform(DemoAction action);
    void finishStep(const QString &jump);
    // One tick of the pointer's travel, the arrow redrawn; true on arrival.
    bool moveAlong();
    // The click marker blinks at the point just pressed and has not been hidden yet.
    bool markerShowing() const;
    void parkMarker();
    void startTyping();
    // 0023: where the text to select starts (or ends) in Text1, window twips.
    QPoint selectionPoint(bool end) const;
    bool nextSelectionLeg();
    void startPictureDrag();
    QPointF pictureGrab() const;
    QPointF pictureLetGo(QPointF corner) const;   // the corner's place at the release
    void showDragLook();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void TimEnd_Timer();
    void arrive();
    QPoint centreOf(const QWidget *w) const;
    // Where a list step presses: the expected entry's row (window twips).
    QPoint listEntryPoint() const;
    // Context menu (frmyanshi_menu.cpp).
    VbLabel *menuLabel(int group, int index) const;
    const drawnmenu::Row *showMenu(const drawnmenu::Menu &m, VbLabel *body, VbShape *frame,
                                   const std::function<VbLabel *(const drawnmenu::Row &)> &labelOf,
                                   const std::function<DrawnLine *(int)> &lineOf, int group, int element);
    double menuRowHeight() const;
    double captionWidth(const QString &caption) const;
    std::vector<drawnmenu::RowPlace> rowsOf(QMenu *menu, int group) const;
    QPoint rowCentre(const drawnmenu::Row &r) const;
    void menuEntryChosen(const drawnmenu::Row *entry);
    void TimerRM_Timer();
    void TimerRS_Timer();
    void stop();
    // Ribbon, drop-downs and the dialog tab strip (frmyanshi_ribbon.cpp).
    void aimRibbon();
    void aimTarget(const ribbon::TwipRect &r, Phase phase, std::optional<QPointF> at = std::nullopt);
    // Where the pointer presses LblZHU(index) (demoribbon::pressPoint).
    QPointF pressPointOf(int index) const;
    void aimFirstItem();
    void chooseDialogTab();
    void TimerDqMenu_Timer();
    bool itemPointerArrived(VbTimer *timer);
    void Timer6_Timer();
    void Timer7_Timer();
    void ribbonPart(DemoAction::Part part, bool partial);
    friend class DemoDropdowns;

    StepRecord m_step;
    QHash<QWidget *, QCursor> m_customIcons;   // last cursor file shown per hotspot
    demostep::Kind m_kind = demostep::Kind::Unknown;
    Phase m_phase = Phase::Idle;
    Leg m_leg = Leg::First;
    bool m_closing = false;
    pointer::Travel m_travel;
    int m_pauseTicks = 0;
    int m_blinkTicks = 0;
    bool m_ringOutlivesStep = false;   // a press's ring, not a drag's: it may blink on as the window closes
    std::optional<DemoAction> m_held;  // a double click or menu entry whose result waits for its ring
    int m_endTicks = 0;
    int m_layouts = 0;          // layouts of this demonstration: jumps back are bounded
    int m_stepCount = 0;        // the question's steps
    drawnmenu::Menu m_menu;     // the drawn menu while it is open
    drawnmenu::Menu m_sub;      // its submenu
    int m_keysShown = 0;        // LRMKey labels in use
    sysmenu::Menu m_menuShown;  // the captions it shows
    // The workspace's menu, never shown: the drawn one takes its size and rows.
    contextmenu::Controls m_menuModel;
    QPoint m_menuAt;            // where the workspace's menu would open, pixels
    std::optional<demostep::MenuChoice> m_choice;
    QPoint m_pressAt;           // a drag's press, a context menu's right click
    std::optional<QPointF> m_letGo;   // the dragged picture's corner, held a tick before the release
    bool m_pictureDragLook = false;   // the picture is dragged under the step's cursor file, not the arrow
    QPoint m_cursorHotSpot;     // of the drag's cursor picture, pixels
    // 0023: 1 on the way under the text, 2 on the way up to its start, 3
    // dragging across it; 0 otherwise.
    int m_selectLeg = 0;
    // The ribbon step.
    demoribbon::Answer m_ribbon;
    enum class RibbonLeg { Press, Header };
    RibbonLeg m_ribbonLeg = RibbonLeg::Press;
    std::array<dropdown::Rect, dropdown::kFirstItems + 1> m_items1{};
    std::array<dropdown::Rect, dropdown::kSecondItems + 1> m_items2{};
};
