// setData: the step layout, one named stage after another (layOutStep).
#include "workspace/frmmain.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/layoutrules.h"
#include "workspace/picturestore.h"
#include "workspace/tabrules.h"

namespace {

const QString kDefaultScreenshot = QStringLiteral("300000");
const QString kKeepPicture = QStringLiteral("888888");
const QString kNoPicture = QStringLiteral("000000");

// Geometry in window twips, one side at a time.
void setSizeTw(QWidget *w, double width, double height)
{
    placeWindowTwips(w, leftTwips(w), topTwips(w), width, height);
}

void copyRect(QWidget *to, const QWidget *from)
{
    if (to && from) to->setGeometry(from->geometry());
}

bool shown(const QWidget *w) { return w && !w->isHidden(); }

}  // namespace

bool FrmMain::validTm(int tm) { return tm >= 1 && tm <= ModData::kMaxTm; }

int FrmMain::questionStepCount() const
{
    const int tm = ModData::CurTmNo;
    if (!validTm(tm)) return 0;
    if (lineindex::lineCount(ModData::TmFile) >= tm) {
        const int n = layoutrules::stepCountOfQuestionLine(lineindex::lineUpTo(ModData::TmFile, tm).value_or(QString()));
        if (n > 0) return n;
    }
    if (tm < ModData::TmCount && tm < ModData::kMaxTm) {
        const int d = ModData::TmStepStart[std::size_t(tm + 1)] - ModData::TmStepStart[std::size_t(tm)];
        if (d > 0) return d;
    }
    return 0;
}

QString FrmMain::readStepRecord()
{
    const int tm = ModData::CurTmNo;
    if (!validTm(tm)) return {};
    const int count = questionStepCount();
    int step = ModData::CurStepNo;
    // A question never reads another question's records.
    if (step < 1) step = 1;
    if (count > 0 && step > count) step = count;
    const int start = ModData::TmStepStart[std::size_t(tm)];
    const int lines = lineindex::lineCount(ModData::StepFile);
    if (lines <= 0 || start < 1 || start > lines) return {};
    return steprecord::readStepLine(ModData::StepFile, start + step - 1);
}

void FrmMain::setData()
{
    // The answer boxes the layout fills are judged when it is done, so a
    // check never runs against a half-laid-out screen.
    ++m_layoutDepth;
    layOutStep();
    if (--m_layoutDepth == 0) judgeLayoutChanges();
}

void FrmMain::layOutStep()
{
    const bool firstStep = ModData::CurStepNo == 1;
    resetForStep(firstStep);
    readCurrentStep();
    const StepRecord rec(ModData::StepLine);
    parkDialogTabs();
    placePictures(rec, firstStep);
    placeAnswerBox(rec);
    placeHint(rec);
    placeMainHotspot(rec);
    placeTabStrip(rec);
    placeBackHotspot(rec);
    placeSecondHotspot(rec);
    applyStepCode(rec);
    placeListBox(rec);
    checkFrames(rec);
    placeRibbon(rec);
    finishLayout(rec);
}

void FrmMain::resetForStep(bool firstStep)
{
    LblSuccess->hide();
    ShapeMenu->hide();
    ShapeMenu2->hide();
    Shape1J->hide();
    windowOrder();
    moveTwips(Pic1J, 30000, 30000);
    const int slot = ModData::SetKind + ModData::SetIndex;
    ModData::StepFile = bankfiles::setStepFile(ModData::DataDir, slot);
    ModData::TmFile = bankfiles::setTmFile(ModData::DataDir, slot);
    Shape6->hide();
    m_band.stepLaidOut();
    Text1->setFontSize(scaledFontSize(9));
    Text2->setFontSize(scaledFontSize(9));
    if (firstStep) {
        PicMenu->hide();
        RibbonTab = 1;
    }
    Label4->setMousePointer(0);
    Label2->setCaption(QString());
}

void FrmMain::readCurrentStep()
{
    // An unreadable record leaves StepLine as it was: the step is laid out from it again.
    if (const QString line = readStepRecord(); !line.isEmpty()) {
        ModData::StepLine = line;
        m_layoutTm = ModData::CurTmNo;
    }
}

void FrmMain::parkDialogTabs()
{
    for (int k = 0; k <= 13; ++k) {
        placeWindowTwips(LblXXK(k), twips::sx(-1), twips::sy(-1), 1, 1);
        LblXXK(k)->setCaption(QString());
    }
}

void FrmMain::placePictures(const StepRecord &rec, bool firstStep)
{
    using ModData::CurStepNo;
    using ModData::CurTmNo;
    if (firstStep)
        for (int i = 1; i <= 6; ++i) overlayImage(i)->clearPicture();
    const bool ownTm = validTm(CurTmNo);
    auto &pics = ModData::TmPic[std::size_t(ownTm ? CurTmNo : 0)];
    if (ownTm) ModData::TmStepNo[std::size_t(CurTmNo)] = CurStepNo;

    const QString mainPic = rec.mainPic();
    if (mainPic != kKeepPicture) {
        showDataPicture(PicMain, mainPic);
        if (ownTm) pics[0] = mainPic;
    } else if (firstStep) {
        showDataPicture(PicMain, kDefaultScreenshot);
        if (ownTm) pics[0] = kDefaultScreenshot;
    }
    for (int i = 1; i <= 6; ++i) {
        VbPicture *img = overlayImage(i);
        const OverlayField f = rec.overlay(i);
        const bool hidden = i == 6 ? vb::fieldVal(f.picture) == 0 : f.picture == kNoPicture;
        if (hidden) {
            img->hide();
            continue;
        }
        moveWindowTwips(img, twips::sx(f.left), twips::sy(f.top));
        if (i == 5) {
            DragLeft = int32_t(vb::roundHalfEven(twips::sx(f.left)));
            DragTop = int16_t(vb::roundHalfEven(twips::sy(f.top)));
        }
        if (f.picture != kKeepPicture) {
            if (ownTm) pics[std::size_t(i)] = f.picture;
            showDataPicture(img, f.picture);
        }
        img->show();
    }
    DropLeft = rec.dropLeft();
    DropTop = rec.dropTop();
}

void FrmMain::placeMainHotspot(const StepRecord &rec)
{
    Label1->setAutoSize(false);
    setSizeTw(Label1, 1, 1);
    if (rec.hasLabel1()) {
        const BoxField b = rec.label1();
        Label1->show();
        moveWindowTwips(Label1, twips::sx(b.left), twips::sy(b.top));
        HotWidth = b.width;
        HotHeight = b.height;
        if (b.height != 0)
            setSizeTw(Label1, twips::sx(b.width), twips::sy(b.height));
        else
            setSizeTw(Label1, twips::sx(b.width), 1);
    } else {
        Label1->hide();
        Shape1->hide();
    }
    if (HotHeight == 0) {
        setSizeTw(Label1, 1, 1);
        Shape1->hide();
    }
    copyRect(Shape1, Label1);
}

void FrmMain::placeBackHotspot(const StepRecord &rec)
{
    if (!rec.isBackStep()) {
        BackCode = QStringLiteral("NONO");
        return;
    }
    BackCode = rec.backCode();
    placeWindowTwips(LblXXK(0), twips::sx(rec.dropLeft()), twips::sy(rec.dropTop()), twips::sx(1095), twips::sy(285));
    LblXXK(0)->setCaption(QString());
}

void FrmMain::placeSecondHotspot(const StepRecord &rec)
{
    if (rec.hasLabel4()) {
        const BoxField b = rec.label4();
        Label4->show();
        placeTwips(Label4, b.left, b.top, b.width, b.height);
    } else {
        placeWindowTwips(Label4, -1, topTwips(Label4), 1, 1);
    }
    copyRect(Shape4, Label4);
}

void FrmMain::applyStepCode(const StepRecord &rec)
{
    using ModData::CurStepNo;
    using ModData::CurTmNo;
    const QString code = rec.stepCode();
    // The automatic advance, bound to this question and step.
    StepCodeValue = rec.stepCodeValue();
    if (StepCodeValue == 8888) {
        m_timer3Tm = CurTmNo;
        m_timer3Step = CurStepNo;
        Timer3->setEnabled(true);
    } else {
        Timer3->setEnabled(false);
    }
    if (code.startsWith(QStringLiteral("80"))) {
        setSizeTw(Label1, 1, 1);
        setSizeTw(Label4, 1, 1);
    }
    if (code == u"9999")
        completeQuestion();
    else
        Shape1->setVisible(shown(LHelp));
    // Password box.
    if (code == u"0021") {
        Text2->setText(Text1->text());
        copyRect(Text2, Text1);
        Text2->show();
        Text1->hide();
    } else {
        Text2->hide();
    }
    // Multi-line box.
    if (code == u"0027") {
        Shape1->hide();
        Text3->setText(Text1->text());
        copyRect(Text3, Text1);
        Text3->setFont(Text1->font());
        Text3->setPalette(Text1->palette());
        Text3->show();
        Text1->hide();
    } else {
        Text3->hide();
    }
    // Wording of the typed-text hints.
    if (code.startsWith(QStringLiteral("002"))) {
        const layoutrules::TypedHint h = layoutrules::typedHint(code, LHelp->caption());
        Shape1->setVisible(h.frameFollowsHint && shown(LHelp));
        if (h.cutSelection) Text1->deselect();
        LHelp->setCaption(h.caption);
    }
    // Formula bar.
    if (code == u"0028") {
        placeTwips(Text4, 3600, 2460, 11415, 240);
        Text4->setFontSize(scaledFontSize(11));
        Text4->setText(Text1->text());
        Text4->show();
    } else {
        Text4->hide();
    }
}

void FrmMain::placeListBox(const StepRecord &rec)
{
    if (!rec.isListStep()) {
        for (QWidget *w : {static_cast<QWidget *>(LstLA), static_cast<QWidget *>(PicLeft),
                           static_cast<QWidget *>(PicRight), static_cast<QWidget *>(PicTop),
                           static_cast<QWidget *>(PicBottom)})
            w->hide();
        LblXXK(0)->setCaption(QString());
        return;
    }
    LstLA->show();
    for (QWidget *w : {static_cast<QWidget *>(PicLeft), static_cast<QWidget *>(PicRight),
                       static_cast<QWidget *>(PicTop), static_cast<QWidget *>(PicBottom)})
        w->show();
    copyRect(LstLA, Text1);
    Text1->hide();
    const double l = leftTwips(LstLA), t = topTwips(LstLA), w = widthTwips(LstLA), h = heightTwips(LstLA);
    placeWindowTwips(PicLeft, l, t, 15, h);
    placeWindowTwips(PicRight, l + w - twips::sx(15), t, 15, h);
    placeWindowTwips(PicTop, l, t, w, 15);
    placeWindowTwips(PicBottom, l, t + h - twips::sy(15), w, 15);
    LstLA->clear();
    const int n = int(vb::fieldVal(rec.listLineField()));
    LstLA->addItems(commonfile::items(commonfile::textOfLine(ModData::CommonFile, n)));
    LstLA->setListIndex(rec.initialListIndex());
    LblXXK(0)->setCaption(LstLA->itemText(LstLA->listIndex()));
    setSizeTw(LblXXK(0), widthTwips(LstLA), heightTwips(LblXXK(0)));
}

void FrmMain::checkFrames(const StepRecord &rec)
{
    // Frames that would point at nothing.
    if (heightTwips(Label1) <= 10 || Label1->isHidden()) Shape1->hide();
    Shape2->setVisible(shown(LHelp));
    applyPointer(Label1, rec, false);
}

void FrmMain::placeRibbon(const StepRecord &rec)
{
    RibbonTab = 1;
    const QString ribbonKind = rec.slice(stepcol::RibbonState, 1);
    const int16_t ribbonNo = rec.number(stepcol::RibbonState + 1, 1);
    if (ribbonKind == u"A") {
        RibbonTab = ribbonNo;
        ToolCSH();
        PicMenu->show();
    } else if (ribbonKind == u"B") {
        RibbonTab = int16_t(ribbonNo + 10);
        ToolCSHGeshi();
        PicMenu->show();
    } else {
        PicMenu->hide();
    }
    if (rec.slice(stepcol::Image6Tab, 1) == u"W")
        Image6->setVisible(rec.number(stepcol::Image6Tab + 1, 1) == RibbonTab);
    copyRect(ImgElse, Label4);
    ImgElse->hide();
}

void FrmMain::finishLayout(const StepRecord &rec)
{
    for (int k = 1; k <= 4; ++k) {
        AnswerSlots[std::size_t(k)] = rec.answerSlot(k);
        if (AnswerSlots[std::size_t(k)].startsWith(QStringLiteral("H20"))) Shape4->hide();
    }
    LHelp->setCaption(layoutrules::withLineBreaks(LHelp->caption()));
    windowOrder();
    frmCsh();
    if (shown(LHelp)) TimerDisFK->setEnabled(true);
    prefetchNextStep();
}

void FrmMain::placeAnswerBox(const StepRecord &rec)
{
    if (!rec.hasAnswerBox()) {
        Text1->hide();
        Text2->hide();
        return;
    }
    const BoxField b = rec.answerBox();
    Text1->show();
    placeTwips(Text1, b.left, b.top, b.width, b.height);
    Text1->setText(commonfile::initialTextFor(ModData::CommonFile, rec.initialTextField()));
    Text1->setFocus();
    const int len = int(Text1->text().size());
    if (len > 0)
        Text1->setSelection(len, -len);
    else
        Text1->setCursorPosition(0);
    const fontcolor::TextFormat f = fontcolor::parseTextFormat(rec.textFormat());
    Text1->setVbAlignment(f.alignment);
    Text1->setFontSize(scaledFontSize(f.points));
    if (f.style) {
        QFont font = Text1->font();
        font.setBold(*f.style & 1);
        font.setItalic(*f.style & 2);
        font.setUnderline(*f.style & 4);
        Text1->setFont(font);
    }
    const QString name = FontColorRows.fontName(f.fontRow);
    if (!name.isEmpty()) Text1->setFontName(name);
    const fontcolor::Rgb fore = FontColorRows.textColor(f.textColorDigit);
    const fontcolor::Rgb back = FontColorRows.backColor(f.backColorDigit);
    Text1->setForeColor(QColor(fore.red, fore.green, fore.blue));
    Text1->setBackColor(QColor(back.red, back.green, back.blue));
}

void FrmMain::placeHint(const StepRecord &rec)
{
    if (rec.hasHintPlace()) {
        moveTwips(LHelp, rec.hintLeft(), rec.hintTop());
        if (rec.hintField() != u"000") {
            StepHint = commonfile::textFor(ModData::CommonFile, rec.hintField());
            LHelp->setCaption(StepHint);
        } else {
            LHelp->setCaption(QString());
        }
    }
    const bool teaching = ModData::KsModel == 1;
    for (QWidget *w : {static_cast<QWidget *>(LHelp), static_cast<QWidget *>(Shape1),
                       static_cast<QWidget *>(Shape2), static_cast<QWidget *>(Shape4)})
        w->setVisible(teaching);
}

void FrmMain::placeTabStrip(const StepRecord &rec)
{
    if (!rec.isTabStep()) {
        copyRect(Shape1, Label1);
        return;
    }
    const int start = rec.tabShown();
    ExpectedTab = int16_t(rec.tabExpected());
    CarrierImage = int16_t(rec.tabCarrier());
    LHelp->setCaption(tabrules::chooseTabHint(ExpectedTab));
    if (const auto row = TabStripRows.rowByLetter(rec.tabRow())) TabRow = row->text();
    const TabStripRow row(TabRow);
    VbPicture *carrier = CarrierImage >= 1 && CarrierImage <= 5 ? overlayImage(CarrierImage) : nullptr;
    if (carrier) {
        CarrierLeft = int32_t(vb::roundHalfEven(leftTwips(carrier)));
        CarrierTop = int32_t(vb::roundHalfEven(topTwips(carrier)));
        if (start != ExpectedTab && start >= 1) showDataPicture(carrier, row.pictureId(start));
    }
    TabCount = int16_t(row.tabCount());
    for (int k = 0; k <= TabCount && k <= 13; ++k) {
        placeWindowTwips(LblXXK(k), twips::sx(-1), CarrierTop + twips::sy(row.labelTop()), 1,
                         twips::sy(row.labelHeight()));
        LblXXK(k)->setCaption(QString());
    }
    for (int k = 1; k <= TabCount && k <= 13; ++k)
        placeWindowTwips(LblXXK(k), CarrierLeft + twips::sx(row.tabLeft(k)), topTwips(LblXXK(k)),
                         twips::sx(row.tabWidth(k)), heightTwips(LblXXK(k)));
    if (TabCount > 7) {
        for (int k : {12, 6}) setSizeTw(LblXXK(k), twips::sx(1050), heightTwips(LblXXK(k)));
        FrontTabRow = start > 4 ? 2 : 1;
        DoubleXXK();
    }
    placeWindowTwips(LblXXK(0), CarrierLeft + twips::sx(row.backLeft()), CarrierTop + twips::sy(row.backTop()),
                     twips::sx(row.backWidth()), twips::sy(row.backHeight()));
    if (start == ExpectedTab) {
        setSizeTw(Label1, twips::sx(HotWidth), twips::sy(HotHeight));
        LHelp->setCaption(StepHint);
        copyRect(Shape1, Label1);
    } else {
        setSizeTw(Label1, 1, 1);
        copyRect(Shape1, LblXXK(ExpectedTab));
    }
}

void FrmMain::completeQuestion()
{
    const int tm = ModData::CurTmNo;
    // Only this question's own last record marks it.
    const bool own = validTm(tm) && m_layoutTm == tm;
    if (own && ModData::TmState[std::size_t(tm)] < 4) ModData::TmState[std::size_t(tm)] += 4;
    Shape1->hide();
    if (ModData::KsModel != 3) {
        LblSuccess->show();
        LHelp->hide();
    }
    if (own) Q_EMIT questionDone(tm);
}

void FrmMain::prefetchNextStep()
{
    const int tm = ModData::CurTmNo;
    if (!validTm(tm) || m_layoutTm != tm) return;
    const int next = ModData::CurStepNo + 1;
    if (!layoutrules::insideQuestion(next, questionStepCount())) return;
    const int line = ModData::TmStepStart[std::size_t(tm)] + next - 1;
    if (line > lineindex::lineCount(ModData::StepFile)) return;
    const StepRecord rec(steprecord::readStepLine(ModData::StepFile, line));
    QStringList paths;
    const auto add = [&](const QString &code) {
        if (code == kKeepPicture || code == kNoPicture) return;
        if (const QString p = dataPicturePath(code); !p.isEmpty()) paths << p;
    };
    add(rec.mainPic());
    for (int i = 1; i <= 6; ++i) add(rec.overlay(i).picture);
    PictureStore::instance().prefetch(paths);
}
