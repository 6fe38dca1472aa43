// The saved random papers: a new paper and a deletion move the paper lines,
// the history triples and the wrong lists of the random rows together, byte
// for byte; a failed write leaves every file as before, and a kill at any
// write leaves all as before or all as after.
#include "session/randompapers.h"
#include "session/progress.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "killpoint.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using Files = QMap<QString, QByteArray>;

// Paper k's line: its own 40 codes.
QByteArray paper(int k)
{
    return QByteArray::number(1000 + k).repeated(40);
}

// History row r as the fixture writes it.
QByteArray row(int r)
{
    return "2026-01-" + QByteArray::number(r).rightJustified(2, '0') + " 08:00:00\r\n" + QByteArray::number(r) + ".5\r\nE\r\n";
}
const QByteArray kNever = "\xc4\xfa\xbb\xb9\xce\xb4\xbf\xbc\xca\xd4\xa3\xa1\r\n0\r\nE\r\n";   // "您还未考试！" in GBK
const QByteArray kTime = "2026-12-14 09:30:00";

class RandomPapers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        ModData::AppPath = tmp.path();
        app = tmp.path();
        QDir().mkpath(bankfiles::ksDataDir(app));
        errorhook::setReporter([](const QString &, int32_t, const QString &) {});
        progress::setWriteFailedNotice([this](const QString &text) { notices.append(text); });
    }
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        progress::setWriteFailedNotice(nullptr);
        errorhook::setReporter(nullptr);
    }

    QString ks(const QString &name) const { return bankfiles::ksDataDir(app) + name; }
    QString wrongName(int r) const { return QFileInfo(bankfiles::paperWrongFile(app, r)).fileName(); }
    static QString mxy(const QString &number) { return number + bankfiles::kExtension; }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(ks(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // n saved papers (lines 1..n), the history of rows 0-30 (93 lines) and
    // the wrong lists named in `wrong`.
    void writeFixture(int n, const QList<int> &wrong, const QByteArray &extraLines = {})
    {
        for (const QString &f : QDir(bankfiles::ksDataDir(app)).entryList(QDir::Files)) QFile::remove(ks(f));
        QByteArray papers;
        for (int k = 1; k <= n; ++k) papers += paper(k) + "\r\n";
        write(mxy(filenum::kRandomPapers), papers + extraLines);
        QByteArray history;
        for (int r = 0; r <= 30; ++r) history += row(r);
        write(mxy(filenum::kPaperHistory), history);
        for (int r : wrong) write(wrongName(r), "w" + QByteArray::number(r) + "\r\n");
    }
    Files snapshot() const
    {
        Files out;
        const QDir dir(bankfiles::ksDataDir(app));
        for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden)) out[f] = testutil::readAll(dir.filePath(f));
        return out;
    }
    QByteArray historyOf(const QList<QByteArray> &rows) const
    {
        QByteArray out;
        for (const QByteArray &r : rows) out += r;
        return out + "\r\n";
    }

    testutil::TempDir tmp;
    QString app;
    QStringList notices;
};

}  // namespace

TEST_F(RandomPapers, ANewPaperBecomesRowTwentyAndTheOthersMoveDown)
{
    // Three saved papers; wrong lists of rows 20 and 22, row 21 never taken,
    // a stale list of row 23 and one of row 29 that belong to no paper.
    writeFixture(3, {20, 22, 23, 29});
    const QString codes = QString::fromLatin1(paper(9));
    QStringList missing;
    ASSERT_TRUE(progress::addRandomPaper(app, codes, QString::fromLatin1(kTime), &missing));
    EXPECT_EQ(missing, QStringList{bankfiles::paperWrongFile(app, 21)}) << "the list that could not move";

    const Files after = snapshot();
    EXPECT_EQ(after[mxy(filenum::kRandomPapers)],
              paper(9) + "\r\n" + paper(1) + "\r\n" + paper(2) + "\r\n" + paper(3) + "\r\n" + QByteArray("\r\n").repeated(6));
    QList<QByteArray> rows;
    for (int r = 0; r < 20; ++r) rows << row(r);
    rows << kTime + "\r\n0\r\nE\r\n";
    for (int r = 20; r <= 28; ++r) rows << row(r);
    EXPECT_EQ(after[mxy(filenum::kPaperHistory)], historyOf(rows));
    EXPECT_EQ(after[wrongName(20)], QByteArray("\r\n"));
    EXPECT_EQ(after[wrongName(21)], QByteArray("w20\r\n"));
    EXPECT_EQ(after[wrongName(22)], QByteArray("\r\n")) << "row 21 had no list: the row it moves to has none";
    EXPECT_EQ(after[wrongName(23)], QByteArray("w22\r\n"));
    EXPECT_FALSE(after.contains(wrongName(24)));
    EXPECT_EQ(after[wrongName(29)], QByteArray("w29\r\n"));
    EXPECT_EQ(after.size(), 7);   // no journal left
    EXPECT_EQ(progress::readRandomPapers(app).value(0), codes);
}

TEST_F(RandomPapers, TheFirstAndTheEleventhPaper)
{
    // The first: no files at all.
    ASSERT_TRUE(progress::addRandomPaper(app, QString::fromLatin1(paper(1)), QString::fromLatin1(kTime)));
    Files after = snapshot();
    EXPECT_EQ(after[mxy(filenum::kRandomPapers)], paper(1) + "\r\n" + QByteArray("\r\n").repeated(9));
    QList<QByteArray> rows;
    for (int r = 0; r < 30; ++r) rows << (r == 20 ? kTime + "\r\n0\r\nE\r\n" : kNever);
    EXPECT_EQ(after[mxy(filenum::kPaperHistory)], historyOf(rows));
    EXPECT_EQ(after.keys(), (QStringList{wrongName(20), mxy(filenum::kRandomPapers), mxy(filenum::kPaperHistory)}));

    // Ten saved papers and two lines past them: the oldest goes with its
    // history and wrong list, the lines past them too.
    QList<int> all;
    for (int r = 20; r <= 29; ++r) all << r;
    writeFixture(10, all, "junk\r\n" + paper(12) + "\r\n");
    ASSERT_TRUE(progress::addRandomPaper(app, QString::fromLatin1(paper(11)), QString::fromLatin1(kTime)));
    after = snapshot();
    QByteArray papers = paper(11) + "\r\n";
    for (int k = 1; k <= 9; ++k) papers += paper(k) + "\r\n";
    EXPECT_EQ(after[mxy(filenum::kRandomPapers)], papers);
    EXPECT_EQ(after[wrongName(20)], QByteArray("\r\n"));
    for (int r = 21; r <= 29; ++r) EXPECT_EQ(after[wrongName(r)], "w" + QByteArray::number(r - 1) + "\r\n") << r;
    EXPECT_TRUE(after[mxy(filenum::kPaperHistory)].endsWith(row(28) + "\r\n"));
}

TEST_F(RandomPapers, DeletionMovesTheRowsAfterItUp)
{
    struct Case {
        const char *name;
        int saved;
        int row;
        QList<int> wrong;            // rows with a wrong list before
        QList<int> papersAfter;      // paper numbers left, in order
        QMap<int, QByteArray> wrongAfter;
        QList<int> historyAfter;     // rows 20-29: which old row each shows
    };
    const Case cases[] = {
        {"middle of three", 3, 21, {20, 21, 22}, {1, 3}, {{20, "w20\r\n"}, {21, "w22\r\n"}, {22, "w22\r\n"}},
         {20, 22, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"the only one", 1, 20, {20}, {}, {{20, "w20\r\n"}}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"the last of three", 3, 22, {20, 21, 22}, {1, 2}, {{20, "w20\r\n"}, {21, "w21\r\n"}, {22, "w22\r\n"}},
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"first, next list missing", 3, 20, {20, 22}, {2, 3}, {{20, "\r\n"}, {21, "w22\r\n"}, {22, "w22\r\n"}},
         {21, 22, 22, 23, 24, 25, 26, 27, 28, 29}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFixture(c.saved, c.wrong);
        ASSERT_TRUE(progress::deleteRandomPaper(app, c.row, c.saved));
        const Files after = snapshot();
        QByteArray papers;
        for (int k : c.papersAfter) papers += paper(k) + "\r\n";
        EXPECT_EQ(after[mxy(filenum::kRandomPapers)], papers + "\r\n");
        for (int r = 20; r <= 29; ++r) {
            if (c.wrongAfter.contains(r)) EXPECT_EQ(after.value(wrongName(r)), c.wrongAfter[r]) << r;
            else EXPECT_FALSE(after.contains(wrongName(r))) << r;
        }
        // Rows 0-19 as they were; the 31st triple (lines 91-93) is dropped.
        QList<QByteArray> rows;
        for (int r = 0; r < 20; ++r) rows << row(r);
        for (int r : c.historyAfter) rows << row(r);
        EXPECT_EQ(after[mxy(filenum::kPaperHistory)], historyOf(rows));
    }

    // No saved paper in the row: nothing changes.
    writeFixture(3, {20});
    const Files before = snapshot();
    for (int r : {19, 23, 30}) EXPECT_FALSE(progress::deleteRandomPaper(app, r, 3)) << r;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RandomPapers, UpToFifteenSavedPapersCountAndMoveAtADeletion)
{
    QList<int> wrong;
    for (int r = 20; r <= 35; ++r) wrong << r;
    writeFixture(0, {}, "a\r\nb\r\nc\r\n  \r\nd\r\n");
    EXPECT_EQ(progress::readRandomPapers(app).size(), 3);
    writeFixture(16, wrong);
    EXPECT_EQ(progress::readRandomPapers(app).size(), 15);
    writeFixture(15, wrong);
    ASSERT_TRUE(progress::deleteRandomPaper(app, 20, 15));
    const Files after = snapshot();
    QByteArray papers;
    for (int k = 2; k <= 15; ++k) papers += paper(k) + "\r\n";
    EXPECT_EQ(after[mxy(filenum::kRandomPapers)], papers + "\r\n");
    for (int r = 20; r <= 33; ++r) EXPECT_EQ(after[wrongName(r)], "w" + QByteArray::number(r + 1) + "\r\n") << r;
    EXPECT_EQ(after[wrongName(34)], QByteArray("w34\r\n"));
    EXPECT_EQ(after[wrongName(35)], QByteArray("w35\r\n"));
    // Rows 20-29 take rows 21-30; the 31st triple of the file is read, not written.
    QList<QByteArray> rows;
    for (int r = 0; r < 20; ++r) rows << row(r);
    for (int r = 21; r <= 30; ++r) rows << row(r);
    EXPECT_EQ(after[mxy(filenum::kPaperHistory)], historyOf(rows));
}

// The page counted three papers; the files went since: they read as empty
// (never examined) and are written anew, and the wrong lists still move.
TEST_F(RandomPapers, MissingPaperFilesReadAsEmptyAndAreWrittenAnew)
{
    writeFixture(3, {20, 21, 22});
    QFile::remove(ks(mxy(filenum::kRandomPapers)));
    QFile::remove(ks(mxy(filenum::kPaperHistory)));
    ASSERT_TRUE(progress::deleteRandomPaper(app, 21, 3));
    const Files after = snapshot();
    EXPECT_EQ(after[mxy(filenum::kRandomPapers)], QByteArray("\r\n\r\n\r\n"));
    EXPECT_EQ(after[mxy(filenum::kPaperHistory)], kNever.repeated(30) + "\r\n");
    EXPECT_EQ(after[wrongName(21)], QByteArray("w22\r\n"));
    EXPECT_EQ(after[wrongName(20)], QByteArray("w20\r\n"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(RandomPapers, AFailedWriteLeavesEveryFileAsBefore)
{
    struct Change {
        const char *name;
        std::function<bool()> run;
        int writes;   // the journal and each file
    };
    const Change changes[] = {
        {"new paper", [&] { return progress::addRandomPaper(app, QString::fromLatin1(paper(9)), QString::fromLatin1(kTime)); }, 7},
        {"deletion", [&] { return progress::deleteRandomPaper(app, 20, 3); }, 5},
    };
    for (const Change &c : changes) {
        for (int failing = 1; failing <= c.writes; ++failing) {
            SCOPED_TRACE(std::string(c.name) + " write " + std::to_string(failing));
            writeFixture(3, {20, 21, 22});
            const Files before = snapshot();
            notices.clear();
            textfile::setWriteHook([failing, n = 0](const QString &) mutable { return ++n != failing; });
            EXPECT_FALSE(c.run());
            textfile::setWriteHook(nullptr);
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(notices, QStringList{progress::writeFailedText()});
        }
    }

    // A folder at the history or the saved papers: neither is written over,
    // and the folder is named. One at a wrong list a new paper moves to, too.
    for (const QString &name : {mxy(filenum::kPaperHistory), mxy(filenum::kRandomPapers), wrongName(21)}) {
        SCOPED_TRACE(name.toStdString());
        writeFixture(3, {20});
        QFile::remove(ks(name));
        ASSERT_TRUE(QDir().mkpath(ks(name)));
        const Files before = snapshot();
        notices.clear();
        EXPECT_FALSE(progress::addRandomPaper(app, QString::fromLatin1(paper(9)), QString::fromLatin1(kTime)));
        if (name != wrongName(21)) {
            EXPECT_FALSE(progress::deleteRandomPaper(app, 20, 3));
        }
        EXPECT_EQ(snapshot(), before);
        const QString told = progress::fileInTheWayText(ks(name));
        EXPECT_EQ(notices, QStringList(name != wrongName(21) ? 2 : 1, told));
        QDir(ks(name)).removeRecursively();
    }
}

TEST_F(RandomPapers, ADamagedWrongListIsKeptAsideAndNamedWhereverItStands)
{
    // Just past what a reader takes (sparse): the last file a new paper
    // writes, and the last list a deletion moves up. Kept whole under a new
    // name, and the change made.
    // The list a deletion moves up is read, not written: it moves as empty
    // and stays where it was, named as kept only.
    struct Case {
        const char *what;
        int damagedRow;
        std::function<bool()> run;
        bool written;
    };
    const Case cases[] = {
        {"new paper, the last list it moves to", 23,
         [&] { return progress::addRandomPaper(app, QString::fromLatin1(paper(9)), QString::fromLatin1(kTime)); }, true},
        {"deletion, the last list it moves up", 22, [&] { return progress::deleteRandomPaper(app, 20, 3); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFixture(3, {20, 21});
        {
            QFile f(ks(wrongName(c.damagedRow)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("0101") == 4 && f.resize(64 * 1024 * 1024 + 1));
        }
        const QString damaged = ks(wrongName(c.damagedRow));
        const QString kept = damaged.chopped(4) + QStringLiteral(".kept1");
        notices.clear();
        EXPECT_TRUE(c.run());
        EXPECT_EQ(notices, QStringList{progress::keptText(damaged, kept, c.written)});
        EXPECT_TRUE(notices.join(QString()).contains(QStringLiteral("1824%1.kept1").arg(c.damagedRow)));
        EXPECT_EQ(QFileInfo(kept).size(), 64 * 1024 * 1024 + 1);
        QFile k(kept);
        EXPECT_TRUE(k.open(QIODevice::ReadOnly) && k.read(4) == "0101");
        EXPECT_EQ(QFileInfo(damaged).size() < 1000, c.written);
        if (!c.written) {
            EXPECT_EQ(testutil::readAll(ks(wrongName(21))), "\r\n");
        }
        QFile::remove(kept);
    }
}

TEST_F(RandomPapers, AKillAtAnyWriteLeavesAllOldOrAllNew)
{
    struct Change {
        const char *name;
        std::function<void()> run;
        int writes;
        std::function<void()> read;   // a reader that comes after a kill
    };
    const Change changes[] = {
        {"new paper", [&] { progress::addRandomPaper(app, QString::fromLatin1(paper(9)), QString::fromLatin1(kTime)); }, 7,
         [&] { progress::PaperHistory::read(progress::PaperHistory::path(app)); }},
        {"deletion", [&] { progress::deleteRandomPaper(app, 20, 3); }, 5, [&] { progress::readRandomPapers(app); }},
    };
    for (const Change &c : changes) {
        writeFixture(3, {20, 21, 22});
        const Files before = snapshot();
        c.run();
        const Files after = snapshot();
        ASSERT_NE(after, before);
        for (int k = 1; k <= c.writes + 1; ++k) {
            SCOPED_TRACE(std::string(c.name) + " kill " + std::to_string(k));
            writeFixture(3, {20, 21, 22});
            EXPECT_EQ(testutil::killedAtWrite(k, c.run), k <= c.writes);
            progress::recoverAtStartup(app);
            // Killed before the journal was in place: as before; after it: as after.
            EXPECT_EQ(snapshot(), k == 1 ? before : after);
        }
        // Without a start-up in between, the next read completes the change.
        writeFixture(3, {20, 21, 22});
        ASSERT_TRUE(testutil::killedAtWrite(4, c.run));
        c.read();
        EXPECT_EQ(snapshot(), after) << c.name;
    }
}

// The saved papers' journal may name only the files a change of them
// writes; one naming the favourites is dropped unreplayed.
TEST_F(RandomPapers, AJournalNamingOtherFilesIsDropped)
{
    writeFixture(1, {20});
    const Files before = snapshot();
    write(filenum::kRandomPapers + QStringLiteral(".jnl"),
          "files 1\r\n" + mxy(filenum::kFavouriteList).toLatin1() + " 6\r\n0101\r\n\r\nend\r\n");
    progress::recoverAtStartup(app);
    EXPECT_EQ(snapshot(), before);
}
