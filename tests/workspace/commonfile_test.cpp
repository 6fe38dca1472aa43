/*
 * Tests reading numbered text lines from bank files. commonfile finds a line by its
 * three-character number field and splits the text into alternatives and items. lineindex keeps an
 * index of line positions per path, and these tests require that it returns the same lines as a
 * full read and decode. They also require that it notices files rewritten after a lookup, reads
 * damaged files as missing and reports each damage once. The index is shared by all tests, so each
 * starts with lineindex::clear(). Tests that change its time handling put the setting back from a
 * local destructor, which runs even when an ASSERT leaves early.
 */
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/textfile.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecord.h"
#include "testutil.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    // Truncating write of exact bytes, so the invalid GBK sequences and the missing final line end
    // reach the disk unchanged.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The file's bytes written over in place, never cut short on the way, as a
// program that keeps the size may write them. (A file cut and written again
// makes some file systems flush it to the disk at its close, which a busy
// disk makes slow.)
void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ReadWrite does not truncate on open, so the old bytes stay until they are written over. The
    // resize afterwards drops any tail when the new content is shorter, and does nothing when the
    // size is kept.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.resize(bytes.size()));
}

class CommonFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lineindex::clear();
        path = bankfiles::commonFile(tmp.path() + QLatin1Char('/'));
        // Four lines, the second with an empty item between its bars, so the item splitting can be
        // checked against the file's own text.
        ASSERT_TRUE(textfile::writeLines(path, {
            QStringLiteral("001甲|乙|丙"),
            QStringLiteral("002一|二||三"),
            QStringLiteral("003=SUM(A1:A3)"),
            QStringLiteral("004最后一行"),
        }));
    }
    testutil::TempDir tmp;
    QString path;
};

}  // namespace

TEST_F(CommonFileTest, LooksUpLinesByTheirNumberField)
{
    struct Case { const char16_t *field; const char16_t *text; };
    const Case cases[] = {
        {u"000", u""},                 // no line, file not needed
        {u"001", u"甲|乙|丙"},
        {u"003", u"=SUM(A1:A3)"},
        {u"004", u"最后一行"},
        {u"005", u"最后一行"},         // past the end: the last line
        {u"999", u"最后一行"},
        {u"00A", u"最后一行"},         // number 0: read to the end
        {u"", u"最后一行"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf16(c.field);
        EXPECT_EQ(commonfile::textFor(path, field), QString::fromUtf16(c.text)) << field.toStdString();
    }
    // lineFor keeps the number prefix that textFor drops.
    EXPECT_EQ(commonfile::lineFor(path, QStringLiteral("002")), u"002一|二||三");
    EXPECT_EQ(commonfile::textOfLine(path, 3), u"=SUM(A1:A3)");
    // initialTextFor keeps what comes before the first bar, the whole text when there is no bar,
    // and empty text for "000".
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("001")), u"甲");
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("003")), u"=SUM(A1:A3)");
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("000")), QString());
}

TEST_F(CommonFileTest, MissingOrEmptyFileGivesEmptyText)
{
    EXPECT_EQ(commonfile::textFor(tmp.path(QStringLiteral("none.mxy")), QStringLiteral("001")), QString());
    const QString empty = tmp.path(QStringLiteral("empty.mxy"));
    writeRaw(empty, {});
    EXPECT_EQ(commonfile::textFor(empty, QStringLiteral("001")), QString());
    // Splitting empty text gives one empty item, not an empty list.
    EXPECT_EQ(commonfile::items(commonfile::textFor(empty, QStringLiteral("001"))), QStringList{QString()});
}

TEST(CommonFileText, AlternativesAndItems)
{
    // alternatives splits at the first bar only, so the second half keeps its own bars. Without a
    // bar both halves are the whole text.
    const auto two = commonfile::alternatives(QStringLiteral("甲|乙|丙"));
    EXPECT_EQ(two.first, u"甲");
    EXPECT_EQ(two.second, u"乙|丙");
    const auto one = commonfile::alternatives(QStringLiteral("abc"));
    EXPECT_EQ(one.first, u"abc");
    EXPECT_EQ(one.second, u"abc");
    EXPECT_EQ(commonfile::items(QStringLiteral("甲|乙|丙")).size(), 3);
    // Empty items between adjacent bars are kept, so "一|二||三" gives four items.
    EXPECT_EQ(commonfile::items(QStringLiteral("一|二||三")),
              (QStringList{QStringLiteral("一"), QStringLiteral("二"), QString(), QStringLiteral("三")}));
    EXPECT_EQ(commonfile::items(QStringLiteral("x")), QStringList{QStringLiteral("x")});
}

TEST(LineIndex, GivesTheSameLinesAsAFullRead)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("mixed.mxy"));
    // Every kind of line end, blank lines, Chinese text, invalid bytes next to
    // a line end and no final line end.
    const QByteArray bytes = QByteArray("001\xD6\xD0\xCE\xC4\r\n")
                           + "002plain\n"
                           + "\r\n"
                           + "004cr\r"
                           + "005bad\x81\r\n"
                           + "006\xFF|\xD6\xD0\n"
                           + "\n"
                           + "008last";
    writeRaw(path, bytes);
    const QStringList lines = textfile::splitLines(textfile::decodeGbk(bytes));
    ASSERT_EQ(lineindex::lineCount(path), lines.size());
    for (int n = -1; n <= lines.size() + 2; ++n) {
        const QString expected = (n >= 1 && n <= lines.size()) ? lines[n - 1] : lines.last();
        EXPECT_EQ(lineindex::lineUpTo(path, n).value_or(QStringLiteral("<none>")), expected) << n;
    }
    EXPECT_EQ(lineindex::splitRawLines(bytes).size(), lines.size());
}

TEST(LineIndex, SeesAFileThatChanged)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("steps.mxy"));
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(steprecord::readStepLine(path, 3), u"b");
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ccc")}));
    EXPECT_EQ(steprecord::readStepLine(path, 3), u"ccc");
    // A writer that keeps the size tells the index itself.
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("zzz")}));
    lineindex::invalidate(path);
    EXPECT_EQ(steprecord::readStepLine(path, 1), u"x");
    QFile::remove(path);
    // Once the file is removed, a lookup gives empty text.
    EXPECT_EQ(steprecord::readStepLine(path, 1), QString());
}

TEST(LineIndex, ReadsALeadByteAtTheEndAsTheFileReadersDo)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString bad(QChar::ReplacementCharacter);
    struct Case { QByteArray bytes; QString last; QString lastText; };
    const Case cases[] = {
        {"001abc\r\n002def\r\n\x81", bad, QString()},
        {"001abc\r\n002def\r\n003gh\x81", QStringLiteral("003gh") + bad, QStringLiteral("gh") + bad},
    };
    for (const Case &c : cases) {
        // Each case is named after its bytes in hex, so the two files never share a path or an
        // index entry.
        const QString path = tmp.path(QString::fromLatin1(c.bytes.toHex()));
        writeRaw(path, c.bytes);
        EXPECT_EQ(textfile::readLines(path).value_or(QStringList()).size(), 3);
        EXPECT_EQ(lineindex::lineCount(path), 3);
        for (const char16_t *field : {u"003", u"009"}) {
            EXPECT_EQ(commonfile::lineFor(path, QString::fromUtf16(field)), c.last);
            EXPECT_EQ(commonfile::textFor(path, QString::fromUtf16(field)), c.lastText);
        }
    }
}

// Another program rewrites the file, keeping its size, straight after a
// lookup. The file system's clock may not tell the two writes apart.
TEST(LineIndex, NoticesASameSizeRewriteStraightAfterALookup)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("steps.mxy"));
    // Every line ends with CR LF, including the last.
    auto bytesOf = [](const QList<QByteArray> &lines) { return lines.join("\r\n") + "\r\n"; };
    using Change = void (*)(QList<QByteArray> &lines, int n);
    // Moving the first line to the end shifts every line up by one. The bytes change everywhere
    // while the size stays the same.
    const Change moveAll = [](QList<QByteArray> &l, int) { l.move(0, l.size() - 1); };
    enum class Clock { AsItIs, TooCoarse, SavedLater };
    struct Case { const char *what; int lineCount; int rounds; Change change; Clock clock; };
    const Case cases[] = {
        {"small file, every line moved", 40, 2000, moveAll, Clock::AsItIs},
        {"small file, every line moved, coarse clock", 40, 500, moveAll, Clock::TooCoarse},
        {"large file, every line moved, coarse clock", 8000, 100, moveAll, Clock::TooCoarse},
        // Only the lines around the one asked for change.
        {"large file, the line swapped with the next, coarse clock", 8000, 200,
         [](QList<QByteArray> &l, int n) { l.swapItemsAt(n - 1, n); }, Clock::TooCoarse},
        // Two lines made one (the CR LF between them replaced by as many
        // bytes): the line asked for keeps its place, under another number.
        {"large file, the first two lines joined, coarse clock", 8000, 200,
         [](QList<QByteArray> &l, int) { l[0] += "--" + l[1]; l.removeAt(1); }, Clock::TooCoarse},
        {"large file, two lines joined far from most checks, saved a second later", 8000, 50,
         [](QList<QByteArray> &l, int) { l[600] += "--" + l[601]; l.removeAt(601); }, Clock::SavedLater},
    };
    // Puts file times back into use even when an ASSERT returns early from the loop.
    struct Restore { ~Restore() { lineindex::setTimesIgnored(false); } } restore;
    for (const Case &c : cases) {
        // TooCoarse has the index ignore file times, so it must catch the rewrite by other means.
        lineindex::setTimesIgnored(c.clock == Clock::TooCoarse);
        QList<QByteArray> base;   // lengths differ from line to line
        for (int i = 1; i <= c.lineCount; ++i)
            base << QByteArray::number(i % 1000).rightJustified(3, '0') + QByteArray(i % 7, 'x');
        int wrong = 0;
        for (int r = 0; r < c.rounds; ++r) {
            // 7919 spreads the asked-for line over 1 to lineCount-1. For 40 lines, r=1 gives 1 +
            // 7919 % 39 = 3. Keeping n below lineCount keeps the swap of lines n and n+1 inside
            // the list.
            const int n = 1 + (r * 7919) % (c.lineCount - 1);
            QList<QByteArray> lines = base;
            overwrite(path, bytesOf(lines));
            // Looking the line up here puts the file in the index, so the lookup after the change
            // tests whether that entry is noticed as stale.
            wrong += lineindex::lineUpTo(path, n) != QString::fromLatin1(lines[n - 1]);
            c.change(lines, n);
            // Every change keeps the size: a move or swap keeps the bytes, and a join puts "--"
            // where the CR LF was.
            overwrite(path, bytesOf(lines));
            if (c.clock == Clock::SavedLater) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                // The modification time is put one second ahead, so this case's rewrite carries a
                // later stamp.
                ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(1),
                                          QFileDevice::FileModificationTime));
            }
            wrong += lineindex::lineUpTo(path, n) != QString::fromLatin1(lines[n - 1]);
        }
        // Both lookups of each round count, so 2 × rounds comparisons are made.
        EXPECT_EQ(wrong, 0) << c.what << ", of " << 2 * c.rounds << " lookups";
    }
}

TEST(LineIndex, DamagedFilesReadAsMissingAndAreReportedOnce)
{
    lineindex::clear();
    testutil::TempDir tmp;
    int reports = 0;
    errorhook::setReporter([&](const QString &, int32_t n, const QString &) {
        EXPECT_EQ(n, errorhook::kPathAccess);
        ++reports;
    });
    const QString zero = tmp.path(filenum::kCommonFile + bankfiles::kExtension);
    // /dev/zero gives bytes without end, and it is linked under the common file's own name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString fifo = tmp.path(QStringLiteral("fifo.mxy"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lineindex::lineUpTo(zero, 1), std::nullopt);
        EXPECT_EQ(lineindex::lineCount(zero), 0);
        // Three rounds of lookups on two damaged files give two reports, one per file. The zero
        // file reads as missing: no line and a count of 0.
        EXPECT_EQ(commonfile::textFor(fifo, QStringLiteral("001")), QString());
    }
    EXPECT_EQ(reports, 2);
    // Once the file reads again, new damage is reported again.
    ASSERT_TRUE(QFile::remove(zero));
    // Reading the file successfully clears its damage mark, so linking /dev/zero again makes the
    // third report.
    ASSERT_TRUE(textfile::writeLines(zero, {QStringLiteral("001甲")}));
    EXPECT_EQ(commonfile::textFor(zero, QStringLiteral("001")), u"甲");
    ASSERT_TRUE(QFile::remove(zero));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(commonfile::textFor(zero, QStringLiteral("001")), QString());
    EXPECT_EQ(reports, 3);
    // The reporter captures a local counter, so it is removed before the test returns.
    errorhook::setReporter(nullptr);
}

// A file whose last change lies far enough back is trusted on its stamp:
// those lookups read only the line, and a later write still shows in the
// stamp (its change time moves even when the modification time is put back).
TEST(LineIndex, TrustsTheStampOfAFileThatSettled)
{
    lineindex::clear();
    // A delay of 0 counts every file as settled at once, so the second round is answered from the
    // trusted stamp.
    lineindex::setSettleDelayMs(0);
    struct Restore { ~Restore() { lineindex::setSettleDelayMs(-1); } } restore;
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("steps.mxy"));
    QList<QByteArray> lines;
    // 3000 lines of a four-digit number and 0 to 4 y's, joined with no final line end.
    for (int i = 1; i <= 3000; ++i) lines << QByteArray::number(i).rightJustified(4, '0') + QByteArray(i % 5, 'y');
    writeRaw(path, lines.join("\r\n"));
    for (int round = 0; round < 2; ++round) {   // indexed, then trusted
        // Numbers 0 and 3001 fall outside 1-3000 and give the last line, in both rounds.
        for (int n : {0, 1, 2, 1500, 2999, 3000, 3001}) {
            const QByteArray expected = (n >= 1 && n <= 3000) ? lines[n - 1] : lines.last();
            EXPECT_EQ(lineindex::lineUpTo(path, n), QString::fromLatin1(expected)) << n;
        }
        EXPECT_EQ(lineindex::lineCount(path), 3000);
    }
    const QDateTime modified = QFileInfo(path).lastModified();
    lines.swapItemsAt(1499, 1500);
    writeRaw(path, lines.join("\r\n"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(lineindex::lineUpTo(path, 1500), QString::fromLatin1(lines[1499]));
}
