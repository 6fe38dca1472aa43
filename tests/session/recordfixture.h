#pragma once
// A unit practice of one unit of ten questions over the practices' records
// of changes, driven as the candidate drives it: marks, questions done, the
// end and its box, a kill and the next start.

#include "panelfixture.h"

#include "session/practicerecord.h"
#include "session/questionline.h"

#include <QDir>
#include <QFile>

inline const QString kUnits = filenum::kUnitProgress, kFavList = filenum::kFavouriteList,
              kFavFlags = filenum::kFavouriteFlags, kBookList = filenum::kWrongBookList,
              kBookFlags = filenum::kWrongBookFlags;

namespace recordfixture {
using namespace ModData;
using namespace tmstate;

// The names of ksdata's records and of their kept copies (regular files).
inline QStringList recordNames(const QString &appPath)
{
    QStringList out;
    for (const QString &name : QDir(bankfiles::ksDataDir(appPath)).entryList(QDir::Files))
        if (name.startsWith(filenum::kPracticeRecord)) out << name;
    return out;
}

class RecordFixture : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        UnitCount = 1;
        // The bank: one unit of ten questions.
        ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), {QStringLiteral("0001"), QStringLiteral("10")}));
    }
    // A write hook a test set never outlives it.
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        PanelTest::TearDown();
    }
    // ksdata empty again, every write let through.
    void fresh()
    {
        textfile::setWriteHook(nullptr);
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    QString record(int n) const { return practicerecord::recordPath(AppPath, n); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void startUnit() { start(setkind::kWholeUnit, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
    // Shows question k of the running set, as the grid does.
    void show(int k)
    {
        CurTmNo = int16_t(k);
        panel->DqExam();
    }
    void mark(int k)
    {
        show(k);
        clickButton(QStringLiteral("CmdGN_3"));
        ASSERT_TRUE(TmState[size_t(k)] & kMarked);
    }
    void unmark(int k)
    {
        show(k);
        clickButton(QStringLiteral("CmdGN_11"));
        ASSERT_FALSE(TmState[size_t(k)] & kMarked);
    }
    void done(int k)
    {
        TmState[size_t(k)] |= kVisited | kDone;
        panel->questionCompleted(k);
    }
    // 结束练习, the box (if any) answered with `answer`; returns the boxes' texts.
    QStringList end(int answer = 1)
    {
        boxAnswer = answer;
        asked.clear();
        clickButton(QStringLiteral("CmdGN_5"));
        const QStringList out = asked;
        if (!FrmTm::isLoaded() || returnPages.size() > 0) finish();
        return out;
    }
    void finish()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        returnPages.clear();
        TmCanClose = kFalse;
    }
    // The program killed where it stands and started again.
    void restart()
    {
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        practicerecord::leaveForNextStart();
        TmCanClose = kFalse;
        returnPages.clear();
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, {10});
    }
    QByteArray file(const QString &number) const { return testutil::readAll(ks(number)); }
    bool isFavourite(const QString &code) const
    {
        return question::codes(QString::fromLatin1(file(kFavList).trimmed())).contains(code);
    }
};

}  // namespace recordfixture

using recordfixture::RecordFixture;
using recordfixture::recordNames;
