// Teaching mode chosen on the panel hands the keyboard back to the
// workspace, as loading a question does: the candidate's first shortcut
// answers the step, on the window the desktop delivers keys to.
#include "waituntil.h"
#include "samplepractice.h"
#include "questions.h"

#include <QGuiApplication>
#include <QWindow>

using TeachingKeys = SamplePractice;

TEST_F(TeachingKeys, AfterTeachingModeTheFirstCtrlCAnswersTheShortcutStep)
{
    // The sample question whose first step is answered by Ctrl+C (keystroke 6267).
    const auto &units = bankgen::sample::units();
    int unit = -1, question = -1;
    for (size_t u = 0; u < units.size() && unit < 0; ++u)
        for (size_t q = 0; q < units[u].questions.size(); ++q)
            if (units[u].questions[q].steps.front().key == u"6267") {
                unit = int(u);
                question = int(q + 1);
                break;
            }
    ASSERT_GE(unit, 0) << "the sample bank has a Ctrl+C step";
    startUnit(unit);
    if (HasFatalFailure()) return;
    nextUntil(question);
    if (HasFatalFailure()) return;
    ASSERT_EQ(ModData::CurStepNo, 1);

    // The click on the panel's button makes the panel the active window, as
    // the desktop does for a click.
    panel->activateWindow();
    ASSERT_TRUE(testutil::waitActive(panel));
    clickPanelButton(QStringLiteral("CmdGN_6"));
    ASSERT_EQ(ModData::KsModel, 1);
    QCoreApplication::processEvents();

    QWindow *keys = QGuiApplication::focusWindow();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys, ws->windowHandle()) << "the keyboard stays with the panel";
    QTest::keyClick(keys, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ModData::CurStepNo, 2) << "the first Ctrl+C answered the step";
}
