#pragma once
// Dialog tab strip clicks, the back hotspot LblXXK(0) and the dialog list
// LstLA. The strip's row values come from the tab-strip table the window
// read at load; the rest from the step record. A tab click is navigation: it
// never advances the step.

#include "workspace/steprecord.h"
#include "workspace/tabstriptable.h"
#include "workspace/verdict.h"

#include <QString>
#include <array>

namespace tabrules {

// What the rules need of the step's tab-strip row.
struct TabStripRowValues {
    int tabCount = 0;                    // character 2 ("A"-"D" = 10-13)
    int labelTop = 0;                    // characters 3-6, design twips below the carrier's top
    std::array<QString, 14> tabPicture;  // [k]: characters 10k to 10k+5, the dialog with tab k in front
};

// The values of a row of the tab-strip table.
TabStripRowValues rowValues(const TabStripRow &row);

// A strip of more than 7 tabs stands in two rows: tabs 1-4 and 5 to count.
constexpr int kOneRowTabs = 7;

// The hint while another tab than the expected one is shown.
QString chooseTabHint(int expectedTab);

// The row (1: tabs 1-4, 2: tabs 5 on) that holds a tab.
int rowOfTab(int tab);

// DoubleXXK: the top of tab label k (design twips below the carrier's top):
// the front row, the one holding the chosen tab, stands 300 twips lower.
int stackedTop(int labelTop, int frontRow, int k);

struct TabClick {
    QString carrierPicture;  // picture code for the carrier image; "" = leave it
    int frontRow = 0;        // 0: one row; else ActiveTabRow, then DoubleXXK
    bool expected = false;   // true: Label1 gets its size back, Shape1 frames Label1;
                             // false: Label1 shrinks to 1 x 1, Shape1 frames LblXXK(expected tab)
    QString hint;            // LHelp's caption, "|" shown as line breaks
};
// Click on tab label k (1-13). The expected tab (column 133) shows the
// step's own picture of the carrier image (column 134) and hintText; any
// other tab its strip picture and the request to choose the expected tab.
TabClick tabClicked(const StepRecord &step, const TabStripRowValues &row, int k,
                    const QString &hintText);

// Click on label 0: the step to lay out again. A "Q" back code goes back by
// the count in column 129 (0 = 1), else one step; never below step 1.
int stepAfterBack(const StepRecord &step, int curStepNo);

// Click in LstLA on entry `index` (0 = first): Next when it is the expected
// index (columns 109-111); then the list and its frame hide and the caption
// box empties. Otherwise None: the caption box keeps the entry's text.
Verdict listChosen(const StepRecord &step, int index);

}  // namespace tabrules
