/*
 * Tests readInfo, which reads the coded ver.txt in the program folder and then the maker
 * information file in the data folder that ver.txt names. It fills ModData's module values and
 * MakerInfo table with trimmed entries, and reports bad, missing or overlong input through the
 * error hook. A first-run flag of exactly "0" makes it write ProPath/ProName values to the
 * per-user settings store and rewrite the flag as "1\r\n". The fixture points HOME and the store
 * at a temporary account. Each test writes the files, calls readInfo, then checks ModData,
 * registry values and the reports ReportCapture collected.
 */
#include "codedline_encoder.h"
#include "platform/registry.h"
#include "reportcapture.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "shell/readinfo.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary program folder, home folder and report capture, so no file,
// setting or report carries over between tests.
class ReadInfoTest : public ::testing::Test {
protected:
    testutil::TempDir tmp;
    ReportCapture cap;

    void SetUp() override
    {
        // ModData is global, so values left by an earlier test would hide what readInfo failed to
        // set.
        ModData::resetAll();
        ModData::AppPath = tmp.path(QStringLiteral("prog"));
        // The data folder exists before any test writes the information file or the flag into it.
        QDir().mkpath(dataDir());
        // A fresh account: a home folder with no settings folder in it.
        m_home = qgetenv("HOME");
        ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("home"))));
        qputenv("HOME", QFile::encodeName(tmp.path(QStringLiteral("home"))));
        // An empty path makes the store follow HOME again; the next assertion checks it now lies
        // under the temporary home.
        registry::setStorePath({});
        ASSERT_TRUE(registry::storePath().startsWith(tmp.path(QStringLiteral("home/")))) << registry::storePath().toStdString();
        // The store's folder must not exist yet, so first-run writes are seen creating it.
        ASSERT_FALSE(QFileInfo::exists(QFileInfo(registry::storePath()).path()));
    }
    void TearDown() override
    {
        // HOME and the store path are put back, so later tests do not write into this test's
        // temporary folder.
        qputenv("HOME", m_home);
        registry::setStorePath({});
        ModData::resetAll();
    }
    QByteArray m_home;
    // The data folder the tests' ver.txt names.
    QString dataDir() const { return bankfiles::dataDir(ModData::AppPath, QStringLiteral("data")); }
    QString flagFile() const { return bankfiles::firstRunFile(dataDir()); }
    // Lines are coded as readInfo expects them; writeFlag, by contrast, writes raw bytes.
    void writeVer(const QStringList &lines)
    {
        ASSERT_TRUE(textfile::writeLines(bankfiles::verFile(ModData::AppPath), bankgen::encodeCodedLines(lines)));
    }
    void writeInfo(const QStringList &lines)
    {
        ASSERT_TRUE(textfile::writeLines(bankfiles::makerInfoFile(dataDir()), bankgen::encodeCodedLines(lines)));
    }
    void writeFlag(const QByteArray &bytes)
    {
        ASSERT_TRUE(textfile::writeBytes(flagFile(), bytes));
    }
    // Returns an invalid QVariant when the value is absent; the first-run checks rely on this.
    QVariant regValue(const QString &key, const QString &name) const
    {
        return registry::readValue(registry::HKEY_CURRENT_USER_, QStringLiteral("Software\\") + key, name);
    }
};

// Builds 1-based texts, e.g. numbered("v", 3) gives {"v1","v2","v3"}, so line k of a file reads
// prefix plus k.
QStringList numbered(const QString &prefix, int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << prefix + QString::number(i);
    return l;
}

}  // namespace

TEST_F(ReadInfoTest, VerThenInformationFileAndEveryEntryTrimmed)
{
    writeVer({QStringLiteral(" Excel 2007 "), QStringLiteral("中文电子表格 "), QStringLiteral(" data "),
              QStringLiteral("12abc"), QStringLiteral("  第1章 基础  ")});
    // Line 2 is present but empty: entry 1 becomes empty although ver.txt filled it.
    writeInfo({QStringLiteral(" 新品牌 "), QString(), QStringLiteral(" x ")});
    writeFlag("1\r\n");
    readInfo();

    using namespace makerinfo;
    const auto &def = readinfo::makerInfoDefaults();
    const auto &info = ModData::MakerInfo;
    EXPECT_EQ(info[kBrand], QStringLiteral("新品牌"));
    EXPECT_EQ(info[kWebAddress], QString());
    EXPECT_EQ(info[kSecondWebAddress], QStringLiteral("x"));
    EXPECT_EQ(info[kVerDataFolder], QStringLiteral("data"));
    EXPECT_EQ(info[kVerFirstUnit], QStringLiteral("第1章 基础"));
    EXPECT_EQ(info[kLongTitle], def[kLongTitle]);
    EXPECT_EQ(info[kInfoLabelColour], QStringLiteral("&H666666"));
    EXPECT_TRUE(info[39].isEmpty());   // entries nothing reads
    EXPECT_TRUE(info[40].isEmpty());

    // Module values come from ver.txt, before the information file replaced entries.
    EXPECT_EQ(ModData::SubjectName, QStringLiteral("Excel 2007"));
    EXPECT_EQ(ModData::ModuleTitle, QStringLiteral("中文电子表格"));
    // Built from ver.txt's trimmed third line " data ".
    EXPECT_EQ(ModData::DataDir, dataDir());
    // Only the leading digits of "12abc" count, giving 12.
    EXPECT_EQ(ModData::ModuleNo, 12);
    EXPECT_EQ(ModData::UnitTable[0][1], QStringLiteral("第1章 基础"));
    // Unit names beyond ver.txt are the trimmed defaults of entries 6..25.
    EXPECT_EQ(ModData::UnitTable[1][1], def[kVerFirstUnit + 1]);
    // Unit rows run 0..20, so row 21 has no unit name.
    EXPECT_TRUE(ModData::UnitTable[21][1].isEmpty());
    // The brand from the information file, the default long title, then ver.txt's subject name
    // inside the suffix.
    EXPECT_EQ(ModData::AppTitle, QStringLiteral("新品牌") + def[kLongTitle] + QStringLiteral("——Excel 2007模块"));
    // The flag is "1" and both files are within their limits, so nothing is reported.
    EXPECT_TRUE(cap.reports.isEmpty());
}

TEST_F(ReadInfoTest, ReadersStopAtTheirRowLimitsAndReportMoreLinesOncePerFile)
{
    // 45 lines is five more than ver.txt's limit of 40.
    QStringList ver = numbered(QStringLiteral("v"), 45);
    // The third line must name "data", so the information file lands where readInfo looks.
    ver[2] = QStringLiteral("data");
    writeVer(ver);
    writeInfo(numbered(QStringLiteral("i"), 50));
    writeFlag("1");
    readInfo();
    // Unit 20 is the last unit and reads ver.txt's 25th line.
    EXPECT_EQ(ModData::UnitTable[20][1], QStringLiteral("v25"));
    EXPECT_EQ(ModData::MakerInfo[0], QStringLiteral("i1"));
    EXPECT_EQ(ModData::MakerInfo[40], QStringLiteral("i41"));
    // Five and nine lines too many: one report for each file, not one a line.
    ASSERT_EQ(cap.reports.size(), 2);
    for (const auto &r : cap.reports) {
        EXPECT_EQ(r.tag, QStringLiteral("readInfo"));
        EXPECT_EQ(r.number, 9);
    }
    EXPECT_TRUE(cap.reports[0].text.contains(QStringLiteral("ver.txt"))) << cap.reports[0].text.toStdString();
    EXPECT_TRUE(cap.reports[1].text.contains(QStringLiteral("288901.mxy"))) << cap.reports[1].text.toStdString();

    // Where the 41st line of ver.txt begins: only a line after the 40th is one too many.
    const QString verPath = bankfiles::verFile(ModData::AppPath);
    // Forty coded lines joined by CRLF, with the final CRLF chopped, so each case's tail alone
    // decides whether a 41st line exists.
    QByteArray forty;
    for (const QString &l : bankgen::encodeCodedLines(ver.mid(0, 40))) forty += l.toLatin1() + "\r\n";
    forty.chop(2);
    struct Case {
        const char *tail;   // after line 40's text
        int reports;
    };
    const Case cases[] = {
        {"", 0}, {"\r\n", 0}, {"\r", 0}, {"\n", 0},
        {"\r\n\r\n", 1},   // an empty 41st line
        {"\n\r", 1}, {"\r\r", 1}, {"\r\nx", 1},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(textfile::writeBytes(verPath, forty + c.tail));
        writeInfo({});
        cap.reports.clear();
        readInfo();
        EXPECT_EQ(cap.reports.size(), c.reports) << QByteArray(c.tail).toPercentEncoding().constData();
        EXPECT_EQ(ModData::MakerInfo[40], QStringLiteral("v40"));
    }
}

TEST_F(ReadInfoTest, GarbledLongLinesAreCutAndTheFileReportedOnce)
{
    const QString ver = bankfiles::verFile(ModData::AppPath);
    // Codes one plain line and returns its bytes, for building ver.txt byte by byte.
    const auto coded = [](const QByteArray &plain) {
        return bankgen::encodeCodedLines({QString::fromLatin1(plain)}).first().toLatin1();
    };
    // Four good lines give module number 7 and the data folder, so each case's tail starts at the
    // first unit line.
    const QByteArray good = coded("s") + "\r\n" + coded("t") + "\r\n" + coded("data") + "\r\n" + coded("7") + "\r\n";
    struct Case {
        const char *name;
        QByteArray tail;        // written after the four lines of ver.txt
        QString unit0, unit1;   // what units 0 and 1 read (unit 1 null: its default)
        int reports;
        const char16_t *says;   // in the report
    };
    // 20,000 groups at 6 bytes each.
    const QByteArray aLine = coded(QByteArray(20000, 'A'));   // 120,000 bytes of valid groups
    // The cap is 65,536 bytes: 65,532 plus "0000" reaches it exactly, while "00000" passes it by
    // one byte. With "000000" the cut splits only a blank group, so the text is still 10,922
    // characters but the line is reported. The twelve '9' bytes are two bad 6-byte groups, so "u"
    // and "1" join as "u1".
    const Case cases[] = {
        {"3 MB of '9' and no line end", QByteArray(3 << 20, '9'), QString(), QString(), 1, u"行过长"},
        {"3 MB of '9' then a unit", QByteArray(3 << 20, '9') + "\r\n" + coded("u2") + "\n",
         QString(), QStringLiteral("u2"), 1, u"行过长"},
        {"a long valid line is cut, the next line still read", aLine + "\r" + coded("u2"),
         QString(10922, QLatin1Char('A')), QStringLiteral("u2"), 1, u"行过长"},
        {"a line just under the cap is whole", coded(QByteArray(10922, 'B')) + "\r\n",
         QString(10922, QLatin1Char('B')), QString(), 0, nullptr},
        // 10,922 groups are 65,532 bytes; blank groups' bytes bring the line to the cap and one past it.
        {"a line of exactly the cap is whole", coded(QByteArray(10922, 'D')) + "0000\r\n",
         QString(10922, QLatin1Char('D')), QString(), 0, nullptr},
        {"a line one byte past the cap is cut", coded(QByteArray(10922, 'D')) + "00000\r\n",
         QString(10922, QLatin1Char('D')), QString(), 1, u"行过长"},
        {"a long line cut where only a blank group is split", coded(QByteArray(10922, 'C')) + "000000" + coded("CCCC") + "\r\n",
         QString(10922, QLatin1Char('C')), QString(), 1, u"行过长"},
        {"bad groups on a line before a good last one", coded("u") + "999999999999" + coded("1") + "\r\n" + coded("u2") + "\r\n",
         QStringLiteral("u1"), QStringLiteral("u2"), 1, u"（2 个无效编码）"},
    };
    for (const Case &c : cases) {
        // Each case starts from a reset ModData; AppPath is set again because the reset clears it.
        ModData::resetAll();
        ModData::AppPath = tmp.path(QStringLiteral("prog"));
        cap.reports.clear();
        writeInfo({});
        writeFlag("1");
        ASSERT_TRUE(textfile::writeBytes(ver, good + c.tail));
        readInfo();
        EXPECT_EQ(ModData::ModuleNo, 7) << c.name;
        EXPECT_TRUE(ModData::UnitTable[0][1] == c.unit0) << c.name << ": " << ModData::UnitTable[0][1].size() << " characters";
        // A null expectation stands for entry 6's trimmed default, which unit 1 keeps when ver.txt
        // has no line for it.
        const QString unit1 = c.unit1.isNull() ? readinfo::makerInfoDefaults()[6].trimmed() : c.unit1;
        EXPECT_EQ(ModData::UnitTable[1][1], unit1) << c.name;
        EXPECT_EQ(cap.reports.size(), c.reports) << c.name;
        // The size check above may already have failed; this guard keeps reports[0] from being
        // read on an empty list.
        if (c.reports && !cap.reports.isEmpty()) {
            EXPECT_TRUE(cap.reports[0].text.contains(QStringLiteral("ver.txt"))) << c.name;
            EXPECT_TRUE(cap.reports[0].text.contains(QString::fromUtf16(c.says))) << c.name << ": " << cap.reports[0].text.toStdString();
        }
    }
}

TEST_F(ReadInfoTest, MissingFilesKeepDefaultsAndAreReported)
{
    readInfo();
    const auto &def = readinfo::makerInfoDefaults();
    // With neither file present, every entry 0..38 is its trimmed default.
    for (int i = 0; i <= 38; ++i) EXPECT_EQ(ModData::MakerInfo[i], def[i].trimmed()) << i;
    EXPECT_EQ(ModData::ModuleNo, 0);
    // The default of entry 3 is no folder name: no path outside the program folder.
    EXPECT_EQ(ModData::DataDir, ModData::AppPath + QStringLiteral("/"));
    // The data folder is not created by reading, so the flag's open and its read are reported
    // separately.
    EXPECT_GE(cap.count(QStringLiteral("readInfo")), 4);   // ver.txt, information file, the flag's open and read
    EXPECT_EQ(cap.count(QStringLiteral("readInfo")), cap.reports.size());
    // The flag: its open fails, then the read of the file that did not open.
    const QString flag = bankfiles::firstRunFile(ModData::DataDir);
    QList<std::pair<int32_t, QString>> aboutFlag;
    for (const auto &r : cap.reports)
        if (r.text.endsWith(flag)) aboutFlag.append({r.number, r.text});
    // Order matters: the failed open comes first, then the read of the file that never opened.
    const QList<std::pair<int32_t, QString>> expected{{53, QStringLiteral("文件未找到: ") + flag},
                                                      {52, QStringLiteral("文件名或文件号错误: ") + flag}};
    EXPECT_EQ(aboutFlag, expected);
    EXPECT_FALSE(QFile::exists(bankfiles::firstRunFile(ModData::DataDir))) << "the flag is not created";
    // No flag was read, so nothing is written even under module number 0's value names.
    EXPECT_FALSE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath00")).isValid());
}

TEST_F(ReadInfoTest, DataFolderNameWithSeparatorIsRefused)
{
    writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("../elsewhere"), QStringLiteral("7")});
    readInfo();
    // The refused name leaves the data folder at the program folder itself.
    EXPECT_EQ(ModData::DataDir, ModData::AppPath + QStringLiteral("/"));
    EXPECT_GE(cap.count(QStringLiteral("readInfo")), 1);
}

TEST_F(ReadInfoTest, FirstRunFlagMustBeExactlyZero)
{
    struct Case {
        QByteArray flag;
        bool firstRun;
    };
    // Only a first line of exactly "0" counts: surrounding blanks, a doubled zero or an empty file
    // all mean no first run.
    const Case cases[] = {{"0", true}, {"0\r\n1\r\n", true}, {" 0", false}, {"0 ", false},
                          {"1", false}, {"", false}, {"00", false}};
    for (const Case &c : cases) {
        // The store is removed each round, so a value from an earlier case cannot make a later one
        // look like a first run.
        QFile::remove(registry::storePath());
        writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("data"), QStringLiteral("7")});
        writeFlag(c.flag);
        readInfo();
        const QVariant path = regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath07"));
        EXPECT_EQ(path.isValid(), c.firstRun) << c.flag.constData();
        const QByteArray after = testutil::readAll(flagFile());
        // A first run rewrites the flag as "1\r\n"; otherwise its bytes are left untouched.
        EXPECT_EQ(after, c.firstRun ? QByteArray("1\r\n") : c.flag) << c.flag.constData();
        if (c.firstRun) {
            // The program folder followed by 72 asterisks.
            EXPECT_EQ(path.toString(), ModData::AppPath + QString(72, QLatin1Char('*')));
            const QString name = regValue(QStringLiteral("qhyf"), QStringLiteral("ProName07")).toString();
            EXPECT_TRUE(name.endsWith(QString(36, QLatin1Char('*'))));
            EXPECT_FALSE(name.startsWith(QLatin1Char('*')));
        }
    }
    QCoreApplication::processEvents();   // the settings' reports are queued
    // No case, first run or not, raised a settings report.
    EXPECT_EQ(cap.count(QStringLiteral("settings")), 0);
}

// A kill between making the settings' lock and writing anything leaves an
// empty lock. The next start, at once, still writes the first run's values:
// the flag goes to "1" with them, so a refused write would lose them for good.
TEST_F(ReadInfoTest, AnEmptyLockLeftByAKillDoesNotStopTheFirstRunsValues)
{
    writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("data"), QStringLiteral("7")});
    writeFlag("0");
    const QString store = registry::storePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    // The store's folder is made first, since the fixture leaves it absent, and a zero-byte lock
    // is placed beside the store.
    ASSERT_TRUE(textfile::writeBytes(store + QStringLiteral(".lock"), QByteArray()));
    readInfo();
    EXPECT_EQ(testutil::readAll(flagFile()), QByteArray("1\r\n"));
    EXPECT_EQ(regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath07")).toString(),
              ModData::AppPath + QString(72, QLatin1Char('*')));
    EXPECT_TRUE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProName07")).isValid());
    QCoreApplication::processEvents();   // the settings' reports are queued
    EXPECT_EQ(cap.count(QStringLiteral("settings")), 0);
}

TEST_F(ReadInfoTest, UnreadableFirstRunFlagIsReportedAndNothingWritten)
{
    writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("data"), QStringLiteral("7")});
    ASSERT_TRUE(QDir().mkpath(flagFile()));   // there, but no file to read
    readInfo();
    // ver.txt is valid and names a data folder without an information file; the flag path is a
    // folder, so its read fails.
    EXPECT_EQ(cap.count(QStringLiteral("readInfo")), 2);   // the information file and the flag
    // A flag that cannot be read counts as no first run.
    EXPECT_FALSE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath07")).isValid());
}

TEST_F(ReadInfoTest, DamagedFilesKeepDefaultsAndAreReportedOnceEach)
{
    // Reading ver.txt through this link yields zero bytes without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ModData::AppPath + QStringLiteral("/ver.txt")));
    readInfo();
    EXPECT_EQ(ModData::MakerInfo[1], readinfo::makerInfoDefaults()[1].trimmed());
    ASSERT_FALSE(cap.reports.isEmpty());
    EXPECT_EQ(cap.count(QStringLiteral("readInfo")), cap.reports.size());
    // The first report is a path access error.
    EXPECT_EQ(cap.reports[0].number, errorhook::kPathAccess);
    int aboutVer = 0;
    for (const auto &r : cap.reports) aboutVer += r.text.endsWith(QStringLiteral("/ver.txt"));
    EXPECT_EQ(aboutVer, 1);
}

TEST_F(ReadInfoTest, ValueNamesTakeTheLastTwoDigitsOfTheModuleNumber)
{
    // Only the last two digits are kept, zero-padded: 7 gives "07", 123 gives "23".
    EXPECT_EQ(readinfo::regValueSuffix(7), QStringLiteral("07"));
    EXPECT_EQ(readinfo::regValueSuffix(12), QStringLiteral("12"));
    EXPECT_EQ(readinfo::regValueSuffix(123), QStringLiteral("23"));
    EXPECT_EQ(readinfo::regValueSuffix(0), QStringLiteral("00"));

    writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("data"), QStringLiteral("123")});
    writeFlag("0");
    readInfo();
    EXPECT_TRUE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath23")).isValid());
    EXPECT_TRUE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProName23")).isValid());
}

TEST_F(ReadInfoTest, RegistryKeyNameOnlyWithoutSeparators)
{
    // Null strings are written as empty lines, so only the brand and the key entry carry text.
    QStringList info(makerinfo::kRegistryKey + 1);
    info[makerinfo::kBrand] = QStringLiteral("b");
    info[makerinfo::kRegistryKey] = QStringLiteral("mykey");
    writeVer({QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("data"), QStringLiteral("7")});
    writeInfo(info);
    writeFlag("0");
    readInfo();
    EXPECT_TRUE(regValue(QStringLiteral("mykey"), QStringLiteral("ProPath07")).isValid());
    EXPECT_TRUE(cap.reports.isEmpty());

    // A key name with either separator is refused: values go under "qhyf" instead, and one
    // readInfo report is counted by a capture made just before the call.
    for (const QString &bad : {QStringLiteral("a\\b"), QStringLiteral("a/b")}) {
        QFile::remove(registry::storePath());
        info[makerinfo::kRegistryKey] = bad;
        writeInfo(info);
        writeFlag("0");
        ReportCapture local;
        readInfo();
        EXPECT_TRUE(regValue(QStringLiteral("qhyf"), QStringLiteral("ProPath07")).isValid()) << qPrintable(bad);
        EXPECT_EQ(local.count(QStringLiteral("readInfo")), 1) << qPrintable(bad);
    }
}
