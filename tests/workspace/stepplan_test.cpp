// The step plan: what the workspace and the demonstration lay out
// differently from the same record, and the values a step takes from the
// steps before it. The workspace's own layout is guarded by its window and
// play tests, which apply this plan.
#include "base/twips.h"
#include "workspace/stepplan.h"

#include "base/moddata.h"
#include "base/textfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecordbuilder.h"

#include "testutil.h"

#include <gtest/gtest.h>

namespace {

class StepPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        ModData::ScaleX = ModData::ScaleY = 1;
        lineindex::clear();
        common = tmp.path(QStringLiteral("288890.mxy"));
        ASSERT_TRUE(textfile::writeLines(common, {QStringLiteral("001Sheet1|Sheet2"), QStringLiteral("002销售额|合计"),
                                                  QStringLiteral("003单击“确定”")}));
        tabs = TabStripTable::fromLines({tabRow(9)});
        carried.ksModel = 1;
    }

    // A strip of `count` tabs 700 twips wide from 150 twips in, labels 420
    // twips below the carrier's top; the picture of tab k is "50000k".
    static QString tabRow(int count)
    {
        QString row = QStringLiteral("X") + QString::number(count, 16).toUpper() + QStringLiteral("0420300");
        for (int k = 1; k <= 13; ++k)
            row += QStringLiteral("5000%1").arg(k, 2, 10, QLatin1Char('0')) +
                   (k <= count ? QStringLiteral("%1").arg(150 + 700 * (k - 1), 4, 10, QLatin1Char('0')) : QStringLiteral("0000"));
        return row;
    }

    stepplan::Plan planOf(const StepRecordBuilder &b, const stepplan::Profile &profile) const
    {
        return stepplan::plan(b.record(), carried, {common, nullptr, &tabs}, profile);
    }

    testutil::TempDir tmp;
    QString common;
    TabStripTable tabs;
    stepplan::Carried carried;
};

StepRecordBuilder typing(const QString &code)
{
    return StepRecordBuilder().stepCode(code).answerBox(1500, 3000, 1080, 270).initialText(1).hint(1500, 2700, 2);
}

}  // namespace

TEST_F(StepPlan, TheDemonstrationsDifferencesFromTheWorkspace)
{
    using stepplan::kDemo;
    using stepplan::kWorkspace;
    // The answer box's initial text: selected whole in the workspace, the
    // caret after it in the demonstration.
    {
        const auto ws = planOf(typing(QStringLiteral("0020")), kWorkspace);
        const auto demo = planOf(typing(QStringLiteral("0020")), kDemo);
        EXPECT_EQ(ws.text1Text, QStringLiteral("Sheet1"));
        EXPECT_EQ(demo.text1Text, QStringLiteral("Sheet1"));
        EXPECT_TRUE(ws.selectAll);
        EXPECT_FALSE(demo.selectAll);
    }
    // "0025" keeps its wording in the demonstration.
    EXPECT_EQ(planOf(typing(QStringLiteral("0025")), kWorkspace).hintCaption, QStringLiteral("输入 销售额或  合计"));
    EXPECT_EQ(planOf(typing(QStringLiteral("0025")), kDemo).hintCaption, QStringLiteral("销售额或  合计"));
    // "0027": the workspace's multi-line box; the demonstration types into Text1.
    {
        const auto ws = planOf(typing(QStringLiteral("0027")), kWorkspace);
        const auto demo = planOf(typing(QStringLiteral("0027")), kDemo);
        EXPECT_TRUE(ws.text3Shown);
        EXPECT_FALSE(ws.text1Shown);
        EXPECT_EQ(ws.text3, ws.text1);
        EXPECT_FALSE(demo.text3Shown);
        EXPECT_TRUE(demo.text1Shown);
    }
    // The formula bar of "0028" starts with Text1's text, or empty.
    {
        const auto ws = planOf(typing(QStringLiteral("0028")), kWorkspace);
        const auto demo = planOf(typing(QStringLiteral("0028")), kDemo);
        EXPECT_TRUE(ws.text4Shown && demo.text4Shown);
        EXPECT_EQ(ws.text4, (stepplan::Rect{3600, 2460, 11415, 240}));
        EXPECT_EQ(ws.text4Text, QStringLiteral("Sheet1"));
        EXPECT_EQ(demo.text4Text, QString());
    }
    // "9999": the workspace goes on laying out (its success text is a
    // label of its own); the demonstration shows "操作成功！" and stops there,
    // but for the ribbon, which its finished frame shows as the workspace does.
    {
        const auto last = StepRecordBuilder().stepCode(QStringLiteral("9999")).hint(600, 600, 3).ribbonTab(2);
        const auto ws = planOf(last, kWorkspace);
        const auto demo = planOf(last, kDemo);
        EXPECT_FALSE(ws.stopsAtLastStep);
        EXPECT_FALSE(ws.hintShown);
        EXPECT_EQ(ws.ribbonTab, 2);
        EXPECT_TRUE(demo.stopsAtLastStep);
        EXPECT_TRUE(demo.hintShown);
        EXPECT_EQ(demo.hintCaption, QStringLiteral("操作成功！"));
        EXPECT_FALSE(demo.shape1Shown);
        EXPECT_EQ(demo.ribbon, stepplan::RibbonKind::Main) << "the finished screen's ribbon";
        EXPECT_EQ(demo.ribbonTab, 2);
    }
    // The green frame: a tab step hides it in the demonstration, an "H20"
    // drop-down of the sheet in the workspace.
    {
        const auto tab = StepRecordBuilder().stepCode(QStringLiteral("0001")).label1(3000, 4000, 600, 300)
                             .overlay(1, 4500, 2700, QStringLiteral("400001")).tabCode(u'A', 2, 2, 1);
        EXPECT_TRUE(planOf(tab, kWorkspace).shape4Shown);
        EXPECT_FALSE(planOf(tab, kDemo).shape4Shown);
        const auto sheet = StepRecordBuilder().stepCode(QStringLiteral("7000")).label4(540, 2760, 240, 270)
                               .answerSlot(1, StepRecordBuilder::ribbonAction(2001, 3));
        EXPECT_FALSE(planOf(sheet, kWorkspace).shape4Shown);
        EXPECT_TRUE(planOf(sheet, kDemo).shape4Shown);
    }
}

TEST_F(StepPlan, AStepKeepsWhatItsRecordLeavesOpen)
{
    carried.hintText = QStringLiteral("单击A1");
    carried.hintCaption = QStringLiteral("单击A1");
    carried.label1Width = 900;
    carried.label1Height = 450;
    carried.overlayPos[2] = {3000, 1500};
    carried.label4Top = 2250;
    carried.text1 = {1500, 3000, 1080, 270};
    carried.text1Text = QStringLiteral("ab");
    for (const stepplan::Profile &profile : {stepplan::kWorkspace, stepplan::kDemo}) {
        // No hint place, no main hotspot, no second hotspot, Image2 "000000"
        // carrying the dialog: the hint, Label1's design size, Label4's top
        // and Image2's place are the earlier steps'.
        const auto p = planOf(StepRecordBuilder().stepCode(QStringLiteral("0021")).overlay(2, 0, 0, QStringLiteral("000000"))
                                  .tabCode(u'A', 3, 3, 2),
                              profile);
        EXPECT_FALSE(p.overlays[2].shown);
        EXPECT_EQ(p.next.carrierLeft, 3000);
        EXPECT_EQ(p.next.carrierTop, 1500);
        EXPECT_EQ(p.tabLabels[3], (stepplan::Rect{3000 + 1545, 1500 + 420 + 300, 705, 300}))
            << "tab 3 at 1550 from the carrier, 700 wide, snapped to pixels, in the lower front row";
        EXPECT_EQ(p.label1.width, 900);
        EXPECT_EQ(p.label1.height, 450);
        EXPECT_EQ(p.label4.top, 2250);
        EXPECT_EQ(p.hintCaption, QStringLiteral("输入 单击A1"));
        // The password box takes Text1's text and place though this step has no answer box.
        EXPECT_TRUE(p.text2Shown);
        EXPECT_EQ(p.text2, carried.text1);
        EXPECT_EQ(p.text2Text, QStringLiteral("ab"));
    }
}

TEST_F(StepPlan, ATabStripOfMoreThanSevenTabsStandsInTwoRows)
{
    // One rule for one picture: tabs 1-4 and 5 on, the chosen tab's row lower.
    for (const stepplan::Profile &profile : {stepplan::kWorkspace, stepplan::kDemo}) {
        for (int shown : {3, 8}) {
            SCOPED_TRACE(shown);
            const auto p = planOf(StepRecordBuilder().stepCode(QStringLiteral("0001")).label1(300, 300, 300, 300)
                                      .overlay(1, 1500, 1500, QStringLiteral("400001")).tabCode(u'A', shown, 9, 1),
                                  profile);
            const double low = 1500 + 420 + 300, high = 1500 + 420;
            EXPECT_EQ(p.tabLabels[1].top, shown <= 4 ? low : high);
            EXPECT_EQ(p.tabLabels[5].top, shown <= 4 ? high : low);
            EXPECT_EQ(p.tabLabels[6].width, 1050);
            EXPECT_EQ(p.tabCarrierPicture, QStringLiteral("5000%1").arg(shown, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(p.hintCaption, QStringLiteral("请选择第9个选项卡"));
            EXPECT_EQ(p.shape1, p.tabLabels[9]);
        }
    }
}

TEST_F(StepPlan, TheListFrameIsScaledLikeTheList)
{
    // At twice the design scale the 15-twip strips are 30 twips thick and
    // stand inside the list's edges.
    ModData::ScaleX = ModData::ScaleY = 2;
    for (const stepplan::Profile &profile : {stepplan::kWorkspace, stepplan::kDemo}) {
        const auto p = planOf(StepRecordBuilder().listStep(1, 0, 1).answerBox(1500, 3000, 1080, 270), profile);
        ASSERT_TRUE(p.list);
        EXPECT_EQ(p.listRect, (stepplan::Rect{3000, 6000, 2160, 540}));
        EXPECT_EQ(p.listFrame[0], (stepplan::Rect{3000, 6000, 30, 540}));
        EXPECT_EQ(p.listFrame[1], (stepplan::Rect{5130, 6000, 30, 540}));
        EXPECT_EQ(p.listFrame[2], (stepplan::Rect{3000, 6000, 2160, 30}));
        EXPECT_EQ(p.listFrame[3], (stepplan::Rect{3000, 6510, 2160, 30}));
        EXPECT_EQ(p.listItems, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2")}));
    }
}

// A list's rows stand 18 pixels apart, the first 2 pixels below its top,
// at 96 and at 120 dots an inch alike: the list of unit 4's alignment, at
// pixel (252, 308), has 居中 (row 2) on pixels 346 to 363.
TEST_F(StepPlan, AListsRowsStandWhereItsPictureDrawsThemAtEveryScale)
{
    for (const double scale : {1.0, 0.8}) {
        SCOPED_TRACE(scale);
        ModData::ScaleX = ModData::ScaleY = scale;
        const stepplan::Rect list = stepplan::designRect(3780, 4620, 2400, 1140);
        for (const auto &[row, top] : {std::pair{0, 310}, {1, 328}, {2, 346}, {3, 364}}) {
            const stepplan::Rect r = stepplan::listRow(list, row);
            EXPECT_EQ(twips::pxY(r.top), top) << "row " << row;
            EXPECT_EQ(twips::pxY(r.height), 18);
            EXPECT_EQ(twips::pxX(r.left), 252);
            EXPECT_EQ(twips::pxX(r.width), 160);
        }
    }
}

TEST_F(StepPlan, TheRedFrameWantsAHotspotMoreThanTenTwipsHigh)
{
    // At two thirds of the design scale a pixel is 10 twips: a hotspot one
    // pixel high has no frame, one two pixels high has.
    ModData::ScaleX = ModData::ScaleY = 2.0 / 3;
    const struct {
        int designHeight;
        double height;
        bool framed;
    } cases[] = {{15, 10, false}, {30, 20, true}};
    for (const stepplan::Profile &profile : {stepplan::kWorkspace, stepplan::kDemo})
        for (const auto &c : cases) {
            SCOPED_TRACE(c.designHeight);
            const auto p = planOf(StepRecordBuilder().stepCode(QStringLiteral("0001")).label1(300, 300, 300, c.designHeight),
                                  profile);
            EXPECT_EQ(p.label1.height, c.height);
            EXPECT_TRUE(p.label1Shown);
            EXPECT_EQ(p.shape1Shown, c.framed);
        }
}
