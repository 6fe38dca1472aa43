// The paper page: four categories, 30 paper rows (20 fixed papers, 10 saved
// random papers) with their last time, best score and wrong count, the
// start of a paper under examination conditions, a new random paper, and
// the rows' two links: the practice of a paper's wrong questions and the
// deletion of a saved random paper.
#include "home/frmfengmian.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "home/frmupdata.h"
#include "platform/vbpicture.h"
#include "platform/vbtimer.h"
#include "session/examrules.h"
#include "session/paperline.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/randompapers.h"
#include "session/sessionstart.h"
#include "shell/frmqhmsgbox.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <algorithm>

namespace {

const QString kTag = QStringLiteral("fengmaincsh");

constexpr uint32_t kSprintTitle = 0xE97F0C;
constexpr uint32_t kPlainTitle = 0x333333;
constexpr uint32_t kLink = 0x0000E0;
constexpr uint32_t kGrey = 0x666666;

// A random paper's set lands in the shared slot: its index is what the
// slot leaves after the kind.
constexpr int16_t kRandomPaperIndex = int16_t(setslot::kShared - setkind::kRandomPaper);

// A paper starts with no question done or visited, none learned before.
void presetPaperStates()
{
    using namespace ModData;
    for (int q = 1; q <= paperline::kCodes; ++q) {
        TmDone[size_t(q)] = QStringLiteral("F");
        TmState[size_t(q)] = 0;
    }
}
constexpr uint32_t kNotice = 0x404040;

VbLabel *rowLabel(QWidget *page, const QString &name, int row, uint32_t colour)
{
    auto *l = new VbLabel(page, QStringLiteral("%1_%2").arg(name).arg(row));
    l->setAutoSize(true);
    l->setBackStyle(0);
    l->setForeColor(vbColor(colour));
    return l;
}

// Texts that follow each other on a row keep this much apart.
int textGap()
{
    return twips::xPx(45);
}

// The frame's blanks are meant to hold the score, but this platform's blanks
// are far narrower than its digits. So the frame shows its caption only up
// to the score, and "分" is a label of its own that follows the score. The
// score keeps its place unless it and "分" would reach the wrong-question
// link; then it moves left, at most to the colon.
VbLabel *fenLabel(QWidget *page, int row)
{
    return page->findChild<VbLabel *>(QStringLiteral("LblShiJuanFen_%1").arg(row), Qt::FindDirectChildrenOnly);
}

void fitScore(VbLabel *frame, VbLabel *score, VbLabel *fen, const VbLabel *link)
{
    const QFontMetrics fm(frame->font());
    const int gap = textGap();
    const int colonEnd = frame->x() + fm.horizontalAdvance(frame->caption().section(QLatin1Char(' '), 0, 0));
    const int latest = link->x() - gap - fen->width() - gap - score->width();
    score->move(std::max(colonEnd, std::min(score->x(), latest)), score->y());
    frame->resize(score->x() - frame->x(), fm.height());
    fen->move(score->x() + score->width() + gap, frame->y());
}

// A label that would run under the control right of it takes smaller type,
// half a point at a time, down to two points less.
void fitBefore(VbLabel *label, const QWidget *next)
{
    const double size = label->font().pointSizeF();
    for (double pt = size; pt >= size - 2 && label->x() + label->width() + textGap() > next->x(); pt -= 0.5)
        label->setFontSize(pt);
}

void tellTooFewQuestions(int questions)
{
    FrmQHMSGBOX::ask(QStringLiteral("生成随机试卷"), FrmQHMSGBOX::informationIcon(),
                     QStringLiteral("\r\n\r\n题库中共有%1道题，不足40道，\r\n无法生成随机试卷。").arg(questions));
}

void tellNoWrongQuestions()
{
    FrmQHMSGBOX::ask(QStringLiteral("没有生成错题"), FrmQHMSGBOX::questionIcon(),
                     QStringLiteral("\r\n\r\n\r\n你可能是还没有做本套试题，或者上次得分为0。\r\n请点“开始考试”做本套试题。"));
}

// A row's wrong-question list: the first line of its file. A folder of that
// name is no file: the row has no wrong questions, and nothing is told.
QString paperWrongLine(const QString &appPath, int row)
{
    if (QFileInfo(bankfiles::paperWrongFile(appPath, row)).isDir()) return {};
    return progress::readPaperWrong(appPath, row);
}

void tellIncompletePaper()
{
    FrmQHMSGBOX::ask(QStringLiteral("开始考试"), FrmQHMSGBOX::informationIcon(),
                     QStringLiteral("\r\n\r\n这套试卷的题目不完整，无法开始考试。\r\n请更新题库后再试。"));
}

}  // namespace

void FrmFengmian::createPaperPage()
{
    PicKaCHLeft = new VbPicture(PicKaCH, QStringLiteral("PicKaCHLeft"));
    ImgSuiJi = new VbPicture(PicKaCH, QStringLiteral("ImgSuiJi"));
    ImgSuiJi->hide();
    LblNoHis = rowLabel(PicKaCH, QStringLiteral("LblNoHis"), 0, kNotice);
    LblNoHis->setObjectName(QStringLiteral("LblNoHis"));
    LblNoHis->setCaption(QStringLiteral("您还没有练习过随机试卷！"));
    LblNoHis->hide();
    for (int r = 0; r < paperline::kRows; ++r) {
        auto *card = new VbPicture(PicKaCH, QStringLiteral("ImgShiJuan_%1").arg(r));
        card->hide();
        ImgShiJuan.set(r, card);
        LblShiJuanBiao.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanBiao"), r, kPlainTitle));
        LblShiJuanBiao(r)->setFontBold(true);
        LblShiJuanTime.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanTime"), r, kGrey));
        LblShiJuanSSSS.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanSSSS"), r, kGrey));
        LblShiJuanSSSS(r)->setAutoSize(false);
        LblShiJuanSSSS(r)->setCaption(QStringLiteral("最好成绩：    分"));
        VbLabel *fen = rowLabel(PicKaCH, QStringLiteral("LblShiJuanFen"), r, kGrey);
        fen->setCaption(QStringLiteral("分"));
        fen->hide();
        LblShiJuanScore.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanScore"), r, kSprintTitle));
        LblShiJuanScore(r)->setFontBold(true);
        LblShiJuanCCC.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanCCC"), r, kLink));
        LblShiJuanCCC(r)->setCaption(QStringLiteral("错题复习"));
        LblShiJuanCuoTi.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanCuoTi"), r, kGrey));
        LblShiJuanDel.set(r, rowLabel(PicKaCH, QStringLiteral("LblShiJuanDel"), r, kSprintTitle));
        for (VbLabel *l : {LblShiJuanBiao(r), LblShiJuanTime(r), LblShiJuanSSSS(r), LblShiJuanScore(r),
                           LblShiJuanCCC(r), LblShiJuanCuoTi(r), LblShiJuanDel(r)})
            l->hide();
    }
    LblShiJuanCCC.connectIndexed(&VbEvents::Click, this, [this](int row) { LblShiJuanCCC_Click(row); });
    LblShiJuanDel.connectIndexed(&VbEvents::Click, this, [this](int row) { LblShiJuanDel_Click(row); });
}

void FrmFengmian::layoutPaperPage()
{
    using namespace ModData;
    moveWindowTwips(PicKaCHLeft, leftTwips(PicUnitLeft), topTwips(PicUnitLeft));
    PicKaCHLeft->loadPicture(bankfiles::dataFile(homepic::kUnitLeft));
    for (int k = home::kSprintCategory; k <= home::kSavedRandomCategory; ++k)
        ClickBotn(k)->placeTwips(15, 15 + (k - home::kSprintCategory) * 750, 2700, 750);

    LastSprintRow = home::lastSprintRow(PaperCount);
    // History: the never-examined values, then the file's lines over them.
    const QString historyFile = progress::PaperHistory::path(AppPath);
    PaperHistory = progress::PaperHistory::read(historyFile);
    if (PaperHistory.notOpened()) {
        if (QFileInfo::exists(historyFile))
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("无法打开文件: ") + historyFile);
        else
            reportMissing(kTag, historyFile);
    } else if (PaperHistory.unreadable()) {
        // The reader tells the damage as such; the page tells it failed to read it.
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("文件已损坏: ") + historyFile);
    }

    const QString card = bankfiles::dataFile(homepic::kPaperCard);
    const bool haveCard = vbpic::readHeader(card, nullptr, nullptr);
    QCursor hand;
    const bool haveHand = vbpic::cursorFromFile(bankfiles::dataFile(homepic::kHandCursor), &hand);
    const double small = scaledFontSize(9);
    for (int r = 0; r < paperline::kRows; ++r) {
        const home::RowKind kind = home::rowKind(r, LastSprintRow);
        const double left = home::cardLeft(r);
        const double top = home::cardTop(r, LastSprintRow);
        VbPicture *img = ImgShiJuan(r);
        placeTwips(img, left, top, 4410, 1200);
        // Every card loads the picture: a missing one fails, and is told, for each.
        if (haveCard) img->loadPicture(card);
        else reportMissing(kTag, homepic::kPaperCard);
        img->setVisible(kind == home::RowKind::Sprint);

        VbLabel *title = LblShiJuanBiao(r);
        title->setCaption(home::paperTitle(r, LastSprintRow));
        title->setForeColor(vbColor(kind == home::RowKind::Sprint ? kSprintTitle : kPlainTitle));
        title->setFontSize(scaledFontSize(10));
        moveTwips(title, left + 120, top + 210);
        VbLabel *fen = fenLabel(PicKaCH, r);
        for (VbLabel *l : {LblShiJuanTime(r), LblShiJuanSSSS(r), LblShiJuanScore(r), LblShiJuanCCC(r),
                           LblShiJuanCuoTi(r), LblShiJuanDel(r), fen})
            l->setFontSize(small);
        moveTwips(LblShiJuanTime(r), left + 120, top + 555);
        moveTwips(LblShiJuanSSSS(r), left + 120, top + 870);
        LblShiJuanScore(r)->setVbAlignment(2);
        moveTwips(LblShiJuanScore(r), left + 1140, top + 870);
        moveTwips(LblShiJuanCCC(r), left + 1800, top + 870);
        moveTwips(LblShiJuanCuoTi(r), left + 2520, top + 870);
        moveTwips(LblShiJuanDel(r), left + 1800, top + 225);
        // Each link loads the cursor, as each card its picture.
        for (VbLabel *link : {LblShiJuanCCC(r), LblShiJuanDel(r)}) {
            if (haveHand) link->setMouseIcon(hand);
            else reportMissing(kTag, homepic::kHandCursor);
        }
        LblShiJuanDel(r)->setCaption(kind == home::RowKind::Random ? QStringLiteral("删除试卷") : QString());
        ClickBotn(70 + r)->placeTwips(left + 3000, top + 630, 1275, 450);

        const int wrong = home::wrongCount(paperWrongLine(AppPath, r));
        LblShiJuanCuoTi(r)->setCaption(QStringLiteral("(%1)").arg(wrong));
        LblShiJuanTime(r)->setCaption(home::timeCaption(PaperHistory.time(r)));
        LblShiJuanScore(r)->setCaption(PaperHistory.bestScore(r));
        fitScore(LblShiJuanSSSS(r), LblShiJuanScore(r), fen, LblShiJuanCCC(r));
        fitBefore(LblShiJuanTime(r), ClickBotn(70 + r));
    }

    moveTwips(ImgSuiJi, 2730, 90);
    if (!ImgSuiJi->loadPicture(bankfiles::dataFile(homepic::kRandomPaper)))
        reportMissing(kTag, homepic::kRandomPaper);
    ImgSuiJi->hide();
    ClickBotn(home::button::kNewRandomPaper)->hide();
    LblNoHis->setFontSize(scaledFontSize(20));
    moveTwips(LblNoHis, 4680, 2160);
    LblNoHis->hide();
}

void FrmFengmian::showCategory(int category)
{
    LblNoHis->hide();
    for (int k = home::kSprintCategory; k <= home::kSavedRandomCategory; ++k) ClickBotn(k)->setButtonEnabled(true);
    ClickBotn(category)->setButtonEnabled(false);
    const home::RowRange rows = home::categoryRows(category, LastSprintRow, ModData::PaperCount, RandomPaperCount);
    const int face = category == home::kSprintCategory ? homepic::kSprintStartFace : homepic::kPaperStartFace;
    for (int r = 0; r < paperline::kRows; ++r) {
        const bool shown = rows.contains(r);
        ImgShiJuan(r)->setVisible(shown);
        if (shown) loadFace(ClickBotn(70 + r), face, QStringLiteral("clickbotn"));
    }
    if (category == home::kSavedRandomCategory) LblNoHis->setVisible(RandomPaperCount == 0);
    ImgSuiJi->setVisible(category == home::kNewRandomCategory);
    ClickBotn(home::button::kNewRandomPaper)->setVisible(!ImgSuiJi->isHidden());
    for (int r = 0; r < paperline::kRows; ++r) {
        const bool shown = !ImgShiJuan(r)->isHidden();
        for (QWidget *w : {static_cast<QWidget *>(LblShiJuanBiao(r)), static_cast<QWidget *>(LblShiJuanTime(r)),
                           static_cast<QWidget *>(LblShiJuanSSSS(r)), static_cast<QWidget *>(LblShiJuanScore(r)),
                           static_cast<QWidget *>(LblShiJuanCCC(r)), static_cast<QWidget *>(LblShiJuanCuoTi(r)),
                           static_cast<QWidget *>(LblShiJuanDel(r)), static_cast<QWidget *>(fenLabel(PicKaCH, r)),
                           static_cast<QWidget *>(ClickBotn(70 + r))})
            w->setVisible(shown);
    }
}

void FrmFengmian::startPaper(int row)
{
    using namespace ModData;
    if (row < 0 || row >= paperline::kRows) return;
    // The paper's line, read as the score report will read it again.
    const bool fixed = row < paperline::kFixedRows;
    const std::optional<QString> line = paperline::read(DataDir, AppPath, row);
    if (!line) {
        errorhook::raise(QStringLiteral("clickbotn"), errorhook::kInvalidCall,
                         QStringLiteral("Paper row %1 has no 40 valid codes").arg(row));
        tellIncompletePaper();
        return;
    }
    const QString &codes = *line;
    const int16_t kind = fixed ? setkind::kFixedPaper : setkind::kRandomPaper;
    const int16_t index = fixed ? int16_t(row) : kRandomPaperIndex;
    if (!questionset::InitShiTi(codes, int16_t(kind + index))) return;
    if (TmCount != paperline::kCodes) {
        tellIncompletePaper();
        return;
    }
    CurPaper = int16_t(row);
    SetKind = kind;
    SetIndex = index;
    KsModel = ksmodel::kExamination;
    CurTmNo = 1;
    presetPaperStates();
    session::startLianXi();
}

void FrmFengmian::newRandomPaper()
{
    using namespace ModData;
    PicAd->show();
    std::vector<int> counts;
    int questions = 0;
    for (const home::UnitRow &row : m_units) {
        counts.push_back(row.count);
        questions += row.count;
    }
    // The draw and the paper's time follow the program's clock.
    const QDateTime drawn = VbClock::currentDateTime();
    QRandomGenerator generator(quint32(drawn.toMSecsSinceEpoch()));
    const auto codes = home::drawRandomPaper(counts, [&generator] { return generator.generateDouble(); });
    if (!codes) {
        tellTooFewQuestions(questions);
        return;
    }
    // The set is built and whole before any saved paper moves.
    if (!questionset::InitShiTi(*codes, setslot::kShared)) return;
    if (TmCount != paperline::kCodes) {
        tellIncompletePaper();
        return;
    }
    const QString time = drawn.toString(QString::fromUtf16(examrules::kTimeFormat));
    QStringList missing;
    const bool saved = progress::addRandomPaper(AppPath, *codes, time, &missing);
    // A list that could not move: the row it moves to starts without one.
    for (const QString &file : missing)
        reportMissing(QStringLiteral("clickbotn"), file);
    if (!saved) return;   // the candidate was told
    CurPaper = int16_t(progress::kFirstRandomRow);
    KsModel = ksmodel::kExamination;
    CurTmNo = 1;
    SetIndex = kRandomPaperIndex;
    SetKind = setkind::kRandomPaper;
    presetPaperStates();
    session::startLianXi();
}

void FrmFengmian::LblShiJuanCCC_Click(int row)
{
    using namespace ModData;
    if (row < 0 || row >= paperline::kRows) return;
    if (FrmUpdata::refuseWhileUpdating()) return;
    saveWaitingBeforeAStart();
    const QString codes = paperWrongLine(AppPath, row);
    if (question::codeCount(codes) == 0) {
        tellNoWrongQuestions();
        return;
    }
    if (!questionset::InitShiTi(codes, setslot::kShared)) return;
    if (TmCount < 1) {   // no code of the list names a question of the bank
        tellNoWrongQuestions();
        return;
    }
    // TmCount stays as the assembly left it: the questions it could build.
    CurPaper = int16_t(row);
    KsModel = ksmodel::kPractice;
    CurTmNo = 1;
    SetKind = setkind::kPaperWrong;
    SetIndex = int16_t(setslot::kShared - setkind::kPaperWrong);
    questionset::presetStates(QString());
    session::startLianXi();
}

void FrmFengmian::LblShiJuanDel_Click(int row)
{
    using namespace ModData;
    if (row < progress::kFirstRandomRow || row >= progress::kFirstRandomRow + RandomPaperCount) return;
    if (FrmQHMSGBOX::ask(QStringLiteral("删除试卷"), FrmQHMSGBOX::questionIcon(),
                         QStringLiteral("\r\n\r\n\r\n您确实要删除本套随机试题吗？")) != FrmQHMSGBOX::kOk)
        return;
    const QString tag = QStringLiteral("lblshijuandel");
    // A file gone since the page was built reads as empty and is written
    // anew. Told in the order the deletion meets them: the saved papers, the
    // lists that could not move up (their rows are left without one), the
    // history.
    const QString papersFile = bankfiles::ksDataFile(AppPath, filenum::kRandomPapers);
    const QString historyFile = progress::PaperHistory::path(AppPath);
    const bool historyGone = !QFileInfo::exists(historyFile);
    if (!QFileInfo::exists(papersFile)) reportMissing(tag, papersFile);
    // A change that could not be written was told; the page shows the files as they are.
    QStringList missing;
    progress::deleteRandomPaper(AppPath, row, RandomPaperCount, &missing);
    for (const QString &file : missing) reportMissing(tag, file);
    if (historyGone) reportMissing(tag, historyFile);
    const QuietTidyUp quiet;
    FengMainCsh();
}
