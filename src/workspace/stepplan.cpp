/*
 * Builds one step's screen plan by running fixed stages over a single Plan: pictures, answer box,
 * hint, hotspots, tab strip, step-code settings, list, frames, ribbon and answer slots. Each stage
 * reads the record, the Carried values, the tables and the profile, and may overwrite what an
 * earlier stage wrote, so their order in run() matters. Plan::next starts as a copy of Carried, so
 * anything no stage touches passes on to the next step unchanged. finish() copies the working
 * caption, Text1 box and final hotspot places into the plan and into next. Every rectangle goes
 * through windowRect or designRect, so it lands on whole pixels.
 */
#include "workspace/stepplan.h"

#include "base/codes.h"
#include "base/stepcodes.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "workspace/commonfile.h"
#include "workspace/layoutrules.h"
#include "workspace/tabrules.h"

#include <algorithm>

namespace stepplan {

namespace {

// Shown on the first step when the record asks to keep the picture, since there is none yet to
// keep.
const QString kDefaultScreenshot = QStringLiteral("300000");
// A picture code meaning "keep what is shown": nothing is loaded or recorded.
const QString kKeepPicture = QStringLiteral("888888");
const QString kNoPicture = QStringLiteral("000000");

// Converting to pixels and back leaves a value that a control placed at it reads back unchanged.
double snapX(double windowTwips) { return twips::fromPxX(twips::pxX(windowTwips)); }
double snapY(double windowTwips) { return twips::fromPxY(twips::pxY(windowTwips)); }
QPointF snapped(double left, double top) { return {snapX(left), snapY(top)}; }

// A rectangle resized where it stands, as a control resized keeps its place.
Rect resized(const Rect &r, double width, double height) { return windowRect(r.left, r.top, width, height); }

// Both bounds are inclusive.
bool inside(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// Left and top are only snapped and may stay negative, as the parked labels at sx(-1) are; width
// and height are clamped to at least 0 pixels.
Rect windowRect(double left, double top, double width, double height)
{
    return {snapX(left), snapY(top), twips::fromPxX(std::max(0, twips::pxX(width))),
            twips::fromPxY(std::max(0, twips::pxY(height)))};
}

// The pixel rectangle comes from twips::rectPx, then each edge is turned back into twips.
Rect designRect(double left, double top, double width, double height)
{
    const QRect px = twips::rectPx(left, top, width, height);
    return {twips::fromPxX(px.x()), twips::fromPxY(px.y()), twips::fromPxX(px.width()),
            twips::fromPxY(px.height())};
}

// Row height and offset are design pixels turned into window pixels by yPx. Example: the top of
// row 2 is the list's top pixel plus `first` plus twice `height`. Left and width follow the
// list's.
Rect listRow(const Rect &list, int row)
{
    const int height = twips::yPx(18 * twips::kPerPixel), first = twips::yPx(2 * twips::kPerPixel);
    return {snapX(list.left), twips::fromPxY(twips::pxY(list.top) + first + row * height), snapX(list.width),
            twips::fromPxY(height)};
}

// Slot 1 is used when its first column is "H", else slot 2. With Mid counting from 1, "H701203041"
// gives menuId 7012, zhuIndex 12 (characters 4-5, the id's last two digits), item1 3, item2 4 and
// jump "1". A slot shorter than ten characters keeps jump "0".
RibbonClick ribbonClickOf(const StepRecord &rec)
{
    const QString f = rec.slice(stepcol::AnswerSlot1, 1) == u"H" ? rec.answerSlot(1) : rec.answerSlot(2);
    RibbonClick c;
    c.menuId = vb::fieldInt(vb::Mid(f, 2, 4));
    c.zhuIndex = vb::fieldInt(vb::Mid(f, 4, 2));
    c.item1 = vb::fieldInt(vb::Mid(f, 6, 2));
    c.item2 = vb::fieldInt(vb::Mid(f, 8, 2));
    const QString jump = vb::Mid(f, 10, 1);
    if (!jump.isEmpty()) c.jump = jump;
    return c;
}

namespace {

// The stages of the layout, each on the plan as the earlier ones left it.
class Planner {
public:
    // Every tab label starts parked at one design twip left of and above the origin, 1 by 1, so
    // steps without a tab strip leave none where a press could reach it.
    Planner(const StepRecord &rec, const Carried &c, const Tables &t, const Profile &p)
        : rec(rec), c(c), tables(t), profile(p), code(rec.stepCode())
    {
        out.stepCode = code;
        out.next = c;
        caption = c.hintCaption;
        // Every dialog tab label starts parked.
        for (Rect &r : out.tabLabels) r = windowRect(twips::sx(-1), twips::sy(-1), 1, 1);
    }

    // mainHotspot must run before tabStrip, which resizes Label1 or moves Shape1 onto a tab label.
    // ribbon() must run before slots() and after stepCode(), since Image6's tab check reads the
    // tab it sets.
    Plan run()
    {
        pictures();
        answerBox();
        hint();
        mainHotspot();
        tabStrip();
        backHotspot();
        secondHotspot();
        // At a last step the layout stops here: list, frames and slots are skipped and the caption
        // gets no line breaks.
        if (!stepCode()) {
            // The finished screen's ribbon, as the workspace shows it, not
            // the ribbon picture of the step before laid over it.
            ribbon();
            return finish();
        }
        listBox();
        frames();
        ribbon();
        slots();
        caption = layoutrules::withLineBreaks(caption);
        return finish();
    }

private:
    // The main picture is recorded unless it is "888888"; with "888888" the first step loads the
    // default and later steps keep the shown one (screenshotSet stays false).
    void pictures()
    {
        const QString mainPic = rec.mainPic();
        // An empty code from a short record is shown (nothing loads) and recorded.
        if (mainPic != kKeepPicture) {
            out.screenshot = mainPic;
            out.screenshotSet = true;
        } else if (c.firstStep) {
            out.screenshot = kDefaultScreenshot;
            out.screenshotSet = true;
        }
        for (int i = 1; i <= 6; ++i) {
            const OverlayField f = rec.overlay(i);
            // Image6 hides when its code is numerically zero; Image1..5 only when it is exactly
            // "000000".
            const bool hidden = i == 6 ? vb::fieldVal(f.picture) == 0 : f.picture == kNoPicture;
            Overlay &o = out.overlays[std::size_t(i)];
            // A hidden overlay also leaves its carried position untouched.
            if (hidden) continue;
            o.shown = true;
            o.pos = {twips::sx(f.left), twips::sy(f.top)};
            // A short record's empty code loads nothing but is recorded all the same.
            if (f.picture != kKeepPicture) {
                o.picture = f.picture;
                o.recorded = true;
            }
            // The snapped place is carried on; tabStrip reads it for the carrier image.
            out.next.overlayPos[std::size_t(i)] = snapped(o.pos.x(), o.pos.y());
        }
        out.dropLeft = rec.dropLeft();
        out.dropTop = rec.dropTop();
    }

    // The working Text1 box and text start from the carried ones, so a step without an answer box
    // still hands the last box on (password, multi-line and list stages use it).
    void answerBox()
    {
        text1 = c.text1;
        text1Text = c.text1Text;
        if (!rec.hasAnswerBox()) return;
        const BoxField b = rec.answerBox();
        out.answerBox = true;
        text1Shown = true;
        out.text1 = text1 = designRect(b.left, b.top, b.width, b.height);
        out.text1Text = text1Text = commonfile::initialTextFor(tables.commonFile, rec.initialTextField());
        // An empty initial text never asks for selection.
        out.selectAll = profile.selectsInitialText && !text1Text.isEmpty();
        const fontcolor::TextFormat f = fontcolor::parseTextFormat(rec.textFormat());
        out.look.alignment = f.alignment;
        out.look.fontSize = f.points;
        out.look.style = f.style;
        // Without a font table the font name stays empty, which keeps the control's font.
        if (tables.fonts) {
            out.look.fontName = tables.fonts->fontName(f.fontRow);
            out.look.fore = tables.fonts->textColor(f.textColorDigit);
            out.look.back = tables.fonts->backColor(f.backColorDigit);
        }
    }

    // The caption starts as the carried one; a hint place with field "000" clears it, any other
    // field replaces it and is kept as hintText, which a tab step shows again once the expected
    // tab is up.
    void hint()
    {
        if (rec.hasHintPlace()) {
            out.hintPlaced = true;
            out.hintPos = snapped(twips::sx(rec.hintLeft()), twips::sy(rec.hintTop()));
            if (rec.hintField() != u"000") {
                out.next.hintText = commonfile::textFor(tables.commonFile, rec.hintField());
                caption = out.next.hintText;
            } else {
                caption.clear();
            }
        }
        // Every frame and the hint start visible only in teaching mode; later stages can only hide
        // or copy this.
        const bool teaching = c.ksModel == ksmodel::kTeaching;
        out.hintShown = out.shape1Shown = out.shape2Shown = out.shape4Shown = teaching;
    }

    // Without a Label1 in the record the hotspot stays at its carried place, 1 by 1. A record
    // height of 0 becomes one twip high.
    void mainHotspot()
    {
        Rect label1 = windowRect(c.label1Pos.x(), c.label1Pos.y(), 1, 1);
        if (rec.hasLabel1()) {
            const BoxField b = rec.label1();
            out.label1Shown = true;
            out.next.label1Width = b.width;
            out.next.label1Height = b.height;
            const QPointF at = snapped(twips::sx(b.left), twips::sy(b.top));
            label1 = windowRect(at.x(), at.y(), twips::sx(b.width), b.height != 0 ? twips::sy(b.height) : 1);
        } else {
            out.shape1Shown = false;
        }
        // The height tested is the record's when it has a Label1, else the carried one; zero
        // shrinks the hotspot and hides its frame.
        if (out.next.label1Height == 0) {
            label1 = resized(label1, 1, 1);
            out.shape1Shown = false;
        }
        out.label1 = out.shape1 = label1;
    }

    // Outside tab steps Shape1 simply follows Label1.
    void tabStrip()
    {
        if (!rec.isTabStep()) {
            out.shape1 = out.label1;
            return;
        }
        Carried &n = out.next;
        out.tabStep = true;
        const int start = rec.tabShown();
        n.expectedTab = int16_t(rec.tabExpected());
        n.carrier = int16_t(rec.tabCarrier());
        caption = tabrules::chooseTabHint(n.expectedTab);
        if (tables.tabs)
            if (const auto row = tables.tabs->rowByLetter(rec.tabRow())) n.tabRow = row->text();
        const TabStripRow row(n.tabRow);
        // Only Image1..5 can carry the strip; its left and top are rounded half to even and
        // carried.
        if (inside(n.carrier, 1, 5)) {
            const QPointF at = n.overlayPos[std::size_t(n.carrier)];
            n.carrierLeft = int32_t(vb::roundHalfEven(at.x()));
            n.carrierTop = int32_t(vb::roundHalfEven(at.y()));
            // The strip picture is swapped only when the shown tab is not the expected one and is
            // at least 1.
            if (start != n.expectedTab && start >= 1) out.tabCarrierPicture = row.pictureId(start);
        }
        n.tabCount = int16_t(row.tabCount());
        auto &tabs = out.tabLabels;
        // At most 13 tab labels fit the 14-entry array (0 is the back label).
        const int last = std::min<int>(n.tabCount, 13);
        // Each label first gets the row's top and height; the next loop adds each tab's left and
        // width.
        for (int k = 0; k <= last; ++k)
            tabs[std::size_t(k)] = windowRect(twips::sx(-1), n.carrierTop + twips::sy(row.labelTop()), 1,
                                              twips::sy(row.labelHeight()));
        for (int k = 1; k <= last; ++k) {
            Rect &r = tabs[std::size_t(k)];
            r = windowRect(n.carrierLeft + twips::sx(row.tabLeft(k)), r.top, twips::sx(row.tabWidth(k)), r.height);
        }
        // A strip with more than one row widens labels 12 and 6 to 1050 design twips and stacks
        // each label's top by the row in front, found from the shown tab.
        if (n.tabCount > tabrules::kOneRowTabs) {
            for (int k : {12, 6}) tabs[std::size_t(k)] = resized(tabs[std::size_t(k)], twips::sx(1050), tabs[std::size_t(k)].height);
            n.frontTabRow = int16_t(tabrules::rowOfTab(start));
            for (int k = 1; k <= last; ++k) {
                Rect &r = tabs[std::size_t(k)];
                r = windowRect(r.left, n.carrierTop + twips::sy(tabrules::stackedTop(row.labelTop(), n.frontTabRow, k)),
                               r.width, r.height);
            }
        }
        tabs[0] = windowRect(n.carrierLeft + twips::sx(row.backLeft()), n.carrierTop + twips::sy(row.backTop()),
                             twips::sx(row.backWidth()), twips::sy(row.backHeight()));
        // Once the expected tab is shown, Label1 gets back its carried design size and the caption
        // its hint text; until then Label1 is shrunk and Shape1 frames the expected tab's label.
        if (start == n.expectedTab) {
            out.label1 = resized(out.label1, twips::sx(n.label1Width), twips::sy(n.label1Height));
            caption = n.hintText;
            out.shape1 = out.label1;
        } else {
            out.label1 = resized(out.label1, 1, 1);
            if (inside(n.expectedTab, 0, 13)) out.shape1 = tabs[std::size_t(n.expectedTab)];
        }
        if (profile.tabStepHidesLabel4Frame) out.shape4Shown = false;
    }

    // Non-back steps get "NONO". A back step overwrites label 0 with a 1095 by 285 design-twip
    // hotspot at the drop place.
    void backHotspot()
    {
        if (!rec.isBackStep()) {
            out.backCode = QStringLiteral("NONO");
            return;
        }
        out.backCode = rec.backCode();
        out.tabLabels[0] = windowRect(twips::sx(rec.dropLeft()), twips::sy(rec.dropTop()), twips::sx(1095),
                                      twips::sy(285));
    }

    // Without a Label4 it is parked one twip left of the origin at its carried top.
    void secondHotspot()
    {
        if (rec.hasLabel4()) {
            const BoxField b = rec.label4();
            out.label4Shown = true;
            out.label4 = designRect(b.left, b.top, b.width, b.height);
        } else {
            out.label4 = windowRect(-1, c.label4Top, 1, 1);
        }
        out.shape4 = out.label4;
    }

    // Settings by step code; false when the layout ends at the last step.
    bool stepCode()
    {
        out.selfAdvancing = rec.stepCodeValue() == stepcode::valueOf(stepcode::kSelfAdvancing);
        if (code.startsWith(stepcode::kPictureDragFamily)) {
            out.label1 = resized(out.label1, 1, 1);
            out.label4 = resized(out.label4, 1, 1);
        }
        out.lastStep = code == stepcode::kLast;
        if (out.lastStep) {
            out.shape1Shown = false;
            if (profile.lastStepEndsLayout) {
                out.stopsAtLastStep = true;
                caption = QStringLiteral("操作成功！");
                return false;
            }
            // The success text stands in the hint's place, but in an examination.
            if (c.ksModel != ksmodel::kExamination) out.hintShown = false;
        } else {
            // This can show Shape1 again after mainHotspot hid it; frames() checks the hotspot
            // afterwards.
            out.shape1Shown = out.hintShown;
        }
        // The password box takes Text1's box and text, and Text1 hides.
        if (code == stepcode::kTypePassword) {
            out.text2Shown = true;
            out.text2 = text1;
            out.text2Text = text1Text;
            text1Shown = false;
        }
        if (code == stepcode::kTypeMultiLine && profile.multiLineBox) {
            out.shape1Shown = false;
            out.text3Shown = true;
            out.text3 = text1;
            out.text3Text = text1Text;
            text1Shown = false;
        }
        // In a typing step Shape1 shows only when the typed hint says the frame follows it and the
        // hint is shown.
        if (code.startsWith(stepcode::kTypingFamily)) {
            const layoutrules::TypedHint h = layoutrules::typedHint(code, caption, profile.prefixesExactTyping);
            out.shape1Shown = h.frameFollowsHint && out.hintShown;
            // A box that opens holding a text keeps it selected, as a dialog's
            // field does, so what is typed replaces it; a select step starts
            // with nothing selected, its text is the candidate's to mark.
            out.cutSelection = h.cutSelection && !(out.selectAll && code != stepcode::kSelectText);
            caption = h.caption;
        }
        // The formula bar is a fixed design rectangle; its text is Text1's only under
        // formulaBarTakesText.
        if (code == stepcode::kTypeFormulaBar) {
            out.text4Shown = true;
            out.text4 = designRect(3600, 2460, 11415, 240);
            if (profile.formulaBarTakesText) out.text4Text = text1Text;
        }
        return true;
    }

    // The list takes the working Text1 box and hides Text1.
    void listBox()
    {
        if (!rec.isListStep()) return;
        out.list = true;
        const Rect r = out.listRect = text1;
        text1Shown = false;
        // The strips are 15 design twips thick, scaled like every width and height.
        const double w = twips::sx(15), h = twips::sy(15);
        // Left, right, top and bottom strips lie inside the box: the right one starts one strip
        // width before the right edge.
        out.listFrame[0] = windowRect(r.left, r.top, w, r.height);
        out.listFrame[1] = windowRect(r.left + r.width - w, r.top, w, r.height);
        out.listFrame[2] = windowRect(r.left, r.top, r.width, h);
        out.listFrame[3] = windowRect(r.left, r.top + r.height - h, r.width, h);
        const int n = int(vb::fieldVal(rec.listLineField()));
        out.listItems = commonfile::items(commonfile::textOfLine(tables.commonFile, n));
        const int index = rec.initialListIndex();
        // An initial index outside the items gives -1 and an empty label-0 caption.
        out.listIndex = index >= 0 && index < out.listItems.size() ? index : -1;
        out.tab0Caption = out.listIndex >= 0 ? out.listItems.at(out.listIndex) : QString();
        // Label 0 keeps its left, top and height and takes the list's width.
        out.tabLabels[0] = resized(out.tabLabels[0], r.width, out.tabLabels[0].height);
    }

    void frames()
    {
        // Frames that would point at nothing.
        if (out.label1.height <= 10 || !out.label1Shown) out.shape1Shown = false;
        out.shape2Shown = out.hintShown;
        out.label1Pointer = clickrules::pointerFor(rec, false);
        const int v = rec.stepCodeValue();
        // Only drag codes in the range, except kDragNone, give Image5 the step's pointer.
        if (v >= stepcode::kDragLeft && v <= stepcode::kDragUpRight && v != stepcode::kDragNone)
            out.image5Pointer = clickrules::pointerFor(rec, false);
    }

    // "A"+n is main tab n, "B"+n contextual tab n+10; any other kind leaves no ribbon and tab 1.
    void ribbon()
    {
        const QString kind = rec.slice(stepcol::RibbonState, 1);
        const int16_t no = rec.number(stepcol::RibbonState + 1, 1);
        if (kind == u"A") {
            out.ribbon = RibbonKind::Main;
            out.ribbonTab = no;
        } else if (kind == u"B") {
            out.ribbon = RibbonKind::Contextual;
            out.ribbonTab = int16_t(no + 10);
        }
        if (rec.slice(stepcol::Image6Tab, 1) == u"W")
            out.image6ByTab = rec.number(stepcol::Image6Tab + 1, 1) == out.ribbonTab;
        out.imgElse = out.label4;
    }

    // Slots 1..4 are copied; under the profile any "H20" slot hides Shape4.
    void slots()
    {
        for (int k = 1; k <= 4; ++k) {
            out.answerSlots[std::size_t(k)] = rec.answerSlot(k);
            if (profile.sheetMenuHidesLabel4Frame && out.answerSlots[std::size_t(k)].startsWith(QStringLiteral("H20")))
                out.shape4Shown = false;
        }
        if (code == stepcode::kRibbon) out.ribbonClick = ribbonClickOf(rec);
    }

    // Label1's and Label4's final places and the working Text1 go into next, so the following step
    // parks and reuses them; every later step is no longer the first.
    Plan finish()
    {
        out.hintCaption = caption;
        out.text1Shown = text1Shown;
        Carried &n = out.next;
        n.firstStep = false;
        n.hintCaption = caption;
        n.label1Pos = {out.label1.left, out.label1.top};
        n.label4Top = out.label4.top;
        n.text1 = text1;
        n.text1Text = text1Text;
        return out;
    }

    const StepRecord &rec;
    const Carried &c;
    const Tables &tables;
    const Profile &profile;
    const QString code;
    Plan out;
    QString caption;
    Rect text1;
    QString text1Text;
    bool text1Shown = false;
};

}  // namespace

// Each call uses a fresh Planner, so nothing stays from one step to the next but what next
// carries.
Plan plan(const StepRecord &rec, const Carried &carried, const Tables &tables, const Profile &profile)
{
    return Planner(rec, carried, tables, profile).run();
}

}  // namespace stepplan
