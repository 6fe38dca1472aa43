// Dialogs on the sheet: the tab strip's tabs and back hotspot, and the list
// box. The rules are tabrules'; this file carries them out on the controls.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "base/twips.h"
#include "workspace/tabrules.h"

void FrmMain::DoubleXXK()
{
    const int labelTop = TabStripRow(TabRow).labelTop();
    for (int k = 1; k <= TabCount && k <= 13; ++k)
        moveWindowTwips(LblXXK(k), leftTwips(LblXXK(k)),
                        CarrierTop + twips::sy(tabrules::stackedTop(labelTop, FrontTabRow, k)));
}

void FrmMain::LblXXK_Click(int index)
{
    const StepRecord rec(ModData::StepLine);
    if (index == 0) {
        ModData::CurStepNo = int16_t(tabrules::stepAfterBack(rec, ModData::CurStepNo));
        setData();
        return;
    }
    const tabrules::TabClick click = tabrules::tabClicked(rec, tabrules::rowValues(TabStripRow(TabRow)), index, StepHint);
    VbPicture *carrier = CarrierImage >= 1 && CarrierImage <= 5 ? overlayImage(CarrierImage) : nullptr;
    // A picture that cannot be loaded leaves the carrier as it was.
    if (carrier && !click.carrierPicture.isEmpty()) showDataPicture(carrier, click.carrierPicture);
    if (click.frontRow != 0) {
        FrontTabRow = int16_t(click.frontRow);
        DoubleXXK();
    }
    if (click.expected) {
        Label1->show();
        placeWindowTwips(Label1, leftTwips(Label1), topTwips(Label1), twips::sx(HotWidth), twips::sy(HotHeight));
        Shape1->setGeometry(Label1->geometry());
    } else {
        placeWindowTwips(Label1, leftTwips(Label1), topTwips(Label1), 1, 1);
        if (VbLabel *tab = LblXXK(ExpectedTab)) Shape1->setGeometry(tab->geometry());
    }
    LHelp->setCaption(click.hint);
}

void FrmMain::LstLA_Click()
{
    // A choice in the list is an action of its own.
    beginAction();
    const int index = LstLA->listIndex();
    LblXXK(0)->setCaption(LstLA->itemText(index));
    const Verdict v = m_gate.take(tabrules::listChosen(StepRecord(ModData::StepLine), index));
    if (v.isNone()) return;
    for (QWidget *w : {static_cast<QWidget *>(LstLA), static_cast<QWidget *>(PicLeft),
                       static_cast<QWidget *>(PicRight), static_cast<QWidget *>(PicTop),
                       static_cast<QWidget *>(PicBottom)})
        w->hide();
    LblXXK(0)->setCaption(QString());
    carryOut(v);
}
