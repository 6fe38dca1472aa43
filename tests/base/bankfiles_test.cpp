// The bank's file names as the bank format has them: the one place where the
// tests spell the numbers out, so a wrong code cannot hide behind its name.
#include "base/bankfiles.h"
#include "base/codes.h"

#include <gtest/gtest.h>
#include <iterator>
#include <utility>

namespace {

// Pairs a path computed by bankfiles with the exact text expected for it.
struct Case {
    QString actual;
    // The expected name is a literal, so a wrong constant in the code cannot make both sides
    // agree.
    const char16_t *expected;
};

// Compares each computed path with its literal.
void expectAll(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) EXPECT_EQ(c.actual, QString::fromUtf16(c.expected));
}

}  // namespace

// The program folder is given without a trailing slash; the helpers add the separator. Folder
// paths end in '/', while file paths do not.
TEST(BankFiles, ProgramFolder)
{
    const QString app = QStringLiteral("/p");
    expectAll({
        {bankfiles::verFile(app), u"/p/ver.txt"},
        {bankfiles::dataDir(app, QStringLiteral("exceldata")), u"/p/exceldata/"},
        {bankfiles::examDataDir(app), u"/p/examdata/"},
        {bankfiles::ksDataDir(app), u"/p/ksdata/"},
    });
}

TEST(BankFiles, DataFolder)
{
    // The data folder is given with its trailing slash, and each file name is appended directly as
    // the number plus ".mxy". 288892 here is the first-run file, while in ksdata the same number
    // is the paper history, so the folder tells the two apart.
    const QString d = QStringLiteral("D/");
    expectAll({
        {bankfiles::makerInfoFile(d), u"D/288901.mxy"},
        {bankfiles::firstRunFile(d), u"D/288892.mxy"},
        {bankfiles::moduleNoFile(d), u"D/288899.mxy"},
        {bankfiles::bankVersionFile(d), u"D/288895.mxy"},
        {bankfiles::paperTableFile(d), u"D/288891.mxy"},
        {bankfiles::commonFile(d), u"D/288890.mxy"},
        {bankfiles::numberedFile(d, filenum::kFontColourTable), u"D/288905.mxy"},
        {bankfiles::numberedFile(d, filenum::kTabStripTable), u"D/288906.mxy"},
        {bankfiles::numberedFile(d, picture::kSplash), u"D/l20059.mxy"},
    });
}

// A slot's step file is 2888 followed by the two-digit slot number, and its question file adds 50:
// slot 3 gives 288803 and 288853. Unit files use slot 20 plus the unit, so unit 3 gives 288823 and
// 288873.
TEST(BankFiles, SetSlotsAndUnits)
{
    const QString d = QStringLiteral("D/");
    expectAll({
        {bankfiles::setStepFile(d, 0), u"D/288800.mxy"},
        {bankfiles::setTmFile(d, 0), u"D/288850.mxy"},
        {bankfiles::setStepFile(d, 3), u"D/288803.mxy"},
        {bankfiles::setTmFile(d, 3), u"D/288853.mxy"},
        {bankfiles::setStepFile(d, 9), u"D/288809.mxy"},
        {bankfiles::setTmFile(d, 9), u"D/288859.mxy"},
        {bankfiles::setStepFile(d, 10), u"D/288810.mxy"},
        {bankfiles::setTmFile(d, 10), u"D/288860.mxy"},
        {bankfiles::setStepFile(d, setslot::kShared), u"D/288819.mxy"},
        {bankfiles::setTmFile(d, setslot::kShared), u"D/288869.mxy"},
        {bankfiles::setStepFile(d, 27), u"D/288827.mxy"},
        {bankfiles::setTmFile(d, 27), u"D/288877.mxy"},
        {bankfiles::unitStepFile(d, 3), u"D/288823.mxy"},
        {bankfiles::unitTmFile(d, 3), u"D/288873.mxy"},
        {bankfiles::unitStepFile(d, 19), u"D/288839.mxy"},
        {bankfiles::unitTmFile(d, 19), u"D/288889.mxy"},
    });
    // A whole unit plays from the slot that holds its own files.
    EXPECT_EQ(bankfiles::setStepFile(d, setslot::kFirstUnit + 7), bankfiles::unitStepFile(d, 7));
    // kLast is the slot of the highest unit the bank can hold.
    EXPECT_EQ(setslot::kLast, setslot::kFirstUnit + setslot::kMaxUnits - 1);
}

// Files in the ksdata folder are named by the filenum constants. Paper wrong-answer files are 1824
// plus the two-digit paper number, and only papers 0 to 99 get a name; -1 and 100 give an empty
// path.
TEST(BankFiles, ProgressFolder)
{
    const QString app = QStringLiteral("/p");
    // Builds a ksdata path for the given number in the /p program folder.
    auto ks = [&](const QString &number) { return bankfiles::ksDataFile(app, number); };
    expectAll({
        {ks(filenum::kUnitProgress), u"/p/ksdata/288893.mxy"},
        {ks(filenum::kPaperHistory), u"/p/ksdata/288892.mxy"},
        {ks(filenum::kRandomPapers), u"/p/ksdata/288891.mxy"},
        {ks(filenum::kImeFlag), u"/p/ksdata/288890.mxy"},
        {ks(filenum::kUpdateList), u"/p/ksdata/288895.mxy"},
        {ks(filenum::kFavouriteList), u"/p/ksdata/288862.mxy"},
        {ks(filenum::kFavouriteFlags), u"/p/ksdata/288872.mxy"},
        {ks(filenum::kWrongBookList), u"/p/ksdata/288863.mxy"},
        {ks(filenum::kWrongBookFlags), u"/p/ksdata/288873.mxy"},
        {ks(filenum::kBanner), u"/p/ksdata/170100.mxy"},
        {bankfiles::paperWrongFile(app, 0), u"/p/ksdata/182400.mxy"},
        {bankfiles::paperWrongFile(app, 3), u"/p/ksdata/182403.mxy"},
        {bankfiles::paperWrongFile(app, 23), u"/p/ksdata/182423.mxy"},
        {bankfiles::paperWrongFile(app, 99), u"/p/ksdata/182499.mxy"},
        {bankfiles::paperWrongFile(app, -1), u""},
        {bankfiles::paperWrongFile(app, 100), u""},
    });
}

// Pins the numeric values the shared state and the progress rules are stored in, and checks which
// set kinds count as papers.
TEST(Codes, StatesKindsAndTimes)
{
    // The values the shared state and the progress rules are written in.
    const std::pair<int, int> values[] = {
        {tmstate::kVisited, 1}, {tmstate::kMarked, 2}, {tmstate::kDone, 4},
        {setkind::kFixedPaper, 0}, {setkind::kPaperWrong, 2}, {setkind::kUnitLearned, 5},
        {setkind::kUnitNotLearned, 6}, {setkind::kRandomPaper, 8}, {setkind::kFavourites, 9},
        {setkind::kFavouritesNotReviewed, 10}, {setkind::kFavouritesReviewed, 11}, {setkind::kWrongBook, 12},
        {setkind::kWrongBookNotReviewed, 13}, {setkind::kWrongBookReviewed, 14}, {setkind::kWholeUnit, 20},
        {examtime::kMinutes, 50},
    };
    // A failure reports the table row, since the constant's name does not appear in the message.
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i].first, values[i].second) << "row " << i;

    struct Kind { int kind; bool paper; };
    const Kind kinds[] = {
        {setkind::kFixedPaper, true}, {setkind::kRandomPaper, true}, {setkind::kPaperWrong, false},
        {setkind::kUnitLearned, false}, {setkind::kFavourites, false}, {setkind::kWholeUnit, false},
    };
    // Of the kinds listed, only fixed and random papers count as papers.
    for (const Kind &k : kinds) EXPECT_EQ(setkind::isPaper(k.kind), k.paper) << k.kind;
}
