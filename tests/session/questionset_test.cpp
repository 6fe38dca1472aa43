/*
 * Checks how questionset::InitShiTi builds a practice set from a list of four-character codes (two
 * digits of unit, two of question). For each code it copies the question's line from the unit's
 * question file and every step line of that question from the unit's steps file into the slot's
 * two set files, and it records the kept codes in ModData::TmCode and ModData::TmCount. The
 * fixture writes a three-unit bank into a temporary folder and collects every errorhook report, so
 * tests can compare the set files byte for byte and count reports. Later tests cover the parsers
 * the assembly depends on: question lines, codes, the paper table and paper lines. They also check
 * that a set whose files could not be written stops session::startLianXi.
 */
#include "session/paperline.h"
#include "session/papertable.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "workspace/steprecordbuilder.h"
#include "fulldisk.h"
#include "testutil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A small bank: unit 0 with questions of 2, 3 and 1 steps; unit 1 whose steps
// file ends inside its second question; unit 2 without files. Every step line
// names its unit, question and step, so a copy can be traced.
class SetAssembly : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ModData is global and shared by every test, so it is reset before DataDir is pointed at
        // this test's folder. DataDir ends in a slash, as the other callers here also pass it.
        ModData::resetAll();
        ModData::DataDir = tmp.path() + QStringLiteral("/");
        // Three units are counted, so unit 2 is inside the bank but has no files. A test below
        // lowers the count to 1 to show that files alone do not make a unit.
        ModData::UnitCount = 3;
        // Only the tag and number of each report are kept; the message text is ignored.
        errorhook::setReporter([this](const QString &tag, int32_t number, const QString &) {
            reports.append({tag, number});
        });
        // The fifth and sixth characters of each line (02, 03, 01) state the step count, and they
        // match the steps field. This keeps the question file and the steps file in agreement for
        // unit 0.
        unit(0, {{u"00000200在单元格A1中输入“合计”。", 2},
                 {u"00000300picture300500将表格按总分降序排列。|再保存。", 3},
                 {u"00000100", 1}});
        // Cutting one line leaves unit 1 with 2 + 3 - 1 = 4 step lines, so its second question
        // lacks its last step.
        unit(1, {{u"00000200第一题", 2}, {u"00000300第二题", 3}}, 1);
    }
    // The reporter captures this fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override { errorhook::setReporter(nullptr); }

    struct Q { const char16_t *line; int steps; };
    // Writes unit u's question and steps files; cutSteps drops that many
    // step lines from the end of the steps file.
    void unit(int u, const QList<Q> &questions, int cutSteps = 0)
    {
        QStringList tm, steps;
        for (int q = 0; q < questions.size(); ++q) {
            tm.append(QString::fromUtf16(questions[q].line));
            for (int s = 1; s <= questions[q].steps; ++s)
                steps.append(stepLine(u, q + 1, s));
        }
        // Drops cutSteps lines from the end. For unit 1 that is 5 lines minus 1, leaving 4 lines.
        steps = steps.mid(0, steps.size() - cutSteps);
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitTmFile(ModData::DataDir, u), tm));
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitStepFile(ModData::DataDir, u), steps));
        // Kept so that expectedTm can rebuild the exact question lines without reading the bank
        // back.
        tmLines[u] = tm;
    }
    static QString stepLine(int u, int q, int s)
    {
        // Field 1 holds u*100+q, a dash and the step; unit 1, question 2, step 3 gives "102-3".
        // Every step line is therefore distinct, and a step copied from the wrong place shows up
        // in the byte compare.
        return StepRecordBuilder()
            .raw(1, QString::number(u * 100 + q) + u'-' + QString::number(s))
            .stepCode(QStringLiteral("0001"))
            .answer(s)
            .build();
    }
    QByteArray expectedTm(const QList<int> &codes)
    {
        QStringList lines;
        // A code is u*100+q with q starting at 1, so 101 selects tmLines[1][0].
        for (int c : codes) lines.append(tmLines[c / 100][c % 100 - 1]);
        return crlf(lines);
    }
    QByteArray expectedSteps(const QList<QPair<int, int>> &codeSteps)
    {
        QStringList lines;
        for (const auto &cs : codeSteps)
            for (int s = 1; s <= cs.second; ++s) lines.append(stepLine(cs.first / 100, cs.first % 100, s));
        return crlf(lines);
    }
    static QByteArray crlf(const QStringList &lines)
    {
        QByteArray out;
        // The set files are expected in GBK, with CRLF after every line including the last.
        for (const QString &l : lines) out += textfile::encodeGbk(l) + "\r\n";
        return out;
    }
    QByteArray setFile(bool steps, int slot = setslot::kShared) const
    {
        return testutil::readAll(steps ? bankfiles::setStepFile(ModData::DataDir, slot)
                                       : bankfiles::setTmFile(ModData::DataDir, slot));
    }
    QList<int> tmCodes() const
    {
        QList<int> out;
        // TmCode is used from index 1 through TmCount.
        for (int k = 1; k <= ModData::TmCount; ++k) out.append(ModData::TmCode[size_t(k)]);
        return out;
    }

    testutil::TempDir tmp;
    QStringList tmLines[3];
    QList<QPair<QString, int32_t>> reports;
};

}  // namespace

TEST_F(SetAssembly, CopiesQuestionLinesAndStepsByteForByte)
{
    // Duplicates are kept and list order is followed: question 3 appears twice, with its single
    // step copied each time.
    questionset::InitShiTi(QStringLiteral("0003000100020003"), setslot::kShared);
    EXPECT_EQ(tmCodes(), (QList<int>{3, 1, 2, 3}));
    EXPECT_EQ(setFile(false), expectedTm({3, 1, 2, 3}));
    EXPECT_EQ(setFile(true), expectedSteps({{3, 1}, {1, 2}, {2, 3}, {3, 1}}));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(SetAssembly, LeavesOutQuestionsItCannotCopyWholeFromBothFiles)
{
    // 0004 past the unit's end, 0102 steps cut short, 0201 unit without
    // files, 0301 and 9901 no such unit.
    questionset::InitShiTi(QStringLiteral("000400020102020101010301990100010201"), 7);
    // Survivors keep list order. The setEntries check below gives their 1-based positions in the
    // list: 0002 is the 2nd code, 0101 the 5th and 0001 the 8th.
    EXPECT_EQ(tmCodes(), (QList<int>{2, 101, 1}));
    EXPECT_EQ(setFile(false, 7), expectedTm({2, 101, 1}));
    EXPECT_EQ(setFile(true, 7), expectedSteps({{2, 3}, {101, 2}, {1, 2}}));
    // The second 0201 of the list adds no second report.
    ASSERT_EQ(reports.size(), 1);   // the missing unit files, reported once
    EXPECT_EQ(reports[0].first, u"initshiti");
    EXPECT_EQ(reports[0].second, errorhook::kFileNotFound);
    // Writers that pair flags with questions by position find each question's entry.
    EXPECT_EQ(questionset::setEntries(QStringLiteral("000400020102020101010301990100010201")),
              (QList<int>{2, 5, 8}));
}

// A blank question line, or one whose step count is 0, is no question: it is
// left out of both set files, so no question of the set has no steps.
TEST_F(SetAssembly, BlankAndStepLessQuestionLinesAreLeftOut)
{
    // The three middle lines are blank, all spaces, or state 00 steps, and none of them has step
    // lines. The steps file therefore holds 1 + 2 = 3 lines.
    unit(2, {{u"00000100第一题", 1}, {u"", 0}, {u"          ", 0}, {u"00000000无步骤", 0}, {u"00000200第五题", 2}});
    // The codes are 0201, 0202, 0203, 0204, 0205, 0202 and 0201. Only positions 1, 5 and 7 name
    // real questions.
    const QString list = QStringLiteral("0201020202030204020502020201");
    questionset::InitShiTi(list, setslot::kShared);
    EXPECT_EQ(tmCodes(), (QList<int>{201, 205, 201}));
    EXPECT_EQ(setFile(false), expectedTm({201, 205, 201}));
    EXPECT_EQ(setFile(true), expectedSteps({{201, 1}, {205, 2}, {201, 1}}));
    // Blank questions are dropped silently, unlike missing unit files.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(questionset::setEntries(list), (QList<int>{1, 5, 7}));
}

TEST_F(SetAssembly, QuestionZeroIsTheUnitsFirstQuestion)
{
    // Stored lists may name a unit's first question as 00.
    questionset::InitShiTi(QStringLiteral("0000000201000003"), setslot::kShared);
    // TmCode keeps 0 and 100 as written in the list. The copied lines and steps, however, are
    // those of question 1 of each unit.
    EXPECT_EQ(tmCodes(), (QList<int>{0, 2, 100, 3}));
    EXPECT_EQ(setFile(false), expectedTm({1, 2, 101, 3}));
    EXPECT_EQ(setFile(true), expectedSteps({{1, 2}, {2, 3}, {101, 2}, {3, 1}}));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(questionset::setEntries(QStringLiteral("0000000201000003")), (QList<int>{1, 2, 3, 4}));
}

TEST_F(SetAssembly, DamagedUnitFilesAreLeftOutAndReportedOnce)
{
    // Unit 0's steps file a link to a device, unit 1's question file a FIFO.
    const QString steps = bankfiles::unitStepFile(ModData::DataDir, 0);
    ASSERT_TRUE(QFile::remove(steps));
    // Reading this file never ends on its own. The test expects unit 0 to be dropped with a
    // kPathAccess report instead.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), steps));
    const QString tm = bankfiles::unitTmFile(ModData::DataDir, 1);
    ASSERT_TRUE(QFile::remove(tm));
    // Opening a FIFO for reading blocks until a writer appears, so the test only finishes if the
    // assembly never waits on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tm).constData(), 0600), 0);
    // The list names unit 0 twice and unit 1 once, and both units are damaged, so nothing is
    // copied.
    questionset::InitShiTi(QStringLiteral("000101010002"), 19);
    EXPECT_EQ(ModData::TmCount, 0);
    EXPECT_TRUE(setFile(false).isEmpty());
    ASSERT_EQ(reports.size(), 2);   // one a unit, from the assembly alone
    EXPECT_EQ(reports[0].second, errorhook::kPathAccess);
    EXPECT_EQ(reports[1].second, errorhook::kPathAccess);
}

TEST_F(SetAssembly, LeavesOutUnitsTheBankDoesNotCount)
{
    // Unit 1's files exist, but the paper table counts one unit only.
    ModData::UnitCount = 1;
    // Of 0101, 0001 and 0101 only the middle code is kept, which is why its entry is 2.
    questionset::InitShiTi(QStringLiteral("010100010101"), setslot::kShared);
    EXPECT_EQ(tmCodes(), (QList<int>{1}));
    EXPECT_EQ(setFile(false), expectedTm({1}));
    EXPECT_EQ(setFile(true), expectedSteps({{1, 2}}));
    EXPECT_EQ(questionset::setEntries(QStringLiteral("010100010101")), (QList<int>{2}));
}

TEST_F(SetAssembly, CountsWholeCodesOnly)
{
    struct Case { const char16_t *list; int count; };
    // Only whole four-character codes count, and 1 to 3 trailing characters are ignored. For
    // example, 15 characters give 3 codes.
    const Case cases[] = {
        {u"", 0}, {u"000", 0}, {u"0001", 1}, {u"000100", 1},
        {u"0001000200", 2}, {u"00010002000300", 3}, {u"000100020003000", 3},
    };
    for (const Case &c : cases) {
        const QString list = QString::fromUtf16(c.list);
        EXPECT_EQ(question::codeCount(list), c.count) << list.toStdString();
        questionset::InitShiTi(list, setslot::kShared);
        EXPECT_EQ(ModData::TmCount, c.count) << list.toStdString();
        // The question file holds exactly one line per counted code.
        EXPECT_EQ(textfile::readLines(bankfiles::setTmFile(ModData::DataDir, setslot::kShared))->size(), c.count);
    }
}

TEST_F(SetAssembly, EmptyListGivesTwoEmptyFiles)
{
    // A non-empty set is built first, so the empty list must truncate existing files rather than
    // find them empty already.
    questionset::InitShiTi(QStringLiteral("0001"), setslot::kShared);
    ASSERT_FALSE(setFile(true).isEmpty());
    // A marker value that shows an empty list resets TmCount but does not clear TmCode.
    ModData::TmCode[1] = 77;
    questionset::InitShiTi(QString(), setslot::kShared);
    EXPECT_EQ(ModData::TmCount, 0);
    EXPECT_TRUE(setFile(true).isEmpty());
    EXPECT_TRUE(setFile(false).isEmpty());
    EXPECT_TRUE(QFile::exists(bankfiles::setStepFile(ModData::DataDir, setslot::kShared)));
    EXPECT_EQ(ModData::TmCode[1], 77);   // entries past the set are left alone
}

TEST_F(SetAssembly, HoldsAtMost500Questions)
{
    // Question 3 has one step, so 500 kept questions give 500 step lines as well. The 501st code
    // is dropped.
    questionset::InitShiTi(QStringLiteral("0003").repeated(501), setslot::kShared);
    EXPECT_EQ(ModData::TmCount, 500);
    EXPECT_EQ(textfile::readLines(bankfiles::setTmFile(ModData::DataDir, setslot::kShared))->size(), 500);
    EXPECT_EQ(textfile::readLines(bankfiles::setStepFile(ModData::DataDir, setslot::kShared))->size(), 500);
}

TEST_F(SetAssembly, RefusesSlotsOfTheBankItself)
{
    const QString unitSteps = bankfiles::unitStepFile(ModData::DataDir, 0);
    const QByteArray before = testutil::readAll(unitSteps);
    // A nonzero count shows that a refused slot still clears the set.
    ModData::TmCount = 9;
    // Writing here would overwrite the bank's own file, so the test compares its bytes before and
    // after.
    questionset::InitShiTi(QStringLiteral("0001"), setslot::kFirstUnit);   // unit 0's own files
    EXPECT_EQ(testutil::readAll(unitSteps), before);
    EXPECT_EQ(ModData::TmCount, 0);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last().first, u"initshiti");
}

TEST_F(SetAssembly, SetWhoseFilesCannotBothBeWrittenIsNotStarted)
{
    // A good set is written first, so each failure can be checked against bytes that must survive.
    ASSERT_TRUE(questionset::InitShiTi(QStringLiteral("0001"), 19));
    const QByteArray oldSteps = setFile(true), oldTm = setFile(false);
    QStringList notices;
    progress::setWriteFailedNotice([&](const QString &text) { notices.append(text); });
    bool started = false;
    session::setStartHandOver([&](session::StartTarget) { started = true; });

    // The question file cannot be written (the steps file can), then the disk is full.
    const QString tmPath = bankfiles::setTmFile(ModData::DataDir, 19);
    // Only the question file fails, while its partner would succeed. Both files must still keep
    // their old bytes.
    textfile::setWriteHook([&](const QString &path) { return path != tmPath; });
    const std::function<bool()> failures[] = {
        [] { return questionset::InitShiTi(QStringLiteral("00020003"), 19); },
        [] {
            // The hook is removed first, so this case fails from the full disk alone.
            textfile::setWriteHook(nullptr);
            testutil::FullDisk disk(0);
            // When no full disk can be set up, the lambda yields false without calling InitShiTi.
            return disk.active() && questionset::InitShiTi(QStringLiteral("00020003"), 19);
        },
    };
    for (const auto &fail : failures) {
        reports.clear();
        notices.clear();
        EXPECT_FALSE(fail());
        EXPECT_EQ(ModData::TmCount, 0);
        EXPECT_EQ(setFile(true), oldSteps);
        EXPECT_EQ(setFile(false), oldTm);
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.first(), (QPair<QString, int32_t>{QStringLiteral("initshiti"), errorhook::kPathAccess}));
        EXPECT_EQ(notices, QStringList{progress::writeFailedText()});

        // These values mimic a wrong-question paper set in progress. startLianXi must refuse it,
        // leave CurTmNo untouched and report under its own tag.
        ModData::SetKind = setkind::kPaperWrong;
        ModData::SetIndex = 17;
        ModData::CurTmNo = 7;
        EXPECT_FALSE(session::startLianXi());
        EXPECT_FALSE(started);
        EXPECT_EQ(ModData::CurTmNo, 7);
        EXPECT_EQ(reports.last().first, u"startlianxi");
    }
    textfile::setWriteHook(nullptr);
    progress::setWriteFailedNotice(nullptr);
    session::setStartHandOver(nullptr);
}

// Something other than a plain file at a set file is a damaged bank, not a
// full disk: the candidate is told which file, and it is left in place.
TEST_F(SetAssembly, ASetFileThatIsNoPlainFileIsToldAsADamagedBank)
{
    // A plain file outside the bank serves as a link target. The final check shows that nothing
    // was written through the link.
    const QString target = tmp.path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(textfile::writeLines(target, {QStringLiteral("x")}));
    // Each case names the slot, which of the two set files, the function that plants an obstacle
    // at that path, and the file name the notice must show.
    struct Case { const char *what; int slot; bool tmFile; std::function<bool(const QString &)> plant; const char *name; };
    const Case cases[] = {
        {"a fifo at a paper's steps", 0, false,
         [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, "288800.mxy"},
        {"a folder at a paper's questions", 0, true, [](const QString &p) { return QDir().mkpath(p); }, "288850.mxy"},
        {"a link at the shared slot's steps", 19, false,
         [&](const QString &p) { return QFile::link(target, p); }, "288819.mxy"},
        {"a paper's steps past the size a reader takes", 0, false,
         [](const QString &p) {   // sparse: no disk space taken
             QFile f(p);
             // On a new file, resize makes a sparse file one byte past 64 MiB, which the case text
             // calls past the size a reader takes.
             return f.open(QIODevice::WriteOnly) && f.resize(64 * 1024 * 1024 + 1);
         },
         "288800.mxy"},
        {"a paper's questions past the size a reader takes", 0, true,
         [](const QString &p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(64 * 1024 * 1024 + 1);
         },
         "288850.mxy"},
    };
    QStringList notices;
    progress::setWriteFailedNotice([&](const QString &text) { notices.append(text); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.tmFile ? bankfiles::setTmFile(ModData::DataDir, c.slot)
                                      : bankfiles::setStepFile(ModData::DataDir, c.slot);
        // Pins the path's file name, so the notice checks below test a known name.
        ASSERT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(c.name));
        // Both set files are removed, so the planted obstacle is the only thing at either path.
        QFile::remove(bankfiles::setStepFile(ModData::DataDir, c.slot));
        QFile::remove(bankfiles::setTmFile(ModData::DataDir, c.slot));
        ASSERT_TRUE(c.plant(path));
        // The type of the obstacle is recorded, so the test can show afterwards that it was not
        // replaced by a plain file.
        const QFileInfo before(path);
        notices.clear();
        EXPECT_FALSE(questionset::InitShiTi(QStringLiteral("00010002"), int16_t(c.slot)));
        EXPECT_EQ(ModData::TmCount, 0);
        ASSERT_EQ(notices.size(), 1);
        // The notice must equal bankDamagedText for the path exactly, and it must contain the file
        // name and two fixed phrases.
        EXPECT_EQ(notices[0], questionset::bankDamagedText(path));
        EXPECT_TRUE(notices[0].contains(QString::fromLatin1(c.name))) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("题库文件"))) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("已损坏"))) << notices[0].toStdString();
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        // Clean-up, because later cases reuse slot 0 and must start with no file there.
        if (after.isDir()) QDir(path).removeRecursively(); else QFile::remove(path);
    }
    EXPECT_EQ(testutil::readAll(target), QByteArray("x\r\n"));
    progress::setWriteFailedNotice(nullptr);
}
TEST(QuestionLineFormat, ParsesCountTextAndPicture)
{
    // The first four characters are skipped, and the next two give the step count. A count that is
    // not digits reads as 0, while " 9" reads as 9.
    struct Case { const char16_t *line; int steps; bool picture; const char16_t *pic; const char16_t *text; };
    const Case cases[] = {
        {u"000107选中A1。|再复制。", 7, false, u"", u"选中A1。|再复制。"},
        {u"000112picture300500排序。", 12, true, u"300500", u"排序。"},
        {u"0001 9x", 9, false, u"", u"x"},
        {u"0001AB文本", 0, false, u"", u"文本"},
        {u"0001-3文本", 0, false, u"", u"文本"},
        {u"0001", 0, false, u"", u""},
        {u"000101Picture", 1, false, u"", u"Picture"},
        {u"000101picture../../x", 1, true, u"", u"x"},   // no path out of the data folder
    };
    for (const Case &c : cases) {
        const QuestionLine q = QuestionLine::parse(QString::fromUtf16(c.line));
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        EXPECT_EQ(q.stepCount, c.steps);
        EXPECT_EQ(q.hasPicture, c.picture);
        EXPECT_EQ(q.picture, QString::fromUtf16(c.pic));
        EXPECT_EQ(q.text, QString::fromUtf16(c.text));
    }
    // textLines splits the text at each '|'.
    EXPECT_EQ(QuestionLine::parse(QStringLiteral("000101a|b")).textLines(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(QuestionCodes, TextAndNumbers)
{
    // codeText pads to four digits. codeAt counts from 1, and a partial last code gives a null
    // string.
    EXPECT_EQ(question::codeText(312), u"0312");
    EXPECT_EQ(question::codeText(5), u"0005");
    EXPECT_EQ(question::codeText(1999), u"1999");
    EXPECT_EQ(question::codeNumber(QStringLiteral("0312")), 312);
    EXPECT_EQ(question::codeAt(QStringLiteral("03120005"), 2), u"0005");
    EXPECT_EQ(question::codeAt(QStringLiteral("0312000"), 2), QString());
}

TEST(PaperTableFile, ReadsCountsUnitsAndPapers)
{
    testutil::TempDir tmp;
    const QString path = bankfiles::paperTableFile(tmp.path() + QStringLiteral("/"));
    // The first line gives 2 papers and 3 units. The second gives two-digit question counts per
    // unit: 4, 5 and 12. Each line after that is one paper of 40 codes.
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("0203"), QStringLiteral("040512"),
                                            QStringLiteral("0001").repeated(40), QStringLiteral("0102").repeated(40)}));
    const PaperTable t = PaperTable::read(path);
    EXPECT_EQ(t.paperCount, 2);
    EXPECT_EQ(t.unitCount, 3);
    EXPECT_EQ(t.unitQuestionCount(0), 4);
    EXPECT_EQ(t.unitQuestionCount(2), 12);
    EXPECT_EQ(t.unitQuestionCount(3), 0);
    // Papers are counted from 0, so index 1 is the second line of codes and index 2 is past the
    // two papers.
    EXPECT_EQ(t.paperCodes(1), QStringLiteral("0102").repeated(40));
    EXPECT_EQ(t.paperCodes(2), QString());

    // A table file that does not exist reads as zero papers and zero units.
    const PaperTable missing = PaperTable::read(tmp.path(QStringLiteral("none.mxy")));
    EXPECT_EQ(missing.paperCount, 0);
    EXPECT_EQ(missing.unitCount, 0);
}

// Each unit's pair on the counts line reads as its leading number; only
// digits with blanks around them count as a plain, readable count.
TEST(PaperTableFile, UnitCountsAreTheLeadingNumberOfEachPair)
{
    const struct {
        const char *line;
        int unit;
        int questions;
        bool readable;
    } cases[] = {
        {"0512", 1, 12, true},  {" 5", 0, 5, true},   {"5 ", 0, 5, true},   {"12345", 2, 5, true},
        {"1x", 0, 1, false},    {"x1", 0, 0, false},  {"-3", 0, 0, false},  {"  ", 0, 0, false},
        {"0512", 2, 0, false},  {"0512", -1, 0, false}, {"2.5", 0, 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.line) + " unit " + std::to_string(c.unit));
        // The unit's pair starts at character 2*unit. For "12345", unit 2 gets just "5". " 5"
        // reads as 5, "1x" reads as 1 but is unreadable, and a unit off the line reads as 0.
        const PaperTable::UnitCount n = PaperTable::unitCountOn(QString::fromLatin1(c.line), c.unit);
        EXPECT_EQ(n.questions, c.questions);
        EXPECT_EQ(n.readable, c.readable);
    }
}

TEST(PaperLine, FortyCodesOfTheBankWithoutTheBlanksAround)
{
    PaperTable t;
    t.unitCount = 2;
    // Only units 0 and 1 exist, so the third count is never consulted.
    t.unitCountsLine = QStringLiteral("050304");   // a count for a third unit the table does not have
    QString good;
    // Alternates 0005, the last of unit 0's five questions, with 0103, the last of unit 1's three.
    for (int k = 0; k < 40; ++k) good += k % 2 ? QStringLiteral("0103") : QStringLiteral("0005");
    struct Case { QString line; bool accepted; };
    const Case cases[] = {
        {good, true},
        {QStringLiteral(" ") + good, true},             // one reading: the blanks are no part of it
        {good + QStringLiteral("  "), true},
        {QStringLiteral("0000") + good.mid(4), true},   // question 00: the first
        {good.left(156), false},
        {good + QStringLiteral("0001"), false},
        {good.left(80) + QStringLiteral(" ") + good.mid(80), false},
        {QStringLiteral("0006") + good.mid(4), false},  // past unit 0's 5
        {QStringLiteral("0201") + good.mid(4), false},  // no unit 2, though line 2 counts its questions
        {QStringLiteral("0a01") + good.mid(4), false},
        {QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // An accepted line comes back trimmed, as exactly 160 characters of codes.
        const auto codes = paperline::accept(c.line, t);
        EXPECT_EQ(codes.has_value(), c.accepted);
        if (codes) { EXPECT_EQ(*codes, c.line.trimmed()); }
    }
}

TEST(PaperLine, RowsReadTheTableOrTheSavedRandomPapers)
{
    testutil::TempDir tmp;
    const QString dataDir = tmp.path(QStringLiteral("data")) + QStringLiteral("/");
    const QString appPath = tmp.path(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(dataDir) && QDir().mkpath(appPath + QStringLiteral("/ksdata")));
    const QString a = QStringLiteral("0001").repeated(40), b = QStringLiteral("0102").repeated(40);
    ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(dataDir),
                                     {QStringLiteral(" 0202 "), QStringLiteral("0303"), a, QStringLiteral("  ") + b, a}));
    ASSERT_TRUE(textfile::writeLines(bankfiles::ksDataFile(appPath, filenum::kRandomPapers),
                                     {b + QStringLiteral(" "), QStringLiteral("0001")}));
    struct Case { int row; std::optional<QString> codes; };
    const Case cases[] = {
        {0, a}, {1, b},
        {2, std::nullopt},    // past the table's two papers, though its line is there
        {20, b},              // the newest random paper
        {21, std::nullopt},   // a line of one code
        {22, std::nullopt},   // no such line
        {-1, std::nullopt}, {30, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(paperline::read(dataDir, appPath, c.row), c.codes);
    }
    // A data folder that does not exist gives no paper even for row 0.
    EXPECT_EQ(paperline::read(tmp.path(QStringLiteral("none/")), appPath, 0), std::nullopt);
}

TEST(PaperTableFile, DamagedTableReadsAsMissingAndIsReported)
{
    testutil::TempDir tmp;
    QList<int32_t> reports;
    errorhook::setReporter([&](const QString &, int32_t n, const QString &) { reports.append(n); });
    const QString path = bankfiles::paperTableFile(tmp.path() + QStringLiteral("/"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));   // once read until memory ran out
    // The endless file must be given up after one kPathAccess report, leaving an empty table.
    const PaperTable t = PaperTable::read(path);
    EXPECT_EQ(t.paperCount, 0);
    EXPECT_EQ(t.unitCount, 0);
    EXPECT_TRUE(t.paperLines.isEmpty());
    EXPECT_EQ(reports, QList<int32_t>{errorhook::kPathAccess});
    errorhook::setReporter(nullptr);
}
