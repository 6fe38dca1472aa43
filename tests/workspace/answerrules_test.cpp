/*
 * Checks the answer rules, which judge what a learner typed, pressed or selected against one
 * numbered line of a common answer file. Each fixture test writes a fresh six-line file into a
 * temporary directory and builds a step record. The record's step code picks the rule, and its
 * answer or hint field picks the line. The returned verdict kind is then compared with the
 * expected one. Tests outside the fixture call the comparison and cleaning helpers directly, with
 * no file.
 */
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "workspace/answerrules.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecordbuilder.h"
#include "testutil.h"
#include "verdicttest.h"

#include <gtest/gtest.h>

namespace {

class AnswerRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the file is written, so each test starts with an empty index rather than one
        // filled by an earlier test.
        lineindex::clear();
        // The rule functions take this path. Its name is the common-file number plus the bank
        // extension.
        path = tmp.path(filenum::kCommonFile + bankfiles::kExtension);
        ASSERT_TRUE(textfile::writeLines(path, {
            QStringLiteral("001Total|合计"),
            QStringLiteral("002Excel"),
            QStringLiteral("003=A1+B1"),
            QStringLiteral("004A1|B1"),
            QStringLiteral("005Sales"),
            QStringLiteral("006abc|"),
        }));
    }
    // The step code chooses the rule and answerLine fills the answer field. hintLine goes into the
    // hint's third slot, which is the one the selection box reads; the selection cases pass answer
    // 0 with the line as hint.
    StepRecord step(const char16_t *code, int answerLine, int hintLine = 0) const
    {
        return StepRecordBuilder().stepCode(QString::fromUtf16(code)).answer(answerLine)
            .hint(0, 0, hintLine).record();
    }
    testutil::TempDir tmp;
    QString path;
};

// One row of a table: step code, answer line, typed text and expected verdict kind.
struct TextCase {
    const char16_t *code;
    int line;
    const char16_t *typed;
    Verdict::Kind expected;
};

}  // namespace

TEST_F(AnswerRulesTest, Text1ChangeJudgesCaseIgnoredOrExactAnswers)
{
    // Step 0020 ignores case and trims blanks, so "TOTAL " matches "Total". Step 0025 trims but
    // keeps case. Step 0022 waits for Enter, and 0021 belongs to Text2, so text1Changed gives None
    // for both.
    const TextCase cases[] = {
        {u"0020", 1, u"total", Verdict::Next},      // case ignored
        {u"0020", 1, u"tota", Verdict::None},
        {u"0020", 1, u"TOTAL ", Verdict::Next},     // trailing blank
        {u"0020", 1, u"合计", Verdict::Next},       // second alternative
        {u"0020", 1, u"Total|合计", Verdict::None},
        {u"0025", 2, u"excel", Verdict::None},      // exact: case counts
        {u"0025", 2, u"Excel", Verdict::Next},
        {u"0025", 2, u" Excel ", Verdict::Next},
        {u"0022", 3, u"=A1+B1", Verdict::None},     // judged on Enter only
        {u"0021", 1, u"Total", Verdict::None},      // Text2's step
        {u"0020", 6, u"abc", Verdict::Next},
        {u"0020", 6, u"", Verdict::None},           // an empty half never matches
        {u"0020", 6, u"  ", Verdict::None},
    };
    for (const TextCase &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(answerrules::text1Changed(step(c.code, c.line), path, typed).kind, c.expected)
            << QString::fromUtf16(c.code).toStdString() << " " << typed.toStdString();
    }
}

TEST_F(AnswerRulesTest, UnreadableAnswerMatchesNothingAndIsLogged)
{
    struct Case { int line; QString file; };
    const QString missing = tmp.path(QStringLiteral("none.mxy"));
    const Case cases[] = {
        {7, path},      // past the end: not the last line's text
        {1, missing},   // no file
    };
    for (const Case &c : cases) {
        WarningCapture log;
        // Whatever is typed, the text rules return None and Enter returns ClearAnswer, because
        // nothing can match an unreadable answer.
        for (const QString &typed : {QString(), QStringLiteral(" "), QStringLiteral("abc")}) {
            EXPECT_TRUE(answerrules::text1Changed(step(u"0020", c.line), c.file, typed).isNone())
                << c.line << " " << typed.toStdString();
            EXPECT_EQ(answerrules::enterPressed(step(u"0024", c.line), c.file, 13, typed).kind,
                      Verdict::ClearAnswer);
            EXPECT_TRUE(answerrules::text2Changed(step(u"0021", c.line), c.file, typed).isNone());
            EXPECT_TRUE(answerrules::text3Changed(step(u"0027", c.line), c.file, typed).isNone());
            EXPECT_TRUE(answerrules::confirmedByClick(step(u"0026", c.line), c.file, typed).isNone());
        }
        // Only the first warning is checked, and it must carry the workspace.answer prefix.
        ASSERT_FALSE(log.lines().isEmpty()) << c.line;
        EXPECT_TRUE(log.lines().first().startsWith(u"workspace.answer")) << log.lines().first().toStdString();
    }
    // After the failed lookups the file still reads normally, and the raw text keeps its trailing
    // separator.
    EXPECT_EQ(answerrules::answerText(path, QStringLiteral("006")), QStringLiteral("abc|"));
}

TEST_F(AnswerRulesTest, FieldZeroIsNoAnswerWhichOnlyAnEmptyBoxMatches)
{
    // Every box judges "000" alike: emptied (or blanks only) it matches,
    // any text (Chinese too, whose cleaned copy is empty) does not.
    for (const char16_t *typed : {u"", u"  ", u"abc", u"合计"}) {
        const QString t = QString::fromUtf16(typed);
        // Trimming decides the case: "  " counts as empty, while Chinese text does not, even
        // though its cleaned copy is empty.
        const bool empty = t.trimmed().isEmpty();
        SCOPED_TRACE(t.toStdString());
        const Verdict::Kind pass = empty ? Verdict::Next : Verdict::None;
        EXPECT_EQ(answerrules::text1Changed(step(u"0020", 0), path, t).kind, pass);
        EXPECT_EQ(answerrules::text1Changed(step(u"0025", 0), path, t).kind, pass);
        EXPECT_EQ(answerrules::text2Changed(step(u"0021", 0), path, t).kind, pass);
        EXPECT_EQ(answerrules::text3Changed(step(u"0027", 0), path, t).kind, pass);
        EXPECT_EQ(answerrules::confirmedByClick(step(u"0026", 0), path, t).kind, pass);
        // Enter differs from the other boxes: non-empty text earns ClearAnswer, not None.
        EXPECT_EQ(answerrules::enterPressed(step(u"0024", 0), path, 13, t).kind,
                  empty ? Verdict::Next : Verdict::ClearAnswer);
    }
    // Field "000" yields empty text even when the file is missing.
    EXPECT_EQ(answerrules::answerText(tmp.path(QStringLiteral("none.mxy")), QStringLiteral("000")), QString());
}

TEST(AnswerRules, CleanedCopyKeepsPrintableAsciiOnly)
{
    struct Case { const char16_t *typed; const char16_t *cleaned; };
    // Only characters 33 to 126 survive, which drops tabs, spaces, the non-breaking space, CJK and
    // full-width letters.
    const Case cases[] = {
        {u"= A1 + B1", u"=A1+B1"},
        {u"合计", u""},
        {u"ＡＢ", u""},           // full-width letters are double-byte
        {u"\tx y\u00a0~", u"xy~"},
        {u"!~", u"!~"},           // 33 and 126 are kept
    };
    for (const Case &c : cases)
        EXPECT_EQ(answerrules::cleanedCopy(QString::fromUtf16(c.typed)), QString::fromUtf16(c.cleaned));
}

TEST_F(AnswerRulesTest, EnterConfirmsOrClearsAWrongAnswer)
{
    struct Case {
        const char16_t *code;
        int line;
        int key;
        const char16_t *typed;
        bool formulaBar;
        Verdict::Kind expected;
    };
    const Case cases[] = {
        {u"0022", 3, 13, u"= A1 + B1", false, Verdict::Next},       // inner blanks dropped
        {u"0022", 3, 13, u"=a1+b1", false, Verdict::Next},
        {u"0022", 3, 13, u"=A1+B2", false, Verdict::ClearAnswer},
        {u"0022", 3, 65, u"=A1+B2", false, Verdict::None},          // not Enter
        {u"0024", 3, 13, u"=A1+B1", false, Verdict::Next},
        {u"0028", 3, 13, u"=A1+B1", false, Verdict::Next},
        {u"0028", 3, 13, u"=A1+B1", true, Verdict::Next},            // Enter in Text4
        {u"0022", 3, 13, u"=A1+B1", true, Verdict::None},            // Text4 judges 0028 only
        {u"0020", 1, 13, u"x", false, Verdict::None},
        {u"0026", 1, 13, u"Total", false, Verdict::None},            // click only
        {u"0024", 1, 13, u"合计", false, Verdict::Next},             // the text itself
        {u"0024", 1, 13, u" 合 计", false, Verdict::ClearAnswer},
        {u"0024", 6, 13, u"合计", false, Verdict::ClearAnswer},      // empty copy, empty half
        {u"0024", 6, 13, u"", false, Verdict::ClearAnswer},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(answerrules::enterPressed(step(c.code, c.line), path, c.key, typed, c.formulaBar).kind,
                  c.expected)
            << QString::fromUtf16(c.code).toStdString() << " " << typed.toStdString();
    }
}

TEST_F(AnswerRulesTest, PasswordMultiLineAndSelectionBoxes)
{
    // Step 0021 compares the whole line, separator included, trimmed but with case kept. "Total"
    // alone or a lower-case "total|合计" therefore fails.
    const TextCase password[] = {
        {u"0021", 1, u"Total|合计", Verdict::Next},   // the whole text, no alternatives
        {u"0021", 1, u"  Total|合计 ", Verdict::Next},
        {u"0021", 1, u"Total", Verdict::None},
        {u"0021", 1, u"total|合计", Verdict::None},   // exact
    };
    for (const TextCase &c : password)
        EXPECT_EQ(answerrules::text2Changed(step(c.code, c.line), path, QString::fromUtf16(c.typed)).kind,
                  c.expected) << QString::fromUtf16(c.typed).toStdString();

    // Step 0027 trims blanks and ignores case, yet the case with a trailing CR LF is expected to
    // fail.
    const TextCase multiLine[] = {
        {u"0027", 4, u"a1", Verdict::Next},
        {u"0027", 4, u" B1 ", Verdict::Next},
        {u"0027", 4, u"a1\r\n", Verdict::None},       // a line break stays part of the text
    };
    for (const TextCase &c : multiLine)
        EXPECT_EQ(answerrules::text3Changed(step(c.code, c.line), path, QString::fromUtf16(c.typed)).kind,
                  c.expected) << QString::fromUtf16(c.typed).toStdString();

    // The selection box ignores case and trims blanks. With field 0, only an empty selection
    // matches. Step 0020 is not a selection step, so it never matches here.
    const TextCase selection[] = {
        {u"0023", 5, u"Sales", Verdict::Next},
        {u"0023", 5, u"sales ", Verdict::Next},
        {u"0023", 5, u"Sale", Verdict::None},
        {u"0023", 5, u"", Verdict::None},
        {u"0023", 0, u"", Verdict::Next},             // "000": no text, nothing selected matches
        {u"0023", 0, u"Sales", Verdict::None},
        {u"0020", 5, u"Sales", Verdict::None},
    };
    for (const TextCase &c : selection)
        EXPECT_EQ(answerrules::selectionReleased(step(c.code, 0, c.line), path, QString::fromUtf16(c.typed)).kind,
                  c.expected) << QString::fromUtf16(c.typed).toStdString();

    // Only 0028 mirrors the formula bar, and only 0027 sends focus to Text3.
    EXPECT_TRUE(answerrules::mirrorsFormulaBar(step(u"0028", 1)));
    EXPECT_FALSE(answerrules::mirrorsFormulaBar(step(u"0022", 1)));
    EXPECT_TRUE(answerrules::focusGoesToText3(step(u"0027", 1)));
    EXPECT_FALSE(answerrules::focusGoesToText3(step(u"0020", 1)));
}

TEST(AnswerRules, ComparisonsOfTwoAlternatives)
{
    // Both comparisons trim blanks and accept either alternative. Only matchesIgnoringCase folds
    // case, and neither accepts a prefix such as "合".
    const commonfile::Alternatives ab{QStringLiteral("A1"), QStringLiteral("B1")};
    EXPECT_TRUE(answerrules::matchesIgnoringCase(QStringLiteral(" a1 "), ab));
    EXPECT_TRUE(answerrules::matchesIgnoringCase(QStringLiteral(" B1 "), ab));
    EXPECT_FALSE(answerrules::matchesExactly(QStringLiteral("a1"), ab));
    EXPECT_TRUE(answerrules::matchesExactly(QStringLiteral("B1 "), ab));
    const commonfile::Alternatives cn{QStringLiteral("合计"), QStringLiteral("总计")};
    EXPECT_TRUE(answerrules::matchesExactly(QStringLiteral("总计"), cn));
    EXPECT_FALSE(answerrules::matchesIgnoringCase(QStringLiteral("合"), cn));
}
