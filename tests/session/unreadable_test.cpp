// Progress and set files that are there but cannot be opened for reading
// (mode 000, or write-only), as an ordinary user meets them, or that are
// not text. This program
// gives up the right to read and write past a file's permissions before
// anything starts, so the files really cannot be opened even under root.
#include "panelfixture.h"

#include "session/endpractice.h"
#include "session/practicerecord.h"
#include "session/questionset.h"
#include "session/randompapers.h"
#include "platform/registry.h"
#include "fulldisk.h"
#include "reportcapture.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ModData;
using namespace tmstate;

namespace {

// Drops the capabilities that override file permissions from this thread's
// effective, permitted and inheritable sets; every thread started later
// inherits that. Nothing of the kind is held by an ordinary user.
bool dropPermissionOverride()
{
    return testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
}
const bool gDropped = dropPermissionOverride();

void chmodTo(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// The file cannot be opened for reading by this program.
bool reallyUnreadable(const QString &path)
{
    QFile f(path);
    return QFileInfo::exists(path) && !f.open(QIODevice::ReadOnly);
}

class Unreadable : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(gDropped);
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

}  // namespace

TEST_F(Unreadable, AProgressFileThatCannotBeReadIsNamedNotTakenForAFullDisk)
{
    const auto fav = progress::favourites(AppPath);
    const auto book = progress::wrongBook(AppPath);
    const QString units = ks(filenum::kUnitProgress);
    const QString history = progress::PaperHistory::path(AppPath);
    const QString randoms = ks(filenum::kRandomPapers);
    const auto wrong = [&](int slot) { return bankfiles::paperWrongFile(AppPath, slot); };
    const auto appendTo = [](const progress::ListFiles &files) {
        return [files] { return progress::appendCodes(files, {QStringLiteral("0104")}); };
    };
    const auto keepNone = [&] { return progress::updatePaperWrong(AppPath, 0, [](const QString &) { return QString(); }); };
    const auto newPaper = [&] {
        return progress::addRandomPaper(AppPath, QStringLiteral("0101").repeated(40), QStringLiteral("2026-12-14 09:30:00"));
    };
    struct Case {
        const char *what;
        QString path;
        mode_t mode;
        std::function<bool()> save;
        const char *name;
    };
    const Case cases[] = {
        {"unit progress", units, 0,
         [&] { return progress::updateUnitLine(AppPath, 0, 2, [](const QString &) { return QStringLiteral("T"); }); },
         "288893.mxy"},
        {"favourites list", fav.listPath, 0, appendTo(fav), "288862.mxy"},
        {"favourites flags", fav.flagsPath, 0, appendTo(fav), "288872.mxy"},
        {"wrong-question book list", book.listPath, 0, appendTo(book), "288863.mxy"},
        {"wrong-question book flags", book.flagsPath, 0200, appendTo(book), "288873.mxy"},
        {"a paper's wrong list, written anew", wrong(0), 0,
         [&] { return progress::writePaperWrong(AppPath, 0, QStringLiteral("0101")); }, "182400.mxy"},
        {"a paper's wrong list, changed", wrong(0), 0, keepNone, "182400.mxy"},
        {"a paper's wrong list that can be written, changed", wrong(0), 0200, keepNone, "182400.mxy"},
        {"paper history", history, 0,
         [&] { return progress::PaperHistory::read(history).write(history); }, "288892.mxy"},
        {"saved random papers", randoms, 0, newPaper, "288891.mxy"},
        {"a random paper's wrong list that a deletion moves up", wrong(21), 0200,
         [&] { return progress::deleteRandomPaper(AppPath, 20, 2); }, "182421.mxy"},
    };
    const QByteArray old = "0101\r\n";
    // The same saves meet a file that opens but is not text: damaged, told
    // as the candidate's own damaged file, and kept as it is. A GBK lead
    // byte cut off at the very end ("T\xb0") is no text either.
    enum class Damage { Unreadable, Nul, NotGbk, CutAtEnd };
    for (const Damage damage : {Damage::Unreadable, Damage::Nul, Damage::NotGbk, Damage::CutAtEnd}) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(int(damage));
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        write(randoms, QStringLiteral("0101").repeated(40).toLatin1() + "\r\n"
                           + QStringLiteral("0102").repeated(40).toLatin1() + "\r\n");
        for (const QString &path : {fav.listPath, book.listPath, units, wrong(0), wrong(20), wrong(21)})
            write(path, old);
        for (const QString &path : {fav.flagsPath, book.flagsPath}) write(path, "T\r\n");
        write(history, QByteArray("2026-01-01 08:00:00\r\n90\r\nE\r\n").repeated(31));
        if (damage == Damage::Nul) write(c.path, QByteArray("01\0\r\n", 5));
        if (damage == Damage::NotGbk) write(c.path, "0101\x81\x20\r\n");
        if (damage == Damage::CutAtEnd) write(c.path, testutil::readAll(c.path).trimmed() + "\xb0");
        const QByteArray before = testutil::readAll(c.path);
        if (damage == Damage::Unreadable) {
            chmodTo(c.path, c.mode);
            ASSERT_TRUE(reallyUnreadable(c.path));
        }
        notices.clear();
        const QString kept = c.path.chopped(4) + QStringLiteral(".kept1");
        if (damage == Damage::Unreadable) {
            EXPECT_FALSE(c.save());
            EXPECT_EQ(notices, QStringList{progress::unreadableText(c.path)});
            EXPECT_TRUE(notices.join(QString()).contains(QStringLiteral("无法读取")));
            chmodTo(c.path, 0600);
            EXPECT_EQ(testutil::readAll(c.path), before);
            EXPECT_FALSE(QFileInfo::exists(kept));
        } else {
            // The candidate's own file, damaged: kept byte for byte under a
            // new name, and the save made afresh (a list a deletion moves up
            // is read, not written, and stays where it was as well).
            EXPECT_TRUE(c.save());
            const bool rewritten = testutil::readAll(c.path) != before;
            EXPECT_EQ(rewritten, c.path != wrong(21));
            EXPECT_EQ(notices, QStringList{progress::keptText(c.path, kept, rewritten)});
            EXPECT_TRUE(notices.join(QString()).contains(QString::fromLatin1(c.name).chopped(4) + QStringLiteral(".kept1")));
            EXPECT_TRUE(notices.join(QString()).contains(QStringLiteral("已损坏")));
            EXPECT_EQ(testutil::readAll(kept), before);
            if (rewritten) {
                EXPECT_TRUE(textfile::isText(testutil::readAll(c.path)));
            }
        }
        EXPECT_FALSE(notices.join(QString()).contains(QStringLiteral("删除")));
    }
    }
    EXPECT_EQ(progress::damagedText(units),
              u"\r\n进度文件夹 ksdata 中的 288893.mxy（各单元的学习进度）\r\n已损坏，已原样保留，未作任何改动。\r\n"
              u"它无法另存（磁盘已满或文件夹无法写入），本次的进度未能保存，之前保存的其它进度不受影响。");
    EXPECT_EQ(progress::unreadableText(units),
              u"\r\n进度文件夹 ksdata 中的 288893.mxy\r\n无法读取，进度未能保存。\r\n请检查该文件的读写权限后再试。");
}

// A damaged unit progress file, beside names of kept copies left by
// earlier damage and a user's files of such names: the next free name keeps
// it byte for byte, the fresh file keeps every unit line still whole, and a
// save that then fails on a full disk is told as that, not as the damage.
TEST_F(Unreadable, ADamagedProgressFileKeepsItsWholeLinesUnderTheNextFreeName)
{
    const QString units = ks(filenum::kUnitProgress);
    const QString stem = units.chopped(4) + QStringLiteral(".kept");
    for (int n = 1; n <= 120; ++n) write(stem + QString::number(n), "user's\r\n");
    const QByteArray damaged("TTTTFFFFFFFF\r\nTTF\0FF\r\nFT\r\n", 26);
    write(units, damaged);
    notices.clear();
    EXPECT_TRUE(progress::updateUnitLine(AppPath, 2, 3, [](const QString &line) { return line + u'T'; }));
    EXPECT_EQ(testutil::readAll(stem + QStringLiteral("121")), damaged);
    EXPECT_EQ(testutil::readAll(units), QByteArray("TTTTFFFFFFFF\r\n\r\nFTT\r\n"));
    EXPECT_EQ(notices, QStringList{progress::keptText(units, stem + QStringLiteral("121"), true)});
    for (int n = 1; n <= 120; ++n) ASSERT_EQ(testutil::readAll(stem + QString::number(n)), "user's\r\n") << n;

    // Damaged again, and the disk full: the copy is kept all the same (a
    // second name needs no room), and the save is told as the disk's.
    const QByteArray again("TT\0\r\n", 5);
    write(units, again);
    notices.clear();
    {
        testutil::FullDisk full(2);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(progress::updateUnitLine(AppPath, 0, 3, [](const QString &) { return QStringLiteral("TTTTT"); }));
    }
    EXPECT_EQ(testutil::readAll(units), again);
    EXPECT_EQ(testutil::readAll(stem + QStringLiteral("122")), again);
    EXPECT_EQ(notices, (QStringList{progress::keptText(units, stem + QStringLiteral("122"), false),
                                    QStringLiteral("磁盘已满或文件夹无法写入，进度未能保存。")}));
}

// A damaged favourites list and flags: a change is made to the entries and
// flags they still hold whole before the damage, not to an empty list.
TEST_F(Unreadable, AChangeToADamagedListKeepsTheEntriesBeforeTheDamage)
{
    const auto fav = progress::favourites(AppPath);
    const QByteArray list("01010203\0" "0305\r\n", 15), flags("TF\xb0\r\n");
    write(fav.listPath, list);
    write(fav.flagsPath, flags);
    notices.clear();
    EXPECT_TRUE(progress::appendCodes(fav, {QStringLiteral("0104")}));
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("010102030104\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("TFF\r\n"));
    EXPECT_EQ(testutil::readAll(fav.listPath.chopped(4) + QStringLiteral(".kept1")), list);
    EXPECT_EQ(testutil::readAll(fav.flagsPath.chopped(4) + QStringLiteral(".kept1")), flags);
    EXPECT_EQ(notices.size(), 2);
}

// A progress file its owner made read-only, in a folder that can be written
// and a disk with room: the save leaves it as it is and names it, with its
// permissions to check, not a full disk. Damaged as well, it is kept first
// and then named the same way.
TEST_F(Unreadable, AProgressFileMadeReadOnlyIsNamedNotTakenForAFullDisk)
{
    const auto fav = progress::favourites(AppPath);
    const QString units = ks(filenum::kUnitProgress);
    const QString history = progress::PaperHistory::path(AppPath);
    const QString wrong = bankfiles::paperWrongFile(AppPath, 3);
    struct Case {
        const char *what;
        QString path;
        std::function<bool()> save;
    };
    const Case cases[] = {
        {"unit progress", units,
         [&] { return progress::updateUnitLine(AppPath, 0, 1, [](const QString &) { return QStringLiteral("T"); }); }},
        {"favourites list", fav.listPath, [&] { return progress::appendCodes(fav, {QStringLiteral("0104")}); }},
        {"favourites flags", fav.flagsPath, [&] { return progress::appendCodes(fav, {QStringLiteral("0104")}); }},
        {"paper history", history, [&] { return progress::PaperHistory::read(history).write(history); }},
        {"a paper's wrong list", wrong, [&] { return progress::writePaperWrong(AppPath, 3, QStringLiteral("0102")); }},
    };
    for (const bool damaged : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(damaged ? "damaged" : "whole");
            QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
            QDir().mkpath(bankfiles::ksDataDir(AppPath));
            for (const QString &path : {fav.listPath, units, wrong}) write(path, "0101\r\n");
            write(fav.flagsPath, "T\r\n");
            write(history, "2026-01-01 08:00:00\r\n90\r\nE\r\n");
            if (damaged) write(c.path, QByteArray("01\0\r\n", 5));
            const QByteArray before = testutil::readAll(c.path);
            chmodTo(c.path, 0444);
            ASSERT_FALSE(QFileInfo(c.path).isWritable());
            const QString kept = c.path.chopped(4) + QStringLiteral(".kept1");
            notices.clear();
            EXPECT_FALSE(c.save());
            QStringList told;
            if (damaged) told << progress::keptText(c.path, kept, false);
            told << progress::notWritableText(c.path);
            EXPECT_EQ(notices, told);
            EXPECT_FALSE(notices.join(QString()).contains(QStringLiteral("磁盘已满")));
            EXPECT_EQ(testutil::readAll(c.path), before);
            EXPECT_EQ(QFileInfo::exists(kept), damaged);
            if (damaged) {
                EXPECT_EQ(testutil::readAll(kept), before);
            }
            chmodTo(c.path, 0644);
        }
    }
    EXPECT_EQ(progress::notWritableText(units),
              u"\r\n进度文件夹 ksdata 中的 288893.mxy\r\n不能写入（只读），进度未能保存。\r\n请检查该文件的读写权限后再试。");
}

TEST_F(Unreadable, TheEndOfAPracticeNamesTheFileItCannotRead)
{
    UnitCount = 2;
    const QString units = ks(filenum::kUnitProgress);
    write(units, "TF\r\nFF\r\n");
    chmodTo(units, 0);
    ASSERT_TRUE(reallyUnreadable(units));
    start(setkind::kWholeUnit, {1, 2});
    TmState[2] = kVisited | kDone;
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_TRUE(notices.isEmpty());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("原因：ksdata 中的 288893.mxy（各单元的学习进度）无法读取。"))) << asked[0].toStdString();
    EXPECT_TRUE(returnPages.isEmpty());
    EXPECT_TRUE(FrmTm::isLoaded());

    // Readable again: the same end saves the practice.
    chmodTo(units, 0600);
    notices.clear();
    clickButton(QStringLiteral("CmdGN_5"));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(returnPages, QList<int>{16});
    EXPECT_EQ(testutil::readAll(units), QByteArray("TT\r\nFF\r\n"));
}

// The end of a practice over progress that cannot be written, played: the
// failure is told by its cause in the end's box, 取消 goes back to the
// practice, 确定 ends it unsaved. What could be saved is; the rest stays in
// the practice's record; a start that still cannot write keeps it, the first
// that can saves what it holds.
TEST_F(Unreadable, APracticeOverProgressThatCannotBeWrittenEndsAndALaterStartSavesIt)
{
    UnitCount = 1;
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    const QString units = ks(filenum::kUnitProgress);
    const QString favourites = ks(filenum::kFavouriteList);
    const QString record = ks(filenum::kPracticeRecord + QStringLiteral("-0001"));
    const QByteArray both = "changes\r\nlearned 0002\r\nmarked 0001\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\n"
                            "wrongadded\r\ncheck 50720\r\nend\r\n";
    struct Case {
        const char *what;
        QString blocked;
        mode_t mode;
        const char *box;         // what the box says was not saved, and why
        QByteArray left;         // the record left for the next start
        QByteArray favourites;   // saved at the end already
        QString toldAtStart;
    };
    const Case cases[] = {
        {"a progress folder made read-only", ksdata, 0555,
         "未能保存：做对的题目、收藏的标记。\r\n原因：进度文件夹 ksdata 不能写入。", both, QByteArray(),
         progress::writeFailedText()},
        {"a unit progress file made read-only", units, 0444,
         "未能保存：做对的题目。\r\n原因：ksdata 中的 288893.mxy（各单元的学习进度）是只读的。",
         "changes\r\nlearned 0002\r\nmarked\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\nwrongadded\r\ncheck 65418\r\nend\r\n", "0001\r\n",
         progress::notWritableText(units)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(ksdata).removeRecursively();
        QDir().mkpath(ksdata);
        write(units, "FFF\r\n");
        start(setkind::kWholeUnit, {1, 2, 3});
        clickButton(QStringLiteral("CmdGN_3"));   // question 1 (shown) marked
        TmState[2] = kVisited | kDone;           // as the workspace does at the question's last step
        panel->questionCompleted(2);
        ASSERT_EQ(testutil::readAll(record), both);
        chmodTo(c.blocked, c.mode);

        for (const int answer : {0, 1}) {   // 取消, then 确定
            SCOPED_TRACE(answer);
            boxAnswer = answer;
            notices.clear();
            asked.clear();
            clickButton(QStringLiteral("CmdGN_5"));
            EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
            EXPECT_EQ(asked, QStringList{QString::fromUtf8(c.box)
                                         + QStringLiteral("\r\n点“确定”结束练习：未保存的已另行记下，下次启动时保存。"
                                                          "点“取消”回到练习，稍后再试。")});
            EXPECT_EQ(FrmTm::isLoaded(), answer == 0);
        }
        EXPECT_EQ(returnPages, QList<int>{16});
        EXPECT_EQ(testutil::readAll(units), QByteArray("FFF\r\n"));
        EXPECT_EQ(testutil::readAll(favourites), c.favourites);
        EXPECT_EQ(testutil::readAll(record), c.left) << "kept for the next start";
        FrmTm::unloadInstance();
        returnPages.clear();
        TmCanClose = kFalse;

        // Started again, still not to be written: the record waits.
        notices.clear();
        practicerecord::recoverAtStartup(AppPath, {3});
        EXPECT_EQ(notices, QStringList{c.toldAtStart});
        EXPECT_EQ(testutil::readAll(record), c.left);
        // Once it can be written, the next start saves it and says so.
        chmodTo(c.blocked, c.mode == 0555 ? 0755 : 0644);
        notices.clear();
        practicerecord::recoverAtStartup(AppPath, {3});
        EXPECT_EQ(notices, QStringList{c.favourites.isEmpty() ? QStringLiteral("上次未能保存的进度（做对的题目、收藏的题目）现已保存。")
                                                              : QStringLiteral("上次未能保存的进度（做对的题目）现已保存。")});
        EXPECT_EQ(testutil::readAll(units), QByteArray("FTF\r\n"));
        EXPECT_EQ(testutil::readAll(favourites), QByteArray("0001\r\n"));
        EXPECT_FALSE(QFile::exists(record));
    }
}

TEST_F(Unreadable, AFixedPaperWhoseSetFileCannotBeReadIsADamagedBank)
{
    for (const bool steps : {true, false}) {
        SCOPED_TRACE(steps ? "steps" : "questions");
        const QString path = steps ? bankfiles::setStepFile(DataDir, 0) : bankfiles::setTmFile(DataDir, 0);
        ASSERT_EQ(QFileInfo(path).fileName(), steps ? u"288800.mxy" : u"288850.mxy");
        for (const QString &p : {bankfiles::setStepFile(DataDir, 0), bankfiles::setTmFile(DataDir, 0)})
            write(p, "old\r\n");
        chmodTo(path, 0);
        ASSERT_TRUE(reallyUnreadable(path));
        notices.clear();
        SetKind = setkind::kFixedPaper;
        SetIndex = 0;
        EXPECT_FALSE(questionset::InitShiTi(QStringLiteral("00010002"), 0));
        EXPECT_FALSE(session::startLianXi());
        EXPECT_EQ(notices, QStringList{questionset::bankDamagedText(path)});
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_TRUE(notices[0].contains(QFileInfo(path).fileName()));
        chmodTo(path, 0600);
        EXPECT_EQ(testutil::readAll(path), QByteArray("old\r\n"));
        QFile::remove(path);
    }
}

// A settings store that cannot be read is not written over: the write is
// refused and logged by its cause, and a first run is still recorded.
TEST_F(Unreadable, ASettingsStoreThatCannotBeReadIsLoggedAndKept)
{
    ReportCapture cap;
    const QString store = bankfiles::ksDataDir(AppPath) + QStringLiteral("/../registry.ini");
    registry::setStorePath(store);
    write(store, "[x]\nb=1\n");
    chmodTo(store, 0);
    ASSERT_TRUE(reallyUnreadable(store));
    QVariant data = QStringLiteral("v");
    int32_t count = 0;
    EXPECT_NE(WriteRegValue(registry::HKEY_CURRENT_USER_, QStringLiteral("Software\\qhyf"), QStringLiteral("a"), 1,
                            data, count),
              0);
    QCoreApplication::processEvents();
    QStringList texts;
    for (const auto &r : cap.reports)
        if (r.tag == u"settings") texts << r.text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("设置文件无法读取，本次不写入: ") + store});
    chmodTo(store, 0600);
    EXPECT_EQ(testutil::readAll(store), "[x]\nb=1\n");
    registry::setStorePath({});
}

// Why saves failed, as the end's box says it, in whole sentences: one file
// with what it holds, several by their names in one sentence (those of one
// cause together), the folder and the disk without a file.
TEST_F(Unreadable, TheReasonsOfFailedSavesAreWholeSentences)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(AppPath));
    const QString units = ks(filenum::kUnitProgress), favourites = ks(filenum::kFavouriteList),
                  flags = ks(filenum::kFavouriteFlags), book = ks(filenum::kWrongBookList);
    struct Case {
        const char *what;
        QList<QPair<QString, mode_t>> modes;   // files made so, 0 a folder in the file's place
        QStringList failed;
        QStringList said;
    };
    const Case cases[] = {
        {"a read-only file", {{units, 0444}}, {units},
         {QStringLiteral("ksdata 中的 288893.mxy（各单元的学习进度）是只读的。")}},
        {"two read-only files, named together", {{units, 0444}, {favourites, 0444}}, {units, favourites, units},
         {QStringLiteral("ksdata 中的文件 288893、288862 是只读的。")}},
        {"two causes, a sentence each", {{book, 0444}, {flags, 0}}, {book, flags},
         {QStringLiteral("ksdata 中的文件 288863 是只读的；288872 不是本程序的文件。")}},
        {"a file that cannot be read", {{units, 0200}}, {units},
         {QStringLiteral("ksdata 中的 288893.mxy（各单元的学习进度）无法读取。")}},
        {"the folder, once for all its files", {{ksdata, 0555}}, {units, favourites},
         {QStringLiteral("进度文件夹 ksdata 不能写入。")}},
        {"neither the file nor the folder", {}, {units, QString()},
         {QStringLiteral("磁盘已满或文件夹无法写入。")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(ksdata).removeRecursively();
        QDir().mkpath(ksdata);
        for (const QString &path : {units, favourites, book}) write(path, "0101\r\n");
        for (const auto &[path, mode] : c.modes) {
            if (mode == 0) {
                QFile::remove(path);
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                chmodTo(path, mode);
            }
        }
        EXPECT_EQ(progress::reasonSentences(c.failed), c.said);
        for (const auto &[path, mode] : c.modes)
            if (mode != 0) chmodTo(path, QFileInfo(path).isDir() ? 0755 : 0644);
    }
}
