// The newcomer's road through the sample bank: the home screen, the unit
// page, unit 1 started, its first question answered by a click on the
// workspace, the practice ended from the panel, and the home screen back on
// the unit page with the question counted as learned and saved.
#include "samplepractice.h"

#include "home/frmfengmian.h"
#include "home/homerules.h"
#include "platform/registry.h"
#include "platform/vbpicture.h"
#include "platform/vbtimer.h"
#include "shell/readinfo.h"

namespace {

class HomeRoad : public SamplePractice {
protected:
    static void SetUpTestSuite()
    {
        SamplePractice::SetUpTestSuite();
        // The copy's ksdata starts empty: the home part puts the sample banner there.
        written = written && bankgen::writeHomePart(*bank);
    }

    void SetUp() override
    {
        SamplePractice::SetUp();
        if (HasFatalFailure()) return;
        // As main and the splash leave them for the home screen.
        session::setCloseHome(&FrmFengmian::closeHome);
        session::setReturnHome(&FrmFengmian::returnHome);
        registry::setStorePath(tmp->path(QStringLiteral("reg.ini")));
        readInfo();
        ASSERT_EQ(ModData::DataDir, bank->dataDir());
        vbpic::clearCache();
        QFile::remove(bankfiles::ksDataFile(bank->programDir, filenum::kUnitProgress));
    }
    void TearDown() override
    {
        FrmFengmian::unloadInstance();
        registry::setStorePath({});
        SamplePractice::TearDown();
    }

    // A real click in the middle of a home-screen control.
    static void click(FrmFengmian *w, QWidget *control)
    {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(w, control->rect().center()));
    }
};

}  // namespace

TEST_F(HomeRoad, FirstQuestionOfUnitOneIsLearnedAndSaved)
{
    FrmFengmian *home = FrmFengmian::instance();
    home->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(home));
    // The sample banner is the home screen's.
    const auto banner = textfile::readLines(bankfiles::ksDataFile(bank->programDir, filenum::kBanner));
    ASSERT_TRUE(banner && !banner->isEmpty());
    EXPECT_EQ(home->LblAD->caption(), home::bannerCaption(banner->at(0)));
    EXPECT_TRUE(home->LblAD->caption().contains(QStringLiteral("\r\n")));

    click(home, home->ClickBotn(4));   // unit practice
    ASSERT_TRUE(home->PicTiKu->isVisible());
    click(home, home->ClickBotn(50));  // unit 1
    ASSERT_EQ(home->CurUnit, 0);
    const int count = unitQuestionCount(0);
    ASSERT_EQ(home->LblUnitDQCAP(3)->caption(), QStringLiteral("0题"));
    click(home, home->ClickBotn(20));  // start
    ASSERT_FALSE(FrmFengmian::isLoaded()) << "a session runs without the home screen";
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    panel = FrmTm::instance();
    ws = FrmMain::instance();
    ASSERT_EQ(ModData::TmCount, count);
    ASSERT_EQ(ws->layoutQuestion(), 1);

    const auto records = recordsOf(1);
    ASSERT_FALSE(records.empty());
    ASSERT_EQ(records[0].stepCode(), QStringLiteral("0001"));
    QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
    ASSERT_TRUE(ModData::TmState[1] & tmstate::kDone);

    clickPanelButton(QStringLiteral("CmdGN_5"));
    ASSERT_TRUE(FrmFengmian::isLoaded());
    home = FrmFengmian::instance();
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(ModData::ReturnPage, 16);
    EXPECT_FALSE(home->PicTiKu->isVisible()) << "TimFH opens the page a moment later";
    clock.clock.advance(100);
    EXPECT_TRUE(home->PicTiKu->isVisible());
    EXPECT_FALSE(home->TimFH->isEnabled());

    ASSERT_EQ(home->CurUnit, 0);
    ASSERT_FALSE(home->unitRows().empty());
    EXPECT_EQ(home->unitRows()[0].notLearned, count - 1);
    EXPECT_EQ(home->LblUnitDQCAP(2)->caption(), QString::number(count) + QStringLiteral("题"));
    EXPECT_EQ(home->LblUnitDQCAP(3)->caption(), QStringLiteral("1题"));
    const auto saved = textfile::readLines(bankfiles::ksDataFile(bank->programDir, filenum::kUnitProgress));
    ASSERT_TRUE(saved && !saved->isEmpty());
    EXPECT_EQ(saved->at(0).toStdString(), (QStringLiteral("T") + QString(count - 1, u'F')).toStdString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
