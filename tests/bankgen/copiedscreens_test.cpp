// Screens a candidate copies from: what the finished screen of a question
// shows is what its last action leaves in the spreadsheet (a plain line
// chart, a context menu, a chart selected while its tools show), a
// drop-down's entries read at an ordinary size, a column border carries its
// sizing pointer, and a list's entry that takes a click is not framed as
// chosen.
#include "samplebank.h"
#include "bank.h"
#include "questions.h"

#include "workspace/steprecord.h"
#include "testutil.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace {

using namespace bankgen::sample;

QRect pixelsOf(const Rect &r) { return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15); }

const QColor kSeries(0x4f, 0x81, 0xbd);

bool isSeries(QRgb c)
{
    return std::abs(qRed(c) - kSeries.red()) + std::abs(qGreen(c) - kSeries.green()) + std::abs(qBlue(c) - kSeries.blue()) < 40;
}

// A square of `side` pixels all in the series' colour somewhere in `area`:
// a data marker (a bar is one too); a line two or three pixels thick is not.
bool solidSquare(const QImage &image, const QRect &area, int side)
{
    for (int y = area.top(); y + side <= area.bottom(); ++y)
        for (int x = area.left(); x + side <= area.right(); ++x) {
            bool all = true;
            for (int dy = 0; dy < side && all; ++dy)
                for (int dx = 0; dx < side && all; ++dx) all = isSeries(image.pixel(x + dx, y + dy));
            if (all) return true;
        }
    return false;
}

}  // namespace

// Unit 4 question 7 changes the column chart into the plain 折线图 (the
// gallery's first line type, without markers): its finished screen shows a
// line, no bar and no data marker; the gallery's 带数据标记的折线图 keeps its.
TEST(CopiedScreens, TheChartTypeQuestionEndsOnAPlainLine)
{
    const Question &q = units()[3].questions[6];
    const QImage done = bankgen::stepScreenshot(3, 7, int(q.steps.size()));
    ASSERT_FALSE(done.isNull());
    ASSERT_FALSE(q.steps.back().objects.empty());
    const QRect chart = pixelsOf(q.steps.back().objects.front().place).adjusted(4, 24, -4, -4);
    int line = 0;
    for (int y = chart.top(); y <= chart.bottom(); ++y)
        for (int x = chart.left(); x <= chart.right(); ++x) line += isSeries(done.pixel(x, y));
    EXPECT_GT(line, 60) << "no line drawn";
    EXPECT_FALSE(solidSquare(done, chart, 5)) << "the line carries markers or bars";
    // The picture the dialog shows for the marked type has them.
    const QImage dialog = bankgen::stepScreenshot(3, 7, 2);
    for (const Widget &w : q.steps[1].dialog->widgets)
        if (w.kind == Widget::ChartPick && w.text == QStringLiteral("带数据标记的折线图")) {
            EXPECT_TRUE(solidSquare(dialog, pixelsOf(w.place), 4)) << "the marked type shows no marker";
        }
}

// The dialog's category list: the entry that takes the category's click is
// no second hotspot (teaching mode and the demonstration frame one in green,
// which reads as that entry chosen); a picture of the entry itself takes the
// click and goes on to the step that shows it chosen.
TEST(CopiedScreens, TheCategoryTakesItsClickUnframed)
{
    const Question &q = units()[3].questions[6];
    const Step &s = q.steps[1];
    const Rect *list = nullptr;
    for (const Widget &w : s.dialog->widgets)
        if (w.kind == Widget::List) list = &w.place;
    ASSERT_NE(list, nullptr);
    const QRect listPixels = pixelsOf(*list);
    EXPECT_FALSE(!s.second.empty() && listPixels.intersects(pixelsOf(s.second))) << "a second hotspot lies on the list";
    const auto placed = placedOverlays(3, 7);
    const QImage screen = bankgen::stepScreenshot(3, 7, 2);
    int taking = 0;
    for (const PlacedOverlay &o : placed[1]) {
        if (!listPixels.intersects(pixelsOf(o.overlay.place))) continue;
        ++taking;
        EXPECT_EQ(o.overlay.jump, u'3') << "the category's click goes on to the dialog showing it chosen";
        const QImage picture = bankgen::overlayPictureImage(o);
        EXPECT_EQ(picture, screen.copy(pixelsOf(o.overlay.place))) << "the entry's picture differs from the list under it";
    }
    EXPECT_EQ(taking, 1);
}

// Unit 1 question 11: a right click with Shift held opens the cell's menu,
// which the finished screen shows open at B3.
TEST(CopiedScreens, AShiftRightClickEndsOnTheCellsMenu)
{
    const Question &q = units()[0].questions[10];
    ASSERT_EQ(q.steps.front().act, Act::MouseClick);
    bankgen::Scene scene;
    const QImage done = bankgen::stepScreenshot(0, 11, int(q.steps.size()), &scene);
    ASSERT_FALSE(done.isNull());
    const QRect b3 = pixelsOf(screen::cell(1, 3));
    QStringList shown;
    QRectF menu;
    for (const bankgen::Drawn &d : scene)
        if (d.rect.top() >= screen::kFirstRowTop &&
            (d.caption == QStringLiteral("剪切") || d.caption == QStringLiteral("插入...") || d.caption == QStringLiteral("设置单元格格式..."))) {
            shown << d.caption;
            menu |= d.rect;
        }
    EXPECT_EQ(shown.size(), 3) << "the finished screen shows no cell menu";
    EXPECT_LE(std::abs(menu.left() - b3.center().x()), 4) << "the menu opens off the right click";
    EXPECT_LE(std::abs(menu.top() - b3.center().y()), 4);
}

// The chart tools' tabs show only while a chart is selected: every screen
// that shows 图表工具 frames its chart; a chart on another tab is unframed.
TEST(CopiedScreens, TheChartToolsShowWithTheChartSelected)
{
    const QColor band(0x8d, 0xa9, 0xcf);
    const auto framed = [&](const QImage &image, const QRect &chart) {
        int n = 0;
        for (int x = chart.left(); x <= chart.right(); ++x) n += image.pixelColor(x, chart.top() - 2) == band;
        return n > chart.width() / 2;
    };
    int tools = 0, plain = 0;
    for (size_t u = 0; u < units().size(); ++u)
        for (size_t qi = 0; qi < units()[u].questions.size(); ++qi) {
            const Question &q = units()[u].questions[qi];
            for (size_t s = 0; s < q.steps.size(); ++s) {
                const Step &step = q.steps[s];
                if (step.objects.empty() || step.dialog) continue;
                const int tab = step.ribbonTab ? step.ribbonTab : step.screenTab ? step.screenTab : q.screenTab;
                const QImage image = bankgen::stepScreenshot(int(u), int(qi + 1), int(s + 1));
                for (const Overlay &o : step.objects) {
                    if (o.look != Look::Chart && o.look != Look::LineChart) continue;
                    SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(qi + 1).arg(s + 1).toStdString());
                    const bool chartTools = tab >= 11 && tab <= 13;
                    EXPECT_EQ(framed(image, pixelsOf(o.place)), chartTools);
                    ++(chartTools ? tools : plain);
                }
            }
        }
    EXPECT_GE(tools, 1);
    EXPECT_GE(plain, 2);
}

// The filter drop-down's entries read at the size of the menu's others:
// "从“月份”中清除筛选" is drawn whole inside the picture at 12 pixels or more
// (its ten characters take 110 pixels), not squeezed to its item's width.
TEST(CopiedScreens, TheFilterMenusEntriesReadAtAnOrdinarySize)
{
    bankgen::Scene scene;
    const QImage panel = bankgen::panelPicture(2001, -1, false, &scene);
    int rows = 0;
    for (const bankgen::Drawn &d : scene) {
        if (d.text.isNull()) continue;
        SCOPED_TRACE(d.caption.toStdString());
        EXPECT_TRUE(QRectF(panel.rect()).adjusted(1, 1, -1, -1).contains(d.text)) << "runs into the panel's edge";
        if (d.caption == QStringLiteral("从“月份”中清除筛选")) {
            ++rows;
            EXPECT_GE(d.text.width(), 110) << "drawn in a small font";
            EXPECT_GE(d.text.height(), 14);
        }
    }
    EXPECT_EQ(rows, 1);
}

// Unit 5 question 5: over the column border the pointer is the sizing one,
// the step's cursor file, as both the workspace and the demonstration show it.
class CopiedBank : public SampleBankSuite {};

TEST_F(CopiedBank, TheColumnBorderCarriesTheSizingPointer)
{
    const auto questions = unitRecords(4);
    ASSERT_GE(questions.size(), 5u);
    const StepRecord &r = questions[4].front();
    ASSERT_EQ(r.stepCodeValue(), 8002);
    EXPECT_EQ(r.pointerKind(), u'M');
    QImageReader reader(bank->cursorFile(r.pointerNumber()));
    reader.setDecideFormatFromContent(true);
    const QImage cursor = reader.read();
    ASSERT_FALSE(cursor.isNull()) << "cursor " << r.pointerNumber();
    // A sizing pointer: arrows out to both sides of its middle, nothing in
    // its upper-left corner where an arrow pointer's tip stands.
    const auto opaque = [&](int x, int y) { return qAlpha(cursor.pixel(x, y)) > 128; };
    EXPECT_TRUE(opaque(3, 15) && opaque(28, 15)) << "no arrows to the sides";
    EXPECT_TRUE(opaque(6, 11) && opaque(25, 19)) << "no arrow heads (a cross?)";
    EXPECT_FALSE(opaque(2, 2)) << "an arrow pointer";
}
