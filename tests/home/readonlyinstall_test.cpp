// A copy installed where its ksdata cannot be written, as an ordinary user
// meets it (this program gives up the right to write past a folder's
// permissions, so the folder really is read-only even under root). The
// start tells it once; after that a practice that saved nothing returns
// home without a box, and one that had something to save shows the end's
// own box, once, naming the folder.
#include "sampleroad.h"

#include "platform/sysmsgbox.h"

#include <linux/capability.h>
#include <sys/stat.h>

namespace {

const bool gDropped = testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});

class ReadOnlyInstall : public SampleRoad {
protected:
    void SetUp() override
    {
        SampleRoad::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(gDropped);
        ksdata = QDir::cleanPath(bankfiles::ksDataDir(programDir));
        progress::setWriteFailedNotice([this](const QString &text) { notices << text; });
        sysmsgbox::setTestHandler([this](const QString &, const QString &text) { notices << text; });
        // The program's own boxes: the prompt kept, answered 确定 by a real click.
        modalseam::setFallback([this](QWidget *w) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(w);
            if (!box) return;
            asked << box->LblPrompt->caption();
            click(box->findChild<qhyfButton *>(QStringLiteral("LblClick_1")));
        });
        ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0555), 0);
        ASSERT_FALSE(progress::canWrite(programDir));
    }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(ksdata).constData(), 0755);
        sysmsgbox::setTestHandler(nullptr);
        SampleRoad::TearDown();
    }

    QString ksdata;
    QStringList notices;
    QStringList asked;
};

}  // namespace

TEST_F(ReadOnlyInstall, OnlyAnEndWithSomethingToSaveShowsABoxAndOnlyItsOwn)
{
    {
        // The start tells the folder itself and holds back what its saves met.
        const progress::NoticeCapture start;
        ASSERT_TRUE(startUp());
    }
    ASSERT_FALSE(QFile::exists(bankfiles::ksDataFile(programDir, filenum::kUnitProgress)));

    // Unit 1 opened and ended at once: nothing to save, nothing told.
    openPage(4, 16);
    clickHome(50);
    clickHome(20);
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded());
    clickPanel(QStringLiteral("CmdGN_5"));
    clock.clock.advance(100);
    ASSERT_TRUE(homeShown());
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();

    // Its first question done: the end's box, once, with the true cause.
    ASSERT_TRUE(practiseUnitOne());
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：做对的题目。\r\n原因：进度文件夹 ksdata 不能写入。")))
        << asked[0].toStdString();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(bankfiles::ksDataFile(programDir, filenum::kUnitProgress)));
}

// After the start's box, a new random paper shows one box: what is not
// saved, in the candidate's words, and the folder as its cause, never a
// full disk.
TEST_F(ReadOnlyInstall, ANewRandomPaperNamesWhatIsLostAndTheFolder)
{
    {
        const progress::NoticeCapture start;
        ASSERT_TRUE(startUp());
    }
    const QString because = QStringLiteral("\r\n原因：进度文件夹 ksdata 不能写入。");

    openPage(5, 17);
    clickHome(30);   // the random papers
    clickHome(21);   // a new one
    clock.clock.advance(100);
    EXPECT_EQ(notices, QStringList{QStringLiteral("未能保存：新的随机试卷。") + because});
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(bankfiles::ksDataFile(programDir, filenum::kRandomPapers)));
    EXPECT_TRUE(homeShown());
}

// Something of the candidate's own stands in the way in that folder too (a
// folder at the saved papers' place, the saved papers damaged): the box names
// it, and the folder as well, since clearing that file alone would not let
// the paper be saved.
TEST_F(ReadOnlyInstall, ANewRandomPaperOverAFileInTheWayNamesTheFileAndTheFolder)
{
    const QString papers = bankfiles::ksDataFile(programDir, filenum::kRandomPapers);
    const struct {
        const char *name;
        std::function<void()> plant;
        QString cause;
    } cases[] = {
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(papers)); }, QStringLiteral("不是本程序的文件")},
        {"damaged", [&] {
             QFile f(papers);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("0101\0\r\n", 7));
         }, QStringLiteral("已损坏")},
    };
    {
        const progress::NoticeCapture start;
        ASSERT_TRUE(startUp());
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0755), 0);
        QDir(papers).removeRecursively();
        QFile::remove(papers);
        c.plant();
        ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0555), 0);
        notices.clear();
        openPage(5, 17);
        clickHome(30);   // the random papers
        clickHome(21);   // a new one
        clock.clock.advance(100);
        EXPECT_EQ(notices, QStringList{QStringLiteral("未能保存：新的随机试卷。\r\n原因：ksdata 中的 288891.mxy（保存的随机试卷）")
                                       + c.cause + QStringLiteral("。进度文件夹 ksdata 不能写入。")})
            << notices.join(u'|').toStdString();
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'\n').toStdString();
        EXPECT_TRUE(homeShown());
    }
}

// A practice's end there, its unit progress a folder in the way: the end's
// box names that file and the folder too.
TEST_F(ReadOnlyInstall, AnEndOverAFileInTheWayNamesTheFileAndTheFolder)
{
    ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataFile(programDir, filenum::kUnitProgress)));
    ASSERT_EQ(::chmod(QFile::encodeName(ksdata).constData(), 0555), 0);
    {
        const progress::NoticeCapture start;
        ASSERT_TRUE(startUp());
    }
    ASSERT_TRUE(practiseUnitOne());
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("未能保存：做对的题目。\r\n原因：ksdata 中的文件 288893 "
                                                   "不是本程序的文件。进度文件夹 ksdata 不能写入。\r\n")))
        << asked[0].toStdString();
}
