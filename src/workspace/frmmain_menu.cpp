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

// Group position 1-9: its header (nullptr for a direct group) and its items.
struct GroupControls {
    QMenu *header;
    VbArray<QAction> *items;
};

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
    const sysmenu::Menu menu =
        sysmenu::readMenu(ModData::AppPath + QStringLiteral("/sMenu.sys"), MenuCode, MenuNo);
    for (int g = 1; g <= sysmenu::kGroupCount; ++g) {
        const sysmenu::GroupRow &row = sysmenu::kGroupRows[g - 1];
        const sysmenu::Group &group = menu.groups[std::size_t(g - 1)];
        const QString itemsName = QString::fromUtf16(row.items);
        const int n = itemsName.back().digitValue();
        const bool cascade = row.header != nullptr;
        VbArray<QAction> &items = cascade ? sQhyfSub[std::size_t(n)] : sQhyfInde[std::size_t(n)];
        // Every fill hides what an earlier menu showed.
        for (int k : items.indexes()) {
            QAction *a = items(k);
            a->setVisible(false);
            a->setSeparator(false);
            a->setText(QString());
        }
        if (cascade) {
            QMenu *header = sQhyfMain[std::size_t(n)];
            header->menuAction()->setVisible(group.shown);
            header->setTitle(group.shown ? group.header : QString());
        }
        if (!group.shown) continue;
        for (int k = 0; k < group.items.size() && k < sysmenu::kItemsPerGroup; ++k) {
            QAction *a = items(k);
            if (!a) continue;
            const bool separator = sysmenu::isSeparator(group.items[k]);
            a->setSeparator(separator);
            // A separator with a caption would be drawn as a titled section.
            a->setText(separator ? QString() : group.items[k]);
            a->setVisible(true);
        }
    }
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
    if (menuPicker()) {
        QAction *chosen = menuPicker()(wm100);
        if (chosen && chosen->isVisible() && !chosen->isSeparator()) chosen->trigger();
    } else {
        wm100->exec(QCursor::pos());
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
