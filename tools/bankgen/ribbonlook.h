#pragma once
// What each ribbon hotspot shows: its caption (the name the program's
// questions and hints use for it), its icon and how it is drawn, by tab and
// hotspot index; the group names of each tab; and the few controls a tab
// draws without a hotspot of their own.

#include <QString>
#include <QStringList>
#include <vector>

namespace bankgen::ribbonlook {

enum class Kind {
    None,      // not drawn (a zero rectangle)
    Big,       // icon above, caption below
    BigTop,    // upper part of a big split button: the icon
    BigBottom, // lower part of a big split button: caption and arrow
    Small,     // icon and caption (the caption only where it fits)
    Icon,      // icon only; the caption is its tip
    Menu,      // icon, caption where it fits, and an arrow of its own
    Arrow,     // the narrow part of a split button
    Launcher,  // a group's dialog launcher
    Field,     // a box with its text and an arrow
    Check,     // a ticked check box and its caption
    Uncheck,   // an empty check box and its caption
    Cell,      // a gallery cell
    Scroll,    // a gallery's up / down / more button
    Spin,      // a spin button's half
    Box,       // a box with its text, no arrow
    Label,     // a caption alone
};

struct Look {
    QString caption;   // the control's name
    QString icon;      // icon name in the theme, "glyph:X", or empty
    Kind kind = Kind::None;
    QString shown;     // the text drawn, when it differs from the name
    QString bar;       // a colour button's bar under its icon ("#rrggbb"), or empty
};

// Hotspot `index` of `tab` (1..60), or of the fixed hotspots (61..96).
Look look(int tab, int index);
// The caption alone.
QString caption(int tab, int index);
// The tab's header text ("开始" ... "加载项", "设计" ...).
QString tabName(int tab);
// The groups across a tab: their extent (design twips) and name.
struct Group {
    int left, right;
    QString name;
};
std::vector<Group> groups(int tab);

// A button whose caption changes once the sheet is protected, and the
// caption it shows then.
struct Relabel {
    int tab, index;
    QString caption;
};
std::vector<Relabel> protectedSheetCaptions();

// A control drawn on a tab without a hotspot (design twips).
struct Extra {
    int left, top, width, height;
    Look look;
};
std::vector<Extra> extras(int tab);

}  // namespace bankgen::ribbonlook
