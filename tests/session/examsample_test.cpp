// A whole paper of the sample bank taken by real events: the mock login, a
// few click questions answered on the real workspace, the hand-in and the
// score report with its records.
#include "clickquestions.h"
#include "fakeclock.h"
#include "testutil.h"

#include "session/examrules.h"
#include "session/frmchengji.h"
#include "session/frmlogon.h"
#include "session/frmtm.h"
#include "session/papertable.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "session/sessionwindows.h"
#include "session/workspacelink.h"
#include "shell/frmpicture.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"
#include "workspace/steprecord.h"
#include "platform/modalseam.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace ModData;

namespace {

// Each test runs on a private copy of the sample bank, with a fake clock. returnPages and
// homeClosed record what the session asks of the home screen.
class SamplePaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        // A copy: the paper rewrites its set files and writes ksdata.
        QString why;
        // The copy matters because the paper rewrites its set files and writes ksdata under
        // AppPath.
        ASSERT_TRUE(testutil::copySampleBank(tmp.path(), &why)) << why.toStdString();
        AppPath = tmp.path();
        DataDir = bankfiles::dataDir(AppPath, QStringLiteral("exceldata"));
        ScaleX = ScaleY = 1;
        SubjectName = QStringLiteral("Excel 2007");
        AppTitle = QStringLiteral("练习");
        // UnitCount and PaperCount come from the copied paper table, so the tests follow the bank
        // as shipped.
        table = PaperTable::read(bankfiles::paperTableFile(DataDir));
        UnitCount = table.unitCount;
        PaperCount = table.paperCount;
        PictureStore::instance().clear();
        lineindex::clear();
        // Reported errors are dropped, so a reported error alone does not fail these tests.
        errorhook::setReporter([](const QString &, int32_t, const QString &) {});
        modalseam::clear();
        // A modal window with no queued handler fails the test instead of blocking it.
        modalseam::setFallback([](QWidget *w) { ADD_FAILURE() << "unexpected modal " << w->objectName().toStdString(); });
        session::linkWorkspace();
        session::installSessionWindows();
        session::setCloseHome([this] { ++homeClosed; });
        session::setReturnHome([this](int page) { returnPages.append(page); });
    }
    void TearDown() override
    {
        // The hooks go back with testhooks::resetAll, after every test.
        FrmChengji::unloadInstance();
        FrmLogon::unloadInstance();
        FrmTm::unloadInstance();
        FrmMain::unloadInstance();
        FrmPicture::unloadInstance();
    }

    static void click(qhyfButton *b)
    {
        ASSERT_NE(b, nullptr);
        // The event goes to imgBack, so the button's centre is moved into imgBack's coordinates by
        // subtracting imgBack's position.
        QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    }
    static void clickCentre(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    qhyfButton *panelButton(const QString &name) const { return FrmTm::instance()->findChild<qhyfButton *>(name); }

    FakeClockScope clock;
    testutil::TempDir tmp;
    PaperTable table;
    QList<int> returnPages;
    int homeClosed = 0;
};

}  // namespace

// The login form stands in the middle of its page, its buttons drawn under
// the hotspots that take them and its boxes inside the form's panel.
TEST_F(SamplePaper, TheLoginFormStandsInThePagesMiddle)
{
    SetKind = setkind::kFixedPaper;
    SetIndex = 0;
    CurPaper = 0;
    KsModel = ksmodel::kExamination;
    ASSERT_TRUE(questionset::InitShiTi(table.paperCodes(0), 0));
    questionset::presetStates(QString());
    ASSERT_TRUE(session::startLianXi());
    ASSERT_TRUE(FrmLogon::isLoaded());
    // The first 100 ms of fake time let the login timer show the login page.
    clock.clock.advance(100);
    FrmLogon *logon = FrmLogon::instance();
    ASSERT_TRUE(logon->Picture1->isVisible());
    const QImage page = logon->Picture1->picture();
    ASSERT_EQ(page.width(), 1024);
    // The union of the two boxes and two hotspots is the form. On the 1024-pixel page its centre
    // must lie within 20 pixels of 512.
    const QRect form = logon->TxtZwh->geometry() | logon->TxtSFZ->geometry() | logon->CmdLog->geometry() | logon->CmdExit->geometry();
    EXPECT_NEAR(form.center().x(), 512, 20) << "the form stands off the page's middle";
    // The page's blue button face under each hotspot's middle, the page's white panel under each box.
    for (QWidget *hotspot : {static_cast<QWidget *>(logon->CmdLog), static_cast<QWidget *>(logon->CmdExit)}) {
        const QColor c = page.pixelColor(hotspot->geometry().center());
        // The face counts as blue when blue exceeds red by more than 60.
        EXPECT_GT(c.blue(), c.red() + 60) << hotspot->objectName().toStdString() << ": no button under it";
    }
    for (QWidget *box : {static_cast<QWidget *>(logon->TxtZwh), static_cast<QWidget *>(logon->TxtSFZ)}) {
        const QRect r = box->geometry();
        // The pixel 4 to the right of each box must still be pure white, or the box reaches past
        // the panel.
        EXPECT_EQ(page.pixelColor(r.right() + 4, r.center().y()), QColor(Qt::white)) << box->objectName().toStdString()
                                                                                     << " runs off the form's panel";
    }
    FrmLogon::unloadInstance();
}

TEST_F(SamplePaper, LoginAnswerHandInScore)
{
    // The home screen's start of fixed paper 0.
    ASSERT_GE(table.paperCount, 1);
    // The paper's codes are kept to build the expected wrong-question record after hand-in.
    const QString codes = table.paperCodes(0);
    SetKind = setkind::kFixedPaper;
    SetIndex = 0;
    CurPaper = 0;
    KsModel = ksmodel::kExamination;
    ASSERT_TRUE(questionset::InitShiTi(codes, 0));
    ASSERT_EQ(TmCount, 40);
    questionset::presetStates(QString());
    ASSERT_TRUE(session::startLianXi());
    ASSERT_TRUE(FrmLogon::isLoaded());
    clock.clock.advance(100);
    clickCentre(FrmLogon::instance()->CmdLog);
    // After the click, 700 ms closes the login and opens the panel and workspace. 500 more let the
    // examination set start, so TimeKS runs.
    clock.clock.advance(700);
    ASSERT_TRUE(FrmTm::isLoaded());
    ASSERT_TRUE(FrmMain::isLoaded());
    clock.clock.advance(500);
    FrmTm *panel = FrmTm::instance();
    EXPECT_TRUE(panel->TimeKS->isEnabled());

    // Up to three click questions, each by the number grid and clicks on Label1.
    const QList<int> chosen = clickQuestions().mid(0, 3);
    ASSERT_GE(chosen.size(), 1) << "the sample paper has click questions";
    // 2.5 points a question done.
    const QString score = QStringList{QString(), QStringLiteral("2.5"), QStringLiteral("5"), QStringLiteral("7.5")}.at(chosen.size());
    for (int k : chosen) {
        SCOPED_TRACE(k);
        click(panelButton(QStringLiteral("CmdGN_4")));
        // CmdGN_4 opens the number grid and CmTNO_k picks question k. The 200 ms let the question
        // load.
        click(panelButton(QStringLiteral("CmTNO_%1").arg(k)));
        clock.clock.advance(200);
        ASSERT_EQ(CurTmNo, k);
        // The step count comes from question k's line in TmFile.
        const int steps = QuestionLine::stepCountOf(textfile::readLines(TmFile)->at(k - 1));
        // Each click on Label1 must advance CurStepNo by one, checked before the next click, so
        // steps - 1 clicks are made.
        for (int s = 1; s < steps; ++s) {
            ASSERT_EQ(CurStepNo, s);
            clickCentre(FrmMain::instance()->findChild<QWidget *>(QStringLiteral("Label1")));
            clock.clock.advance(200);
        }
        EXPECT_GE(TmState[size_t(k)], tmstate::kDone);
    }
    // All of this stays under 50 minutes of fake time, so the exam clock never runs out.
    EXPECT_LT(clock.clock.now(), 50 * 60000);

    // Hand in by the button; both confirmations confirmed.
    modalseam::push([](QWidget *w) { click(w->findChild<qhyfButton *>(QStringLiteral("Command1"))); });
    modalseam::push([](QWidget *w) { click(w->findChild<qhyfButton *>(QStringLiteral("Command1"))); });
    click(panelButton(QStringLiteral("CmdGN_8")));
    ASSERT_TRUE(FrmChengji::isLoaded());
    FrmChengji *report = FrmChengji::instance();
    // Handing in closes the workspace and stops TimeKS.
    EXPECT_FALSE(FrmMain::isLoaded());
    EXPECT_FALSE(panel->TimeKS->isEnabled());
    // Paper 0 is shown as set 1, since scoreLine adds one.
    EXPECT_EQ(report->Label1->caption(), QStringLiteral("第1套得分：%1分").arg(score));
    QString wrong;
    for (int n = 1; n <= 40; ++n)
        if (!chosen.contains(n)) wrong += question::codeAt(codes, n);
    EXPECT_EQ(progress::readPaperWrong(AppPath, 0), wrong);
    EXPECT_EQ(progress::PaperHistory::read(progress::PaperHistory::path(AppPath)).bestScore(0), score);
    for (int k : chosen)
        EXPECT_EQ(report->CmTNO(k)->pictureFile(), bankfiles::numberedFile(DataDir, picture::kGridCorrect)) << k;

    click(report->Command2);
    // Command2 returns to home page 17.
    EXPECT_EQ(returnPages, QList<int>{17});
}
