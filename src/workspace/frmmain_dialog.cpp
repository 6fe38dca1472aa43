// Dialogs on the sheet: the tab strip's tabs and back hotspot, and the list box.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "workspace/layoutrules.h"

void FrmMain::DoubleXXK()
{
    const double rowTop = vb::fieldVal(vb::Mid(TabRow, 3, 4));
    for (int k = 1; k <= TabCount && k <= 13; ++k)
        moveWindowTwips(LblXXK(k), leftTwips(LblXXK(k)), CarrierTop + twips::sy(rowTop));
    const int first = FrontTabRow == 2 ? 5 : 1;
    const int last = FrontTabRow == 2 ? TabCount : 4;
    for (int k = first; k <= last && k <= 13; ++k)
        moveWindowTwips(LblXXK(k), leftTwips(LblXXK(k)), CarrierTop + twips::sy(rowTop + 300));
}

void FrmMain::LblXXK_Click(int index)
{
    if (index == 0) {
        // The back hotspot: never before step 1.
        int target = ModData::CurStepNo;
        if (BackCode.startsWith(u'Q')) {
            const int steps = int(vb::fieldVal(vb::Mid(BackCode, 5, 1)));
            target = layoutrules::backTarget(ModData::CurStepNo, steps == 0 ? 1 : steps);
        }
        else if (ModData::CurStepNo > 1)
            target = ModData::CurStepNo - 1;
        ModData::CurStepNo = int16_t(target);
        setData();
        return;
    }
    VbPicture *carrier = CarrierImage >= 1 && CarrierImage <= 5 ? overlayImage(CarrierImage) : nullptr;
    // A picture that cannot be loaded leaves the carrier as it was.
    if (carrier) showDataPicture(carrier, vb::Mid(TabRow, 10 * index, 6));
    if (TabCount > 7) {
        FrontTabRow = index > 4 ? 2 : 1;
        DoubleXXK();
    }
    if (index == ExpectedTab) {
        const StepRecord rec(ModData::StepLine);
        if (carrier) showDataPicture(carrier, rec.overlay(CarrierImage).picture);
        Label1->show();
        placeWindowTwips(Label1, leftTwips(Label1), topTwips(Label1), twips::sx(HotWidth), twips::sy(HotHeight));
        LHelp->setCaption(StepHint);
        Shape1->setGeometry(Label1->geometry());
    } else {
        LHelp->setCaption(layoutrules::chooseTabHint(ExpectedTab));
        placeWindowTwips(Label1, leftTwips(Label1), topTwips(Label1), 1, 1);
        if (VbLabel *tab = LblXXK(ExpectedTab)) Shape1->setGeometry(tab->geometry());
    }
    LHelp->setCaption(layoutrules::withLineBreaks(LHelp->caption()));
}

void FrmMain::LstLA_Click()
{
    LblXXK(0)->setCaption(LstLA->itemText(LstLA->listIndex()));
    if (LstLA->listIndex() != StepRecord(ModData::StepLine).expectedListIndex()) return;
    for (QWidget *w : {static_cast<QWidget *>(LstLA), static_cast<QWidget *>(PicLeft),
                       static_cast<QWidget *>(PicRight), static_cast<QWidget *>(PicTop),
                       static_cast<QWidget *>(PicBottom)})
        w->hide();
    LblXXK(0)->setCaption(QString());
    doNext();
}
