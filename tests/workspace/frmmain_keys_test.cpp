// KeyClick from the window's controls: which controls forward their keys,
// and one key answering one step.
#include "frmmainwire.h"

using Keys = FrmMainWire;

// Each case plays one step, focuses PicMain and sends one key with its modifiers; after is the
// step reached, 2 when the key answers step 1 and 1 when it does not. With 6283, Ctrl+S advances
// while a bare S stays, and the last case reaches step 5 through an answer slot rather than step
// 2.
TEST_F(Keys, KeystrokeStepsFromTheWindow)
{
    struct Case {
        StepRecordBuilder step;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int after;
    };
    const Case cases[] = {
        {at(u"6283"), Qt::Key_S, Qt::ControlModifier, 2},
        {at(u"6283"), Qt::Key_S, Qt::NoModifier, 1},
        {at(u"6012"), Qt::Key_F1, Qt::NoModifier, 2},
        {at(u"0001").keystroke(1, QStringLiteral("6013")), Qt::Key_F2, Qt::NoModifier, 2},
        {at(u"0001").answerSlot(1, StepRecordBuilder::ribbonAction(104, 0, 0, u'5')), Qt::Key_C,
         Qt::ControlModifier, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.key));
        FrmMain *w = play(c.step);
        w->PicMain->setFocus();
        QTest::keyClick(w->PicMain, c.key, c.mods);
        EXPECT_EQ(stepNo(), c.after);
        FrmMain::unloadInstance();
    }
}

// Ctrl+S sent to any control in the list reaches a 6283 step and advances it to 2, while Text1,
// the answer box, keeps the key and the step stays at 1.
TEST_F(Keys, EveryForwardingControlAndNoTextBox)
{
    const QStringList forwarding = {QStringLiteral("FrmMain"), QStringLiteral("Image6"), QStringLiteral("Pic1J"),
                                    QStringLiteral("Pic2J"), QStringLiteral("PicBottom"), QStringLiteral("PicLeft"),
                                    QStringLiteral("PicMain"), QStringLiteral("PicMenu"), QStringLiteral("PicRight"),
                                    QStringLiteral("PicTop")};
    for (const QString &name : forwarding) {
        SCOPED_TRACE(name.toStdString());
        FrmMain *w = play(at(u"6283"));
        // "FrmMain" names the window itself, which findChild would not return because it searches
        // only the window's children.
        QWidget *target = name == u"FrmMain" ? w : w->findChild<QWidget *>(name);
        ASSERT_TRUE(target);
        // A hidden widget does not take focus until shown, so each control is shown before
        // setFocus.
        target->show();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(stepNo(), 2);
        FrmMain::unloadInstance();
    }
    // The step gets an answer box so that Text1 is laid out and can take the focus.
    FrmMain *w = play(at(u"6283").answerBox(1500, 1500, 900, 240));
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stepNo(), 1);
}

TEST_F(Keys, OneKeyAnswersOneStep)
{
    // Both steps expect Ctrl+S; the key matches step 1's code and its slot too.
    FrmMain *w = play({at(u"6283").answerSlot(1, StepRecordBuilder::ribbonAction(86, 3)).build(),
                       at(u"6283").build()});
    // The first Ctrl+S answers only step 1, so its answer slot does not also count as an answer to
    // step 2; the second press then answers step 2.
    w->PicMain->setFocus();
    QTest::keyClick(w->PicMain, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stepNo(), 2);
    QTest::keyClick(w->PicMain, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stepNo(), 3);
}
