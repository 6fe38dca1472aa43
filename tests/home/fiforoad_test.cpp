// Every file the sample road reads, in turn a FIFO and then a link to an
// endless device, with the road played through: a start-up, a practice and
// a paper. No reader may wait on a writer that never comes or read without
// end (each test ends within its time-out), nothing is written through the
// link, and the candidate is never left without a window.
#include "openrecorder.h"
#include "sampleroad.h"

#include "platform/sysmsgbox.h"
#include "session/frmend.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <sys/stat.h>

namespace {

// Each shard plays the clean road once, then two roads a file of its share:
// more shards cost a clean road each and keep every shard short.
constexpr int kShards = 32;

class FifoRoad : public SampleRoad, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SampleRoad::SetUp();
        sysmsgbox::setTestHandler([](const QString &, const QString &) {});
        // Whatever a damaged bank makes the program ask: the paper's hand-in
        // is confirmed, a message box answered OK, anything else closed.
        modalseam::setFallback([](QWidget *w) {
            const QString name = w->objectName();
            if (name == u"FrmEnd1" || name == u"FrmEnd2") click(w->findChild<qhyfButton *>(QStringLiteral("Command1")));
            else if (name == u"FrmQHMSGBOX") click(w->findChild<qhyfButton *>(QStringLiteral("LblClick_1")));
        });
    }
    void TearDown() override
    {
        sysmsgbox::setTestHandler(nullptr);
        SampleRoad::TearDown();
    }

    // The whole road: how many of its four legs (start-up, practice, paper,
    // Return) got through.
    int playRoad()
    {
        int legs = 0;
        if (!startUp()) return legs;
        ++legs;
        if (practiseUnitOne()) ++legs;
        if (takePaperOne()) {
            ++legs;
            if (returnFromReport()) ++legs;
        }
        return legs;
    }

    // The bank as the build made it for the next run. The pictures decoded
    // so far stay cached, as decoding them again is most of a road's cost:
    // each cache answers a path only while it names a regular file of the
    // size and time it had, so the FIFO or link in its place is never
    // answered from them.
    void freshBank()
    {
        closeWindows();
        QString why;
        ASSERT_TRUE(bank.restore(&why)) << why.toStdString();
        ModData::resetAll();
        ModData::AppPath = programDir;
        ModData::ScaleX = ModData::ScaleY = 1;
        lineindex::clear();
        ended = exited = 0;
    }

    // The files (relative to the program folder) a clean road reads: every
    // text file, the cursors and the first two pictures of each folder, as
    // all pictures pass one reader. The journals of the two lists, which a
    // clean road leaves none of, are read at start-up when there.
    QStringList filesTheRoadReads()
    {
        openrecorder::start(programDir);
        EXPECT_EQ(playRoad(), 4) << "the clean road is played through";
        const QStringList opened = openrecorder::stop();
        QStringList out;
        QHash<QString, int> picturesIn;
        for (const QString &path : opened) {
            const QString rel = QDir(programDir).relativeFilePath(path);
            if (!QFileInfo(path).isFile() || rel.startsWith(u"..")) continue;
            const bool picture = !QImageReader::imageFormat(path).isEmpty() && !rel.endsWith(u".CUR");
            if (picture && ++picturesIn[QFileInfo(rel).path()] > 2) continue;
            out << rel;
        }
        for (const progress::ListFiles &list : {progress::favourites(programDir), progress::wrongBook(programDir)})
            out << QDir(programDir).relativeFilePath(progress::journalPath(list));
        return out;
    }
};

}  // namespace

TEST_P(FifoRoad, NoFileTheRoadReadsBlocksOrReadsWithoutEnd)
{
    const QStringList files = filesTheRoadReads();
    ASSERT_GT(files.size(), 20) << files.join(u' ').toStdString();
    for (const char *fileName : {"ver.txt", "exceldata/288891.mxy", "ksdata/288893.mxy", "ksdata/288892.mxy"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(fileName))) << fileName;
    for (qsizetype k = GetParam(); k < files.size(); k += kShards) {
        for (const bool fifo : {true, false}) {
            const QString rel = files[k];
            SCOPED_TRACE(rel.toStdString() + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
            freshBank();
            const QString path = programDir + u'/' + rel;
            QFile::remove(path);
            QDir().mkpath(QFileInfo(path).path());
            if (fifo) ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));

            playRoad();

            EXPECT_TRUE(ended > 0 || exited > 0 || !visibleWindows().isEmpty()) << "no window left";
            if (!fifo && QFileInfo(path).isSymLink()) {
                EXPECT_EQ(QFile::symLinkTarget(path), QStringLiteral("/dev/zero"));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FifoRoad, ::testing::Range(0, kShards));
