// The start over a progress folder that is not there or not a folder of its
// own: what the candidate is told is true of what the program then does.
#include "appstartfixture.h"

#include "session/progress.h"

#include <QDir>
#include <QFile>

namespace {

class AppStartAttack : public AppStartFixture {
protected:
    // Everything the candidate was told, by the program's boxes and the system's.
    QString allTold() const { return (told + boxes).join(u'|'); }
};

}  // namespace

// No ksdata at all (the candidate removed it to start afresh) in a program
// folder that can be written: the saves make it. The start does not say the
// progress cannot be kept; a save then indeed keeps it.
TEST_F(AppStartAttack, AMissingProgressFolderIsNotToldAsOneThatCannotBeWritten)
{
    const QString ksdata = bankfiles::ksDataDir(programDir);
    ASSERT_TRUE(QDir(ksdata).removeRecursively());
    startProgram();
    const bool toldUnwritable = allTold().contains(QStringLiteral("本软件所在的文件夹不能写入"));
    const bool saves = progress::appendCodes(progress::favourites(programDir), {QStringLiteral("0101")});
    EXPECT_TRUE(saves);
    EXPECT_FALSE(toldUnwritable && saves) << "told: " << allTold().toStdString() << "\nthen a save "
                                          << (saves ? "wrote " : "failed ") << ksdata.toStdString();
}

// ksdata a link to a folder elsewhere: the program either keeps progress
// there (and does not say it cannot), or says it cannot and writes nothing
// through the link.
TEST_F(AppStartAttack, AProgressFolderThatIsALinkIsToldAsWhatTheSavesThenDo)
{
    const QString ksdata = QDir::cleanPath(bankfiles::ksDataDir(programDir));
    const QString elsewhere = tmp.path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir(ksdata).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, ksdata));
    startProgram();
    const bool toldUnwritable = allTold().contains(QStringLiteral("本软件所在的文件夹不能写入"));
    const bool saves = progress::appendCodes(progress::favourites(programDir), {QStringLiteral("0101")});
    const bool wroteElsewhere = QFile::exists(elsewhere + QStringLiteral("/288862.mxy"));
    EXPECT_FALSE(toldUnwritable && (saves || wroteElsewhere))
        << "told: " << allTold().toStdString() << "\nthen a save " << (saves ? "succeeded" : "failed")
        << (wroteElsewhere ? ", writing through the link into " : ", nothing in ") << elsewhere.toStdString();
}
