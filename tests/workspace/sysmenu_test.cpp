/*
 * Checks how the context-menu caption file is located and parsed, and how a click on a menu item
 * is judged against a step. firstLine picks a block's first line from a step code and a menu
 * digit. menuFromBlock turns one block's lines into nine groups. readMenu combines the two on a
 * file and falls back to empty captions with one warning when the file is missing. itemClicked
 * compares a clicked menu, group and element with the step code or its context-menu alternative,
 * which menuCode returns when one is set.
 */
#include "base/textfile.h"
#include "workspace/steprecordbuilder.h"
#include "workspace/sysmenu.h"
#include "testutil.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

namespace {

// A block whose lines say where they stand: "b<block>l<line>".
QStringList numberedBlock(int block)
{
    QStringList lines;
    // Fills every one of the sysmenu::kBlockLines lines, so a test can tell from any caption which
    // block and line of the file it came from.
    for (int l = 1; l <= sysmenu::kBlockLines; ++l)
        lines << QStringLiteral("b%1l%2").arg(block).arg(l);
    return lines;
}

}  // namespace

TEST(SysMenu, BlockOfACodeAndMenuDigit)
{
    struct Case { int code, menuNo, firstLine; };
    const Case cases[] = {
        {3214, 2, 16},    // family 1, menu 2: block 2
        {3105, 1, 1},
        {4105, 1, 136},   // family 2
        {6123, 1, 406},   // family 4, menu 1: block 28
        {6999, 9, 526},   // the last block
        {3100, 0, 1},     // menu 0, family 1: negative threshold reads from line 1
        {4100, 0, 121},   // menu 0, family 2: the last block of family 1
        {2100, 5, 1},     // family 0
        {7100, 9, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sysmenu::firstLine(c.code, c.menuNo), c.firstLine) << c.code << " " << c.menuNo;
}

TEST(SysMenu, ItemsLinesAndGroups)
{
    EXPECT_EQ(sysmenu::splitItems(QStringLiteral("A|-|B")), (QStringList{u"A"_qs, u"-"_qs, u"B"_qs}));
    EXPECT_TRUE(sysmenu::isSeparator(QStringLiteral("-")));
    EXPECT_FALSE(sysmenu::isSeparator(QStringLiteral(" -")));
    // Twelve items are cut to the first ten.
    const QStringList twelve = sysmenu::splitItems(QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12"));
    ASSERT_EQ(twelve.size(), 10);
    EXPECT_EQ(twelve[9], u"10");
    // Items are not trimmed, and an empty item between two bars is kept; an empty line still
    // yields one empty item.
    EXPECT_EQ(sysmenu::splitItems(QStringLiteral(" a || b ")), (QStringList{u" a "_qs, QString(), u" b "_qs}));
    EXPECT_EQ(sysmenu::splitItems(QString()), QStringList{QString()});

    QStringList block = numberedBlock(1);
    block[4 - 1] = QStringLiteral("0");          // direct group 2 absent
    block[5 - 1] = QStringLiteral("0");          // header of group 3 absent...
    block[6 - 1] = QStringLiteral("x|y");        // ...whatever its items say
    block[12 - 1] = QStringLiteral("0");         // group 7's header present, items "0"
    block[15 - 1] = QStringLiteral("剪切(T)|复制(C)|-|粘贴(P)");
    // A "0" hides a group only on a direct group's line or a cascade group's header line. A hidden
    // group has an empty header and no items, and its cascade items line is ignored. A "0" on a
    // cascade group's items line stays as the item "0", as group 7 checks.
    const sysmenu::Menu m = sysmenu::menuFromBlock(block);

    struct Case { int group; bool cascade; bool shown; const char16_t *header; QStringList items; };
    const Case cases[] = {
        {1, true, true, u"b1l2", {u"b1l3"_qs}},
        {2, false, false, u"", {}},
        {3, true, false, u"", {}},
        {4, false, true, u"", {u"b1l7"_qs}},
        {5, true, true, u"b1l8", {u"b1l9"_qs}},
        {6, false, true, u"", {u"b1l10"_qs}},
        {7, true, true, u"b1l11", {u"0"_qs}},
        {8, true, true, u"b1l13", {u"b1l14"_qs}},
        {9, false, true, u"", {u"剪切(T)"_qs, u"复制(C)"_qs, u"-"_qs, u"粘贴(P)"_qs}},
    };
    for (const Case &c : cases) {
        const sysmenu::Group &g = m.groups[c.group - 1];
        EXPECT_EQ(g.cascade, c.cascade) << c.group;
        EXPECT_EQ(g.shown, c.shown) << c.group;
        EXPECT_EQ(g.header, QString::fromUtf16(c.header)) << c.group;
        EXPECT_EQ(g.items, c.items) << c.group;
    }
}

TEST(SysMenu, ReadsTheBlockOfTheMenuFromTheFile)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("sMenu.sys"));
    QStringList lines;
    for (int b = 1; b <= 36; ++b) lines << numberedBlock(b);
    lines.resize(lines.size() - 3);  // the last block ends early
    ASSERT_TRUE(textfile::writeLines(path, lines));

    EXPECT_EQ(sysmenu::readMenu(path, 3214, 2).groups[0].header, u"b2l2");
    EXPECT_EQ(sysmenu::readMenu(path, 6123, 1).groups[8].items, QStringList{u"b28l15"_qs});
    const sysmenu::Menu last = sysmenu::readMenu(path, 6999, 9);
    EXPECT_EQ(last.groups[6].header, u"b36l11");
    EXPECT_EQ(last.groups[7].header, QString());  // lines past the end read empty
    EXPECT_TRUE(last.groups[7].shown);
    EXPECT_EQ(last.groups[8].items, QStringList{QString()});
}

TEST(SysMenu, MissingFileGivesEmptyCaptions)
{
    testutil::TempDir tmp;
    WarningCapture log;
    const sysmenu::Menu m = sysmenu::readMenu(tmp.path(QStringLiteral("sMenu.sys")), 3214, 2);
    // A missing file behaves like one whose lines all read empty: every group is shown, with an
    // empty header and a single empty item.
    for (const sysmenu::Group &g : m.groups) {
        EXPECT_TRUE(g.shown);
        EXPECT_EQ(g.header, QString());
        EXPECT_EQ(g.items, QStringList{QString()});
    }
    // Exactly one warning is logged, under the workspace.sysmenu category, which WarningCapture
    // puts at the start of the line.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(u"workspace.sysmenu"));
}

TEST(SysMenu, ItemClickAgainstTheStepCode)
{
    struct Case {
        const char16_t *code;
        int alt;          // "R" alternative, 0 none
        bool shortForm;   // "RA" + 3 digits
        int menuNo, group, element;
        bool accepted;
    };
    // In a four-digit code the third digit is the menu, the tens digit the group and the units
    // digit the element, so 3214 accepts menu 2, group 1, element 4. A set alternative replaces
    // the step code entirely, so 3214 with 3115 rejects a click that matches 3214.
    const Case cases[] = {
        {u"3214", 0, false, 2, 1, 4, true},
        {u"3214", 0, false, 2, 1, 3, false},   // another element
        {u"3214", 0, false, 2, 2, 4, false},   // same element, another group
        {u"3214", 0, false, 1, 1, 4, false},   // another menu digit
        {u"4214", 0, false, 2, 1, 4, true},    // the family is not compared
        {u"3212", 0, false, 2, 1, 2, true},    // a position after a separator
        {u"0001", 3115, false, 1, 1, 5, true},  // the alternative decides
        {u"3214", 3115, false, 2, 1, 4, false},
        {u"0001", 3105, false, 1, 1, 5, false},  // tens 0 names no group
        {u"0001", 6123, true, 1, 2, 3, true},   // "RA123" = 6123
        {u"0001", 6123, false, 1, 2, 3, true},
    };
    for (const Case &c : cases) {
        StepRecordBuilder b;
        b.stepCode(QString::fromUtf16(c.code)).pointer(u'0', 0, u'7');  // a band jump is never used
        if (c.alt) b.contextMenu(c.alt, c.shortForm);
        const Verdict v = sysmenu::itemClicked(b.record(), c.menuNo, c.group, c.element);
        EXPECT_EQ(v, c.accepted ? Verdict::next() : Verdict::none())
            << QString::fromUtf16(c.code).toStdString() << " " << c.alt << " " << c.group << c.element;
    }
    // menuCode gives the context-menu alternative ahead of the step code whenever one is set.
    EXPECT_EQ(sysmenu::menuCode(StepRecordBuilder().stepCode(QStringLiteral("3100"))
                                    .contextMenu(6045, true).record()), 6045);
}
