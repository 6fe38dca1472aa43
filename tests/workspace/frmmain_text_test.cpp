// The answer boxes on the real window: typing, Enter, the formula bar mirror,
// the selection step and the focus rule.
#include "waituntil.h"
#include "frmmainwire.h"

#include "platform/ime.h"

#include <QInputMethodEvent>

using Texts = FrmMainWire;

namespace {

StepRecordBuilder boxStep(const char16_t *code, int answerLine = 1)
{
    StepRecordBuilder b = StepRecordBuilder();
    b.stepCode(QString::fromUtf16(code)).answerBox(1500, 1500, 1500, 240).answer(answerLine);
    return b;
}

}  // namespace

TEST_F(Texts, TypedAnswersByStepCode)
{
    writeCommon({QStringLiteral("Total|合计"), QStringLiteral("Excel"), QStringLiteral("=A1+B1"),
                 QStringLiteral("ab|cd")});
    struct Case {
        const char16_t *code;
        int line;
        QString box;      // Text1, Text2, Text3 or Text4
        const char16_t *typed;
        bool enter;
        int after;
        const char16_t *text1After;   // nullptr: not checked
    };
    const Case cases[] = {
        {u"0020", 1, QStringLiteral("Text1"), u"tota", false, 1, nullptr},
        {u"0020", 1, QStringLiteral("Text1"), u"total", false, 2, nullptr},
        {u"0020", 1, QStringLiteral("Text1"), u"合计", false, 2, nullptr},
        {u"0025", 2, QStringLiteral("Text1"), u"excel", false, 1, nullptr},
        {u"0025", 2, QStringLiteral("Text1"), u"Excel", false, 2, nullptr},
        {u"0022", 3, QStringLiteral("Text1"), u"= A1 + B1", true, 2, nullptr},
        {u"0022", 3, QStringLiteral("Text1"), u"=A1+B2", true, 1, u""},
        {u"0024", 3, QStringLiteral("Text1"), u"=a1+b1", true, 2, nullptr},
        {u"0026", 3, QStringLiteral("Text1"), u"=a1+b1", true, 1, u"=a1+b1"},   // a click confirms, not Enter
        {u"0028", 3, QStringLiteral("Text4"), u"=A1+B1", false, 1, u"=A1+B1"},   // the cell follows the bar
        {u"0028", 3, QStringLiteral("Text4"), u"=A1+B1", true, 2, nullptr},
        {u"0028", 3, QStringLiteral("Text1"), u"=A1+B1", true, 2, nullptr},
        {u"0021", 4, QStringLiteral("Text2"), u"ab", false, 1, nullptr},
        {u"0021", 4, QStringLiteral("Text2"), u"ab|cd", false, 2, nullptr},
        {u"0027", 1, QStringLiteral("Text3"), u"TOTAL", false, 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " " + QString::fromUtf16(c.typed).toStdString());
        FrmMain *w = play(boxStep(c.code, c.line));
        auto *box = w->findChild<QWidget *>(c.box);
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->isVisible());
        const QString typed = QString::fromUtf16(c.typed);
        if (typed.toLatin1() == typed.toUtf8()) {
            QTest::keyClicks(box, typed);
        } else {
            // Text that only an input method types arrives as its commit.
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QCoreApplication::sendEvent(box, &commit);
        }
        if (c.enter) QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(stepNo(), c.after);
        if (c.text1After) { EXPECT_EQ(w->Text1->text(), QString::fromUtf16(c.text1After)); }
        if (c.box == u"Text1" && c.code == std::u16string_view(u"0028")) { EXPECT_EQ(stepNo(), 2); }
        FrmMain::unloadInstance();
    }
}

TEST_F(Texts, NoAnswerPassesEmptiedButAnAnswerThatCannotBeReadNever)
{
    // Field "000" is no answer: the box emptied (0020, 0025) or confirmed
    // empty (0022) passes. A line past the end of a missing file: an empty
    // or blank box never passes.
    for (const int line : {0, 1}) {
        for (const char16_t *code : {u"0020", u"0025", u"0022"}) {
            SCOPED_TRACE(QString::fromUtf16(code).toStdString() + " line " + std::to_string(line));
            FrmMain *w = play(boxStep(code, line));
            QTest::keyClicks(w->Text1, QStringLiteral("a"));
            ASSERT_EQ(stepNo(), 1);
            QTest::keyClick(w->Text1, Qt::Key_Backspace);
            if (code == std::u16string_view(u"0022")) {
                QTest::keyClicks(w->Text1, QStringLiteral("  "));
                QTest::keyClick(w->Text1, Qt::Key_Return);
            }
            EXPECT_EQ(stepNo(), line == 0 ? 2 : 1);
            FrmMain::unloadInstance();
        }
    }
}

TEST_F(Texts, ACandidatesChangeIsAnActionOfItsOwn)
{
    // Step 1 is answered by a click, a key or a ribbon press; the answer of
    // step 2 then comes as an input method's commit into the box as the
    // layout left it (nothing selected first, no key or press of the box),
    // or as keys into the multi-line box.
    writeCommon({QStringLiteral("Total|合计"), QStringLiteral("合计")});
    enum class First { Click, Key, Ribbon };
    struct Case {
        First first;
        const char16_t *code;
        int line;
        const char16_t *box;
        bool keys;
    };
    const Case cases[] = {
        {First::Click, u"0020", 1, u"Text1", false}, {First::Key, u"0025", 2, u"Text1", false},
        {First::Ribbon, u"0020", 1, u"Text1", false}, {First::Click, u"0021", 2, u"Text2", false},
        {First::Key, u"0027", 1, u"Text3", false},  {First::Click, u"0027", 1, u"Text3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString() + " after " + std::to_string(int(c.first)));
        StepRecordBuilder first = at(u"0001");
        if (c.first == First::Key) first = at(u"6283");
        if (c.first == First::Ribbon)
            first = at(u"7000").ribbonTab(1).answerSlot(1, StepRecordBuilder::ribbonAction(107));
        FrmMain *w = play({first.build(), boxStep(c.code, c.line).build()});
        switch (c.first) {
        case First::Click: QTest::mouseClick(w->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); break;
        case First::Key: QTest::keyClick(w->PicMain, Qt::Key_S, Qt::ControlModifier); break;
        case First::Ribbon:
            QTest::mouseMove(w->LblZHU(7));
            QTest::mouseClick(w->LblZHU(7), Qt::LeftButton);
            break;
        }
        ASSERT_EQ(stepNo(), 2);
        auto *box = w->findChild<QWidget *>(QString::fromUtf16(c.box));
        ASSERT_TRUE(box && box->isVisible());
        if (c.keys) {
            QTest::keyClicks(box, QStringLiteral("total"));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("合计"));
            QCoreApplication::sendEvent(box, &commit);
        }
        EXPECT_EQ(stepNo(), 3);
        FrmMain::unloadInstance();
    }
}

TEST_F(Texts, ANewQuestionStartsWithNoActionUnderWay)
{
    writeCommon({QStringLiteral("合计")});
    // Question 1 ends with a click; question 2 is loaded as the panel does.
    writeSet({{at(u"0001").build(), at(u"9999").build()},
              {boxStep(u"0020").build(), at(u"0030").build(), at(u"9999").build()}});
    FrmMain *w = open();
    QTest::mouseClick(w->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(stepNo(), 2);
    const auto load = [w](int tm, int step) {
        ModData::CurTmNo = int16_t(tm);
        ModData::CurStepNo = int16_t(step);
        w->questionLoading();
        w->setData();
    };
    load(2, 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("合计"));
    QCoreApplication::sendEvent(w->Text1, &commit);
    ASSERT_EQ(stepNo(), 2);
    // A move with a button held belongs to the action under way: after the
    // commit it answers nothing; once the question is loaded again, no
    // earlier action holds the step.
    const auto heldMove = [w] {
        QMouseEvent e(QEvent::MouseMove, QPointF(6, 6), w->Label1->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->Label1, &e);
    };
    heldMove();
    ASSERT_EQ(stepNo(), 2);
    load(2, 2);
    heldMove();
    EXPECT_EQ(stepNo(), 3);
}

TEST_F(Texts, SelectionReleaseOnStep0023)
{
    writeCommon({QStringLiteral("Sales total"), QStringLiteral("sales")});
    struct Case {
        int from, length;
        int after;
    };
    const Case cases[] = {{0, 5, 2}, {0, 6, 2}, {0, 4, 1}, {6, 5, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        FrmMain *w = play(StepRecordBuilder().stepCode(QStringLiteral("0023"))
                              .answerBox(1500, 1500, 1500, 240).initialText(1).hint(15, 15, 2));
        w->Text1->setSelection(c.from, c.length);
        QTest::mouseRelease(w->Text1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(stepNo(), c.after);
        FrmMain::unloadInstance();
    }
}

TEST_F(Texts, LayoutFilledAnswerIsJudgedOnceTheLayoutIsDone)
{
    writeCommon({QStringLiteral("Total")});
    // Step 2's initial text already is its answer: the layout answers it.
    FrmMain *w = play({FrmMainWire::filler(),
                       boxStep(u"0020").initialText(1).build()});
    QTest::mouseClick(w->Label1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(stepNo(), 3);
}

TEST_F(Texts, Text1PassesTheFocusToText3On0027)
{
    FrmMain *w = play(boxStep(u"0027"));
    w->activateWindow();
    w->Text1->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return w->Text3->hasFocus(); }));
}

namespace {

class RecordingIme final : public ime::Service {
public:
    QList<ime::Layout> layouts() override { return {{1, QString()}, {2, QStringLiteral("拼音")}}; }
    bool activate(int32_t handle) override
    {
        activated.append(handle);
        return true;
    }
    QList<int32_t> activated;
};

}  // namespace

TEST_F(Texts, AnswerBoxesSwitchToTheChosenInputMethodWhenAskedTo)
{
    RecordingIme fake;
    ime::setService(&fake);
    // The layout last switched to once the box the candidate types into has
    // the focus (0: none switched).
    struct Case { int16_t enabled; const char16_t *code; int32_t last; };
    const Case cases[] = {
        {ModData::kTrue, u"0020", 2},
        {ModData::kFalse, u"0020", 0},
        {ModData::kTrue, u"0027", 2},   // the multi-line box, which takes the focus on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        fake.activated.clear();
        ModData::ImeEnabled = c.enabled;
        ModData::ImeLayout = 2;
        FrmMain *w = play(boxStep(c.code));
        w->activateWindow();
        w->Text1->setFocus();
        QWidget *last = c.code == std::u16string_view(u"0027") ? static_cast<QWidget *>(w->Text3) : w->Text1;
        ASSERT_TRUE(testutil::waitUntil([&] { return last->hasFocus(); }));
        EXPECT_EQ(fake.activated.isEmpty() ? 0 : fake.activated.last(), c.last);
        FrmMain::unloadInstance();
    }
    ime::setService(nullptr);
    ModData::ImeEnabled = ModData::kFalse;
    ModData::ImeLayout = 0;
}
