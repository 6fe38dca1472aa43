/*
 * Tests the judging functions in clickrules and sysmenu. Each test builds a step record with
 * StepRecordBuilder and passes it a button, a shift mask or a clicked picture number. The returned
 * Verdict (none, next, a jump to a step character, or a menu to open) is compared with a table of
 * expected values. Only the red-box test also reads a file: a one-line common file written to a
 * temporary directory. The double-click test passes verdicts through an ActionGate, begun once per
 * press, to show which of a double click's three events may move the step on.
 */
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "workspace/clickrules.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecordbuilder.h"
#include "workspace/sysmenu.h"
#include "testutil.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

namespace {

// Buttons and shift keys are separate bits, so the tables combine them with |, as in Shift | Ctrl.
constexpr int L = 1, R = 2, M = 4;  // buttons
constexpr int Shift = 1, Ctrl = 2, Alt = 4;

// With jump left at '0' the step code alone decides between next and none. With any other
// character, an accepted release becomes jumpTo that character: 9102 with '4' gives jumpTo('4')
// where '0' gave next.
StepRecordBuilder stepWith(const char16_t *code, QChar jump = u'0')
{
    StepRecordBuilder b;
    b.stepCode(QString::fromUtf16(code)).label1(1000, 1000, 600, 300, jump);
    return b;
}

}  // namespace

TEST(ClickRules, ReleaseOnLabel1ByButtonAndShift)
{
    struct Case {
        const char16_t *code;
        QChar jump;          // column 71
        int menuAlt;         // "R" code at 86-90, 0 none
        int button, shift;
        Verdict expected;
    };
    // For the 9SBB codes the second digit is the shift mask and the last two the button. So 9102
    // wants shift 1 with button 2 (Shift, right), 9004 wants no shift with button 4 (middle), and
    // 9601 wants Ctrl | Alt (6) with the left button. Any other shift, even a superset, gives
    // none.
    const Case cases[] = {
        // 9SBB: button BB with shift S, nothing else
        {u"9102", u'0', 0, R, Shift, Verdict::next()},
        {u"9102", u'0', 0, R, 0, Verdict::none()},
        {u"9102", u'0', 0, R, Shift | Ctrl, Verdict::none()},
        {u"9102", u'0', 0, L, Shift, Verdict::none()},
        {u"9102", u'4', 0, R, Shift, Verdict::jumpTo(u'4')},
        {u"9004", u'0', 0, M, 0, Verdict::next()},
        {u"9601", u'0', 0, L, Ctrl | Alt, Verdict::next()},
        // 0003: the right button, any shift
        {u"0003", u'0', 0, R, 0, Verdict::next()},
        {u"0003", u'C', 0, R, Ctrl, Verdict::jumpTo(u'C')},
        {u"0003", u'5', 0, L, 0, Verdict::none()},
        // context-menu codes: a right click opens the menu, nothing advances
        {u"3201", u'0', 0, R, 0, Verdict::openMenu(3201, 2)},
        {u"3201", u'0', 0, L, 0, Verdict::none()},
        {u"6000", u'0', 0, R, 0, Verdict::openMenu(6000, 0)},
        {u"6001", u'0', 0, R, 0, Verdict::none()},        // a keystroke code
        {u"6001", u'7', 0, R, 0, Verdict::jumpTo(u'7')},
        // 0001: left without Shift, Ctrl or Alt; its row decides
        {u"0001", u'0', 0, L, 0, Verdict::next()},
        {u"0001", u'0', 0, L, Ctrl, Verdict::none()},
        {u"0001", u'5', 0, R, 0, Verdict::none()},
        {u"0001", u'5', 0, L, 0, Verdict::jumpTo(u'5')},
        // 0002 is judged by the double click only
        {u"0002", u'5', 0, L, 0, Verdict::none()},
        // any other code: Label1's own jump, any button
        {u"0004", u'5', 0, L, 0, Verdict::jumpTo(u'5')},
        {u"0004", u'5', 0, M, Shift | Alt, Verdict::jumpTo(u'5')},
        {u"0004", u'0', 0, R, 0, Verdict::none()},
        {u"0000", u'0', 0, L, 0, Verdict::none()},
        // an "R" alternative is the menu's (menuAlternative): the rows are
        // what a release comes to when its menu closed without a choice
        {u"0001", u'0', 3105, R, 0, Verdict::none()},
        {u"0001", u'0', 3105, L, 0, Verdict::next()},
        {u"0003", u'0', 3105, R, 0, Verdict::next()},
        {u"0004", u'5', 4512, R, 0, Verdict::jumpTo(u'5')},
    };
    for (const Case &c : cases) {
        StepRecordBuilder b = stepWith(c.code, c.jump);
        // The alternative is added only when menuAlt is non-zero, so a 0 in the table means a
        // record with no "R" code at all.
        if (c.menuAlt) b.contextMenu(c.menuAlt);
        EXPECT_EQ(clickrules::label1Released(b.record(), c.button, c.shift), c.expected)
            << QString::fromUtf16(c.code).toStdString() << " R" << c.menuAlt << " button "
            << c.button << " shift " << c.shift;
    }
}

// The alternative opens its own menu on a right release only when it lies in 3000-6999, whatever
// the step code. In every case here the menu's second number is the alternative's second digit:
// 3105 gives 1, 4512 gives 5, 6999 gives 9.
TEST(ClickRules, ContextMenuAlternativeOpensOnARightRelease)
{
    struct Case { const char16_t *code; int menuAlt; int button; Verdict expected; };
    const Case cases[] = {
        {u"0001", 3105, R, Verdict::openMenu(3105, 1)},
        {u"0001", 3105, L, Verdict::none()},
        {u"3201", 3105, R, Verdict::openMenu(3105, 1)},   // the alternative's menu, not the code's
        {u"0004", 4512, R, Verdict::openMenu(4512, 5)},
        {u"0004", 6999, R, Verdict::openMenu(6999, 9)},
        {u"0003", 7000, R, Verdict::none()},              // outside 3000-6999
        {u"0003", 2999, R, Verdict::none()},
        {u"0003", 0, R, Verdict::none()},
    };
    for (const Case &c : cases) {
        StepRecordBuilder b = stepWith(c.code);
        if (c.menuAlt) b.contextMenu(c.menuAlt);
        EXPECT_EQ(clickrules::menuAlternative(b.record(), c.button), c.expected)
            << QString::fromUtf16(c.code).toStdString() << " R" << c.menuAlt << " button " << c.button;
    }
}

TEST(ClickRules, MenuOfAStepCodeUsesTheAlternativeCodeForItsFamily)
{
    // "RA" + 3 digits does not open a menu itself; a 3000-6000 step code
    // opens it, filled for the alternative's code.
    const StepRecord ra = stepWith(u"3100").contextMenu(6123, true).record();
    EXPECT_EQ(clickrules::label1Released(ra, R, 0), Verdict::openMenu(6123, 1));
    // With a step code outside the menu family, the same "RA" alternative opens nothing: 0003
    // takes any right release, so the verdict moves the step on.
    EXPECT_TRUE(clickrules::label1Released(stepWith(u"0003").contextMenu(6123, true).record(), R, 0)
                    .advances());
}

TEST(ClickRules, RedBoxConfirmsTheTypedAnswer)
{
    // The line index is shared by every test, so it is cleared first and no entry from an earlier
    // file at the same path can answer.
    lineindex::clear();
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kCommonFile + bankfiles::kExtension);
    // The one line is numbered 001 and holds the accepted answer.
    ASSERT_TRUE(textfile::writeLines(file, {QStringLiteral("001A1|B1")}));
    struct Case { const char16_t *code; int line; int button; const char16_t *text; Verdict::Kind expected; };
    const Case cases[] = {
        {u"0022", 1, L, u"b1", Verdict::Next},
        {u"0022", 1, R, u"b1", Verdict::None},
        {u"0026", 1, L, u" a1 ", Verdict::Next},
        {u"0028", 1, L, u"A1", Verdict::Next},
        {u"0026", 1, L, u"C1", Verdict::None},
        {u"0024", 1, L, u"A1", Verdict::None},   // Enter only
        {u"0022", 0, L, u"", Verdict::Next},     // "000", no answer: an emptied box passes
        {u"0022", 0, L, u"A1", Verdict::None},
        {u"0022", 2, L, u"", Verdict::None},     // past the end: nothing passes
    };
    for (const Case &c : cases) {
        const StepRecord s = stepWith(c.code).answer(c.line).record();
        // Only the verdict's kind is compared, as the expected column holds kinds.
        EXPECT_EQ(clickrules::label1Released(s, c.button, 0, file, QString::fromUtf16(c.text)).kind,
                  c.expected) << QString::fromUtf16(c.code).toStdString() << " " << c.button;
    }
}

TEST(ClickRules, DoubleClickOrderAnswersOneStepPerPress)
{
    // A double click raises MouseUp, DblClick, MouseUp; the window judges
    // them through one gate per press.
    const StepRecord twoClicks = stepWith(u"0002").record();
    const StepRecord oneClick = stepWith(u"0001").record();
    EXPECT_EQ(clickrules::doubleClicked(twoClicks), Verdict::next());
    EXPECT_EQ(clickrules::doubleClicked(stepWith(u"0002", u'B').record()), Verdict::jumpTo(u'B'));
    EXPECT_TRUE(clickrules::doubleClicked(oneClick).isNone());

    // step indexes records, so each judgement reads the record of whichever step the earlier
    // verdicts reached.
    int step = 0;  // 0: the 0002 step, 1: the following 0001 step
    const StepRecord records[] = {twoClicks, oneClick};
    ActionGate gate;
    // Only verdicts that advance move the step; a none or a menu leaves it where it is.
    const auto carryOut = [&](const Verdict &v) { if (v.advances()) ++step; };

    gate.begin();  // first press
    // On 0002 the release of the first press is ignored, so the step stays at 0.
    carryOut(gate.take(clickrules::label1Released(records[step], L, 0)));
    EXPECT_EQ(step, 0);  // 0002 ignores the first release
    gate.begin();  // second press
    // The DblClick of the second press answers the 0002 step and moves on to the 0001 step.
    carryOut(gate.take(clickrules::doubleClicked(records[step])));
    EXPECT_EQ(step, 1);
    // The second press's own release would pass the 0001 step on its own: a plain left release.
    // The gate already let this press's double click through, so nothing advances.
    carryOut(gate.take(clickrules::label1Released(records[step], L, 0)));
    EXPECT_EQ(step, 1) << "the double click's release answered the next step too";

}

TEST(ClickRules, HoverAndPointerShape)
{
    // Hovering over a 0030 step gives next even when the step carries a jump character.
    EXPECT_EQ(clickrules::hovered(stepWith(u"0030", u'5').record()), Verdict::next());  // never a jump
    EXPECT_TRUE(clickrules::hovered(stepWith(u"0001").record()).isNone());

    struct Case { QChar kind; int number; const char16_t *judged; PointerShape expected; };
    // 'S' maps to the standard pointer and 'M' to the cursor pointer, each keeping its number. An
    // unknown kind such as 'X', or a judged code of 0041 or 0050, leaves the default pointer.
    const Case cases[] = {
        {u'S', 3, u"0030", {PointerShape::Standard, 3}},
        {u'M', 7, u"0001", {PointerShape::Cursor, 7}},
        {u'X', 7, u"0001", {}},
        {u'S', 3, u"0041", {}},   // band steps keep the default pointer
        {u'M', 7, u"0050", {}},
    };
    for (const Case &c : cases) {
        const StepRecord now = StepRecordBuilder().pointer(c.kind, c.number).record();
        EXPECT_EQ(clickrules::label1Pointer(now, QString::fromUtf16(c.judged)), c.expected)
            << char(c.kind.unicode()) << c.number;
    }
    EXPECT_TRUE((PointerShape{PointerShape::Standard, 0}).isDefault());
    // The true argument makes even the 'X' kind give the cursor pointer with its number, 4 here.
    EXPECT_EQ(clickrules::pointerFor(StepRecordBuilder().pointer(u'X', 4).record(), true),
              (PointerShape{PointerShape::Cursor, 4}));
}

TEST(ClickRules, OverlayPictureClicksJumpByTheirOwnCode)
{
    // Each of the six pictures gets an overlay in turn. Clicks on 0 and 7, outside 1-6, are tried
    // as well, and only the picture the overlay was set on jumps.
    for (int image = 1; image <= 6; ++image) {
        const StepRecord s = StepRecordBuilder().stepCode(QStringLiteral("0001"))
            .overlay(image, 100, 100, QStringLiteral("123456"), u'B').record();
        for (int clicked = 0; clicked <= 7; ++clicked)
            EXPECT_EQ(clickrules::overlayClicked(s, clicked),
                      clicked == image ? Verdict::jumpTo(u'B') : Verdict::none())
                << image << " " << clicked;
    }
    // A record that ends before Image4: its pictures do not react.
    EXPECT_TRUE(clickrules::overlayClicked(StepRecord(QString(100, u'1')), 4).isNone());
}

TEST(ContextMenu, ItemOfTheOpenedMenuAnswersTheStep)
{
    // A right release on the menu code 3214 opens the menu that the items below are judged
    // against.
    const StepRecord s = stepWith(u"3214").record();
    const Verdict open = clickrules::label1Released(s, R, 0);
    ASSERT_EQ(open.kind, Verdict::OpenMenu);
    struct Case { int group, element; bool accepted; };
    // Only group 1 with element 4 passes, the pair matching the code's last two digits. A change
    // to either number is refused.
    const Case cases[] = {{1, 4, true}, {1, 3, false}, {2, 4, false}, {3, 4, false}};
    for (const Case &c : cases)
        EXPECT_EQ(sysmenu::itemClicked(s, open.menuNo, c.group, c.element).advances(), c.accepted)
            << c.group << " " << c.element;
    EXPECT_TRUE(sysmenu::itemClicked(s, 3, 1, 4).isNone());  // another menu digit
}
