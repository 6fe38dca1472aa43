// The question panel's face: where each control lies (the design tables),
// its fonts and frames, the function buttons and the number grid, and the
// two pictures drawn in code (the minimised face and the candidate photo).
#include "session/frmtm.h"

#include "session/frmtm_internal.h"
#include "session/panelrules.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/twips.h"

#include <QPainter>

using namespace frmtm;

namespace {

// The minimised face: 810 x 870 twips at the design scale, drawn here.
QImage minimisedFace()
{
    QImage img(54, 58, QImage::Format_RGB32);
    img.fill(QColor(0x1E, 0x5A, 0xA8));
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawRect(0, 0, 53, 57);
    QFont f(kFont);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 17, 54, 36), Qt::AlignCenter, QStringLiteral("题目"));
    return img;
}

// The candidate photo: a plain outline of a head and shoulders.
QImage candidatePhoto()
{
    QImage img(97, 116, QImage::Format_RGB32);
    img.fill(QColor(0xDD, 0xE6, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x90, 0xA0, 0xB4));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(30, 18, 37, 44));
    p.drawRoundedRect(QRect(14, 70, 69, 60), 20, 20);
    return img;
}

// A single border around a picture box, drawn over its content.
void singleBorder(QWidget *box)
{
    auto *frame = new QFrame(box);
    frame->setObjectName(box->objectName() + QStringLiteral("Border"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(box->rect());
    frame->show();
    frame->raise();
}

// A button's face with a white 9-point caption.
void styleButton(qhyfButton *b, const QString &face)
{
    b->setPicture(bankfiles::dataFile(face));
    b->setForeColor(Qt::white);
    b->setFontName(kFont);
    b->setFontSize(scaledFontSize(9));
}

}  // namespace

void FrmTm::placeControls()
{
    // Design twips of the panel's controls; the grid's buttons and the
    // function buttons follow their own rule.
    const struct {
        QWidget *control;
        double left, top, width, height;
    } places[] = {
        {lblMove, 0, 0, 4980, 450},          // the drag strip
        {FrmSelect, 0, 450, 4980, 4035},     // the layers
        {FrmKSXX, 0, 450, 4980, 4035},
        {FrmZhuYa, 0, 450, 4980, 4125},
        {RtbTM, 90, 450, 4770, 1815},        // the requirement text
        {LblTime, 90, 2760, 1215, 285},      // the clock row, the unfinished list over it
        {PTime, 1365, 2760, 2055, 285},
        {LblName, 3450, 2760, 735, 285},
        {LblIME, 4230, 2760, 615, 285},
        {PicUnit, 90, 2760, 4080, 285},
        {Image1, 120, 120, 1455, 1740},      // the candidate photo
    };
    for (const auto &p : places) placeTwips(p.control, p.left, p.top, p.width, p.height);

    // The buttons with their faces: minimise and close on the strip, the
    // picture toggle, the input-method button at the right end of LblIME,
    // the grid's close and page buttons and the candidate page's close.
    const double fhLeft = (4980 - 825) / 2.0, fhTop = 150 + 3 * 480 + 450 + 540;
    const struct {
        qhyfButton *button;
        double left, top, width, height;
        const QString &face;
        bool captioned;   // a white 9-point caption on the face
    } buttons[] = {
        {LblZXH, 4980 - 795, 30, 330, 330, picture::kMinimiseButton, false},
        {LblClose, 4980 - 390, 30, 330, 330, picture::kCloseButton, false},
        {Image2, 3720, 1800, 870, 330, picture::kPictureToggle, true},
        {CmdEn, 4230 + 615 - 240, 2760, 240, 270, picture::kImeButton, false},
        {CmdSelFH, fhLeft, fhTop, 825, 330, picture::kGridClose, true},
        {CmdSelLast, fhLeft - 1.5 * 825, fhTop, 825, 330, picture::kGridPreviousPage, true},
        {CmdSelNext, fhLeft + 1.5 * 825, fhTop, 825, 330, picture::kGridNextPage, true},
        {CmdKSFH, fhLeft, fhTop, 825, 330, picture::kGridClose, true},
    };
    for (const auto &b : buttons) {
        b.button->placeTwips(b.left, b.top, b.width, b.height);
        if (b.captioned)
            styleButton(b.button, b.face);
        else
            b.button->setPicture(bankfiles::dataFile(b.face));
    }
    Image2->setForeColor(Qt::black);
    Image2->setCaption(kShowPicture);

    // The minimised face keeps design pixels; its restore hotspot lies across it.
    FrmZXH->setPicture(minimisedFace());
    FrmZXH->move(0, 0);
    Command2->resize(twips::xPx(645), twips::yPx(540));
    Command2->move((FrmZXH->width() - Command2->width()) / 2, twips::yPx(270));
    Label2->setGeometry(-8, 0, 57, 17);
}

void FrmTm::styleControls()
{
    // Fonts and the title.
    for (VbLabel *l : {LblUnit, LblTime, LblIME, LblName}) {
        l->setFontName(kFont);
        l->setFontSize(scaledFontSize(9));
    }
    LblBiao->setAutoSize(true);
    LblBiao->setFontName(kFont);
    LblBiao->setFontSize(scaledFontSize(10));
    LblBiao->setFontBold(true);
    LblBiao->setForeColor(Qt::white);
    moveTwips(LblBiao, 510, 90);
    QFont rtbFont(kFont);
    rtbFont.setPointSizeF(scaledFontSize(11));
    RtbTM->setFont(rtbFont);

    // The clock row.
    LblTime->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblName->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblIME->setFrameStyle(QFrame::Box | QFrame::Plain);
    singleBorder(PTime);
    singleBorder(PicUnit);
    LblIME->setBackStyle(1);
    LblIME->setBackColor(QColor(0, 0, 255));
    LblIME->setForeColor(Qt::white);
    LblIME->setCaption(QStringLiteral("EN"));
    PicUnit->setBackColor(kBackColour);
    LblUnit->setAutoSize(true);
    LblUnit->move(0, 0);
    // The unfinished list covers the clock row while it shows; LblIME and
    // CmdEn lie beyond its right edge.
    PicUnit->raise();
    LblTimeJD->setBackStyle(1);
    LblTimeJD->setBackColor(QColor(0, 0, 255));
}

void FrmTm::placeFunctionButtons()
{
    using panelrules::FunctionButton;
    for (int i = 0; i < panelrules::kFunctionButtons; ++i) {
        const panelrules::FunctionButtonRow &row = panelrules::functionButtons()[std::size_t(i)];
        CmdGN(i)->placeTwips(row.left, row.bottomRow ? 2355 : 15, row.narrow ? 720 : 870, 330);
        styleButton(CmdGN(i), panelrules::functionFace(row.role));
    }
    if (ModData::KsModel == ksmodel::kExamination) {
        functionButton(FunctionButton::Mark)->setPicture(bankfiles::dataFile(picture::kExamMarkButton));
        functionButton(FunctionButton::Unmark)->setPicture(bankfiles::dataFile(picture::kExamUnmarkButton));
    }
}

void FrmTm::fillCandidatePage()
{
    using namespace ModData;
    Image1->setPicture(candidatePhoto());
    static const char16_t *const kFields[] = {u"姓    名：", u"座 位 号：", u"场    次：",
                                              u"档 案 号：", u"报考科目：", u"身份证号："};
    VbLabel *const values[] = {KsName1, KsZWH1, KsCC1, KsDAH1, KsKM1, KsSFZ1};
    const QString texts[] = {KsName, KsZwh, KsCC, KsDah, SubjectName, KsSfz};
    for (int k = 0; k <= 5; ++k) {
        for (VbLabel *l : {Label1(k), values[k]}) {
            l->setAutoSize(true);
            l->setFontName(kFont);
            l->setFontSize(scaledFontSize(9));
        }
        Label1(k)->setCaption(QString::fromUtf16(kFields[k]));
        moveTwips(Label1(k), 1680, 120 + 315 * k);
        moveTwips(values[k], 2640, 120 + 315 * k);
        values[k]->setCaption(texts[k]);
    }
}

void FrmTm::placeGrid()
{
    using ModData::TmCount;
    // Rows of ten; the page buttons only when the set needs more than one page.
    for (int i = 1; i <= panelrules::kGridButtons; ++i) {
        CmTNO(i)->placeTwips(60 + 480 * ((i - 1) % 10), 150 + 480 * ((i - 1) / 10), 450, 450);
        styleButton(CmTNO(i), picture::kGridNotVisited);
        CmTNO(i)->setForeColor(Qt::black);
        CmTNO(i)->setCaption(QString::number(i));
    }
    GridPage = 0;
    const bool paged = TmCount > panelrules::kGridButtons;
    CmdSelLast->setVisible(paged);
    CmdSelNext->setVisible(paged);
    for (int i = std::max(1, TmCount + 1); !paged && i <= panelrules::kGridButtons; ++i) CmTNO(i)->hide();
    GridLastPage = panelrules::gridLastPage(TmCount);
}
