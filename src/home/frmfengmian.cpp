#include "home/frmfengmian.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "home/frmabout.h"
#include "home/updaterules.h"
#include "home/updaterun.h"
#include "platform/helpbrowser.h"
#include "platform/openlink.h"
#include "platform/sysmsgbox.h"
#include "platform/vbpicture.h"
#include "platform/vbtimer.h"
#include "shell/frmstart.h"
#include "shell/readinfo.h"

#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const QString kLoadTag = QStringLiteral("fmload");
// The banner box's place, in design twips.
constexpr int kBannerLeft = 3000;
constexpr int kBannerTop = 8100;

FrmFengmian::ProgramEnd &programEnd()
{
    static FrmFengmian::ProgramEnd end;
    return end;
}

// The info labels that carry a link, with their MakerInfo entry and the
// built-in address used while the link switch is on.
struct InfoLink {
    int index;
    int entry;
    const char16_t *builtIn;
};
constexpr InfoLink kInfoLinks[] = {
    {1, makerinfo::kWebAddress, u"https://www.qhyf.example/"},
    {17, makerinfo::kWebAddress, u"https://www.qhyf.example/"},
    {18, makerinfo::kSecondWebAddress, u"https://bbs.qhyf.example/"},
    {3, makerinfo::kChatLink, u"https://im.qhyf.example/chat?to=800016801"},
    {20, makerinfo::kChatLink, u"https://im.qhyf.example/chat?to=800016801"},
    {19, makerinfo::kSecondChatLink, u"https://im.qhyf.example/chat?to=800016802"},
};

// Decodes a page's pictures in the background once the pointer comes onto
// the button that opens it: by the click they are ready or on their way.
class DecodeOnHover : public QObject {
public:
    DecodeOnHover(QWidget *button, QWidget *page) : QObject(button), m_page(page) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter && m_page) vbpic::prefetch(pendingPictureFiles(m_page));
        return false;
    }

private:
    QPointer<QWidget> m_page;
};

VbLabel *linkLabel(QWidget *parent, const QString &name)
{
    auto *l = new VbLabel(parent, name);
    l->setAutoSize(true);
    l->setBackStyle(0);
    return l;
}

}  // namespace

FrmFengmian::FrmFengmian(QWidget *parent) : SkinnedWindow(parent)
{
    setObjectName(QStringLiteral("FrmFengmian"));
    setAttribute(Qt::WA_DeleteOnClose);

    picShouYe = new VbPicture(this, QStringLiteral("picShouYe"));
    PicTOP = new VbPicture(this, QStringLiteral("PicTOP"));
    lblMove = new VbLabel(PicTOP, QStringLiteral("lblMove"));
    LblCaption = linkLabel(PicTOP, QStringLiteral("LblCaption"));
    LblCaption->setForeColor(Qt::white);
    const auto page = [this](const char16_t *name) {
        auto *p = new VbPicture(this, QString::fromUtf16(name), VbPicture::Fit::Clip);
        p->hide();
        return p;
    };
    PicTiKu = page(u"PicTiKu");
    PicKaCH = page(u"PicKaCH");
    PicBiaoZhi = page(u"PicBiaoZhi");
    PicCuoTi = page(u"PicCuoTi");
    PicHelp = page(u"PicHelp");
    PicAd = new VbPicture(this, QStringLiteral("PicAd"), VbPicture::Fit::Clip);
    PicAd->setBackColor(Qt::white);
    LblAD = linkLabel(PicAd, QStringLiteral("LblAD"));

    for (int i : {0, 1, 2, 3, 17, 18, 19, 20, 21}) {
        auto *l = linkLabel(this, QStringLiteral("LblInfo_%1").arg(i));
        if (i != 2) l->setMouseIcon(QCursor(Qt::PointingHandCursor));
        if (i >= 17) l->setAutoSize(false);   // link areas over the start picture
        LblInfo.set(i, l);
    }

    createUnitPage();
    createPaperPage();
    createListPages();
    PicHelpLeft = new VbPicture(PicHelp, QStringLiteral("PicHelpLeft"));
    WebHelpCON = new HelpBrowser(PicHelp, QStringLiteral("WebHelpCON"));
    connect(WebHelpCON, &QTextBrowser::anchorClicked, this, &FrmFengmian::WebHelpCON_LinkClicked);
    LlbHelpCAP = linkLabel(PicHelp, QStringLiteral("LlbHelpCAP"));
    LlbHelpCAP->setFontName(QStringLiteral("宋体"));
    LlbHelpCAP->setFontBold(true);
    LlbHelpCAP->setForeColor(vbColor(0xE97F0C));

    // Each button in the container it belongs to; created after the pages'
    // pictures, so it lies above them.
    using namespace home::button;
    for (int i = 0; i < home::kButtons; ++i) {
        QWidget *box = this;
        if (i >= homepage::kMinimise && i <= homepage::kWrongBook) box = PicTOP;
        else if (i == kStartUnit || (i >= 37 && i <= 39) || (i >= 47 && i <= 69)) box = PicTiKu;
        else if (i == kNewRandomPaper || (i >= 28 && i <= 31) || i >= 70) box = PicKaCH;
        else if (i == kStartFavourites || i == kClearFavourites || i == 40 || i == 41) box = PicBiaoZhi;
        else if (i == kStartWrongBook || i == kClearWrongBook || i == 42 || i == 43) box = PicCuoTi;
        else if (i >= 32 && i <= 36) box = PicHelp;
        ClickBotn.set(i, new qhyfButton(box, QStringLiteral("ClickBotn_%1").arg(i)));
    }
    for (int i : {9, 10, 26, 27}) ClickBotn(i)->hide();
    // The help page is opened from the start picture, seldom: its topic
    // buttons are decoded when the pointer heads for its button, not ahead.
    new DecodeOnHover(ClickBotn(kHelp), PicHelp);
    qhyf::connectClicks(ClickBotn, this, [this](int index) { ClickBotn_Click(index); });

    // The top bar, the pages and the banner lie over the start picture's buttons.
    for (QWidget *w : {static_cast<QWidget *>(PicTOP), static_cast<QWidget *>(PicTiKu),
                       static_cast<QWidget *>(PicKaCH), static_cast<QWidget *>(PicBiaoZhi),
                       static_cast<QWidget *>(PicCuoTi), static_cast<QWidget *>(PicHelp),
                       static_cast<QWidget *>(PicAd)})
        w->raise();

    LblInfo.connectIndexed(&VbEvents::Click, this, [this](int index) { LblInfo_Click(index); });
    connect(LblAD->events(), &VbEvents::Click, this, &FrmFengmian::LblAD_Click);
    makeDragHandle(lblMove);
    makeDragHandle(picShouYe);

    TimFH = new VbTimer(this);
    TimFH->setObjectName(QStringLiteral("TimFH"));
    TimFH->configure(100, false);
    connect(TimFH, &VbTimer::Timer, this, &FrmFengmian::TimFH_Timer);
}

void FrmFengmian::createListPages()
{
    ImgBiaoZhiBack = new VbPicture(PicBiaoZhi, QStringLiteral("ImgBiaoZhiBack"));
    LblBiaoZhiWei = linkLabel(PicBiaoZhi, QStringLiteral("LblBiaoZhiWei"));
    LblBiaoZhiYI = linkLabel(PicBiaoZhi, QStringLiteral("LblBiaoZhiYI"));
    ImgCuoTiBack = new VbPicture(PicCuoTi, QStringLiteral("ImgCuoTiBack"));
    LblCuoTiWei = linkLabel(PicCuoTi, QStringLiteral("LblCuoTiWei"));
    LblCuoTiYI = linkLabel(PicCuoTi, QStringLiteral("LblCuoTiYI"));
    for (VbLabel *l : {LblBiaoZhiWei, LblBiaoZhiYI, LblCuoTiWei, LblCuoTiYI}) {
        l->setForeColor(Qt::red);
        l->setFontName(QStringLiteral("宋体"));
        l->setFontBold(true);
        l->setVbAlignment(2);
    }
}

void FrmFengmian::Form_Load()
{
    using namespace ModData;
    const auto missing = [](const QString &name) { reportMissing(kLoadTag, name); };

    // Once a run, before any update of this run writes: what a download
    // killed in its commit left in the folders the update writes.
    static bool leftoversRemoved = false;
    if (!std::exchange(leftoversRemoved, true))
        update::removeLeftovers({AppPath, DataDir, update::programFile(), update::updaterPath(AppPath)});

    computeScaleFactors();
    setSizeTwips(12000, 9000);
    setWindowTitle(AppTitle);
    if (!setIconFile(bankfiles::dataFile(picture::kAppIcon))) missing(picture::kAppIcon);
    if (!setBackgroundPicture(bankfiles::dataFile(picture::kHomeBackground))) missing(picture::kHomeBackground);

    moveTwips(picShouYe, 0, 0);
    if (!picShouYe->loadPicture(bankfiles::dataFile(homepic::kStart))) missing(homepic::kStart);
    moveTwips(PicTOP, 0, 0);
    PicTOP->hide();   // before its load: decoded when a page first shows it
    if (!PicTOP->loadPicture(bankfiles::dataFile(homepic::kTopBar))) missing(homepic::kTopBar);
    placeTwips(lblMove, 0, 0, 10455, 675);

    placeTwips(PicTiKu, 0, 1650, 12000, 6900);
    if (!PicTiKu->loadPicture(bankfiles::dataFile(homepic::kPage))) missing(homepic::kPage);
    for (VbPicture *p : {PicKaCH, PicBiaoZhi, PicCuoTi, PicHelp}) {
        p->setGeometry(PicTiKu->geometry());
        p->loadPicture(bankfiles::dataFile(homepic::kPage));
        p->hide();
    }

    // The banner: text ("◎" a line break), colour, link. A file that cannot
    // be opened fails its opening and then each of the three reads.
    const QString bannerFile = bankfiles::ksDataFile(AppPath, filenum::kBanner);
    textfile::ReadError why = textfile::ReadError::None;
    QStringList banner = textfile::readLines(bannerFile, &why).value_or(QStringList());
    if (why != textfile::ReadError::None) {
        if (why == textfile::ReadError::Damaged)
            errorhook::raise(kLoadTag, errorhook::kPathAccess, QStringLiteral("文件已损坏: ") + bannerFile);
        else
            missing(bannerFile);
        for (int line = 1; line <= 3; ++line)
            errorhook::raise(kLoadTag, errorhook::kBadFileNumber,
                             QStringLiteral("文件未打开，无法读取第%1行: ").arg(line) + bannerFile);
    }
    while (banner.size() < 3) banner.append(QString());
    AdLink = banner[2];
    moveTwips(PicAd, kBannerLeft, kBannerTop);
    moveTwips(LblAD, 0, 0);
    QCursor hand;
    if (vbpic::cursorFromFile(bankfiles::dataFile(homepic::kHandCursor), &hand)) LblAD->setMouseIcon(hand);
    else missing(homepic::kHandCursor);
    LblAD->setFontSize(scaledFontSize(10));
    LblAD->setCaption(home::bannerCaption(banner[0]));
    LblAD->setForeColor(vbColor(uint32_t(vb::CLng(vb::Val(banner[1])).value_or(0))));
    PicAd->resize(LblAD->size());
    PicAd->hide();

    FengMainCsh();
    // The unit page, the one most opened, is decoded in the background while
    // the window is still being built (also on the return from a session,
    // whose start emptied the cache), so it draws at once. Its decode buffers
    // come and go before the window's own backing store exists, so they add
    // nothing to start-up's peak. The other pages wait for the top bar.
    vbpic::prefetch(pendingPictureFiles(PicTOP) + pendingPictureFiles(PicTiKu));
}

void FrmFengmian::showEvent(QShowEvent *e)
{
    SkinnedWindow::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
}

void FrmFengmian::placeBanner()
{
    using home::Page;
    // The controls a candidate reads or clicks: those of the open page, the
    // unit and paper pages' left panel pictures aside (the banner may lie on
    // those), and the info line. The help topics' column is read as a whole.
    QList<QRect> taken;
    for (Page p : {Page::Units, Page::Papers, Page::Favourites, Page::WrongBook, Page::Help}) {
        const QWidget *page = pageBox(p);
        if (!page->isVisible()) continue;
        for (const QWidget *c : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->isVisible() && c != PicUnitLeft && c != PicKaCHLeft)
                taken << c->geometry().translated(page->pos());
        }
    }
    for (int i = 0; i <= 3; ++i)
        if (LblInfo(i)->isVisible()) taken << LblInfo(i)->geometry();
    const QRect place =
        home::bannerPlace(QRect(QPoint(twips::pxX(kBannerLeft), twips::pxY(kBannerTop)), LblAD->size()), taken);
    PicAd->setGeometry(place);   // no room: no size, until the page changes
}

bool FrmFengmian::openWebLink(const QString &address)
{
    const QUrl url = openlink::webUrl(address);
    if (!url.isValid()) return false;
    if (!openlink::open(address)) {
        // Nothing on this desktop opens web pages: the click must not pass unseen.
        sysmsgbox::information(QString(),
                               QStringLiteral("无法打开网址，没有找到可以打开网页的浏览器。\r\n请自行打开：")
                                   + url.toString(),
                               this);
    }
    return true;
}

void FrmFengmian::LblAD_Click()
{
    openWebLink(AdLink);
}

void FrmFengmian::LblInfo_Click(int index)
{
    using namespace ModData;
    if (index == home::kVersionInfo || index == home::kAboutLinkArea) {
        FrmAbout::showBox();
        return;
    }
    for (const InfoLink &link : kInfoLinks) {
        if (link.index != index) continue;
        const QString address = home::linkSwitchOn(MakerInfo[makerinfo::kLinkSwitch])
                                    ? QString::fromUtf16(link.builtIn)
                                    : MakerInfo[size_t(link.entry)];
        // An address that is no web address opens nothing, like an empty one.
        openWebLink(address);
        return;
    }
}

void FrmFengmian::TimFH_Timer()
{
    // Disabled before the page command: one that waits (a report, a box)
    // must not let the timer tick a second time.
    TimFH->setEnabled(false);
    ClickBotn_Click(ModData::ReturnPage);
}

void FrmFengmian::closeHome()
{
    if (isLoaded()) instance()->unload();
    // A session runs without the home screen: its decoded pictures would
    // only weigh on the practice's memory; they are decoded again on return.
    vbpic::clearCache();
}

void FrmFengmian::returnHome(int returnPage)
{
    FrmFengmian *w = nullptr;
    {
        const QuietTidyUp quiet;
        w = instance();
    }
    if (!w || w->bankRefused()) return;
    if (returnPage != homepage::kNone) w->TimFH->setEnabled(true);
    w->show();
}

void FrmFengmian::setProgramEnd(ProgramEnd end)
{
    programEnd() = std::move(end);
}

void FrmFengmian::refuseBank(const home::BankCheck &check)
{
    using namespace ModData;
    m_bankRefused = true;
    const QString text = home::bankProblemText(check, DataDir, ModuleNo);
    errorhook::raise(QStringLiteral("fengmaincsh"), errorhook::kFileNotFound, text);
    sysmsgbox::information(QStringLiteral("题库错误"), text);
    if (programEnd()) {
        programEnd()();
        return;
    }
    // Nothing of the session is open yet; every file was written atomically.
    std::fflush(nullptr);
    std::_Exit(1);
}
