// The home screen's rules: captions, preselection, bars, paper rows, the
// progress normalisation (byte for byte), the bank check, links, the
// random paper's draw and the list pages' selections.
#include "home/homerules.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "platform/openlink.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using namespace home;

namespace {

// Builds a table head the way the tests need it. hasCounts is true only when the counts line holds
// something other than spaces, so an empty or blank line stands for a table without counts.
TableHead head(int papers, int units, const QString &counts)
{
    TableHead h;
    h.paperCount = papers;
    h.unitCount = units;
    h.unitCountsLine = counts;
    h.hasCounts = !counts.trimmed().isEmpty();
    return h;
}

// Each pair is (question count, not-learned count); the flags are left empty because the
// preselection and bar rules read only the two numbers.
std::vector<UnitRow> rows(std::initializer_list<std::pair<int, int>> counts)
{
    std::vector<UnitRow> out;
    for (auto [count, notLearned] : counts) out.push_back({count, notLearned, {}});
    return out;
}

}  // namespace

// A caption is "N." plus the name, cut or padded to 25 columns, and each of these CJK characters
// takes two columns. For example, "1." plus eleven characters is 2 + 22 = 24 columns plus one
// space; a twelfth character would make 26, so it is dropped. "10." plus eleven fills exactly 25,
// and "2.公式表" is 8 columns plus 17 spaces.
TEST(HomeRules, UnitCaptionsAreTwentyFiveColumns)
{
    const QString eleven = QStringLiteral("一二三四五六七八九十甲");
    const struct {
        int unit;
        QString name;
        QString caption;
    } cases[] = {
        {0, eleven, QStringLiteral("1.") + eleven + u' '},
        {0, eleven + QStringLiteral("乙"), QStringLiteral("1.") + eleven + u' '},
        {9, eleven, QStringLiteral("10.") + eleven},
        {1, QStringLiteral("公式表"), QStringLiteral("2.公式表") + QString(17, u' ')},
        {2, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("3.ABCDEFGHIJKLMNOPQRSTUVW")},
    };
    for (const auto &c : cases) EXPECT_EQ(unitCaption(c.unit, c.name), c.caption) << c.unit;
}

// The result is a button index. From the dispatch table, 49 is all units, 50 to 69 select units 0
// to 19, and 70 on start papers. A unit is taken when its not-learned share is strictly above 20
// %.
TEST(HomeRules, PreselectionTakesTheFirstUnitWithMoreThanAFifthLeft)
{
    EXPECT_EQ(preselectButton(rows({{10, 3}})), 50);               // 30 %
    EXPECT_EQ(preselectButton(rows({{10, 2}, {10, 3}})), 51);      // exactly 20 % is passed over
    // The empty unit (0 of 0) is taken ahead of the 90 % unit after it, so an empty unit counts as
    // having something left.
    EXPECT_EQ(preselectButton(rows({{10, 1}, {0, 0}, {10, 9}})), 51);   // no questions: chosen
    EXPECT_EQ(preselectButton(rows({{10, 1}, {10, 2}, {5, 1}})), 52);   // all learned: the last
    EXPECT_EQ(preselectButton({}), 49);
    // Never a paper's start button, however many rows come in.
    std::vector<UnitRow> many(25, UnitRow{10, 0, {}});
    // Twenty-five rows would point to 50 + 24 = 74, which is a StartPaper button, so the index
    // stops at 69, the last SelectUnit button.
    EXPECT_EQ(preselectButton(many), 69);
}

// The first argument is the unit's question count and the second the not-learned count; the two
// bars split the full height between them.
TEST(HomeRules, BarsShareTheFullHeightAndAnEmptyUnitHasNone)
{
    // A full bar is 3570 twips high.
    const Bars b = barHeights(40, 10);
    // 3570 × 30/40 = 2677.5 learned and 3570 × 10/40 = 892.5 not learned.
    EXPECT_DOUBLE_EQ(b.learned, 2677.5);
    EXPECT_DOUBLE_EQ(b.notLearned, 892.5);
    const Bars all = barHeights(7, 0);
    EXPECT_DOUBLE_EQ(all.learned, 3570);
    EXPECT_DOUBLE_EQ(all.notLearned, 0);
    // A count of 0 gives two empty bars instead of a division by zero.
    const Bars none = barHeights(0, 0);
    EXPECT_EQ(none.learned, 0);
    EXPECT_EQ(none.notLearned, 0);
}

// Each position whose flag matches becomes a code of the two-digit unit and the two-digit 1-based
// position.
TEST(HomeRules, UnitCodeListsPickTheFlaggedPositions)
{
    // In "TTFFT", positions 3 and 4 are F, which gives 0203 and 0204. The next case gives 0201,
    // 0202 and 0205 for T. When no flag matches, the result is empty.
    EXPECT_EQ(unitCodeList(2, QStringLiteral("TTFFT"), u'F'), QStringLiteral("02030204"));
    EXPECT_EQ(unitCodeList(2, QStringLiteral("TTFFT"), u'T'), QStringLiteral("020102020205"));
    EXPECT_EQ(unitCodeList(0, QStringLiteral("TTT"), u'F'), QString());
}

// categoryRows gets the last sprint row from lastSprintRow. Category 28 covers rows 0 to that row,
// 29 the rows after it, 31 rows 20 to 29 for up to ten random papers, and 30 none. Both sprint and
// mock rows stop at papers − 1.
TEST(HomeRules, PaperRowsByCategoryNeverPastTheSavedPapers)
{
    EXPECT_EQ(lastSprintRow(3), 7);
    EXPECT_EQ(lastSprintRow(4), 1);
    EXPECT_EQ(lastSprintRow(10), 3);
    EXPECT_EQ(lastSprintRow(12), 5);
    EXPECT_EQ(lastSprintRow(20), 7);
    // Worked rows. With 20 papers the last sprint row is 7, so 28 gives 0..7 and 29 gives 8..19.
    // With 3 papers the last sprint row is 7, but 28 stops at row 2. With 15 random papers, 31
    // still ends at row 29. A first past last means an empty category.
    const struct {
        int category, papers, random, first, last;
    } cases[] = {
        {28, 0, 0, 0, -1},  {29, 0, 0, 8, -1},   {28, 4, 0, 0, 1},   {29, 4, 0, 2, 3},
        {28, 7, 0, 0, 1},   {29, 7, 0, 2, 6},    {28, 20, 0, 0, 7},  {29, 20, 0, 8, 19},
        {28, 3, 0, 0, 2},   {31, 0, 0, 20, 19},  {31, 0, 10, 20, 29}, {31, 0, 15, 20, 29},
        {30, 20, 10, 0, -1},
    };
    for (const auto &c : cases) {
        const RowRange r = categoryRows(c.category, lastSprintRow(c.papers), c.papers, c.random);
        EXPECT_EQ(r.first, c.first) << c.category << " " << c.papers;
        EXPECT_EQ(r.last, c.last) << c.category << " " << c.papers;
    }
}

// With the last sprint row at 7, row 19 is the twelfth mock paper, which gets no numeral. Row 29
// is the tenth random paper, since those rows start at 20.
TEST(HomeRules, PaperTitlesAndPlaces)
{
    EXPECT_EQ(paperTitle(0, 3), QStringLiteral("冲刺试卷一"));
    EXPECT_EQ(paperTitle(4, 3), QStringLiteral("模拟试卷一"));
    EXPECT_EQ(paperTitle(19, 7), QStringLiteral("模拟试卷"));   // the twelfth has no numeral
    EXPECT_EQ(paperTitle(29, 7), QStringLiteral("随机试卷十"));
    EXPECT_EQ(cardTop(4, 3), 120);
    EXPECT_EQ(cardTop(23, 3), 120 + 1350);
    EXPECT_EQ(cardLeft(5), 2880 + 4560);
    EXPECT_EQ(timeCaption(QStringLiteral("2013-05-06 14:20:31")), QStringLiteral("最后考试时间：2013-05-06 14:20"));
    // The trimmed text has 21 characters. Only whole four-character codes count, so 5 are counted
    // and the trailing "0" is not.
    EXPECT_EQ(wrongCount(QStringLiteral("  010201030104010501060  ")), 5);
}

// The score of row r is entry 3r + 2, counted from 1. Category 29 comes only when every sprint row
// from 1 to 3 scored at least 75; one lower, zero or empty score among them gives 28.
TEST(HomeRules, OpeningCategoryTestsRowsOneToTheLastSprint)
{
    // Rows 1 to 3 (entries 5, 8 and 11) decide; row 0 (entry 2) takes no part.
    const struct {
        const char *name;
        size_t entry;
        QString score;
        int category;
    } cases[] = {
        {"row 0 failed", 2, u"0"_qs, 29},
        {"75 passes", 8, u"75"_qs, 29},
        {"97.5 passes", 11, u"97.5"_qs, 29},
        {"74.5 fails", 8, u"74.5"_qs, 28},
        {"never taken", 5, u"0"_qs, 28},
        {"empty", 11, QString(), 28},
        {"row 4 is no sprint paper", 14, u"0"_qs, 29},
    };
    testutil::TempDir tmp;
    const QString file = tmp.path(QStringLiteral("h.mxy"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One hundred passing lines, so only the entry changed by the case can decide. The entry
        // is 1-based, hence the − 1.
        QStringList lines(100, u"80"_qs);
        lines[qsizetype(c.entry) - 1] = c.score;
        ASSERT_TRUE(textfile::writeLines(file, lines));
        EXPECT_EQ(openingCategory(progress::PaperHistory::read(file), 3), c.category);
    }
}

// The first line, trimmed, holds two digits of paper count and two of unit count. Values above 20
// read as 20: "2526" gives 20 and 20. The second line is the counts line; without it, hasCounts is
// false. A missing file gives 0 units.
TEST(HomeRules, TableHead)
{
    testutil::TempDir tmp;
    const QString table = tmp.path(QStringLiteral("t.mxy"));
    ASSERT_TRUE(textfile::writeLines(table, {QStringLiteral("  0812 "), QStringLiteral("0512")}));
    TableHead h = readTableHead(table);
    EXPECT_EQ(h.paperCount, 8);
    EXPECT_EQ(h.unitCount, 12);
    EXPECT_TRUE(h.hasCounts);
    ASSERT_TRUE(textfile::writeLines(table, {QStringLiteral("2526")}));
    h = readTableHead(table);
    EXPECT_EQ(h.paperCount, 20);
    EXPECT_EQ(h.unitCount, 20);
    EXPECT_FALSE(h.hasCounts);
    EXPECT_EQ(readTableHead(tmp.path(QStringLiteral("none"))).unitCount, 0);
}

// The counts are two-digit pairs, one per unit. Flags are padded with F up to each count, but a
// line already longer than its count is never cut. Only the page's three units are returned, with
// flags cut to their count.
TEST(HomeRules, ProgressOfUnitsZeroToTwentyFourIsPaddedAndLinesPastThemDropped)
{
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kUnitProgress + bankfiles::kExtension);
    QStringList stored{QStringLiteral("TTF"), QStringLiteral("TTTTFFFF"), QString()};
    stored << QStringLiteral("TF");                 // unit 3: the page has 3 units
    while (stored.size() < 21) stored << QString();
    stored << QStringLiteral("TTTT");               // unit 21, past the 20 the page shows
    while (stored.size() < 25) stored << QString();
    stored << QStringLiteral("TTT") << QStringLiteral("FF");   // units 25 and 26: no unit reads them
    ASSERT_TRUE(textfile::writeLines(file, stored));

    // Units 0-2 count 12, 5 and 50; unit 3 counts 4, unit 21 counts 6, unit 25 counts 7.
    QString counts = QStringLiteral("12055004");
    // Seventeen "00" pairs for units 4 to 20.
    for (int u = 4; u < 21; ++u) counts += QStringLiteral("00");
    // Unit 21 is 06, units 22 to 24 are 00, and unit 25 is 07.
    counts += QStringLiteral("06000000") + QStringLiteral("07");
    const ProgressRefresh r = refreshProgress(file, head(0, 3, counts));
    ASSERT_EQ(r.units.size(), 3u);
    EXPECT_EQ(r.units[0].count, 12);
    // "TTF" padded to 12 gives 1 + 9 = 10 F.
    EXPECT_EQ(r.units[0].notLearned, 10);
    EXPECT_EQ(r.units[1].flags, QStringLiteral("TTTTF"));
    EXPECT_EQ(r.units[2].count, 50);               // not capped at 42
    // Unit 1's flags past its 5 questions are kept, never cut; units 3 and
    // 21, past UnitCount, are padded to their counts all the same.
    QByteArray expected = "TTFFFFFFFFFF\r\nTTTTFFFF\r\n" + QByteArray(50, 'F') + "\r\nTFFF\r\n";
    for (int u = 4; u < 21; ++u) expected += "\r\n";
    expected += "TTTTFF\r\n";
    for (int u = 22; u < 25; ++u) expected += "\r\n";
    expected += "\r\n";
    EXPECT_EQ(testutil::readAll(file), expected);

    // A second refresh writes the same bytes: the file does not grow.
    refreshProgress(file, head(0, 3, counts));
    EXPECT_EQ(testutil::readAll(file), expected);
}

// A counts pair that is not two digits reads as a smaller count. "1\x01" reads as 1 and "x8" as 0.
// None of these counts is above a stored length, so nothing needs padding and the file stays byte
// for byte.
TEST(HomeRules, ADamagedOrChangedTableNeverCutsProgress)
{
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kUnitProgress + bankfiles::kExtension);
    // The stored lengths of units 0 to 2 are 12, 18 and 5, which match the counts "121805".
    QStringList stored{QStringLiteral("TTTTTTTTTTTT"), QStringLiteral("TTTTTTTTTTTTTTTTTF"), QStringLiteral("TFTFT")};
    while (stored.size() < 25) stored << QString();
    stored << QString();
    ASSERT_TRUE(textfile::writeLines(file, stored));
    const QByteArray before = testutil::readAll(file);
    struct Case { const char *what; QString counts; int unit1Count; };
    const Case cases[] = {
        {"NULs", QString(12, QChar(0)), 0},
        {"a wrong byte", QStringLiteral("121") + QChar(1) + QStringLiteral("05"), 1},
        {"a letter", QStringLiteral("12x805"), 0},
        {"a lower count", QStringLiteral("120205"), 2},
        {"no pair for the last unit", QStringLiteral("1218"), 18},
        {"as stored", QStringLiteral("121805"), 18},
    };
    for (const Case &c : cases) {
        const ProgressRefresh r = refreshProgress(file, head(0, 3, c.counts));
        EXPECT_EQ(testutil::readAll(file), before) << c.what;
        EXPECT_FALSE(r.rewrite) << c.what;
        ASSERT_EQ(r.units.size(), 3u) << c.what;
        EXPECT_EQ(r.units[1].count, c.unit1Count) << c.what;
        EXPECT_EQ(r.units[1].flags, stored[1].left(c.unit1Count)) << c.what;
    }
    // A readable higher count pads; a later lower one leaves the padding.
    refreshProgress(file, head(0, 3, QStringLiteral("122005")));
    stored[1] += QStringLiteral("FF");
    EXPECT_EQ(textfile::readLines(file).value_or(QStringList()), stored);
    const ProgressRefresh lower = refreshProgress(file, head(0, 3, QStringLiteral("121005")));
    EXPECT_EQ(lower.units[1].flags, QStringLiteral("TTTTTTTTTT"));
    EXPECT_EQ(textfile::readLines(file).value_or(QStringList()), stored);
}

// These paths exist but give no readable text. A symlink to /dev/zero never ends, a fifo with no
// writer can block a plain open for reading, and a folder is no file. In each case the units show
// all F for their counts, the path keeps its kind, and a folder stays empty.
TEST(HomeRules, AProgressFileThatCannotBeReadIsNeverRewritten)
{
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kUnitProgress + bankfiles::kExtension);
    struct Case { const char *what; std::function<void()> make; };
    const Case cases[] = {
        {"a link to an endless file", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file)); }},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(file)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QFileInfo before(file);
        // Unit 1's pair is 04, so four F are expected.
        const ProgressRefresh r = refreshProgress(file, head(0, 2, QStringLiteral("0304")));
        EXPECT_FALSE(r.rewrite);
        // Shown as nothing learned yet.
        ASSERT_EQ(r.units.size(), 2u);
        EXPECT_EQ(r.units[1].flags, QStringLiteral("FFFF"));
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        // The path is removed after each case so that the next make() can create its own kind of
        // file at the same name.
        if (after.isDir()) {
            EXPECT_TRUE(QDir(file).isEmpty());
            QDir(file).removeRecursively();
        } else {
            QFile::remove(file);
        }
    }
}

TEST(HomeRules, NoCountsInTheTableLeaveTheProgressFileAlone)
{
    testutil::TempDir tmp;
    const QString file = tmp.path(filenum::kUnitProgress + bankfiles::kExtension);
    ASSERT_TRUE(textfile::writeLines(file, {QStringLiteral("TTTFF"), QStringLiteral("FT")}));
    const QByteArray before = testutil::readAll(file);
    // A table with no counts, or a counts line of spaces only, gives no rewrite and leaves the
    // file as it was, whatever the paper and unit counts are.
    for (const TableHead &h : {head(0, 0, QString()), head(2, 3, QString()), head(2, 3, QStringLiteral("   "))}) {
        const ProgressRefresh r = refreshProgress(file, h);
        EXPECT_FALSE(r.rewrite);
        EXPECT_EQ(testutil::readAll(file), before);
    }
}

// The data path ends with a slash. Module 0 passes when the folder or the module file is missing,
// or when the module file's line is blank; an empty path fails even for module 0.
TEST(HomeRules, BankCheckNamesWhatIsWrong)
{
    testutil::TempDir tmp;
    const QString data = tmp.path(QStringLiteral("data")) + u'/';
    EXPECT_EQ(checkBank(data, 5).problem, BankProblem::NoFolder);
    EXPECT_TRUE(checkBank(data, 0).ok()) << "no folder, no module file: module 0";
    EXPECT_EQ(checkBank(QString(), 0).problem, BankProblem::NoFolder) << "no folder named at all";
    ASSERT_TRUE(QDir().mkpath(data));
    EXPECT_EQ(checkBank(data, 5).problem, BankProblem::NoModuleFile);
    EXPECT_TRUE(checkBank(data, 0).ok()) << "a missing file reads as module 0";
    ASSERT_TRUE(textfile::writeLines(bankfiles::moduleNoFile(data), {QStringLiteral("05")}));
    EXPECT_TRUE(checkBank(data, 5).ok());
    const BankCheck other = checkBank(data, 6);
    EXPECT_EQ(other.problem, BankProblem::OtherModule);
    // The problem text names the folder with native separators and the module that the file does
    // hold, not the one asked for.
    const QString text = bankProblemText(other, data, 6);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(data))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("模块 5"))) << text.toStdString();
    ASSERT_TRUE(textfile::writeLines(bankfiles::moduleNoFile(data), {QString()}));
    EXPECT_EQ(checkBank(data, 5).problem, BankProblem::Unreadable);
    EXPECT_TRUE(checkBank(data, 0).ok()) << "a blank line reads as module 0";
}

TEST(HomeRules, BannerAndLinkSwitch)
{
    // The text is trimmed and each ◎ becomes a CRLF line break.
    EXPECT_EQ(bannerCaption(QStringLiteral("  新版◎上线 ")), QStringLiteral("新版\r\n上线"));
    EXPECT_TRUE(linkSwitchOn(QStringLiteral("  2099-12-31")));
    EXPECT_TRUE(linkSwitchOn(QStringLiteral("20991")));
    EXPECT_FALSE(linkSwitchOn(QStringLiteral("209")));
}

// The banner moves left until its right edge sits just before the x of each overlapping rectangle.
// For example, a control at x 110 puts the 20-wide banner at 110 − 20 = 90.
TEST(HomeRules, TheBannerMovesLeftOfWhatLiesUnderItAndNeverPastTheEdge)
{
    const QRect at(100, 50, 20, 10);
    EXPECT_EQ(bannerPlace(at, {}), at);
    // Just clear of the control, at x 0 at the least.
    EXPECT_EQ(bannerPlace(at, {QRect(110, 55, 30, 5)}), QRect(90, 50, 20, 10));
    EXPECT_EQ(bannerPlace(at, {QRect(20, 55, 200, 5)}), QRect(0, 50, 20, 10));
    // Once more left of a second control in the way.
    EXPECT_EQ(bannerPlace(at, {QRect(110, 55, 30, 5), QRect(85, 40, 10, 15)}), QRect(65, 50, 20, 10));
    // x -1 or less: nowhere.
    EXPECT_TRUE(bannerPlace(at, {QRect(19, 55, 200, 5)}).isEmpty());
    EXPECT_TRUE(bannerPlace(at, {QRect(5, 55, 200, 5)}).isEmpty());
}

// A topic link must be a host-less file URL in the data folder, with a fragment allowed but no
// query. A web link needs http or https, in any case, with a host. Everything else is None, with
// topic −1.
TEST(HomeRules, HelpLinksLeadToAHelpFileOrTheWebOnly)
{
    const QString data = QStringLiteral("/bank/data/");
    const QString topic2 = QUrl::fromLocalFile(data + QStringLiteral("l38182.mxy")).toString();
    const struct {
        QString link;
        HelpLink::Kind kind;
        int topic;
    } cases[] = {
        {topic2, HelpLink::Kind::Topic, 2},
        {topic2 + QStringLiteral("#part"), HelpLink::Kind::Topic, 2},
        {QStringLiteral("https://www.qhyf.example/help"), HelpLink::Kind::Web, -1},
        {QStringLiteral("HTTP://www.qhyf.example/"), HelpLink::Kind::Web, -1},
        {QStringLiteral("https:///nohost"), HelpLink::Kind::None, -1},
        // A file with a host is no file of the data folder, nor a web address.
        {QStringLiteral("file://anyhost/bank/data/l38182.mxy"), HelpLink::Kind::None, -1},
        {QStringLiteral("file://localhost/etc/passwd"), HelpLink::Kind::None, -1},
        {QStringLiteral("file:///etc/passwd"), HelpLink::Kind::None, -1},
        {topic2 + QStringLiteral("?x=1"), HelpLink::Kind::None, -1},
        {QUrl::fromLocalFile(data + QStringLiteral("l38185.mxy")).toString(), HelpLink::Kind::None, -1},
        {QStringLiteral("javascript:alert(1)"), HelpLink::Kind::None, -1},
    };
    for (const auto &c : cases) {
        const HelpLink h = helpLink(QUrl(c.link), data);
        EXPECT_EQ(h.kind, c.kind) << c.link.toStdString();
        EXPECT_EQ(h.topic, c.topic) << c.link.toStdString();
    }
    // The fragment is kept apart from the topic so that the page can scroll to it.
    EXPECT_EQ(helpLink(QUrl(topic2 + QStringLiteral("#part")), data).fragment, QStringLiteral("part"));
}

// The table has exactly 100 rows. dispatchOf returns None for any index outside 0 to 99.
TEST(HomeRules, DispatchTableHasOneRowPerButton)
{
    const auto &t = dispatchTable();
    EXPECT_EQ(t.size(), 100u);
    for (int i : {0, 1, 9, 10, 26, 27, 44, 45, 46}) EXPECT_EQ(t[size_t(i)].command, Command::None) << i;
    EXPECT_EQ(dispatchOf(16).page, Page::Units);
    EXPECT_EQ(dispatchOf(17).page, Page::Papers);
    EXPECT_EQ(dispatchOf(11).page, Page::Help);
    // Button 55 is the sixth SelectUnit button, so its arg is 55 − 50 = 5.
    EXPECT_EQ(dispatchOf(55).arg, 5);
    EXPECT_EQ(dispatchOf(70).command, Command::StartPaper);
    EXPECT_EQ(dispatchOf(100).command, Command::None);
    EXPECT_EQ(dispatchOf(-1).command, Command::None);

    // Every index, by ranges of the same command: first, last, command, page.
    const struct {
        int first, last;
        Command command;
        Page page;
    } ranges[] = {
        {2, 2, Command::Minimise, Page::None},         {3, 3, Command::Exit, Page::None},
        {4, 4, Command::OpenPage, Page::Units},        {5, 5, Command::OpenPage, Page::Papers},
        {6, 6, Command::OpenPage, Page::Favourites},   {7, 7, Command::OpenPage, Page::WrongBook},
        {8, 8, Command::Update, Page::None},           {11, 11, Command::OpenPage, Page::Help},
        {12, 12, Command::WebLink, Page::None},        {13, 13, Command::Minimise, Page::None},
        {14, 14, Command::Exit, Page::None},           {15, 15, Command::Home, Page::None},
        {16, 16, Command::OpenPage, Page::Units},      {17, 17, Command::OpenPage, Page::Papers},
        {18, 18, Command::OpenPage, Page::Favourites}, {19, 19, Command::OpenPage, Page::WrongBook},
        {20, 20, Command::StartUnit, Page::Units},     {21, 21, Command::NewRandomPaper, Page::Papers},
        {22, 22, Command::StartFavourites, Page::Favourites}, {23, 23, Command::ClearFavourites, Page::Favourites},
        {24, 24, Command::StartWrongBook, Page::WrongBook},   {25, 25, Command::ClearWrongBook, Page::WrongBook},
        {28, 31, Command::PaperCategory, Page::Papers}, {32, 36, Command::HelpTopic, Page::Help},
        {37, 39, Command::UnitFilter, Page::Units},     {40, 41, Command::FavouriteFilter, Page::Favourites},
        {42, 43, Command::WrongBookFilter, Page::WrongBook}, {47, 48, Command::UnitListPage, Page::Units},
        {49, 49, Command::AllUnits, Page::Units},       {50, 69, Command::SelectUnit, Page::Units},
        {70, 99, Command::StartPaper, Page::Papers},
    };
    // For each index, the expected command and arg come from the range holding it, with the arg as
    // the offset from the range's first index. Indices outside all ranges expect None with arg 0.
    // The page is checked only for OpenPage rows.
    for (int i = 0; i < 100; ++i) {
        Command command = Command::None;
        int arg = 0;
        for (const auto &r : ranges)
            if (i >= r.first && i <= r.last) {
                command = r.command;
                arg = i - r.first;
                if (command == Command::OpenPage) {
                    EXPECT_EQ(t[size_t(i)].page, r.page) << i;
                }
            }
        EXPECT_EQ(t[size_t(i)].command, command) << i;
        EXPECT_EQ(t[size_t(i)].arg, arg) << i;
    }
}

TEST(OpenLink, OnlyWebAddressesOpen)
{
    QList<QUrl> opened;
    // The opener stands in for the desktop and records every URL handed to it.
    openlink::setOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    const struct {
        const char *address;
        bool opens;
    } cases[] = {
        {"https://www.qhyf.example/", true}, {"http://a.example/x?y=1", true}, {"  HTTPS://a.example ", true},
        {"file:///etc/passwd", false},       {"C:\\Windows\\notepad.exe", false}, {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},             {"", false},                         {"https://", false},
        // File addresses with a host are no web addresses either.
        {"file://localhost/etc/passwd", false}, {"file://server/share/setup.exe", false},
        {"ftp://a.example/x", false},
    };
    for (const auto &c : cases) EXPECT_EQ(openlink::open(QString::fromUtf8(c.address)), c.opens) << c.address;
    // Only the three http and https addresses with a host reach the opener; surrounding spaces and
    // upper case do not stop them.
    EXPECT_EQ(opened.size(), 3);
    // A web address the desktop opens nothing with: handed on, not opened.
    openlink::setOpener([&](const QUrl &u) {
        opened << u;
        return false;
    });
    EXPECT_FALSE(openlink::open(QStringLiteral("https://www.qhyf.example/")));
    // open returns the opener's result, but the URL was still handed on, so the count grows to 4.
    EXPECT_EQ(opened.size(), 4);
    // The lambdas refer to this test's local list, so they are cleared before that list goes out
    // of scope.
    openlink::setOpener(nullptr);
}

TEST(HomeRules, ARandomPaperHoldsFortyDifferentCodesOfUnitsWithQuestions)
{
    // The sample bank's units with two empty ones among them.
    const std::vector<int> counts = {12, 0, 10, 13, 0, 9, 12, 18};
    // Two hundred seeds each check 40 distinct four-digit codes. Each code's unit must lie in the
    // list, and its question must lie from 1 to that unit's count, so the empty units 1 and 4
    // never appear.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const auto paper = drawRandomPaper(counts, [&] { return uniform(gen); });
        ASSERT_TRUE(paper.has_value());
        ASSERT_EQ(paper->size(), 160);
        QSet<QString> seen;
        for (int k = 0; k < 40; ++k) {
            const QString code = paper->mid(k * 4, 4);
            const int unit = code.left(2).toInt(), question = code.mid(2).toInt();
            ASSERT_LT(unit, int(counts.size())) << code.toStdString();
            ASSERT_GE(question, 1) << code.toStdString();
            ASSERT_LE(question, counts[size_t(unit)]) << code.toStdString();
            ASSERT_FALSE(seen.contains(code)) << code.toStdString();
            seen.insert(code);
        }
    }

    // Exactly 40 questions: all of them, in some order; 39 or none: no paper.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const auto next = [&] { return uniform(gen); };
    // The counts 10 + 30 are exactly 40, so the paper must hold every code, from 0001 to 0230.
    const auto all = drawRandomPaper({10, 0, 30}, next);
    ASSERT_TRUE(all.has_value());
    QStringList codes;
    for (int k = 0; k < 40; ++k) codes << all->mid(k * 4, 4);
    codes.sort();
    EXPECT_EQ(codes.first(), u"0001");
    EXPECT_EQ(codes.last(), u"0230");
    EXPECT_EQ(codes.removeDuplicates(), 0);
    // Totals of 39, nothing, or only empty units are too few for 40 codes.
    for (const std::vector<int> &few : {std::vector<int>{10, 0, 29}, std::vector<int>{}, std::vector<int>{0, 0}})
        EXPECT_FALSE(drawRandomPaper(few, next).has_value());
    // A generator that repeats itself gives up rather than hangs.
    EXPECT_FALSE(drawRandomPaper({40}, [] { return 0.5; }).has_value());
}

// Only the entries that have a flag fall into the two groups; filter 3
// takes the whole list, an entry without a flag (or with another than "T")
// not reviewed.
TEST(HomeRules, ListEntriesPastTheLastFlagBelongToNeitherGroup)
{
    // Filter 1 takes entries whose flag is not "T", filter 2 those with "T", filter 3 the whole
    // list and filter 0 nothing. In done, "T" stays "T" and any other flag or a missing flag
    // becomes "F".
    const QStringList none;
    const struct {
        const char *name;
        QString list;
        QString flags;
        int filter;
        QString codes;
        QStringList done;
    } cases[] = {
        {"both", u"010102030305"_qs, u"TFT"_qs, 3, u"010102030305"_qs, {u"T"_qs, u"F"_qs, u"T"_qs}},
        {"not reviewed", u"010102030305"_qs, u"TFT"_qs, 1, u"0203"_qs, {u"F"_qs}},
        {"reviewed", u"010102030305"_qs, u"TFT"_qs, 2, u"01010305"_qs, {u"T"_qs, u"T"_qs}},
        {"short flags, not reviewed", u"010102030305"_qs, u"T"_qs, 1, QString(), none},
        {"short flags, reviewed", u"010102030305"_qs, u"FT"_qs, 2, u"0203"_qs, {u"T"_qs}},
        {"short flags, both", u"010102030305"_qs, u"xT"_qs, 3, u"010102030305"_qs, {u"F"_qs, u"T"_qs, u"F"_qs}},
        {"no flags", u"01010203"_qs, QString(), 1, QString(), none},
        {"long flags", u"0101"_qs, u"FTT"_qs, 2, QString(), none},
        {"lower case and space", u"010102030305"_qs, u"t T"_qs, 1, u"01010203"_qs, {u"F"_qs, u"F"_qs}},
        {"none", u"0101"_qs, u"T"_qs, 0, QString(), none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ListSelection s = selectEntries(c.list, c.flags, c.filter);
        EXPECT_EQ(s.codes, c.codes);
        EXPECT_EQ(s.done, c.done);
    }

    // The page's counts read the flags alone.
    const struct {
        QString flags;
        int notReviewed, reviewed;
    } counts[] = {{QString(), 0, 0}, {u"TFFT"_qs, 2, 2}, {u"t T"_qs, 2, 1}, {u"FFF"_qs, 3, 0}};
    for (const auto &c : counts) {
        // Counts come from the flags alone, even without a list. "t T" gives 2 not reviewed (t and
        // the space) and 1 reviewed.
        const ListCounts n = countFlags(c.flags);
        EXPECT_EQ(n.notReviewed, c.notReviewed) << c.flags.toStdString();
        EXPECT_EQ(n.reviewed, c.reviewed) << c.flags.toStdString();
    }

    // At most 500 questions, the first in list order.
    QString many;
    // Entry k is unit k % 20 with question k / 20 + 1. For example, k = 21 gives 0102, so all 600
    // codes differ.
    for (int k = 0; k < 600; ++k) many += QStringLiteral("%1").arg(k % 20 * 100 + k / 20 + 1, 4, 10, QLatin1Char('0'));
    const ListSelection s = selectEntries(many, QString(600, u'F'), 3);
    // Only the first 500 entries, 2000 characters, are selected.
    EXPECT_EQ(s.codes, many.left(2000));
    EXPECT_EQ(s.done, QStringList(500, QStringLiteral("F")));
}
