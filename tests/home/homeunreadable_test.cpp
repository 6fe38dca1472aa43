// Progress files of the home screen that are there but cannot be opened for
// reading (mode 000), as an ordinary user meets them. This program gives up
// the right to read past a file's permissions before anything starts, so
// the files really cannot be opened even under root.
#include "homefixture.h"
#include "reportcapture.h"

#include "session/practicerecord.h"
#include "session/progress.h"
#include "shell/frmqhmsgbox.h"

#include <linux/capability.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

const bool gDropped = testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});

class HomeUnreadable : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        ASSERT_TRUE(gDropped);
    }
    // Makes the file unreadable and checks that it really is.
    static void lockOut(const QString &path)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
        QFile probe(path);
        ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    }
    static void letIn(const QString &path) { ::chmod(QFile::encodeName(path).constData(), 0600); }
    // 清空 on a list's page (the bar's button, the page's clear), confirmed;
    // what was told.
    QStringList clearTold(int page, int clearButton)
    {
        QStringList told;
        progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
        FrmFengmian *w = home();
        clickButton(w, 5);
        clickButton(w, page);
        modalseam::push([](QWidget *window) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(window);
            ASSERT_NE(box, nullptr);
            qhyfButton *b = box->LblClick(1);
            QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
        });
        clickButton(w, clearButton);
        progress::setWriteFailedNotice(nullptr);
        FrmFengmian::unloadInstance();
        return told;
    }
    // The reports naming a file, as "tag number text".
    static QStringList told(const ReportCapture &reports, const QString &path)
    {
        QStringList out;
        for (const auto &r : reports.reports)
            if (r.text.contains(QFileInfo(path).fileName())) out << r.tag + QStringLiteral(" %1 ").arg(r.number) + r.text;
        return out;
    }
};

}  // namespace

// The page cannot open the history: it says so once, and every row shows
// the never-examined values; the history is left as it was.
TEST_F(HomeUnreadable, AHistoryThatCannotBeOpenedIsToldSo)
{
    const QString history = progress::PaperHistory::path(bank.programDir);
    progress::PaperHistory h;
    h.setTime(0, QStringLiteral("2026-01-02 03:04:05"));
    ASSERT_TRUE(h.recordScore(0, 97.5));
    ASSERT_TRUE(h.write(history));
    const QByteArray before = testutil::readAll(history);
    lockOut(history);
    ReportCapture reports;
    FrmFengmian *w = home();
    EXPECT_EQ(told(reports, history), QStringList{QStringLiteral("fengmaincsh 75 无法打开文件: ") + history});
    clickButton(w, 5);
    clickButton(w, 28);
    EXPECT_EQ(w->LblShiJuanTime(0)->caption(), QStringLiteral("最后考试时间：您还未考试！"));
    EXPECT_EQ(w->LblShiJuanScore(0)->caption(), u"0");
    FrmFengmian::unloadInstance();
    letIn(history);
    EXPECT_EQ(testutil::readAll(history), before);
}

// A flags file that cannot be opened counts nothing and is reported once.
TEST_F(HomeUnreadable, AFlagsFileThatCannotBeOpenedIsReportedOnce)
{
    const QString flags = ksFile(filenum::kFavouriteFlags);
    ASSERT_TRUE(textfile::writeLines(ksFile(filenum::kFavouriteList), {QStringLiteral("010101020103")}));
    ASSERT_TRUE(textfile::writeLines(flags, {QStringLiteral("TFT")}));
    lockOut(flags);
    ReportCapture reports;
    FrmFengmian *w = home();
    EXPECT_EQ(told(reports, flags), QStringList{QStringLiteral("fengmaincsh 75 无法读取: ") + flags});
    EXPECT_EQ(w->LblBiaoZhiWei->caption(), u"0");
    EXPECT_EQ(w->LblBiaoZhiYI->caption(), u"0");
    FrmFengmian::unloadInstance();
    letIn(flags);
}

// A record waits with a mark (and a wrong-book change), unreadable when
// the candidate clears the favourites or the wrong-question book. Each clear
// is refused and told: once the record can be read
// again, the next start would otherwise bring its mark back into a list the
// candidate saw cleared. The box names the cause as it stands (the folder
// takes writes; that record cannot be read) and the next start as the cure:
// read again or kept aside there, the clear then goes through.
TEST_F(HomeUnreadable, AClearWhileARecordThatCannotBeReadWaitsIsRefused)
{
    practicerecord::Changes marking;
    marking.marked << QStringLiteral("0102");
    marking.wrongReviewed << QStringLiteral("0109");
    const QString record = ksFile(QStringLiteral("288897-0001"));
    const auto clear = [this](int page, int clearButton) { return clearTold(page, clearButton); };
    for (const bool readableAgain : {true, false}) {
        SCOPED_TRACE(readableAgain ? "readable again at the start" : "still unreadable at the start");
        for (const auto &[number, bytes] : {std::pair{filenum::kFavouriteList, QByteArray("0101\r\n")},
                                            std::pair{filenum::kFavouriteFlags, QByteArray("F\r\n")},
                                            std::pair{filenum::kWrongBookList, QByteArray("0101\r\n")},
                                            std::pair{filenum::kWrongBookFlags, QByteArray("F\r\n")},
                                            std::pair{QStringLiteral("288897-0001"), practicerecord::bytesOf(marking)}}) {
            letIn(ksFile(number));
            QFile f(ksFile(number));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        lockOut(record);
        const QStringList told = clear(18, 23) + clear(19, 25);
        ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
        EXPECT_EQ(told[0], told[1]);
        EXPECT_EQ(told[0], QStringLiteral("\r\n上次未能保存的练习进度中有收藏或错题本的改动，\r\n它们保存之前不能清除。\r\n"
                                          "进度文件夹 ksdata 中的 288897-0001.mxy 无法读取，\r\n请重新启动本软件后再试。"))
            << told[0].toStdString();
        const QByteArray after = testutil::readAll(ksFile(filenum::kFavouriteList));
        const QByteArray wrongAfter = testutil::readAll(ksFile(filenum::kWrongBookList));
        if (readableAgain) letIn(record);
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(bank.programDir, practicerecord::bankUnitQuestions());
        }
        EXPECT_EQ(after, QByteArray("0101\r\n")) << "cleared while the record waits";
        EXPECT_EQ(wrongAfter, QByteArray("0101\r\n")) << "cleared while the record waits";
        EXPECT_EQ(testutil::readAll(ksFile(filenum::kFavouriteList)),
                  readableAgain ? QByteArray("01010102\r\n") : QByteArray("0101\r\n"));
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_EQ(clear(18, 23) + clear(19, 25), QStringList());
        EXPECT_FALSE(testutil::readAll(ksFile(filenum::kFavouriteList)).contains("0101"));
        EXPECT_FALSE(testutil::readAll(ksFile(filenum::kWrongBookList)).contains("0101"));
    }
}

// A record that cannot be read waits where a restart would not let the
// clear through: the folder takes no new name, so the start leaves the
// record in place; or an older record's mark cannot be written to the
// favourites. The box tells the cures that do: the file readable again,
// the folder's files writable.
TEST_F(HomeUnreadable, AClearNoRestartCanLetThroughDoesNotPromiseOne)
{
    struct Case {
        const char *name;
        bool folderLocked;         // ksdata takes no new name (0555)
        bool olderMarkBlocked;     // 288897-0001 marks 0103
        bool listLocked;           // the favourites list is 0444
    };
    // A list file the clear cannot write stays so after any restart.
    for (const Case &c : {Case{"folder takes no new name", true, false, false},
                          Case{"favourites cannot be written", false, true, true},
                          Case{"favourites read-only, no older record", false, false, true}}) {
        SCOPED_TRACE(c.name);
        const QString ksdata = bankfiles::ksDataDir(bank.programDir);
        const QString favList = ksFile(filenum::kFavouriteList);
        ASSERT_TRUE(textfile::writeLines(favList, {QStringLiteral("0101")}));
        ASSERT_TRUE(textfile::writeLines(ksFile(filenum::kFavouriteFlags), {QStringLiteral("F")}));
        const auto put = [](const QString &path, const QStringList &marked) {
            practicerecord::Changes marking;
            marking.marked = marked;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(practicerecord::bytesOf(marking)), practicerecord::bytesOf(marking).size());
        };
        const QString unread = ksFile(c.olderMarkBlocked ? QStringLiteral("288897-0002") : QStringLiteral("288897-0001"));
        if (c.olderMarkBlocked) put(ksFile(QStringLiteral("288897-0001")), {QStringLiteral("0103")});
        put(unread, {QStringLiteral("0102")});
        lockOut(unread);
        const auto reopen = [&] {
            ::chmod(QFile::encodeName(ksdata).constData(), 0755);
            ::chmod(QFile::encodeName(favList).constData(), 0644);
        };
        const std::unique_ptr<const void, std::function<void(const void *)>> guard(this, [&](const void *) { reopen(); });
        if (c.folderLocked) {
            ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0555), 0);
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(bank.programDir, practicerecord::bankUnitQuestions());
            ASSERT_TRUE(QFileInfo::exists(unread)) << "kept aside in a folder that takes no new name";
        }
        if (c.listLocked) ASSERT_EQ(::chmod(QFile::encodeName(favList).constData(), 0444), 0);
        // The home in a folder that takes no new name tells so on its own first.
        const QStringList told = clearTold(18, 23);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.last(), QStringLiteral("\r\n上次未能保存的练习进度中有收藏或错题本的改动，\r\n它们保存之前不能清除。\r\n"
                                          "进度文件夹 ksdata 中的 %1 无法读取，\r\n请检查该文件能否读取、ksdata 能否写入后再试。")
                               .arg(QFileInfo(unread).fileName()))
            << told.join(u'|').toStdString();
        reopen();
        EXPECT_EQ(testutil::readAll(favList), QByteArray("0101\r\n"));
        letIn(unread);
        for (const QString &name : QDir(ksdata).entryList({QStringLiteral("288897*")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(QDir(ksdata).filePath(name)));
    }
}
