/*
 * Tests of the progress store in the program's ksdata folder. A list is one line of four-character
 * question codes, with a flags line holding one T or F per entry. There is also a file of one line
 * per unit, a paper history of three lines per slot, and one wrong-question file per paper slot.
 * Each test gets an empty temporary program folder, so every file starts missing and is planted
 * with writeRaw or built through the store's own calls. Positions and flag indexes count entries
 * from 1, and 0 means absent.
 */
#include "session/progress.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Fixture whose temporary folder lives as long as the test, so files written in one test never
// reach another.
class Progress : public ::testing::Test {
protected:
    // The program folder; its ksdata does not exist yet.
    QString app() const { return tmp.path(); }
    // Derived from app() by bankfiles, so it always sits inside the temporary folder.
    QString ksData() const { return bankfiles::ksDataDir(app()); }
    // Plants the bytes exactly as given, with no line ending added, after creating ksdata, which a
    // fresh fixture does not have yet; an empty array leaves an empty file.
    void writeRaw(const QString &path, const QByteArray &bytes) const
    {
        QDir().mkpath(ksData());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Concatenates count numbers starting at from, each zero-padded to four digits: codes(2, 3)
    // gives "000200030004". A number past 9999 would take five characters and break the
    // four-character entries.
    static QString codes(int from, int count)
    {
        QString out;
        for (int i = 0; i < count; ++i) out += QString::number(from + i).rightJustified(4, u'0');
        return out;
    }
    testutil::TempDir tmp;
};

}  // namespace

TEST_F(Progress, OneLineFilesAreTrimmedAndMissingReadsEmpty)
{
    const QString p = progress::favourites(app()).listPath;
    EXPECT_EQ(progress::readOneLine(p), QString());
    // Only the first line counts, trimmed of its spaces and its CR LF ending.
    writeRaw(p, "  01010102  \r\nignored\r\n");
    EXPECT_EQ(progress::readOneLine(p), u"01010102");
    writeRaw(p, "");
    EXPECT_EQ(progress::readOneLine(p), QString());
    // Writing adds the CR LF ending back.
    ASSERT_TRUE(progress::writeOneLine(p, QStringLiteral("0101")));
    EXPECT_EQ(testutil::readAll(p), QByteArray("0101\r\n"));
}

TEST(ProgressLists, JoinedListFindsWholeEntriesOnly)
{
    // joined puts an underscore before each four-character entry, so "01010102" becomes
    // "_0101_0102"; an empty list stays empty.
    const QString list = QStringLiteral("01010102");
    EXPECT_EQ(progress::joined(list), u"_0101_0102");
    EXPECT_EQ(progress::joined(QString()), QString());
    // position(list, code) cuts the list into four-character entries and matches only a whole
    // entry, counted from 1. "1010" lies across the first two entries of "01010102", so it gives
    // 0. In "x_abab_c" the entries are "x_ab" and "ab_c", so "ab_c" is the second.
    struct Case { const char16_t *list; const char16_t *code; int pos; };
    const Case cases[] = {
        {u"01010102", u"0101", 1}, {u"01010102", u"0102", 2},
        {u"01010102", u"1010", 0},   // digits across the boundary of two entries
        {u"01010102", u"0110", 0},  {u"", u"0101", 0},
        {u"0101010", u"010", 0},     // a tail is no entry
        {u"01010102", u"01", 0},
        {u"x_abcdzz", u"ab_c", 0},   // "_" inside a damaged entry matches nothing
        {u"x_abab_c", u"ab_c", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(progress::position(QString::fromUtf16(c.list), QString::fromUtf16(c.code)), c.pos)
            << QString::fromUtf16(c.code).toStdString();
}

TEST(ProgressLists, FlagsFollowTheirList)
{
    // padFlags fits the flags to one per four-character code of the list. Longer flags are cut
    // ("TTTT" for two codes gives "TT"), and shorter ones are filled with F ("T" for three codes
    // gives "TFF").
    struct Pad { const char16_t *flags; int codes; const char16_t *expected; };
    const Pad pads[] = {
        {u"", 1, u"F"}, {u"TTTT", 2, u"TT"}, {u"TF", 2, u"TF"}, {u"T", 3, u"TFF"}, {u"TF", 0, u""},
    };
    for (const Pad &p : pads)
        EXPECT_EQ(progress::padFlags(QString::fromUtf16(p.flags), QStringLiteral("0101").repeated(p.codes)),
                  QString::fromUtf16(p.expected));
    EXPECT_EQ(progress::padFlags(QStringLiteral("T"), QStringLiteral("0101").repeated(45)),
              QStringLiteral("T") + QString(44, u'F'));

    // setFlag counts from 1 and fills any gap with F, so index 3 of an empty string gives "FFT".
    // The character set is T unless one is given, and index 0 changes nothing.
    EXPECT_EQ(progress::setFlag(QString(), 3), u"FFT");
    EXPECT_EQ(progress::setFlag(QStringLiteral("TFT"), 2), u"TTT");
    EXPECT_EQ(progress::setFlag(QStringLiteral("TTT"), 2, u'F'), u"TFT");
    EXPECT_EQ(progress::setFlag(QStringLiteral("TF"), 0), u"TF");
    // An index past the end of the string reads as not set.
    EXPECT_FALSE(progress::flagIsSet(QStringLiteral("TF"), 3));

}

TEST_F(Progress, AppendingKeepsEachCodeOnceAndPadsTheFlags)
{
    const auto fav = progress::favourites(app());
    // The repeated "0101" in one batch is added only once, and each new entry gets an F.
    ASSERT_TRUE(progress::appendCodes(fav, {QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0101")}));
    EXPECT_EQ(progress::readOneLine(fav.listPath), u"01010102");
    EXPECT_EQ(progress::readOneLine(fav.flagsPath), u"FF");

    ASSERT_TRUE(progress::writeOneLine(fav.flagsPath, QStringLiteral("TF")));
    // "0102" is already listed and is skipped, "1010" is added, and "12", which is not four
    // characters, is not added. The flags "TF" get one F for the one new entry.
    ASSERT_TRUE(progress::appendCodes(fav, {QStringLiteral("0102"), QStringLiteral("1010"), QStringLiteral("12")}));
    EXPECT_EQ(progress::readOneLine(fav.listPath), u"010101021010");
    EXPECT_EQ(progress::readOneLine(fav.flagsPath), u"TFF");

    // Nothing new: both files are still written, the flags fitted to the list.
    ASSERT_TRUE(progress::writeOneLine(fav.flagsPath, QStringLiteral("TFFTTT")));
    ASSERT_TRUE(progress::appendCodes(fav, {}));
    EXPECT_EQ(progress::readOneLine(fav.flagsPath), u"TFF");
}

TEST_F(Progress, ManyCodesAtOnceGetAFlagEach)
{
    const auto book = progress::wrongBook(app());
    ASSERT_TRUE(progress::appendCodes(book, {QStringLiteral("0001")}));
    QStringList more;
    // Codes 0002 to 0500, cut back into 499 four-character strings. With 0001 already listed, the
    // list has 500 entries and 2000 characters, and 0500 is the 500th entry.
    const QString list = codes(2, 499);
    for (int k = 0; k < 499; ++k) more.append(list.mid(k * 4, 4));
    ASSERT_TRUE(progress::appendCodes(book, more));
    const auto s = progress::readList(book);
    EXPECT_EQ(s.list.size(), 2000);
    EXPECT_EQ(s.flags, QString(500, u'F'));
    EXPECT_EQ(progress::position(s.list, QStringLiteral("0500")), 500);
}

TEST_F(Progress, RemovingAnEntryRemovesItsFlag)
{
    const auto fav = progress::favourites(app());
    ASSERT_TRUE(progress::writeOneLine(fav.listPath, QStringLiteral("010101020103")));
    ASSERT_TRUE(progress::writeOneLine(fav.flagsPath, QStringLiteral("TFT")));
    // The flag of the removed second entry goes with it, so "TFT" becomes "TT"; "0999" is not in
    // the list and is ignored.
    ASSERT_TRUE(progress::removeCodes(fav, {QStringLiteral("0102"), QStringLiteral("0999")}));
    EXPECT_EQ(progress::readOneLine(fav.listPath), u"01010103");
    EXPECT_EQ(progress::readOneLine(fav.flagsPath), u"TT");

    // A flags line shorter than its list keeps the flags of the entries it has.
    ASSERT_TRUE(progress::writeOneLine(fav.listPath, QStringLiteral("010101020103")));
    // A flags line of "T" against three entries reads as "TFF", so removing the second entry
    // leaves "TF".
    ASSERT_TRUE(progress::writeOneLine(fav.flagsPath, QStringLiteral("T")));
    ASSERT_TRUE(progress::removeCodes(fav, {QStringLiteral("0102")}));
    EXPECT_EQ(progress::readOneLine(fav.flagsPath), u"TF");

    // Clearing writes both files as one empty line.
    ASSERT_TRUE(progress::clearList(fav));
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("\r\n"));
}

TEST_F(Progress, UnitLineUpdateKeepsEveryOtherLine)
{
    const QString unitFile = bankfiles::ksDataFile(app(), filenum::kUnitProgress);
    // Sets the fourth flag of the line it is given.
    const auto learnFourth = [](const QString &line) { return progress::setFlag(line, 4); };
    // No file yet: a line for every unit, the others empty.
    ASSERT_TRUE(progress::updateUnitLine(app(), 1, 3, learnFourth));
    // Units are numbered from 0, so unit 1 of 3 is the second line: "FFFT" built from an empty
    // line, between two empty lines.
    EXPECT_EQ(testutil::readAll(unitFile), QByteArray("\r\nFFFT\r\n\r\n"));

    // Thirty lines: unit 25 changes, the lines past the unit count stay.
    QStringList thirty;
    for (int u = 0; u < 30; ++u) thirty.append(QString(u + 1, u'T'));
    ASSERT_TRUE(textfile::writeLines(unitFile, thirty));
    // The callback gets the unit's current line (26 Ts at index 25), and its result replaces only
    // that line.
    ASSERT_TRUE(progress::updateUnitLine(app(), 25, 26, [](const QString &line) {
        EXPECT_EQ(line, QString(26, u'T'));
        return QStringLiteral("F");
    }));
    QStringList expected = thirty;
    expected[25] = QStringLiteral("F");
    EXPECT_EQ(textfile::readLines(unitFile), expected);

    // A unit past the count and the lines the file has.
    ASSERT_TRUE(textfile::writeLines(unitFile, {QStringLiteral("T")}));
    // Unit 3 lies past the file's one line and past the count of 2. The file is padded with empty
    // lines up to it, giving four lines.
    ASSERT_TRUE(progress::updateUnitLine(app(), 3, 2, learnFourth));
    EXPECT_EQ(testutil::readAll(unitFile), QByteArray("T\r\n\r\n\r\nFFFT\r\n"));
    // A negative unit fails and leaves the file as it was.
    EXPECT_FALSE(progress::updateUnitLine(app(), -1, 2, learnFourth));
    EXPECT_EQ(testutil::readAll(unitFile), QByteArray("T\r\n\r\n\r\nFFFT\r\n"));
}

TEST_F(Progress, PaperHistoryTriples)
{
    const QString path = progress::PaperHistory::path(app());
    progress::PaperHistory fresh = progress::PaperHistory::read(path);
    // A missing file reads as the never-examined values for every slot: the default time text, a
    // best score of "0", and "E" as the third line.
    EXPECT_EQ(fresh.time(0), u"您还未考试！");
    EXPECT_EQ(fresh.bestScore(0), u"0");
    EXPECT_EQ(fresh.line(32, 2), u"E");

    // Four lines: the whole first slot and only the time of the second.
    writeRaw(path, textfile::encodeGbk(QStringLiteral("2024-01-02 03:04:05\r\n97.5\r\nE\r\n2024-02-02 00:00:00\r\n")));
    progress::PaperHistory h = progress::PaperHistory::read(path);
    EXPECT_EQ(h.time(0), u"2024-01-02 03:04:05");
    EXPECT_EQ(h.bestScore(1), u"0");   // missing line: its never-examined value
    // recordScore returns true only when the score beats the best; an equal 97.5 keeps the best
    // and returns false.
    EXPECT_FALSE(h.recordScore(0, 97.5));
    EXPECT_EQ(h.bestScore(0), u"97.5");
    EXPECT_TRUE(h.recordScore(0, 100));
    EXPECT_EQ(h.bestScore(0), u"100");
    EXPECT_TRUE(h.recordScore(23, 2.5));
    h.setTime(23, QStringLiteral("2024-03-03 10:00:00"));
    ASSERT_TRUE(h.write(path));

    const auto lines = textfile::readLines(path);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 93);
    EXPECT_EQ(lines->at(3), u"2024-02-02 00:00:00");
    EXPECT_EQ(lines->at(69), u"2024-03-03 10:00:00");   // slot 23: lines 70-72
    EXPECT_EQ(lines->at(70), u"2.5");
    EXPECT_EQ(lines->at(92), u"E");
    EXPECT_EQ(lines->at(90), u"您还未考试！");

    // A slot count of 30 writes 30 triples, which is 90 lines.
    ASSERT_TRUE(h.write(path, 30));
    EXPECT_EQ(textfile::readLines(path)->size(), 90);
}

TEST(ProgressScores, PlainDecimalText)
{
    struct Case { double score; const char16_t *text; };
    // Whole numbers get no decimal point, and 2.5 and 97.5 keep their one digit.
    const Case cases[] = {{0, u"0"}, {2.5, u"2.5"}, {40, u"40"}, {97.5, u"97.5"}, {100, u"100"}};
    for (const Case &c : cases) EXPECT_EQ(progress::scoreText(c.score), QString::fromUtf16(c.text));
}

TEST_F(Progress, PaperWrongFilesBySlot)
{
    // Slots -1 and 100 are refused, while slot 5 is accepted.
    EXPECT_FALSE(progress::writePaperWrong(app(), -1, QStringLiteral("0101")));
    EXPECT_FALSE(progress::writePaperWrong(app(), 100, QStringLiteral("0101")));
    EXPECT_EQ(progress::readPaperWrong(app(), 5), QString());
    // An empty list still writes a file, holding one empty line.
    ASSERT_TRUE(progress::writePaperWrong(app(), 5, QString()));
    const QString five = bankfiles::paperWrongFile(app(), 5);
    EXPECT_EQ(testutil::readAll(five), QByteArray("\r\n"));
    ASSERT_TRUE(progress::writePaperWrong(app(), 5, QStringLiteral("01010203")));
    EXPECT_EQ(progress::readPaperWrong(app(), 5), u"01010203");
    // Writes leave no temporary files behind.
    EXPECT_EQ(QDir(ksData()).entryList(QDir::Files), QStringList{QFileInfo(five).fileName()});
}
