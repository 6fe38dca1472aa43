/*
 * Builds the sample bank's question part in a fresh temporary directory for each test and checks
 * what the session code reads back from it. The fixture resets the shared ModData globals,
 * prepares the bank, writes its question part and points ModData's program and data paths at it,
 * so each test starts from the same files. The tests read the paper table, rebuild each fixed
 * paper's set through questionset and compare it with the shipped files, walk every step of every
 * question, and check the step codes of a whole-unit set.
 */
#include "bank.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "session/papertable.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "workspace/commonfile.h"
#include "workspace/steprecord.h"
#include "testutil.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class SampleQuestions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ModData is process-wide state, so it is reset first; otherwise a previous test's
        // UnitCount, SetKind or file paths would carry over.
        ModData::resetAll();
        bank.programDir = tmp.path();
        ASSERT_TRUE(bank.prepare());
        ASSERT_TRUE(bankgen::writeQuestionPart(bank));
        ModData::AppPath = tmp.path();
        ModData::DataDir = bank.dataDir();
    }
    // Members are destroyed in reverse order, so bank goes before tmp and its directory.
    testutil::TempDir tmp;
    bankgen::Bank bank;
};

}  // namespace

TEST_F(SampleQuestions, PaperTableDescribesTheUnits)
{
    const PaperTable t = PaperTable::read(bankfiles::paperTableFile(bank.dataDir()));
    EXPECT_EQ(t.paperCount, 4);
    EXPECT_EQ(t.unitCount, 6);
    for (int u = 0; u < t.unitCount; ++u) {
        const auto lines = textfile::readLines(bankfiles::unitTmFile(bank.dataDir(), u));
        ASSERT_TRUE(lines);
        EXPECT_EQ(t.unitQuestionCount(u), lines->size());
        EXPECT_GE(lines->size(), 3);
    }
    // A paper asks 40 different questions: one habit never costs more than 2.5 points.
    for (int p = 0; p < t.paperCount; ++p) {
        const QString codes = t.paperCodes(p);
        // 160 characters are 40 four-character question codes; the loop below steps by 4, so any
        // repeated code leaves fewer than 40 in the set.
        EXPECT_EQ(codes.size(), 160);
        QSet<QString> distinct;
        for (int i = 0; i + 4 <= codes.size(); i += 4) distinct.insert(codes.mid(i, 4));
        EXPECT_EQ(distinct.size(), 40) << "paper " << p;
    }
}

TEST_F(SampleQuestions, EveryPaperPlaysAsAWholeSet)
{
    const PaperTable t = PaperTable::read(bankfiles::paperTableFile(bank.dataDir()));
    ModData::UnitCount = t.unitCount;
    for (int p = 0; p < t.paperCount; ++p) {
        SCOPED_TRACE(p);
        // The shipped bytes are read before InitShiTi, so the comparisons after it show that the
        // set it builds matches them byte for byte.
        const QByteArray shippedSteps = testutil::readAll(bankfiles::setStepFile(bank.dataDir(), p));
        const QByteArray shippedTm = testutil::readAll(bankfiles::setTmFile(bank.dataDir(), p));
        questionset::InitShiTi(t.paperCodes(p), int16_t(p));
        ASSERT_EQ(ModData::TmCount, 40);
        EXPECT_EQ(testutil::readAll(bankfiles::setStepFile(bank.dataDir(), p)), shippedSteps);
        EXPECT_EQ(testutil::readAll(bankfiles::setTmFile(bank.dataDir(), p)), shippedTm);

        ModData::SetKind = setkind::kFixedPaper;
        ModData::SetIndex = int16_t(p);
        // This start is expected to fill TmFile, StepFile and CommonFile, which the checks below
        // read.
        EXPECT_EQ(session::startLianXiState(), session::StartTarget::MockLogin);
        const int commonLines = textfile::readLines(ModData::CommonFile)->size();
        for (int k = 1; k <= ModData::TmCount; ++k) {
            const auto q = QuestionLine::parse(textfile::readLines(ModData::TmFile)->at(k - 1));
            ASSERT_GE(q.stepCount, 2);
            bool ended = false;
            QSet<int> jumpedTo;
            for (int s = 1; s <= q.stepCount; ++s) {
                // TmStepStart[k] is the first step line of question k, so step s sits at
                // TmStepStart[k] + s - 1, and the step before it at + s - 2.
                const StepRecord r(steprecord::readStepLine(ModData::StepFile, ModData::TmStepStart[size_t(k)] + s - 1));
                ASSERT_EQ(r.line().size(), 214);
                // The last step of a question is its end; the steps after a first end
                // are ends of other ways, or the steps of another way, which a jump
                // leads to. Every text a step names exists.
                if (s == q.stepCount) { EXPECT_EQ(r.stepCode(), u"9999") << k << '/' << s; }
                // jumpedTo holds only targets named by earlier steps. So in a sequence of a step,
                // 9999, and then a non-end step 3, step 3 passes only if an earlier slot jumped to
                // 3.
                if (ended && r.stepCode() != u"9999") {
                    const StepRecord before(steprecord::readStepLine(ModData::StepFile, ModData::TmStepStart[size_t(k)] + s - 2));
                    EXPECT_TRUE(before.stepCode() != u"9999" || jumpedTo.contains(s)) << k << '/' << s << " follows an end, and no jump leads there";
                }
                for (int slot = 1; slot <= 4; ++slot)
                    if (r.answerSlot(slot).startsWith(u'H')) jumpedTo.insert(StepRecord::jumpStep(r.answerSlot(slot).mid(9, 1)));
                ended = ended || r.stepCode() == u"9999";
                // Answer and hint fields are line numbers in the common file, so neither may
                // exceed its line count.
                EXPECT_LE(r.answerField().toInt(), commonLines);
                EXPECT_LE(r.hintField().toInt(), commonLines);
            }
        }
    }
}

TEST_F(SampleQuestions, CoversEveryKindOfStep)
{
    ModData::UnitCount = 5;
    questionset::setWholeUnit(0, 4);
    ModData::SetKind = setkind::kWholeUnit;
    ModData::SetIndex = 0;
    session::startLianXiState();
    QStringList codes;
    QString slot;
    // The first eight lines of the whole-unit set are expected to alternate step and end (9999),
    // giving four two-step questions.
    for (int line = 1; line <= 8; ++line) {
        const StepRecord r(steprecord::readStepLine(ModData::StepFile, line));
        codes.append(r.stepCode());
        if (r.stepCode() == u"7000" && r.answerSlotIsAction(1)) slot = r.answerSlot(1);
        if (r.stepCode() == u"0028") {
            EXPECT_EQ(commonfile::textFor(ModData::CommonFile, r.answerField()), u"销售额");
        }
    }
    EXPECT_EQ(codes, (QStringList{QStringLiteral("0001"), QStringLiteral("9999"), QStringLiteral("0028"),
                                  QStringLiteral("9999"), QStringLiteral("7000"), QStringLiteral("9999"),
                                  QStringLiteral("6283"), QStringLiteral("9999")}));
    EXPECT_TRUE(slot.startsWith(u"H0104"));

    // Index 3 of unit 2's question file is question 4, whose picture must be named as
    // sample::screenshot(2, 4, 0) gives it.
    const auto q4 = QuestionLine::parse(textfile::readLines(bankfiles::unitTmFile(bank.dataDir(), 2))->at(3));
    EXPECT_TRUE(q4.hasPicture);
    EXPECT_EQ(q4.picture, bankgen::sample::screenshot(2, 4, 0));
}
