/*
 * Sorts a step record into the kind of action the demonstration plays, then works out what each
 * kind needs: whether the pointer travels, a short name, the jump taken afterwards, the text
 * typed, the marker colour and the context-menu entry chosen. kindOf puts a dialog tab switch
 * ahead of the step's own kind, which kindBehindTab finds by testing exact codes before code
 * families. kindBehindTab calls menuChoice for codes 3xxx-5xxx, so both follow the workspace's own
 * click and menu rules.
 */
#include "demo/demostep.h"

#include "base/stepcodes.h"
#include "workspace/answerrules.h"
#include "workspace/clickrules.h"
#include "workspace/commonfile.h"
#include "workspace/dragrules.h"
#include "workspace/sysmenu.h"

namespace demostep {

Kind kindOf(const StepRecord &rec)
{
    // A tab step whose shown dialog tab differs from the expected one plays as a tab switch first;
    // the last step never does.
    if (rec.stepCode() != stepcode::kLast && rec.isTabStep() && rec.tabShown() != rec.tabExpected()) return Kind::TabSwitch;
    return kindBehindTab(rec);
}

Kind kindBehindTab(const StepRecord &rec)
{
    const QString code = rec.stepCode();
    // Exact codes come before the prefix tests: "9999" returns Last here, whereas the '9' test
    // further down would make it a Click.
    if (code == stepcode::kLast) return Kind::Last;
    if (code == stepcode::kRibbon) return Kind::Ribbon;
    if (code == stepcode::kClick || code == stepcode::kAnyClick) return Kind::Click;
    if (code == stepcode::kDoubleClick) return Kind::DoubleClick;
    if (code == stepcode::kRightClick) return Kind::RightClick;
    if (code == stepcode::kHover) return Kind::Hover;
    if (code.startsWith(stepcode::kBandFamily)) return Kind::Band;
    if (code.startsWith(stepcode::kDragOntoFamily)) return Kind::DragOnto;
    if (code.startsWith(stepcode::kTypingFamily)) return Kind::Type;
    if (code.startsWith(stepcode::kPictureDragFamily))
        return dragrules::isDragCode(rec.stepCodeValue()) ? Kind::DragPicture : Kind::Unknown;
    // A 3xxx-5xxx code is a context menu only when the right click opens a menu whose entry the
    // workspace accepts; otherwise it is Unknown, so the step pauses instead of hanging.
    if (code.startsWith(u'3') || code.startsWith(u'4') || code.startsWith(u'5'))
        return menuChoice(rec) ? Kind::ContextMenu : Kind::Unknown;
    if (code.startsWith(u'9')) return Kind::Click;
    if (code.startsWith(u'L')) return Kind::List;
    if (code.startsWith(u'6')) return Kind::Keystroke;
    if (code == stepcode::kSelfAdvancing) return Kind::SelfAdvancing;
    return Kind::Unknown;
}

bool travels(Kind kind)
{
    switch (kind) {
    case Kind::Click:
    case Kind::DoubleClick:
    case Kind::RightClick:
    case Kind::Hover:
    case Kind::Band:
    case Kind::DragOnto:
    case Kind::DragPicture:
    case Kind::Type:
    case Kind::ContextMenu:
    case Kind::List:
    case Kind::Ribbon:
    case Kind::TabSwitch: return true;
    // Keystroke, SelfAdvancing, Last and Unknown land here and do not move the pointer.
    default: return false;
    }
}

const char *nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Click: return "click";
    case Kind::DoubleClick: return "double-click";
    case Kind::RightClick: return "right click";
    case Kind::Hover: return "hover";
    case Kind::Band: return "band";
    case Kind::DragOnto: return "drag onto";
    case Kind::DragPicture: return "picture drag";
    case Kind::Type: return "typing";
    case Kind::ContextMenu: return "context menu";
    case Kind::List: return "list";
    case Kind::Keystroke: return "keystroke";
    case Kind::SelfAdvancing: return "self-advancing";
    case Kind::Ribbon: return "ribbon";
    case Kind::TabSwitch: return "tab switch";
    case Kind::Last: return "last";
    case Kind::Unknown: return "unknown";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

QString jumpAfter(const StepRecord &rec, Kind kind)
{
    switch (kind) {
    case Kind::Click:
    case Kind::DoubleClick:
    case Kind::RightClick: return rec.label1().jump;
    case Kind::DragOnto: return rec.bandJump();
    default: return QStringLiteral("0");
    }
}

QString answerToType(const StepRecord &rec, const QString &commonFile)
{
    // A missing answer line makes the text "".
    const std::optional<QString> text = answerrules::answerText(commonFile, rec.answerField());
    if (!text) return {};
    // The password step types the whole line; every other typing step types only its first
    // alternative.
    if (rec.stepCode() == stepcode::kTypePassword) return *text;
    return commonfile::alternatives(*text).first;
}

Marker markerFor(const QString &stepCode)
{
    if (stepCode == stepcode::kDoubleClick) return Marker::Green;
    // Codes starting with '5' fall through to red.
    if (stepCode == stepcode::kRightClick || stepCode.startsWith(u'3') || stepCode.startsWith(u'4')) return Marker::Yellow;
    return Marker::Red;
}

std::optional<MenuChoice> menuChoice(const StepRecord &rec)
{
    // The menu the workspace opens for a right click on Label1, and the entry
    // its item check accepts there. A context-menu alternative's menu pops up
    // before the release is judged and is the right click's only menu.
    Verdict opened = clickrules::menuAlternative(rec, 2);
    // When no context-menu alternative pops up, the menu that Label1's release would open is used.
    if (opened.kind != Verdict::OpenMenu) opened = clickrules::label1Released(rec, 2, 0, QString(), QString());
    if (opened.kind != Verdict::OpenMenu) return std::nullopt;
    const int code = opened.menuCode;
    // The group and element are the code's last two digits: code 3472 gives group 7 and element 2.
    const MenuChoice c{code, opened.menuNo, (code / 10) % 10, code % 10};
    // A menu whose expected entry the workspace's item check does not accept yields nullopt.
    if (sysmenu::itemClicked(rec, c.menuNo, c.group, c.element).kind != Verdict::Next) return std::nullopt;
    return c;
}

}  // namespace demostep
