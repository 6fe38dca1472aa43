// The input-method menu of the question panel and the setting window FrmIME,
// on a fake input-method service.
#include "waituntil.h"
#include "panelfixture.h"

#include "session/imemenu.h"
#include "platform/ime.h"
#include "base/twips.h"

#include <QCheckBox>
#include <QMenu>

using namespace ModData;

namespace {

// Returns whatever list the test sets and records every handle passed to activate, always
// reporting success.
class FakeIme final : public ime::Service {
public:
    QList<ime::Layout> list;
    QList<int32_t> activated;
    QList<ime::Layout> layouts() override { return list; }
    bool activate(int32_t handle) override
    {
        activated.append(handle);
        return true;
    }
};

// Handles follow list position from 0x400, so {拼音A, "", 五笔B} gives 0x400, 0x401, 0x402.
QList<ime::Layout> layouts(const QStringList &names)
{
    QList<ime::Layout> out;
    for (int i = 0; i < names.size(); ++i) out.append({int32_t(0x0400 + i), names[i]});
    return out;
}

// Installs the fake service after the panel fixture's setup and removes it in TearDown, before the
// fake member is destroyed.
class ImeTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ime::setService(&fake);
    }
    void TearDown() override
    {
        PanelTest::TearDown();
        ime::setService(nullptr);
    }
    FakeIme fake;
};

}  // namespace

// imemenu::build gives the English item the first layout whose name is blank. The named items come
// from the other layouts.
TEST(ImeMenu, EveryItemSelectsTheLayoutWhoseNameItShows)
{
    // english is the handle behind the English item. named holds the caption and handle of each
    // named item. menuCount is the menu's entry count.
    struct Case {
        const char *name;
        QStringList names;
        int32_t english;
        QList<QPair<QString, int32_t>> named;
        int menuCount;
    };
    const QString a = QStringLiteral("拼音A"), b = QStringLiteral("五笔B");
    QStringList eleven;
    for (int i = 1; i <= 11; ++i) eleven.append(QStringLiteral("输入法%1").arg(i));
    const Case cases[] = {
        {"one plain layout", {QString()}, 0x400, {}, 1},
        {"plain first", {QString(), a, b}, 0x400, {{a, 0x401}, {b, 0x402}}, 3},
        // A plain layout after a named one stays plain: no name carried over.
        {"plain after a name", {a, QString(), b, QStringLiteral("  ")}, 0x401, {{a, 0x400}, {b, 0x402}}, 3},
        {"no plain layout", {a, b}, 0x400, {{a, 0x400}, {b, 0x401}}, 3},
        {"empty list", {}, 0, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const imemenu::Menu m = imemenu::build(layouts(c.names));
        // The English caption is fixed, whatever the layouts are called.
        EXPECT_EQ(m.english.caption, QStringLiteral("英语（美国）"));
        EXPECT_EQ(m.english.layout, c.english);
        QList<QPair<QString, int32_t>> named;
        for (const imemenu::Item &i : m.named) named.append({i.caption, i.layout});
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(m.menuCount, c.menuCount);
    }
    // A blank layout plus eleven named ones: only the first ten become items, but menuCount comes
    // to 12.
    QStringList many = {QString()};
    many += eleven;
    const imemenu::Menu m = imemenu::build(layouts(many));
    EXPECT_EQ(m.named.size(), 10);
    EXPECT_EQ(m.named.last().caption, eleven[9]);
    EXPECT_EQ(m.menuCount, 12);
}

// Checks that a menu choice activates the layout by handle and focuses the answer box through the
// workspace.
TEST_F(ImeTest, MenuChoiceSetsTheLayoutAndFocusesTheAnswerBox)
{
    fake.list = layouts({QStringLiteral("拼音A"), QString(), QStringLiteral("五笔B")});
    start(setkind::kWholeUnit, {1, 2});
    QMenu *menu = panel->findChild<QMenu *>(QStringLiteral("mIme"));
    ASSERT_NE(menu, nullptr);
    // Three entries: English, 拼音A and 五笔B. The blank layout at 0x401 has no item of its own.
    EXPECT_EQ(panel->imeMenuCount(), 3);
    EXPECT_EQ(panel->mCn(1)->text(), QStringLiteral("拼音A"));
    EXPECT_EQ(panel->mCn(2)->text(), QStringLiteral("五笔B"));
    EXPECT_FALSE(panel->mCn(3)->isVisible());

    // Switched off: "EN" opens no menu.
    QTest::mouseClick(control(QStringLiteral("LblIME")), Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());

    ImeEnabled = kTrue;
    QTest::mouseClick(control(QStringLiteral("LblIME")), Qt::LeftButton);
    // The popup is waited for, not checked straight after the click.
    ASSERT_TRUE(testutil::waitUntil([&] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(panel->mCn(2)).center());
    EXPECT_EQ(ImeLayout, 0x402);
    // focusAnswerBox was called once, after the choice.
    EXPECT_EQ(ws.focused, 1);

    QTest::mouseClick(control(QStringLiteral("LblIME")), Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(panel->mEng).center());
    // English takes the blank layout's handle 0x401, not 0x400.
    EXPECT_EQ(ImeLayout, 0x401);   // the plain layout, not the list's first entry
}

// CmdEn opens FrmIME modally. The pushed handler runs while it is open, then closes it with
// LblClick(1).
TEST_F(ImeTest, SettingWindowWritesTheSwitchAtOnceAndRestoresThePanel)
{
    const QString flag = FrmIME::flagFile();
    ASSERT_TRUE(progress::writeOneLine(flag, QStringLiteral("1")));
    start(setkind::kWholeUnit, {1, 2});
    const QSize full = panel->size();
    bool checkedAtLoad = false;
    QByteArray afterLoad, afterUncheck;
    modalseam::push([&](QWidget *window) {
        auto *box = qobject_cast<FrmIME *>(window);
        ASSERT_NE(box, nullptr);
        // The panel is minimised to FrmZXH for as long as the window is open.
        EXPECT_EQ(panel->size(), panel->FrmZXH->size());   // minimised while it is open
        checkedAtLoad = box->Check1->isChecked();
        afterLoad = testutil::readAll(flag);
        QTest::mouseClick(box->Check1, Qt::LeftButton, {}, QPoint(6, box->Check1->height() / 2));
        // Unchecking writes "0" to the flag file at once, before the window closes.
        afterUncheck = testutil::readAll(flag);
        click(box->LblClick(1));
    });
    ImeEnabled = kFalse;
    clickButton(QStringLiteral("CmdEn"));
    EXPECT_TRUE(checkedAtLoad);
    EXPECT_EQ(afterLoad, QByteArray("1\r\n"));
    EXPECT_EQ(afterUncheck, QByteArray("0\r\n"));
    EXPECT_EQ(ImeEnabled, kFalse);
    // The pushed handler has been used up by the one window.
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_EQ(panel->size(), full);
    EXPECT_FALSE(shown(QStringLiteral("FrmZXH")));
}

TEST_F(ImeTest, OnlyExactlyOneChecksTheBox)
{
    const QString flag = FrmIME::flagFile();
    start(setkind::kWholeUnit, {1});
    // Every stored value except exactly "1" leaves the box unchecked. Surrounding spaces count
    // against it.
    for (const char *stored : {"0", "2", "", " 1", "1 "}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(progress::writeOneLine(flag, QString::fromLatin1(stored)));
        bool checked = true;
        modalseam::push([&](QWidget *window) { checked = qobject_cast<FrmIME *>(window)->Check1->isChecked(); });
        clickButton(QStringLiteral("CmdEn"));
        EXPECT_FALSE(checked);
        // The box is never clicked, so the file keeps what was stored, with its CRLF.
        EXPECT_EQ(testutil::readAll(flag), QByteArray(stored) + "\r\n");   // nothing written
    }
}
