// What the start tells of the records that wait, in its one box: a record
// it had to keep aside (damaged, unreadable), named with what it was to
// save, also one a practice's end met first; a record it could apply only
// in part, with why the rest waits.
// Files are met with permissions as an ordinary user meets them.
#include "permrecordfixture.h"

#include "session/practicerecord.h"

#include <QFileInfo>
#include <linux/capability.h>
#include <sys/stat.h>

using namespace ModData;

namespace {

class RecordStart : public PermRecordFixture {
protected:
    void SetUp() override
    {
        PermRecordFixture::SetUp();
        write(ks(kUnits), "FFFFFFFFFF\r\n");
    }
    QString kept(const char *name) const { return bankfiles::ksDataDir(AppPath) + QString::fromLatin1(name); }
    // The start, as the program runs it; the boxes it showed.
    QStringList startAgain()
    {
        notices.clear();
        restart();
        return notices;
    }
    QByteArray good() const
    {
        practicerecord::Changes c;
        c.learned << QStringLiteral("0003");
        return practicerecord::bytesOf(c);
    }
    QByteArray marking() const
    {
        practicerecord::Changes c;
        c.marked << QStringLiteral("0002");
        c.favReviewed << QStringLiteral("0002");
        return practicerecord::bytesOf(c);
    }
};

}  // namespace

// A waiting record that cannot be applied is kept aside byte for byte and
// told in the start's one box beside what was saved: which progress it
// held, as far as its lines can be read, and the name it is kept under.
TEST_F(RecordStart, ADamagedWaitingRecordIsToldInTheStartsOneBox)
{
    QByteArray oneByte = marking();
    oneByte[oneByte.indexOf("0002") + 3] = '3';   // its check line as it was
    QList<QByteArray> lines = marking().split('\n');
    std::swap(lines[0], lines[2]);
    const QByteArray swapped = lines.join('\n');
    const struct {
        const char *name;
        QByteArray bytes;
        bool unreadable;
        QString says;
    } cases[] = {
        {"a byte changed", oneByte, false, QStringLiteral("288897-0001.mxy（上次未能保存的进度：收藏的题目）\r\n已损坏，未能保存，已原样保留为 288897-0001.kept1。")},
        {"two lines swapped", swapped, false, QStringLiteral("288897-0001.mxy（上次未能保存的进度：收藏的题目）\r\n已损坏，未能保存，已原样保留为 288897-0001.kept1。")},
        {"cannot be read", marking(), true, QStringLiteral("288897-0001.mxy（上次未能保存的进度）\r\n无法读取，未能保存，已原样保留为 288897-0001.kept1。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(kept("288897-0001.kept1"));
        write(record(1), c.bytes);
        write(record(2), good());
        if (c.unreadable) chmodTo(record(1), 0200);
        const QStringList boxes = startAgain();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("上次未能保存的进度（做对的题目）现已保存。\r\n"))) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("进度文件夹 ksdata 中的 ") + c.says)) << boxes[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(record(1)));
        if (c.unreadable) chmodTo(kept("288897-0001.kept1"), 0644);
        EXPECT_EQ(testutil::readAll(kept("288897-0001.kept1")), c.bytes);
        EXPECT_FALSE(isFavourite(QStringLiteral("0003")));
        EXPECT_FALSE(isFavourite(QStringLiteral("0002")));
    }
    // Several: named once, with their count.
    QFile::remove(kept("288897-0001.kept1"));
    write(record(1), oneByte);
    write(record(2), swapped);
    EXPECT_EQ(startAgain(), QStringList{QStringLiteral("进度文件夹 ksdata 中的 288897-0001.mxy 等 2 个文件（上次未能保存的进度：收藏的题目）\r\n"
                                                       "已损坏，未能保存，已原样保留为 288897-0001.kept1 等。")});
}

// A record the start can apply only in part (the favourites read-only) is
// told in one box: what was saved, that the rest waits, and why. Once the
// file can be written, the next start saves the rest and says so.
TEST_F(RecordStart, AStartThatSavesPartOfARecordShowsOneBox)
{
    write(ks(kFavList), "0001\r\n");
    write(ks(kFavFlags), "F\r\n");
    practicerecord::Changes c;
    c.learned << QStringLiteral("0002");
    c.marked << QStringLiteral("0004");
    write(record(1), practicerecord::bytesOf(c));
    chmodTo(ks(kFavList), 0444);
    EXPECT_EQ(startAgain(), QStringList{QStringLiteral("上次未能保存的进度中，做对的题目现已保存，其余的仍已记下，以后会再保存。\r\n"
                                                       "原因：ksdata 中的 288862.mxy 是只读的。")});
    EXPECT_EQ(file(kUnits), QByteArray("FTFFFFFFFF\r\n"));
    EXPECT_EQ(file(kFavList), QByteArray("0001\r\n"));
    chmodTo(ks(kFavList), 0644);
    EXPECT_EQ(startAgain(), QStringList{QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。")});
    EXPECT_EQ(file(kFavList), QByteArray("00010004\r\n"));
    EXPECT_FALSE(QFileInfo::exists(record(1)));
}

// A damaged record met by the saves of a practice's end is left where it
// is, byte for byte: set aside there, no box would ever name it. The next
// start keeps it aside and tells it, beside what the end saved.
TEST_F(RecordStart, ADamagedRecordAnEndMeetsIsLeftForTheStartToTell)
{
    QByteArray oneByte = marking();
    oneByte[oneByte.indexOf("0002") + 3] = '3';
    write(record(1), oneByte);
    startUnit();
    done(1);
    EXPECT_EQ(end(), QStringList());
    EXPECT_TRUE(file(kUnits).startsWith("TF")) << file(kUnits).toStdString();
    EXPECT_EQ(testutil::readAll(record(1)), oneByte);
    EXPECT_FALSE(QFileInfo::exists(kept("288897-0001.kept1")));
    EXPECT_EQ(startAgain(), QStringList{QStringLiteral("进度文件夹 ksdata 中的 288897-0001.mxy（上次未能保存的进度：收藏的题目）\r\n"
                                                       "已损坏，未能保存，已原样保留为 288897-0001.kept1。")});
    EXPECT_FALSE(QFileInfo::exists(record(1)));
    EXPECT_EQ(testutil::readAll(kept("288897-0001.kept1")), oneByte);
    EXPECT_FALSE(isFavourite(QStringLiteral("0002")));
}

// A record an end cannot read may hold marks older than what came after it:
// the lists' later changes (the practice's own, a record waiting behind it)
// wait with it, so that whether the next start can read it again or keeps
// it aside, the candidate's last word on a mark stands.
TEST_F(RecordStart, AnUnreadableRecordAnEndLeavesNeverLandsOverTheMarksMadeAfterIt)
{
    practicerecord::Changes unmarking;
    unmarking.unmarked << QStringLiteral("0002");
    const struct {
        const char *name;
        bool readableAgain;
        bool laterRecord;   // the unmark waits in a record of its own, the practice touches no mark
    } cases[] = {
        {"readable again at the start", true, false},
        {"still unreadable at the start", false, false},
        {"a later record waits behind it", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        write(record(1), marking());   // question 2 marked, its save failed
        chmodTo(record(1), 0200);
        if (c.laterRecord) write(record(2), practicerecord::bytesOf(unmarking));
        startUnit();
        if (!c.laterRecord) {
            mark(2);
            unmark(2);
        }
        done(1);
        const QStringList ended = end();
        EXPECT_TRUE(file(kUnits).startsWith("TF")) << file(kUnits).toStdString();
        chmodTo(record(1), c.readableAgain ? 0644 : 0200);
        const QStringList boxes = startAgain();
        EXPECT_FALSE(isFavourite(QStringLiteral("0002"))) << file(kFavList).toStdString();
        EXPECT_EQ(recordNames(AppPath), c.readableAgain ? QStringList() : QStringList{QStringLiteral("288897-0001.kept1")});
        if (c.laterRecord) {
            EXPECT_EQ(ended, QStringList());
        } else {
            ASSERT_EQ(ended.size(), 1);
            EXPECT_TRUE(ended[0].contains(QStringLiteral("未能保存：收藏的标记。\r\n原因：ksdata 中的 288897-0001.mxy（上次未能保存的进度）无法读取。\r\n"
                                          "点“确定”结束练习：未保存的已另行记下，下次启动时保存。")))
                << ended[0].toStdString();
        }
        QString says = QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。");
        if (!c.readableAgain)
            says += QStringLiteral("\r\n进度文件夹 ksdata 中的 288897-0001.mxy（上次未能保存的进度）\r\n"
                                   "无法读取，未能保存，已原样保留为 288897-0001.kept1。");
        EXPECT_EQ(boxes, QStringList{says});
    }
}

// A paper record found damaged where ksdata cannot be written stays in
// place: it is told, as a whole one is, once where it can be rewritten to
// say so, at every start where it cannot; never left untold.
TEST_F(RecordStart, ADamagedPaperRecordInAFolderThatCannotBeWrittenIsStillTold)
{
    const QString paper = practicerecord::paperPath(AppPath);
    const QByteArray whole = "paper\r\n1\r\n2026-12-15 16:00:00\r\nend\r\n";
    const struct {
        const char *name;
        QByteArray bytes;
        mode_t mode;
    } cases[] = {
        {"whole", whole, 0644},
        {"empty", "", 0644},
        {"zeros", QByteArray(40, '0'), 0644},
        {"NULs", QByteArray(40, '\0'), 0644},
        {"cut short", whole.left(12), 0644},
        {"mode 000", whole, 0000},
    };
    const QString says = QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        write(paper, c.bytes);
        chmodTo(paper, c.mode);
        chmodTo(bankfiles::ksDataDir(AppPath), 0555);
        // Told at the first start; again only where the record stays as it was.
        const QStringList again = c.mode == 0 ? QStringList{says} : QStringList();
        EXPECT_EQ(startAgain(), QStringList{says});
        EXPECT_EQ(startAgain(), again);
        chmodTo(bankfiles::ksDataDir(AppPath), 0755);
        EXPECT_EQ(startAgain(), again);
        EXPECT_FALSE(QFileInfo::exists(paper));
        EXPECT_EQ(startAgain(), QStringList());
    }
}

// A damaged record that a folder which cannot be written keeps in place is
// told at every start while it stays, with where it is; once the folder can
// be written, the start keeps it aside and says so, and then no more.
TEST_F(RecordStart, ADamagedRecordAFolderThatCannotBeWrittenKeepsInPlaceIsToldAtEveryStart)
{
    QByteArray oneByte = marking();
    oneByte[oneByte.indexOf("0002") + 3] = '3';
    write(record(1), oneByte);
    write(record(2), oneByte);
    const QString head = QStringLiteral("进度文件夹 ksdata 中的 288897-0001.mxy 等 2 个文件（上次未能保存的进度：收藏的题目）\r\n已损坏，未能保存，");
    chmodTo(bankfiles::ksDataDir(AppPath), 0555);
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(startAgain(), QStringList{head + QStringLiteral("原样留在 ksdata 中。")}) << start;
    EXPECT_EQ(testutil::readAll(record(1)), oneByte);
    chmodTo(bankfiles::ksDataDir(AppPath), 0755);
    EXPECT_EQ(startAgain(), QStringList{head + QStringLiteral("已原样保留为 288897-0001.kept1 等。")});
    EXPECT_EQ(startAgain(), QStringList());
    EXPECT_EQ(recordNames(AppPath), (QStringList{QStringLiteral("288897-0001.kept1"), QStringLiteral("288897-0002.kept1")}));
}

// A record that stays unreadable through several practices of one run: each
// end whose marks wait behind it says so in one box, the records pile up no
// further than one per such end, and the start lands them all in their order
// (the last word on a mark standing), whether it reads that record again or
// keeps it aside.
TEST_F(RecordStart, MarksOfSeveralEndsWaitBehindAnUnreadableRecordInTheirOrder)
{
    const QString waits = QStringLiteral("未能保存：收藏的标记。\r\n原因：ksdata 中的 288897-0001.mxy（上次未能保存的进度）无法读取。\r\n"
                                          "点“确定”结束练习：未保存的已另行记下，下次启动时保存。");
    for (const bool readableAgain : {true, false}) {
        SCOPED_TRACE(readableAgain ? "readable again at the start" : "still unreadable at the start");
        fresh();
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        practicerecord::Changes older;   // an older word on question 5
        older.marked << QStringLiteral("0002");
        older.unmarked << QStringLiteral("0005");
        write(record(1), practicerecord::bytesOf(older));
        chmodTo(record(1), 0200);
        QStringList ended;
        startUnit();
        mark(3);
        done(1);
        ended << end();
        startUnit();
        EXPECT_FALSE(TmState[3] & tmstate::kMarked);   // the favourites do not hold it yet
        mark(3);
        unmark(3);
        mark(5);
        ended << end();
        startUnit();
        done(2);
        ended << end();   // nothing of the lists changed: no box
        startUnit();
        mark(6);
        ended << end();
        ASSERT_EQ(ended.size(), 3) << ended.join(u'|').toStdString();
        for (const QString &box : ended) EXPECT_TRUE(box.startsWith(waits)) << box.toStdString();
        EXPECT_TRUE(file(kUnits).startsWith("TTFFF")) << file(kUnits).toStdString();
        EXPECT_LE(recordNames(AppPath).size(), 4) << recordNames(AppPath).join(u' ').toStdString();
        chmodTo(record(1), readableAgain ? 0644 : 0200);
        const QStringList boxes = startAgain();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("上次未能保存的进度（收藏的题目）现已保存。"))) << boxes[0].toStdString();
        EXPECT_EQ(isFavourite(QStringLiteral("0002")), readableAgain);
        EXPECT_FALSE(isFavourite(QStringLiteral("0003")));
        EXPECT_TRUE(isFavourite(QStringLiteral("0005")));
        EXPECT_TRUE(isFavourite(QStringLiteral("0006")));
        EXPECT_EQ(recordNames(AppPath), readableAgain ? QStringList() : QStringList{QStringLiteral("288897-0001.kept1")})
            << recordNames(AppPath).join(u' ').toStdString();
    }
}
