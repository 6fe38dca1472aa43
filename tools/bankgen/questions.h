#pragma once
// The sample bank's questions: units, their questions and each question's
// expected steps, in a form a reader can check against the screen. The
// question part turns it into the bank's files; the screenshots named here
// ("3" + unit + question + step, six digits) are drawn by the picture part.

#include <QString>
#include <vector>

namespace bankgen::sample {

enum class Act {
    Click,        // left click on the hotspot (0001)
    DoubleClick,  // 0002
    RightClick,   // 0003
    Type,         // typing into the answer box, checked on every change (0020)
    TypeEnter,    // typing, confirmed with Enter (0024)
    Ribbon,       // a ribbon button named by an "H" answer slot (7000)
    Key,          // a keystroke 6SKK as the step code
    Done,         // the last step (9999)
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Step {
    Act act = Act::Done;
    Rect place;          // the hotspot, or the answer box (design twips)
    QString hint;        // shown in teaching mode
    QString answer;      // typing steps: "|" separates two accepted answers
    int menuId = 0;      // Ribbon: tab * 100 + hotspot
    int item1 = 0;
    int ribbonTab = 0;   // ribbon tab shown by the step (0 none)
    QString key;         // Key: 6SKK
};

struct Question {
    QString text;        // "|" = line break
    QString picture;     // illustration, "" for none
    std::vector<Step> steps;
};

struct Unit {
    QString name;        // the unit's name in the configuration
    std::vector<Question> questions;
};

struct Paper {
    QString codes;       // 40 question codes
};

const std::vector<Unit> &units();
const std::vector<Paper> &papers();

// The screenshot of step s of question q (1-based) of unit u.
QString screenshot(int unit, int question, int step);

}  // namespace bankgen::sample
