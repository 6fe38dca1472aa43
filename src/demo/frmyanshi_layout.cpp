// setData: the step plan applied to the demonstration's controls, then
// handed to the player; CSH, which clears the drawn menus between steps.
#include "demo/frmyanshi.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "workspace/layoutrules.h"
#include "workspace/picturestore.h"
#include "workspace/planapply.h"

namespace {

// A question never plays more layouts than this many times its steps: a
// record that jumps back to itself ends the demonstration instead.
constexpr int kLayoutsPerStep = 4;
// Jump codes name steps up to 35 ("Z"): the bound of a question whose step count is unknown.
constexpr int kLastJumpStep = 35;

}  // namespace

void FrmYanShi::setData()
{
    lowerBelowPanel();
    // Every step starts clean: no menu, typing or band left over. A marker
    // still blinking keeps its click's colour.
    if (!Timer5->isEnabled()) Shape5->setBorderColor(Qt::red);
    CSH();
    TypedLen = 0;
    Img1J->hide();
    Text1->setFontSize(scaledFontSize(9));
    Text2->setFontSize(scaledFontSize(9));
    m_pauseTicks = 0;
    m_held.reset();
    m_endTicks = 0;   // a step laid out during the closing countdown starts it again
    placeWindowTwips(Shape6, leftTwips(Shape6), topTwips(Shape6), 10, 10);
    BandActive = false;
    ZhuIndex = Item1J = Item2J = 0;
    JumpStep = QStringLiteral("0");
    m_leg = Leg::First;

    const int bound = kLayoutsPerStep * (m_stepCount > 0 ? m_stepCount : kLastJumpStep);
    if (++m_layouts > bound || !readStep()) {
        // Past the question's steps, or going round in circles: the end.
        stopStepTimers();
        m_phase = Phase::Idle;
        startClosing();
        return;
    }
    m_kind = demostep::kindOf(m_step);
    m_choice = demostep::menuChoice(m_step);
    Q_EMIT stepLaidOut(DemoStep);
    const stepplan::Plan p = stepplan::plan(m_step, carried(), {ModData::CommonFile, &FontRows, &TabRows},
                                            stepplan::kDemo);
    applyPlan(p);
    if (p.stopsAtLastStep) {
        startClosing();
        return;
    }
    if (p.ribbonClick) {
        MenuId = p.ribbonClick->menuId;
        ZhuIndex = p.ribbonClick->zhuIndex;
        Item1J = p.ribbonClick->item1;
        Item2J = p.ribbonClick->item2;
        JumpStep = p.ribbonClick->jump;
    }
    CSH();
    ElseToolCSH();
    MuBiaoWei();
    planapply::prefetchStep(ModData::CurTmNo, DemoStep + 1);
}

bool FrmYanShi::readStep()
{
    using namespace ModData;
    const int slot = SetKind + SetIndex;
    StepFile = bankfiles::setStepFile(DataDir, slot);
    TmFile = bankfiles::setTmFile(DataDir, slot);
    m_stepCount = layoutrules::questionStepCount(CurTmNo);
    if (CurTmNo < 1 || CurTmNo > kMaxTm || !layoutrules::insideQuestion(DemoStep, m_stepCount)) return false;
    // StepLine takes the record as the workspace reads it; the panel's
    // reload at the end puts the candidate's record back.
    steprecord::readStepRecord(StepLine, StepFile, TmStepStart[std::size_t(CurTmNo)] + DemoStep - 1);
    m_step = StepRecord(StepLine);
    return true;
}

stepplan::Carried FrmYanShi::carried() const
{
    stepplan::Carried c = Laid;
    c.firstStep = DemoStep == 1;
    c.ksModel = ModData::KsModel;
    c.hintCaption = LHelp->caption();
    planapply::readPlaces(c, layoutControls());
    return c;
}

void FrmYanShi::applyPlan(const stepplan::Plan &p)
{
    const planapply::Controls c = layoutControls();
    // The screenshot is the window's own picture; one that cannot be loaded
    // leaves the window as it was.
    if (!p.screenshot.isEmpty() && vb::isPictureCode(p.screenshot)) {
        const QImage image = PictureStore::instance().load(bankfiles::dataFile(p.screenshot));
        if (!image.isNull()) setBackgroundImage(image);
    }
    planapply::placeOverlays(c, p, [this](VbPicture *img, const QString &code) { return showDataPicture(img, code); });
    DragTargetX = p.dropLeft;
    DragTargetY = p.dropTop;
    planapply::placeAnswerBox(c, p);
    planapply::placeHotspots(c, p);
    planapply::showHintAndFrames(c, p);
    // The finished screen keeps the pointer of the step before over Label1.
    if (!p.stopsAtLastStep) planapply::applyPointer(Label1, p.label1Pointer, m_step.pointerNumberText(), m_customIcons);
    planapply::placeTabLabels(c, p);
    Laid = p.next;
    if (!p.tabCarrierPicture.isEmpty()) showDataPicture(overlayImage(Laid.carrier), p.tabCarrierPicture);
    // The finished screen keeps no box of the step before: the formula bar
    // shows what the screenshot's name box names, not the text just typed.
    planapply::placePasswordBox(c, p);
    planapply::placeFormulaBar(c, p);
    planapply::placeList(c, p);
    RibbonTab = p.ribbonTab;
    planapply::placeRibbon(c, p, *this, ribbon::kDemoProfile);
}

void FrmYanShi::CSH()
{
    if (!ModData::DemoRunning) return;
    for (int i = 0; i <= 9; ++i) {
        for (VbLabel *l : {LRM2(i), LRM4(i), LRM6(i), LRM9(i), LRS(i), LRMKey(i)}) {
            l->hide();
            l->setCaption(QString());
        }
        LRFGX(i)->hide();
    }
    for (int g : {1, 3, 5, 7, 8}) {
        LRMJL(g)->hide();
        LRMJL(g)->setCaption(QString());
        ImgJLSanjiao(g)->hide();
    }
    m_keysShown = 0;
    for (int i = 0; i <= 5; ++i) LRSFgx(i)->hide();
    for (QWidget *w : {static_cast<QWidget *>(LRightMMenu), static_cast<QWidget *>(ShapeRMain),
                       static_cast<QWidget *>(LRightSub), static_cast<QWidget *>(ShapeRSUB)})
        w->hide();
    if (ZhuIndex != 33 && ZhuIndex != 34) Pic1J->hide();
    Pic2J->hide();
    ImgMenu->clearPicture();
    ImgElse->clearPicture();
}
