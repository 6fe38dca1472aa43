// The help page and the about box, by real clicks: each topic, the links a
// page may follow and those it must not, what a page may load, and the
// about box's texts, its folder link and its two buttons.
#include "waituntil.h"
#include "homefixture.h"

#include "base/twips.h"
#include "home/frmabout.h"
#include "loopbackserver.h"
#include "reportcapture.h"
#include "platform/helpbrowser.h"

#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const char16_t *const kTitles[] = {u"软件介绍", u"备考指南", u"考试大纲", u"答题技巧", u"常见问题"};
// A heading of each sample page.
const char16_t *const kHeadings[] = {u"欢迎使用", u"第一步：逐个单元学习", u"工作簿与工作表", u"看清题目再动手",
                                     u"如何升级题库？"};

class HelpAbout : public HomeFixture {
protected:
    QString helpFile(int t) const { return dataFile(QStringLiteral("l3818%1").arg(t)); }

    // The help page shows topic t: title, buttons and file; a link followed
    // from it shows the page `page` under the same title and buttons.
    void expectTopic(FrmFengmian *w, int t, int page = -1)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(w->LlbHelpCAP->caption(), QString::fromUtf16(kTitles[t]));
        EXPECT_EQ(w->LlbHelpCAP->x(), twips::xPx(6960)) << "the title keeps its left edge";
        for (int k = 0; k < 5; ++k) EXPECT_EQ(w->ClickBotn(32 + k)->isButtonEnabled(), k != t) << k;
        EXPECT_EQ(w->WebHelpCON->currentFile(), helpFile(page < 0 ? t : page));
    }
    static bool shows(FrmFengmian *w, const QString &text)
    {
        return w->WebHelpCON->toPlainText().contains(text);
    }
    static void clickIn(QWidget *control)
    {
        QWidget *w = control->window();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(w, control->rect().center()));
    }
};

}  // namespace

TEST_F(HelpAbout, EachTopicShowsItsPage)
{
    FrmFengmian *w = home();
    clickButton(w, 11);
    ASSERT_TRUE(w->PicHelp->isVisible());
    ASSERT_TRUE(w->WebHelpCON->isVisible());
    expectTopic(w, 0);
    // The title: bold SimSun in the colour &H00E97F0C (blue-green-red), centred.
    EXPECT_EQ(w->LlbHelpCAP->vbAlignment(), 2);
    EXPECT_TRUE(w->LlbHelpCAP->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(w->LlbHelpCAP->font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(w->LlbHelpCAP->font().bold());
    EXPECT_EQ(w->LlbHelpCAP->foreColor(), QColor(12, 127, 233));
    EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[0])));
    for (int t : {3, 1, 4, 2, 0}) {
        clickButton(w, 32 + t);
        expectTopic(w, t);
        EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[t]))) << t;
    }
    // The shown topic's button does nothing.
    clickButton(w, 32);
    expectTopic(w, 0);

    // A topic stays across a visit to the home picture.
    clickButton(w, 35);
    clickButton(w, 15);
    clickButton(w, 11);
    expectTopic(w, 3);
}

TEST_F(HelpAbout, LinksBetweenTopicsAreFollowedAndNothingElse)
{
    LoopbackServer server;
    const QString page = QStringLiteral(
        "<html><head><meta charset=\"gbk\"></head><body>"
        "<p><a href=\"l38182.mxy\">到考试大纲</a></p>"
        "<p><a href=\"file:///etc/passwd\">本机文件</a></p>"
        "<p><a href=\"javascript:alert(1)\">运行脚本</a></p>"
        "<p><a href=\"../outside.mxy\">外部页面</a></p>"
        "<p><a href=\"l38183.mxy?x=1\">带参数</a></p>"
        "<p><a href=\"%3\">别的主机</a></p>"
        "<p><a href=\"https://www.qhyf.example/help\">官方网站</a></p>"
        "<p><img src=\"%1/remote.png\"><img src=\"l20067.mxy\"><img src=\"%2\"></p>"
        "</body></html>")
                             .arg(server.base(), QUrl::fromLocalFile(tmp.path(QStringLiteral("outside.png"))).toString(),
                                  QStringLiteral("file://anyhost") + QUrl::fromLocalFile(helpFile(2)).path());
    ASSERT_TRUE(textfile::writeBytes(helpFile(1), textfile::encodeGbk(page)));
    ASSERT_TRUE(QFile::copy(dataFile(picture::kLogo), tmp.path(QStringLiteral("outside.png"))));
    ASSERT_TRUE(textfile::writeBytes(tmp.path(QStringLiteral("prog/outside.mxy")), "<p>outside</p>"));

    FrmFengmian *w = home();
    clickButton(w, 11);
    clickButton(w, 33);
    expectTopic(w, 1);
    ASSERT_TRUE(shows(w, QStringLiteral("到考试大纲")));

    // Pictures come only from the data folder.
    QTextDocument *doc = w->WebHelpCON->document();
    const auto picture = [doc](const QString &file) {
        return doc->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(file)).userType() == QMetaType::QPixmap;
    };
    EXPECT_TRUE(picture(dataFile(picture::kLogo)));
    EXPECT_FALSE(picture(tmp.path(QStringLiteral("outside.png"))));
    QUrl withQuery = QUrl::fromLocalFile(dataFile(picture::kLogo));
    withQuery.setQuery(QStringLiteral("x=1"));
    EXPECT_NE(doc->resource(QTextDocument::ImageResource, withQuery).userType(), QMetaType::QPixmap);
    // A request of the test's own, sent once the page is shown: the server
    // has it after any fetch the page would have started.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(QUrl(server.base()).port()));
    probe.write("GET /probe HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(testutil::waitUntil([&] { return !server.requestLines.isEmpty(); }));
    EXPECT_EQ(server.paths(), QList<QByteArray>{"/probe"}) << "nothing is fetched from the network";

    desktopOpens = false;
    for (const char16_t *ignored : {u"本机文件", u"运行脚本", u"外部页面", u"带参数", u"别的主机"}) {
        SCOPED_TRACE(QString::fromUtf16(ignored).toStdString());
        clickLink(w, QString::fromUtf16(ignored));
        expectTopic(w, 1);
        EXPECT_TRUE(shows(w, QStringLiteral("到考试大纲")));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(notices.isEmpty());
    }
    desktopOpens = true;
    clickLink(w, QStringLiteral("官方网站"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.qhyf.example/help"))});
    expectTopic(w, 1);

    // A link to another topic: the page follows it, the title and the
    // buttons stay with the topic chosen.
    clickLink(w, QStringLiteral("到考试大纲"));
    expectTopic(w, 1, 2);
    EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[2])));
    // The browser's own way back leads nowhere the buttons did not choose.
    QTest::keyClick(w->WebHelpCON, Qt::Key_Left, Qt::AltModifier);
    expectTopic(w, 1, 2);
    EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[2])));
    // The topic's button still shows its page.
    clickButton(w, 34);
    expectTopic(w, 2);

    // The sample's own pages link to one another.
    clickButton(w, 32);
    clickLink(w, QStringLiteral("答题技巧"));
    expectTopic(w, 0, 3);
    EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[3])));
    clickLink(w, QStringLiteral("返回软件介绍"));
    expectTopic(w, 0);
}

// The browser shows its note; the missing file is not reported.
TEST_F(HelpAbout, AMissingHelpFileShowsANote)
{
    QFile::remove(helpFile(2));
    ReportCapture capture;
    FrmFengmian *w = home();
    clickButton(w, 11);
    const qsizetype before = capture.reports.size();
    clickButton(w, 34);
    expectTopic(w, 2);
    EXPECT_TRUE(shows(w, QStringLiteral("帮助文件缺失")));
    EXPECT_EQ(capture.reports.size(), before);
    clickButton(w, 33);
    EXPECT_TRUE(shows(w, QString::fromUtf16(kHeadings[1])));
}

TEST_F(HelpAbout, TheAboutBoxNamesTheProgramAndOpensItsFolder)
{
    const struct {
        int label;    // LblInfo item clicked on the home screen
        int button;   // LblClick that closes the box
    } cases[] = {{0, 1}, {21, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        opened.clear();
        modalseam::clear();
        FrmFengmian *w = home();
        QStringList seen;
        bool stillOpen = false;
        modalseam::push([&](QWidget *window) {
            auto *box = qobject_cast<FrmAbout *>(window);
            ASSERT_NE(box, nullptr);
            for (int i : {2, 1, 4, 0, 3, 6}) seen << box->Label1(i)->caption();
            clickIn(box->Label1(1));   // no link
            clickIn(box->Label1(0));
            clickIn(box->Label1(3));
            stillOpen = FrmAbout::isLoaded() && box->isVisible();
            clickIn(box->LblClick(c.button));
        });
        click(w, w->LblInfo(c.label));
        EXPECT_EQ(modalseam::shownCount(), 1);
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(FrmAbout::isLoaded()) << "closed by its button";
        const QString title = QStringLiteral("青禾远帆计算机应用能力考试模拟练习系统");
        EXPECT_EQ(seen, (QStringList{title, title, QStringLiteral("── 中文电子表格"), w->LblInfo(0)->caption(),
                                     QStringLiteral("系统工作目录: ") + QDir::toNativeSeparators(bank.programDir),
                                     QStringLiteral("青禾远帆教育科技有限公司")}));
        EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(bank.programDir)});
    }
}

// Where the desktop has nothing to open folders with, the folder line says
// so, naming the folder; where it has, it says nothing.
TEST_F(HelpAbout, TheFolderLineTellsWhenNoFileBrowserOpensTheFolder)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        desktopOpens = opens;
        notices.clear();
        opened.clear();
        FrmFengmian *w = home();
        modalseam::push([&](QWidget *window) {
            auto *box = qobject_cast<FrmAbout *>(window);
            ASSERT_NE(box, nullptr);
            clickIn(box->Label1(3));
            clickIn(box->LblClick(1));
        });
        click(w, w->LblInfo(0));
        EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(bank.programDir)});
        if (opens) {
            EXPECT_TRUE(notices.isEmpty());
        } else {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].startsWith(QStringLiteral("无法打开系统工作目录"))) << notices[0].toStdString();
            EXPECT_TRUE(notices[0].endsWith(QDir::toNativeSeparators(bank.programDir))) << notices[0].toStdString();
        }
    }
}

TEST_F(HelpAbout, TheAboutBoxWithoutItsPicturesStillCloses)
{
    for (const QString &name : {picture::kImeBackground, picture::kLogo, picture::kOkButton, picture::kCloseButton})
        QFile::remove(dataFile(name));
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        FrmFengmian *w = home();
        modalseam::push([&](QWidget *window) {
            auto *box = qobject_cast<FrmAbout *>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->LblClick(button)->size().isEmpty());
            clickIn(box->LblClick(button));
            EXPECT_FALSE(FrmAbout::isLoaded());
        });
        click(w, w->LblInfo(0));
        EXPECT_EQ(modalseam::pending(), 0);
        EXPECT_FALSE(FrmAbout::isLoaded());
    }
}
