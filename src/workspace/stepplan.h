#pragma once
// One step plan, two appliers. The plan of a step's screen is computed once
// from the step record, the values the earlier steps left (Carried) and the
// bank's tables, with a small profile of what differs between the answer
// workspace and the demonstration; each window then applies it to its own
// controls. Pure (core): no control is touched here.
//
// Every rectangle and position is in window twips as a control reads it
// back: the design value times the scale factor, snapped to whole pixels,
// so a rectangle the plan copies from another is the one a control copies.

#include "workspace/clickrules.h"
#include "workspace/fontcolortable.h"
#include "workspace/steprecord.h"
#include "workspace/tabstriptable.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace stepplan {

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// A rectangle of window twips as the control placed at it reads it back.
Rect windowRect(double left, double top, double width, double height);
// The same for design twips (left and width times ScaleX, top and height times ScaleY).
Rect designRect(double left, double top, double width, double height);

// A dialog list's rows stand where the dialog's picture draws them, whatever
// the font: 18 design pixels a row, the first 2 pixels below the list's top.
// Row `row` counted from the row at the top of the list (window twips, as
// the list draws it). The list box is given these rows, and a press on an
// entry aims at its row, so both find the entry in the same place.
Rect listRow(const Rect &list, int row);

// What the two windows do differently with the same record.
struct Profile {
    bool selectsInitialText;      // the answer box's initial text selected whole (else the caret after it)
    bool prefixesExactTyping;     // a "0025" hint reads "输入 " + text (else it keeps its wording)
    bool multiLineBox;            // "0027" types into the multi-line box Text3
    bool formulaBarTakesText;     // the formula bar starts with the answer box's text (else empty)
    bool lastStepEndsLayout;      // "9999": "操作成功！" in the hint, nothing after it is laid out
    bool tabStepHidesLabel4Frame; // a tab-strip step hides the green frame Shape4
    bool sheetMenuHidesLabel4Frame;   // an "H20" answer slot hides Shape4
};
inline constexpr Profile kWorkspace{true, true, true, true, false, false, true};
inline constexpr Profile kDemo{false, false, false, false, true, true, false};

// What a step reads that the earlier steps (or the window) left.
struct Carried {
    bool firstStep = false;       // step 1 of the question
    int16_t ksModel = 0;          // KsModel (ksmodel:: codes)
    QString hintText;             // the last hint text read (StepHint, HintText)
    QString hintCaption;          // LHelp's caption
    int16_t label1Width = 0;      // Label1's design size (HotWidth, HotHeight)
    int16_t label1Height = 0;
    // The tab strip of the last tab step.
    QString tabRow;
    int16_t tabCount = 0;
    int16_t expectedTab = 0;
    int16_t carrier = 0;
    int32_t carrierLeft = 0;
    int32_t carrierTop = 0;
    int16_t frontTabRow = 0;
    // Where the controls stand, for what a step keeps of them.
    std::array<QPointF, 7> overlayPos{};   // Image1..Image6
    QPointF label1Pos;
    double label4Top = 0;
    Rect text1;
    QString text1Text;
};

struct Tables {
    QString commonFile;
    const fontcolor::FontColorTable *fonts = nullptr;
    const TabStripTable *tabs = nullptr;
};

struct Overlay {
    bool shown = false;           // hidden: the image keeps its place and picture
    QPointF pos;                  // window twips as the record gives them (the control snaps them)
    QString picture;              // picture code to load; "" keeps the one shown
    bool recorded = false;        // the record's code (all but "888888") goes into TmPic
};

// Text1's look: the record's text format resolved through the font and colour table.
struct TextLook {
    int alignment = 0;
    double fontSize = 9;          // points, scaled
    std::optional<int> style;     // 1 bold, 2 italic, 4 underline; nullopt keeps it
    QString fontName;             // "" keeps it
    fontcolor::Rgb fore;
    fontcolor::Rgb back;
};

enum class RibbonKind { None, Main, Contextual };

// A "7000" step's ribbon answer: the command pressed, its items and jump.
struct RibbonClick {
    int16_t menuId = 0;
    int16_t zhuIndex = 0;
    int16_t item1 = 0;
    int16_t item2 = 0;
    QString jump = QStringLiteral("0");
};

struct Plan {
    QString stepCode;
    bool lastStep = false;        // "9999"
    bool selfAdvancing = false;   // "8888"
    // Nothing after the last step's hint is laid out (profile) but the
    // ribbon; the other fields after the hint keep their defaults and are
    // not applied.
    bool stopsAtLastStep = false;

    // Pictures.
    QString screenshot;
    bool screenshotSet = false;   // false keeps the shown one and its recorded code
    std::array<Overlay, 7> overlays{};   // 1..6
    int16_t dropLeft = 0;         // design twips (DropLeft, DragTargetX)
    int16_t dropTop = 0;

    // Answer box.
    bool answerBox = false;       // Text1 placed; without it Text1 and Text2 hide
    bool text1Shown = false;      // after the password box, the multi-line box and the list took its place
    Rect text1;
    QString text1Text;            // set only with answerBox
    bool selectAll = false;       // the initial text selected whole
    TextLook look;

    // Hint and frames.
    bool hintPlaced = false;
    QPointF hintPos;
    bool hintShown = false;
    QString hintCaption;          // final caption (line breaks applied)
    bool shape1Shown = false;
    Rect shape1;
    bool shape2Shown = false;
    bool shape4Shown = false;
    Rect shape4;

    // Main and second hotspot.
    bool label1Shown = false;
    Rect label1;
    bool label4Shown = false;     // false: Label4 keeps its visibility
    Rect label4;
    Rect imgElse;

    // Dialog tabs, back hotspot and list.
    bool tabStep = false;
    QString tabCarrierPicture;    // strip picture for the carrier image; "" keeps it
    std::array<Rect, 14> tabLabels{};
    QString tab0Caption;
    QString backCode;             // "Q" + 4 characters, or "NONO"
    bool list = false;
    Rect listRect;
    std::array<Rect, 4> listFrame{};   // left, right, top, bottom strips
    QStringList listItems;
    int listIndex = -1;

    // Other boxes.
    bool text2Shown = false;
    Rect text2;
    QString text2Text;
    bool text3Shown = false;
    Rect text3;
    QString text3Text;
    bool text4Shown = false;
    Rect text4;
    QString text4Text;
    bool cutSelection = false;

    PointerShape label1Pointer;
    // The dragged Image5 of a drag step takes the step's pointer too (a
    // column border's sizing pointer); elsewhere it keeps the default one.
    PointerShape image5Pointer;
    RibbonKind ribbon = RibbonKind::None;
    int16_t ribbonTab = 1;
    std::optional<bool> image6ByTab;   // "W" + n: Image6 shown exactly on tab n
    std::array<QString, 5> answerSlots;   // 1..4
    std::optional<RibbonClick> ribbonClick;   // "7000" steps

    Carried next;                 // what this step leaves for the next
};

// The plan of one step.
Plan plan(const StepRecord &rec, const Carried &carried, const Tables &tables, const Profile &profile);

// The answer slot a "7000" step's ribbon answer stands in: columns 125-134
// when column 125 is "H", else columns 86-95.
RibbonClick ribbonClickOf(const StepRecord &rec);

}  // namespace stepplan
