// The context menu: filled from sMenu.sys by a right click on Label1, its
// items judged, popped up once per right click.
#include "frmmainwire.h"

#include <QAction>
#include <map>

using Menus = FrmMainWire;

namespace {

// Block 2 of family 1 (menu digit 2): lines 16-30.
void writeSysMenu(const QString &path)
{
    QStringList lines;
    for (int i = 0; i < 15; ++i) lines << QStringLiteral("x");
    lines << QStringLiteral("block")                       // 1
          << QStringLiteral("排序") << QStringLiteral("a|b|-|c|d|e")   // 2, 3: sQhyfMain1 / sQhyfSub1
          << QStringLiteral("复制|粘贴")                    // 4: sQhyfInde1
          << QStringLiteral("0") << QStringLiteral("zz")   // 5, 6: no sQhyfMain2
          << QStringLiteral("0");                          // 7: no sQhyfInde2
    ASSERT_TRUE(textfile::writeLines(path, lines));
}

struct PickerScope {
    explicit PickerScope(FrmMain::MenuPicker p) { FrmMain::setMenuPicker(std::move(p)); }
    ~PickerScope() { FrmMain::setMenuPicker({}); }
};

}  // namespace

TEST_F(Menus, ItemsJudgedAgainstTheContextMenuCode)
{
    writeSysMenu(tmp.path(QStringLiteral("sMenu.sys")));
    struct Case {
        StepRecordBuilder step;
        const char16_t *pick;   // nullptr: closed without a choice
        int after;
        int codeWhileUp;        // StepCodeValue while the menu is up
        int codeAfter;          // and once the right click is judged
    };
    const Case cases[] = {
        // A context-menu step keeps its own code while its menu is up, also
        // when "RA" names another menu code; an item that does not answer
        // leaves the menu code behind.
        {at(u"3214"), u"sQhyfSub1_4", 2, 3214, 3},
        {at(u"3214"), u"sQhyfSub1_3", 1, 3214, 3214},
        {at(u"3214"), u"sQhyfInde1_4", 1, 3214, 3214},   // right element, other group
        {at(u"3214"), nullptr, 1, 3214, 3214},
        {at(u"3220"), u"sQhyfInde1_0", 2, 3220, 3},
        {at(u"3214").contextMenu(6123, true), nullptr, 1, 3214, 3214},
        {at(u"3214").contextMenu(6123, true), u"sQhyfInde1_0", 1, 3214, 6123},
        // "R" alternative: the code comes from columns 86-90; step 2 answers a
        // right release, which the right click that opened the menu must not reach
        {at(u"0001").contextMenu(3214), u"sQhyfSub1_4", 2, 3214, 3},
        {at(u"0001").contextMenu(3214), u"sQhyfSub1_3", 1, 3214, 1},
        {at(u"0001").contextMenu(3214), nullptr, 1, 3214, 1},
        // closed without a choice or with an item that does not answer, the
        // right release is judged against the same step; the right item
        // answers for it (step 2, a right-click step, is not reached)
        {at(u"9002").contextMenu(3214), nullptr, 2, 3214, 3},
        {at(u"9002").contextMenu(3214), u"sQhyfSub1_3", 2, 3214, 3},
        {at(u"9002").contextMenu(3214), u"sQhyfSub1_4", 2, 3214, 3},
        {at(u"0004", u'5').contextMenu(3214), nullptr, 5, 3214, 1},
        {at(u"3220").contextMenu(3214), nullptr, 1, 3214, 3220},   // and no second menu follows
    };
    int shown = 0;
    int codeWhileUp = 0;
    FrmMain *w = nullptr;
    PickerScope scope(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step.build().mid(85, 5).toStdString() + " " +
                     (c.pick ? QString::fromUtf16(c.pick).toStdString() : std::string("none")));
        shown = 0;
        FrmMain::setMenuPicker([&](QMenu *menu) -> QAction * {
            ++shown;
            codeWhileUp = w->StepCodeValue;
            return c.pick ? menu->findChild<QAction *>(QString::fromUtf16(c.pick)) : nullptr;
        });
        w = play({c.step.build(), at(u"0003").build()});
        QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(stepNo(), c.after);
        EXPECT_EQ(codeWhileUp, c.codeWhileUp);
        EXPECT_EQ(w->StepCodeValue, c.codeAfter);
        FrmMain::unloadInstance();
    }
}

TEST_F(Menus, FillShowsTheBlockAndHidesAnEarlierMenu)
{
    writeSysMenu(tmp.path(QStringLiteral("sMenu.sys")));
    QStringList sub, inde;
    bool main2 = true;
    PickerScope scope([&](QMenu *menu) -> QAction * {
        sub.clear();
        inde.clear();
        for (int k = 0; k <= 10; ++k) {
            QAction *s = menu->findChild<QAction *>(QStringLiteral("sQhyfSub1_%1").arg(k));
            QAction *i = menu->findChild<QAction *>(QStringLiteral("sQhyfInde1_%1").arg(k));
            // A separator shows as a line alone, with no caption beside it.
            if (s->isVisible()) sub << (s->isSeparator() ? QStringLiteral("<sep>") + s->text() : s->text());
            if (i->isVisible()) inde << i->text();
        }
        main2 = menu->findChild<QMenu *>(QStringLiteral("sQhyfMain2"))->menuAction()->isVisible();
        return nullptr;
    });
    FrmMain *w = play(at(u"3214"));
    QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(sub, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("<sep>"), QStringLiteral("c"),
                                QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(inde, (QStringList{QStringLiteral("复制"), QStringLiteral("粘贴")}));
    EXPECT_EQ(w->sQhyfMain[1]->title(), QStringLiteral("排序"));
    EXPECT_FALSE(main2);
    EXPECT_EQ(w->MenuNo, 2);
}

TEST_F(Menus, OneRightClickOpensAtMostOneMenu)
{
    writeSysMenu(tmp.path(QStringLiteral("sMenu.sys")));
    int shown = 0;
    FrmMain *w = nullptr;
    PickerScope scope([&](QMenu *) -> QAction * {
        // A second right click while the menu is up opens no second menu.
        if (++shown == 1) QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        return nullptr;
    });
    w = play(at(u"3214"));
    QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stepNo(), 1);
}

TEST_F(Menus, MissingCaptionFileGivesEmptyCaptions)
{
    QStringList inde;
    PickerScope scope([&](QMenu *menu) -> QAction * {
        QAction *a = menu->findChild<QAction *>(QStringLiteral("sQhyfInde1_0"));
        inde << a->text() << QString::number(a->isVisible());
        return a;
    });
    FrmMain *w = play(at(u"3220"));
    QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(inde, (QStringList{QString(), QStringLiteral("1")}));
    EXPECT_EQ(w->sQhyfMain[1]->title(), QString());
    EXPECT_EQ(stepNo(), 2);
}

TEST_F(Menus, AnAutomaticStepAdvancesAfterItsMenuWasUpAtTheTick)
{
    writeSysMenu(tmp.path(QStringLiteral("sMenu.sys")));
    FakeClock &clock = clockScope.clock;
    FrmMain *w = nullptr;
    PickerScope scope([&](QMenu *menu) -> QAction * {
        clock.advance(600);   // the tick falls while the menu is up
        EXPECT_EQ(stepNo(), 1);
        return menu->findChild<QAction *>(QStringLiteral("sQhyfSub1_3"));   // does not answer
    });
    w = play({at(u"8888").contextMenu(3214).build(), at(u"8888").build()});
    clock.advance(500);
    QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(stepNo(), 1);
    QTest::mouseClick(w->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(w->StepCodeValue, 8888);
    clock.advance(899);   // 1999 ms: the next tick is due at 2000
    EXPECT_EQ(stepNo(), 1);
    clock.advance(1);
    EXPECT_EQ(stepNo(), 2);
    // One step a second from there, and none once a step of another code is reached.
    clock.advance(999);
    EXPECT_EQ(stepNo(), 2);
    clock.advance(1);
    EXPECT_EQ(stepNo(), 3);
    clock.advance(5000);
    EXPECT_EQ(stepNo(), 3);
}

// A separator at a group's start or end, or beside another (in one group or
// across two), keeps its own row in the menu and in a submenu: the candidate
// sees every line the file names, each item at its place.
TEST_F(Menus, EverySeparatorKeepsItsOwnRow)
{
    QStringList block{QStringLiteral("x"), QStringLiteral("h"), QStringLiteral("-|p|-|-"), QStringLiteral("-|a|-|-|b|-"),
                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-|c|-")};
    while (block.size() < 15) block << QStringLiteral("0");
    ASSERT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("sMenu.sys")), block));
    std::map<QString, std::vector<int>> separators;   // menu: each separator row's middle
    int checked = 0;
    PickerScope scope([&](QMenu *menu) -> QAction * {
        for (QMenu *m : {menu, menu->findChild<QMenu *>(QStringLiteral("sQhyfMain1"))}) {
            int bottom = -1;
            for (QAction *a : m->actions()) {
                if (!a->isVisible()) continue;
                const QRect r = m->actionGeometry(a);
                EXPECT_GT(r.height(), 0) << a->objectName().toStdString();
                EXPECT_GE(r.top(), bottom) << a->objectName().toStdString() << " below the row before";
                bottom = r.bottom() + 1;
                if (a->isSeparator()) separators[m->objectName()].push_back(r.center().y());
                ++checked;
            }
        }
        return nullptr;
    });
    FrmMain *w = play(at(u"3124"));
    QTest::mouseClick(w->Label1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(checked, 1 + 6 + 3 + 4);   // wm100: the header, groups 2 and 4; the submenu
    EXPECT_EQ(separators[QStringLiteral("wm100")].size(), 6u);
    EXPECT_EQ(separators[QStringLiteral("sQhyfMain1")].size(), 3u);
}
