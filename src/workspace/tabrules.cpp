/*
 * Rules of the simulated tab-strip step: copying a strip row's values, judging a tab click,
 * judging a list choice and choosing the step after a back action. tabClicked reads the step's
 * expected tab and carrier number to pick the carrier's picture and the hint text. It then passes
 * the hint through layoutrules::withLineBreaks.
 */
#include "workspace/tabrules.h"

#include "workspace/layoutrules.h"

namespace tabrules {

TabStripRowValues rowValues(const TabStripRow &row)
{
    TabStripRowValues v;
    v.tabCount = row.tabCount();
    v.labelTop = row.labelTop();
    for (int k = 1; k <= 13; ++k) v.tabPicture[std::size_t(k)] = row.pictureId(k);
    return v;
}

QString chooseTabHint(int expectedTab)
{
    return QStringLiteral("请选择第") + QString::number(expectedTab) + QStringLiteral("个选项卡");
}

// Tabs 1-4 sit in row 1, and tab 5 and above in row 2.
int rowOfTab(int tab) { return tab > 4 ? 2 : 1; }

int stackedTop(int labelTop, int frontRow, int k)
{
    // Tabs of the front row are drawn 300 below labelTop.
    return rowOfTab(k) == frontRow ? labelTop + 300 : labelTop;
}

TabClick tabClicked(const StepRecord &step, const TabStripRowValues &row, int k,
                    const QString &hintText)
{
    TabClick out;
    const int carrier = step.tabCarrier();
    // A carrier of 1-5 names overlay Image1-Image5; any other value means no carrier.
    const bool hasCarrier = carrier >= 1 && carrier <= 5;
    // frontRow is set only when the strip has more tabs than one row holds.
    if (row.tabCount > kOneRowTabs) out.frontRow = rowOfTab(k);
    out.expected = k == step.tabExpected();
    if (out.expected) {
        if (hasCarrier) out.carrierPicture = step.overlay(carrier).picture;
        out.hint = hintText;
    } else {
        // On a wrong tab, the carrier shows that tab's own picture from the row.
        if (hasCarrier && k >= 1 && k <= 13) out.carrierPicture = row.tabPicture[k];
        out.hint = chooseTabHint(step.tabExpected());
    }
    out.hint = layoutrules::withLineBreaks(out.hint);
    return out;
}

int stepAfterBack(const StepRecord &step, int curStepNo)
{
    // For a back step, step 5 going back 3 gives step 2, never below 1. Any other step goes back
    // one, staying at step 1.
    if (step.isBackStep()) return std::max(1, curStepNo - step.backSteps());
    return curStepNo > 1 ? curStepNo - 1 : curStepNo;
}

Verdict listChosen(const StepRecord &step, int index)
{
    // The chosen index must equal the expected list index exactly.
    return index == step.expectedListIndex() ? Verdict::next() : Verdict::none();
}

}  // namespace tabrules
