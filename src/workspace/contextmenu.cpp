/*
 * Builds one context menu of five cascading headers, each with its own submenu, and four direct
 * item groups, every group a fixed run of eleven hidden actions numbered 0 to 10. build() must run
 * first; fill() then shows per group the captions and separators of a sysmenu::Menu and hides
 * headers of groups not shown. item() and header() reach these actions through the group's row in
 * sysmenu::kGroupRows. Submenu positions and caption starts are measured from the menu's own
 * geometry and its style's painting.
 */
#include "workspace/contextmenu.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <vector>

namespace contextmenu {

namespace {

// Pixels by which a submenu's left edge reaches back over the main menu.
constexpr int kSubmenuOverlap = 4;

void addItems(QMenu *menu, VbArray<QAction> &items, const QString &name)
{
    // Eleven slots, 0 to 10, named like "name_3"; they stay hidden until fill() shows them.
    for (int k = 0; k <= 10; ++k) {
        auto *a = new QAction(menu);
        a->setObjectName(QStringLiteral("%1_%2").arg(name).arg(k));
        a->setVisible(false);
        menu->addAction(a);
        items.set(k, a);
    }
}

// The item array of a group position, and its header's number (0 for a
// direct group).
VbArray<QAction> &itemsOf(Controls &c, int group, int *headerNo)
{
    // The last character of the group's item name is the array index: a name ending in 3 gives
    // sub[3] and header number 3 when the row has a header, else inde[3].
    const QString name = QString::fromUtf16(sysmenu::kGroupRows[group - 1].items);
    const int n = name.back().digitValue();
    const bool cascade = sysmenu::kGroupRows[group - 1].header != nullptr;
    *headerNo = cascade ? n : 0;
    return cascade ? c.sub[std::size_t(n)] : c.inde[std::size_t(n)];
}

// Moves a submenu into its place as it is shown, before it reaches the screen.
class SubmenuPlacer : public QObject {
public:
    // Parented to the submenu, so it is deleted with it.
    SubmenuPlacer(QMenu *main, QMenu *sub) : QObject(sub), m_main(main) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *sub = static_cast<QMenu *>(watched);
            // Uses the main menu's position at the moment the submenu shows, so a moved menu still
            // places it right.
            sub->move(placeSubmenu(m_main, m_main->pos(), sub));
        }
        // Never swallows the event: the show goes on as usual.
        return false;
    }

private:
    QMenu *m_main;
};

// A paint device that draws nothing and keeps where text is drawn on it, in
// its own pixels: the menu painted onto it tells where its style puts each
// caption, whatever the style.
class TextSpy final : public QPaintEngine {
public:
    // Claims every feature so the painter hands text to drawTextItem instead of emulating it
    // through other primitives.
    TextSpy() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // Keeps the painter's transform so text positions can be mapped into device pixels.
        if (state.state() & QPaintEngine::DirtyTransform) m_transform = state.transform();
    }
    // Only the text's start point is kept; its glyphs are ignored.
    void drawTextItem(const QPointF &p, const QTextItem &) override { starts.push_back(m_transform.map(p)); }
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<QPointF> starts;

private:
    QTransform m_transform;
};

class TextSpyDevice final : public QPaintDevice {
public:
    // Copies the menu's size and logical DPI so text is laid out as on the menu itself.
    explicit TextSpyDevice(const QWidget *like) : m_size(like->size()), m_dpiX(like->logicalDpiX()), m_dpiY(like->logicalDpiY()) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<QPointF> &starts() const { return m_engine.starts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Millimetres derived from pixels and DPI: 200 px at 96 dpi gives lround(52.9) = 53.
        case PdmWidthMM: return int(std::lround(m_size.width() * 25.4 / m_dpiX));
        case PdmHeightMM: return int(std::lround(m_size.height() * 25.4 / m_dpiY));
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        // Ratio 1: the spy's pixels are the menu's logical pixels.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpiX, m_dpiY;
    // Mutable because paintEngine() is const and the engine records as it paints.
    mutable TextSpy m_engine;
};

}  // namespace

void build(QWidget *parent, Controls &c)
{
    // Every "-" of the file is a line and an item position: separators first,
    // last or side by side keep their rows, in the menu and in its submenus.
    c.menu = new QMenu(parent);
    c.menu->setObjectName(QStringLiteral("wm100"));
    c.menu->setSeparatorsCollapsible(false);
    // A header is a submenu row of the main menu holding its own item slots sub[n].
    const auto addHeader = [&c](int n) {
        c.headers[std::size_t(n)] = c.menu->addMenu(QString());
        c.headers[std::size_t(n)]->setObjectName(QStringLiteral("sQhyfMain%1").arg(n));
        c.headers[std::size_t(n)]->setSeparatorsCollapsible(false);
        addItems(c.headers[std::size_t(n)], c.sub[std::size_t(n)], QStringLiteral("sQhyfSub%1").arg(n));
    };
    // Row order: header n then direct group n for n 1 to 3, then headers 4 and 5, then direct
    // group 4.
    for (int n = 1; n <= 3; ++n) {
        addHeader(n);
        addItems(c.menu, c.inde[std::size_t(n)], QStringLiteral("sQhyfInde%1").arg(n));
    }
    addHeader(4);
    addHeader(5);
    addItems(c.menu, c.inde[4], QStringLiteral("sQhyfInde4"));
}

void fill(Controls &c, const sysmenu::Menu &menu)
{
    for (int g = 1; g <= sysmenu::kGroupCount; ++g) {
        const sysmenu::Group &group = menu.groups[std::size_t(g - 1)];
        int n = 0;
        VbArray<QAction> &items = itemsOf(c, g, &n);
        // Every fill hides what an earlier menu showed.
        for (int k : items.indexes()) {
            QAction *a = items(k);
            a->setVisible(false);
            a->setSeparator(false);
            a->setText(QString());
        }
        // Only cascade groups have a header; a hidden group's header is hidden and its title
        // cleared.
        if (n > 0) {
            QMenu *header = c.headers[std::size_t(n)];
            header->menuAction()->setVisible(group.shown);
            header->setTitle(group.shown ? group.header : QString());
        }
        if (!group.shown) continue;
        // Stops at the group's item count or kItemsPerGroup, whichever comes first; positions with
        // no action are skipped.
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

QAction *item(const Controls &c, int group, int element)
{
    if (group < 1 || group > sysmenu::kGroupCount) return nullptr;
    int n = 0;
    // const_cast only to reuse itemsOf; nothing is changed here.
    VbArray<QAction> &items = itemsOf(const_cast<Controls &>(c), group, &n);
    return items(element);
}

QMenu *header(const Controls &c, int group)
{
    // Direct groups and positions out of range have no header: nullptr.
    if (group < 1 || group > sysmenu::kGroupCount || !sysmenu::kGroupRows[group - 1].header) return nullptr;
    const QString name = QString::fromUtf16(sysmenu::kGroupRows[group - 1].items);
    return c.headers[std::size_t(name.back().digitValue())];
}

QPoint placeSubmenu(const QMenu *main, QPoint mainAt, const QMenu *sub)
{
    // The header's row in the main menu, in main-menu coordinates.
    const QRect row = main->actionGeometry(sub->menuAction());
    int firstRow = 0;
    // Top of the first visible item, so the submenu's first row lines up with the header row
    // despite the style's margin. E.g. main at (100, 200), width 150, row top 40, first row top 4:
    // (246, 236).
    for (QAction *a : sub->actions())
        if (a->isVisible()) {
            firstRow = sub->actionGeometry(a).top();
            break;
        }
    return {mainAt.x() + main->sizeHint().width() - kSubmenuOverlap, mainAt.y() + row.top() - firstRow};
}

QHash<const QAction *, int> captionLefts(QMenu *menu)
{
    // Sized as it will be shown, so action geometry matches what render() paints.
    menu->resize(menu->sizeHint());
    TextSpyDevice spy(menu);
    // Nothing is drawn; the spy only collects where text starts.
    menu->render(&spy, QPoint(), QRegion(), QWidget::DrawChildren);
    QHash<const QAction *, int> lefts;
    for (const QAction *a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QRect row = menu->actionGeometry(const_cast<QAction *>(a));
        // The caption comes first in its row; a shortcut or the arrow after it.
        double left = INFINITY;
        for (const QPointF &p : spy.starts())
            if (p.y() >= row.top() && p.y() <= row.bottom() + 1 && p.x() >= row.left() && p.x() < row.right())
                left = std::min(left, p.x());
        // Rows where no text was found are left out of the result.
        if (std::isfinite(left)) lefts.insert(a, int(std::lround(left)));
    }
    return lefts;
}

void keepSubmenusPlaced(const Controls &c)
{
    // Empty header slots are skipped; each submenu gets its own placer.
    for (QMenu *sub : c.headers)
        if (sub) sub->installEventFilter(new SubmenuPlacer(c.menu, sub));
}

}  // namespace contextmenu
