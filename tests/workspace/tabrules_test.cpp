/*
 * Checks the tab-strip, back-hotspot and list rules against step records built in memory.
 * tabClicked decides, for a click on tab k of a strip row, which picture the step's carrier
 * overlay shows, which of two stacked rows comes to the front, whether k is the expected tab, and
 * what hint to give. stackedTop then places a tab for that front row. stepAfterBack and listChosen
 * judge the back hotspot and a list selection.
 */
#include "workspace/steprecordbuilder.h"
#include "workspace/tabrules.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

namespace {

tabrules::TabStripRowValues rowOf(int count)
{
    tabrules::TabStripRowValues row;
    row.tabCount = count;
    row.labelTop = 200;
    // Tab k's picture is "T" followed by k in five digits, so a shown picture names the tab it
    // came from.
    for (int k = 1; k <= 13; ++k) row.tabPicture[k] = QStringLiteral("T%1").arg(k, 5, 10, QLatin1Char('0'));
    return row;
}

// Expected tab 3 on Image2, whose own picture is "OWN002".
StepRecord tabStep(int expected = 3, int carrier = 2)
{
    return StepRecordBuilder().stepCode(QStringLiteral("0001"))
        .overlay(2, 100, 100, QStringLiteral("OWN002")).tabCode(u'B', 2, expected, carrier).record();
}

}  // namespace

TEST(TabRules, TabClickShowsThatTabOrTheStepsOwnPicture)
{
    struct Case {
        int count, clicked;
        const char16_t *picture;
        int frontRow;
        bool expected;
        const char16_t *hint;
    };
    // A right click shows the step's own picture and its caption with bars as line breaks. A wrong
    // one shows the clicked tab's picture and asks for tab 3. Up to seven tabs stay in one row
    // (front row 0). With eight, tabs 1-4 form row 1 and tabs 5-8 row 2, and the clicked tab's row
    // comes to the front.
    const Case cases[] = {
        {5, 3, u"OWN002", 0, true, u"选中\r\n确定"},           // the step's own picture, "|" as lines
        {5, 2, u"T00002", 0, false, u"请选择第3个选项卡"},
        {5, 5, u"T00005", 0, false, u"请选择第3个选项卡"},
        {7, 6, u"T00006", 0, false, u"请选择第3个选项卡"},     // seven tabs: one row
        {8, 5, u"T00005", 2, false, u"请选择第3个选项卡"},     // tabs 5-8 to the front
        {8, 2, u"T00002", 1, false, u"请选择第3个选项卡"},
        {8, 4, u"T00004", 1, false, u"请选择第3个选项卡"},
        {8, 3, u"OWN002", 1, true, u"选中\r\n确定"},
    };
    for (const Case &c : cases) {
        const tabrules::TabClick t = tabrules::tabClicked(tabStep(), rowOf(c.count), c.clicked,
                                                          QStringLiteral("选中|确定"));
        EXPECT_EQ(t.carrierPicture, QString::fromUtf16(c.picture)) << c.count << " " << c.clicked;
        EXPECT_EQ(t.frontRow, c.frontRow) << c.count << " " << c.clicked;
        EXPECT_EQ(t.expected, c.expected) << c.clicked;
        EXPECT_EQ(t.hint, QString::fromUtf16(c.hint)) << c.clicked;
    }
    // Expected tab 13 ("D"); a carrier outside 1-5 changes no picture.
    EXPECT_TRUE(tabrules::tabClicked(tabStep(13), rowOf(13), 13, {}).expected);
    EXPECT_EQ(tabrules::tabClicked(tabStep(13), rowOf(13), 2, {}).hint, u"请选择第13个选项卡");
    // Carrier 7 lies outside 1-5, so neither a wrong click nor the right one names a picture.
    EXPECT_EQ(tabrules::tabClicked(tabStep(3, 7), rowOf(5), 2, {}).carrierPicture, QString());
    EXPECT_EQ(tabrules::tabClicked(tabStep(3, 7), rowOf(5), 3, {}).carrierPicture, QString());
}

TEST(TabRules, TwoRowStackingPutsTheChosenRowInFront)
{
    struct Case { int frontRow, k, top; };
    // Front-row tabs sit 300 below the strip's top of 200, and back-row tabs at the top itself.
    // With row 2 in front, tabs 5-8 get 500 and tabs 1-4 get 200.
    const Case cases[] = {
        {2, 5, 500}, {2, 8, 500}, {2, 4, 200}, {2, 1, 200},
        {1, 1, 500}, {1, 4, 500}, {1, 5, 200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tabrules::stackedTop(200, c.frontRow, c.k), c.top) << c.frontRow << " " << c.k;
}

TEST(TabRules, BackHotspotStepsBack)
{
    // Steps back by the Q code's count, with a count of 0 or a missing code counting as one, and
    // stops at step 1. A count of 2 from step 5 gives 3; 9 from step 3 gives 1.
    struct Case { int back; int cur; int after; };   // back < 0: no "Q" code
    const Case cases[] = {
        {2, 5, 3}, {0, 5, 4}, {1, 5, 4},
        {9, 3, 1},      // never below step 1
        {-1, 4, 3}, {-1, 1, 1},
    };
    for (const Case &c : cases) {
        StepRecordBuilder b;
        if (c.back >= 0) b.backCode(c.back);
        EXPECT_EQ(tabrules::stepAfterBack(b.record(), c.cur), c.after) << c.back << " " << c.cur;
    }
    // A non-digit count is one step.
    const StepRecord odd = StepRecordBuilder().raw(stepcol::BackCode, QStringLiteral("Q000x")).record();
    EXPECT_EQ(tabrules::stepAfterBack(odd, 5), 4);
}

TEST(TabRules, ListChoiceAnswersWithTheExpectedIndex)
{
    // Only the index the step expects gives the next verdict; -1 or any other index gives none.
    const StepRecord first = StepRecordBuilder().listStep(12, 2, 0).record();
    const StepRecord third = StepRecordBuilder().listStep(12, 0, 2).record();
    EXPECT_EQ(tabrules::listChosen(first, 0), Verdict::next());
    EXPECT_TRUE(tabrules::listChosen(first, 1).isNone());
    EXPECT_TRUE(tabrules::listChosen(first, -1).isNone());   // nothing selected
    EXPECT_EQ(tabrules::listChosen(third, 2), Verdict::next());
    EXPECT_TRUE(tabrules::listChosen(third, 0).isNone());
}
