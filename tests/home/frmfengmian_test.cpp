// The home screen on copies of the sample bank: the refresh and its bank
// check, page switching by real clicks, the unit page, TimFH, the paper
// rows, starting a unit practice and a paper, the exit and the links.
#include "homefixture.h"
#include "reportcapture.h"

#include "base/twips.h"
#include "fakeclock.h"
#include "home/homerules.h"
#include "platform/helpbrowser.h"
#include "platform/registry.h"
#include "platform/vbtimer.h"
#include "session/progress.h"
#include "session/questionset.h"
#include "shell/codedline.h"
#include "shell/frmqhmsgbox.h"
#include "shell/frmstart.h"

#include <functional>
#include <map>

namespace {

QString codes(int unit, int question, int n)
{
    QString s;
    for (int k = 0; k < n; ++k) s += QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(question, 2, 10, QLatin1Char('0'));
    return s;
}

QString faceOf(qhyfButton *b)
{
    return QFileInfo(b->pictureFile()).completeBaseName();
}

// The first column of a button where its caption's dark ink shows.
int firstInkColumn(qhyfButton *b)
{
    const QImage img = b->grab().toImage();
    const QRect rows(0, b->captionPos().y(), img.width(), b->lblCaption()->height());
    for (int x = 0; x < img.width(); ++x)
        for (int y = std::max(0, rows.top()); y <= std::min(img.height() - 1, rows.bottom()); ++y)
            if (qGray(img.pixel(x, y)) < 96) return x;
    return -1;
}

}  // namespace

using HomeScreen = HomeFixture;

// As main wires it: the splash's first tick brings up the home screen, at its
// size and on its background.
TEST_F(HomeScreen, TheSplashHandsOverToTheHomeScreen)
{
    ASSERT_TRUE(bankgen::writeShellPart(bank));
    FakeClockScope fake;
    registry::setStorePath(tmp.path(QStringLiteral("reg.ini")));
    FrmStart::setLockPath(tmp.path(QStringLiteral("ks.lock")));
    FrmStart::setHandOver([] { FrmFengmian::instance()->show(); });
    FrmStart::instance()->show();
    ASSERT_TRUE(FrmStart::isLoaded());
    fake.clock.advance(100);
    ASSERT_TRUE(FrmFengmian::isLoaded());
    FrmFengmian *w = FrmFengmian::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(twips::xPx(12000), twips::yPx(9000)));
    EXPECT_FALSE(w->backgroundImage().isNull());

    FrmFengmian::unloadInstance();   // its timers run on this test's clock
    FrmStart::unloadInstance();
    FrmStart::releaseLock();
    FrmStart::setHandOver(nullptr);
    FrmStart::setLockPath({});
    registry::setStorePath({});
}

TEST_F(HomeScreen, ABankOfAnotherModuleOrNoneIsExplainedAndEndsTheProgram)
{
    const struct {
        const char *name;
        std::function<void(HomeScreen *)> spoil;
        QString says;
    } cases[] = {
        {"other module", [](HomeScreen *t) { textfile::writeLines(t->dataFile(filenum::kModuleNo), {QStringLiteral("6")}); },
         QStringLiteral("模块 6")},
        {"no module file", [](HomeScreen *t) { QFile::remove(t->dataFile(filenum::kModuleNo)); },
         filenum::kModuleNo},
        {"no folder", [](HomeScreen *) { ModData::DataDir = QStringLiteral("/nonexistent/exceldata/"); },
         QStringLiteral("找不到")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ended = 0;
        notices.clear();
        ModData::DataDir = bank.dataDir();
        textfile::writeLines(dataFile(filenum::kModuleNo), {QStringLiteral("7")});
        c.spoil(this);
        FrmFengmian *w = FrmFengmian::instance();
        EXPECT_EQ(ended, 1);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QDir::toNativeSeparators(ModData::DataDir))) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(c.says)) << notices[0].toStdString();
        EXPECT_TRUE(w->bankRefused());
        EXPECT_TRUE(w->LblInfo(1)->caption().isEmpty());   // nothing after the check ran
        FrmFengmian::unloadInstance();
    }
    // Module "07" is module 7.
    ModData::DataDir = bank.dataDir();
    textfile::writeLines(dataFile(filenum::kModuleNo), {QStringLiteral("07")});
    ended = 0;
    EXPECT_FALSE(FrmFengmian::instance()->bankRefused());
    EXPECT_EQ(ended, 0);
    FrmFengmian::unloadInstance();
    // Module 0 reads a missing folder's module file as 0, and goes on.
    ModData::ModuleNo = 0;
    ModData::DataDir = QStringLiteral("/nonexistent/exceldata/");
    notices.clear();
    FrmFengmian *w = FrmFengmian::instance();
    EXPECT_FALSE(w->bankRefused());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->LblInfo(1)->caption().left(5), QStringLiteral("官方网站："));
}

TEST_F(HomeScreen, RefreshReadsTheCountsAndNormalisesTheProgressFile)
{
    const home::TableHead head = home::readTableHead(bank.dataFile(filenum::kPaperTable));
    ASSERT_GE(head.unitCount, 2);
    textfile::writeLines(ksFile(filenum::kUnitProgress), {QStringLiteral("TTF"), QStringLiteral("TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT")});
    textfile::writeLines(ksFile(filenum::kImeFlag), {QStringLiteral("-1")});
    textfile::writeLines(ksFile(filenum::kRandomPapers), {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")});

    FrmFengmian *w = FrmFengmian::instance();
    EXPECT_EQ(ModData::UnitCount, head.unitCount);
    EXPECT_EQ(ModData::PaperCount, head.paperCount);
    EXPECT_EQ(ModData::ImeEnabled, ModData::kTrue);
    EXPECT_EQ(w->RandomPaperCount, 2);
    EXPECT_EQ(ModData::BankVersion, QStringLiteral("202612011200"));
    EXPECT_EQ(w->LblInfo(0)->caption(), QStringLiteral("题库版本：V202612011200"));

    QByteArray expected;
    for (int u = 0; u < 25; ++u) {
        const int n = PaperTable::unitCountOn(head.unitCountsLine, u).questions;
        QByteArray line;
        if (u == 0) line = "TTF";
        if (u == 1) line = QByteArray(61, 'T');
        // Padded to the count, never cut (unit 1's 61 flags stay).
        if (u < head.unitCount && line.size() < n) line += QByteArray(n - line.size(), 'F');
        expected += line + "\r\n";
    }
    expected += "\r\n";
    EXPECT_EQ(testutil::readAll(ksFile(filenum::kUnitProgress)), expected);
    const int n0 = PaperTable::unitCountOn(head.unitCountsLine, 0).questions;
    EXPECT_EQ(ModData::UnitTable[0][2], QString::number(n0));
    EXPECT_EQ(ModData::UnitTable[0][3], QString::number(n0 - 2));
}

TEST_F(HomeScreen, WithoutThePaperTableTheProgressFileIsKept)
{
    textfile::writeLines(ksFile(filenum::kUnitProgress), {QStringLiteral("TTF"), QStringLiteral("TFT")});
    const QByteArray before = testutil::readAll(ksFile(filenum::kUnitProgress));
    for (const QStringList &table : {QStringList(), QStringList{QStringLiteral("0105")}}) {
        QFile::remove(dataFile(filenum::kPaperTable));
        if (!table.isEmpty()) textfile::writeLines(dataFile(filenum::kPaperTable), table);
        FrmFengmian::instance();
        EXPECT_EQ(testutil::readAll(ksFile(filenum::kUnitProgress)), before);
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeScreen, ADamagedPaperTableLeavesTheProgressFileByteForByte)
{
    const QString table = dataFile(filenum::kPaperTable);
    const QByteArray good = testutil::readAll(table);
    const qsizetype line2 = good.indexOf("\r\n") + 2;
    ASSERT_GT(line2, 1);
    ASSERT_GE(good.indexOf("\r\n", line2) - line2, 12) << "six units at least";
    QByteArray lower = good;
    lower.replace(line2, 2, "01");
    QByteArray wrongByte = good;
    wrongByte[line2 + 1] = '\x01';
    struct Case { const char *what; QByteArray table; };
    const Case cases[] = {
        {"twelve NULs", QByteArray(good).replace(line2, 12, QByteArray(12, '\0'))},
        {"a wrong byte", wrongByte},
        {"a lower count", lower},
    };
    QStringList stored;
    for (int u = 0; u < 25; ++u) stored << QStringLiteral("TTFT").repeated(6);
    stored << QString();
    for (const Case &c : cases) {
        ASSERT_TRUE(textfile::writeLines(ksFile(filenum::kUnitProgress), stored));
        const QByteArray before = testutil::readAll(ksFile(filenum::kUnitProgress));
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.table);
        f.close();
        FrmFengmian::instance();
        EXPECT_EQ(testutil::readAll(ksFile(filenum::kUnitProgress)), before) << c.what;
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeScreen, AFailedProgressRewriteIsTold)
{
    // The file needs its padding, but the name is a link the program will
    // not write through: the link is named.
    testutil::TempDir elsewhere;
    const QString target = elsewhere.path(QStringLiteral("progress.txt"));
    ASSERT_TRUE(textfile::writeLines(target, {QStringLiteral("T")}));
    const QByteArray before = testutil::readAll(target);
    ASSERT_TRUE(QFile::link(target, ksFile(filenum::kUnitProgress)));
    QStringList told;
    progress::setWriteFailedNotice([&](const QString &text) { told << text; });
    FrmFengmian::instance();
    progress::setWriteFailedNotice(nullptr);
    EXPECT_EQ(told, QStringList{progress::fileInTheWayText(ksFile(filenum::kUnitProgress))});
    EXPECT_EQ(testutil::readAll(target), before);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("progress.txt")});
}

// A file the window's load or its refresh meets missing is reported under
// the procedure that opens it, once each time it is opened: the hand cursor
// of the banner by the load, by the refresh for each of the 100 buttons and
// the two links of each of the 30 rows; the paper history once, the paper
// card once for each of the 30 rows.
TEST_F(HomeScreen, MissingFilesAreReportedEachTimeTheyAreOpened)
{
    const struct {
        const char *what;
        QString removed;   // a picture of the data folder; "" for the history
        QString tag;
        QString named;
        int reports;
    } cases[] = {
        {"the paper history", QString(), QStringLiteral("fengmaincsh"), QStringLiteral("288892.mxy"), 1},
        {"the paper card", homepic::kPaperCard, QStringLiteral("fengmaincsh"), homepic::kPaperCard, 30},
        {"the hand cursor of the banner", homepic::kHandCursor, QStringLiteral("fmload"), homepic::kHandCursor, 1},
        {"the hand cursor of the buttons and the row links", homepic::kHandCursor, QStringLiteral("fengmaincsh"),
         homepic::kHandCursor, 160},
    };
    const QString history = progress::PaperHistory::path(bank.programDir);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(history);
        if (c.removed.isEmpty()) {
            ASSERT_FALSE(QFile::exists(history));
        } else {
            ASSERT_TRUE(progress::PaperHistory().write(history));
            ASSERT_TRUE(QFile::rename(dataFile(c.removed), dataFile(c.removed) + QStringLiteral(".away")));
        }
        ReportCapture reports;
        home();
        int named = 0;
        for (const auto &r : reports.reports) named += r.tag == c.tag && r.text.contains(c.named);
        EXPECT_EQ(named, c.reports);
        FrmFengmian::unloadInstance();
        vbpic::clearCache();
        if (!c.removed.isEmpty()) {
            ASSERT_TRUE(QFile::rename(dataFile(c.removed) + QStringLiteral(".away"), dataFile(c.removed)));
        }
    }
    // With every file there, none of them is reported.
    ReportCapture reports;
    home();
    for (const auto &r : reports.reports)
        for (const auto &c : cases) EXPECT_FALSE(r.text.contains(c.named)) << r.tag.toStdString() << ' ' << r.text.toStdString();
}

// A paper history that is there but damaged is told by the page that could
// not read it as well as by the reader; every row shows the never-examined
// values.
TEST_F(HomeScreen, ADamagedPaperHistoryIsReportedByThePage)
{
    const QString history = progress::PaperHistory::path(bank.programDir);
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(history)); }},
        {"not text", [&] {
             static const char bytes[] = "2026-01-02 03:04:05\r\n97.5\r\n\0\0E\r\n";
             QFile f(history);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_EQ(f.write(bytes, sizeof bytes - 1), qint64(sizeof bytes - 1));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(history);
        c.make();
        ReportCapture reports;
        FrmFengmian *w = home();
        QStringList told;
        for (const auto &r : reports.reports)
            if (r.tag == u"fengmaincsh" && r.text.contains(QStringLiteral("288892.mxy")))
                told << QStringLiteral("%1 ").arg(r.number) + r.text;
        EXPECT_EQ(told, QStringList{QStringLiteral("75 文件已损坏: ") + history});
        clickButton(w, 5);
        EXPECT_EQ(w->LblShiJuanTime(0)->caption(), QStringLiteral("最后考试时间：您还未考试！"));
        EXPECT_EQ(w->LblShiJuanScore(0)->caption(), u"0");
        FrmFengmian::unloadInstance();
        QDir(history).removeRecursively();
        QFile::remove(history);
    }
}

// A banner that cannot be opened fails its opening, told as what it is,
// and then each of its three reads; one that opens is read without a report
// however short it is. The window loads with an empty banner either way.
TEST_F(HomeScreen, ABannerThatCannotBeOpenedFailsItsOpeningAndEachRead)
{
    const QString banner = ksFile(filenum::kBanner);
    const QStringList reads{QStringLiteral("fmload 52 文件未打开，无法读取第1行: ") + banner,
                            QStringLiteral("fmload 52 文件未打开，无法读取第2行: ") + banner,
                            QStringLiteral("fmload 52 文件未打开，无法读取第3行: ") + banner};
    const struct {
        const char *what;
        std::function<void()> make;
        QStringList told;
    } cases[] = {
        {"missing", [] {}, QStringList{QStringLiteral("fmload 53 文件未找到: ") + banner} + reads},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(banner)); },
         QStringList{QStringLiteral("fmload 75 文件已损坏: ") + banner} + reads},
        {"two lines", [&] { ASSERT_TRUE(textfile::writeLines(banner, {QStringLiteral("新版上线"), QStringLiteral("255")})); },
         QStringList()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        ReportCapture reports;
        FrmFengmian *w = home();
        QStringList told;
        for (const auto &r : reports.reports)
            if (r.text.contains(banner)) told << r.tag + QStringLiteral(" %1 ").arg(r.number) + r.text;
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(w->AdLink.isEmpty());
        FrmFengmian::unloadInstance();
        QDir(banner).removeRecursively();
        QFile::remove(banner);
    }
}

TEST_F(HomeScreen, ButtonsSwitchThePages)
{
    FrmFengmian *w = home();
    EXPECT_FALSE(w->PicTOP->isVisible());
    EXPECT_FALSE(w->PicAd->isVisible());

    clickButton(w, 4);
    EXPECT_TRUE(w->PicTOP->isVisible());
    EXPECT_TRUE(w->PicTiKu->isVisible());
    EXPECT_TRUE(w->PicAd->isVisible());
    EXPECT_FALSE(w->ClickBotn(16)->isButtonEnabled());
    EXPECT_GE(w->CurUnit, 0);   // a unit was preselected

    clickButton(w, 17);
    EXPECT_TRUE(w->PicKaCH->isVisible());
    EXPECT_FALSE(w->PicTiKu->isVisible());
    EXPECT_TRUE(w->ClickBotn(16)->isButtonEnabled());
    EXPECT_FALSE(w->ClickBotn(17)->isButtonEnabled());

    clickButton(w, 18);
    EXPECT_TRUE(w->PicBiaoZhi->isVisible());
    clickButton(w, 19);
    EXPECT_TRUE(w->PicCuoTi->isVisible());
    EXPECT_FALSE(w->PicBiaoZhi->isVisible());

    clickButton(w, 15);
    for (QWidget *p : {static_cast<QWidget *>(w->PicTOP), static_cast<QWidget *>(w->PicTiKu),
                       static_cast<QWidget *>(w->PicKaCH), static_cast<QWidget *>(w->PicBiaoZhi),
                       static_cast<QWidget *>(w->PicCuoTi), static_cast<QWidget *>(w->PicHelp),
                       static_cast<QWidget *>(w->PicAd)})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    for (int i = 15; i <= 19; ++i) EXPECT_TRUE(w->ClickBotn(i)->isButtonEnabled()) << i;

    clickButton(w, 5);
    EXPECT_TRUE(w->PicKaCH->isVisible());
}

// MakerInfo entry 34 chooses the home picture's layout: "2", blanks around
// it allowed, two large buttons and five link areas; any other text four
// large buttons and no link area. The window buttons keep their distance
// from the right edge, the tabs their pitch, whatever the layout.
TEST_F(HomeScreen, TheHomeLayoutByTheLayoutEntry)
{
    const auto rect = [](int left, int top, int width, int height) { return QRect(left, top, width, height); };
    const std::map<int, QRect> twoButtons{
        {4, rect(160, 200, 150, 150)}, {5, rect(460, 200, 150, 150)}};
    const std::map<int, QRect> linkAreas{
        {17, rect(96, 456, 92, 20)}, {18, rect(202, 456, 92, 20)}, {19, rect(96, 496, 92, 20)},
        {20, rect(202, 496, 92, 20)}, {21, rect(32, 438, 188, 20)}};
    const std::map<int, QRect> fourButtons{
        {4, rect(50, 256, 150, 160)}, {5, rect(230, 256, 150, 160)}, {6, rect(410, 256, 150, 160)},
        {7, rect(590, 256, 150, 160)}};
    const std::map<int, QRect> tabs{
        {15, rect(15, 29, 82, 80)}, {16, rect(102, 29, 82, 80)}, {17, rect(189, 29, 82, 80)},
        {18, rect(276, 29, 82, 80)}, {19, rect(363, 29, 82, 80)}};
    for (const QString &entry : {QStringLiteral("2"), QStringLiteral(" 2 "), QStringLiteral("02"),
                                 QStringLiteral("2.0"), QString()}) {
        SCOPED_TRACE("entry 34 \"" + entry.toStdString() + '"');
        const bool two = entry.trimmed() == QStringLiteral("2");
        ModData::MakerInfo[makerinfo::kHomeButtonLayout] = entry;
        FrmFengmian *w = home();
        ASSERT_EQ(twips::scaleX(), 1.0);
        ASSERT_EQ(twips::scaleY(), 1.0);
        for (const auto &[i, r] : two ? twoButtons : fourButtons) {
            EXPECT_EQ(w->ClickBotn(i)->geometry(), r) << i;
            EXPECT_TRUE(w->ClickBotn(i)->isVisible()) << i;
        }
        if (two) {
            for (int i : {6, 7}) EXPECT_FALSE(w->ClickBotn(i)->isVisible()) << i;
        }
        for (const auto &[i, r] : linkAreas) {
            EXPECT_EQ(w->LblInfo(i)->isVisible(), two) << i;
            if (!two) continue;
            EXPECT_EQ(w->LblInfo(i)->geometry(), r) << i;
            EXPECT_TRUE(w->LblInfo(i)->caption().isEmpty()) << i;
        }
        for (const auto &[i, r] : tabs) EXPECT_EQ(w->ClickBotn(i)->geometry(), r) << i;

        // A wider window: the window buttons follow its right edge, 825 and
        // 420 twips from it; the top bar's two stand on them.
        w->resize(w->width() + 150, w->height());
        w->FengMainCsh();
        EXPECT_EQ(w->ClickBotn(2)->geometry(), rect(w->width() - 55, 6, 22, 22));
        EXPECT_EQ(w->ClickBotn(3)->geometry(), rect(w->width() - 28, 6, 22, 22));
        EXPECT_EQ(w->ClickBotn(13)->geometry(), w->ClickBotn(2)->geometry());
        EXPECT_EQ(w->ClickBotn(14)->geometry(), w->ClickBotn(3)->geometry());
        FrmFengmian::unloadInstance();
    }
}

// The start picture's minimise button and the top bar's minimise the window
// and change nothing else.
TEST_F(HomeScreen, BothMinimiseButtonsMinimiseTheWindow)
{
    FrmFengmian *w = home();
    clickButton(w, 2);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_FALSE(w->PicTOP->isVisibleTo(w));
    w->showNormal();
    ASSERT_FALSE(w->isMinimized());
    clickButton(w, 4);
    clickButton(w, 13);
    EXPECT_TRUE(w->isMinimized());
    EXPECT_TRUE(w->PicTiKu->isVisibleTo(w));
    EXPECT_EQ(exited, 0);
}

// Each opening of the paper page chooses its category afresh: the mock
// papers once the sprint papers of rows 1 to the last sprint row all have
// 75 or more (row 0 takes no part), else the sprint papers.
TEST_F(HomeScreen, ThePaperPageOpensOnTheCategoryTheScoresEarn)
{
    // Eight papers: rows 0-3 are the sprint papers.
    textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("0805"), QStringLiteral("1010101010")});
    const struct {
        const char *what;
        QList<double> scores;   // rows 0-3; 0 never taken
        int category;
    } cases[] = {
        {"rows 1-3 passed, row 0 not", {0, 75, 97.5, 80}, 29},
        {"row 3 never taken", {90, 90, 90, 0}, 28},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        progress::PaperHistory history;
        for (int r = 0; r < 4; ++r) history.recordScore(r, c.scores[r]);
        ASSERT_TRUE(history.write(progress::PaperHistory::path(bank.programDir)));
        FrmFengmian *w = home();
        clickButton(w, 5);
        EXPECT_FALSE(w->ClickBotn(c.category)->isButtonEnabled());
        // Another category, another page, and back: the choice is made again.
        clickButton(w, 31);
        clickButton(w, 16);
        clickButton(w, 17);
        EXPECT_FALSE(w->ClickBotn(c.category)->isButtonEnabled());
        for (int k = 28; k <= 31; ++k) EXPECT_EQ(w->ClickBotn(k)->isButtonEnabled(), k != c.category) << k;
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeScreen, UnitPageFiltersListPagesAndBars)
{
    // 13 units: unit 0 has 40 questions, 10 not learned; unit 1 none.
    QString counts = QStringLiteral("4000");
    for (int u = 2; u < 13; ++u) counts += QStringLiteral("10");
    textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("0013"), counts});
    textfile::writeLines(ksFile(filenum::kUnitProgress), {QString(30, u'T')});
    FrmFengmian *w = home();
    clickButton(w, 4);
    ASSERT_EQ(w->CurUnit, 0);
    EXPECT_FALSE(w->ClickBotn(50)->isButtonEnabled());
    EXPECT_EQ(w->LblUnitDQCAP(2)->caption(), QStringLiteral("40题"));
    EXPECT_EQ(w->LblUnitDQCAP(3)->caption(), QStringLiteral("30题"));
    EXPECT_EQ(w->LblUnitDQCAP(4)->caption(), QStringLiteral("10题"));
    // The counts keep the design's type, 宋体 9.75 pt, unscaled; the title is 宋体 bold.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(w->LblUnitDQCAP(i)->font().family(), QStringLiteral("宋体")) << i;
        EXPECT_DOUBLE_EQ(w->LblUnitDQCAP(i)->font().pointSizeF(), 9.75) << i;
    }
    EXPECT_EQ(w->LblUnitDQCAP(0)->font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(w->LblUnitDQCAP(0)->font().bold());
    EXPECT_EQ(w->ImgUnitD->height(), twips::pxY(twips::sy(3570 * 3 / 4.0)));
    EXPECT_EQ(w->ImgUnitC->height(), twips::pxY(twips::sy(3570 / 4.0)));
    EXPECT_EQ(w->ImgUnitC->y() + w->ImgUnitC->height(), twips::pxY(twips::sy(5550)));

    clickButton(w, 39);
    EXPECT_EQ(w->UnitFilter, 2);
    EXPECT_EQ(faceOf(w->ClickBotn(39)), QStringLiteral("l20089"));
    EXPECT_EQ(faceOf(w->ClickBotn(37)), QStringLiteral("l20037"));

    // The face of the list page shown is l20086, the other's l20046.
    EXPECT_EQ(faceOf(w->ClickBotn(47)), QStringLiteral("l20086"));
    EXPECT_EQ(faceOf(w->ClickBotn(48)), QStringLiteral("l20046"));
    clickButton(w, 48);   // the second list page: unit 11 selected
    EXPECT_EQ(w->CurUnit, 10);
    EXPECT_EQ(faceOf(w->ClickBotn(48)), QStringLiteral("l20086"));
    EXPECT_EQ(faceOf(w->ClickBotn(47)), QStringLiteral("l20046"));
    for (int k = 60; k <= 62; ++k) EXPECT_TRUE(w->ClickBotn(k)->isVisible()) << k;
    for (int k = 63; k <= 69; ++k) EXPECT_FALSE(w->ClickBotn(k)->isVisible()) << k;
    EXPECT_FALSE(w->ClickBotn(50)->isVisible());
    EXPECT_EQ(w->UnitFilter, 2);   // the filter stays
    EXPECT_EQ(w->ClickBotn(48)->caption(), QStringLiteral("11-13单元"));

    clickButton(w, 47);
    EXPECT_EQ(faceOf(w->ClickBotn(47)), QStringLiteral("l20086"));
    EXPECT_EQ(faceOf(w->ClickBotn(48)), QStringLiteral("l20046"));
    clickButton(w, 51);   // no questions: bars of height 0, and no start
    EXPECT_EQ(w->ImgUnitD->height(), 0);
    EXPECT_EQ(w->ImgUnitC->height(), 0);
    clickButton(w, 37);
    FrmQHMSGBOX::answerNext(1);
    clickButton(w, 20);
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_FALSE(started.has_value());
}

// Short and long, ASCII and Chinese unit names: every unit caption starts at
// one x. Units 1 and 10 to 13 compare, all led by the same digit "1".
TEST_F(HomeScreen, UnitCaptionsStartAtOneX)
{
    QString counts;
    for (int u = 0; u < 13; ++u) counts += QStringLiteral("05");
    textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("0013"), counts});
    using ModData::UnitTable;
    UnitTable[0][1] = QStringLiteral("Ab");
    UnitTable[9][1] = QStringLiteral("数据的输入编辑与格式设置综合练习");
    UnitTable[10][1] = QStringLiteral("Charts, pivot tables and functions");
    UnitTable[11][1] = QStringLiteral("第3章 Excel 公式");
    UnitTable[12][1] = QStringLiteral("图表");
    FrmFengmian *w = home();
    clickButton(w, 4);

    std::map<int, int> ink;   // button -> first ink column
    for (int k : {50, 59}) ink[k] = firstInkColumn(w->ClickBotn(k));
    clickButton(w, 48);
    for (int k : {60, 61, 62}) ink[k] = firstInkColumn(w->ClickBotn(k));
    for (const auto &[k, x] : ink) {
        EXPECT_GT(x, 0) << k;
        EXPECT_EQ(x, ink[50]) << k << " " << w->ClickBotn(k)->caption().toStdString();
    }
}

TEST_F(HomeScreen, MoreUnitsThanThePageShowsAreClampedAndKept)
{
    QString counts;
    for (int u = 0; u < 22; ++u) counts += QStringLiteral("03");
    textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("0022"), counts});
    QStringList lines(22, QStringLiteral("TTT"));
    lines[21] = QStringLiteral("TFTFTF");
    textfile::writeLines(ksFile(filenum::kUnitProgress), lines);
    FrmFengmian *w = home();
    EXPECT_EQ(ModData::UnitCount, 20);
    clickButton(w, 4);   // every unit learned: the last unit, never a paper's button
    EXPECT_EQ(w->CurUnit, 19);
    EXPECT_FALSE(started.has_value());
    const auto stored = textfile::readLines(ksFile(filenum::kUnitProgress));
    ASSERT_TRUE(stored && stored->size() > 21);
    EXPECT_EQ(stored->at(21), QStringLiteral("TFTFTF"));
}

TEST_F(HomeScreen, TimFHReopensThePageNamedByReturnPage)
{
    FakeClockScope fake;
    FrmFengmian *w = home();
    ModData::ReturnPage = 17;
    FrmFengmian::returnHome(17);
    EXPECT_TRUE(w->TimFH->isEnabled());
    fake.clock.advance(99);
    EXPECT_FALSE(w->PicKaCH->isVisible()) << "the page waits for the tick";
    fake.clock.advance(1);
    EXPECT_TRUE(w->PicKaCH->isVisible());
    EXPECT_FALSE(w->TimFH->isEnabled());
    EXPECT_TRUE(w->PicTOP->isVisible());

    ModData::ReturnPage = 0;   // the start picture stays
    clickButton(w, 15);
    FrmFengmian::returnHome(0);
    EXPECT_FALSE(w->TimFH->isEnabled());
    FrmFengmian::unloadInstance();   // its timers run on this test's clock
}

TEST_F(HomeScreen, PaperRowsForEachCount)
{
    // The sprint papers' last row changes at 4, 8, 12 and 16 papers.
    const struct {
        int papers;
        int random;
        int lastSprint;
    } cases[] = {{0, 0, 7},  {4, 0, 1},  {7, 0, 1},  {8, 0, 3},   {11, 0, 3},
                 {12, 0, 5}, {15, 0, 5}, {16, 0, 7}, {20, 10, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.papers);
        textfile::writeLines(dataFile(filenum::kPaperTable),
                             {QStringLiteral("%1").arg(c.papers, 2, 10, QLatin1Char('0')) + QStringLiteral("05"),
                              QStringLiteral("1010101010")});
        textfile::writeLines(ksFile(filenum::kRandomPapers), QStringList(c.random, codes(0, 1, 40)));
        FrmFengmian *w = home();
        clickButton(w, 5);
        const int lastSprint = c.lastSprint;
        const QString numerals = QStringLiteral("一二三四五六七八");
        EXPECT_EQ(w->LblShiJuanBiao(lastSprint)->caption(), QStringLiteral("冲刺试卷") + numerals[lastSprint]);
        EXPECT_EQ(w->LblShiJuanBiao(lastSprint + 1)->caption(), QStringLiteral("模拟试卷一"));
        const auto shown = [w] {
            QList<int> rows;
            for (int r = 0; r < 30; ++r) {
                if (w->ImgShiJuan(r)->isVisible()) rows << r;
                EXPECT_EQ(w->ClickBotn(70 + r)->isVisible(), w->ImgShiJuan(r)->isVisible()) << r;
                EXPECT_EQ(w->LblShiJuanTime(r)->isVisible(), w->ImgShiJuan(r)->isVisible()) << r;
                const QWidget *fen = w->PicKaCH->findChild<QWidget *>(QStringLiteral("LblShiJuanFen_%1").arg(r));
                EXPECT_TRUE(fen && fen->isVisible() == w->ImgShiJuan(r)->isVisible()) << r;
            }
            return rows;
        };
        const auto range = [](int first, int last) {
            QList<int> rows;
            for (int r = first; r <= last; ++r) rows << r;
            return rows;
        };
        if (!w->ClickBotn(29)->isButtonEnabled()) clickButton(w, 28);
        EXPECT_EQ(shown(), range(0, std::min(lastSprint, c.papers - 1)));
        clickButton(w, 29);
        EXPECT_EQ(shown(), range(lastSprint + 1, c.papers - 1));
        clickButton(w, 31);
        EXPECT_EQ(shown(), range(20, 19 + c.random));
        EXPECT_EQ(w->LblNoHis->isVisible(), c.random == 0);
        clickButton(w, 30);
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_TRUE(w->ImgSuiJi->isVisible());
        EXPECT_TRUE(w->ClickBotn(21)->isVisible());
        FrmFengmian::unloadInstance();
    }
}

// A taken paper's row stays readable in this platform's fonts: the best score
// follows the frame's "最好成绩：", "分" follows the score and ends before the wrong-question
// link, and the last time ends before the start button.
TEST_F(HomeScreen, ATakenPapersRowKeepsItsTextsApart)
{
    constexpr int gap = 2;   // pixels between texts that follow each other
    for (double score : {0.0, 2.5, 97.5, 100.0}) {
        SCOPED_TRACE(score);
        progress::PaperHistory history;
        history.setTime(0, QStringLiteral("2026-12-14 08:48:30"));
        history.recordScore(0, score);
        ASSERT_TRUE(history.write(progress::PaperHistory::path(bank.programDir)));
        FrmFengmian *w = home();
        clickButton(w, 5);
        ASSERT_TRUE(w->ImgShiJuan(0)->isVisible());
        ASSERT_EQ(w->LblShiJuanScore(0)->caption(), progress::scoreText(score));
        ASSERT_EQ(w->LblShiJuanTime(0)->caption(), QStringLiteral("最后考试时间：2026-12-14 08:48"));

        const VbLabel *frame = w->LblShiJuanSSSS(0);
        ASSERT_EQ(frame->caption(), QStringLiteral("最好成绩：    分"));
        const VbLabel *fen = w->PicKaCH->findChild<VbLabel *>(QStringLiteral("LblShiJuanFen_0"));
        ASSERT_TRUE(fen);
        EXPECT_TRUE(fen->isVisible());
        EXPECT_EQ(fen->caption(), QStringLiteral("分"));
        EXPECT_EQ(fen->y(), frame->y());
        const QFontMetrics fm(frame->font());
        const QRect scoreRect = w->LblShiJuanScore(0)->geometry();
        // The frame shows "最好成绩：" whole and ends where the score begins.
        EXPECT_GE(frame->width(), fm.horizontalAdvance(QStringLiteral("最好成绩：")));
        EXPECT_LE(frame->x() + frame->width(), scoreRect.x());
        EXPECT_LE(scoreRect.x() + scoreRect.width() + gap, fen->x());
        EXPECT_LE(fen->x() + fen->width() + gap, w->LblShiJuanCCC(0)->x());

        const QRect time = w->LblShiJuanTime(0)->geometry();
        EXPECT_FALSE(time.adjusted(0, 0, gap, 0).intersects(w->ClickBotn(70)->geometry()))
            << time.right() << " " << w->ClickBotn(70)->x();
        EXPECT_GE(w->LblShiJuanTime(0)->font().pointSizeF(), w->LblShiJuanSSSS(0)->font().pointSizeF() - 1);
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeScreen, StartingAUnitPracticeHandsTheSetOver)
{
    const home::TableHead head = home::readTableHead(bank.dataFile(filenum::kPaperTable));
    const int n = PaperTable::unitCountOn(head.unitCountsLine, 1).questions;
    ASSERT_GE(n, 4);
    const QString flags = QStringLiteral("TTFF") + QString(n - 4, u'T');
    textfile::writeLines(ksFile(filenum::kUnitProgress), {QString(), flags});
    FrmFengmian *w = home();
    clickButton(w, 4);
    if (w->CurUnit != 1) clickButton(w, 51);
    ASSERT_EQ(w->CurUnit, 1);

    clickButton(w, 39);   // the not-learned questions: 0103 and 0104 into slot 19
    clickButton(w, 20);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, session::StartTarget::Practice);
    EXPECT_EQ(ModData::SetKind, setkind::kUnitNotLearned);
    EXPECT_EQ(ModData::SetIndex, 13);
    EXPECT_EQ(ModData::CurPaper, 1);
    EXPECT_EQ(ModData::TmCount, 2);
    EXPECT_EQ(ModData::TmCode[1], 103);
    EXPECT_EQ(ModData::TmCode[2], 104);
    EXPECT_EQ(ModData::KsModel, 2);
    EXPECT_TRUE(QFile::exists(bankfiles::setStepFile(ModData::DataDir, setslot::kShared)));

    started.reset();
    clickButton(w, 38);   // the learned questions: into slot 19 as well
    clickButton(w, 20);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(ModData::SetKind, setkind::kUnitLearned);
    EXPECT_EQ(ModData::SetIndex, 14);
    EXPECT_EQ(ModData::TmCode[1], 101);
    EXPECT_EQ(ModData::TmCode[3], 105);

    started.reset();
    clickButton(w, 37);   // the whole unit from its own files
    clickButton(w, 20);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(ModData::SetKind, setkind::kWholeUnit);
    EXPECT_EQ(ModData::SetIndex, 1);
    EXPECT_EQ(ModData::TmCount, n);
    EXPECT_EQ(ModData::TmState[1], tmstate::kDone);
    EXPECT_EQ(ModData::TmState[3] & tmstate::kDone, 0);
    EXPECT_EQ(ModData::TmDone[4], QStringLiteral("F"));
    EXPECT_EQ(ModData::StepFile, bankfiles::unitStepFile(ModData::DataDir, 1));
}

// A start that cannot be made is told why, and nothing starts: no unit
// chosen (the bank's unit count), a filter that leaves no question (whatever
// the unit's count), a whole unit without questions, and a paper table
// without a readable count for the unit (or without units), which is a
// damaged bank whatever the filter.
TEST_F(HomeScreen, AStartThatCannotBeMadeIsToldWhy)
{
    const QString table = dataFile(filenum::kPaperTable);
    const auto good = textfile::readLines(table);
    ASSERT_TRUE(good && good->size() > 2);
    const int units = PaperTable::read(table).unitCount;
    ASSERT_GT(units, 1);
    const int n0 = PaperTable::read(table).unitQuestionCount(0);
    QStringList wrongByte = *good, noCounts = *good, zero = *good;
    wrongByte[1][1] = QChar(1);
    noCounts[1] = QString();
    zero[1] = QStringLiteral("00") + zero[1].mid(2);
    const QString damaged = questionset::bankDamagedText(table);
    ASSERT_TRUE(damaged.contains(QStringLiteral("288891.mxy")));
    const QString unit = QStringLiteral("单元练习"), chapter = QStringLiteral("章节练习");
    const QString noneLearned = QStringLiteral("\r\n\r\n\r\n您本部分没有已学题！");
    const QString noneLeft = QStringLiteral("\r\n\r\n\r\n您本部分没有未学题！");
    struct Case {
        const char *what;
        std::optional<QStringList> table;
        QString flags;   // unit 0's stored progress
        int select;      // the unit button pressed, or 49 for none
        int filter;
        QString title;
        QString prompt;
    };
    const Case cases[] = {
        {"no unit chosen", good, {}, 49, 37, unit,
         QStringLiteral("\r\n本模块共有%1单元\r\n\r\n请先点击左边单元名称选择您要学习的单元，再点开始学习！").arg(units)},
        {"every question learned, the not-learned ones", good, QString(n0, u'T'), 50, 39, chapter, noneLeft},
        {"no question learned, the learned ones", good, QString(n0, u'F'), 50, 38, chapter, noneLearned},
        {"a count of 0, the whole unit", zero, {}, 50, 37, unit, QStringLiteral("\r\n\r\n\r\n本单元没有题目！")},
        {"a count of 0, the learned questions", zero, {}, 50, 38, chapter, noneLearned},
        {"a count of 0, the not-learned questions", zero, {}, 50, 39, chapter, noneLeft},
        {"a wrong byte, the whole unit", wrongByte, {}, 50, 37, unit, damaged},
        {"a wrong byte, the not-learned questions", wrongByte, {}, 50, 39, unit, damaged},
        {"a wrong byte, the learned questions", wrongByte, {}, 50, 38, unit, damaged},
        {"no counts line", noCounts, {}, 50, 37, unit, damaged},
        {"no table at all", std::nullopt, {}, 50, 37, unit, damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(table);
        if (c.table) {
            ASSERT_TRUE(textfile::writeLines(table, *c.table));
        }
        ASSERT_TRUE(textfile::writeLines(ksFile(filenum::kUnitProgress), {c.flags}));
        FrmFengmian *w = home();
        clickButton(w, 4);
        if (c.table) {
            if (w->ClickBotn(c.select)->isButtonEnabled()) clickButton(w, c.select);
            ASSERT_EQ(w->CurUnit, c.select - 50);
        }
        clickButton(w, c.filter);
        QStringList titles, prompts;
        modalseam::push([&](QWidget *window) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(window);
            ASSERT_NE(box, nullptr);
            titles << box->LblTitle->caption();
            prompts << box->LblPrompt->caption();
            qhyfButton *ok = box->LblClick(1);
            sendClick(ok->imgBack(), Qt::LeftButton, ok->rect().center() - ok->imgBack()->pos());
        });
        started.reset();
        clickButton(w, 20);
        EXPECT_FALSE(started.has_value());
        EXPECT_EQ(titles, QStringList{c.title});
        EXPECT_EQ(prompts, QStringList{c.prompt});
        modalseam::clear();
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeScreen, StartingAPaperOrRefusingABrokenOne)
{
    const home::TableHead head = home::readTableHead(bank.dataFile(filenum::kPaperTable));
    ASSERT_GE(head.paperCount, 1);
    FrmFengmian *w = home();
    clickButton(w, 5);
    ASSERT_TRUE(w->ClickBotn(70)->isVisible());
    clickButton(w, 70);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, session::StartTarget::MockLogin);
    EXPECT_EQ(ModData::SetKind, setkind::kFixedPaper);
    EXPECT_EQ(ModData::SetIndex, 0);
    EXPECT_EQ(ModData::TmCount, 40);
    EXPECT_EQ(ModData::KsModel, 3);
    FrmFengmian::unloadInstance();

    // Line 3 with 39 codes: a message and nothing starts.
    auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 3);
    (*table)[2] = table->at(2).left(156);
    textfile::writeLines(dataFile(filenum::kPaperTable), *table);
    started.reset();
    ModData::SetKind = setkind::kUnitLearned;
    w = home();
    clickButton(w, 5);
    FrmQHMSGBOX::answerNext(1);
    clickButton(w, 70);
    EXPECT_EQ(modalseam::pending(), 0);   // the message was shown
    EXPECT_FALSE(started.has_value());
    EXPECT_EQ(ModData::SetKind, setkind::kUnitLearned);
}

TEST_F(HomeScreen, ExitOnlyAfterTheConfirmation)
{
    FrmFengmian *w = home();
    FrmQHMSGBOX::answerNext(0);
    clickButton(w, 3);
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(w->isVisible());
    FrmQHMSGBOX::answerNext(1);
    clickButton(w, 3);
    EXPECT_EQ(exited, 1);
}

// The banner lies at its place unless a control lies under it there: then
// it moves left, clear of it, shown whole at the same height; where no place
// is free it takes no room until the page changes.
TEST_F(HomeScreen, TheBannerHidesNoControl)
{
    textfile::writeLines(ksFile(filenum::kRandomPapers), QStringList(10, codes(0, 1, 40)));
    FrmFengmian *w = home();
    const auto inWindow = [w](const QWidget *c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
    const auto expectWhole = [&] {
        EXPECT_TRUE(w->PicAd->isVisible());
        EXPECT_EQ(w->PicAd->size(), w->LblAD->size());
        EXPECT_EQ(w->PicAd->y(), twips::pxY(8100));
    };

    clickButton(w, 4);   // units: nothing under its place
    expectWhole();
    EXPECT_EQ(w->PicAd->pos(), QPoint(twips::pxX(3000), twips::pxY(8100)));

    clickButton(w, 17);
    clickButton(w, 31);   // the ten saved papers: row 28 on the last line, left
    ASSERT_TRUE(w->LblShiJuanScore(28)->isVisible());
    expectWhole();
    for (const QWidget *c : {static_cast<QWidget *>(w->LblShiJuanScore(28)), static_cast<QWidget *>(w->LblShiJuanCCC(28)),
                             static_cast<QWidget *>(w->ImgShiJuan(28))})
        EXPECT_FALSE(inWindow(c).intersects(w->PicAd->geometry())) << c->objectName().toStdString();

    clickButton(w, 19);
    clickButton(w, 11);   // help: the browser beside the topics
    EXPECT_FALSE(inWindow(w->WebHelpCON).intersects(w->PicAd->geometry()));
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(w->LblInfo(i)->geometry().intersects(w->PicAd->geometry())) << i;

    // No banner on the help page, however short: the topics' column is read
    // as a whole, and the browser fills the rest.
    for (const QString &text : {QStringLiteral("题库已更新，欢迎使用新版题库练习"), QStringLiteral("新版上线")}) {
        FrmFengmian::unloadInstance();
        textfile::writeLines(ksFile(filenum::kBanner), {text});
        w = home();
        clickButton(w, 11);
        ASSERT_FALSE(w->LblAD->size().isEmpty());
        EXPECT_TRUE(w->PicAd->size().isEmpty()) << text.toStdString();
        clickButton(w, 16);
        expectWhole();
    }
}

TEST_F(HomeScreen, LinksOpenOnlyWebAddresses)
{
    textfile::writeLines(ksFile(filenum::kBanner),
                         {QStringLiteral(" 新版◎上线 "), QStringLiteral("255"), QStringLiteral("file:///etc/passwd")});
    ModData::MakerInfo[makerinfo::kSecondWebAddress] = QStringLiteral("C:\\evil.exe");
    FrmFengmian *w = home();
    EXPECT_EQ(w->LblAD->caption(), QStringLiteral("新版\r\n上线"));
    clickButton(w, 4);
    click(w, w->LblAD);
    click(w, w->ClickBotn(15));
    clickButton(w, 12);                      // MakerInfo 2 is no web address
    EXPECT_TRUE(opened.isEmpty());
    click(w, w->LblInfo(17));                // the web site of MakerInfo 1
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), ModData::MakerInfo[makerinfo::kWebAddress]);
}

// The sample bank's information file places the info line's four labels;
// at the screen's font they stand apart, inside the window.
TEST_F(HomeScreen, TheBanksInfoLineLabelsDoNotOverlap)
{
    const auto lines = textfile::readLines(bankfiles::makerInfoFile(bank.dataDir()));
    ASSERT_TRUE(lines);
    ASSERT_GT(lines->size(), makerinfo::kFirstInfoLabelLeft + 3);
    for (int k = 0; k <= 3; ++k)
        ModData::MakerInfo[size_t(makerinfo::kFirstInfoLabelLeft + k)] =
            codedline::decode(lines->at(makerinfo::kFirstInfoLabelLeft + k));
    FrmFengmian *w = home();
    for (int k = 0; k <= 3; ++k) {
        const QRect r = w->LblInfo(k)->geometry();
        ASSERT_FALSE(w->LblInfo(k)->caption().isEmpty()) << k;
        EXPECT_LE(r.right(), w->width() - 1) << k;
        if (k < 3) {
            EXPECT_LT(r.right() + 8, w->LblInfo(k + 1)->x()) << k;
        }
    }
}

// The question-count column has no bar control of its own: the grid picture
// behind the bars carries it, always full, 1500 twips left of the learned bar.
TEST_F(HomeScreen, TheCountColumnStandsFullOnTheChartGrid)
{
    FrmFengmian *w = home();
    clickButton(w, 4);
    const QImage grid = w->ImgUnitGezi->picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(grid.isNull());
    const int column = w->ImgUnitD->x() - twips::xPx(1500) + w->ImgUnitD->width() / 2 - w->ImgUnitGezi->x();
    const int gap = column + twips::xPx(750);   // between the count column and the learned bar
    const int base = twips::yPx(5550) - w->ImgUnitGezi->y();   // the bars' baseline, twips
    const int full = twips::yPx(3570);   // a full bar, twips
    for (int share : {5, 25, 50, 75, 95}) {
        const int y = base - full * share / 100;
        ASSERT_TRUE(grid.rect().contains(column, y)) << share;
        const QColor bar = grid.pixelColor(column, y), empty = grid.pixelColor(gap, y);
        EXPECT_GT(bar.blue() - bar.red(), 60) << share;          // the bar's colour
        EXPECT_LT(std::abs(empty.blue() - empty.red()), 20) << share;   // a grey grid or white
    }
}

// The unit page's places, in pixels at 15 twips a pixel, and its captions,
// for 13 units and for 8; every row written out.
TEST_F(HomeScreen, TheUnitPageStandsWhereItsTableSays)
{
    for (const int units : {13, 8}) {
        SCOPED_TRACE(units);
        QString counts;
        for (int u = 0; u < units; ++u) counts += QStringLiteral("05");
        textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("00%1").arg(units, 2, 10, QLatin1Char('0')), counts});
        FrmFengmian *w = home();
        ASSERT_EQ(ModData::ScaleX, 1);
        ASSERT_EQ(ModData::ScaleY, 1);
        // left, top, width, height (pixels) of the buttons
        const struct { int button; QRect place; } buttons[] = {
            {49, {1, 0, 180, 58}},
            {50, {1, 58, 180, 35}},   {51, {1, 93, 180, 35}},   {59, {1, 373, 180, 35}},
            {60, {1, 58, 180, 35}},   {69, {1, 373, 180, 35}},
            {47, {10, 418, 79, 37}},  {48, {91, 418, 79, 37}},
            {37, {299, 380, 60, 25}}, {38, {399, 380, 60, 25}}, {39, {499, 380, 60, 25}},
        };
        for (const auto &b : buttons) EXPECT_EQ(w->ClickBotn(b.button)->geometry(), b.place) << b.button;
        // the places of the pictures and labels that size themselves
        const struct { const char *what; QWidget *control; QPoint at; } places[] = {
            {"imgPicIII", w->imgPicIII, {210, 28}},
            {"ImgUnitGezi", w->ImgUnitGezi, {182, 112}},
            {"title", w->LblUnitDQCAP(1), {283, 42}},
            {"学习进度信息", w->LblUnitDQCAP(0), {283, 65}},
            {"question count", w->LblUnitDQCAP(2), {306, 116}},
        };
        for (const auto &p : places) EXPECT_EQ(p.control->pos(), p.at) << p.what;
        EXPECT_EQ(w->ImgUnitD->x(), 394);
        EXPECT_EQ(w->ImgUnitC->x(), 494);
        EXPECT_EQ(w->ImgUnitD->width(), 60);
        EXPECT_EQ(w->ImgUnitC->width(), 60);
        EXPECT_EQ(w->LblUnitDQCAP(3)->x(), 410);
        EXPECT_EQ(w->LblUnitDQCAP(4)->x(), 510);
        EXPECT_DOUBLE_EQ(w->LblUnitDQCAP(1)->font().pointSizeF(), 12);
        EXPECT_DOUBLE_EQ(w->LblUnitDQCAP(0)->font().pointSizeF(), 10);
        EXPECT_EQ(w->LblUnitDQCAP(0)->caption(), QStringLiteral("学习进度信息"));

        // captions: the list-page buttons white, 9 pt; the unit buttons black, 9 pt
        for (int k : {47, 48}) {
            EXPECT_EQ(w->ClickBotn(k)->foreColor(), QColor(255, 255, 255)) << k;
            EXPECT_DOUBLE_EQ(w->ClickBotn(k)->fontSize(), 9) << k;
        }
        for (int k : {50, 69}) {
            EXPECT_EQ(w->ClickBotn(k)->foreColor(), QColor(0, 0, 0)) << k;
            EXPECT_DOUBLE_EQ(w->ClickBotn(k)->fontSize(), 9) << k;
        }
        EXPECT_EQ(faceOf(w->ClickBotn(49)), QStringLiteral("l20044"));
        EXPECT_EQ(faceOf(w->ClickBotn(50)), QStringLiteral("l20045"));
        EXPECT_EQ(faceOf(w->ClickBotn(37)), QStringLiteral("l20087"));
        if (units == 13) {
            EXPECT_EQ(w->ClickBotn(47)->caption(), QStringLiteral("1-10单元"));
            EXPECT_EQ(w->ClickBotn(48)->caption(), QStringLiteral("11-13单元"));
            EXPECT_TRUE(w->ClickBotn(48)->isButtonEnabled());
        } else {
            EXPECT_EQ(w->ClickBotn(47)->caption(), QStringLiteral("1-8单元"));
            EXPECT_EQ(w->ClickBotn(48)->caption(), QString());
            EXPECT_FALSE(w->ClickBotn(48)->isButtonEnabled());
        }
        FrmFengmian::unloadInstance();
    }
}

// The info line and the caption label: their texts from the information
// table's entries 16, 10 and 11, their places, their size and colour from
// entries 29 to 33.
TEST_F(HomeScreen, TheInfoLineAndCaptionStandWhereTheirEntriesSay)
{
    using ModData::MakerInfo;
    MakerInfo[16] = QStringLiteral("www.site.example");
    MakerInfo[10] = QStringLiteral("010-12345678");
    MakerInfo[11] = QStringLiteral("88886666");
    MakerInfo[29] = QStringLiteral("&HFF");        // red, written as the information file writes colours
    MakerInfo[30] = QStringLiteral("600");
    MakerInfo[31] = QStringLiteral("3000");
    MakerInfo[32] = QStringLiteral("6000 ");
    MakerInfo[33] = QStringLiteral("9000");
    FrmFengmian *w = home();
    ASSERT_EQ(ModData::ScaleX, 1);
    EXPECT_EQ(w->LblInfo(1)->caption(), QStringLiteral("官方网站：www.site.example"));
    EXPECT_EQ(w->LblInfo(2)->caption(), QStringLiteral("客服电话：010-12345678"));
    EXPECT_EQ(w->LblInfo(3)->caption(), QStringLiteral("客服QQ：88886666"));
    const struct { int label; QPoint at; } infos[] = {
        {0, {40, 578}}, {1, {200, 578}}, {2, {400, 578}}, {3, {600, 578}},
    };
    for (const auto &i : infos) {
        const VbLabel *l = w->LblInfo(i.label);
        EXPECT_EQ(l->pos(), i.at) << i.label;
        EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9) << i.label;
        EXPECT_EQ(l->foreColor(), QColor(255, 0, 0)) << i.label;
    }
    EXPECT_EQ(w->LblCaption->pos(), QPoint(16, 8));
    EXPECT_DOUBLE_EQ(w->LblCaption->font().pointSizeF(), 10);
    EXPECT_EQ(w->LblCaption->caption(), QStringLiteral("中文电子表格"));
}
