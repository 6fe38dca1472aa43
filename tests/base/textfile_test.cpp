/*
 * Tests for the text file layer: writing GBK with CRLF line ends and reading it back, splitting
 * lines, decoding a cut-off last pair, and round-tripping control bytes. They also cover which
 * paths a read accepts or refuses, and a file that grows while it is read. Each test works in its
 * own TempDir. Reports installs an errorhook reporter for one loop pass, so a test can check which
 * error numbers a read reports when its caller did not ask for the error.
 */
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TextFile, WritesGbkWithCrlfAndReadsItBack)
{
    testutil::TempDir tmp;
    const QString p = tmp.path(QStringLiteral("a.mxy"));
    ASSERT_TRUE(textfile::writeLines(p, {QStringLiteral("中文|x"), QString()}));
    // Each line, the empty last one included, is encoded to GBK and followed by CRLF, so two lines
    // give two CRLFs and no further terminator.
    EXPECT_EQ(testutil::readAll(p), QByteArray("\xD6\xD0\xCE\xC4|x\r\n\r\n"));
    auto lines = textfile::readLines(p);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("中文|x"), QString()}));
}

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(textfile::splitLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // A line end at the very end closes the last line and opens no empty one, so "a\r\n" gives one
    // line, not two.
    EXPECT_EQ(textfile::splitLines(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(textfile::splitLines(QString()).isEmpty());
}

TEST(TextFile, MissingFileReadsNothing)
{
    EXPECT_FALSE(textfile::readLines(QStringLiteral("/nonexistent/x.mxy")).has_value());
    EXPECT_FALSE(textfile::readFirstLine(QStringLiteral("/nonexistent/x.mxy")).has_value());
}

TEST(TextFile, DecodingNeverDropsALeadByteAtTheEnd)
{
    struct Case { QByteArray bytes; QStringList lines; };
    const QString bad(QChar::ReplacementCharacter);
    // In each case a byte that starts a pair but has no partner before the end of the data (or
    // before a line end) must come out as one replacement character, never vanish.
    const Case cases[] = {
        {"001abc\r\n002def\r\n\x81", {QStringLiteral("001abc"), QStringLiteral("002def"), bad}},
        {"003gh\x81", {QStringLiteral("003gh") + bad}},
        {"\xD6\xD0\x81\r\n", {QStringLiteral("中") + bad}},   // the line end is no trail byte
        {"\xD6\xD0\xCE", {QStringLiteral("中") + bad}},
        {"\xD6\xD0", {QStringLiteral("中")}},
    };
    testutil::TempDir tmp;
    const QString p = tmp.path(QStringLiteral("t.mxy"));
    // Each case is checked three ways: decoding bytes in memory, reading the whole file, and
    // reading only its first line; all three must agree.
    for (const Case &c : cases) {
        EXPECT_EQ(textfile::splitLines(textfile::decodeGbk(c.bytes)), c.lines) << c.bytes.toHex().constData();
        ASSERT_TRUE(textfile::writeBytes(p, c.bytes));
        EXPECT_EQ(textfile::readLines(p).value_or(QStringList()), c.lines) << c.bytes.toHex().constData();
        EXPECT_EQ(textfile::readFirstLine(p).value_or(QString()), c.lines.first());
    }
}

// The text check refuses what a save could not give back: control bytes and
// GBK's user-defined pairs (read as private-use characters) are text that a
// rewrite of the file keeps byte for byte.
TEST(TextFile, ControlBytesAndUserDefinedPairsAreKeptByARewrite)
{
    // Each case must pass isText and then come back unchanged through decodeGbk followed by
    // encodeGbk.
    const QByteArray cases[] = {
        "a\x01" "b\tc\x1a", "\x7f\x1b[0m", "\xAA\xA1\xAF\xFE", "\xF8\xA1\xFE\xFE", "\xA1\x40\xA7\xA0",
        "\xA2\xA1\xA6\xD9",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_TRUE(textfile::isText(bytes));
        EXPECT_EQ(textfile::encodeGbk(textfile::decodeGbk(bytes)), bytes);
    }
}

namespace {

// Collects the number of each error reported while it lives; the destructor clears the reporter,
// so later tests record nothing.
struct Reports {
    QList<int32_t> numbers;
    Reports()
    {
        errorhook::setReporter([this](const QString &, int32_t n, const QString &) { numbers.append(n); });
    }
    ~Reports() { errorhook::setReporter(nullptr); }
};

}  // namespace

TEST(TextFile, ReadsRegularFilesUpToTheLimitOnly)
{
    testutil::TempDir tmp;
    const QString regular = tmp.path(QStringLiteral("regular.mxy"));
    ASSERT_TRUE(textfile::writeLines(regular, {QStringLiteral("1")}));
    const QString folder = tmp.path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = tmp.path(QStringLiteral("fifo.mxy"));
    // The FIFO has no writer, so a read that opened it with blocking semantics would hang; the
    // case expects Damaged at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString atLimit = tmp.path(QStringLiteral("at.mxy"));
    const QString pastLimit = tmp.path(QStringLiteral("past.mxy"));
    {   // sparse: no disk space taken
        QFile a(atLimit), b(pastLimit);
        // One file is exactly kMaxReadBytes long and one a byte longer, so the limit itself is
        // accepted and only what lies past it is refused.
        ASSERT_TRUE(a.open(QIODevice::WriteOnly) && a.resize(textfile::kMaxReadBytes));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly) && b.resize(textfile::kMaxReadBytes + 1));
    }
    auto link = [&](const QString &target, const QString &name) {
        const QString p = tmp.path(name);
        EXPECT_TRUE(QFile::link(target, p));
        return p;
    };
    struct Case { QString path; textfile::ReadError error; };
    const Case cases[] = {
        {regular, textfile::ReadError::None},
        {link(regular, QStringLiteral("to-regular.mxy")), textfile::ReadError::None},
        {atLimit, textfile::ReadError::None},
        {tmp.path(QStringLiteral("none.mxy")), textfile::ReadError::Missing},
        {link(QStringLiteral("/dev/zero"), filenum::kPaperTable + bankfiles::kExtension), textfile::ReadError::Damaged},
        {fifo, textfile::ReadError::Damaged},   // must not wait for a writer
        {folder, textfile::ReadError::Damaged},
        {link(folder, QStringLiteral("to-folder.mxy")), textfile::ReadError::Damaged},
        {pastLimit, textfile::ReadError::Damaged},
    };
    for (const Case &c : cases) {
        const std::string name = QFileInfo(c.path).fileName().toStdString();
        // A fresh Reports for each case, so the numbers checked below belong to that case only.
        Reports reports;
        textfile::ReadError error = textfile::ReadError::None;
        // With an error out-parameter the caller owns the outcome: the read sets error and must
        // not report through errorhook.
        const auto bytes = textfile::readBytes(c.path, &error);
        EXPECT_EQ(error, c.error) << name;
        EXPECT_EQ(bytes.has_value(), c.error == textfile::ReadError::None) << name;
        EXPECT_TRUE(reports.numbers.isEmpty()) << name << ": asked for the error, reports it itself";
        // Without asking, damage is reported and reads as a missing file.
        if (c.path == atLimit) continue;   // too big to split into lines in a test
        const auto lines = textfile::readLines(c.path);
        EXPECT_EQ(lines.has_value(), c.error == textfile::ReadError::None) << name;
        const QList<int32_t> expected = c.error == textfile::ReadError::Damaged
            ? QList<int32_t>{errorhook::kPathAccess} : QList<int32_t>{};
        EXPECT_EQ(reports.numbers, expected) << name;
    }
    // The size a file claims is not trusted: some say 0 and hold text.
    if (QFileInfo(QStringLiteral("/proc/version")).isFile()) {
        // Guarded, so the check is skipped where /proc/version is not a regular file.
        EXPECT_FALSE(textfile::readBytes(QStringLiteral("/proc/version")).value_or(QByteArray()).isEmpty());
    }
}

// A file opened under the cap that grows past it before it is read to the
// end is refused whole, never returned cut at the cap; one that grows to the
// cap exactly is read whole.
TEST(TextFile, AFileGrowingPastTheCapWhileReadIsRefused)
{
    testutil::TempDir tmp;
    // The loop grows the file to exactly 67108864 bytes (64 MiB), then to one byte more.
    for (const qint64 grownTo : {qint64(64) * 1024 * 1024, qint64(64) * 1024 * 1024 + 1}) {
        const QString path = tmp.path(QStringLiteral("grows%1.mxy").arg(grownTo));
        ASSERT_TRUE(textfile::writeBytes(path, "1\r\n"));
        QFile reading;
        // The file is opened while it holds only three bytes; the growth below happens after the
        // open and before the read.
        ASSERT_EQ(textfile::openForRead(reading, path), textfile::ReadError::None);
        {   // sparse: no disk space taken
            QFile writer(path);
            ASSERT_TRUE(writer.open(QIODevice::ReadWrite) && writer.resize(grownTo));
        }
        // A sentinel: if a refused read wrote any partial bytes into out, the comparison below
        // catches it.
        QByteArray out("untouched");
        const textfile::ReadError error = textfile::readOpened(reading, &out);
        if (grownTo > 64 * 1024 * 1024) {
            EXPECT_EQ(error, textfile::ReadError::Damaged) << grownTo;
            EXPECT_EQ(out, "untouched") << "nothing of a refused file is given";
        } else {
            EXPECT_EQ(error, textfile::ReadError::None) << grownTo;
            // At exactly the cap the whole sparse file is returned: 3 bytes of text followed by
            // zeros up to 67108864 bytes.
            EXPECT_EQ(out.size(), grownTo);
            EXPECT_TRUE(out.startsWith("1\r\n"));
        }
    }
}
