// The newcomer's road through the sample bank: the home screen, the unit
// page, unit 1 started, its first question answered by a click on the
// workspace, the practice ended from the panel, and the home screen back on
// the unit page with the question counted as learned and saved. Then a paper
// taken with wrong answers and its wrong questions practised from its row,
// and a unit practised on a paper table whose count for it was lowered.
#include "waituntil.h"
#include "clickquestions.h"
#include "samplepractice.h"

#include "home/frmfengmian.h"
#include "home/homerules.h"
#include "platform/registry.h"
#include "platform/vbpicture.h"
#include "platform/vbtimer.h"
#include "session/frmchengji.h"
#include "session/frmlogon.h"
#include "session/papertable.h"
#include "session/progress.h"
#include "shell/readinfo.h"

#include <QScopeGuard>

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
    ASSERT_TRUE(testutil::waitExposed(home));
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

// A sample paper taken with wrong answers, then its wrong questions
// practised from the paper row's "错题复习" link, all by real clicks.
TEST_F(HomeRoad, APapersWrongQuestionsFromItsRow)
{
    QFile::remove(bankfiles::paperWrongFile(bank->programDir, 0));
    QFile::remove(progress::PaperHistory::path(bank->programDir));
    FrmFengmian *home = FrmFengmian::instance();
    home->show();
    ASSERT_TRUE(testutil::waitExposed(home));
    click(home, home->ClickBotn(5));
    ASSERT_TRUE(home->ClickBotn(70)->isVisible());
    EXPECT_EQ(home->LblShiJuanCuoTi(0)->caption(), QStringLiteral("(0)"));
    click(home, home->ClickBotn(70));   // the first sprint paper
    ASSERT_TRUE(FrmLogon::isLoaded());
    clock.clock.advance(100);
    QTest::mouseClick(FrmLogon::instance()->CmdLog, Qt::LeftButton, {}, FrmLogon::instance()->CmdLog->rect().center());
    clock.clock.advance(1200);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    panel = FrmTm::instance();
    ws = FrmMain::instance();

    // One click question answered, the other 39 left wrong.
    const QList<int> clicks = clickQuestions();
    ASSERT_FALSE(clicks.isEmpty());
    const int answered = clicks.first();
    clickPanelButton(QStringLiteral("CmdGN_4"));
    clickPanelButton(QStringLiteral("CmTNO_%1").arg(answered));
    clock.clock.advance(200);
    ASSERT_EQ(ModData::CurTmNo, answered);
    while (!(ModData::TmState[size_t(answered)] & tmstate::kDone)) {
        ASSERT_LT(ModData::CurStepNo, 40);
        QTest::mouseClick(ws->Label1, Qt::LeftButton, {}, ws->Label1->rect().center());
        clock.clock.advance(200);
    }
    const QString paper = PaperTable::read(bankfiles::paperTableFile(ModData::DataDir)).paperCodes(0);
    QString wrong;
    for (int n = 1; n <= 40; ++n)
        if (n != answered) wrong += question::codeAt(paper, n);

    // Hand in, both confirmations confirmed; back to the paper page.
    const auto confirm = [](QWidget *w) {
        auto *b = w->findChild<qhyfButton *>(QStringLiteral("Command1"));
        QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    };
    modalseam::push(confirm);
    modalseam::push(confirm);
    clickPanelButton(QStringLiteral("CmdGN_8"));
    ASSERT_TRUE(FrmChengji::isLoaded());
    qhyfButton *back = FrmChengji::instance()->Command2;
    QTest::mouseClick(back->imgBack(), Qt::LeftButton, {}, back->rect().center() - back->imgBack()->pos());
    ASSERT_TRUE(FrmFengmian::isLoaded());
    home = FrmFengmian::instance();
    clock.clock.advance(100);
    ASSERT_TRUE(home->PicKaCH->isVisible());
    EXPECT_EQ(home->LblShiJuanCuoTi(0)->caption(), QStringLiteral("(39)"));
    EXPECT_EQ(home->LblShiJuanScore(0)->caption(), QStringLiteral("2.5"));

    click(home, home->LblShiJuanCCC(0));
    ASSERT_FALSE(FrmFengmian::isLoaded()) << "the practice runs without the home screen";
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    EXPECT_EQ(ModData::SetKind, setkind::kPaperWrong);
    EXPECT_EQ(ModData::CurPaper, 0);
    EXPECT_EQ(ModData::KsModel, 2);
    ASSERT_EQ(ModData::TmCount, 39);
    QString set;
    for (int k = 1; k <= 39; ++k) set += question::codeText(ModData::TmCode[size_t(k)]);
    EXPECT_EQ(set, wrong);
    EXPECT_EQ(FrmMain::instance()->layoutQuestion(), 1);
    EXPECT_FALSE(FrmLogon::isLoaded());

    // Ended at once: the home screen comes back on its start picture.
    panel = FrmTm::instance();
    clickPanelButton(QStringLiteral("CmdGN_5"));
    ASSERT_TRUE(FrmFengmian::isLoaded());
    EXPECT_EQ(ModData::ReturnPage, 0);
    clock.clock.advance(100);
    EXPECT_FALSE(FrmFengmian::instance()->PicTOP->isVisible());
}

// A paper table whose count for unit 1 is lower than its stored line (a
// damaged byte, or an update that lowered it): a practice of the whole unit
// plays only that many questions, and every learned flag of the bank stays.
TEST_F(HomeRoad, AUnitPracticeOnALoweredCountKeepsEveryLearnedFlag)
{
    const QString table = bankfiles::paperTableFile(bank->dataDir());
    const QByteArray tableBytes = testutil::readAll(table);
    const auto restore = qScopeGuard([&] { textfile::writeBytes(table, tableBytes); });
    const home::TableHead head = home::readTableHead(table);
    ASSERT_GT(head.unitCount, 1);
    const int count = PaperTable::unitCountOn(head.unitCountsLine, 0).questions;
    ASSERT_GT(count, 1);

    // Every question of the sample bank learned.
    QStringList learned;
    int total = 0;
    for (int u = 0; u < head.unitCount; ++u) {
        const int n = PaperTable::unitCountOn(head.unitCountsLine, u).questions;
        learned << QString(n, u'T');
        total += n;
    }
    const QString progressFile = bankfiles::ksDataFile(bank->programDir, filenum::kUnitProgress);
    ASSERT_TRUE(textfile::writeLines(progressFile, learned));
    auto lines = textfile::readLines(table);
    ASSERT_TRUE(lines && lines->size() > 1);
    (*lines)[1] = QStringLiteral("01") + lines->at(1).mid(2);
    ASSERT_TRUE(textfile::writeLines(table, *lines));
    const auto flagsIn = [&] { return int(QString::fromLatin1(testutil::readAll(progressFile)).count(u'T')); };

    FrmFengmian *home = FrmFengmian::instance();
    home->show();
    ASSERT_TRUE(testutil::waitExposed(home));
    const QByteArray before = testutil::readAll(progressFile);
    ASSERT_EQ(flagsIn(), total);
    click(home, home->ClickBotn(4));   // unit practice
    click(home, home->ClickBotn(50));  // unit 1
    ASSERT_EQ(home->CurUnit, 0);
    click(home, home->ClickBotn(20));  // start, all its questions
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    ASSERT_EQ(ModData::TmCount, 1);
    panel = FrmTm::instance();
    clickPanelButton(QStringLiteral("CmdGN_5"));
    clock.clock.advance(100);
    ASSERT_TRUE(FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible());

    EXPECT_EQ(flagsIn(), total);
    EXPECT_EQ(testutil::readAll(progressFile), before);
}

// A favourites practice of both groups whose flags line is shorter than its
// list: the favourite without a flag is not reviewed, and its title says so.
TEST_F(HomeRoad, AFavouriteWithoutAFlagIsPractisedAsNotReviewed)
{
    ASSERT_TRUE(textfile::writeLines(bankfiles::ksDataFile(bank->programDir, filenum::kFavouriteList), {QStringLiteral("01010102")}));
    ASSERT_TRUE(textfile::writeLines(bankfiles::ksDataFile(bank->programDir, filenum::kFavouriteFlags), {QStringLiteral("T")}));
    FrmFengmian *home = FrmFengmian::instance();
    home->show();
    ASSERT_TRUE(testutil::waitExposed(home));
    click(home, home->ClickBotn(5));    // the paper page, whose top bar
    click(home, home->ClickBotn(18));   // opens the favourites
    ASSERT_TRUE(home->PicBiaoZhi->isVisible());
    click(home, home->ClickBotn(41));   // the reviewed ones too
    click(home, home->ClickBotn(22));   // start
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    ASSERT_EQ(ModData::TmCount, 2);
    panel = FrmTm::instance();
    auto *title = find<VbLabel>(panel, QStringLiteral("LblBiao"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->caption().endsWith(QStringLiteral("(已完成)"))) << title->caption().toStdString();
    clickPanelButton(QStringLiteral("CmdGN_1"));
    clock.clock.advance(100);
    ASSERT_EQ(ModData::CurTmNo, 2);
    EXPECT_TRUE(title->caption().endsWith(QStringLiteral("(未完成)"))) << title->caption().toStdString();
    EXPECT_TRUE(find<VbLabel>(panel, QStringLiteral("LblUnit"))->caption().split(u' ').contains(QStringLiteral("2")));
}
