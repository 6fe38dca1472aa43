// Saving progress when the disk is full, a write fails or the program is
// killed: the old files stay, a list and its flags never come apart, and
// start-up clears what a killed save left behind.
#include "session/progress.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "fulldisk.h"
#include "killpoint.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The favourites as each change finds them: three entries flagged T, F, T, each file a single CR
// LF line.
const QByteArray kOldList = "010101020103\r\n", kOldFlags = "TFT\r\n";

// A progress file's name in ksdata, as the save and its journal spell it.
QString mxy(const QString &number) { return number + bankfiles::kExtension; }
// The bare file names, as ksdataFiles lists them, of the favourites' and the wrong-question book's
// list and flags.
const QString kFavList = mxy(filenum::kFavouriteList), kFavFlags = mxy(filenum::kFavouriteFlags);
const QString kBookList = mxy(filenum::kWrongBookList), kBookFlags = mxy(filenum::kWrongBookFlags);

// SetUp points the program folder at a fresh temporary one with an empty ksdata and catches what a
// save reports: each errorhook report and each write-failed notice. TearDown removes the write
// hook, the notice and the reporter; they capture this fixture, so clearing them keeps a later
// test from calling into a destroyed one.
class ProgressSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared first, so AppPath and the rest of ModData hold nothing from an earlier test.
        ModData::resetAll();
        ModData::AppPath = tmp.path();
        QDir().mkpath(bankfiles::ksDataDir(ModData::AppPath));
        fav = progress::favourites(ModData::AppPath);
        errorhook::setReporter([this](const QString &tag, int32_t number, const QString &text) {
            reports.append({tag, number});
            reportTexts.append(text);
        });
        progress::setWriteFailedNotice([this](const QString &text) { notices.append(text); });
    }
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        progress::setWriteFailedNotice(nullptr);
        errorhook::setReporter(nullptr);
    }
    // Plants the bytes as they are, with no line ending; ksdata must already exist, and SetUp
    // makes it.
    static void writeRaw(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The favourites before each change.
    void writeOldFavourites()
    {
        writeRaw(fav.listPath, kOldList);
        writeRaw(fav.flagsPath, kOldFlags);
    }
    // Makes the n-th and later writes given in `failing` (counted from 1) fail.
    void failWrites(QList<int> failing)
    {
        // Numbers each write from 1 through the hook and returns false, failing that write, for
        // exactly the numbers in failing. So {3} fails the third write only, and {3, 4, 5, 6}
        // fails the third to the sixth. The counter lives in the mutable lambda, so it starts
        // again at each call of failWrites.
        textfile::setWriteHook([failing, n = 0](const QString &) mutable { return !failing.contains(++n); });
    }
    QStringList ksdataFiles() const
    {
        // Hidden names are listed too, so journals and ".kssave~" leftovers show up; they are
        // sorted by name so lists compare in order.
        return QDir(bankfiles::ksDataDir(ModData::AppPath)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    testutil::TempDir tmp;
    progress::ListFiles fav;   // in tmp's ksdata, set up by SetUp
    // Each report as its tag and number, in the order made; its text goes to reportTexts at the
    // same index.
    QList<QPair<QString, int32_t>> reports;
    QStringList reportTexts;
    // The text of each write-failed notice, in order.
    QStringList notices;
};

// One change of the favourites and its bytes before and after.
struct ListChange {
    // Name printed with a failed expectation.
    const char *name;
    std::function<bool(const progress::ListFiles &)> run;
    // The bytes both files must hold after the change has run on kOldList and kOldFlags.
    QByteArray newList, newFlags;
};
QList<ListChange> listChanges()
{
    // Three changes that each write both the list and the flags. Removing 0102 drops the middle
    // entry and its F, appending 0104 adds an entry with an F, and clearing leaves one empty line
    // in each file.
    return {
        {"remove", [](const progress::ListFiles &f) { return progress::removeCodes(f, {QStringLiteral("0102")}); },
         "01010103\r\n", "TT\r\n"},
        {"append", [](const progress::ListFiles &f) { return progress::appendCodes(f, {QStringLiteral("0104")}); },
         "0101010201030104\r\n", "TFTF\r\n"},
        {"clear", [](const progress::ListFiles &f) { return progress::clearList(f); }, "\r\n", "\r\n"},
    };
}

}  // namespace

TEST_F(ProgressSave, FullDiskIsReportedAndKeepsEveryOldFile)
{
    writeOldFavourites();
    const QString unitPath = bankfiles::ksDataFile(ModData::AppPath, filenum::kUnitProgress);
    const QString historyPath = progress::PaperHistory::path(ModData::AppPath);
    writeRaw(unitPath, "TTF\r\nF\r\n");
    writeRaw(historyPath, "2024-01-02 03:04:05\r\n97.5\r\nE\r\n");
    writeRaw(bankfiles::paperWrongFile(ModData::AppPath, 3), "0101\r\n");
    // A snapshot of the ksdata names, to show that no failed save leaves a file behind.
    const QStringList before = ksdataFiles();

    struct Save { const char *what; std::function<bool()> run; };
    // One save of each kind: a one-line file, a line of the unit file, the whole paper history,
    // and a list with its flags.
    const Save saves[] = {
        {"one line", [] { return progress::writePaperWrong(ModData::AppPath, 3, QStringLiteral("01010102")); }},
        {"unit progress", [] {
             return progress::updateUnitLine(ModData::AppPath, 1, 26, [](const QString &) { return QString(40, u'T'); });
         }},
        {"paper history", [] { return progress::PaperHistory().write(progress::PaperHistory::path(ModData::AppPath)); }},
        {"list and flags", [&] { return progress::removeCodes(fav, {QStringLiteral("0101")}); }},
    };
    for (const Save &s : saves) {
        // Cleared for each save, so each check sees only that save's notice and reports.
        notices.clear();
        reports.clear();
        bool ok = true;
        {
            // While disk is in scope, each save fails, as the checks after show; the block ends it
            // before any file is read back.
            testutil::FullDisk disk(0);
            ASSERT_TRUE(disk.active());
            ok = s.run();
        }
        EXPECT_FALSE(ok) << s.what;
        // Exactly one notice per failed save, with the write-failed text.
        EXPECT_EQ(notices, QStringList{progress::writeFailedText()}) << s.what;
        ASSERT_FALSE(reports.isEmpty()) << s.what;
        // Whatever was reported earlier, the last report is the savefile tag with the path-access
        // number.
        EXPECT_EQ(reports.last(), (QPair<QString, int32_t>{QStringLiteral("savefile"), errorhook::kPathAccess}));
    }
    EXPECT_EQ(progress::writeFailedText(), u"磁盘已满或文件夹无法写入，进度未能保存。");
    // After all four failures, all the old bytes and the list of files are unchanged.
    EXPECT_EQ(testutil::readAll(fav.listPath), kOldList);
    EXPECT_EQ(testutil::readAll(fav.flagsPath), kOldFlags);
    EXPECT_EQ(testutil::readAll(unitPath), QByteArray("TTF\r\nF\r\n"));
    EXPECT_EQ(testutil::readAll(historyPath), QByteArray("2024-01-02 03:04:05\r\n97.5\r\nE\r\n"));
    EXPECT_EQ(testutil::readAll(bankfiles::paperWrongFile(ModData::AppPath, 3)), QByteArray("0101\r\n"));
    EXPECT_EQ(ksdataFiles(), before);
}

TEST_F(ProgressSave, AFailedWriteLeavesListAndFlagsAsBefore)
{
    // Writes: 1 the journal, 2 the list, 3 the flags.
    for (const ListChange &c : listChanges()) {
        // For each change, each of its three writes fails in turn, starting from the same old
        // pair.
        for (int failing = 1; failing <= 3; ++failing) {
            writeOldFavourites();
            failWrites({failing});
            EXPECT_FALSE(c.run(fav)) << c.name << " write " << failing;
            // The hook is removed before reading back, so the checks' own reads and the next
            // round's planting are not failed.
            textfile::setWriteHook(nullptr);
            EXPECT_EQ(testutil::readAll(fav.listPath), kOldList) << c.name << " write " << failing;
            EXPECT_EQ(testutil::readAll(fav.flagsPath), kOldFlags) << c.name << " write " << failing;
            // No journal or temporary file remains, only the two files.
            EXPECT_EQ(ksdataFiles(), (QStringList{kFavList, kFavFlags}));
        }
    }
}

TEST_F(ProgressSave, AChangeThatCannotBeUndoneIsCompletedFromItsJournal)
{
    // The flags cannot be written, nor the list put back: the journal stays,
    // and every read sees the pair as the change left it.
    writeOldFavourites();
    // Write 3, the flags, fails. Writes 4 to 6, which putting the list back or a replay would
    // need, fail as well.
    failWrites({3, 4, 5, 6});
    EXPECT_FALSE(progress::removeCodes(fav, {QStringLiteral("0102")}));
    // With the list new and the flags old, the journal holds the change.
    ASSERT_TRUE(QFile::exists(progress::journalPath(fav)));
    // readList takes the pair from the journal even though its own replay writes fail, so it
    // returns the state the change meant rather than the files on disk.
    const progress::ListState s = progress::readList(fav);   // the replay fails too
    EXPECT_EQ(s.list, u"01010103");
    EXPECT_EQ(s.flags, u"TT");

    textfile::setWriteHook(nullptr);
    // With writes allowed again, start-up replays the journal into both files and removes it.
    progress::recoverAtStartup(ModData::AppPath);
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("01010103\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("TT\r\n"));
    EXPECT_FALSE(QFile::exists(progress::journalPath(fav)));
}

TEST_F(ProgressSave, AKillAtAnyMomentLeavesBothOldOrBothNew)
{
    for (const ListChange &c : listChanges()) {
        for (int k = 1; k <= 4; ++k) {
            writeOldFavourites();
            // Kill at write k: 1 is the journal, 2 the list, 3 the flags. There are only three
            // writes, so at 4 the change runs to its end.
            const bool killed = testutil::killedAtWrite(k, [&] { c.run(fav); });
            EXPECT_EQ(killed, k <= 3) << c.name << " kill " << k;
            progress::recoverAtStartup(ModData::AppPath);
            const QByteArray list = testutil::readAll(fav.listPath), flags = testutil::readAll(fav.flagsPath);
            // Killed before the journal was in place: as before; after it: as after.
            const bool asBefore = k == 1;
            EXPECT_EQ(list, asBefore ? kOldList : c.newList) << c.name << " kill " << k;
            EXPECT_EQ(flags, asBefore ? kOldFlags : c.newFlags) << c.name << " kill " << k;
            // After start-up no journal or leftover of the killed write remains.
            EXPECT_EQ(ksdataFiles(), (QStringList{kFavList, kFavFlags}));
        }
    }

    // Without a start-up in between, reading the pair completes the change.
    writeOldFavourites();
    // Killed while writing the flags, so the list is new, the flags old, and the journal whole.
    ASSERT_TRUE(testutil::killedAtWrite(3, [&] { progress::removeCodes(fav, {QStringLiteral("0101")}); }));
    // readList replays the journal itself: removing 0101 from kOldList gives "01020103" with flags
    // "FT", and the flags file is written as well.
    const progress::ListState s = progress::readList(fav);
    EXPECT_EQ(s.list, u"01020103");
    EXPECT_EQ(s.flags, u"FT");
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("FT\r\n"));
}

TEST_F(ProgressSave, StartUpReplaysJournalsAndRemovesLeftovers)
{
    const auto book = progress::wrongBook(ModData::AppPath);
    writeOldFavourites();
    // A whole journal of the wrong-question book, one cut short for the favourites.
    writeRaw(progress::journalPath(book), "pair\r\n" + kBookList.toLatin1() + " 10\r\n01010102\r\n\r\n"
                                          + kBookFlags.toLatin1() + " 4\r\nTF\r\n\r\nend\r\n");
    // The favourites' journal stops inside the list's bytes and has no "end" line. The book's
    // journal is whole: each file's name is followed by the count of bytes that follow, then a CR
    // LF, so "01010102\r\n" counts 10 and "TF\r\n" counts 4.
    writeRaw(progress::journalPath(fav), "pair\r\n" + kFavList.toLatin1() + " 10\r\n0101");
    const QString dir = bankfiles::ksDataDir(ModData::AppPath);
    // A save's leftovers: ".kssave~", then the name of a file the program writes in ksdata, then a
    // six-character suffix. Start-up removes all of these.
    for (const QString &name : {QStringLiteral(".kssave~") + kFavList + QStringLiteral(".AbC123"),
                                QStringLiteral(".kssave~") + kFavFlags + QStringLiteral(".x1Y2z3"),
                                QStringLiteral(".kssave~") + filenum::kFavouriteList + QStringLiteral(".jnl.Qq9Zz0"),
                                QStringLiteral(".kssave~288891.jnl.Rr5Tt6"), QStringLiteral(".kssave~288893.mxy.uV7wX8"),
                                QStringLiteral(".kssave~182499.mxy.Ab0Cd1"), QStringLiteral(".kssave~170100.mxy.Ef2Gh3")})
        writeRaw(dir + name, "half");
    // Not a save's leftover, however like one it is named: the user's, kept.
    const QStringList kept = {QStringLiteral("20240101120000.txt"), mxy(filenum::kUnitProgress) + QStringLiteral(".bak"),
                              mxy(filenum::kUnitProgress) + QStringLiteral(".backup"),
                              kFavFlags + QStringLiteral(".x1Y2z3"), QStringLiteral("notes.mxy.AbC123"),
                              QStringLiteral(".kssave~") + kFavList + QStringLiteral(".AbC12"),
                              QStringLiteral(".kssave~notes.backup"), QStringLiteral(".kssave~notes.txt.AbC123"),
                              // Six digits of no file the program writes there.
                              QStringLiteral(".kssave~123456.mxy.abcdef"), QStringLiteral(".kssave~288893.jnl.abcdef"),
                              QStringLiteral(".kssave~182400.jnl.abcdef"), QStringLiteral(".kssave~288820.mxy.abcdef"),
                              // A damaged file's kept copy, and a write of that name.
                              QStringLiteral("288893.kept1"), QStringLiteral(".kssave~288893.kept1.AbC123")};
    // Names not made that way are kept: no prefix, a five-character suffix, a name of no program
    // file, six digits the program does not write in ksdata, or a .kept1 copy and a write of it.
    for (const QString &name : kept) writeRaw(dir + name, "keep");
    // Named as a save's leftover, but no file a save leaves: a link (its
    // target untouched) and a FIFO.
    const QString link = QStringLiteral(".kssave~") + kFavList + QStringLiteral(".LnK123");
    const QString fifo = QStringLiteral(".kssave~") + kBookList + QStringLiteral(".FiF012");
    writeRaw(tmp.path(QStringLiteral("target")), "target");
    // A link and a FIFO named like leftovers are not regular files, and start-up keeps them.
    ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("target")), dir + link));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + fifo).constData(), 0600), 0);

    progress::recoverAtStartup(ModData::AppPath);
    // The book's journal has been replayed and removed, and the favourites' cut-short journal
    // removed unreplayed.
    QStringList expected = kept + QStringList{kFavList, kBookList, kFavFlags, kBookFlags, link};
    expected.sort();
    struct stat st;
    // QDir::Files does not list a FIFO, so it is checked separately with lstat, which also does
    // not follow a link.
    EXPECT_TRUE(::lstat(QFile::encodeName(dir + fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the FIFO kept";
    EXPECT_EQ(ksdataFiles(), expected);
    EXPECT_EQ(testutil::readAll(book.listPath), QByteArray("01010102\r\n"));
    EXPECT_EQ(testutil::readAll(book.flagsPath), QByteArray("TF\r\n"));
    // The cut-short journal changed nothing.
    EXPECT_EQ(testutil::readAll(fav.listPath), kOldList);
    EXPECT_EQ(testutil::readAll(fav.flagsPath), kOldFlags);

    // A journal naming a file outside its folder is dropped unreplayed.
    writeRaw(progress::journalPath(book), "pair\r\n../x 2\r\nab\r\n" + kBookFlags.toLatin1() + " 2\r\nab\r\nend\r\n");
    // The first entry "../x" names a file outside ksdata, so the whole journal goes: neither x
    // outside ksdata nor the book's flags are written.
    progress::recoverAtStartup(ModData::AppPath);
    EXPECT_FALSE(QFile::exists(tmp.path(QStringLiteral("x"))));
    EXPECT_EQ(testutil::readAll(book.flagsPath), QByteArray("TF\r\n"));
    EXPECT_EQ(ksdataFiles(), expected);
}

TEST_F(ProgressSave, AKilledSetWriteLeavesNothingInTheDataFolderAfterOneStart)
{
    // Every practice or paper start writes its set into the data folder.
    ModData::DataDir = tmp.path(QStringLiteral("exceldata")) + u'/';
    ASSERT_TRUE(QDir().mkpath(ModData::DataDir));
    // The set file the leftovers stand beside; its old bytes must survive.
    const QString set = ModData::DataDir + QStringLiteral("288819.mxy");
    writeRaw(set, "old\r\n");
    // Killed at their renames: the new bytes whole under the writer's own
    // name, beside a file the program writes there (the assembled slots'
    // set files, the first-run flag, the installed list).
    const QStringList gone{QStringLiteral(".kssave~288819.mxy.Qx7Rt2"), QStringLiteral(".kssave~288800.mxy.AbC123"),
                           QStringLiteral(".kssave~288850.mxy.AbC123"), QStringLiteral(".kssave~288869.mxy.AbC123"),
                           QStringLiteral(".kssave~288892.mxy.AbC123"), QStringLiteral(".kssave~288895.mxy.AbC123")};
    // Each leftover holds the whole new bytes, yet start-up removes it rather than renaming it
    // into place.
    for (const QString &name : gone) writeRaw(ModData::DataDir + name, "new\r\n");
    // Named the same way beside a file the program never writes there (a
    // unit's own bank files, the numbered texts, the paper table, the module
    // number) or beside none: not the program's.
    const QStringList mine{QStringLiteral("288819.mxy"), QStringLiteral("l20059.mxy"), QStringLiteral(".kssave~notes.backup"),
                           QStringLiteral(".kssave~l20059.mxy.AbC123"), QStringLiteral(".kssave~288820.mxy.Qx7Rt2"),
                           QStringLiteral(".kssave~288870.mxy.AbC123"), QStringLiteral(".kssave~288839.mxy.AbC123"),
                           QStringLiteral(".kssave~288890.mxy.AbC123"), QStringLiteral(".kssave~288891.mxy.AbC123"),
                           QStringLiteral(".kssave~288899.mxy.AbC123")};
    // The set file is already written, so only the rest of mine is planted here.
    for (const QString &name : mine.mid(1)) writeRaw(ModData::DataDir + name, "keep");
    const auto files = [] { return QDir(ModData::DataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    // Guards that every name was planted, so the final comparison cannot pass for lack of files.
    ASSERT_EQ(files().size(), mine.size() + gone.size()) << files().join(u' ').toStdString();

    // Only the names in gone are removed, and the set file keeps "old".
    progress::recoverAtStartup(ModData::AppPath);
    QStringList expected = mine;
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(testutil::readAll(set), QByteArray("old\r\n"));
}

TEST_F(ProgressSave, AJournalNamesOnlyItsOwnListAndFlags)
{
    const auto book = progress::wrongBook(ModData::AppPath);
    const QString dir = bankfiles::ksDataDir(ModData::AppPath);
    // Files of ksdata that a book journal must never write.
    const QString unitProgress = mxy(filenum::kUnitProgress), history = mxy(filenum::kPaperHistory);
    struct Case { const char *what; QString first, second; };
    // Each journal names one file that is not its own pair's list or flags: another ksdata file,
    // the favourites' list, or a name the program never writes.
    const Case cases[] = {
        {"the unit progress", unitProgress, kBookFlags},
        {"the paper history second", kBookList, history},
        {"the other pair's list", kFavList, kBookFlags},
        {"a name of its own", QStringLiteral("288899.mxy"), kBookFlags},
    };
    for (const Case &c : cases) {
        writeOldFavourites();
        writeRaw(dir + unitProgress, "TTTT\r\n");
        writeRaw(dir + history, "2024\r\n");
        writeRaw(book.listPath, "0101\r\n");
        writeRaw(book.flagsPath, "T\r\n");
        // Both entries write "FF", so any replay would show in the files.
        const QByteArray journal = "pair\r\n" + c.first.toLatin1() + " 2\r\nFF\r\n" + c.second.toLatin1()
                                   + " 2\r\nFF\r\nend\r\n";
        // At start-up, and when the pair is next read.
        for (int when = 0; when < 2; ++when) {
            writeRaw(progress::journalPath(book), journal);
            // Pass 0 drops the journal at start-up, and pass 1 leaves it to readList.
            if (when == 0) progress::recoverAtStartup(ModData::AppPath);
            // Either way the journal is dropped unreplayed, and every file keeps its bytes.
            const progress::ListState s = progress::readList(book);
            EXPECT_EQ(s.list, u"0101") << c.what;
            EXPECT_EQ(s.flags, u"T") << c.what;
            EXPECT_FALSE(QFile::exists(progress::journalPath(book))) << c.what << ": dropped";
            EXPECT_EQ(testutil::readAll(dir + unitProgress), QByteArray("TTTT\r\n")) << c.what;
            EXPECT_EQ(testutil::readAll(dir + history), QByteArray("2024\r\n")) << c.what;
            EXPECT_EQ(testutil::readAll(fav.listPath), kOldList) << c.what;
            EXPECT_EQ(testutil::readAll(book.flagsPath), QByteArray("T\r\n")) << c.what;
            EXPECT_FALSE(QFile::exists(dir + QStringLiteral("288899.mxy"))) << c.what;
        }
    }
}

TEST_F(ProgressSave, AFifoOrEndlessFileInPlaceOfAListNeitherBlocksNorIsOverwritten)
{
    const QString dir = bankfiles::ksDataDir(ModData::AppPath);
    // Planted in place of both the list and its journal: a FIFO, whose read waits for a writer, or
    // a link to /dev/zero, whose read never ends.
    for (const bool fifo : {true, false}) {
        writeOldFavourites();
        for (const QString &path : {fav.listPath, progress::journalPath(fav)}) {
            QFile::remove(path);
            if (fifo) ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        }
        notices.clear();
        // The append must return, fail, and tell that the list's path holds a file that is not the
        // program's.
        EXPECT_FALSE(progress::appendCodes(fav, {QStringLiteral("0109")})) << fifo;
        EXPECT_EQ(notices, QStringList{progress::fileInTheWayText(fav.listPath)}) << fifo;
        EXPECT_EQ(testutil::readAll(fav.flagsPath), kOldFlags) << fifo;
        // The journal could not be read: it was never ours, and goes.
        EXPECT_FALSE(QFileInfo::exists(progress::journalPath(fav)) || textfile::isLink(progress::journalPath(fav)));
        // Removes the planted list before the next round plants its own.
        QFile::remove(fav.listPath);
    }
}

TEST_F(ProgressSave, SomethingElseAtAProgressFileIsNamedNotTakenForAFullDisk)
{
    const QString app = ModData::AppPath;
    const auto book = progress::wrongBook(app);
    const QString units = bankfiles::ksDataFile(app, filenum::kUnitProgress);
    const QString history = progress::PaperHistory::path(app);
    const QString wrong = bankfiles::paperWrongFile(app, 3);
    const auto unitSave = [&] {
        return progress::updateUnitLine(app, 0, 26, [](const QString &) { return QStringLiteral("T"); });
    };
    const auto appendTo = [](const progress::ListFiles &files) {
        return [files] { return progress::appendCodes(files, {QStringLiteral("0104")}); };
    };
    // A folder at the path with a file inside, to check that the folder and its content are left
    // alone.
    const auto folder = [](const QString &p) {
        ASSERT_TRUE(QDir().mkpath(p));
        ASSERT_TRUE(textfile::writeLines(p + QStringLiteral("/kept"), {QStringLiteral("x")}));
    };
    struct Case {
        const char *what;
        QString path;
        std::function<bool()> save;
        std::function<void(const QString &)> plant;
    };
    // A folder at each progress file's path. For the paper wrong list and the unit progress there
    // is also a FIFO, and a sparse regular file one byte past the reader's limit.
    const Case cases[] = {
        {"unit progress", units, unitSave, folder},
        {"paper history", history, [&] { return progress::PaperHistory::read(history).write(history); }, folder},
        {"a paper's wrong list", wrong, [&] { return progress::writePaperWrong(app, 3, QStringLiteral("0101")); },
         folder},
        {"favourites list", fav.listPath, appendTo(fav), folder},
        {"favourites flags", fav.flagsPath, appendTo(fav), folder},
        {"wrong-question book list", book.listPath, appendTo(book), folder},
        {"wrong-question book flags", book.flagsPath, appendTo(book), folder},
        {"a paper's wrong list, a FIFO", wrong, [&] { return progress::writePaperWrong(app, 3, QStringLiteral("0101")); },
         [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a paper's wrong list, past the size a reader takes", wrong,
         [&] { return progress::writePaperWrong(app, 3, QStringLiteral("0101")); },
         [](const QString &p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(textfile::kMaxReadBytes + 1));
         }},
        {"unit progress, a FIFO", units, unitSave,
         [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"unit progress, past the size a reader takes", units, unitSave,
         [](const QString &p) {
             QFile f(p);   // sparse: no disk space taken
             ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(textfile::kMaxReadBytes + 1));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh ksdata for each case, so no folder, FIFO or .kept1 from the case before remains.
        QDir(bankfiles::ksDataDir(app)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(app));
        for (const auto &pair : {fav, book}) {
            writeRaw(pair.listPath, kOldList);
            writeRaw(pair.flagsPath, kOldFlags);
        }
        QFile::remove(c.path);
        c.plant(c.path);
        // The kind and size of what was planted, to compare after the save.
        const QFileInfo before(c.path);
        const bool isFile = before.isFile(), isDir = before.isDir();
        const qint64 size = before.size();
        // The kept copy's name drops the path's last four characters and adds ".kept1", so
        // ".../288873.mxy" becomes ".../288873.kept1".
        const QString kept = c.path.chopped(4) + QStringLiteral(".kept1");
        notices.clear();
        reportTexts.clear();
        // A regular file there bears our name: ours, damaged, never to be
        // deleted; kept whole under a new name, and the save goes on.
        EXPECT_EQ(c.save(), isFile);
        // One notice: the kept text for a regular file, and the file-in-the-way text otherwise.
        EXPECT_EQ(notices, QStringList{isFile ? progress::keptText(c.path, kept, true) : progress::fileInTheWayText(c.path)});
        ASSERT_FALSE(reportTexts.isEmpty());
        // In every case the last report's text ends with the path.
        EXPECT_TRUE(reportTexts.last().endsWith(c.path)) << reportTexts.last().toStdString();
        // The planted thing survives with its kind and size: under the kept name if it was a
        // regular file, at its own path otherwise.
        const QFileInfo after(isFile ? kept : c.path);
        EXPECT_EQ(after.isDir(), isDir);
        EXPECT_EQ(after.size(), size);
        if (after.isDir()) {
            EXPECT_TRUE(QFile::exists(c.path + QStringLiteral("/kept")));
        }
        if (isFile) {
            // The save wrote a new short file in place of the oversized one.
            EXPECT_LT(QFileInfo(c.path).size(), 100);
        }
        // Pairs whose files were not the planted path keep their old bytes.
        for (const auto &pair : {fav, book}) {
            if (pair.listPath != c.path) {
                EXPECT_EQ(testutil::readAll(pair.listPath), kOldList);
            }
            if (pair.flagsPath != c.path) {
                EXPECT_EQ(testutil::readAll(pair.flagsPath), kOldFlags);
            }
        }
    }
    // The text names the file by its folder and bare name.
    EXPECT_EQ(progress::fileInTheWayText(book.flagsPath),
              u"\r\n进度文件夹 ksdata 中的 288873.mxy\r\n不是本程序的文件，进度未能保存到该处。\r\n"
              u"请删除或移走它，以便保存进度。");
}

TEST_F(ProgressSave, AFailedWriteOfTheFlagsNamesTheFlags)
{
    // Writes: 1 the journal, 2 the list, 3 the flags.
    const auto book = progress::wrongBook(ModData::AppPath);
    writeRaw(book.listPath, kOldList);
    writeRaw(book.flagsPath, kOldFlags);
    // Only the third write, the flags, fails.
    failWrites({3});
    EXPECT_FALSE(progress::appendCodes(book, {QStringLiteral("0104")}));
    EXPECT_EQ(notices, QStringList{progress::writeFailedText()});
    ASSERT_EQ(reportTexts.size(), 1);
    // The report names the book's flags file, not the list written just before it.
    EXPECT_TRUE(reportTexts[0].endsWith(QStringLiteral("/ksdata/288873.mxy"))) << reportTexts[0].toStdString();
}

TEST_F(ProgressSave, AChangeLeftHalfDoneThatCannotBeCompletedIsToldOnceByItsFile)
{
    // A journal left behind whose flags cannot be put in place: the next
    // change stops there, named by the file in the way, told once.
    writeOldFavourites();
    // A whole journal: the list "0101" counted as 6 bytes and the flags "T" as 3.
    writeRaw(progress::journalPath(fav), "pair\r\n" + kFavList.toLatin1() + " 6\r\n0101\r\n\r\n" + kFavFlags.toLatin1()
                                             + " 3\r\nT\r\n\r\nend\r\n");
    QFile::remove(fav.flagsPath);
    // A folder where the flags go, so the replay cannot put them in place.
    ASSERT_TRUE(QDir().mkpath(fav.flagsPath));
    // clearList first tries to finish the journal, stops at the folder, and leaves the journal in
    // place.
    EXPECT_FALSE(progress::clearList(fav));
    // The one notice names the flags path.
    EXPECT_EQ(notices, QStringList{progress::fileInTheWayText(fav.flagsPath)});
    EXPECT_TRUE(QFile::exists(progress::journalPath(fav)));

    // Moved away, the change left half done is completed before the next.
    ASSERT_TRUE(QDir(fav.flagsPath).removeRecursively());
    // The journal is replayed first, giving "0101" with "T", and then 0102 is appended with an F.
    EXPECT_TRUE(progress::appendCodes(fav, {QStringLiteral("0102")}));
    EXPECT_EQ(testutil::readAll(fav.listPath), QByteArray("01010102\r\n"));
    EXPECT_EQ(testutil::readAll(fav.flagsPath), QByteArray("TF\r\n"));
}
