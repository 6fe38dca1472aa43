// The home screen's web links by real clicks: each opens its address, and
// where the desktop opens nothing the candidate is told so, with the
// address; an address that is no web address still opens nothing, silently.
#include "homefixture.h"
#include "reportcapture.h"

#include <functional>

namespace {

class WebLinks : public HomeFixture {};

}  // namespace

TEST_F(WebLinks, ALinkThatOpensNothingTellsTheCandidateItsAddress)
{
    textfile::writeLines(ksFile(filenum::kBanner),
                         {QStringLiteral("新版上线"), QStringLiteral("255"), QStringLiteral("https://ad.qhyf.example/new")});
    ModData::MakerInfo[makerinfo::kSecondWebAddress] = QStringLiteral("https://bbs.qhyf.example/");
    // The help page's second topic with a link to the web site.
    ASSERT_TRUE(textfile::writeBytes(
        dataFile(QStringLiteral("l38181")),
        textfile::encodeGbk(QStringLiteral("<html><head><meta charset=\"gbk\"></head><body>"
                                           "<p><a href=\"https://www.qhyf.example/help\">官方网站</a></p>"
                                           "</body></html>"))));
    const struct {
        const char *what;
        std::function<void(FrmFengmian *)> click;
        QString address;
    } links[] = {
        {"the web site's link area", [](FrmFengmian *w) { click(w, w->LblInfo(17)); },
         ModData::MakerInfo[makerinfo::kWebAddress]},
        {"the web page button", [](FrmFengmian *w) { clickButton(w, 12); },
         QStringLiteral("https://bbs.qhyf.example/")},
        {"the banner",
         [](FrmFengmian *w) {
             clickButton(w, 4);
             click(w, w->LblAD);
         },
         QStringLiteral("https://ad.qhyf.example/new")},
        {"官方网站 on the help page",
         [](FrmFengmian *w) {
             clickButton(w, 11);
             clickButton(w, 33);
             clickLink(w, QStringLiteral("官方网站"));
         },
         QStringLiteral("https://www.qhyf.example/help")},
    };
    for (const bool opens : {true, false})
        for (const auto &link : links) {
            SCOPED_TRACE(std::string(link.what) + (opens ? ", the desktop opens it" : ", nothing opens it"));
            desktopOpens = opens;
            notices.clear();
            opened.clear();
            FrmFengmian *w = home();
            link.click(w);
            EXPECT_EQ(opened, QList<QUrl>{QUrl(link.address)});
            if (opens) {
                EXPECT_TRUE(notices.isEmpty());
            } else {
                ASSERT_EQ(notices.size(), 1);
                EXPECT_TRUE(notices[0].startsWith(QStringLiteral("无法打开网址"))) << notices[0].toStdString();
                EXPECT_TRUE(notices[0].endsWith(link.address)) << notices[0].toStdString();
            }
            FrmFengmian::unloadInstance();
        }

    // No web address: nothing opens and nothing is said, whatever the desktop.
    // A file address opens nothing, with a host or without.
    desktopOpens = false;
    const struct {
        QString webPage;
        QString banner;
    } others[] = {
        {QStringLiteral("C:\\evil.exe"), QStringLiteral("file:///etc/passwd")},
        {QStringLiteral("file://server/share/setup.exe"), QStringLiteral("file://localhost/etc/passwd")},
    };
    for (const auto &o : others) {
        SCOPED_TRACE(o.banner.toStdString());
        notices.clear();
        opened.clear();
        ModData::MakerInfo[makerinfo::kSecondWebAddress] = o.webPage;
        textfile::writeLines(ksFile(filenum::kBanner), {QStringLiteral("新版上线"), QStringLiteral("255"), o.banner});
        FrmFengmian *w = home();
        clickButton(w, 12);
        clickButton(w, 4);
        click(w, w->LblAD);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(notices.isEmpty());
        FrmFengmian::unloadInstance();
    }
}

// Each info label and link area opens its MakerInfo entry, or, while entry
// 26 begins with "2099", its built-in address instead.
TEST_F(WebLinks, InfoLinksOpenTheirEntryOrTheBuiltInAddressByTheSwitch)
{
    using namespace ModData;
    MakerInfo[1] = QStringLiteral("https://one.example/");
    MakerInfo[2] = QStringLiteral("https://two.example/");
    MakerInfo[3] = QStringLiteral("https://three.example/");
    MakerInfo[4] = QStringLiteral("https://four.example/");
    const QString site = QStringLiteral("https://www.qhyf.example/");
    const QString chat = QStringLiteral("https://im.qhyf.example/chat?to=800016801");
    const struct {
        int label;
        QString entry;
        QString builtIn;
    } links[] = {
        {1, MakerInfo[1], site},
        {17, MakerInfo[1], site},
        {18, MakerInfo[2], QStringLiteral("https://bbs.qhyf.example/")},
        {3, MakerInfo[3], chat},
        {20, MakerInfo[3], chat},
        {19, MakerInfo[4], QStringLiteral("https://im.qhyf.example/chat?to=800016802")},
    };
    for (const QString &linkSwitch : {QStringLiteral("209"), QStringLiteral("  2099-12-31")}) {
        MakerInfo[makerinfo::kLinkSwitch] = linkSwitch;
        const bool builtIn = linkSwitch.contains(QStringLiteral("2099"));
        FrmFengmian *w = home();
        for (const auto &link : links) {
            SCOPED_TRACE(linkSwitch.toStdString() + ", label " + std::to_string(link.label));
            opened.clear();
            ASSERT_TRUE(w->LblInfo(link.label)->isVisible());
            sendClick(w->LblInfo(link.label));
            EXPECT_EQ(opened, QList<QUrl>{QUrl(builtIn ? link.builtIn : link.entry)});
        }
        opened.clear();
        sendClick(w->LblInfo(2));   // the telephone line opens nothing
        EXPECT_TRUE(opened.isEmpty());
        FrmFengmian::unloadInstance();
    }

    // An entry that is no web address opens nothing, and that is no error.
    MakerInfo[makerinfo::kLinkSwitch] = QString();
    MakerInfo[4] = QStringLiteral("C:\\chat.exe");
    opened.clear();
    ReportCapture reports;
    FrmFengmian *w = home();
    const qsizetype before = reports.reports.size();
    sendClick(w->LblInfo(19));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(reports.reports.size(), before);
}
