// The end of a practice through the panel's end button: the progress files
// each set kind writes, byte for byte, the page the home screen reopens, the
// question about a paper's wrong list, and saves that fail.
#include "panelfixture.h"

#include "session/endpractice.h"
#include "session/practicerecord.h"
#include "base/twips.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <map>
#include <sys/stat.h>

using namespace ModData;
using namespace tmstate;

namespace {

const QString kUnits = filenum::kUnitProgress, kFavList = filenum::kFavouriteList,
              kFavFlags = filenum::kFavouriteFlags, kBookList = filenum::kWrongBookList,
              kBookFlags = filenum::kWrongBookFlags;
QString paperWrong(int slot) { return filenum::kPaperWrongPrefix + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')); }

using Files = std::map<QString, QByteArray>;   // ksdata file number -> bytes

struct EndCase {
    const char *name;
    int kind, setIndex, curPaper;
    QList<int> codes;      // the set's questions
    QList<int> states;     // their states at the end
    Files before, after;   // files untouched are not listed in after
    int returnPage;
};

class EndOfPractice : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The bank: four units of ten questions (records naming others are kept aside).
        ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), {QStringLiteral("0004"), QStringLiteral("10101010")}));
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    void writeFiles(const Files &files)
    {
        for (const auto &[number, bytes] : files) {
            QFile f(ks(number));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
    }
    void startCase(const EndCase &c)
    {
        UnitCount = 3;
        writeFiles(c.before);
        start(c.kind, c.codes, c.setIndex, c.curPaper);
        for (int k = 1; k <= c.states.size(); ++k) TmState[size_t(k)] = int16_t(c.states[k - 1]);
    }
};

}  // namespace

TEST_F(EndOfPractice, SavesBySetKind)
{
    const Files favs = {{kFavList, "010101020103\r\n"}, {kFavFlags, "TFF\r\n"}};
    const Files book = {{kBookList, "020102020203\r\n"}, {kBookFlags, "FTF\r\n"}};
    const EndCase cases[] = {
        // Whole unit 1: its questions done become learned, its line as long
        // as the set; a line past UnitCount is kept. A flag learned since the
        // set began (saved from an earlier practice's record) is not taken back.
        {"whole unit", setkind::kWholeUnit, 1, 0, {101, 102, 103, 104}, {5, 1, 4, 0},
         {{kUnits, "TT\r\nFT\r\nF\r\nTFTF\r\n"}},
         {{kUnits, "TT\r\nTTTF\r\nF\r\nTFTF\r\n"}, {kFavList, "\r\n"}, {kFavFlags, "\r\n"}}, 16},
        // A set shorter than the unit's line (its count in the paper table
        // lowered): the flags past the set stay.
        {"whole unit shorter than its line", setkind::kWholeUnit, 0, 0, {1, 2}, {1, 5},
         {{kUnits, "FFTTT\r\nFF\r\n"}},
         {{kUnits, "FTTTT\r\nFF\r\n\r\n"}, {kFavList, "\r\n"}, {kFavFlags, "\r\n"}}, 16},
        // Not learned of unit 2 (question 00 is its first question).
        {"not learned", setkind::kUnitNotLearned, 0, 2, {202, 203, 200}, {5, 1, 4},
         {{kUnits, "TT\r\nFF\r\nFFFF\r\n"}},
         {{kUnits, "TT\r\nFF\r\nTTFF\r\n"}, {kFavList, "\r\n"}, {kFavFlags, "\r\n"}}, 16},
        // Learned questions: the marks alone; 0102 unmarked leaves the favourites.
        {"learned", setkind::kUnitLearned, 0, 1, {102, 104}, {5, 7}, favs,
         {{kFavList, "010101030104\r\n"}, {kFavFlags, "TFF\r\n"}}, 16},
        // A state that is no sum of the state bits is neither marked nor
        // unmarked: 0104 is not added, 0102 not removed.
        {"states outside the bits", setkind::kUnitLearned, 0, 1, {102, 104}, {8, 10}, favs,
         {{kFavList, "010101020103\r\n"}, {kFavFlags, "TFF\r\n"}}, 16},
        // Nothing correct: no unit line, but the marks still count.
        {"nothing correct", setkind::kWholeUnit, 0, 0, {1, 2}, {3, 1}, {{kUnits, "FF\r\n"}},
         {{kUnits, "FF\r\n"}, {kFavList, "0001\r\n"}, {kFavFlags, "F\r\n"}}, 16},
        // All favourites: the flags of the correct ones by position.
        {"favourites", setkind::kFavourites, 0, 0, {101, 102, 103}, {7, 3, 6}, favs,
         {{kFavList, "010101020103\r\n"}, {kFavFlags, "TFT\r\n"}}, 18},
        // Not-reviewed favourites (entries 2 and 3): question 2 is entry 3.
        {"favourites not reviewed", setkind::kFavouritesNotReviewed, 0, 0, {102, 103}, {3, 7}, favs,
         {{kFavList, "010101020103\r\n"}, {kFavFlags, "TFT\r\n"}}, 18},
        // Entries without a flag are not reviewed; the flags written follow the list.
        {"favourites without flags", setkind::kFavouritesNotReviewed, 0, 0, {102, 103}, {7, 3},
         {{kFavList, "010101020103\r\n"}, {kFavFlags, "T\r\n"}},
         {{kFavList, "010101020103\r\n"}, {kFavFlags, "TTF\r\n"}}, 18},
        // Reviewed favourites: no flags, an unmarked one leaves with its flag.
        {"favourites reviewed", setkind::kFavouritesReviewed, 0, 0, {101}, {5}, favs,
         {{kFavList, "01020103\r\n"}, {kFavFlags, "FF\r\n"}}, 18},
        {"wrong book", setkind::kWrongBook, 0, 0, {201, 202, 203}, {1, 1, 7}, book,
         {{kBookList, "020102020203\r\n"}, {kBookFlags, "FTT\r\n"}, {kFavList, "0203\r\n"}, {kFavFlags, "F\r\n"}}, 19},
        {"wrong book not reviewed", setkind::kWrongBookNotReviewed, 0, 0, {201, 203}, {5, 1}, book,
         {{kBookList, "020102020203\r\n"}, {kBookFlags, "TTF\r\n"}, {kFavList, "\r\n"}, {kFavFlags, "\r\n"}}, 19},
        {"wrong book reviewed", setkind::kWrongBookReviewed, 0, 0, {202}, {5}, book,
         {{kBookList, "020102020203\r\n"}, {kBookFlags, "FTF\r\n"}, {kFavList, "\r\n"}, {kFavFlags, "\r\n"}}, 19},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        tmp.dir.remove();
        ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(AppPath)));
        ASSERT_TRUE(QDir().mkpath(DataDir));
        startCase(c);
        clickButton(QStringLiteral("CmdGN_5"));
        for (const auto &[number, bytes] : c.after) EXPECT_EQ(testutil::readAll(ks(number)), bytes) << number.toStdString();
        for (const auto &[number, bytes] : c.before) {
            if (c.after.count(number)) continue;
            EXPECT_EQ(testutil::readAll(ks(number)), bytes) << number.toStdString();
        }
        EXPECT_EQ(returnPages, (QList<int>{c.returnPage}));
        EXPECT_EQ(ReturnPage, c.returnPage);
        EXPECT_EQ(TmCanClose, kTrue);
        EXPECT_EQ(ws.closed, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(FrmTm::isLoaded());
        returnPages.clear();
        ws.closed = 0;
        TmCanClose = kFalse;
    }
}

TEST_F(EndOfPractice, QuestionsLeftOutOfTheSetKeepTheirFlags)
{
    // The set was built from all three favourites, but 0102 could not be
    // copied: question 2 is entry 3.
    writeFiles({{kFavList, "010101020103\r\n"}, {kFavFlags, "FFF\r\n"}});
    start(setkind::kFavourites, {101, 103});
    TmState[1] = kVisited | kMarked;
    TmState[2] = kVisited | kMarked | kDone;
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_EQ(testutil::readAll(ks(kFavFlags)), QByteArray("FFT\r\n"));
}

TEST_F(EndOfPractice, PaperWrongListAsksAndKeepsWhatTheCandidateChooses)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        writeFiles({{paperWrong(4), "030100050302\r\n"}});
        start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
        TmState[1] = kVisited | kDone;
        TmState[3] = kDone;
        // A caption longer than the question's lines, shorter than the screen.
        AppTitle = QStringLiteral("青禾远帆计算机应用能力考试模拟练习系统（全国专业技术人员计算机应用能力考试专用）——中文电子表格模块");
        // The system's question box: its answers are the ones its text names
        // (是/否, No the default), its caption the program's title, whole.
        modalseam::push([yes](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->text().contains(QStringLiteral("建议你点“否”")));
            EXPECT_EQ(box->windowTitle(), AppTitle);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            auto *yesButton = box->findChild<QAbstractButton *>(QStringLiteral("Yes"));
            auto *noButton = box->findChild<QAbstractButton *>(QStringLiteral("No"));
            ASSERT_TRUE(yesButton && noButton);
            EXPECT_TRUE(yesButton->text().startsWith(QStringLiteral("是"))) << yesButton->text().toStdString();
            EXPECT_TRUE(noButton->text().startsWith(QStringLiteral("否"))) << noButton->text().toStdString();
            EXPECT_EQ(box->defaultButton(), qobject_cast<QPushButton *>(noButton));
            EXPECT_GE(box->width(), QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()));
            QTest::mouseClick(yes ? yesButton : noButton, Qt::LeftButton);
        });
        const int shows = modalseam::shownCount();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_EQ(modalseam::shownCount(), shows + 1);
        EXPECT_EQ(testutil::readAll(ks(paperWrong(4))),
                  yes ? QByteArray("0005\r\n") : QByteArray("030100050302\r\n"));
        EXPECT_EQ(returnPages.value(0, -1), 0);
        returnPages.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TmCanClose = kFalse;
    }
}

// A review built from a wrong list the file does not hold (the exam's record
// could not be written, so the file keeps the list of the exam before): only
// the reviewed questions done correctly leave the file's list, whatever
// their places in it; codes never reviewed stay.
TEST_F(EndOfPractice, TheFilesOlderWrongListLosesOnlyTheReviewedQuestionsDoneCorrectly)
{
    writeFiles({{paperWrong(4), "0102030100050404\r\n"}});
    start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
    TmState[1] = kVisited | kDone;
    TmState[3] = kDone;
    modalseam::push([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    clickButton(QStringLiteral("CmdGN_5"));
    ASSERT_EQ(modalseam::pending(), 0);
    EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("010200050404\r\n"));
}

// The question opens in the middle of the screen, not over the panel's small
// face in the workspace's corner; a close, the system's or Alt+F4, answers
// it as its default does: No, the wrong list is kept.
TEST_F(EndOfPractice, ThePaperWrongQuestionOpensInTheMiddleOfTheScreen)
{
    for (const auto close : {testutil::closeRequest, testutil::altF4}) {
        writeFiles({{paperWrong(4), "030100050302\r\n"}});
        start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
        TmState[1] = kVisited | kDone;
        QRect face, box;
        bool answeredNo = false;
        modalseam::push([&](QWidget *w) {
            face = panel->frameGeometry();
            box = w->frameGeometry();
            close(w);
            auto *question = qobject_cast<QMessageBox *>(w);
            answeredNo = !w->isVisible() && question && question->clickedButton() == question->button(QMessageBox::No);
        });
        clickButton(QStringLiteral("CmdGN_5"));
        ASSERT_EQ(modalseam::pending(), 0);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LT(face.center().x(), screen.center().x() / 2) << "the panel's face lies at the left";
        EXPECT_LE((box.center() - screen.center()).manhattanLength(), 2) << box.center().x() << "," << box.center().y();
        EXPECT_TRUE(answeredNo);
        EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("030100050302\r\n"));
        EXPECT_EQ(returnPages.value(0, -1), 0);
        returnPages.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TmCanClose = kFalse;
    }
}

TEST_F(EndOfPractice, NothingCorrectAsksNothingAboutThePaper)
{
    writeFiles({{paperWrong(4), "03010005\r\n"}});
    start(setkind::kPaperWrong, {301, 5}, 0, 4);
    const int shows = modalseam::shownCount();
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_EQ(modalseam::shownCount(), shows);
    EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("03010005\r\n"));
}

// A save that fails is told in one box, by what could not be saved and why;
// 取消 goes back to the practice, and the retry saves it.
TEST_F(EndOfPractice, FailedSaveIsToldAndThePracticeStaysOpen)
{
    writeFiles({{kFavList, "010101020103\r\n"}, {kFavFlags, "TFF\r\n"}});
    start(setkind::kFavouritesNotReviewed, {102, 103});
    TmState[1] = kVisited | kMarked | kDone;
    TmState[2] = kMarked | kDone;
    const QString flags = ks(kFavFlags);
    textfile::setWriteHook([flags](const QString &path) { return path != flags; });
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_TRUE(notices.isEmpty()) << "told once, in the end's own box";
    EXPECT_EQ(asked, QStringList{QStringLiteral("未能保存：收藏题目的复习标记。\r\n原因：磁盘已满或文件夹无法写入。\r\n"
                                                "点“确定”结束练习：未保存的已另行记下，下次启动时保存。"
                                                "点“取消”回到练习，稍后再试。")});
    EXPECT_TRUE(FrmTm::isLoaded());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(twips::xPx(4980), twips::yPx(3630)));   // not left minimised
    EXPECT_TRUE(returnPages.isEmpty());
    EXPECT_EQ(TmCanClose, kFalse);
    EXPECT_EQ(ws.closed, 0);
    EXPECT_EQ(testutil::readAll(flags), QByteArray("TFF\r\n"));

    // The disk has room again: the end saves what the practice did.
    textfile::setWriteHook(nullptr);
    asked.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(returnPages, (QList<int>{18}));
    EXPECT_EQ(testutil::readAll(ks(kFavList)), QByteArray("010101020103\r\n"));
    EXPECT_EQ(testutil::readAll(flags), QByteArray("TTT\r\n"));
}

// Every step of the end runs, whatever an earlier one met: a unit's progress
// that cannot be written leaves the favourites saved; favourites that cannot
// be leave the unit's progress saved, and a paper's wrong list still asked
// for and written. The box names only what was not saved; a retry saves that
// and what was done since.
TEST_F(EndOfPractice, AFailedStepLeavesTheOthersSavedAndARetrySavesTheRest)
{
    UnitCount = 1;
    const QString units = ks(kUnits), favourites = ks(kFavList);
    writeFiles({{kUnits, "FFF\r\n"}});
    start(setkind::kWholeUnit, {1, 2, 3});
    TmState[1] = kVisited | kMarked | kDone;
    textfile::setWriteHook([units](const QString &path) { return path != units; });
    clickButton(QStringLiteral("CmdGN_5"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：做对的题目。"))) << asked[0].toStdString();
    EXPECT_EQ(testutil::readAll(favourites), QByteArray("0001\r\n"));
    EXPECT_EQ(testutil::readAll(units), QByteArray("FFF\r\n"));
    // Back at the practice: question 3 marked since; the retry saves both.
    textfile::setWriteHook(nullptr);
    TmState[3] = kVisited | kMarked;
    asked.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(returnPages, (QList<int>{16}));
    EXPECT_EQ(testutil::readAll(units), QByteArray("TFF\r\n"));
    EXPECT_EQ(testutil::readAll(favourites), QByteArray("00010003\r\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TmCanClose = kFalse;
    returnPages.clear();

    // A paper's wrong questions: the favourites fail, the question about the
    // wrong list is still put and its answer written.
    writeFiles({{paperWrong(4), "030100050302\r\n"}});
    start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
    TmState[1] = kVisited | kMarked | kDone;
    textfile::setWriteHook([favourites](const QString &path) { return path != favourites; });
    modalseam::push([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    asked.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    textfile::setWriteHook(nullptr);
    EXPECT_EQ(modalseam::pending(), 0) << "the question about the wrong list was put";
    EXPECT_EQ(testutil::readAll(ks(paperWrong(4))), QByteArray("00050302\r\n"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：收藏的标记。"))) << asked[0].toStdString();
}

TEST_F(EndOfPractice, AUnitFileThatCannotBeReadKeepsItsBytes)
{
    // Writing over it would put empty lines in place of every other unit's
    // progress: the save fails, the candidate is told, the practice stays open.
    struct Case { const char *what; std::function<void(const QString &)> make; };
    const Case cases[] = {
        {"a link to an endless file", [](const QString &p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }},
        {"a fifo", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString units = ks(kUnits);
        c.make(units);
        const QFileInfo before(units);
        UnitCount = 2;
        start(setkind::kWholeUnit, {1, 2});
        TmState[1] = kVisited | kDone;
        notices.clear();
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_TRUE(notices.isEmpty());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("原因：ksdata 中的 288893.mxy（各单元的学习进度）不是本程序的文件。"))) << asked[0].toStdString();
        EXPECT_TRUE(returnPages.isEmpty());
        EXPECT_TRUE(FrmTm::isLoaded());
        const QFileInfo after(units);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (after.isDir()) {
            EXPECT_TRUE(QDir(units).isEmpty());
            QDir(units).removeRecursively();
        } else {
            QFile::remove(units);
        }
    }
}

TEST_F(EndOfPractice, ADamagedProgressFileIsKeptAsideAndTheEndSavesAfresh)
{
    // A damaged file of the candidate's never traps the practice: the end
    // keeps its bytes under a new name beside it, saves this practice afresh
    // and closes. A file just past what a reader takes (sparse: no disk
    // space) and one holding a NUL alike; each file of a pair, the last one
    // written too.
    const auto damage = [](const QString &path, const QByteArray &head, qint64 size) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(head), head.size());
        if (size > 0) {
            ASSERT_TRUE(f.resize(size));
        }
    };
    const auto digest = [](const QString &path) {
        QFile f(path);
        QCryptographicHash h(QCryptographicHash::Sha1);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && h.addData(&f));
        return h.result();
    };
    struct Case {
        const char *what;
        int kind;
        QString damaged, other;   // the damaged file and the other of its pair
        QByteArray head, otherBytes;
        qint64 size;
        const char *kept;
        QByteArray after;   // the damaged file's place afterwards
    };
    const qint64 big = 64 * 1024 * 1024 + 1;
    const Case cases[] = {
        {"unit practice, favourites flags", setkind::kWholeUnit, kFavFlags, kFavList, "T", "0301\r\n", big,
         "288872.kept1", "F\r\n"},
        {"unit practice, favourites list", setkind::kWholeUnit, kFavList, kFavFlags, "0301", "T\r\n", big,
         "288862.kept1", "\r\n"},
        {"wrong-question book, its flags", setkind::kWrongBook, kBookFlags, kBookList, "F", "0101\r\n", big,
         "288873.kept1", "T\r\n"},
        {"wrong-question book, its list", setkind::kWrongBook, kBookList, kBookFlags, "0101", "F\r\n", big,
         "288863.kept1", "\r\n"},
        {"unit practice, unit progress with a NUL", setkind::kWholeUnit, kUnits, kFavList,
         QByteArray("TTF\0T\r\n", 7), "0301\r\n", 0, "288893.kept1", "TF\r\n"},
    };
    UnitCount = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFiles({{c.other, c.otherBytes}});
        damage(ks(c.damaged), c.head, c.size);
        const QByteArray before = digest(ks(c.damaged));
        const qint64 size = QFileInfo(ks(c.damaged)).size();
        const QString kept = QFileInfo(ks(c.damaged)).path() + u'/' + QString::fromLatin1(c.kept);
        start(c.kind, {101, 102});
        TmState[1] = kVisited | kDone;
        notices.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_EQ(notices, QStringList{progress::keptText(ks(c.damaged), kept, true)});
        EXPECT_TRUE(notices.join(QString()).contains(QString::fromLatin1(c.kept)));
        EXPECT_FALSE(notices.join(QString()).contains(QStringLiteral("删除")));
        EXPECT_EQ(QFileInfo(kept).size(), size);
        EXPECT_EQ(digest(kept), before);
        EXPECT_EQ(testutil::readAll(ks(c.damaged)), c.after);
        EXPECT_FALSE(returnPages.isEmpty());
        EXPECT_FALSE(FrmTm::isLoaded());
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &f : {ks(c.damaged), ks(c.other), kept}) QFile::remove(f);
        returnPages.clear();
        TmCanClose = kFalse;
    }
    EXPECT_EQ(progress::keptText(ks(kUnits), ks(kUnits).chopped(4) + QStringLiteral(".kept1"), true),
              u"\r\n进度文件夹 ksdata 中的 288893.mxy（各单元的学习进度）\r\n已损坏，已原样保留为 288893.kept1，未作任何改动。\r\n"
              u"本次的进度已保存到新的 288893.mxy 中。");
}

TEST_F(EndOfPractice, AFolderAtAFavouritesFileIsNamedAndTheEndCanBeTriedAgain)
{
    UnitCount = 1;
    const struct { QString number; const char16_t *holds; } files[] = {
        {kFavList, u"收藏的题目"}, {kFavFlags, u"收藏题目的复习标记"},
    };
    for (const auto &[number, holds] : files) {
        SCOPED_TRACE(number.toStdString());
        writeFiles({{kUnits, "FF\r\n"}, {kFavList, "0001\r\n"}, {kFavFlags, "T\r\n"}});
        const QString blocked = ks(number);
        QFile::remove(blocked);
        ASSERT_TRUE(QDir().mkpath(blocked));
        start(setkind::kWholeUnit, {1, 2});
        TmState[1] = kVisited | kDone;
        TmState[2] = kVisited | kMarked;
        notices.clear();
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_TRUE(notices.isEmpty());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("原因：ksdata 中的 ") + QFileInfo(blocked).fileName() + u'（'
                                      + QString::fromUtf16(holds) + QStringLiteral("）不是本程序的文件。")))
            << asked[0].toStdString();
        EXPECT_TRUE(returnPages.isEmpty());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(TmCanClose, kFalse);
        EXPECT_TRUE(QFileInfo(blocked).isDir());

        // With the folder moved away and the file back, the same end saves
        // what the candidate did.
        ASSERT_TRUE(QDir(blocked).removeRecursively());
        writeFiles({{kFavList, "0001\r\n"}, {kFavFlags, "T\r\n"}});
        notices.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(returnPages, QList<int>{16});
        EXPECT_EQ(testutil::readAll(ks(kUnits)), QByteArray("TF\r\n"));
        // Question 1, shown unmarked while the list could not be read, was
        // not unmarked by the candidate: it stays.
        const bool listBlocked = number == kFavList;
        EXPECT_EQ(testutil::readAll(ks(kFavList)), listBlocked ? QByteArray("00010002\r\n") : QByteArray("0002\r\n"));
        EXPECT_EQ(testutil::readAll(ks(kFavFlags)), listBlocked ? QByteArray("TF\r\n") : QByteArray("F\r\n"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
}

// A progress folder that cannot be written: the end tells it in one box;
// 取消 and the box's close go back to the practice, 确定 ends it unsaved,
// saying that what was not saved is lost (nothing could be kept). Every set
// kind's end alike: a unit, the favourites, the wrong-question book, a
// paper's wrong questions (its question about the wrong list still put).
TEST_F(EndOfPractice, AnUnwritableFolderIsToldAndThePracticeCanStillEnd)
{
    const struct {
        int kind;
        int returnPage;
        const char *what;
    } cases[] = {{setkind::kWholeUnit, 16, "做对的题目"},
                 {setkind::kFavourites, 18, "收藏题目的复习标记"},
                 {setkind::kWrongBookNotReviewed, 19, "错题本的复习标记"},
                 {setkind::kPaperWrong, 0, "从错题记录中去掉答对的题目"}};
    UnitCount = 1;
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        start(c.kind, {1, 2}, 0, 4);
        TmState[1] = kVisited | kDone;
        // A file where the progress folder should be: nothing can be written there.
        ASSERT_TRUE(QDir(ksdata).removeRecursively());
        QFile blocker(ksdata);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const bool paperWrong = c.kind == setkind::kPaperWrong;
        for (const int answer : {0, 3, 1}) {   // 取消, the box's close, 确定
            SCOPED_TRACE(answer);
            // The question about the wrong list is put once; its answer holds.
            if (paperWrong && answer == 0) {
                modalseam::push([](QWidget *w) {
                    auto *box = qobject_cast<QMessageBox *>(w);
                    ASSERT_NE(box, nullptr);
                    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                });
            }
            boxAnswer = answer;
            notices.clear();
            asked.clear();
            clickButton(QStringLiteral("CmdGN_5"));
            EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
            const QString then = paperWrong ? QStringLiteral("错题记录不变") : QStringLiteral("未保存的将丢失");
            EXPECT_EQ(asked, QStringList{QStringLiteral("未能保存：") + QString::fromUtf8(c.what)
                                         + QStringLiteral("。\r\n原因：进度文件夹 ksdata 不能写入。\r\n点“确定”结束练习：") + then
                                         + QStringLiteral("。点“取消”回到练习，稍后再试。")});
            if (answer == 1) break;
            EXPECT_TRUE(FrmTm::isLoaded());
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->size(), QSize(twips::xPx(4980), twips::yPx(3630)));   // not left minimised
            EXPECT_TRUE(returnPages.isEmpty());
            EXPECT_EQ(TmCanClose, kFalse);
        }
        EXPECT_EQ(returnPages, QList<int>{c.returnPage});
        EXPECT_EQ(TmCanClose, kTrue);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(FrmTm::isLoaded());
        ASSERT_TRUE(QFile::remove(ksdata));
        ASSERT_TRUE(QDir().mkpath(ksdata));
        returnPages.clear();
        TmCanClose = kFalse;
    }
}

// What the box says is kept is what the practice's record, read back, holds
// for a start: nothing, the practice as it stands, or an earlier state of
// it. A later practice of the run whose end can write saves the record that
// waits before its own changes.
TEST_F(EndOfPractice, AnEndWithoutSavingSaysWhatIsKeptAndALaterEndSavesItFirst)
{
    const auto failAll = [](const QString &) { return false; };
    using practicerecord::Held;
    struct Case {
        const char *what;
        bool recordFirst;    // question 1's mark recorded before the disk fails
        bool changeAfter;    // question 2 done once it has failed
        Held held;
        const char *then;
    };
    const Case cases[] = {
        {"nothing recorded", false, true, Held::Nothing, "未保存的将丢失"},
        {"recorded as it stands", true, false, Held::Current, "未保存的已另行记下，下次启动时保存"},
        {"recorded before a later change", true, true, Held::Older,
         "只记下了较早的部分，下次启动时保存，其后的将丢失"},
    };
    UnitCount = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        writeFiles({{kUnits, "FF\r\n"}});
        start(setkind::kWholeUnit, {1, 2});
        if (!c.recordFirst) textfile::setWriteHook(failAll);
        clickButton(QStringLiteral("CmdGN_3"));   // question 1 (shown) marked
        textfile::setWriteHook(failAll);
        if (c.changeAfter) {
            TmState[2] = kVisited | kDone;
            panel->questionCompleted(2);
        }
        boxAnswer = 1;
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        textfile::setWriteHook(nullptr);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("点“确定”结束练习：") + QString::fromUtf8(c.then) + u'。'))
            << asked[0].toStdString();
        EXPECT_EQ(returnPages, QList<int>{16});
        EXPECT_EQ(testutil::readAll(ks(kUnits)), QByteArray("FF\r\n"));
        EXPECT_FALSE(QFile::exists(ks(kFavList)));
        EXPECT_EQ(QFile::exists(ks(QStringLiteral("288897-0001"))), c.recordFirst);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;

        // A later practice of the same run, saved: what the record keeps is
        // saved first, then the practice's own change.
        start(setkind::kWholeUnit, {1, 2});
        TmState[2] |= kVisited | kMarked;
        clickButton(QStringLiteral("CmdGN_5"));
        ASSERT_EQ(returnPages, QList<int>{16});
        EXPECT_EQ(testutil::readAll(ks(kFavList)), c.recordFirst ? QByteArray("00010002\r\n") : QByteArray("0002\r\n"));
        EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001"))));
        EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0002"))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
}

// The paper's wrong list cannot be written after the candidate said Yes:
// the rest is saved, and the practice can end with those questions kept.
TEST_F(EndOfPractice, AWrongListThatCannotBeWrittenLetsThePracticeEndWithItsQuestionsKept)
{
    writeFiles({{paperWrong(4), "030100050302\r\n"}});
    start(setkind::kPaperWrong, {301, 5, 302}, 0, 4);
    clickButton(QStringLiteral("CmdGN_3"));   // question 1 (shown) marked, and recorded
    TmState[1] |= kDone;
    panel->questionCompleted(1);
    ASSERT_TRUE(QFile::exists(ks(QStringLiteral("288897-0001"))));
    const QString wrongList = ks(paperWrong(4));
    textfile::setWriteHook([wrongList](const QString &path) { return path != wrongList; });
    modalseam::push([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    for (const int answer : {0, 1}) {   // the answer holds for the second end
        SCOPED_TRACE(answer);
        boxAnswer = answer;
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_EQ(asked, QStringList{QStringLiteral("未能保存：从错题记录中去掉答对的题目。\r\n"
                                                    "原因：磁盘已满或文件夹无法写入。\r\n"
                                                    "点“确定”结束练习：错题记录不变。"
                                                    "点“取消”回到练习，稍后再试。")});
        EXPECT_EQ(returnPages.isEmpty(), answer == 0);
    }
    textfile::setWriteHook(nullptr);
    EXPECT_EQ(testutil::readAll(wrongList), QByteArray("030100050302\r\n"));
    EXPECT_EQ(testutil::readAll(ks(kFavList)), QByteArray("0301\r\n"));
    EXPECT_FALSE(QFile::exists(ks(QStringLiteral("288897-0001")))) << "all it holds is saved";
}

TEST_F(EndOfPractice, AFolderAtTheFavouritesJournalStopsNoEndAndIsToldOnce)
{
    // Not ours to remove: the favourites are saved without it, and the
    // candidate hears of it at the first end only.
    const QString journal = progress::journalPath(progress::favourites(AppPath));
    ASSERT_TRUE(QDir().mkpath(journal));
    ASSERT_TRUE(textfile::writeLines(journal + QStringLiteral("/kept"), {QStringLiteral("x")}));
    UnitCount = 1;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        writeFiles({{kUnits, "FF\r\n"}, {kFavList, "0001\r\n"}, {kFavFlags, "T\r\n"}});
        start(setkind::kWholeUnit, {1, 2});
        TmState[1] = kVisited | kDone;
        TmState[2] = kVisited | kMarked;
        notices.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        EXPECT_EQ(returnPages, QList<int>{16});
        EXPECT_EQ(TmCanClose, kTrue);
        EXPECT_EQ(testutil::readAll(ks(kUnits)), QByteArray("TF\r\n"));
        EXPECT_EQ(testutil::readAll(ks(kFavList)), QByteArray("0002\r\n"));
        EXPECT_EQ(testutil::readAll(ks(kFavFlags)), QByteArray("F\r\n"));
        EXPECT_EQ(notices, round == 1 ? QStringList{progress::journalBlockedText(journal)} : QStringList());
        EXPECT_TRUE(QFileInfo(journal).isDir());
        EXPECT_TRUE(QFile::exists(journal + QStringLiteral("/kept")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
    EXPECT_TRUE(progress::journalBlockedText(journal).contains(QStringLiteral("288862.jnl")));
}

TEST_F(EndOfPractice, ThePracticeKeepsARecordOfEachChangeUntilItsEndSavedIt)
{
    const QString record = ks(QStringLiteral("288897-0001"));
    const auto recorded = [&] { return practicerecord::parse(testutil::readAll(record)); };
    start(setkind::kWholeUnit, {101, 102, 103}, 1);
    EXPECT_FALSE(QFile::exists(record));

    clickButton(QStringLiteral("CmdGN_3"));   // question 1 (shown) marked
    practicerecord::Changes c;
    c.marked = QStringList{QStringLiteral("0101")};
    EXPECT_EQ(recorded(), c);
    EXPECT_EQ(testutil::readAll(record), QByteArray("changes\r\nlearned\r\nmarked 0101\r\nunmarked\r\nfavreviewed\r\n"
                                                    "wrongreviewed\r\nwrongadded\r\ncheck 48008\r\nend\r\n"));

    TmState[2] += kDone;   // as the workspace does at the question's last step
    panel->questionCompleted(2);
    c.learned = QStringList{QStringLiteral("0102")};
    EXPECT_EQ(recorded(), c);

    // Unmarked again: the candidate's last word on the mark, kept whatever
    // an older record says of it.
    clickButton(QStringLiteral("CmdGN_11"));
    c.marked.clear();
    c.unmarked = QStringList{QStringLiteral("0101")};
    EXPECT_EQ(recorded(), c);

    // An end whose saves fail keeps it; one that saved removes it.
    textfile::setWriteHook([record](const QString &path) { return path == record; });
    clickButton(QStringLiteral("CmdGN_5"));
    textfile::setWriteHook(nullptr);
    ASSERT_TRUE(FrmTm::isLoaded());
    EXPECT_EQ(recorded(), c);
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_EQ(returnPages, (QList<int>{16}));
    EXPECT_FALSE(QFile::exists(record));
}

// Records that wait are saved oldest first, the version before's record
// first of all: a later change to the same files stands.
TEST_F(EndOfPractice, RecordsAreSavedOldestFirst)
{
    const QByteArray markOne = "changes\r\nlearned 0001\r\nmarked 0001\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\n"
                               "wrongadded\r\ncheck 43856\r\nend\r\n";
    const QByteArray unmarkOne = "changes\r\nlearned 0002\r\nmarked\r\nunmarked 0001\r\nfavreviewed\r\nwrongreviewed\r\n"
                                 "wrongadded\r\ncheck 60443\r\nend\r\n";
    const QByteArray legacyMark = "practice\r\n20 0 0 2\r\n00010002\r\n60\r\nend\r\n";   // question 1 done, marked
    const struct {
        const char *what;
        Files records;
        QByteArray favourites;
    } cases[] = {
        {"marked, then unmarked", {{QStringLiteral("288897-0001"), markOne}, {QStringLiteral("288897-0009"), unmarkOne}}, "\r\n"},
        {"unmarked, then marked", {{QStringLiteral("288897-0002"), unmarkOne}, {QStringLiteral("288897-0010"), markOne}}, "0001\r\n"},
        {"the version before's, then a new one", {{QStringLiteral("288897"), legacyMark}, {QStringLiteral("288897-0001"), unmarkOne}}, "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        writeFiles(c.records);
        writeFiles({{kUnits, "FF\r\n"}});
        practicerecord::recoverAtStartup(AppPath, {2});
        EXPECT_EQ(testutil::readAll(ks(kFavList)), c.favourites);
        EXPECT_EQ(testutil::readAll(ks(kUnits)).left(2), QByteArray("TT"));
        for (const auto &[number, bytes] : c.records) EXPECT_FALSE(QFile::exists(ks(number))) << number.toStdString();
    }
}

// A record applied at the end that could not be rewritten is applied again
// later: the practice's own marks wait behind it (the box says they are
// kept), so that it cannot take back a question marked since.
TEST_F(EndOfPractice, AMarkWaitsBehindARecordThatCouldNotBeRewritten)
{
    UnitCount = 1;
    const QString units = ks(kUnits), first = ks(QStringLiteral("288897-0001"));
    writeFiles({{kUnits, "FF\r\n"},
                {QStringLiteral("288897-0001"), "changes\r\nlearned 0001\r\nmarked\r\nunmarked 0002\r\nfavreviewed\r\n"
                                                "wrongreviewed\r\nwrongadded\r\ncheck 12583\r\nend\r\n"}});
    start(setkind::kWholeUnit, {1, 2});
    TmState[2] = kVisited | kMarked;
    textfile::setWriteHook([units, first](const QString &path) { return path != units && path != first; });
    boxAnswer = 1;
    clickButton(QStringLiteral("CmdGN_5"));
    textfile::setWriteHook(nullptr);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：收藏的标记。"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("未保存的已另行记下"))) << asked[0].toStdString();
    practicerecord::recoverAtStartup(AppPath, {2});
    EXPECT_EQ(testutil::readAll(ks(kFavList)), QByteArray("0002\r\n"));
    EXPECT_EQ(testutil::readAll(units), QByteArray("TF\r\n"));
}

// The end's box says all it has to say inside its prompt, the longest
// combination included: nothing is cut off below the box's buttons.
TEST_F(EndOfPractice, TheEndsBoxHoldsItsWholeText)
{
    // The causes as the program words them: one file in the way, two, and
    // two causes (a file in the way, one damaged).
    const QString units = ks(kUnits), favourites = ks(kFavList);
    ASSERT_TRUE(QDir().mkpath(units));
    ASSERT_TRUE(QDir().mkpath(favourites));
    writeFiles({{kBookList, QByteArray("0101\0\r\n", 7)}});
    const QStringList one = progress::reasonSentences({units});
    const QStringList two = progress::reasonSentences({units, favourites});
    const QStringList causes = progress::reasonSentences({units, ks(kBookList)});
    ASSERT_EQ(one, QStringList{QStringLiteral("ksdata 中的 288893.mxy（各单元的学习进度）不是本程序的文件。")});
    ASSERT_EQ(two, QStringList{QStringLiteral("ksdata 中的文件 288893、288862 不是本程序的文件。")});
    ASSERT_EQ(causes, QStringList{QStringLiteral("ksdata 中的文件 288893 不是本程序的文件；288863 已损坏。")});
    // Three files across two causes.
    const QStringList most = progress::reasonSentences({units, favourites, ks(kBookList)});
    ASSERT_EQ(most, QStringList{QStringLiteral("ksdata 中的文件 288893、288862 不是本程序的文件；288863 已损坏。")});

    // On a folder that cannot be written, the folder is named beside them;
    // no damaged file can be kept aside there.
    const QString folder = QStringLiteral("进度文件夹 ksdata 不能写入。");
    // A record that cannot be read, named when nothing else failed.
    const QStringList unread{QStringLiteral("ksdata 中的 288897-0001.mxy（上次未能保存的进度）无法读取。")};
    const QStringList inFolder[] = {one + QStringList{folder}, two + QStringList{folder}, most + QStringList{folder},
                                    unread + QStringList{folder}};

    FrmQHMSGBOX *box = FrmQHMSGBOX::instance();
    for (const QStringList &reasons : {one, two, causes, most, unread, inFolder[0], inFolder[1], inFolder[2], inFolder[3]}) {
        // A paper's wrong questions: its marks and the wrong list unsaved;
        // or the favourites, their marks and reviewed flags.
        endpractice::EndFailure worst;
        worst.left.unmarked = QStringList{QStringLiteral("0102")};
        worst.paperWrong = true;
        worst.held = practicerecord::Held::Older;
        worst.reasons = reasons;
        endpractice::EndFailure favourites = worst;
        favourites.paperWrong = false;
        favourites.left.favReviewed = QStringList{QStringLiteral("0103")};
        // What else the saves met, in the same box: a damaged file kept aside.
        endpractice::EndFailure kept = favourites;
        kept.also = QStringList{QStringLiteral("另：288872.mxy 已损坏，已原样另存。")};
        // Either with the questions done right unsaved too, the units' file
        // being in the way.
        endpractice::EndFailure worstDone = worst, favouritesDone = favourites;
        worstDone.left.learned = favouritesDone.left.learned = QStringList{QStringLiteral("0101")};
        const bool keptThere = !reasons.contains(folder);
        for (const auto &f : keptThere ? std::vector{worst, favourites, kept, worstDone, favouritesDone}
                                       : std::vector{worst, favourites, worstDone, favouritesDone}) {
            const QString text = endpractice::endUnsavedText(f);
            EXPECT_TRUE(text.contains(QStringLiteral("\r\n原因：") + reasons.join(QString()) + QStringLiteral("\r\n")))
                << text.toStdString();
            box->LblPrompt->setCaption(text);
            EXPECT_LE(box->LblPrompt->heightForWidth(box->LblPrompt->width()), box->LblPrompt->height()) << text.toStdString();
        }
    }
    FrmQHMSGBOX::unloadInstance();
}
