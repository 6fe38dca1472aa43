#include "session/progress.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QDir>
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
        ASSERT_TRUE(textfile::writeLines(questionset::tmFilePath(ModData::DataDir, slot), lines));
    }

    testutil::TempDir tmp;
    QList<QPair<QString, int32_t>> reports;
    std::optional<session::StartTarget> handedOver;
};

}  // namespace

TEST_F(SessionStart, NamesTheSetFilesBySlot)
{
    struct Case { int kind; int index; const char16_t *steps; const char16_t *tm; };
    const Case cases[] = {
        {0, 3, u"288803", u"288853"}, {20, 7, u"288827", u"288877"}, {8, 11, u"288819", u"288869"},
        {0, 0, u"288800", u"288850"},
    };
    for (const Case &c : cases) {
        ModData::SetKind = int16_t(c.kind);
        ModData::SetIndex = int16_t(c.index);
        session::nameSetFiles();
        EXPECT_EQ(ModData::StepFile, ModData::DataDir + QString::fromUtf16(c.steps) + QStringLiteral(".mxy"));
        EXPECT_EQ(ModData::TmFile, ModData::DataDir + QString::fromUtf16(c.tm) + QStringLiteral(".mxy"));
        EXPECT_EQ(ModData::CommonFile, ModData::DataDir + QStringLiteral("288890.mxy"));
    }
    ModData::SetKind = 30;
    ModData::SetIndex = 19;
    session::nameSetFiles();
    EXPECT_TRUE(ModData::StepFile.isEmpty());
    EXPECT_TRUE(ModData::TmFile.isEmpty());
}

TEST_F(SessionStart, FirstStepLinesAreRunningSumsOfStepCounts)
{
    ModData::SetKind = 2;
    ModData::SetIndex = 17;
    questionFile(19, {QStringLiteral("000105甲"), QStringLiteral("000212乙"), QStringLiteral("000303丙"),
                      QStringLiteral("   "), QStringLiteral("000407丁")});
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
    ModData::SetKind = 20;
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

TEST_F(SessionStart, FullSetOf500QuestionsFillsEveryEntry)
{
    ModData::SetKind = 9;
    ModData::SetIndex = 10;
    questionFile(19, QStringList(501, QStringLiteral("000102题")));
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[500], 999);

    // Long questions take the first step lines past the 16-bit range.
    questionFile(19, QStringList(500, QStringLiteral("000199题")));
    session::startLianXiState();
    EXPECT_EQ(ModData::TmStepStart[500], 1 + 499 * 99);
}

TEST_F(SessionStart, SetsTheSessionStateAndHandsOver)
{
    struct Case { int kind; int index; session::StartTarget target; };
    const Case cases[] = {
        {0, 1, session::StartTarget::MockLogin}, {8, 11, session::StartTarget::MockLogin},
        {20, 2, session::StartTarget::Practice}, {6, 13, session::StartTarget::Practice},
        {12, 7, session::StartTarget::Practice},
    };
    for (const Case &c : cases) {
        ModData::SetKind = int16_t(c.kind);
        ModData::SetIndex = int16_t(c.index);
        ModData::CurTmNo = 7;
        ModData::CurStepNo = 4;
        ModData::LeftMinutes = 3;
        ModData::TmCount = 1;
        handedOver.reset();
        EXPECT_TRUE(session::startLianXi());
        EXPECT_EQ(ModData::CurTmNo, 1);
        EXPECT_EQ(ModData::CurStepNo, 1);
        EXPECT_EQ(ModData::LeftMinutes, 50);
        ASSERT_TRUE(handedOver.has_value());
        EXPECT_EQ(*handedOver, c.target) << c.kind;
    }
}

TEST_F(SessionStart, MarksFavouritesWithinTheSetOnly)
{
    // Six characters: 0312 and a two-digit tail that is no code.
    ASSERT_TRUE(progress::writeOneLine(progress::filePath(progress::kFavouriteList), QStringLiteral(" 031200 ")));
    ModData::SetKind = 20;
    ModData::SetIndex = 3;
    ModData::TmCount = 4;
    const int16_t codes[] = {0, 312, 5, 312, 0};
    const int16_t states[] = {0, 0, 0, 6, 4};
    for (int i = 1; i <= 4; ++i) {
        ModData::TmCode[size_t(i)] = codes[i];
        ModData::TmState[size_t(i)] = states[i];
    }
    ModData::TmCode[5] = 312;   // a stale entry past the set
    session::startLianXiState();
    EXPECT_EQ(ModData::TmState[1], 2);
    EXPECT_EQ(ModData::TmState[2], 0);
    EXPECT_EQ(ModData::TmState[3], 6);   // already marked: stays within 0-7
    EXPECT_EQ(ModData::TmState[4], 4);   // "0000" is no favourite
    EXPECT_EQ(ModData::TmState[5], 0);

    ASSERT_TRUE(progress::writeOneLine(progress::filePath(progress::kFavouriteList), QStringLiteral("03120005")));
    ModData::TmState[1] = ModData::TmState[2] = 4;
    session::markFavourites();
    EXPECT_EQ(ModData::TmState[1], 6);
    EXPECT_EQ(ModData::TmState[2], 6);
}

TEST_F(SessionStart, PresetsStatesOfEveryQuestionOfTheSet)
{
    questionset::setWholeUnit(2, 45);
    EXPECT_EQ(ModData::TmCount, 45);
    EXPECT_EQ(ModData::TmCode[45], 245);
    ModData::TmState[46] = 7;
    QString flags = QString(45, u'F');
    flags[0] = u'T';
    flags[44] = u'T';
    questionset::presetStates(flags);
    EXPECT_EQ(ModData::TmState[1], 4);
    EXPECT_EQ(ModData::TmDone[1], u"T");
    EXPECT_EQ(ModData::TmState[44], 0);
    EXPECT_EQ(ModData::TmDone[44], u"F");
    EXPECT_EQ(ModData::TmState[45], 4);
    EXPECT_EQ(ModData::TmState[46], 7);
    questionset::presetStates(QStringLiteral("T"));   // a short flags line
    EXPECT_EQ(ModData::TmState[45], 0);
}
