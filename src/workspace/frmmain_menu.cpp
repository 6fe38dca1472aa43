// The context menu wm100: filled from sMenu.sys for the code and menu digit
// of a right click, popped up at the pointer; its items are judged by sysmenu.
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "workspace/sysmenu.h"

#include <QAction>
#include <QCursor>

namespace {

FrmMain::MenuPicker &menuPicker()
{
    static FrmMain::MenuPicker picker;
    return picker;
}

}  // namespace

void FrmMain::setMenuPicker(MenuPicker picker) { menuPicker() = std::move(picker); }

void FrmMain::connectMenu()
{
    for (int g = 1; g <= sysmenu::kGroupCount; ++g) {
        const sysmenu::GroupRow &row = sysmenu::kGroupRows[g - 1];
        const QString itemsName = QString::fromUtf16(row.items);
        const int n = itemsName.back().digitValue();
        VbArray<QAction> &items = itemsName.startsWith(QStringLiteral("sQhyfSub")) ? sQhyfSub[std::size_t(n)]
                                                                                  : sQhyfInde[std::size_t(n)];
        for (int k : items.indexes())
            connect(items(k), &QAction::triggered, this, [this, g, k]() { menuItem_Click(g, k); });
    }
}

void FrmMain::systemMenu()
{
    contextmenu::fill(m_contextMenu,
                      sysmenu::readMenu(ModData::AppPath + QStringLiteral("/sMenu.sys"), MenuCode, MenuNo));
}

bool FrmMain::openContextMenu(int code, int menuNo)
{
    // One menu at a time: a right click while it is up opens no second one.
    if (m_menuUp) return false;
    MenuCode = int16_t(code);
    MenuNo = int16_t(menuNo);
    systemMenu();
    m_menuUp = true;
    m_menuItemAdvanced = false;
    // Opened where the demonstration draws it: the same rule in the same window.
    const QPoint at = sysmenu::placeMenu(QCursor::pos(), wm100->sizeHint(), QRect(mapToGlobal(QPoint(0, 0)), size()),
                                         ModData::ScaleY);
    if (menuPicker()) {
        wm100->move(at);
        QAction *chosen = menuPicker()(wm100);
        if (chosen && chosen->isVisible() && !chosen->isSeparator()) chosen->trigger();
    } else {
        wm100->exec(at);
    }
    m_menuUp = false;
    return m_menuItemAdvanced;
}

void FrmMain::menuItem_Click(int group, int element)
{
    // An item is judged once, by itself: it is not part of the right click
    // that opened the menu (whose gate the menu has spent). The code it is
    // judged against stays in StepCodeValue when it does not answer.
    const StepRecord rec(ModData::StepLine);
    StepCodeValue = int16_t(sysmenu::menuCode(rec));
    const Verdict v = sysmenu::itemClicked(rec, MenuNo, group, element);
    m_menuItemAdvanced = v.advances();
    carryOut(v);
}
