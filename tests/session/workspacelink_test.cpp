// The link between the question panel and the real workspace, in a
// practice of the sample bank's second unit: docking, the pictures put back
// when the candidate returns to a question, teaching mode and completion.
#include "samplepractice.h"

#include "shell/qhyfbutton.h"
#include "platform/vbpicture.h"
#include "workspace/commonfile.h"

#include <QFileInfo>
#include <QSet>
#include <QTextEdit>
#include <functional>

namespace {

constexpr int kSheetsUnit = 1;

}  // namespace

using WorkspaceLink = SamplePractice;

TEST_F(WorkspaceLink, PanelDocksAtTheWorkspacesBottomRightCorner)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(ws->isVisible());
    const auto corner = [this] {
        return QPoint(ws->x() + ws->width() - panel->width(), ws->y() + ws->height() - panel->height());
    };
    EXPECT_EQ(panel->pos(), corner());
    EXPECT_EQ(FrmMain::questionPanel(), panel);
    // The panel follows the workspace.
    ws->move(ws->pos() + QPoint(40, 30));
    EXPECT_EQ(panel->pos(), corner());
}

TEST_F(WorkspaceLink, MovingBackToAQuestionPutsBackItsPictures)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    // Question 4: a click on the Office button leads to step 2's screen.
    nextUntil(4);
    if (HasFatalFailure()) return;
    const auto records = recordsOf(4);
    ASSERT_GE(records.size(), size_t(2));
    ASSERT_EQ(records[0].stepCode(), QStringLiteral("0001"));
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_EQ(ModData::CurStepNo, 2);
    const QString reached = records[1].mainPic();
    const QImage reachedPicture = PictureStore::instance().load(bank->dataFile(reached));
    ASSERT_FALSE(reachedPicture.isNull());
    EXPECT_EQ(ws->PicMain->picture(), reachedPicture);

    clickPanelButton(QStringLiteral("CmdGN_1"));
    clock.clock.advance(100);
    ASSERT_EQ(ModData::CurTmNo, 5);
    EXPECT_NE(ws->PicMain->picture(), reachedPicture);

    // Back: the panel restores question 4's screen at once, before the
    // workspace lays the step out again.
    clickPanelButton(QStringLiteral("CmdGN_0"));
    ASSERT_EQ(ModData::CurTmNo, 4);
    EXPECT_EQ(ModData::TmPic[4][0], reached);
    EXPECT_EQ(ws->PicMain->picture(), reachedPicture);
    EXPECT_EQ(ws->layoutQuestion(), 5) << "the step is laid out by Timer2, not yet";
    clock.clock.advance(100);
    EXPECT_EQ(ws->layoutQuestion(), 4);
    EXPECT_EQ(ModData::CurStepNo, 2) << "the question goes on where it was left";
    EXPECT_EQ(ModData::StepLine, records[1].line());
}

TEST_F(WorkspaceLink, TeachingModeShowsTheHintAndItsFrames)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(ws->LHelp->isVisible());
    clickPanelButton(QStringLiteral("CmdGN_6"));
    EXPECT_EQ(ModData::KsModel, 1);
    for (const char *name : {"LHelp", "Shape1", "Shape2", "Shape4"}) {
        QWidget *w = find(ws, QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << name;
    }
    EXPECT_TRUE(ws->TimerDisFK->isEnabled());
    const QString hint = commonfile::textFor(ModData::CommonFile, recordsOf(1)[0].hintField());
    EXPECT_FALSE(hint.isEmpty());
    EXPECT_EQ(ws->LHelp->caption(), hint);
    // Loading the next question ends teaching mode.
    clickPanelButton(QStringLiteral("CmdGN_1"));
    clock.clock.advance(100);
    EXPECT_EQ(ModData::KsModel, 2);
    EXPECT_FALSE(ws->LHelp->isVisible());
}

// Teaching mode on a question already done: its last step has nothing to
// teach, and the hint label still holds the text of the question taught
// before. Neither the hint nor its frames show.
TEST_F(WorkspaceLink, TeachingModeOnADoneQuestionShowsNoHint)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    // Question 3: one click, then the last step.
    nextUntil(3);
    if (HasFatalFailure()) return;
    const auto records = recordsOf(3);
    ASSERT_GE(records.size(), size_t(2));   // a third step ends the ribbon's way
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_EQ(ModData::TmState[3] & tmstate::kDone, tmstate::kDone);

    // Question 4 taught: its hint shows.
    nextUntil(4);
    if (HasFatalFailure()) return;
    clickPanelButton(QStringLiteral("CmdGN_6"));
    ASSERT_TRUE(ws->LHelp->isVisible());
    const QString taughtBefore = ws->LHelp->caption();
    ASSERT_FALSE(taughtBefore.isEmpty());

    // Back to question 3, which opens on its last step; then teaching.
    clickPanelButton(QStringLiteral("CmdGN_0"));
    clock.clock.advance(100);
    ASSERT_EQ(ws->layoutQuestion(), 3);
    ASSERT_EQ(ModData::StepLine, records[1].line());
    clickPanelButton(QStringLiteral("CmdGN_6"));
    EXPECT_EQ(ModData::KsModel, 1);
    clock.clock.advance(100);
    for (const char *name : {"LHelp", "Shape1", "Shape2", "Shape4"}) {
        QWidget *w = find(ws, QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << name << ": " << ws->LHelp->caption().toStdString();
    }
    EXPECT_TRUE(ws->LblSuccess->isVisible());

    // Redo: the question is taught from its first step with its own hint.
    clickPanelButton(QStringLiteral("CmdGN_2"));
    clock.clock.advance(100);
    clickPanelButton(QStringLiteral("CmdGN_6"));
    EXPECT_TRUE(ws->LHelp->isVisible());
    EXPECT_EQ(ws->LHelp->caption(), commonfile::textFor(ModData::CommonFile, records[0].hintField()));
}

// From the start of a practice to TimKsModel's first tick, the panel shows
// none of the examination's buttons; the tick shows the practice's.
TEST_F(WorkspaceLink, APracticeStartNeverShowsTheExaminationButtons)
{
    beginUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FrmTm::isLoaded());
    panel = FrmTm::instance();
    ASSERT_TRUE(panel->isVisible());
    const auto shown = [this](int i) {
        return find<qhyfButton>(panel, QStringLiteral("CmdGN_%1").arg(i))->isVisible();
    };
    for (int t = 0; t < 500; t += 20) {
        for (int i : {8, 9, 10}) EXPECT_FALSE(shown(i)) << "CmdGN_" << i << " at " << t << " ms";
        clock.clock.advance(20);
    }
    for (int i : {5, 6, 7}) EXPECT_TRUE(shown(i)) << "CmdGN_" << i;
    for (int i : {8, 9, 10}) EXPECT_FALSE(shown(i)) << "CmdGN_" << i;
}

TEST_F(WorkspaceLink, TheWorkspaceComesBackInItsNormalState)
{
    // A click on the requirement text, a question's load and the teaching
    // button bring back a maximised workspace as well as a minimised one.
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    auto *text = find<QTextEdit>(panel, QStringLiteral("RtbTM"));
    ASSERT_NE(text, nullptr);
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(text->viewport(), Qt::LeftButton); },
        [&] { clickPanelButton(QStringLiteral("CmdGN_1")); },
        [&] { clickPanelButton(QStringLiteral("CmdGN_6")); },
    };
    for (const auto &way : ways)
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
            SCOPED_TRACE(int(state));
            ws->setWindowState(state);
            way();
            EXPECT_EQ(ws->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
            EXPECT_TRUE(ws->isVisible());
        }
}

TEST_F(WorkspaceLink, ACompletedQuestionUpdatesThePanel)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    // Question 3: one click, then the last step.
    nextUntil(3);
    if (HasFatalFailure()) return;
    const auto records = recordsOf(3);
    ASSERT_GE(records.size(), size_t(2));   // a third step ends the ribbon's way
    ASSERT_EQ(records[0].stepCode(), QStringLiteral("0001"));
    auto *title = find<VbLabel>(panel, QStringLiteral("LblBiao"));
    auto *list = find<VbLabel>(panel, QStringLiteral("LblUnit"));
    ASSERT_TRUE(title && list);
    EXPECT_TRUE(title->caption().contains(QStringLiteral("(未完成)")));
    EXPECT_TRUE(list->caption().split(u' ').contains(QStringLiteral("3")));

    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    EXPECT_EQ(ModData::TmState[3] & tmstate::kDone, tmstate::kDone);
    EXPECT_TRUE(title->caption().contains(QStringLiteral("(已完成)"))) << title->caption().toStdString();
    EXPECT_FALSE(list->caption().split(u' ').contains(QStringLiteral("3"))) << list->caption().toStdString();
    EXPECT_TRUE(list->caption().split(u' ').contains(QStringLiteral("4")));
}

// A question redone, or loaded again, keeps the title's mark and the
// unfinished list in step with its state, which a redo leaves done: done in
// this practice, or learned in an earlier one.
TEST_F(WorkspaceLink, ARedoneQuestionsTitleAndListAgreeWithItsState)
{
    VbLabel *title = nullptr, *list = nullptr;
    const auto expectDone = [&](const char *when) {
        EXPECT_TRUE(title->caption().endsWith(QStringLiteral("(已完成)"))) << when << ": " << title->caption().toStdString();
        EXPECT_FALSE(list->caption().split(u' ').contains(QStringLiteral("3"))) << when << ": " << list->caption().toStdString();
        EXPECT_GE(ModData::TmState[3], tmstate::kDone) << when;
    };
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    title = find<VbLabel>(panel, QStringLiteral("LblBiao"));
    list = find<VbLabel>(panel, QStringLiteral("LblUnit"));
    ASSERT_TRUE(title && list);
    nextUntil(3);
    if (HasFatalFailure()) return;
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    expectDone("completed");
    clickPanelButton(QStringLiteral("CmdGN_2"));   // 重做本题
    clock.clock.advance(100);
    EXPECT_EQ(ModData::CurStepNo, 1);
    expectDone("redone");
    clickPanelButton(QStringLiteral("CmdGN_1"));
    clock.clock.advance(100);
    clickPanelButton(QStringLiteral("CmdGN_0"));
    clock.clock.advance(100);
    expectDone("loaded again");

    // A new practice in which question 3 counts as learned from before.
    FrmTm::unloadInstance();
    FrmMain::unloadInstance();
    startUnit(kSheetsUnit, QStringLiteral("FFT"));
    if (HasFatalFailure()) return;
    title = find<VbLabel>(panel, QStringLiteral("LblBiao"));
    list = find<VbLabel>(panel, QStringLiteral("LblUnit"));
    nextUntil(3);
    if (HasFatalFailure()) return;
    expectDone("learned before");
    clickPanelButton(QStringLiteral("CmdGN_2"));
    clock.clock.advance(100);
    expectDone("learned before, redone");
}

// The panel's background is decoded in the background while the panel is
// built: its first paint, inside TimerREDO's wait, finds it ready.
TEST_F(WorkspaceLink, ThePanelsBackgroundIsDecodedWhileThePanelIsBuilt)
{
    vbpic::clearCache();
    beginUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    const QString background = bankfiles::dataFile(picture::kPanelBackground);
    // No event has run yet: nothing of the panel is drawn.
    ASSERT_TRUE(vbpic::waitForPrefetch(5000));
    EXPECT_TRUE(vbpic::isCached(background));
}

// The end of a practice lets its screenshots go: none stays decoded for the
// home screen's time, a decode still on its way is not kept when it ends,
// and no screenshot's buffer is kept back for a later decode.
TEST_F(WorkspaceLink, EndingThePracticeLetsItsPicturesGo)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    PictureStore &store = PictureStore::instance();
    ASSERT_TRUE(store.waitForPrefetch());
    const auto q1 = recordsOf(1);
    ASSERT_GE(q1.size(), size_t(2));
    const QStringList held = {bank->dataFile(q1[0].mainPic()), bank->dataFile(q1[1].mainPic()),
                              bank->dataFile(recordsOf(2)[0].mainPic())};
    const QString later = bank->dataFile(recordsOf(6)[0].mainPic());
    QSet<const uchar *> buffers;
    QSize size;
    for (const QString &path : held) {
        ASSERT_TRUE(store.isCached(path)) << path.toStdString();
        const QImage image = store.load(path);
        buffers.insert(image.constBits());
        size = image.size();
    }
    ASSERT_FALSE(store.isCached(later));
    store.prefetch({later});

    clickPanelButton(QStringLiteral("CmdGN_5"));
    ASSERT_FALSE(FrmMain::isLoaded());
    ASSERT_TRUE(store.waitForPrefetch());
    for (const QString &path : held + QStringList{later}) EXPECT_FALSE(store.isCached(path)) << path.toStdString();

    // Blocks of the same size first, so freed pixels cannot come back from
    // malloc by chance; then as many decodes as screenshots were held.
    const QImage between[] = {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32),
                              QImage(size, QImage::Format_RGB32)};
    std::vector<QImage> decoded;
    for (const QString &path : held) {
        decoded.push_back(vbpic::decodeFile(path));
        ASSERT_EQ(decoded.back().size(), size);
        EXPECT_FALSE(buffers.contains(decoded.back().constBits())) << "a screenshot's buffer was kept back";
    }
}

// Every strip the panel and the input-method setting load is four frames of
// its button's size, and the two backgrounds fit their windows; the hidden
// examination faces of the mark buttons as well.
TEST_F(WorkspaceLink, PanelFacesFitTheirButtons)
{
    const auto checkButtons = [](QWidget *window) {
        const auto buttons = window->findChildren<qhyfButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        for (qhyfButton *b : buttons) {
            const QString name = b->objectName();
            if (b->pictureFile().isEmpty()) continue;   // a face the window draws itself
            EXPECT_TRUE(QFileInfo::exists(b->pictureFile())) << qPrintable(name);
            EXPECT_EQ(b->picture().size(), QSize(4 * b->width(), b->height())) << qPrintable(name);
        }
    };
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    checkButtons(panel);
    EXPECT_EQ(panel->backgroundImage().size(), panel->size());
    FrmIME *ime = FrmIME::instance();
    checkButtons(ime);
    EXPECT_EQ(ime->backgroundImage().size(), ime->size());
    for (const QString &face : {picture::kExamMarkButton, picture::kExamUnmarkButton}) {
        qhyfButton *mark = find<qhyfButton>(panel, QStringLiteral("CmdGN_3"));
        ASSERT_TRUE(mark->setPicture(bankfiles::numberedFile(ModData::DataDir, face)));
        EXPECT_EQ(mark->picture().size(), QSize(4 * mark->width(), mark->height())) << qPrintable(face);
    }
}

// In a practice the unfinished list lies over the clock row, so its text
// does not mix with the clock's; the input-method label stays beside it.
TEST_F(WorkspaceLink, UnfinishedListCoversTheClockRow)
{
    startUnit(kSheetsUnit);
    if (HasFatalFailure()) return;
    QWidget *face = find(panel, QStringLiteral("FrmZhuYa"));
    QWidget *list = find(panel, QStringLiteral("PicUnit"));
    ASSERT_TRUE(list->isVisible());
    const auto topAt = [face](QWidget *control) {
        return face->childAt(control->geometry().center());
    };
    for (const char *name : {"LblTime", "PTime", "LblName"}) {
        QWidget *top = topAt(find(panel, QString::fromLatin1(name)));
        EXPECT_TRUE(top == list || (top && list->isAncestorOf(top))) << name;
    }
    QWidget *ime = find(panel, QStringLiteral("LblIME"));
    EXPECT_EQ(topAt(ime), ime);
}
