// The home screen's saves of the practices' records that wait (its start
// buttons, its clear): what they meet is told as any other save's.
#include "homefixture.h"

#include "session/practicerecord.h"
#include "session/progress.h"
#include "shell/frmqhmsgbox.h"

namespace {

class HomeRecordAttack : public HomeFixture {
protected:
    void writeFile(const QString &number, const QByteArray &bytes)
    {
        QFile f(ksFile(number));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static void openPage(FrmFengmian *w, int tab)
    {
        clickButton(w, 5);
        clickButton(w, tab);
    }
};

}  // namespace

// A record that waits with a mark; the favourites list is damaged (too large):
// the home screen's save of the record keeps the list aside and writes it
// afresh with that mark alone. The candidate is told where the favourites
// went, as every other save tells it, at the wrong-question book's start
// and at its clear alike.
TEST_F(HomeRecordAttack, ADamagedListKeptAsideByTheHomeScreensSaveIsTold)
{
    const struct {
        const char *what;
        int button;
        bool confirm;
    } cases[] = {{"the wrong-question book's start", 24, false}, {"the wrong-question book's clear", 25, true}};
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString ksdata = bankfiles::ksDataDir(bank.programDir);
        QDir(ksdata).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ksdata));
        writeFile(filenum::kWrongBookList, "0001\r\n");
        writeFile(filenum::kWrongBookFlags, "F\r\n");
        writeFile(QStringLiteral("288897-0001"),
                  "changes\r\nlearned\r\nmarked 0101\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\nwrongadded\r\ncheck 48008\r\nend\r\n");
        FrmFengmian *w = home();
        openPage(w, 19);
        // Damaged since the home screen was shown: past any size a reader takes (sparse).
        writeFile(filenum::kFavouriteList, "01020103");
        {
            QFile f(ksFile(filenum::kFavouriteList));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(textfile::kMaxReadBytes + 1));
        }
        writeFile(filenum::kFavouriteFlags, "FF\r\n");
        told.clear();
        if (c.confirm) {
            modalseam::push([](QWidget *window) {
                auto *box = qobject_cast<FrmQHMSGBOX *>(window);
                ASSERT_NE(box, nullptr);
                qhyfButton *b = box->LblClick(1);
                QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
            });
        }
        clickButton(w, c.button);
        ASSERT_EQ(testutil::readAll(ksFile(filenum::kFavouriteList)), QByteArray("0101\r\n")) << "the record was saved";
        ASSERT_TRUE(QFile::exists(ksdata + QStringLiteral("/288862.kept1")));
        EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("288862.kept1")))
            << "the favourites 0102 and 0103 are gone from the list, and the candidate was told: "
            << told.join(u'|').toStdString();
        FrmFengmian::unloadInstance();
    }
    progress::setWriteFailedNotice(nullptr);
}

// The paper page's 错题复习 starts as every start button does: on what
// waits from earlier practices, saved first where it can be, so a mark a
// record keeps shows on the review's questions and is not taken as absent.
TEST_F(HomeRecordAttack, ThePaperPagesWrongReviewSavesWhatWaitsFirst)
{
    writeFile(filenum::kPaperWrongPrefix + QStringLiteral("01"), "0101\r\n");
    writeFile(QStringLiteral("288897-0001"),
              "changes\r\nlearned\r\nmarked 0101\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\nwrongadded\r\ncheck 48008\r\nend\r\n");
    FrmFengmian *w = home();
    clickButton(w, 5);
    clickButton(w, 28);
    ASSERT_TRUE(w->LblShiJuanCCC(1)->isVisible());
    click(w, w->LblShiJuanCCC(1));
    ASSERT_TRUE(started.has_value()) << "the review did not start";
    EXPECT_EQ(testutil::readAll(ksFile(filenum::kFavouriteList)), QByteArray("0101\r\n")) << "the record was not saved first";
    EXPECT_FALSE(QFile::exists(ksFile(QStringLiteral("288897-0001"))));
}

// A record waits with a change to the list the candidate clears, and that
// list refuses the record's save once (the clear's own write would pass).
// The clear is refused and told, so the next start, saving the record,
// does not bring back an entry the candidate saw cleared.
TEST_F(HomeRecordAttack, AClearWhileARecordOfItsListWaitsIsRefusedAndTold)
{
    const struct {
        const char *what;
        int tab, clear;
        QString list, flags;
        practicerecord::Changes record;
    } cases[] = {
        {"favourites", 18, 23, filenum::kFavouriteList, filenum::kFavouriteFlags, {{}, {QStringLiteral("0102")}, {}, {}, {}, {}}},
        {"wrong-question book", 19, 25, filenum::kWrongBookList, filenum::kWrongBookFlags, {{}, {}, {}, {}, {}, {QStringLiteral("0102")}}},
    };
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString ksdata = bankfiles::ksDataDir(bank.programDir);
        QDir(ksdata).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(ksdata));
        writeFile(c.list, "0101\r\n");
        writeFile(c.flags, "F\r\n");
        writeFile(QStringLiteral("288897-0001"), practicerecord::bytesOf(c.record));
        FrmFengmian *w = home();
        openPage(w, c.tab);
        const QString list = ksFile(c.list);
        auto refusals = std::make_shared<int>(1);
        textfile::setWriteHook([list, refusals](const QString &path) { return path != list || (*refusals)-- <= 0; });
        modalseam::push([](QWidget *window) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(window);
            ASSERT_NE(box, nullptr);
            qhyfButton *b = box->LblClick(1);
            QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
        });
        told.clear();
        clickButton(w, c.clear);
        textfile::setWriteHook(nullptr);
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("它们保存之前不能清除"))) << told[0].toStdString();
        EXPECT_EQ(testutil::readAll(list), QByteArray("0101\r\n")) << "cleared while the record waits";
        FrmFengmian::unloadInstance();
        {
            const progress::NoticeOnce once;
            practicerecord::recoverAtStartup(bank.programDir, practicerecord::bankUnitQuestions());
        }
        EXPECT_EQ(testutil::readAll(list), QByteArray("01010102\r\n")) << "the next start";
        EXPECT_FALSE(QFile::exists(ksFile(QStringLiteral("288897-0001"))));
    }
    progress::setWriteFailedNotice(nullptr);
}

// The clear saves what waits first and then writes its own list: what those
// saves met (a damaged favourites list kept aside) is told before what the
// clear's own write meets (the wrong-question book cannot be written), in
// the order the candidate's files met them.
TEST_F(HomeRecordAttack, WhatTheSavesBeforeAClearMetIsToldBeforeTheClearsOwnWrite)
{
    QStringList told;
    progress::setWriteFailedNotice([&told](const QString &text) { told << text; });
    writeFile(filenum::kWrongBookList, "0001\r\n");
    writeFile(filenum::kWrongBookFlags, "F\r\n");
    writeFile(QStringLiteral("288897-0001"),
              "changes\r\nlearned\r\nmarked 0101\r\nunmarked\r\nfavreviewed\r\nwrongreviewed\r\nwrongadded\r\ncheck 48008\r\nend\r\n");
    FrmFengmian *w = home();
    openPage(w, 19);
    writeFile(filenum::kFavouriteList, "01020103");
    {
        QFile f(ksFile(filenum::kFavouriteList));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(textfile::kMaxReadBytes + 1));
    }
    writeFile(filenum::kFavouriteFlags, "FF\r\n");
    const QString wrongList = ksFile(filenum::kWrongBookList);
    textfile::setWriteHook([wrongList](const QString &path) { return path != wrongList; });
    modalseam::push([](QWidget *window) {
        auto *box = qobject_cast<FrmQHMSGBOX *>(window);
        ASSERT_NE(box, nullptr);
        qhyfButton *b = box->LblClick(1);
        QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    });
    told.clear();
    clickButton(w, 25);
    textfile::setWriteHook(nullptr);
    progress::setWriteFailedNotice(nullptr);
    ASSERT_EQ(testutil::readAll(wrongList), QByteArray("0001\r\n")) << "the clear's write failed";
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("288862.kept1"))) << told.join(u'|').toStdString();
    EXPECT_FALSE(told[1].contains(QStringLiteral("288862.kept1"))) << told.join(u'|').toStdString();
}
