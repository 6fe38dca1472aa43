// The home screen's favourites and wrong-question pages, the new random
// paper and the paper rows' two links, driven by real clicks on copies of
// the sample bank, with the progress files checked byte for byte.
#include "homefixture.h"

#include "home/homerules.h"
#include "session/paperline.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/randompapers.h"
#include "shell/frmqhmsgbox.h"

#include "fakeclock.h"
#include "reportcapture.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QString faceOf(qhyfButton *b)
{
    return QFileInfo(b->pictureFile()).completeBaseName();
}

// What differs between the two list pages.
struct ListPage {
    const char *name;
    int tab;   // the top bar's tab of the page
    int start;
    int clear;
    int firstFilter;
    QString list;
    QString flags;
    QString title;
    int16_t kinds[4][2];   // SetKind, SetIndex by filter 1-3
    int16_t favouriteMark; // what startLianXi adds to a question of the page
};

QList<ListPage> listPages()
{
    return {
        {"favourites", 18, 22, 23, 40, filenum::kFavouriteList, filenum::kFavouriteFlags,
         QStringLiteral("收藏题目练习"), {{0, 0}, {10, 9}, {11, 8}, {9, 10}}, tmstate::kMarked},
        {"wrong-question book", 19, 24, 25, 42, filenum::kWrongBookList, filenum::kWrongBookFlags,
         QStringLiteral("错题复习"), {{0, 0}, {13, 6}, {14, 5}, {12, 7}}, 0},
    };
}

class HomeLists : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // A box no test expects fails the test instead of waiting for a click.
        modalseam::setFallback([](QWidget *window) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(window);
            ADD_FAILURE() << "unexpected box " << (box ? box->LblPrompt->caption().toStdString() : std::string());
        });
    }
    // Answers the next message box with a real click on button `index`
    // and keeps its title and prompt.
    void answer(int index)
    {
        modalseam::push([this, index](QWidget *window) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(window);
            ASSERT_NE(box, nullptr);
            boxes.append({box->LblTitle->caption(), box->LblPrompt->caption()});
            qhyfButton *b = box->LblClick(index);
            sendClick(b->imgBack(), Qt::LeftButton, b->rect().center() - b->imgBack()->pos());
        });
    }
    void writeFile(const QString &number, const QByteArray &bytes)
    {
        QFile f(ksFile(number));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ks(const QString &number) const { return testutil::readAll(ksFile(number)); }
    QList<int> codesOfSet() const
    {
        QList<int> out;
        for (int k = 1; k <= ModData::TmCount; ++k) out << ModData::TmCode[size_t(k)];
        return out;
    }
    QStringList doneOfSet() const
    {
        QStringList out;
        for (int k = 1; k <= ModData::TmCount; ++k) out << ModData::TmDone[size_t(k)];
        return out;
    }
    QList<int> statesOfSet() const
    {
        QList<int> out;
        for (int k = 1; k <= ModData::TmCount; ++k) out << ModData::TmState[size_t(k)];
        return out;
    }
    // Rows of the paper page shown now.
    static QList<int> shownRows(FrmFengmian *w)
    {
        QList<int> rows;
        for (int r = 0; r < 30; ++r)
            if (w->ImgShiJuan(r)->isVisible()) rows << r;
        return rows;
    }

    // The start picture's layout shows the units and the papers; the other
    // pages are reached by the top bar's tabs.
    static void openPage(FrmFengmian *w, int tab)
    {
        clickButton(w, 5);
        clickButton(w, tab);
    }

    QList<QPair<QString, QString>> boxes;
};

const QString kBreaks = QStringLiteral("\r\n\r\n\r\n");

}  // namespace

// Each filter combination reached by the tick buttons: the set the start
// button builds, its states, the faces; with no box ticked nothing happens.
TEST_F(HomeLists, EveryFilterStartsItsPracticeByRealClicks)
{
    for (const ListPage &p : listPages()) {
        SCOPED_TRACE(p.name);
        for (const ListPage &q : listPages()) {
            QFile::remove(ksFile(q.list));
            QFile::remove(ksFile(q.flags));
        }
        // 0999 is no question of the bank; 0205 has no flag, so it is in
        // neither group and only filter 3 takes it, not reviewed.
        writeFile(p.list, "00010999010302040205\r\n");
        writeFile(p.flags, "TFTF\r\n");
        FrmFengmian *w = home();
        openPage(w, p.tab);
        VbLabel *notReviewed = p.firstFilter == 40 ? w->LblBiaoZhiWei : w->LblCuoTiWei;
        VbLabel *reviewed = p.firstFilter == 40 ? w->LblBiaoZhiYI : w->LblCuoTiYI;
        EXPECT_EQ(notReviewed->caption(), u"2");
        EXPECT_EQ(reviewed->caption(), u"2");

        const struct {
            int click;   // tick button pressed first (0 none)
            int filter;
            QList<int> codes;
            QStringList done;
        } steps[] = {
            {0, 1, {204}, {QStringLiteral("F")}},
            {p.firstFilter + 1, 3, {1, 103, 204, 205}, {QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("F")}},
            {p.firstFilter, 2, {1, 103}, {QStringLiteral("T"), QStringLiteral("T")}},
            {p.firstFilter + 1, 0, {}, {}},
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(s.filter);
            if (s.click) clickButton(w, s.click);
            EXPECT_EQ(faceOf(w->ClickBotn(p.firstFilter)), homepic::buttonFace(p.firstFilter + (s.filter & 1 ? 50 : 0)));
            EXPECT_EQ(faceOf(w->ClickBotn(p.firstFilter + 1)), homepic::buttonFace(p.firstFilter + 1 + (s.filter & 2 ? 50 : 0)));
            started.reset();
            ModData::TmCount = 0;
            const int shown = modalseam::shownCount();
            clickButton(w, p.start);
            EXPECT_EQ(modalseam::shownCount(), shown) << "no message";
            if (s.filter == 0) {
                EXPECT_FALSE(started.has_value());
                continue;
            }
            ASSERT_TRUE(started.has_value());
            EXPECT_EQ(*started, session::StartTarget::Practice);
            EXPECT_EQ(ModData::SetKind, p.kinds[s.filter][0]);
            EXPECT_EQ(ModData::SetIndex, p.kinds[s.filter][1]);
            EXPECT_EQ(ModData::KsModel, 2);
            EXPECT_EQ(ModData::CurTmNo, 1);
            // The set is what the assembly built: 0999 is left out, and each
            // question keeps its own entry's flag.
            EXPECT_EQ(codesOfSet(), s.codes);
            EXPECT_EQ(doneOfSet(), s.done);
            QList<int> states;
            for (const QString &d : s.done) states << (d == u"T" ? tmstate::kDone : 0) + p.favouriteMark;
            EXPECT_EQ(statesOfSet(), states);
        }
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeLists, EmptyListsAndSelectionsAreTold)
{
    for (const ListPage &p : listPages()) {
        SCOPED_TRACE(p.name);
        const bool book = p.firstFilter == 42;
        const struct {
            const char *name;
            QByteArray list, flags;
            int filter;
            QString prompt;   // "" when a practice starts
        } cases[] = {
            {"no files", {}, {}, 1, book ? QStringLiteral("您还没有错题记录！") : QStringLiteral("您还没有已收藏题目！")},
            {"empty lines", "\r\n", "\r\n", 3, book ? QStringLiteral("您还没有错题记录！") : QStringLiteral("您还没有已收藏题目！")},
            {"all reviewed", "00010002\r\n", "TT\r\n", 1,
             book ? QStringLiteral("您还没有未复习的错题记录！") : QStringLiteral("您没有未复习的收藏题目！")},
            {"none reviewed", "00010002\r\n", "Ft\r\n", 2,
             book ? QStringLiteral("您还没有已复习的错题记录！") : QStringLiteral("您没有已复习的收藏题目！")},
            {"codes without flags", "00010002\r\n", "\r\n", 3,
             book ? QStringLiteral("您还没有错题记录！") : QStringLiteral("您还没有已收藏题目！")},
            {"flags for some", "00010002\r\n", "F\r\n", 1, QString()},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            QFile::remove(ksFile(p.list));
            QFile::remove(ksFile(p.flags));
            if (!c.list.isEmpty()) writeFile(p.list, c.list);
            if (!c.flags.isEmpty()) writeFile(p.flags, c.flags);
            FrmFengmian *w = home();
            openPage(w, p.tab);
            if (c.filter & 2) clickButton(w, p.firstFilter + 1);
            if (!(c.filter & 1)) clickButton(w, p.firstFilter);
            started.reset();
            boxes.clear();
            if (!c.prompt.isEmpty()) answer(1);
            clickButton(w, p.start);
            if (c.prompt.isEmpty()) {
                ASSERT_TRUE(started.has_value());
                EXPECT_EQ(codesOfSet(), (QList<int>{1}));
                EXPECT_EQ(doneOfSet(), (QStringList{QStringLiteral("F")}));
            } else {
                EXPECT_FALSE(started.has_value());
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_EQ(boxes[0].first, p.title);
                EXPECT_EQ(boxes[0].second, kBreaks + c.prompt);
            }
            FrmFengmian::unloadInstance();
        }
    }
}

// The clear of each filter, the files byte for byte and the counts before
// and after; the other page's files stay as they are.
TEST_F(HomeLists, TheClearOfEachFilter)
{
    const QList<ListPage> pages = listPages();
    for (const ListPage &p : pages) {
        SCOPED_TRACE(p.name);
        const ListPage &other = &p == &pages[0] ? pages[1] : pages[0];
        const bool book = p.firstFilter == 42;
        const struct {
            int filter;
            bool confirm;
            QByteArray list, flags;   // after
            QString notReviewed, reviewed;
            QString prompt;
        } cases[] = {
            {1, true, "0101\r\n", "T\r\n", QStringLiteral("0"), QStringLiteral("1"),
             book ? QStringLiteral("您确实要清除未学习的我的错题题目吗？") : QStringLiteral("您确实要清除未复习的收藏题目吗？")},
            {2, true, "0203\r\n", "F\r\n", QStringLiteral("1"), QStringLiteral("0"),
             book ? QStringLiteral("您确实要清除已学习的我的错题题目吗？") : QStringLiteral("您确实要清除已复习的收藏题目吗？")},
            {3, true, "\r\n", "\r\n", QStringLiteral("0"), QStringLiteral("0"),
             book ? QStringLiteral("您确实要清除全部我的错题题目吗？") : QStringLiteral("您确实要清除全部收藏题目吗？")},
            {3, false, "010102030305\r\n", "Tt\r\n", QStringLiteral("1"), QStringLiteral("1"),
             book ? QStringLiteral("您确实要清除全部我的错题题目吗？") : QStringLiteral("您确实要清除全部收藏题目吗？")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.filter);
            // "t" is no "T", so 0203 is not reviewed; 0305 has no flag, so it
            // is in neither group: a clear of either drops it.
            writeFile(p.list, "010102030305\r\n");
            writeFile(p.flags, "Tt\r\n");
            writeFile(other.list, "0001\r\n");
            writeFile(other.flags, "F\r\n");
            FrmFengmian *w = home();
            openPage(w, p.tab);
            if (c.filter & 2) clickButton(w, p.firstFilter + 1);
            if (!(c.filter & 1)) clickButton(w, p.firstFilter);
            boxes.clear();
            answer(c.confirm ? 1 : 0);
            clickButton(w, p.clear);
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].first, book ? QStringLiteral("清除我的错题") : QStringLiteral("清除收藏的题目"));
            EXPECT_EQ(boxes[0].second, kBreaks + c.prompt);
            EXPECT_EQ(ks(p.list), c.list);
            EXPECT_EQ(ks(p.flags), c.flags);
            EXPECT_EQ(ks(other.list), QByteArray("0001\r\n"));
            EXPECT_EQ(ks(other.flags), QByteArray("F\r\n"));
            VbLabel *notReviewed = book ? w->LblCuoTiWei : w->LblBiaoZhiWei;
            VbLabel *reviewed = book ? w->LblCuoTiYI : w->LblBiaoZhiYI;
            EXPECT_EQ(notReviewed->caption(), c.notReviewed);
            EXPECT_EQ(reviewed->caption(), c.reviewed);
            // A fresh home screen counts the files the same way.
            FrmFengmian::unloadInstance();
            w = home();
            EXPECT_EQ((book ? w->LblCuoTiWei : w->LblBiaoZhiWei)->caption(), c.notReviewed);
            EXPECT_EQ((book ? w->LblCuoTiYI : w->LblBiaoZhiYI)->caption(), c.reviewed);
            FrmFengmian::unloadInstance();
        }

        // With no box ticked, nothing is asked; with no list, nothing is written.
        QFile::remove(ksFile(p.list));
        QFile::remove(ksFile(p.flags));
        FrmFengmian *w = home();
        openPage(w, p.tab);
        clickButton(w, p.firstFilter);
        const int shown = modalseam::shownCount();
        clickButton(w, p.clear);
        EXPECT_EQ(modalseam::shownCount(), shown);
        clickButton(w, p.firstFilter);
        answer(1);
        clickButton(w, p.clear);
        EXPECT_FALSE(QFile::exists(ksFile(p.list)));
        FrmFengmian::unloadInstance();

        // Codes without flags: nothing to clear, so nothing is written.
        writeFile(p.list, "01010203\r\n");
        writeFile(p.flags, " \r\n");
        w = home();
        openPage(w, p.tab);
        clickButton(w, p.firstFilter + 1);
        answer(1);
        clickButton(w, p.clear);
        EXPECT_EQ(ks(p.list), QByteArray("01010203\r\n"));
        EXPECT_EQ(ks(p.flags), QByteArray(" \r\n"));
        FrmFengmian::unloadInstance();
    }
}

TEST_F(HomeLists, ANewRandomPaperIsDrawnSavedAndStarted)
{
    const PaperTable table = PaperTable::read(dataFile(filenum::kPaperTable));
    QString firstTime;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QByteArray before = ks(filenum::kRandomPapers);
        FrmFengmian *w = home();
        clickButton(w, 5);
        clickButton(w, 30);
        ASSERT_TRUE(w->ClickBotn(21)->isVisible());
        started.reset();
        clickButton(w, 21);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(*started, session::StartTarget::MockLogin);
        EXPECT_EQ(ModData::SetKind, setkind::kRandomPaper);
        EXPECT_EQ(ModData::SetIndex, 11);
        EXPECT_EQ(ModData::CurPaper, 20);
        EXPECT_EQ(ModData::KsModel, 3);
        EXPECT_EQ(ModData::TmCount, 40);

        const auto lines = textfile::readLines(ksFile(filenum::kRandomPapers));
        ASSERT_TRUE(lines && lines->size() == 10);
        const QString paper = lines->at(0);
        EXPECT_TRUE(paperline::accept(paper, table)) << paper.toStdString();
        QSet<QString> codes;
        for (int k = 0; k < 40; ++k) codes.insert(paper.mid(4 * k, 4));
        EXPECT_EQ(codes.size(), 40);
        for (int k = 1; k <= 40; ++k) EXPECT_EQ(ModData::TmCode[size_t(k)], paper.mid(4 * (k - 1), 4).toInt()) << k;
        // The older paper moved to line 2 with its history.
        if (round == 2) {
            EXPECT_EQ(textfile::encodeGbk(lines->at(1)) + "\r\n", before.left(162));
        }
        const auto history = progress::PaperHistory::read(progress::PaperHistory::path(bank.programDir));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                        .match(history.time(20)).hasMatch());
        EXPECT_EQ(history.bestScore(20), u"0");
        EXPECT_EQ(history.line(20, 2), u"E");
        if (round == 2) {
            EXPECT_EQ(history.time(21), firstTime);
        }
        firstTime = history.time(20);
        EXPECT_EQ(ks(filenum::kPaperWrongPrefix + QStringLiteral("20")), QByteArray("\r\n"));
        FrmFengmian::unloadInstance();
    }
    // The home screen counts both and shows them in category 31.
    FrmFengmian *w = home();
    EXPECT_EQ(w->RandomPaperCount, 2);
    clickButton(w, 5);
    clickButton(w, 31);
    EXPECT_EQ(shownRows(w), (QList<int>{20, 21}));
}

// A saved paper's wrong list gone before a new paper moves it: the move
// reports it, and the row it moves to starts without a list.
TEST_F(HomeLists, ANewPaperReportsAWrongListThatCouldNotMove)
{
    const auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 4);
    textfile::writeLines(ksFile(filenum::kRandomPapers), {table->at(2), table->at(3)});
    writeFile(filenum::kPaperWrongPrefix + QStringLiteral("21"), "0101\r\n");   // row 20 has none
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 30);
    ReportCapture reports;
    clickButton(w, 21);
    ASSERT_TRUE(started.has_value());
    QStringList told;
    for (const auto &r : reports.reports)
        if (r.tag == QStringLiteral("clickbotn")) told << r.text;
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("182420.mxy"))) << told[0].toStdString();
    EXPECT_EQ(ks(filenum::kPaperWrongPrefix + QStringLiteral("21")), QByteArray("\r\n"));
    EXPECT_EQ(ks(filenum::kPaperWrongPrefix + QStringLiteral("22")), QByteArray("0101\r\n"));
}

TEST_F(HomeLists, ARandomPaperIsDrawnAndStampedByTheProgramsClock)
{
    // Drawn twice at the same moment of the program's clock: the same paper,
    // stamped with that moment.
    QStringList papers;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        FrmFengmian *w = home();
        clickButton(w, 5);
        clickButton(w, 30);
        FakeClockScope clock;
        clock.clock.setDateTime(QDateTime(QDate(2031, 7, 9), QTime(8, 5, 6)));
        clickButton(w, 21);
        const auto history = progress::PaperHistory::read(progress::PaperHistory::path(bank.programDir));
        EXPECT_EQ(history.time(20).toStdString(), "2031-07-09 08:05:06");
        const auto lines = textfile::readLines(ksFile(filenum::kRandomPapers));
        ASSERT_TRUE(lines && !lines->isEmpty());
        papers << lines->at(0);
        FrmFengmian::unloadInstance();
    }
    EXPECT_EQ(papers.at(0).toStdString(), papers.at(1).toStdString());
}

TEST_F(HomeLists, NoRandomPaperFromATooSmallOrBrokenBank)
{
    // Twenty questions in four units: a message, no file written.
    const QByteArray table = testutil::readAll(dataFile(filenum::kPaperTable));
    textfile::writeLines(dataFile(filenum::kPaperTable), {QStringLiteral("0004"), QStringLiteral("05050505")});
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 30);
    answer(1);
    clickButton(w, 21);
    EXPECT_FALSE(started.has_value());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].first, u"生成随机试卷");
    EXPECT_TRUE(boxes[0].second.contains(u"20道")) << boxes[0].second.toStdString();
    FrmFengmian::unloadInstance();

    // Enough questions in the table, but no unit's steps: the set cannot be
    // built, so no saved paper, history or wrong list moves.
    ASSERT_TRUE(textfile::writeBytes(dataFile(filenum::kPaperTable), table));
    for (int u = 0; u < setslot::kMaxUnits; ++u) QFile::remove(bankfiles::unitStepFile(bank.dataDir(), u));
    boxes.clear();
    w = home();
    clickButton(w, 5);
    clickButton(w, 30);
    answer(1);
    clickButton(w, 21);
    EXPECT_FALSE(started.has_value());
    EXPECT_EQ(boxes.size(), 1);
    for (const QString &file : {filenum::kRandomPapers, filenum::kPaperHistory, filenum::kPaperWrongPrefix + QStringLiteral("20")})
        EXPECT_FALSE(QFile::exists(ksFile(file))) << file.toStdString();
}

TEST_F(HomeLists, ARandomPaperIsDeletedFromItsRow)
{
    // Three saved papers of the paper table's lines, each with a wrong list.
    const auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 6);
    textfile::writeLines(ksFile(filenum::kRandomPapers), {table->at(2), table->at(3), table->at(4)});
    for (int r = 20; r <= 22; ++r) writeFile(filenum::kPaperWrongPrefix + QString::number(r), QByteArray::number(r) + "\r\n");
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 31);
    ASSERT_EQ(shownRows(w), (QList<int>{20, 21, 22}));
    EXPECT_EQ(w->LblShiJuanDel(21)->caption(), u"删除试卷");

    // Declined: nothing changes, the page stays on the saved papers.
    const QByteArray before = ks(filenum::kRandomPapers);
    answer(0);
    click(w, w->LblShiJuanDel(21));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].first, u"删除试卷");
    EXPECT_EQ(boxes[0].second, kBreaks + QStringLiteral("您确实要删除本套随机试题吗？"));
    EXPECT_EQ(ks(filenum::kRandomPapers), before);
    EXPECT_EQ(shownRows(w), (QList<int>{20, 21, 22}));

    answer(1);
    click(w, w->LblShiJuanDel(21));
    EXPECT_EQ(ks(filenum::kRandomPapers),
              textfile::encodeGbk(table->at(2) + QStringLiteral("\r\n") + table->at(4) + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(ks(filenum::kPaperWrongPrefix + QStringLiteral("21")), QByteArray("22\r\n"));
    EXPECT_EQ(w->RandomPaperCount, 2);
    EXPECT_TRUE(w->PicKaCH->isVisible());
    EXPECT_FALSE(w->ClickBotn(28)->isButtonEnabled()) << "the refreshed page shows the sprint papers";
    EXPECT_EQ(w->LblShiJuanCuoTi(21)->caption(), u"(0)");
    clickButton(w, 31);
    EXPECT_EQ(shownRows(w), (QList<int>{20, 21}));

    // A fixed row has no deletion link: its label is empty, so no pointer
    // can hit it; its handler is entered directly.
    clickButton(w, 28);
    boxes.clear();
    EXPECT_TRUE(w->LblShiJuanDel(0)->caption().isEmpty());
    const int shown = modalseam::shownCount();
    Q_EMIT w->LblShiJuanDel(0)->events()->Click();
    EXPECT_EQ(modalseam::shownCount(), shown);
}

// The page counted the saved papers; the files went before the deletion:
// each is reported, read as empty, written anew, and the page refreshed.
// The wrong list that was to move up is missing too: reported, in the order
// the deletion meets the files, and its new row starts without one.
TEST_F(HomeLists, PaperFilesGoneBeforeADeletionAreReportedAndWrittenAnew)
{
    const auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 6);
    textfile::writeLines(ksFile(filenum::kRandomPapers), {table->at(2), table->at(3)});
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 31);
    ASSERT_EQ(shownRows(w), (QList<int>{20, 21}));
    QFile::remove(ksFile(filenum::kRandomPapers));
    QFile::remove(ksFile(filenum::kPaperHistory));
    ReportCapture reports;
    answer(1);
    click(w, w->LblShiJuanDel(20));
    QStringList told;
    for (const auto &r : reports.reports)
        if (r.tag == QStringLiteral("lblshijuandel")) told << QString::number(r.number) + QLatin1Char(' ') + r.text;
    const QString missing = QStringLiteral("53 文件未找到: ");
    EXPECT_EQ(told, (QStringList{missing + ksFile(filenum::kRandomPapers),
                                 missing + ksFile(filenum::kPaperWrongPrefix + QStringLiteral("21")),
                                 missing + ksFile(filenum::kPaperHistory)}));
    EXPECT_EQ(ks(filenum::kPaperWrongPrefix + QStringLiteral("20")), QByteArray("\r\n"));
    EXPECT_EQ(ks(filenum::kRandomPapers), QByteArray("\r\n\r\n"));
    EXPECT_TRUE(ks(filenum::kPaperHistory).startsWith(textfile::encodeGbk(QStringLiteral("您还未考试！\r\n0\r\nE\r\n"))));
    EXPECT_EQ(w->RandomPaperCount, 0);
    EXPECT_FALSE(w->ClickBotn(28)->isButtonEnabled()) << "the refreshed page shows the sprint papers";
}

// Fifteen saved papers count, though ten rows show; a deletion moves the
// fifteenth up.
TEST_F(HomeLists, FifteenSavedPapersCountAndMoveAtADeletion)
{
    const auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 3);
    QStringList papers(16, table->at(2));
    papers[14] = table->at(3);
    textfile::writeLines(ksFile(filenum::kRandomPapers), papers);
    FrmFengmian *w = home();
    EXPECT_EQ(w->RandomPaperCount, 15);
    clickButton(w, 5);
    clickButton(w, 31);
    QList<int> rows;
    for (int r = 20; r <= 29; ++r) rows << r;
    EXPECT_EQ(shownRows(w), rows);
    answer(1);
    click(w, w->LblShiJuanDel(20));
    const auto after = textfile::readLines(ksFile(filenum::kRandomPapers));
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 15);
    EXPECT_EQ(after->at(13), table->at(3));
    EXPECT_TRUE(after->at(14).isEmpty());
    EXPECT_EQ(w->RandomPaperCount, 14);
}

// A folder named like a flags file: counted as no flags, and reported once,
// by the page that could not read it.
TEST_F(HomeLists, AFolderInPlaceOfAFlagsFileCountsNothingAndIsReported)
{
    for (const QString &flags : {filenum::kFavouriteFlags, filenum::kWrongBookFlags}) {
        SCOPED_TRACE(flags.toStdString());
        QFile::remove(ksFile(flags));
        ASSERT_TRUE(QDir().mkpath(ksFile(flags)));
        ReportCapture reports;
        FrmFengmian *w = home();
        QStringList named;
        for (const auto &r : reports.reports)
            if (r.text.contains(flags + QStringLiteral(".mxy"))) named << r.tag;
        EXPECT_EQ(named, QStringList{QStringLiteral("fengmaincsh")});
        const bool book = flags == filenum::kWrongBookFlags;
        for (VbLabel *l : {book ? w->LblCuoTiWei : w->LblBiaoZhiWei, book ? w->LblCuoTiYI : w->LblBiaoZhiYI})
            EXPECT_EQ(l->caption(), QStringLiteral("0")) << l->objectName().toStdString();
        FrmFengmian::unloadInstance();
        QDir(ksFile(flags)).removeRecursively();
    }
}

// A folder named like a row's wrong-question list is no list: the row
// counts no wrong questions, its link tells there are none, and nothing is
// reported.
TEST_F(HomeLists, AFolderNamedLikeAWrongListIsNoList)
{
    const QString wrong = ksFile(filenum::kPaperWrongPrefix + QStringLiteral("01"));
    ASSERT_TRUE(QDir().mkpath(wrong));
    ReportCapture reports;
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 28);
    ASSERT_TRUE(w->LblShiJuanCCC(1)->isVisible());
    EXPECT_EQ(w->LblShiJuanCuoTi(1)->caption(), u"(0)");
    answer(1);
    click(w, w->LblShiJuanCCC(1));
    EXPECT_FALSE(started.has_value());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].first, u"没有生成错题");
    for (const auto &r : reports.reports)
        EXPECT_FALSE(r.text.contains(QFileInfo(wrong).fileName())) << r.tag.toStdString() << ' ' << r.text.toStdString();
    EXPECT_TRUE(QFileInfo(wrong).isDir());
}

// Each start button starts its own row's paper: a fixed row its line of the
// paper table in its own slot, a saved random row its line of the saved
// papers in slot 19. Every start clears what the questions held before.
// The shown start buttons wear the face of their category.
TEST_F(HomeLists, EachStartButtonStartsItsRowsPaperAfresh)
{
    const auto table = textfile::readLines(dataFile(filenum::kPaperTable));
    ASSERT_TRUE(table && table->size() >= 4);
    // Ten saved papers: the first fixed paper, turned by one more code each.
    const QString first = table->at(2).left(160);
    QStringList papers;
    for (int k = 0; k < 10; ++k) papers << first.mid(4 * k) + first.left(4 * k);
    ASSERT_TRUE(textfile::writeLines(ksFile(filenum::kRandomPapers), papers));
    FrmFengmian *w = home();
    clickButton(w, 5);
    ASSERT_EQ(w->RandomPaperCount, 10);

    const auto startRow = [&](int row, const QString &paper, int16_t kind, int16_t index) {
        SCOPED_TRACE(row);
        for (int q = 1; q <= 40; ++q) {
            ModData::TmDone[size_t(q)] = QStringLiteral("T");
            ModData::TmState[size_t(q)] = 7;
        }
        ModData::SetKind = 20;
        ModData::SetIndex = 3;
        ModData::CurPaper = 0;
        ModData::KsModel = 2;
        ModData::CurTmNo = 9;
        started.reset();
        ASSERT_TRUE(w->ClickBotn(70 + row)->isVisible());
        clickButton(w, 70 + row);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(*started, session::StartTarget::MockLogin);
        EXPECT_EQ(ModData::SetKind, kind);
        EXPECT_EQ(ModData::SetIndex, index);
        EXPECT_EQ(ModData::CurPaper, row);
        EXPECT_EQ(ModData::KsModel, 3);
        EXPECT_EQ(ModData::CurTmNo, 1);
        EXPECT_EQ(ModData::TmCount, 40);
        QList<int> codes;
        for (int k = 0; k < 40; ++k) codes << paper.mid(4 * k, 4).toInt();
        EXPECT_EQ(codesOfSet(), codes);
        EXPECT_EQ(doneOfSet(), QStringList(40, QStringLiteral("F")));
        EXPECT_EQ(statesOfSet(), QList<int>(40, 0));
    };

    clickButton(w, 28);
    const int lastSprint = w->LastSprintRow;
    for (int r = 0; r < 30; ++r) {
        if (w->ClickBotn(70 + r)->isVisible()) {
            EXPECT_EQ(faceOf(w->ClickBotn(70 + r)), u"l20047") << r;
        }
    }
    startRow(0, table->at(2).left(160), 0, 0);
    startRow(1, table->at(3).left(160), 0, 1);

    clickButton(w, 29);
    for (int r = 0; r < 30; ++r) {
        if (w->ClickBotn(70 + r)->isVisible()) {
            EXPECT_EQ(faceOf(w->ClickBotn(70 + r)), u"l20048") << r;
        }
    }
    if (table->size() > lastSprint + 3) {
        startRow(lastSprint + 1, table->at(lastSprint + 3).left(160), 0, int16_t(lastSprint + 1));
    }

    clickButton(w, 31);
    EXPECT_EQ(shownRows(w), (QList<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    for (int r = 20; r < 30; ++r) EXPECT_EQ(faceOf(w->ClickBotn(70 + r)), u"l20048") << r;
    for (int r = 20; r < 30; ++r) startRow(r, papers[r - 20], 8, 11);
}

TEST_F(HomeLists, ARowsWrongQuestionsArePractised)
{
    // Row 1 never taken: the box and no practice.
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 28);
    ASSERT_TRUE(w->LblShiJuanCCC(1)->isVisible());
    answer(1);
    click(w, w->LblShiJuanCCC(1));
    EXPECT_FALSE(started.has_value());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].first, u"没有生成错题");
    EXPECT_EQ(boxes[0].second, kBreaks + QStringLiteral("你可能是还没有做本套试题，或者上次得分为0。\r\n请点“开始考试”做本套试题。"));

    // Three codes, one no question of the bank: a practice of the two.
    writeFile(filenum::kPaperWrongPrefix + QStringLiteral("01"), "010209990305\r\n");
    FrmFengmian::unloadInstance();
    w = home();
    clickButton(w, 5);
    clickButton(w, 28);
    EXPECT_EQ(w->LblShiJuanCuoTi(1)->caption(), u"(3)");
    click(w, w->LblShiJuanCCC(1));
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, session::StartTarget::Practice);
    EXPECT_EQ(ModData::SetKind, setkind::kPaperWrong);
    EXPECT_EQ(ModData::SetIndex, 17);
    EXPECT_EQ(ModData::CurPaper, 1);
    EXPECT_EQ(ModData::KsModel, 2);
    EXPECT_EQ(codesOfSet(), (QList<int>{102, 305}));
    EXPECT_EQ(statesOfSet(), (QList<int>{0, 0}));
    EXPECT_EQ(ModData::StepFile, bankfiles::setStepFile(ModData::DataDir, setslot::kShared));
}

// The list pages' picture draws one white card under the page's controls:
// the filters with their counts, the start and the clear button all stand
// on it, a few pixels in from its edge.
TEST_F(HomeLists, TheListPagesControlsStandOnTheirCard)
{
    FrmFengmian *w = home();
    for (const ListPage &p : listPages()) {
        SCOPED_TRACE(p.name);
        openPage(w, p.tab);
        VbPicture *back = p.firstFilter == 40 ? w->ImgBiaoZhiBack : w->ImgCuoTiBack;
        const QImage img = back->picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull());
        QList<QWidget *> controls{w->ClickBotn(p.start), w->ClickBotn(p.clear), w->ClickBotn(p.firstFilter),
                                  w->ClickBotn(p.firstFilter + 1)};
        for (QWidget *c : controls) {
            const QRect r = c->geometry().translated(-back->pos()).adjusted(-4, -4, 4, 4);
            for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                ASSERT_TRUE(img.rect().contains(corner)) << c->objectName().toStdString();
                EXPECT_EQ(img.pixelColor(corner), QColor(Qt::white)) << c->objectName().toStdString();
            }
        }
    }
}

// A practice record left for the next start (an earlier end could not save
// it) is saved before the clear: it brings back no favourite cleared after
// it, and what else it holds is saved.
TEST_F(HomeLists, AClearedFavouriteIsNotBroughtBackByAnOlderPracticeRecord)
{
    writeFile(filenum::kFavouriteList, "01010102\r\n");
    writeFile(filenum::kFavouriteFlags, "FF\r\n");
    writeFile(filenum::kUnitProgress, "FF\r\nFF\r\n");
    // Unit 1's first two questions, both marked, the first one done.
    writeFile(QStringLiteral("288897"), "practice\r\n20 1 0 2\r\n01010102\r\n63\r\nend\r\n");
    FrmFengmian *w = home();
    openPage(w, listPages()[0].tab);
    clickButton(w, listPages()[0].firstFilter + 1);   // all of them
    answer(1);
    clickButton(w, listPages()[0].clear);
    ASSERT_EQ(ks(filenum::kFavouriteList), QByteArray("\r\n"));
    FrmFengmian::unloadInstance();

    practicerecord::recoverAtStartup(bank.programDir, {2, 2});
    EXPECT_EQ(ks(filenum::kFavouriteList), QByteArray("\r\n"));
    const auto units = textfile::readLines(ksFile(filenum::kUnitProgress));
    ASSERT_TRUE(units && units->size() > 1);
    EXPECT_TRUE(units->at(1).startsWith(QStringLiteral("TF"))) << units->at(1).toStdString();
    EXPECT_FALSE(QFile::exists(ksFile(QStringLiteral("288897"))));
}

// A clear cut off at any of its writes (each write from the k-th on failing,
// as a kill there leaves the files), then the next start: a clear that was
// written stays, no favourite it took out is brought back by the older
// record. One not written leaves the favourites, but for the record's own
// questions, which the record took first, as a practice end's marks.
TEST_F(HomeLists, AClearCutOffAtAnyWriteIsNotUndoneByAnOlderRecordAtTheNextStart)
{
    const QByteArray before = "000101010102\r\n", record = "practice\r\n20 1 0 2\r\n01010102\r\n63\r\nend\r\n";
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 20);
        const QString ksdata = bankfiles::ksDataDir(bank.programDir);
        for (const QString &f : QDir(ksdata).entryList(QDir::Files)) QFile::remove(ksdata + u'/' + f);
        writeFile(filenum::kFavouriteList, before);
        writeFile(filenum::kFavouriteFlags, "FFF\r\n");
        writeFile(filenum::kUnitProgress, "FF\r\nFF\r\n");
        writeFile(QStringLiteral("288897"), record);
        FrmFengmian *w = home();
        openPage(w, listPages()[0].tab);
        clickButton(w, listPages()[0].firstFilter + 1);   // all of them
        int writes = 0;
        textfile::setWriteHook([&writes, k](const QString &) { return ++writes < k; });
        told.clear();
        answer(1);
        clickButton(w, listPages()[0].clear);
        textfile::setWriteHook(nullptr);
        FrmFengmian::unloadInstance();
        const bool cut = writes >= k;
        EXPECT_EQ(cut, !told.isEmpty());
        const QByteArray clicked = ks(filenum::kFavouriteList);

        progress::recoverAtStartup(bank.programDir);
        practicerecord::recoverAtStartup(bank.programDir, {2, 2});
        const QByteArray list = ks(filenum::kFavouriteList);
        if (clicked == "\r\n") {
            EXPECT_EQ(list, QByteArray("\r\n")) << "a cleared favourite brought back";
        } else {
            EXPECT_EQ(clicked, before);
            EXPECT_TRUE(list == before || list == "0001\r\n") << list.constData();
        }
        if (!cut) {
            EXPECT_EQ(list, QByteArray("\r\n"));
            break;
        }
    }
    progress::setWriteFailedNotice(nullptr);
}
