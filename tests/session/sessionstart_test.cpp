#include "session/progress.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

class SessionStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        ModData::AppPath = tmp.path();
        ModData::DataDir = tmp.path() + QStringLiteral("/data/");
        QDir().mkpath(ModData::DataDir);
        errorhook::setReporter([this](const QString &tag, int32_t number, const QString &) {
            reports.append({tag, number});
        });
        session::setStartHandOver([this](session::StartTarget t) { handedOver = t; });
    }
    void TearDown() override
    {
        errorhook::setReporter(nullptr);
        session::setStartHandOver(nullptr);
    }
    void questionFile(int slot, const QStringList &lines)
    {
        ASSERT_TRUE(textfile::writeLines(bankfiles::setTmFile(ModData::DataDir, slot), lines));
    }

    testutil::TempDir tmp;
    QList<QPair<QString, int32_t>> reports;
    std::optional<session::StartTarget> handedOver;
};

}  // namespace

TEST_F(SessionStart, NamesTheSetFilesBySlot)
{
    struct Case { int16_t kind; int16_t index; int slot; };
    const Case cases[] = {
        {setkind::kFixedPaper, 3, 3}, {setkind::kWholeUnit, 7, 27}, {setkind::kRandomPaper, 11, 19},
        {setkind::kFixedPaper, 0, 0},
    };
    for (const Case &c : cases) {
        ModData::SetKind = c.kind;
        ModData::SetIndex = c.index;
        session::nameSetFiles();
        EXPECT_EQ(ModData::StepFile, bankfiles::setStepFile(ModData::DataDir, c.slot));
        EXPECT_EQ(ModData::TmFile, bankfiles::setTmFile(ModData::DataDir, c.slot));
        EXPECT_EQ(ModData::CommonFile, bankfiles::commonFile(ModData::DataDir));
    }
    ModData::SetKind = 30;   // past the last slot
    ModData::SetIndex = 19;
    session::nameSetFiles();
    EXPECT_TRUE(ModData::StepFile.isEmpty());
    EXPECT_TRUE(ModData::TmFile.isEmpty());
}

TEST_F(SessionStart, FirstStepLinesAreRunningSumsOfStepCounts)
{
    ModData::SetKind = setkind::kPaperWrong;
    ModData::SetIndex = 17;
    questionFile(setslot::kShared, {QStringLiteral("000105甲"), QStringLiteral("000212乙"),
                                    QStringLiteral("000303丙"), QStringLiteral("   "), QStringLiteral("000407丁")});
    ModData::TmStepStart[5] = -7;   // beyond the blank line: not computed
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[1], 1);
    EXPECT_EQ(ModData::TmStepStart[2], 6);
    EXPECT_EQ(ModData::TmStepStart[3], 18);
    EXPECT_EQ(ModData::TmStepStart[4], 21);
    EXPECT_EQ(ModData::TmStepStart[5], -7);
    EXPECT_EQ(ModData::TmLine, u"   ");
}

TEST_F(SessionStart, MissingQuestionFileLeavesOnlyTheFirstEntry)
{
    ModData::SetKind = setkind::kWholeUnit;
    ModData::SetIndex = 5;
    ModData::TmStepStart[1] = 9;
    ModData::TmStepStart[2] = 9;
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[1], 1);
    EXPECT_EQ(ModData::TmStepStart[2], 9);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].first, u"startlianxi");
    EXPECT_EQ(reports[0].second, errorhook::kFileNotFound);
}

TEST_F(SessionStart, DamagedQuestionFileIsReportedOnceAsDamaged)
{
    ModData::SetKind = setkind::kWholeUnit;
    ModData::SetIndex = 5;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), bankfiles::setTmFile(ModData::DataDir, 25)));
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[1], 1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].first, u"startlianxi");
    EXPECT_EQ(reports[0].second, errorhook::kPathAccess);
}

TEST_F(SessionStart, FullSetOf500QuestionsFillsEveryEntry)
{
    ModData::SetKind = setkind::kFavourites;
    ModData::SetIndex = 10;
    questionFile(setslot::kShared, QStringList(501, QStringLiteral("000102题")));
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[500], 999);

    // Long questions take the first step lines past the 16-bit range.
    questionFile(setslot::kShared, QStringList(500, QStringLiteral("000199题")));
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[500], 1 + 499 * 99);
}

TEST_F(SessionStart, SetsTheSessionStateAndHandsOver)
{
    using session::StartTarget;
    struct Case { int16_t kind; int16_t index; StartTarget target; };
    const Case cases[] = {
        {setkind::kFixedPaper, 1, StartTarget::MockLogin}, {setkind::kRandomPaper, 11, StartTarget::MockLogin},
        {setkind::kWholeUnit, 2, StartTarget::Practice},   {setkind::kUnitNotLearned, 13, StartTarget::Practice},
        {setkind::kWrongBook, 7, StartTarget::Practice},
    };
    for (const Case &c : cases) {
        ModData::SetKind = c.kind;
        ModData::SetIndex = c.index;
        ModData::CurTmNo = 7;
        ModData::CurStepNo = 4;
        ModData::LeftMinutes = 3;
        ModData::TmCount = 1;
        handedOver.reset();
        EXPECT_TRUE(session::startLianXi());
        EXPECT_EQ(ModData::CurTmNo, 1);
        EXPECT_EQ(ModData::CurStepNo, 1);
        EXPECT_EQ(ModData::LeftMinutes, examtime::kMinutes);
        ASSERT_TRUE(handedOver.has_value());
        EXPECT_EQ(*handedOver, c.target) << c.kind;
    }
}

TEST_F(SessionStart, MarksFavouritesWithinTheSetOnly)
{
    using namespace tmstate;
    const QString favourites = progress::favourites(ModData::AppPath).listPath;
    // Six characters: 0312 and a two-digit tail that is no code.
    ASSERT_TRUE(progress::writeOneLine(favourites, QStringLiteral(" 031200 ")));
    ModData::SetKind = setkind::kWholeUnit;
    ModData::SetIndex = 3;
    ModData::TmCount = 4;
    const int16_t codes[] = {0, 312, 5, 312, 0};
    const int16_t states[] = {0, 0, 0, kMarked | kDone, kDone};
    for (int i = 1; i <= 4; ++i) {
        ModData::TmCode[size_t(i)] = codes[i];
        ModData::TmState[size_t(i)] = states[i];
    }
    ModData::TmCode[5] = 312;   // a stale entry past the set
    session::startLianXiState();
    EXPECT_EQ(ModData::TmState[1], kMarked);
    EXPECT_EQ(ModData::TmState[2], 0);
    EXPECT_EQ(ModData::TmState[3], kMarked | kDone);   // already marked: stays within 0-7
    EXPECT_EQ(ModData::TmState[4], kDone);             // "0000" is no favourite
    EXPECT_EQ(ModData::TmState[5], 0);

    ASSERT_TRUE(progress::writeOneLine(favourites, QStringLiteral("03120005")));
    ModData::TmState[1] = ModData::TmState[2] = kDone;
    session::markFavourites();
    EXPECT_EQ(ModData::TmState[1], kMarked | kDone);
    EXPECT_EQ(ModData::TmState[2], kMarked | kDone);
}

TEST_F(SessionStart, PresetsStatesOfEveryQuestionOfTheSet)
{
    questionset::setWholeUnit(2, 45);
    EXPECT_EQ(ModData::TmCount, 45);
    EXPECT_EQ(ModData::TmCode[45], 245);
    const int16_t all = tmstate::kVisited | tmstate::kMarked | tmstate::kDone;
    ModData::TmState[46] = all;
    QString flags = QString(45, u'F');
    flags[0] = u'T';
    flags[44] = u'T';
    questionset::presetStates(flags);
    EXPECT_EQ(ModData::TmState[1], tmstate::kDone);
    EXPECT_EQ(ModData::TmDone[1], u"T");
    EXPECT_EQ(ModData::TmState[44], 0);
    EXPECT_EQ(ModData::TmDone[44], u"F");
    EXPECT_EQ(ModData::TmState[45], tmstate::kDone);
    EXPECT_EQ(ModData::TmState[46], all);
    questionset::presetStates(QStringLiteral("T"));   // a short flags line
    EXPECT_EQ(ModData::TmState[45], 0);
}
