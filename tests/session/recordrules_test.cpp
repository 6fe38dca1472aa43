// The records' rules, each played where breaking it shows: an older record
// that could not be applied, or could not give up what was, holds back every
// later one of its file, the start tells a partial save as partial, a record
// naming a question outside the bank is kept aside, a planted name never
// stops the records, a record holding nothing does not stay, and the end's
// box weighs what an older record will change first.
#include "recordfixture.h"

#include "session/practicerecord.h"

#include <QFile>
#include <QFileInfo>

using namespace ModData;
using namespace tmstate;

namespace {

class RecordRules : public RecordFixture {
protected:
    // A record left by an earlier run, as the program writes one.
    void plant(int n, const practicerecord::Changes &c) { write(record(n), practicerecord::bytesOf(c)); }
    // The next writes of the favourites list fail, `times` of them.
    void failFavourites(int times)
    {
        const QString list = ks(kFavList);
        auto left = std::make_shared<int>(times);
        textfile::setWriteHook([list, left](const QString &path) { return path != list || (*left)-- <= 0; });
    }
    static practicerecord::Changes marks(const QStringList &marked, const QStringList &unmarked)
    {
        practicerecord::Changes c;
        c.marked = marked;
        c.unmarked = unmarked;
        return c;
    }
};

}  // namespace

// Record 1 marks question 1, record 2, later, takes the mark off. At a start
// the favourites refuse record 1 once and would take record 2: record 2 must
// wait behind record 1, or the next start applies record 1 after it and the
// candidate's last word on the mark is undone.
TEST_F(RecordRules, ALaterRecordWaitsBehindAnOlderOneItsFileRefused)
{
    plant(1, marks({QStringLiteral("0001")}, {}));
    plant(2, marks({}, {QStringLiteral("0001")}));
    failFavourites(1);
    restart();
    textfile::setWriteHook(nullptr);
    EXPECT_FALSE(isFavourite(QStringLiteral("0001")));
    EXPECT_TRUE(QFile::exists(record(1)));
    restart();
    EXPECT_FALSE(isFavourite(QStringLiteral("0001"))) << "the older record undid the later: " << file(kFavList).toStdString();
    EXPECT_FALSE(QFile::exists(record(1)));
    EXPECT_FALSE(QFile::exists(record(2)));
}

// Record 1 takes the mark of question 1 off and holds a question done whose
// unit file refuses the start; record 2, later, marks question 1 again. Both
// marks go into the favourites in one write, but record 1 can give up
// neither its mark (its rewrite refused) nor its question. Record 2 must
// keep its mark too, or the next start applies record 1's alone and takes
// the candidate's last mark back.
TEST_F(RecordRules, ALaterRecordKeepsWhatAnOlderOneThatCannotGiveItUpWouldUndo)
{
    practicerecord::Changes older = marks({}, {QStringLiteral("0001")});
    older.learned = {QStringLiteral("0002")};
    plant(1, older);
    plant(2, marks({QStringLiteral("0001")}, {}));
    const QString units = ks(kUnits), first = record(1);
    textfile::setWriteHook([units, first](const QString &path) { return path != units && path != first; });
    restart();
    textfile::setWriteHook(nullptr);
    EXPECT_TRUE(isFavourite(QStringLiteral("0001"))) << file(kFavList).toStdString();
    ASSERT_EQ(testutil::readAll(first), practicerecord::bytesOf(older));
    EXPECT_TRUE(QFile::exists(record(2)));
    restart();
    EXPECT_TRUE(isFavourite(QStringLiteral("0001"))) << "the older record undid the later: " << file(kFavList).toStdString();
    EXPECT_TRUE(file(kUnits).startsWith("FT")) << file(kUnits).toStdString();
    EXPECT_EQ(recordNames(AppPath), QStringList());
}

// A start that saves part of what waits says so in its one box, and the
// next start, saving the rest, says that.
TEST_F(RecordRules, TheStartTellsAPartialSaveAsPartial)
{
    practicerecord::Changes c = marks({QStringLiteral("0002")}, {});
    c.learned = {QStringLiteral("0001")};
    plant(1, c);
    failFavourites(1);
    notices.clear();
    restart();
    textfile::setWriteHook(nullptr);
    // One box: the saved part told as a part, then why the rest waits.
    ASSERT_EQ(notices.size(), 1) << notices.join(u'|').toStdString();
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("上次未能保存的进度中，做对的题目现已保存，其余的仍已记下，以后会再保存。")))
        << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains(QStringLiteral("上次未能保存的进度（"))) << notices[0].toStdString();
    EXPECT_TRUE(file(kUnits).startsWith("T")) << file(kUnits).toStdString();
    EXPECT_FALSE(isFavourite(QStringLiteral("0002")));
    notices.clear();
    restart();
    EXPECT_EQ(notices, QStringList{QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。")});
    EXPECT_TRUE(isFavourite(QStringLiteral("0002")));
    EXPECT_FALSE(QFile::exists(record(1)));
}

// A record naming a question the bank does not hold (the unit has ten) is
// applied in no part: kept aside byte for byte, the progress files as they
// were, told as kept aside and nothing as saved.
TEST_F(RecordRules, ARecordNamingAQuestionOutsideTheBankIsKeptAside)
{
    const struct {
        const char *what;
        practicerecord::Changes changes;
    } cases[] = {
        {"question 50 done", {{QStringLiteral("0050")}, {}, {}, {}, {}, {}}},
        {"question 11 done", {{QStringLiteral("0011")}, {}, {}, {}, {}, {}}},
        {"unit 1's question done", {{QStringLiteral("0101")}, {}, {}, {}, {}, {}}},
        {"question 50 marked", {{}, {QStringLiteral("0050")}, {}, {}, {}, {}}},
        {"question 50 of the wrong book reviewed", {{}, {}, {}, {}, {QStringLiteral("0050")}, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        // A question of the bank beside it: not applied either.
        practicerecord::Changes changes = c.changes;
        changes.learned << QStringLiteral("0002");
        const QByteArray bytes = practicerecord::bytesOf(changes);
        write(record(1), bytes);
        notices.clear();
        restart();
        EXPECT_EQ(file(kUnits), QByteArray("FFFFFFFFFF\r\n"));
        EXPECT_FALSE(QFile::exists(ks(kFavList)));
        EXPECT_FALSE(QFile::exists(record(1)));
        EXPECT_EQ(testutil::readAll(record(1).chopped(4) + QStringLiteral(".kept1")), bytes);
        // Told once, as kept aside for a bank it does not fit, and nothing as saved.
        ASSERT_EQ(notices.size(), 1) << notices.join(u'|').toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("与现在的题库不符"))) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("已原样保留为 288897-0001.kept1"))) << notices[0].toStdString();
        EXPECT_FALSE(notices[0].contains(QStringLiteral("现已保存"))) << notices[0].toStdString();
    }
}

// Past record number 9999 (a kept copy planted there), a new record takes
// the next number that nothing holds: a folder or a link at record 1's place
// is stepped over, left alone, and the practice's marks and questions done
// survive a kill.
TEST_F(RecordRules, APlantedNameAtTheNextNumberDoesNotStopTheRecords)
{
    const QString outside = tmp.path(QStringLiteral("outside.txt"));
    const struct {
        const char *what;
        std::function<void(const QString &)> plant;
        std::function<bool(const QString &)> stillThere;
    } cases[] = {
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); },
         [](const QString &p) { return QFileInfo(p).isDir() && !textfile::isLink(p); }},
        {"a link to a file outside", [&](const QString &p) { ASSERT_TRUE(QFile::link(outside, p)); },
         [&](const QString &p) { return textfile::isLink(p) && QFileInfo(p).symLinkTarget() == outside; }},
        {"a link to nothing", [&](const QString &p) { ASSERT_TRUE(QFile::link(outside + QStringLiteral(".gone"), p)); },
         [](const QString &p) { return textfile::isLink(p); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        write(outside, "not yours\r\n");
        write(bankfiles::ksDataDir(AppPath) + QStringLiteral("288897-9999.kept1"), "changes\r\n");
        c.plant(record(1));
        startUnit();
        mark(1);
        done(2);
        EXPECT_TRUE(QFileInfo(record(2)).isFile()) << "the practice's record";
        restart();   // killed before its end
        EXPECT_EQ(file(kFavList), QByteArray("0001\r\n")) << "the mark made before the kill";
        EXPECT_TRUE(file(kUnits).startsWith("FT")) << file(kUnits).toStdString();
        EXPECT_TRUE(c.stillThere(record(1)));
        EXPECT_EQ(testutil::readAll(outside), QByteArray("not yours\r\n"));
        QFile::remove(record(1));
    }
}

// A record that holds nothing (left so by an earlier run) is removed by the
// start that finds it, without a word.
TEST_F(RecordRules, ARecordHoldingNothingIsRemoved)
{
    plant(1, {});
    notices.clear();
    restart();
    EXPECT_FALSE(QFile::exists(record(1)));
    EXPECT_FALSE(QFile::exists(record(1).chopped(4) + QStringLiteral(".kept1")));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(QDir(bankfiles::ksDataDir(AppPath)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Question 1 is a favourite, and an older record that cannot be applied
// takes it off. The candidate takes the mark off and sets it again while
// the practice's record can no longer be rewritten (it holds question 3
// done, not the mark), and the end can save nothing. The favourites hold
// the mark now, but the older record takes it off first at the next start
// and the practice's record no longer sets it again: the box must say that
// only an earlier part is kept, not that all is.
TEST_F(RecordRules, TheEndsBoxWeighsTheMarksAnOlderRecordWillChangeFirst)
{
    write(ks(kUnits), "FFFFFFFFFF\r\n");
    write(ks(kFavList), "0001\r\n");
    write(ks(kFavFlags), "F\r\n");
    plant(1, marks({}, {QStringLiteral("0001")}));
    startUnit();
    ASSERT_TRUE(TmState[1] & kMarked);
    done(3);
    ASSERT_TRUE(QFileInfo(record(2)).isFile());
    const QSet<QString> failing{ks(kUnits), ks(kFavList)};
    textfile::setWriteHook([failing](const QString &path) {
        return !failing.contains(path) && !QFileInfo(path).fileName().startsWith(filenum::kPracticeRecord);
    });
    unmark(1);
    mark(1);
    const QStringList told = end(1);
    textfile::setWriteHook(nullptr);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("只记下了较早的部分"))) << told[0].toStdString();
    restart();
    EXPECT_EQ(file(kUnits), QByteArray("FFTFFFFFFF\r\n"));
    EXPECT_FALSE(isFavourite(QStringLiteral("0001"))) << "as the box said, the last mark is lost";
}
