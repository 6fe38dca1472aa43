// FengMainCsh: the refresh of the whole home screen, section by section, and
// the layout of the home picture's buttons and the help page.
#include "home/frmfengmian.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "platform/helpbrowser.h"
#include "platform/vbpicture.h"
#include "session/progress.h"
#include "session/randompapers.h"

namespace {

const QString kTag = QStringLiteral("fengmaincsh");

}  // namespace

void FrmFengmian::reportMissing(const QString &tag, const QString &name)
{
    errorhook::raise(tag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + name);
}

void FrmFengmian::loadFace(qhyfButton *button, int face, const QString &tag)
{
    const QString name = homepic::buttonFace(face);
    if (!button->setPicture(bankfiles::dataFile(name))) reportMissing(tag, name);
}

void FrmFengmian::FengMainCsh()
{
    using namespace ModData;

    // The bank: its version, and whether it is this module's at all.
    const QString versionLine = home::bankVersionLine(DataDir);
    BankVersion = vb::Trim(versionLine);
    const home::BankCheck check = home::checkBank(DataDir, ModuleNo);
    if (!check.ok()) {
        refuseBank(check);
        return;
    }

    // The info line's texts, the input-method flag, the captions.
    LblInfo(1)->setCaption(QStringLiteral("官方网站：") + MakerInfo[makerinfo::kWebHost]);
    LblInfo(2)->setCaption(QStringLiteral("客服电话：") + MakerInfo[makerinfo::kServicePhone]);
    LblInfo(3)->setCaption(QStringLiteral("客服QQ：") + MakerInfo[makerinfo::kServiceChat]);
    ImeEnabled = home::imeFlag(bankfiles::ksDataFile(AppPath, filenum::kImeFlag)) ? kTrue : kFalse;
    setWindowTitle(AppTitle);
    moveTwips(LblCaption, 240, 120);
    LblCaption->setFontSize(scaledFontSize(10));
    LblCaption->setCaption(ModuleTitle);
    LblInfo(home::kVersionInfo)->setCaption(QStringLiteral("题库版本：V") + versionLine);

    // Every button shows the hand; the question-bank update is offered. Each
    // button loads the cursor: a missing one fails, and is told, for each.
    QCursor hand;
    const bool haveHand = vbpic::cursorFromFile(bankfiles::dataFile(homepic::kHandCursor), &hand);
    for (int i = 0; i < home::kButtons; ++i) {
        ClickBotn(i)->setMousePointer(99);
        if (haveHand) ClickBotn(i)->setMouseIconCursor(hand);
        else reportMissing(kTag, homepic::kHandCursor);
    }
    ClickBotn(0)->hide();
    ClickBotn(1)->hide();
    ClickBotn(home::button::kUpdate)->show();

    // The info line's style and places.
    const QColor infoColour = vbColor(uint32_t(vb::CLng(vb::Val(MakerInfo[makerinfo::kInfoLabelColour])).value_or(0)));
    for (int k = 0; k <= 3; ++k) {
        VbLabel *l = LblInfo(k);
        l->setFontSize(scaledFontSize(9));
        l->setForeColor(infoColour);
        const double left = vb::Val(MakerInfo[size_t(makerinfo::kFirstInfoLabelLeft + k)]) * twips::scaleX();
        moveWindowTwips(l, left, twips::sy(8670));
    }

    // The paper table's counts and the saved random papers (a change of them
    // left half done completed first, so the rows read stay in step).
    progress::settlePapers(AppPath);
    m_head = home::readTableHead(bankfiles::paperTableFile(DataDir));
    PaperCount = int16_t(m_head.paperCount);
    UnitCount = int16_t(m_head.unitCount);
    RandomPaperCount = int(progress::readRandomPapers(AppPath).size());

    // The pages.
    layoutHomePage();
    refreshUnits();
    layoutUnitPage();
    ClickBotn_Click(home::kAllUnitsButton);
    layoutPaperPage();
    ClickBotn_Click(home::kSprintCategory);
    layoutListPages();
    layoutHelpPage();
    ClickBotn_Click(32);
}

int &FrmFengmian::quietTidyUps()
{
    static int depth = 0;
    return depth;
}

void FrmFengmian::refreshUnits()
{
    using namespace ModData;
    bool writeFailed = false;
    const QString file = bankfiles::ksDataFile(AppPath, filenum::kUnitProgress);
    const home::ProgressRefresh r = home::refreshProgress(file, m_head, &writeFailed);
    if (writeFailed) {
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("Cannot write ") + file);
        // The rewrite only tidies the lines up: when it fails nothing is
        // lost, and the next refresh tries again. The start's build tells
        // it once (a link or a read-only file in the way of every save);
        // after a session, whose end told its own saves, or a deletion,
        // which told its own, another box would only repeat it, or claim a
        // failed save where nothing was to be saved.
        if (quietTidyUps() == 0) progress::noticeWriteFailed(file);
    }
    m_units = r.units;
    for (size_t u = 0; u < m_units.size(); ++u) {
        UnitTable[u][2] = QString::number(m_units[u].count);
        UnitTable[u][3] = QString::number(m_units[u].notLearned);
        UnitTable[u][4] = m_units[u].flags;
    }
}

void FrmFengmian::layoutHomePage()
{
    using namespace ModData;
    using namespace home::button;
    for (int i = 0; i <= kLastOwnFace; ++i) loadFace(ClickBotn(i), i, kTag);

    const double right = widthTwips(this);
    placeWindowTwips(ClickBotn(kMinimise), right - twips::sx(kMinimiseFromRight), twips::sy(90), twips::sx(330),
                     twips::sy(330));
    placeWindowTwips(ClickBotn(kExit), right - twips::sx(kExitFromRight), twips::sy(90), twips::sx(330),
                     twips::sy(330));
    ClickBotn(homepage::kMinimise)->setGeometry(ClickBotn(kMinimise)->geometry());
    ClickBotn(homepage::kExit)->setGeometry(ClickBotn(kExit)->geometry());
    for (int i : kHidden) ClickBotn(i)->hide();

    if (vb::Trim(MakerInfo[makerinfo::kHomeButtonLayout]) == QStringLiteral("2")) {
        ClickBotn(kUnits)->placeTwips(2400, 3000, 2250, 2250);
        ClickBotn(kPapers)->placeTwips(6900, 3000, 2250, 2250);
        ClickBotn(kFavourites)->hide();
        ClickBotn(kWrongBook)->hide();
        for (int i = 17; i <= 21; ++i) {
            placeTwips(LblInfo(i), 1440 + 1590 * ((i + 1) % 2), 6840 + 600 * ((i - 17) / 2), 1380, 300);
            LblInfo(i)->setCaption(QString());
            LblInfo(i)->show();
        }
        placeTwips(LblInfo(home::kAboutLinkArea), 480, 6570, 2820, 300);
    } else {
        for (int i = kUnits; i <= kWrongBook; ++i) ClickBotn(i)->placeTwips(750 + 2700 * (i - kUnits), 3840, 2250, 2400);
        for (int i = 17; i <= 21; ++i) LblInfo(i)->hide();
    }

    ClickBotn(kUpdate)->placeTwips(7800, 7320, 540, 825);
    ClickBotn(kHelp)->placeTwips(9720, 7320, 540, 825);
    ClickBotn(kWebLink)->placeTwips(10680, 7320, 540, 825);
    for (int i = homepage::kHome; i <= homepage::kWrongBook; ++i)
        ClickBotn(i)->placeTwips(225 + 1305 * (i - homepage::kHome), 435, 1230, 1200);
    ClickBotn(kStartUnit)->placeTwips(9000, 5880, 1800, 600);
    ClickBotn(kNewRandomPaper)->placeTwips(9750, 5850, 1800, 600);
    ClickBotn(kStartFavourites)->placeTwips(8880, 2310, 1800, 600);
    ClickBotn(kClearFavourites)->placeTwips(6240, 3300, 1200, 375);
    ClickBotn(kStartWrongBook)->placeTwips(8880, 2310, 1800, 600);
    ClickBotn(kClearWrongBook)->placeTwips(6240, 3300, 1200, 375);
}

void FrmFengmian::layoutHelpPage()
{
    moveWindowTwips(PicHelpLeft, leftTwips(PicUnitLeft), topTwips(PicUnitLeft));
    PicHelpLeft->loadPicture(bankfiles::dataFile(homepic::kUnitLeft));
    for (int t = 0; t < home::kHelpTopics; ++t) ClickBotn(32 + t)->placeTwips(15, 15 + 750 * t, 2700, 750);
    placeTwips(WebHelpCON, 2880, 870, 9090, 5880);
    WebHelpCON->setMissingText(QStringLiteral("<p>本主题的帮助文件缺失。</p>"));
    LlbHelpCAP->setFontSize(scaledFontSize(20));
    LlbHelpCAP->setCaption(QString());
    LlbHelpCAP->setVbAlignment(2);   // centred
    moveTwips(LlbHelpCAP, 6960, 240);
}

void FrmFengmian::showHelpTopic(int topic)
{
    static const char16_t *const kTitles[] = {u"软件介绍", u"备考指南", u"考试大纲", u"答题技巧", u"常见问题"};
    if (topic < 0 || topic >= home::kHelpTopics) return;
    for (int i = 32; i <= 36; ++i) ClickBotn(i)->setButtonEnabled(true);
    // The title sizes itself to the caption from its left at 6960.
    LlbHelpCAP->setCaption(QString::fromUtf16(kTitles[topic]));
    ClickBotn(32 + topic)->setButtonEnabled(false);
    // Whether the page could be read is not examined: a missing file shows
    // the browser's note, and nothing is reported.
    WebHelpCON->navigate(home::helpFile(ModData::DataDir, topic));
}

void FrmFengmian::WebHelpCON_LinkClicked(const QUrl &link)
{
    const home::HelpLink to = home::helpLink(link, ModData::DataDir);
    switch (to.kind) {
    case home::HelpLink::Kind::None: return;
    case home::HelpLink::Kind::Web: openWebLink(link.toString()); return;
    case home::HelpLink::Kind::Topic: {
        // The page follows the link; the title and the topic buttons keep
        // naming the topic the candidate chose.
        const QString file = home::helpFile(ModData::DataDir, to.topic);
        if (file != WebHelpCON->currentFile()) WebHelpCON->navigate(file, to.fragment);
        else if (!to.fragment.isEmpty()) WebHelpCON->scrollToAnchor(to.fragment);
        return;
    }
    }
}
