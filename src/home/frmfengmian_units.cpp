// The unit page: the unit list in two pages, the progress panel with its two
// bars, the three filters and the start of a unit practice.
#include "home/frmfengmian.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/twips.h"
#include "session/papertable.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "shell/frmqhmsgbox.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Errors raised while the page is being built carry kTag; those raised from click handlers, such
// as showListPage and chooseUnitFilter, carry kClickTag.
const QString kTag = QStringLiteral("fengmaincsh");
const QString kClickTag = QStringLiteral("clickbotn");

// Loads the named data file into the picture. On failure it raises a file-not-found error under
// the given tag and returns false. The callers ignore the result, so the layout carries on without
// that picture.
bool loadInto(VbPicture *p, const QString &name, const QString &tag)
{
    if (p->loadPicture(bankfiles::dataFile(name))) return true;
    errorhook::raise(tag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + name);
    return false;
}

// The bars belong to the window: a vertical gradient, stretched to the bar.
QImage barPicture(const QColor &top, const QColor &bottom)
{
    // The gradient axis runs along the 30-pixel width. Colour goes from top at the left edge,
    // through a lighter band at 45%, to bottom at the right edge. Because the bar stretches the
    // image, the band keeps its relative place at any bar height.
    QImage img(30, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 30, 0);
    g.setColorAt(0, top);
    g.setColorAt(0.45, top.lighter(120));
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(bottom.darker(120));
    // The rectangle is shrunk by one pixel so that its right and bottom edges land on the image's
    // last column and row.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

// Used only by startUnit. It reports the paper table file as damaged, then shows the bank-damaged
// text in an information box titled with the unit practice caption.
void tellDamagedTable()
{
    const QString table = bankfiles::paperTableFile(ModData::DataDir);
    textfile::reportDamaged(table);
    FrmQHMSGBOX::ask(QStringLiteral("单元练习"), FrmQHMSGBOX::informationIcon(), questionset::bankDamagedText(table));
}

}  // namespace

// Every widget here is a child of PicTiKu. The two bars get their generated pictures once, and
// showProgress later only moves and resizes them. The five labels size themselves to their
// captions on a transparent back: label 0 is the bold heading, 1 is the selection's title, and 2
// to 4 are the total, learned and not-learned counts.
void FrmFengmian::createUnitPage()
{
    PicUnitLeft = new VbPicture(PicTiKu, QStringLiteral("PicUnitLeft"));
    imgPicIII = new VbPicture(PicTiKu, QStringLiteral("imgPicIII"));
    ImgUnitGezi = new VbPicture(PicTiKu, QStringLiteral("ImgUnitGezi"));
    ImgUnitD = new VbPicture(PicTiKu, QStringLiteral("ImgUnitD"), VbPicture::Fit::Stretch);
    ImgUnitC = new VbPicture(PicTiKu, QStringLiteral("ImgUnitC"), VbPicture::Fit::Stretch);
    ImgUnitD->setPicture(barPicture(QColor(0x3c, 0xa0, 0x6a), QColor(0x1f, 0x6b, 0x44)));
    ImgUnitC->setPicture(barPicture(QColor(0xf0, 0x9a, 0x3e), QColor(0xc0, 0x64, 0x14)));
    for (int i = 0; i <= 4; ++i) {
        auto *l = new VbLabel(PicTiKu, QStringLiteral("LblUnitDQCAP_%1").arg(i));
        l->setAutoSize(true);
        l->setBackStyle(0);
        // The counts keep the design's type, unscaled.
        l->setFontName(QStringLiteral("宋体"));
        // Labels 0 and 1 get their scaled sizes later, in layoutUnitPage.
        if (i >= 2) l->setFontSize(9.75);
        LblUnitDQCAP.set(i, l);
    }
    LblUnitDQCAP(0)->setFontBold(true);
    LblUnitDQCAP(0)->setCaption(QStringLiteral("学习进度信息"));
    // The design height of the list's column, until its picture is loaded.
    resizeTwips(PicUnitLeft, 2730, 6870);
}

void FrmFengmian::layoutUnitPage()
{
    using namespace ModData;
    // The list's column stands on the page's foot, by its height before the load.
    moveWindowTwips(PicUnitLeft, 0, heightTwips(PicTiKu) - heightTwips(PicUnitLeft) - twips::sy(30));
    loadInto(PicUnitLeft, homepic::kUnitLeft, kTag);

    // Buttons 50 to 69 are units 0 to 19, ten per list page. Rows repeat every ten, so k=63 (unit
    // 13) sits at 870+525*3=2445, level with k=53. The second page, 60 to 69, starts hidden.
    for (int k = 50; k <= 69; ++k) {
        const int u = k - 50;
        qhyfButton *b = ClickBotn(k);
        b->placeTwips(15, 870 + 525 * (u % 10), 2700, 525);
        b->setFontSize(scaledFontSize(9));
        b->setForeColor(Qt::black);
        // Captions padded to one column count: they line up only when
        // centred by columns.
        b->setCentredByColumns(true);
        b->setCaption(home::unitCaption(u, UnitTable[size_t(u)][1]));
        loadFace(b, homepic::kUnitFace, kTag);
        if (k >= 60) b->hide();
    }
    ClickBotn(home::kAllUnitsButton)->placeTwips(15, 0, 2700, 870);
    loadFace(ClickBotn(home::kAllUnitsButton), homepic::kAllUnitsFace, kTag);
    // A value of -1 means no single unit is chosen; startUnit refuses to start in that state.
    CurUnit = -1;

    qhyfButton *first = ClickBotn(47);
    qhyfButton *second = ClickBotn(48);
    first->placeTwips(150, 6270, 1185, 555);
    second->placeTwips(1365, 6270, 1185, 555);
    first->setCaption(QStringLiteral("1-10单元"));
    // For example, with UnitCount 14 the caption reads "11-14单元". When there are 10 or fewer
    // units, the block below disables and blanks this button, and the first button reads, for
    // example, "1-7单元".
    second->setCaption(QStringLiteral("11-%1单元").arg(UnitCount));
    loadFace(first, homepic::kCurrentListPageFace, kTag);
    loadFace(second, homepic::kOtherListPageFace, kTag);
    for (qhyfButton *b : {first, second}) {
        b->setForeColor(Qt::white);
        b->setFontSize(scaledFontSize(9));
    }
    second->setButtonEnabled(UnitCount > 10);
    if (UnitCount <= 10) {
        second->setCaption(QString());
        first->setCaption(QStringLiteral("1-%1单元").arg(UnitCount));
    }

    moveTwips(ImgUnitGezi, 2730, 1680);
    loadInto(ImgUnitGezi, homepic::kChartGrid, kTag);
    // Filter 0 practises the whole unit, 1 the learned questions and 2 the not-learned ones.
    // Button 37, the whole-unit filter, starts with its chosen face.
    UnitFilter = 0;
    // The three filter buttons are 1500 twips apart: 37 at 4485, 38 at 5985 and 39 at 7485.
    for (int k = 37; k <= 39; ++k) ClickBotn(k)->placeTwips(4485 + 1500 * (k - 37), 5700, 900, 375);
    loadFace(ClickBotn(37), 37 + homepic::kChosenOffset, kTag);
    moveTwips(imgPicIII, 3150, 420);
    loadInto(imgPicIII, homepic::kPanelIcon, kTag);

    LblUnitDQCAP(1)->setFontSize(scaledFontSize(12));
    moveTwips(LblUnitDQCAP(1), 4245, 630);
    LblUnitDQCAP(0)->setFontSize(scaledFontSize(10));
    moveTwips(LblUnitDQCAP(0), 4245, 975);
    moveTwips(LblUnitDQCAP(2), 4590, 1740);
    // The bars' lefts; their heights come with the selection.
    showProgress(0, 0, -1);
}

// Shows the total, learned (count minus notLearned) and not-learned counts. home::barHeights gives
// each bar's height; each bar's foot stays at kBarBase and its top rises with the height. Each
// number floats 240 twips above its bar's top and 240 in from its left. A negative pressed value
// leaves the buttons alone. Otherwise every button from the all-units one to 69 is enabled and the
// pressed one is disabled, marking the current choice.
void FrmFengmian::showProgress(int count, int notLearned, int pressed)
{
    LblUnitDQCAP(2)->setCaption(QString::number(count) + QStringLiteral("题"));
    LblUnitDQCAP(3)->setCaption(QString::number(count - notLearned) + QStringLiteral("题"));
    LblUnitDQCAP(4)->setCaption(QString::number(notLearned) + QStringLiteral("题"));
    const home::Bars bars = home::barHeights(count, notLearned);
    placeTwips(ImgUnitD, 5910, home::kBarBase - bars.learned, 900, bars.learned);
    placeTwips(ImgUnitC, 7410, home::kBarBase - bars.notLearned, 900, bars.notLearned);
    moveTwips(LblUnitDQCAP(3), 5910 + 240, home::kBarBase - bars.learned - 240);
    moveTwips(LblUnitDQCAP(4), 7410 + 240, home::kBarBase - bars.notLearned - 240);
    if (pressed < 0) return;
    for (int k = home::kAllUnitsButton; k <= 69; ++k) ClickBotn(k)->setButtonEnabled(true);
    ClickBotn(pressed)->setButtonEnabled(false);
}

// Totals every refreshed unit row, so the panel shows the whole bank. CurUnit -1 makes startUnit
// ask for a unit.
void FrmFengmian::selectAllUnits()
{
    CurUnit = -1;
    LblUnitDQCAP(1)->setCaption(QStringLiteral("所有题库中题目"));
    int count = 0, notLearned = 0;
    for (const home::UnitRow &row : m_units) {
        count += row.count;
        notLearned += row.notLearned;
    }
    showProgress(count, notLearned, home::kAllUnitsButton);
}

// Out-of-range units are ignored. The list first turns to the page that holds the unit's button:
// unit 12 turns to page 1, where button 62 is shown.
void FrmFengmian::selectUnit(int unit)
{
    if (unit < 0 || unit >= home::kMaxUnits) return;
    CurUnit = unit;
    showListPage(unit < 10 ? 0 : 1);
    LblUnitDQCAP(1)->setCaption(QStringLiteral("第%1单元 ").arg(unit + 1) + ModData::UnitTable[size_t(unit)][1]);
    // A unit with no refreshed row shows a default row's counts.
    const home::UnitRow row = size_t(unit) < m_units.size() ? m_units[size_t(unit)] : home::UnitRow{};
    showProgress(row.count, row.notLearned, home::kFirstUnitButton + unit);
}

// Page 0 shows buttons 50 to 59 and page 1 shows 60 to 69. Buttons from 50+UnitCount up are then
// hidden whatever the page: with 14 units, 64 to 69 stay hidden.
void FrmFengmian::showListPage(int page)
{
    loadFace(ClickBotn(47), page == 0 ? homepic::kCurrentListPageFace : homepic::kOtherListPageFace, kClickTag);
    loadFace(ClickBotn(48), page == 1 ? homepic::kCurrentListPageFace : homepic::kOtherListPageFace, kClickTag);
    for (int k = 50; k <= 69; ++k) ClickBotn(k)->setVisible((k < 60) == (page == 0));
    for (int k = 50 + ModData::UnitCount; k <= 69; ++k) ClickBotn(k)->hide();
}

// Button 37+filter gets its chosen face (k plus kChosenOffset), and the other two get their own
// face number k.
void FrmFengmian::chooseUnitFilter(int filter)
{
    UnitFilter = filter;
    for (int k = 37; k <= 39; ++k)
        loadFace(ClickBotn(k), k == 37 + filter ? k + homepic::kChosenOffset : k, kClickTag);
}

void FrmFengmian::startUnit()
{
    using namespace ModData;
    PicAd->show();
    // A bank has units, and a count for each: without them the paper table
    // is damaged, whatever the unit's line says.
    if (UnitCount <= 0 || (CurUnit >= 0 && !PaperTable::unitCountOn(m_head.unitCountsLine, CurUnit).readable)) {
        tellDamagedTable();
        return;
    }
    // With the all-units selection there is no single unit to practise, so the candidate is told
    // the unit count and asked to choose a unit.
    if (CurUnit < 0) {
        FrmQHMSGBOX::ask(QStringLiteral("单元练习"), FrmQHMSGBOX::informationIcon(),
                         QStringLiteral("\r\n本模块共有%1单元\r\n\r\n请先点击左边单元名称选择您要学习的单元，再点开始学习！")
                             .arg(UnitCount));
        return;
    }
    const int u = CurUnit;
    const home::UnitRow row = size_t(u) < m_units.size() ? m_units[size_t(u)] : home::UnitRow{};
    // The whole-unit path hands the unit's count and its flags to questionset.
    if (UnitFilter == 0) {
        // A whole unit without questions would open a practice of none.
        if (row.count <= 0) {
            FrmQHMSGBOX::ask(QStringLiteral("单元练习"), FrmQHMSGBOX::informationIcon(),
                             QStringLiteral("\r\n\r\n\r\n本单元没有题目！"));
            return;
        }
        KsModel = ksmodel::kPractice;
        CurTmNo = 1;
        SetKind = setkind::kWholeUnit;
        SetIndex = int16_t(u);
        questionset::setWholeUnit(u, row.count);
        questionset::presetStates(row.flags);
    } else {
        // Filter 1 selects the questions flagged 'T' and filter 2 those flagged 'F'. The list is
        // built from the unit's flags string, and an empty list means there is nothing of that
        // kind to practise.
        const bool learned = UnitFilter == 1;
        const QString list = home::unitCodeList(u, row.flags, learned ? u'T' : u'F');
        if (list.isEmpty()) {
            FrmQHMSGBOX::ask(QStringLiteral("章节练习"), FrmQHMSGBOX::informationIcon(),
                             learned ? QStringLiteral("\r\n\r\n\r\n您本部分没有已学题！")
                                     : QStringLiteral("\r\n\r\n\r\n您本部分没有未学题！"));
            return;
        }
        // A false return ends the start here, with no message from this method.
        if (!questionset::InitShiTi(list, setslot::kShared)) return;
        KsModel = ksmodel::kPractice;
        CurTmNo = 1;
        SetKind = learned ? setkind::kUnitLearned : setkind::kUnitNotLearned;
        SetIndex = int16_t(setslot::kShared - SetKind);
        CurPaper = int16_t(u);
        // Question numbers are 1-based. Each loaded question, up to the smaller of TmCount and
        // kMaxTm, gets the filter's mark: learned ones are done, not-learned ones are state 0.
        for (int k = 1; k <= TmCount && k <= kMaxTm; ++k) {
            TmDone[size_t(k)] = learned ? QStringLiteral("T") : QStringLiteral("F");
            TmState[size_t(k)] = learned ? tmstate::kDone : 0;
        }
    }
    // Runs only after the mode, set kind, index and question states have been set on both paths.
    session::startLianXi();
}
