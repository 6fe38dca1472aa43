// The whole sample bank read as a candidate reads it: for every step of every
// question the control the question's words name is drawn, with that caption,
// inside the hotspot or drop-down item that answers the step (read from the
// step record the program reads); every drop-down shows only its own entries;
// and no two questions name different controls at one place of a ribbon tab.
#include "bank.h"
#include "menulook.h"
#include "ribbonlook.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "base/textfile.h"
#include "ribbon/dropdownlayout.h"
#include "ribbon/dropdownnames.h"
#include "ribbon/ribbonhotspots.h"
#include "session/questionline.h"
#include "workspace/steprecord.h"
#include "testutil.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QMap>
#include <gtest/gtest.h>

#include <array>

namespace {

using namespace bankgen;
using sample::Act;

QRectF pixels(double left, double top, double width, double height)
{
    return {left / 15.0, top / 15.0, width / 15.0, height / 15.0};
}

// A drawn control of that caption inside `hotspot` (a pixel of slack for rounding).
bool drawnInside(const Scene &scene, const QString &caption, const QRectF &hotspot)
{
    const QRectF slack = hotspot.adjusted(-1, -1, 1, 1);
    for (const Drawn &d : scene)
        if (d.caption == caption && slack.contains(d.rect)) return true;
    return false;
}

// Something is drawn under the hotspot: some pixel row of it holds two colours.
bool somethingDrawn(const QImage &image, const QRectF &r)
{
    const QRect area = r.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left() + 1; x <= area.right(); ++x)
            if (image.pixel(x, y) != image.pixel(area.left(), y)) return true;
    return false;
}

// Menu id, first- and second-level item of an answer slot "H" + 4 + 2 + 2 digits.
struct Target {
    int menuId = 0, item1 = 0, item2 = 0;
};
Target targetOf(const QString &slot)
{
    if (slot.startsWith(u'D')) return {slot.mid(1, 4).toInt(), slot.mid(5, 2).toInt(), 0};
    return {slot.mid(1, 4).toInt(), slot.mid(5, 2).toInt(), slot.mid(7, 2).toInt()};
}

class BankPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new testutil::TempDir;
        s_bank.programDir = s_dir->path();
        s_written = s_bank.prepare() && writeQuestionPart(s_bank);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_written); }

    // The records of question q (from 1) of unit u, as the program reads them.
    static std::vector<StepRecord> records(int u, int q)
    {
        const auto tm = textfile::readLines(bankfiles::unitTmFile(s_bank.dataDir(), u));
        const auto steps = textfile::readLines(bankfiles::unitStepFile(s_bank.dataDir(), u));
        std::vector<StepRecord> out;
        if (!tm || !steps) return out;
        int line = 0;
        for (int k = 0; k < tm->size(); ++k) {
            const int count = QuestionLine::parse(tm->at(k)).stepCount;
            for (int s = 0; s < count && line < steps->size(); ++s, ++line)
                if (k == q - 1) out.emplace_back(steps->at(line));
        }
        return out;
    }

    static inline testutil::TempDir *s_dir = nullptr;
    static inline Bank s_bank;
    static inline bool s_written = false;
};

// Where a drop-down item lies in its panel's picture, and which page shows it.
struct ItemPlace {
    QRectF rect;
    bool scrolled = false;
};
ItemPlace firstLevelItem(int menuId, int item)
{
    const int zhu = menuId == 86 || menuId == 91 || menuId == 96 ? menuId : -1;
    const dropdown::LevelLayout l = dropdown::firstLevel(menuId, zhu, dropdown::kWorkspaceProfile, {}, {});
    if (l.touched(item)) {
        const auto r = l.item(item);
        return {pixels(r.left, r.top, r.width, r.height), false};
    }
    dropdown::LevelLayout page = l;
    dropdown::scrollPage(page, menuId, true, dropdown::kWorkspaceProfile, {}, {});
    const auto r = page.item(item);
    return {pixels(r.left, r.top, r.width, r.height), true};
}

}  // namespace

TEST_F(BankPictures, TheNamedControlIsDrawnUnderTheHotspotThatAnswersIt)
{
    int named = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            const auto recs = records(int(u), int(q + 1));
            ASSERT_EQ(recs.size(), questions[q].steps.size());
            for (size_t s = 0; s < recs.size(); ++s) {
                const sample::Step &step = questions[q].steps[s];
                const StepRecord &r = recs[s];
                if (step.names.isEmpty()) continue;
                ++named;
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3: %4").arg(u).arg(q + 1).arg(s + 1).arg(step.names).toStdString());
                // The words tie the control to the question: its text or its hint names it.
                EXPECT_TRUE(questions[q].text.contains(step.names) || step.hint.contains(step.names));

                Scene scene;
                QImage image;
                QRectF hotspot;
                if (r.stepCode() == u"7000") {
                    QString slot;
                    for (int k = 1; k <= 4 && slot.isEmpty(); ++k) {
                        const QString a = r.answerSlot(k);
                        if (a.startsWith(u'H') || a.startsWith(u'D')) slot = a;
                    }
                    ASSERT_FALSE(slot.isEmpty());
                    const Target t = targetOf(slot);
                    if (t.item2) {
                        const int32_t key = dropdown::flyoutKey(t.menuId, t.item1);
                        image = flyoutPicture(key, &scene);
                        const auto rect = dropdown::secondLevel(key, dropdown::kWorkspaceProfile, {}).item(t.item2);
                        hotspot = pixels(rect.left, rect.top, rect.width, rect.height);
                    } else if (t.item1) {
                        const ItemPlace place = firstLevelItem(t.menuId, t.item1);
                        image = panelPicture(t.menuId, t.menuId == 86 ? 86 : -1, place.scrolled, &scene);
                        hotspot = place.rect;
                    } else {
                        // A fixed hotspot's command id is its index (61..96), a tab button's tab x 100 + index.
                        const int tab = t.menuId < 100 ? std::max(1, r.ribbonTab()) : t.menuId / 100;
                        const int index = t.menuId < 100 ? t.menuId : t.menuId % 100;
                        const auto row = ribbon::findRow(tab, index);
                        ASSERT_TRUE(row.has_value());
                        image = tabPicture(tab, &scene);
                        hotspot = pixels(row->left, row->top, row->width, row->height);
                    }
                } else {
                    const BoxField b = r.stepCode().startsWith(u"002") ? r.answerBox() : r.label1();
                    hotspot = pixels(b.left, b.top, b.width, b.height);
                    image = r.isTabStep() ? tabPagePicture(step, &scene)
                                          : stepScreenshot(int(u), int(q + 1), int(s + 1), &scene);
                    if (r.isTabStep()) {
                        hotspot.translate(-pixels(step.tabs->place.left, step.tabs->place.top, 0, 0).topLeft());
                        for (Drawn &d : scene) d.rect.translate(-pixels(step.tabs->place.left, step.tabs->place.top, 0, 0).topLeft());
                    }
                }
                ASSERT_FALSE(image.isNull());
                EXPECT_TRUE(drawnInside(scene, step.names, hotspot)) << "not drawn under its hotspot";
                EXPECT_TRUE(somethingDrawn(image, hotspot)) << "nothing drawn under the hotspot";
            }
        }
    }
    EXPECT_GE(named, 60);
}

TEST_F(BankPictures, EveryDropDownShowsItsOwnEntriesOnly)
{
    const auto check = [](int32_t owner, const Scene &scene) {
        const QStringList own = menulook::entries(owner);
        for (const Drawn &d : scene) {
            EXPECT_FALSE(d.caption.isEmpty()) << owner;
            EXPECT_TRUE(own.contains(d.caption)) << owner << " " << d.caption.toStdString();
            EXPECT_EQ(d.owner, QString::number(owner));
        }
    };
    for (int32_t id : dropdown::tableIds(dropdown::firstLevelTable())) {
        Scene scene;
        panelPicture(id, -1, false, &scene);
        EXPECT_FALSE(scene.empty()) << id;
        check(id, scene);
    }
    for (int32_t zhu : dropdown::tableIds(dropdown::chromeTable())) {
        Scene scene;
        panelPicture(zhu, zhu, false, &scene);
        check(zhu, scene);
    }
    for (int32_t key : dropdown::flyoutKeys()) {
        Scene scene;
        flyoutPicture(key, &scene);
        EXPECT_FALSE(scene.empty()) << key;
        check(key, scene);
    }
    // Menus that hold different commands share no list.
    EXPECT_FALSE(menulook::entries(124).contains(QStringLiteral("选择性粘贴...")));
    EXPECT_FALSE(menulook::entries(136).contains(QStringLiteral("删除列")));
    EXPECT_FALSE(menulook::entries(407).contains(QStringLiteral("打开")));
    EXPECT_EQ(menulook::caption(125, 2), QStringLiteral("黑色，文字 1"));
    EXPECT_EQ(menulook::caption(146, 64), QStringLiteral("黄色"));
}

TEST_F(BankPictures, NoTwoQuestionsNameDifferentControlsAtOnePlaceOfATab)
{
    // Per tab: the hotspot each ribbon step presses and the name it gives it.
    QMap<int, QMap<int, QString>> named;
    for (const auto &unit : sample::units())
        for (const auto &question : unit.questions)
            for (const auto &step : question.steps) {
                if (step.act != Act::Ribbon || !step.menuId || step.item1 || step.menuId > 1600) continue;
                const int tab = step.menuId < 100 ? 0 : step.menuId / 100;
                const int index = step.menuId < 100 ? step.menuId : step.menuId % 100;
                const QString before = named[tab].value(index);
                EXPECT_TRUE(before.isEmpty() || before == step.names) << step.menuId;
                named[tab][index] = step.names;
            }
    for (auto tab = named.begin(); tab != named.end(); ++tab) {
        const int shown = tab.key() ? tab.key() : 1;
        std::array<ribbon::TwipRect, ribbon::kHotspotCount> rects{};
        for (int i = 0; i < ribbon::kHotspotCount; ++i)
            if (const auto row = ribbon::findRow(shown, i)) rects[size_t(i)] = {double(row->left), double(row->top), double(row->width), double(row->height)};
        for (auto it = tab->begin(); it != tab->end(); ++it) {
            const ribbon::TwipRect &r = rects[size_t(it.key())];
            // The named button's middle reaches that button and no other.
            const auto layer = ribbon::layerAt(rects, r.left + r.width / 2, r.top + r.height / 2);
            ASSERT_TRUE(layer.has_value()) << it.key();
            EXPECT_EQ(layer->index, it.key()) << it.value().toStdString();
        }
    }
}

// What a step does to the sheet shows on its screen: the cells whose value or
// format it sets, and the pictures it places, differ from the screen before.
// A sheet the step inserts and activates shows none of the question's values.
TEST_F(BankPictures, EachStepsResultShowsOnItsScreen)
{
    const auto cellRect = [](const QString &name) {
        const int column = name.at(0).unicode() - u'A', row = name.mid(1).toInt();
        const auto r = sample::screen::cell(column, row);
        return pixels(r.left, r.top, r.width, r.height).toAlignedRect();
    };
    const auto cellsOf = [&](const QStringList &assignments) {
        QList<QRect> out;
        for (const QString &a : assignments) {
            if (a.section(u'=', 1).startsWith(QStringLiteral("font:"))) {
                // A font shows by its name in the font box (this machine has one CJK font).
                const auto box = ribbon::findRow(1, 7);
                if (box) out.append(pixels(box->left, box->top, box->width, box->height).toAlignedRect());
                continue;
            }
            if (a.at(0).isDigit()) {   // "3=height:9": the row's number moves down
                const auto r = sample::screen::rowHeader(a.section(u'=', 0, 0).toInt());
                out.append(pixels(r.left, r.top, r.width, r.height).toAlignedRect());
                continue;
            }
            const QStringList ends = a.section(u'=', 0, 0).split(u':');
            const QRect first = cellRect(ends.first()), last = cellRect(ends.last());
            out.append(first.united(last));
        }
        return out;
    };
    // The value assignments of a step that change a cell (a sort leaves some rows in place).
    const auto changedValues = [](QMap<QString, QString> &values, const QStringList &assignments) {
        QStringList out;
        for (const QString &a : assignments) {
            const QString name = a.section(u'=', 0, 0), value = a.section(u'=', 1);
            if (values.value(name) != value) out.append(a);
            values[name] = value;
        }
        return out;
    };
    int changes = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            const auto &steps = questions[q].steps;
            QMap<QString, QString> values;
            changedValues(values, questions[q].cells);
            changedValues(values, steps[0].cells);
            for (size_t s = 1; s < steps.size(); ++s) {
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q + 1).arg(s + 1).toStdString());
                const QImage before = stepScreenshot(int(u), int(q + 1), int(s));
                const QImage after = stepScreenshot(int(u), int(q + 1), int(s + 1));
                QList<QRect> changed = cellsOf(changedValues(values, steps[s].cells)) + cellsOf(steps[s].formats);
                for (const auto &o : steps[s].objects)
                    changed.append(pixels(o.place.left, o.place.top, o.place.width, o.place.height).toAlignedRect());
                for (const QRect &r : changed) {
                    ++changes;
                    EXPECT_NE(before.copy(r), after.copy(r)) << "unchanged at " << r.x() << "," << r.y();
                }
                const QStringList &tabs = steps[s].sheetTabs;
                if (tabs.size() > questions[q].sheets.size() && tabs.first().startsWith(u'*')
                    && !questions[q].sheets.contains(tabs.first().mid(1))) {
                    // The new active sheet's cells look like an empty cell far off
                    // (but the active cell with its frame, and what the step draws over them).
                    const QImage empty = after.copy(cellRect(QStringLiteral("L20")));
                    const QString active = steps[s].select.isEmpty() ? QStringLiteral("A1") : steps[s].select;
                    const auto drawnOver = [&](const QRect &r) {
                        for (const auto &m : steps[s].marks)
                            if (pixels(m.place.left, m.place.top, m.place.width, m.place.height).toAlignedRect().intersects(r))
                                return true;
                        return false;
                    };
                    for (const QRect &r : cellsOf(questions[q].cells))
                        if (!r.intersects(cellRect(active).adjusted(-2, -2, 2, 2)) && !drawnOver(r)) {
                            EXPECT_EQ(after.copy(r), empty) << r.x() << "," << r.y();
                        }
                    ++changes;
                }
            }
        }
    }
    EXPECT_GE(changes, 20);
}

// The status bar holds one text: what a step is doing (unit 2 question 4's
// save) stands in place of 就绪, and no drawing of a step lies over the bar.
TEST_F(BankPictures, TheStatusBarShowsOneText)
{
    const QRectF bar(0, 584, 1024, 16);
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q)
            for (size_t s = 0; s < questions[q].steps.size(); ++s)
                for (const sample::Widget &m : questions[q].steps[s].marks)
                    EXPECT_FALSE(pixels(m.place.left, m.place.top, m.place.width, m.place.height).intersects(bar))
                        << "unit " << u + 1 << " question " << q + 1 << " step " << s + 1 << ": "
                        << m.text.toStdString() << " lies on the status bar";
    }
    Scene scene;
    ASSERT_FALSE(stepScreenshot(1, 4, 4, &scene).isNull());
    QStringList texts;
    for (const Drawn &d : scene)
        if (bar.contains(d.rect.center())) texts << d.caption;
    EXPECT_EQ(texts.join(u'|').toStdString(), QStringLiteral("正在保存 成绩表").toStdString());
}

// Each way out of a step lands on a screen that shows the selection the
// way leaves: a ribbon command keeps the cells its step showed selected; a
// row or column header's menu selects that whole row or column. The ways
// are read from the records the program judges (slots, jump codes).
TEST_F(BankPictures, EachWayLandsOnTheSelectionItLeaves)
{
    namespace screen = sample::screen;
    const auto same = [](const BoxField &b, const sample::Rect &r) {
        return b.left == r.left && b.top == r.top && b.width == r.width && b.height == r.height;
    };
    int ribbonWays = 0, headerWays = 0;
    for (int u = 0; u < int(sample::units().size()); ++u) {
        for (int q = 1; q <= int(sample::units()[size_t(u)].questions.size()); ++q) {
            const std::vector<StepRecord> recs = records(u, q);
            for (int j = 1; j <= int(recs.size()); ++j) {
                const StepRecord &r = recs[size_t(j - 1)];
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q).arg(j).toStdString());
                const auto landing = [j](const QString &jump) {
                    const int to = StepRecord::jumpStep(jump);
                    return to > 0 ? to : j + 1;
                };
                const QString before = shownSelection(u, q, j);
                for (int k = 1; k <= 4; ++k) {
                    const QString slot = r.answerSlot(k);
                    if (!slot.startsWith(u'H') || slot.mid(1, 4).toInt() >= 2000) continue;
                    const int to = landing(slot.mid(9, 1));
                    EXPECT_EQ(shownSelection(u, q, to).toStdString(), before.toStdString()) << "the ribbon's way " << slot.toStdString() << " to step " << to;
                    ++ribbonWays;
                }
                const int code = r.stepCodeValue();
                if (code < 3000 || code >= 6000 || !r.hasLabel1()) continue;   // a context menu on Label1
                QString whole;
                for (int row = 1; row <= screen::kRows; ++row)
                    if (same(r.label1(), screen::rowHeader(row))) whole = QStringLiteral("%1:%1").arg(row);
                for (int c = 0; c < 13; ++c)
                    if (same(r.label1(), screen::columnHeader(c))) whole = QStringLiteral("%1:%1").arg(QChar(u'A' + c));
                if (whole.isEmpty()) continue;
                const int to = landing(r.label1().jump);
                EXPECT_EQ(shownSelection(u, q, to).toStdString(), whole.toStdString()) << "the header's menu to step " << to;
                ++headerWays;
            }
        }
    }
    EXPECT_GE(ribbonWays, 20);
    EXPECT_EQ(headerWays, 3);   // row 3's height, C's width, a row inserted before row 3
}

// A step that a ribbon command answers besides its own action (a dialog
// route with a ribbon shortcut) names that command in its hint, and the
// command is a button or entry of that caption.
TEST_F(BankPictures, ARibbonRouteBesideAStepNamesItsButton)
{
    int routes = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q)
            for (size_t s = 0; s < questions[q].steps.size(); ++s) {
                const sample::Step &step = questions[q].steps[s];
                if (step.act == Act::Ribbon || step.slots.isEmpty() || !step.slots.first().startsWith(u'H')) continue;
                SCOPED_TRACE(QStringLiteral("unit %1 question %2 step %3").arg(u + 1).arg(q + 1).arg(s + 1).toStdString());
                const Target t = targetOf(step.slots.first());
                const QString caption = t.item1 ? menulook::caption(t.menuId, t.item1)
                                                : ribbonlook::caption(t.menuId / 100, t.menuId % 100);
                EXPECT_FALSE(caption.isEmpty());
                EXPECT_TRUE(step.hint.contains(caption)) << caption.toStdString();
                // The jump lands inside the question.
                const QChar jump = step.slots.first().at(9);
                EXPECT_TRUE(jump == u'0' || (jump.digitValue() > int(s + 1) && jump.digitValue() <= int(questions[q].steps.size())));
                ++routes;
            }
    }
    EXPECT_GE(routes, 4);
}

// A dragged picture or chart is taken once its corner passes the drop point,
// so its text must name every place that takes it: the row or column it
// names is taken wherever in it the corner lands (up and left the drop point
// lies at the far edge of that row or column, down and right at its near
// edge, and the move goes that way); beyond it lies the sheet's edge (row 1,
// column A), or the text says "或…以下" / "或…以右".
TEST_F(BankPictures, AMovedObjectsTextNamesEveryPlaceItsDropTakes)
{
    const QRegularExpression cellWords(QStringLiteral("([A-Z])(\\d+)单元格")), rowWords(QStringLiteral("第(\\d+)行")),
        columnWords(QStringLiteral("([A-Z])列"));
    int moves = 0;
    for (const auto &unit : sample::units())
        for (const auto &question : unit.questions)
            for (const auto &step : question.steps) {
                if (step.act != Act::DragPicture || step.dragCode < 8003 || step.dragCode > 8009) continue;
                SCOPED_TRACE(question.text.toStdString());
                const QString &text = question.text;
                const int code = step.dragCode;
                const bool up = code == 8003 || code == 8008 || code == 8009, down = code == 8004 || code == 8006 || code == 8007;
                const bool left = code == 8006 || code == 8008, right = code == 8007 || code == 8009;
                int column = -1, row = 0;
                if (const auto m = cellWords.match(text); m.hasMatch()) {
                    column = m.captured(1).at(0).unicode() - u'A';
                    row = m.captured(2).toInt();
                } else {
                    if (const auto r = rowWords.match(text); r.hasMatch()) row = r.captured(1).toInt();
                    if (const auto c = columnWords.match(text); c.hasMatch()) column = c.captured(1).at(0).unicode() - u'A';
                }
                ASSERT_GT(row, 0) << "the text names no row";
                ASSERT_FALSE(step.overlays.empty());
                const sample::Rect start = step.overlays.front().place;
                const sample::Rect named = sample::screen::cell(std::max(column, 0), row);
                if (up) {
                    EXPECT_EQ(row, 1) << "a corner carried above the row named would be taken";
                    EXPECT_GE(step.dropTop, named.top + named.height);
                    EXPECT_LT(step.dropTop, start.top);
                }
                if (down) {
                    EXPECT_TRUE(text.contains(QStringLiteral("第%1行或第%1行以下").arg(row)));
                    EXPECT_LE(step.dropTop, named.top);
                    EXPECT_GT(step.dropTop, start.top);
                }
                if (left || right) {
                    ASSERT_GE(column, 0) << "the text names no column";
                }
                if (left) {
                    EXPECT_EQ(column, 0) << "a corner carried left of the column named would be taken";
                    EXPECT_GE(step.dropLeft, named.left + named.width);
                    EXPECT_LT(step.dropLeft, start.left);
                }
                if (right) {
                    const QChar c(u'A' + column);
                    EXPECT_TRUE(text.contains(QStringLiteral("%1列或%1列以右").arg(c)));
                    EXPECT_LE(step.dropLeft, named.left);
                    EXPECT_GT(step.dropLeft, start.left);
                }
                ++moves;
            }
    EXPECT_GE(moves, 6);
}

// A step that works in a cell being typed into shows that cell: its text with
// the cursor after it, the same text in the formula bar. So does a keystroke
// that confirms an entry, and selecting text in the cell being edited.
TEST_F(BankPictures, ACellBeingTypedIntoShowsItsTextAndCursor)
{
    const QRectF formulaBar(238, 163, 766, 18);
    int shown = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            const QString &text = questions[q].text;
            const bool confirms = text.contains(QStringLiteral("确认")) && text.contains(QStringLiteral("输入"));
            for (size_t s = 0; s < questions[q].steps.size(); ++s) {
                const sample::Step &step = questions[q].steps[s];
                if (!(step.act == Act::Key && confirms) && step.act != Act::Select) continue;
                SCOPED_TRACE(text.toStdString());
                const QString cell = step.editing.section(u'=', 0, 0), typed = step.editing.section(u'=', 1);
                ASSERT_FALSE(typed.isEmpty()) << "no cell is being typed into";
                if (step.act == Act::Select) {
                    EXPECT_EQ(typed, step.initial);
                }
                Scene scene;
                const QImage image = stepScreenshot(int(u), int(q + 1), int(s + 1), &scene);
                const auto r = sample::screen::cell(cell.at(0).unicode() - u'A', cell.mid(1).toInt());
                // The cell's row from the cell on: a long text runs on over the cells to its right.
                const QRectF place = pixels(r.left, r.top, r.width, r.height);
                EXPECT_TRUE(drawnInside(scene, typed, QRectF(place.left(), place.top(), 1024 - place.left(), place.height())));
                EXPECT_TRUE(drawnInside(scene, typed, formulaBar));
                // The cursor: a dark upright line through most of the cell's height.
                bool cursor = false;
                const QRect area = QRectF(place.left(), place.top(), 1024 - place.left(), place.height()).toAlignedRect();
                for (int x = area.left() + 2; x < area.right() - 1 && !cursor; ++x) {
                    int run = 0;
                    for (int y = area.top(); y <= area.bottom(); ++y) {
                        run = qGray(image.pixel(x, y)) < 80 ? run + 1 : 0;
                        cursor = cursor || run >= 13;
                    }
                }
                EXPECT_TRUE(cursor) << "no cursor in " << cell.toStdString();
                ++shown;
            }
        }
    }
    EXPECT_GE(shown, 2);
}

// A row inserted before row r moves every row from r down by one; a cell
// deleted moves the cells under it up: the screen after such a step (after
// its dialog, if it asks) shows every value of the table at its new place.
TEST_F(BankPictures, InsertedAndDeletedCellsMoveTheirNeighbours)
{
    constexpr int kRowInsert = 4125, kCellDelete = 3126;
    const auto apply = [](QMap<QString, QString> &values, const QStringList &assignments) {
        for (const QString &a : assignments) values[a.section(u'=', 0, 0)] = a.section(u'=', 1);
    };
    const auto name = [](int column, int row) { return QString(QChar(u'A' + column)) + QString::number(row); };
    int moves = 0;
    for (const auto &unit : sample::units())
        for (const auto &question : unit.questions) {
            QMap<QString, QString> before;
            apply(before, question.cells);
            for (size_t s = 0; s + 1 < question.steps.size(); ++s) {
                const sample::Step &step = question.steps[s];
                apply(before, step.cells);
                if (step.act != Act::ContextMenu || (step.menu != kRowInsert && step.menu != kCellDelete)) continue;
                SCOPED_TRACE(question.text.toStdString());
                // 删除... asks which way the cells move first: they move once its box is closed.
                QMap<QString, QString> after = before;
                size_t moved = s + 1;
                while (moved + 1 < question.steps.size() && question.steps[moved].dialog) apply(after, question.steps[moved++].cells);
                apply(after, question.steps[moved].cells);
                const int row = (step.place.top / 15 - sample::screen::kFirstRowTop) / sample::screen::kRowHeight + 1;
                if (step.menu == kRowInsert) {
                    for (int c = 0; c < 13; ++c) {
                        EXPECT_EQ(after.value(name(c, row)), QString()) << name(c, row).toStdString();
                        for (int r = row; r < sample::screen::kRows; ++r)
                            EXPECT_EQ(after.value(name(c, r + 1)), before.value(name(c, r))) << name(c, r + 1).toStdString();
                    }
                } else {
                    const int column = (step.place.left / 15 - sample::screen::kRowHeaderWidth) / sample::screen::kColumnWidth;
                    for (int r = row; r < sample::screen::kRows; ++r)
                        EXPECT_EQ(after.value(name(column, r)), before.value(name(column, r + 1))) << name(column, r).toStdString();
                }
                ++moves;
            }
        }
    EXPECT_GE(moves, 2);
}

// A note being typed stands in its frame, and its cell carries the note's
// red corner.
TEST_F(BankPictures, ANoteBeingTypedShowsItsFrameAndItsCellsCorner)
{
    int notes = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q)
            for (size_t s = 0; s < questions[q].steps.size(); ++s) {
                const sample::Step &step = questions[q].steps[s];
                if (step.act != Act::MultiLine || !questions[q].text.contains(QStringLiteral("批注"))) continue;
                SCOPED_TRACE(questions[q].text.toStdString());
                const QImage image = stepScreenshot(int(u), int(q + 1), int(s + 1));
                const QRectF box = pixels(step.place.left, step.place.top, step.place.width, step.place.height);
                // A frame just outside the box on each side.
                const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
                bool left = false, right = false, top = false, bottom = false;
                for (int d = 1; d <= 4; ++d) {
                    left = left || dark(int(box.left()) - d, int(box.center().y()));
                    right = right || dark(int(box.right()) + d, int(box.center().y()));
                    // Above the author's line (18 pixels), which the box stands under.
                    top = top || dark(int(box.center().x()), int(box.top()) - 18 - d);
                    bottom = bottom || dark(int(box.center().x()), int(box.bottom()) + d);
                }
                EXPECT_TRUE(left && right && top && bottom) << "no frame round the note";
                // The selected cell's top-right corner is red.
                const QString cell = step.select;
                const auto c = sample::screen::cell(cell.at(0).unicode() - u'A', cell.mid(1).toInt());
                const QRectF at = pixels(c.left, c.top, c.width, c.height);
                const QRgb corner = image.pixel(int(at.right()) - 3, int(at.top()) + 2);
                EXPECT_GT(qRed(corner), 180);
                EXPECT_LT(qGreen(corner), 80);
                ++notes;
            }
    }
    EXPECT_GE(notes, 1);
}

// A list drawn in a dialog holds its rows (18 pixels each, 2 in from the
// top) inside its box: no entry is drawn below the list's frame.
TEST_F(BankPictures, EveryDrawnListHoldsItsRows)
{
    int lists = 0;
    for (const auto &unit : sample::units())
        for (const auto &question : unit.questions)
            for (const auto &step : question.steps) {
                if (!step.dialog) continue;
                for (const sample::Widget &w : step.dialog->widgets) {
                    if (w.kind != sample::Widget::List) continue;
                    SCOPED_TRACE(question.text.toStdString() + " / " + w.text.toStdString());
                    const int rows = int(w.text.split(u'|').size());
                    EXPECT_LE(2 + 18 * rows, w.place.height / 15);
                    ++lists;
                }
            }
    EXPECT_GE(lists, 5);
}
