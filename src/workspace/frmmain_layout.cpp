// setData: the step layout, one named stage after another (layOutStep).
#include "workspace/frmmain.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/stepcodes.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/layoutrules.h"
#include "workspace/picturestore.h"
#include "workspace/planapply.h"

bool FrmMain::validTm(int tm) { return tm >= 1 && tm <= ModData::kMaxTm; }

int FrmMain::questionStepCount() const { return layoutrules::questionStepCount(ModData::CurTmNo); }

bool FrmMain::readStepRecord()
{
    const int tm = ModData::CurTmNo;
    if (!validTm(tm)) return false;
    const int count = questionStepCount();
    int step = ModData::CurStepNo;
    // A question never reads another question's records.
    if (step < 1) step = 1;
    if (count > 0 && step > count) step = count;
    const int start = ModData::TmStepStart[std::size_t(tm)];
    const int lines = lineindex::lineCount(ModData::StepFile);
    if (lines <= 0 || start < 1 || start > lines) return false;
    return steprecord::readStepRecord(ModData::StepLine, ModData::StepFile, start + step - 1);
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
    const stepplan::Carried before = carried(firstStep);
    readCurrentStep();
    const StepRecord rec(ModData::StepLine);
    const stepplan::Plan p = stepplan::plan(rec, before, {ModData::CommonFile, &FontColorRows, &TabStripRows},
                                            stepplan::kWorkspace);
    const planapply::Controls c = layoutControls();
    placePictures(p, firstStep);
    planapply::placeAnswerBox(c, p);
    // A step that selects part of the text judges the candidate's own selection.
    m_text1Opening = p.answerBox && p.selectAll && rec.stepCode() != stepcode::kSelectText ? p.text1Text : QString();
    planapply::placeHotspots(c, p);
    placeTabStrip(p);
    applyStepCode(p);
    planapply::placeList(c, p);
    planapply::showHintAndFrames(c, p);
    applyPointer(Label1, p.label1Pointer, rec);
    applyPointer(Image5, p.image5Pointer, rec);
    RibbonTab = p.ribbonTab;
    planapply::placeRibbon(c, p, *this, ribbon::kWorkspaceProfile);
    finishLayout(p);
}

stepplan::Carried FrmMain::carried(bool firstStep) const
{
    stepplan::Carried c;
    c.firstStep = firstStep;
    c.ksModel = ModData::KsModel;
    c.hintText = StepHint;
    c.hintCaption = LHelp->caption();
    c.label1Width = HotWidth;
    c.label1Height = HotHeight;
    c.tabRow = TabRow;
    c.tabCount = TabCount;
    c.expectedTab = ExpectedTab;
    c.carrier = CarrierImage;
    c.carrierLeft = CarrierLeft;
    c.carrierTop = CarrierTop;
    c.frontTabRow = FrontTabRow;
    planapply::readPlaces(c, layoutControls());
    return c;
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
    m_image5Pointer.reset();   // a picture held across a step answered otherwise starts afresh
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
    // A blank record is laid out as empty; an unreadable one leaves StepLine
    // as it was, and the step is laid out from it again.
    if (readStepRecord()) m_layoutTm = ModData::CurTmNo;
}

void FrmMain::placePictures(const stepplan::Plan &p, bool firstStep)
{
    using ModData::CurStepNo;
    using ModData::CurTmNo;
    if (firstStep)
        for (int i = 1; i <= 6; ++i) overlayImage(i)->clearPicture();
    const bool ownTm = validTm(CurTmNo);
    auto &pics = ModData::TmPic[std::size_t(ownTm ? CurTmNo : 0)];
    if (ownTm) ModData::TmStepNo[std::size_t(CurTmNo)] = CurStepNo;
    // The pictures the question shows last, for its next visit.
    if (p.screenshotSet) {
        showDataPicture(PicMain, p.screenshot);
        if (ownTm) pics[0] = p.screenshot;
    }
    for (std::size_t i = 1; i <= 6; ++i)
        if (ownTm && p.overlays[i].shown && p.overlays[i].recorded) pics[i] = p.overlays[i].picture;
    planapply::placeOverlays(layoutControls(), p,
                             [this](VbPicture *img, const QString &code) { return showDataPicture(img, code); });
    if (p.overlays[5].shown) {
        DragLeft = int32_t(vb::roundHalfEven(p.overlays[5].pos.x()));
        DragTop = int16_t(vb::roundHalfEven(p.overlays[5].pos.y()));
    }
    DropLeft = p.dropLeft;
    DropTop = p.dropTop;
}

void FrmMain::placeTabStrip(const stepplan::Plan &p)
{
    planapply::placeTabLabels(layoutControls(), p);
    HotWidth = p.next.label1Width;
    HotHeight = p.next.label1Height;
    BackCode = p.backCode;
    StepHint = p.next.hintText;
    TabRow = p.next.tabRow;
    TabCount = p.next.tabCount;
    ExpectedTab = p.next.expectedTab;
    CarrierImage = p.next.carrier;
    CarrierLeft = p.next.carrierLeft;
    CarrierTop = p.next.carrierTop;
    FrontTabRow = p.next.frontTabRow;
    if (!p.tabCarrierPicture.isEmpty()) showDataPicture(overlayImage(CarrierImage), p.tabCarrierPicture);
}

void FrmMain::applyStepCode(const stepplan::Plan &p)
{
    using ModData::CurStepNo;
    using ModData::CurTmNo;
    // The automatic advance, bound to this question and step.
    StepCodeValue = StepRecord(ModData::StepLine).stepCodeValue();
    if (p.selfAdvancing) {
        m_timer3Tm = CurTmNo;
        m_timer3Step = CurStepNo;
        Timer3->setEnabled(true);
    } else {
        Timer3->setEnabled(false);
    }
    m_lastStepLaidOut = p.lastStep;
    if (p.lastStep) completeQuestion();
    const planapply::Controls c = layoutControls();
    planapply::placePasswordBox(c, p);
    // Multi-line box.
    if (p.text3Shown) {
        Text3->setText(p.text3Text);
        planapply::place(Text3, p.text3);
        // The box's size, font name and bold setting follow Text1; its own
        // italic and underline stay as they are.
        QFont font = Text3->font();
        font.setFamily(Text1->font().family());
        font.setPointSizeF(Text1->font().pointSizeF());
        font.setBold(Text1->font().bold());
        Text3->setFont(font);
        Text3->setPalette(Text1->palette());
        Text3->show();
        Text1->hide();
    } else {
        Text3->hide();
    }
    if (p.cutSelection) Text1->deselect();
    planapply::placeFormulaBar(c, p);
}

void FrmMain::finishLayout(const stepplan::Plan &p)
{
    AnswerSlots = p.answerSlots;
    windowOrder();
    frmCsh();
    if (p.hintShown) TimerDisFK->setEnabled(true);
    prefetchAhead();
}

void FrmMain::completeQuestion()
{
    const int tm = ModData::CurTmNo;
    const bool own = markOwnDone(tm);
    if (ModData::KsModel != ksmodel::kExamination) LblSuccess->show();
    if (own) Q_EMIT questionDone(tm);
}

bool FrmMain::markOwnDone(int tm)
{
    // Only the question's own last record marks it: another question's never does.
    if (!validTm(tm) || m_layoutTm != tm) return false;
    int16_t &state = ModData::TmState[std::size_t(tm)];
    if (state < tmstate::kDone) state += tmstate::kDone;
    return true;
}

void FrmMain::prefetchAhead()
{
    const int tm = ModData::CurTmNo;
    if (!validTm(tm) || m_layoutTm != tm) return;
    QStringList paths = planapply::stepPicturePaths(tm, ModData::CurStepNo + 1);
    // A question just shown: the candidate may go on to the next one or back.
    // Once a visit: laid out again (a redo), it keeps its own steps' pictures
    // in the store rather than pushing them out for the neighbours.
    if (ModData::CurStepNo == 1 && m_aheadTm != tm) {
        m_aheadTm = tm;
        paths << planapply::stepPicturePaths(tm + 1, 1) << planapply::stepPicturePaths(tm - 1, 1);
    }
    PictureStore::instance().prefetch(paths);
}

void FrmMain::prefetchStep(int tm, int step)
{
    planapply::prefetchStep(tm, std::max(step, 1));
}
