// The update's rules: the list's stamp and entries, names here and on the
// server, where an entry may be written, and what the candidate is told.
#include "home/updaterules.h"

#include "base/bankfiles.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using update::Folder;
using update::Refusal;

// listStamp trims the list's first line and accepts it only as exactly twelve digits starting with
// "20". A trailing "\r" or surrounding spaces are trimmed away, but an empty first line refuses
// the list even if a valid stamp follows.
TEST(UpdateRulesTest, OnlyATwelveDigitStampOpensAList)
{
    const struct {
        const char16_t *text;
        // A null stamp means listStamp must return an empty optional.
        const char16_t *stamp;   // nullptr: refused
    } cases[] = {
        {u"202701011200\r\nD202701011200l38184", u"202701011200"},
        {u"  202701011200  \nx", u"202701011200"},
        {u"202701011200", u"202701011200"},
        {u"20270101120\r\n", nullptr},            // eleven digits
        {u"2027010112000\r\n", nullptr},          // thirteen
        {u"2027O1011200\r\n", nullptr},           // a letter
        {u"192701011200\r\n", nullptr},           // not "20"
        {u"2027-01-01 12:00\r\n", nullptr},
        {u"<html>202701011200</html>", nullptr},  // an error page
        {u"error-timeout", nullptr},
        {u"", nullptr},
        {u"\r\n202701011200", nullptr},           // line 1 is empty
    };
    for (const auto &c : cases) {
        const auto stamp = update::listStamp(QString::fromUtf16(c.text));
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // value_or keeps a wrongly refused list a plain failed comparison instead of value()
        // throwing on an empty optional.
        if (!c.stamp) EXPECT_FALSE(stamp.has_value());
        else EXPECT_EQ(stamp.value_or(QString()), QString::fromUtf16(c.stamp));
    }
}

TEST(UpdateRulesTest, EntriesAreLongLinesAndCarryTheirFolder)
{
    const QString text = QStringLiteral(
        "202701011200\r\n"
        "d202701011200abcdef\r\n"        // lower case: no known code, keeps the start (program folder)
        "D202701011200l38184\r\n"
        "  K202701011200170100  \r\n"    // trimmed
        "X202701011200keeps.txt\r\n"     // unknown code: keeps K
        "E20270101120012345\r\n"         // 18 characters: passed over
        "E202701011200123456\r\n"        // 19: an entry
        "202701011200zzzzzzzzzz\r\n"     // begins with "20"
        "\r\n"
        "M202701011200sMenu.sys");
    const auto entries = update::listEntries(text);
    const struct {
        int line;
        Folder folder;
        const char *name;
    } expected[] = {
        {2, Folder::Program, "abcdef"}, {3, Folder::Data, "l38184"},     {4, Folder::KsData, "170100"},
        {5, Folder::KsData, "keeps.txt"}, {7, Folder::ExamData, "123456"}, {10, Folder::Program, "sMenu.sys"},
    };
    // ASSERT stops the test before the loop, so it never indexes expected past its end when
    // listEntries returns a different count.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].line, expected[i].line);
        EXPECT_EQ(entries[i].folder, expected[i].folder);
        EXPECT_EQ(entries[i].fileName, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(entries[i].remoteStamp, QStringLiteral("202701011200"));
    }
}

// From these cases, localName adds ".mxy" only to a name with no extension. remoteName adds ".rar"
// to such a name; for a dotted name it drops the last four characters first. So "sMenu.sys"
// becomes "sMenu.rar", and "ab.jpeg" keeps "ab." and becomes "ab..rar".
TEST(UpdateRulesTest, NamesHereAndOnTheServer)
{
    const struct {
        const char *listed, *local, *remote;
    } cases[] = {
        {"l38184", "l38184.mxy", "l38184.rar"},
        {"sMenu.sys", "sMenu.sys", "sMenu.rar"},
        {"ksexcel.exe", "ksexcel.exe", "ksexcel.rar"},
        {"ab.jpeg", "ab.jpeg", "ab..rar"},   // only three letters are taken for the extension
    };
    for (const auto &c : cases) {
        EXPECT_EQ(update::localName(QString::fromLatin1(c.listed)), QString::fromLatin1(c.local));
        EXPECT_EQ(update::remoteName(QString::fromLatin1(c.listed)), QString::fromLatin1(c.remote));
    }
    // kMissingStamp counts as older than any real stamp. Equal stamps are not older, so an
    // unchanged file is not fetched again.
    EXPECT_TRUE(update::isOlder(update::kMissingStamp, QStringLiteral("200001010000")));
    EXPECT_FALSE(update::isOlder(QStringLiteral("202701011200"), QStringLiteral("202701011200")));

    // The subject is percent-encoded as one path segment, so its space becomes %20.
    EXPECT_EQ(update::listPath(QStringLiteral("Excel 2007"), QStringLiteral("exceldata")),
              QStringLiteral("/up/qhyf/Excel%202007/exceldata/288895.txt"));
    // The folder's trailing slash is not doubled.
    EXPECT_EQ(update::filePath(QStringLiteral("Excel 2007"), QStringLiteral("exceldata/"), QStringLiteral("l38184.rar")),
              QStringLiteral("/up/qhyf/Excel%202007/exceldata/l38184.rar"));
    // An empty folder drops its segment. The '/' inside the subject is encoded as %2F so it cannot
    // add a level, and '?' and '#' in the name are encoded so they cannot start a query or
    // fragment.
    EXPECT_EQ(update::filePath(QStringLiteral("科目/一"), QString(), QStringLiteral("a?b#.rar")),
              QStringLiteral("/up/qhyf/%E7%A7%91%E7%9B%AE%2F%E4%B8%80/a%3Fb%23.rar"));
    EXPECT_EQ(update::bannerPath(QStringLiteral("qhyf")), QStringLiteral("/up/ad/qhyf/170100.rar"));

    const QString path = update::listPath(QStringLiteral("Excel 2007"), QStringLiteral("exceldata"));
    // serverUrl trims the base and keeps only its scheme, host and port. The base's own path,
    // query and fragment are replaced by the given path.
    EXPECT_EQ(update::serverUrl(QStringLiteral(" http://127.0.0.1:8099/old?q=1#f "), path).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:8099/up/qhyf/Excel%202007/exceldata/288895.txt"));
    // An empty base, one without a scheme, a non-http scheme or a missing host each give an
    // invalid QUrl rather than a partial address.
    for (const char *bad : {"", "127.0.0.1:8099", "ftp://host", "file:///tmp", "http://"})
        EXPECT_FALSE(update::serverUrl(QString::fromLatin1(bad), path).isValid()) << bad;

    // The data folder's name is its path relative to the program folder, without the trailing
    // slash.
    EXPECT_EQ(update::dataFolderName(QStringLiteral("/p"), QStringLiteral("/p/exceldata/")), QStringLiteral("exceldata"));
}

// targetOf maps Data, KsData and ExamData to the data, ksdata and examdata folders, and Program to
// the program folder. It refuses unsafe or reserved names, executables, and the candidate's own
// ksdata files, and it checks what already sits at the destination. A refused target always has an
// empty path.
TEST(UpdateRulesTest, AnEntryGoesOnlyWhereItMay)
{
    testutil::TempDir tmp;
    const QString app = tmp.path(QStringLiteral("prog"));
    // Places holds, in order, the program folder, the data folder with its trailing slash, the
    // program file and the updater file.
    const update::Places places{app, app + QStringLiteral("/exceldata/"), app + QStringLiteral("/ksexcel"),
                                app + QStringLiteral("/qhitpk.rar")};
    // The folders must exist so targetOf can look at what already occupies a destination.
    for (const QString &dir : {places.dataDir, bankfiles::ksDataDir(app), bankfiles::examDataDir(app)})
        ASSERT_TRUE(QDir().mkpath(dir));
    const auto make = [](const QString &path, QFileDevice::Permissions extra = {}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // The extra bits are OR'd with the file's current permissions, so it stays readable and
        // writable.
        f.setPermissions(f.permissions() | extra);
    };
    // The owner execute bit makes this file an executable already in place, so replacing it is
    // refused as ExecutableThere.
    make(app + QStringLiteral("/run.mxy"), QFileDevice::ExeOwner);
    make(app + QStringLiteral("/old.mxy"));
    make(tmp.path(QStringLiteral("target")));
    // A symlink and a directory at the destination are both NotAFile, so the update never writes
    // through a link or over a folder.
    ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("target")), app + QStringLiteral("/link.mxy")));
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("/folder.mxy")));

    const struct {
        Folder folder;
        const char16_t *name;
        Refusal refusal;
        const char16_t *goesTo;   // within the program folder
    } cases[] = {
        {Folder::Data, u"l38184", Refusal::None, u"exceldata/l38184.mxy"},
        {Folder::KsData, u"170100", Refusal::None, u"ksdata/170100.mxy"},
        {Folder::ExamData, u"288895", Refusal::None, u"examdata/288895.mxy"},
        {Folder::Program, u"sMenu.sys", Refusal::None, u"sMenu.sys"},
        {Folder::Program, u"old.mxy", Refusal::None, u"old.mxy"},
        {Folder::Program, u"ksexcel.exe", Refusal::None, u"ksexcel_bak"},
        {Folder::Program, u"KSEXCEL.EXE", Refusal::None, u"ksexcel_bak"},
        {Folder::Program, u"../outside.mxy", Refusal::BadName, nullptr},
        {Folder::Data, u"..\\x.mxy", Refusal::BadName, nullptr},
        {Folder::Program, u"a/b.mxy", Refusal::BadName, nullptr},
        {Folder::Program, u"/etc/passwd", Refusal::BadName, nullptr},
        {Folder::Program, u"C:x.mxy", Refusal::BadName, nullptr},
        {Folder::Program, u"a\u0001b.mxy", Refusal::BadName, nullptr},
        {Folder::Program, u"a..b.mxy", Refusal::BadName, nullptr},
        {Folder::Program, u"ver.txt", Refusal::Reserved, nullptr},
        {Folder::Program, u"VER.TXT", Refusal::Reserved, nullptr},
        {Folder::Program, u"uprun.dll", Refusal::Reserved, nullptr},
        {Folder::Program, u"qhitpk.rar", Refusal::Reserved, nullptr},
        {Folder::Program, u"ksexcel.exe_bak", Refusal::Reserved, nullptr},
        {Folder::Data, u"288895", Refusal::Reserved, nullptr},
        {Folder::KsData, u"288895", Refusal::Reserved, nullptr},
        {Folder::Data, u"ksexcel.exe", Refusal::Executable, nullptr},
        {Folder::ExamData, u"tool.dll", Refusal::Executable, nullptr},
        {Folder::Program, u"start.sh", Refusal::Executable, nullptr},
        {Folder::Program, u"run.mxy", Refusal::ExecutableThere, nullptr},
        {Folder::Program, u"link.mxy", Refusal::NotAFile, nullptr},
        {Folder::Program, u"folder.mxy", Refusal::NotAFile, nullptr},
        // The candidate's own files in ksdata; the folder's other files stay open.
        {Folder::KsData, u"288893", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288892", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288862", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288872.mxy", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288862.jnl", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288863", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288873", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288863.JNL", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288891", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288891.jnl", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288890", Refusal::Candidate, nullptr},
        {Folder::KsData, u"182400", Refusal::Candidate, nullptr},
        {Folder::KsData, u"182429", Refusal::Candidate, nullptr},
        {Folder::KsData, u"182499", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288898", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897-0001", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897-9999.mxy", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897-0012.KEPT2", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897-01", Refusal::None, u"ksdata/288897-01.mxy"},
        {Folder::Data, u"288897-0001", Refusal::None, u"exceldata/288897-0001.mxy"},
        // The copies of them a save kept aside when one was damaged.
        {Folder::KsData, u"288893.kept1", Refusal::Candidate, nullptr},
        {Folder::KsData, u"182421.kept12", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288862.KEPT2", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288897.kept1", Refusal::Candidate, nullptr},
        {Folder::KsData, u"288894.kept1", Refusal::None, u"ksdata/288894.kept1"},
        {Folder::KsData, u"288893.kept", Refusal::None, u"ksdata/288893.kept"},
        {Folder::Data, u"288893.kept1", Refusal::None, u"exceldata/288893.kept1"},
        {Folder::KsData, u"288894", Refusal::None, u"ksdata/288894.mxy"},
        {Folder::KsData, u"182400.txt", Refusal::None, u"ksdata/182400.txt"},
        {Folder::Data, u"288893", Refusal::None, u"exceldata/288893.mxy"},
        {Folder::Data, u"288892", Refusal::None, u"exceldata/288892.mxy"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        // Only folder and name vary. The line number and stamp are fixed because targetOf's
        // decision shown here does not depend on them.
        const update::Target t = update::targetOf({1, c.folder, QStringLiteral("202701011200"), name}, places);
        EXPECT_EQ(t.refusal, c.refusal);
        EXPECT_EQ(t.path, c.goesTo ? app + QLatin1Char('/') + QString::fromUtf16(c.goesTo) : QString());
        // program is set only when the entry redirects to ksexcel_bak, whatever the case of
        // "ksexcel.exe".
        EXPECT_EQ(t.program, c.goesTo && QString::fromUtf16(c.goesTo) == u"ksexcel_bak");
    }

    // The updater's usual name stays reserved when none is configured.
    update::Places bare = places;
    // With no updater file configured, the default updater name is still refused, in either case.
    bare.updaterFile.clear();
    for (const char16_t *name : {u"qhitpk.rar", u"QHITPK.RAR"}) {
        const update::Target t = update::targetOf({1, Folder::Program, QStringLiteral("202701011200"),
                                                   QString::fromUtf16(name)}, bare);
        EXPECT_EQ(t.refusal, Refusal::Reserved) << QString::fromUtf16(name).toStdString();
        EXPECT_TRUE(t.path.isEmpty());
    }
}

// outcomeText writes "updated succeeded/attempted". If the list was installed and nothing failed,
// only the restart request follows; otherwise it adds the failure clauses and says the bank
// version is unchanged. Each further notice goes on its own line after "\r\n".
TEST(UpdateRulesTest, TheOutcomeSaysWhatHappened)
{
    using update::Outcome;
    const struct {
        Outcome o;
        const char16_t *text;
    } cases[] = {
        {{.succeeded = 3, .attempted = 3, .listInstalled = true}, u"已更新3/3文件。请重新打开软件！"},
        {{.listInstalled = true}, u"已更新0/0文件。请重新打开软件！"},
        {{.succeeded = 2, .attempted = 3}, u"已更新2/3文件，1个文件下载失败，题库版本不变。请重新打开软件后再次升级！"},
        {{.succeeded = 1, .attempted = 4, .tooLarge = 1, .noAnswer = 2},
         u"已更新1/4文件，2个文件下载失败：升级服务器没有及时回复，1个文件大于64MB，未下载，题库版本不变。请重新打开软件后再次升级！"},
        {{.succeeded = 3, .attempted = 3}, u"已更新3/3文件，新的文件清单未能保存，题库版本不变。请重新打开软件后再次升级！"},
        {{.succeeded = 1, .attempted = 1, .refused = 2, .listInstalled = true}, u"已更新1/1文件。请重新打开软件！\r\n有2个文件的名称不安全，已跳过。"},
        {{.succeeded = 8, .attempted = 10, .overBudget = true, .budget = 536870912},
         u"已更新8/10文件，2个文件下载失败，题库版本不变。请重新打开软件后再次升级！\r\n本次升级的文件总量超过512MB，其余文件未下载。"},
        {{.succeeded = 3, .attempted = 4, .overBudget = true, .budget = 536870912, .unfetched = 1},
         u"已更新3/4文件，题库版本不变。请重新打开软件后再次升级！\r\n本次升级的文件总量超过512MB，其余1个文件未下载。"},
        {{1, 1, 0, true, true, QStringLiteral("/p/ksexcel_bak"), QString(), false},
         u"已更新1/1文件。请重新打开软件！\r\n新版程序已保存为“/p/ksexcel_bak”，请在退出后用它替换本程序。"},
        {{1, 1, 0, true, true, QStringLiteral("/p/ksexcel_bak"), QStringLiteral("/p/up"), true},
         u"已更新1/1文件。请重新打开软件！\r\n新版程序将在软件退出后由升级程序安装。"},
        {{1, 1, 0, true, true, QStringLiteral("/p/ksexcel_bak"), QStringLiteral("/p/up"), false},
         u"已更新1/1文件。请重新打开软件！\r\n升级程序“/p/up”无法运行，新版程序已保存为“/p/ksexcel_bak”。"},
    };
    for (const auto &c : cases) EXPECT_EQ(update::outcomeText(c.o), QString::fromUtf16(c.text));

    // Each cause of a file not put in place, told apart.
    Outcome o;
    o.succeeded = 3;
    o.attempted = 14;
    o.unfetched = 2;
    o.overBudget = true;
    o.budget = 536870912;
    o.notSaved = 4;
    o.notSavedNames = {QStringLiteral("a.mxy"), QStringLiteral("b.mxy"), QStringLiteral("c.mxy")};
    o.refused = 1;
    o.inTheWay = 2;
    o.executableThere = 1;
    o.tooLarge = 1;
    o.reserved = 3;
    o.candidate = 4;
    o.programs = 2;
    // Failed downloads = 14 − 3 succeeded − 2 unfetched − 1 too large − 4 not saved − 2 in the way
    // − 1 executable there = 1. Refused, reserved, candidate and programs files are not counted in
    // attempted. Only three names are given for four unsaved files, followed by "等".
    EXPECT_EQ(update::outcomeText(o),
              QString::fromUtf16(u"已更新3/14文件，1个文件下载失败，1个文件大于64MB，未下载，"
                                 u"4个文件下载后未能保存（a.mxy、b.mxy、c.mxy等），"
                                 u"题库版本不变。请重新打开软件后再次升级！\r\n"
                                 u"本次升级的文件总量超过512MB，其余2个文件未下载。\r\n"
                                 u"有1个文件的名称不安全，已跳过。\r\n"
                                 u"有2个文件是可执行程序，升级不会下载，已跳过。\r\n"
                                 u"有2个文件的位置被链接或文件夹占用，未能替换。\r\n"
                                 u"有1个文件的位置已有可执行文件，未能替换。\r\n"
                                 u"有3个文件是本程序自己的文件，升级不会替换，已跳过。\r\n"
                                 u"有4个文件是考生自己的练习记录，升级不会替换，已跳过。"));
}

// What a download killed in its commit left is removed at start, in every
// folder the update writes, for the files its lists name there only.
TEST(UpdateRulesTest, LeftoversOfTheUpdatesOwnFilesGoAndNothingElse)
{
    testutil::TempDir tmp;
    const QString app = tmp.path(QStringLiteral("prog"));
    // No updater file is set here, so leftovers of every folder come only from what the lists
    // name.
    const update::Places places{app, app + QStringLiteral("/exceldata/"), app + QStringLiteral("/ksexcel"), QString()};
    // ksdata and examdata get a trailing slash so plain concatenation builds file paths; dataDir
    // already has one.
    const QString data = places.dataDir, ks = bankfiles::ksDataDir(app) + u'/', exam = bankfiles::examDataDir(app) + u'/';
    for (const QString &dir : {data, ks, exam}) ASSERT_TRUE(QDir().mkpath(dir));
    const auto make = [](const QString &path, const QByteArray &bytes = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The list downloaded into ksdata names one file of each folder; the
    // installed one another of the data folder.
    make(ks + QStringLiteral("288895.mxy"), "202612150900\r\nE202612150900foo.mxy\r\nM202612150900help.chm\r\n"
                                            "K202612150900banner2.mxy\r\nD202612150900l38184\r\n"
                                            "K202612150900288893.kept1\r\n");
    // The installed list in the data folder adds its own entries, so l38185's leftover goes as
    // well.
    make(data + QStringLiteral("288895.mxy"), "202612010900\r\nD202612010900l38185\r\n");
    // The uprun.dll leftover in the program folder goes even though neither list names it.
    const QStringList gone{exam + QStringLiteral(".kssave~foo.mxy.AbC123"), app + QStringLiteral("/.kssave~help.chm.x1Y2z3"),
                           app + QStringLiteral("/.kssave~uprun.dll.Qq9Zz0"), ks + QStringLiteral(".kssave~banner2.mxy.AbC123"),
                           data + QStringLiteral(".kssave~l38184.mxy.AbC123"), data + QStringLiteral(".kssave~l38185.mxy.AbC123")};
    // These stay: a name no list gives, a listed name in the wrong folder, a file without the
    // ".kssave~" prefix, and the candidate's kept copy together with its leftover.
    const QStringList kept{exam + QStringLiteral(".kssave~notes.backup"), exam + QStringLiteral(".kssave~bar.mxy.AbC123"),
                           app + QStringLiteral("/.kssave~foo.mxy.AbC123"), data + QStringLiteral(".kssave~help.chm.x1Y2z3"),
                           exam + QStringLiteral("foo.mxy.AbC123"),
                           // A kept copy of the candidate's progress, though the list names it.
                           ks + QStringLiteral("288893.kept1"), ks + QStringLiteral(".kssave~288893.kept1.AbC123")};
    for (const QString &p : gone + kept) make(p);
    make(tmp.path(QStringLiteral("target")));
    const QString link = exam + QStringLiteral(".kssave~foo.mxy.LnK123");
    ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("target")), link));

    // removeLeftovers is meant to run at start, before any new download creates files with the
    // same prefix.
    update::removeLeftovers(places);
    for (const QString &p : gone) EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
    for (const QString &p : kept) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    // The link matching the pattern must survive as a link, and its target must keep its content,
    // so removal neither deletes links nor follows them.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testutil::readAll(tmp.path(QStringLiteral("target"))), QByteArray("x"));
}
