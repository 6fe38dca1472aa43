// The drawn context menu and its cascade submenu: the menu the workspace
// would open for the step's right click (sysmenu), drawn at the pointer from
// labels and lines, the red frame on the expected row, the pointer carried
// there by TimerRM (and TimerRS in the submenu).
#include "demo/frmyanshi.h"

#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"

#include <QFontMetrics>

namespace {

using Kind = demostep::Kind;

bool isCascade(int group) { return group == 1 || group == 3 || group == 5 || group == 7 || group == 8; }

// The small arrow beside a cascade header, twips, centred on its row.
constexpr double kCascadeArrowWidth = 60;
constexpr double kCascadeArrowHeight = 105;

}  // namespace

VbLabel *FrmYanShi::menuLabel(int group, int index) const
{
    switch (group) {
    case 2: return LRM2(index);
    case 4: return LRM4(index);
    case 6: return LRM6(index);
    case 9: return LRM9(index);
    default: return nullptr;
    }
}

// The body, the frame, the entries' labels and the separators' lines of a
// drawn menu; the row the chosen entry stands in (nullptr when not shown).
const drawnmenu::Row *FrmYanShi::showMenu(const drawnmenu::Menu &m, VbLabel *body, VbShape *frame,
                                          const std::function<VbLabel *(const drawnmenu::Row &)> &labelOf,
                                          const std::function<DrawnLine *(int)> &lineOf, int group, int element)
{
    placeWindowTwips(body, m.body.left(), m.body.top(), m.body.width(), m.body.height());
    placeWindowTwips(frame, m.body.left(), m.body.top(), m.body.width(), m.body.height());
    body->show();
    frame->show();
    const drawnmenu::Row *target = nullptr;
    for (const drawnmenu::Row &r : m.rows) {
        if (r.kind == drawnmenu::Row::Separator) {
            if (DrawnLine *line = lineOf(r.index)) {
                line->setEnds(r.left, r.top, r.left + r.width, r.top);
                line->show();
            }
            continue;
        }
        if (r.group == group && (r.kind == drawnmenu::Row::Header || r.index == element)) target = &r;
        VbLabel *label = labelOf(r);
        if (!label) continue;
        const double top = r.top + (r.height - menuRowHeight()) / 2;
        label->setCaption(r.caption);
        placeWindowTwips(label, r.left, top, r.width, menuRowHeight());
        label->show();
        if (r.shortcut.isEmpty() || m_keysShown > 9) continue;
        VbLabel *key = LRMKey(m_keysShown++);
        key->setCaption(r.shortcut);
        placeWindowTwips(key, r.shortcutLeft, top, r.shortcutWidth, menuRowHeight());
        key->show();
    }
    return target;
}

double FrmYanShi::menuRowHeight() const { return twips::fromPxY(QFontMetrics(LRS(0)->font()).height()); }

double FrmYanShi::captionWidth(const QString &caption) const
{
    return twips::fromPxX(QFontMetrics(LRS(0)->font()).horizontalAdvance(vb::accessKeyText(caption).text));
}

QPoint FrmYanShi::rowCentre(const drawnmenu::Row &r) const
{
    return {int(vb::roundHalfEven(r.left + r.width / 2)), int(vb::roundHalfEven(r.top + r.height / 2))};
}

// The shown rows of the workspace's menu (group 0) or of the submenu of group
// g), where that menu lays them out and draws their captions, in twips from
// its corner.
std::vector<drawnmenu::RowPlace> FrmYanShi::rowsOf(QMenu *menu, int group) const
{
    const QHash<const QAction *, int> captionLefts = contextmenu::captionLefts(menu);
    const auto place = [menu](const QAction *a) {
        const QRect r = menu->actionGeometry(const_cast<QAction *>(a));
        return QRectF(twips::fromPxX(r.left()), twips::fromPxY(r.top()), twips::fromPxX(r.width()),
                      twips::fromPxY(r.height()));
    };
    // Where the menu draws the caption inside its row; the usual indent where
    // its style did not tell.
    const auto indent = [&](const QAction *a) {
        const auto it = captionLefts.constFind(a);
        return it == captionLefts.constEnd() ? drawnmenu::kCaptionIndent
                                             : twips::fromPxX(*it - menu->actionGeometry(const_cast<QAction *>(a)).left());
    };
    std::vector<drawnmenu::RowPlace> rows;
    const auto addItems = [&](int g) {
        for (int k = 0; k < sysmenu::kItemsPerGroup; ++k) {
            const QAction *a = contextmenu::item(m_menuModel, g, k);
            if (!a || !a->isVisible()) continue;
            if (a->isSeparator()) {
                rows.push_back({drawnmenu::Row::Separator, g, k, QString(), place(a), 0});
                continue;
            }
            // The menu draws what follows a tab apart, at the row's right end.
            const QString caption = a->text().section(u'\t', 0, 0), shortcut = a->text().section(u'\t', 1);
            rows.push_back({drawnmenu::Row::Entry, g, k, caption, place(a), captionWidth(caption), shortcut,
                            shortcut.isEmpty() ? 0 : captionWidth(shortcut), indent(a)});
        }
    };
    if (group != 0) {
        addItems(group);
        return rows;
    }
    for (int g = 1; g <= sysmenu::kGroupCount; ++g) {
        const QMenu *h = contextmenu::header(m_menuModel, g);
        if (!h) addItems(g);
        else if (h->menuAction()->isVisible())
            rows.push_back({drawnmenu::Row::Header, g, 0, h->title(), place(h->menuAction()), captionWidth(h->title()), {}, 0,
                            indent(h->menuAction())});
    }
    return rows;
}

void FrmYanShi::RightKeyMenu()
{
    if (!ModData::DemoRunning || !m_choice) {
        pauseStep();
        return;
    }
    m_keysShown = 0;
    m_menuShown = sysmenu::readMenu(ModData::AppPath + QStringLiteral("/sMenu.sys"), m_choice->code, m_choice->menuNo);
    // The workspace's own menu, filled and placed as it would pop up over
    // this window; the drawn one stands where it stands, row for row.
    contextmenu::fill(m_menuModel, m_menuShown);
    QMenu *model = m_menuModel.menu;
    const QSize size = model->sizeHint();
    m_menuAt = sysmenu::placeMenu(QPoint(twips::pxX(PointerX), twips::pxY(PointerY)), size, rect(), twips::scaleY());
    m_menu = drawnmenu::placed(rowsOf(model, 0), QSizeF(twips::fromPxX(size.width()), twips::fromPxY(size.height())),
                               QPointF(twips::fromPxX(m_menuAt.x()), twips::fromPxY(m_menuAt.y())));
    const drawnmenu::Row *target = showMenu(
        m_menu, LRightMMenu, ShapeRMain,
        [this](const drawnmenu::Row &r) {
            if (r.kind != drawnmenu::Row::Header) return menuLabel(r.group, r.index);
            if (VbPicture *arrow = ImgJLSanjiao(r.group)) {
                placeWindowTwips(arrow, m_menu.arrowLeft, r.top + (r.height - kCascadeArrowHeight) / 2, kCascadeArrowWidth,
                                 kCascadeArrowHeight);
                arrow->show();
            }
            return LRMJL(r.group);
        },
        [this](int n) { return LRFGX(n); }, m_choice->group, m_choice->element);
    // An entry the menu does not show: nothing to choose, the step pauses.
    if (!target || (!isCascade(m_choice->group) && target->kind != drawnmenu::Row::Entry)) {
        pauseStep();
        return;
    }
    const QPoint aim = rowCentre(*target);
    placeWindowTwips(Shape1, m_menu.body.left(), target->top, m_menu.body.width(), target->height);
    m_travel = pointer::Travel(pointerPos(), aim, twips::scaleX(), pointer::Arrival::WhereItStands);
    m_phase = Phase::Menu;
    TimerRM->setEnabled(true);
}

void FrmYanShi::RightKeySub()
{
    if (!ModData::DemoRunning || !m_choice) return;
    const drawnmenu::Row *header = drawnmenu::header(m_menu, m_choice->group);
    QMenu *model = contextmenu::header(m_menuModel, m_choice->group);
    if (!header || !model) {
        pauseStep();
        return;
    }
    const QSize size = model->sizeHint();
    const QPoint at = contextmenu::placeSubmenu(m_menuModel.menu, m_menuAt, model);
    m_sub = drawnmenu::placed(rowsOf(model, m_choice->group),
                              QSizeF(twips::fromPxX(size.width()), twips::fromPxY(size.height())),
                              QPointF(twips::fromPxX(at.x()), twips::fromPxY(at.y())));
    const drawnmenu::Row *target = showMenu(
        m_sub, LRightSub, ShapeRSUB, [this](const drawnmenu::Row &r) { return LRS(r.index); },
        [this](int n) { return LRSFgx(n); }, m_choice->group, m_choice->element);
    if (!target) {
        pauseStep();
        return;
    }
    placeWindowTwips(Shape1, m_sub.body.left(), target->top, m_sub.body.width(), target->height);
    m_travel = pointer::Travel(pointerPos(), rowCentre(*target), twips::scaleX(),
                                pointer::Arrival::WhereItStands);
    m_phase = Phase::Submenu;
    TimerRS->setEnabled(true);
}

void FrmYanShi::TimerRM_Timer()
{
    if (!ModData::DemoRunning || !moveAlong()) return;
    TimerRM->setEnabled(false);
    if (isCascade(m_choice->group)) {
        RightKeySub();
        return;
    }
    menuEntryChosen(drawnmenu::entry(m_menu, m_choice->group, m_choice->element));
}

void FrmYanShi::TimerRS_Timer()
{
    if (!ModData::DemoRunning || !moveAlong()) return;
    TimerRS->setEnabled(false);
    menuEntryChosen(drawnmenu::entry(m_sub, m_choice->group, m_choice->element));
}

void FrmYanShi::menuEntryChosen(const drawnmenu::Row *entry)
{
    // The drawn menu closes with the next layout: the ring blinks on the
    // entry first, or it would be seen on whatever the choice opens there.
    blinkAt();
    Timer2->setEnabled(false);
    m_phase = Phase::Held;
    m_held = DemoAction{Kind::ContextMenu, DemoStep, pointerPos(), m_pressAt, entry ? entry->text() : QString(),
                        m_choice->group, m_choice->element, {}};
}
