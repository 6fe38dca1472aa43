// The screen part of the sample bank: every step's screenshot, the overlay
// pictures, the tab pages of the dialogs, the illustrations and the cursor
// files, drawn from the description in questions.cpp. Screens show a plain
// spreadsheet (ribbon area, formula bar, column letters, row numbers, grid,
// cells, sheet tabs) with the step's dialog and marks over it, so a reader
// can see where each step's hotspot lies.
#include "bank.h"
#include "icons.h"
#include "menulook.h"
#include "questions.h"
#include "ribbonlook.h"

#include "ribbon/ribbonhotspots.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMutex>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <thread>

namespace bankgen {

namespace {

using namespace sample;

const QColor kFrame(0x9a, 0xb5, 0xd8);
const QColor kHeaderFill(0xe4, 0xec, 0xf7);
const QColor kGrid(0xd0, 0xd7, 0xe5);
const QColor kText(0x20, 0x20, 0x20);
const QColor kDialogFill(0xf0, 0xf0, 0xf0);
const QColor kSelection(0x1e, 0x5a, 0xa8);
const QColor kRed(0xe0, 0x10, 0x10);

QRectF pixels(const Rect &r) { return twipsToPixels(r.left, r.top, r.width, r.height); }

QImage screenCanvas(int w, int h, const QColor &fill = Qt::white)
{
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// "B3" -> column 1, row 3; false when not a cell name.
bool cellName(const QString &name, int *column, int *row)
{
    if (name.size() < 2 || !name.at(0).isUpper()) return false;
    bool ok = false;
    *row = name.mid(1).toInt(&ok);
    *column = name.at(0).unicode() - u'A';
    return ok && *row >= 1;
}

QMap<QString, QString> cellValues(const QStringList &assignments, QMap<QString, QString> into = {})
{
    for (const QString &a : assignments) {
        const qsizetype eq = a.indexOf(u'=', 1);
        if (eq > 0) into[a.left(eq)] = a.mid(eq + 1);
    }
    return into;
}

// ---- widgets -------------------------------------------------------------------

void drawButton(QPainter &p, const QRectF &r, const QString &text, bool pressed = false)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(0xff, 0xe8, 0xa6) : QColor(0xfb, 0xfc, 0xfe));
    g.setColorAt(1, pressed ? QColor(0xf7, 0xc8, 0x5c) : QColor(0xdc, 0xe6, 0xf4));
    p.setPen(QPen(QColor(0x70, 0x8c, 0xb4), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(kText);
    p.setFont(captionFont(12));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void drawWidget(QPainter &p, const Widget &w, QPointF origin, Scene *scene = nullptr)
{
    const QRectF r = pixels(w.place).translated(-origin);
    QString text = w.text;
    if (w.kind == Widget::List) text.remove(u'*');
    if (scene && w.kind != Widget::RedBox && w.kind != Widget::Menu && !text.isEmpty())
        scene->push_back({pixels(w.place), text, {}});
    text.replace(u'|', u'\n');
    p.setFont(captionFont(12));
    switch (w.kind) {
    case Widget::Button: drawButton(p, r, text, w.on); break;
    case Widget::Field:
    case Widget::Combo: {
        p.setPen(QPen(QColor(0x7f, 0x9d, 0xb9), 1));
        p.setBrush(text.contains(u'\n') ? QColor(0xff, 0xff, 0xe1) : QColor(Qt::white));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        QRectF inner = r.adjusted(4, 1, -4, -1);
        if (w.kind == Widget::Combo) {
            const QRectF arrow(r.right() - r.height(), r.top(), r.height(), r.height());
            drawButton(p, arrow.adjusted(1, 1, -1, -1), QStringLiteral("▼"));
            inner.setRight(arrow.left() - 2);
        }
        p.setPen(kText);
        if (w.on) p.setFont(captionFont(12, true));   // a preview of bold text
        p.drawText(inner, Qt::AlignLeft | (text.contains(u'\n') ? Qt::AlignTop : Qt::AlignVCenter), text);
        break;
    }
    case Widget::Check: {
        const QRectF box(r.left() + 2, r.center().y() - 6, 12, 12);
        p.setPen(QPen(QColor(0x55, 0x6a, 0x8a), 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        if (w.on) {   // the tick
            QPainterPath tick;
            tick.moveTo(box.left() + 2.5, box.center().y());
            tick.lineTo(box.left() + 5, box.bottom() - 2.5);
            tick.lineTo(box.right() - 2, box.top() + 2.5);
            p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        p.setPen(kText);
        p.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    }
    case Widget::Label:
        if (text == u"◥") {   // a cell's note mark: a red corner
            QPainterPath corner;
            corner.moveTo(r.right() - 6, r.top());
            corner.lineTo(r.right(), r.top());
            corner.lineTo(r.right(), r.top() + 6);
            corner.closeSubpath();
            p.fillPath(corner, kRed);
        } else {
            p.setPen(kText);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        }
        break;
    case Widget::List: {
        p.setPen(QPen(QColor(0x7f, 0x9d, 0xb9), 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(kText);
        const QStringList items = w.text.split(u'|');
        for (int i = 0; i < items.size(); ++i) {
            const QRectF row(r.left() + 2, r.top() + 2 + 18 * i, r.width() - 4, 18);
            QString item = items[i];
            const bool chosen = item.startsWith(u'*');
            if (chosen) {   // the chosen entry: highlighted, white text
                item.remove(0, 1);
                p.fillRect(row, kSelection);
            }
            p.setPen(chosen ? QColor(Qt::white) : kText);
            p.drawText(row.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, item);
        }
        break;
    }
    case Widget::RedBox:
        p.setPen(QPen(kRed, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        break;
    case Widget::Menu: {   // a context menu: an entry a row, the chosen one lit
        p.setPen(QPen(QColor(0x86, 0x86, 0x86), 1));
        p.setBrush(QColor(0xfa, 0xfa, 0xfa));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.fillRect(QRectF(r.left() + 1, r.top() + 1, 24, r.height() - 2), QColor(0xe9, 0xee, 0xf4));
        const QStringList items = w.text.split(u'|');
        for (int i = 0; i < items.size(); ++i) {
            const QRectF row(r.left(), r.top() + menugeom::top(items, i), r.width(), menugeom::rowHeight(items[i]));
            if (items[i] == u"-") {
                p.setPen(QColor(0xc5, 0xc5, 0xc5));
                p.drawLine(QPointF(row.left() + 28, row.center().y()), QPointF(row.right() - 3, row.center().y()));
                continue;
            }
            QString caption = items[i];
            if (caption.startsWith(u'*')) {
                caption.remove(0, 1);
                p.setPen(QPen(QColor(0xe8, 0xb9, 0x4b), 1));
                p.setBrush(QColor(0xff, 0xe7, 0xa2));
                p.drawRect(row.adjusted(2.5, 0.5, -2.5, -0.5));
            }
            const QString end = caption.section(u'\t', 1);
            caption = caption.section(u'\t', 0, 0);
            p.setPen(kText);
            p.drawText(row.adjusted(30, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
            if (!end.isEmpty()) p.drawText(row.adjusted(30, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, end);
            if (scene) scene->push_back({row.translated(origin), caption, {}});
        }
        break;
    }
    case Widget::DropButton:
        drawButton(p, r, QStringLiteral("▼"));
        break;
    case Widget::Radio: {
        const QRectF dot(r.left() + 2, r.center().y() - 6, 12, 12);
        p.setPen(QPen(QColor(0x55, 0x6a, 0x8a), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(dot);
        if (w.on) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x20, 0x40, 0x80));
            p.drawEllipse(dot.adjusted(3, 3, -3, -3));
        }
        p.setPen(kText);
        p.drawText(r.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    }
    case Widget::Palette: {
        // The sheet's palette drop-down as the workspace opens it here, under its heading.
        const QRectF heading(r.left(), r.top(), r.width(), palettegeom::kHeading);
        p.fillRect(heading, QColor(0xdd, 0xe7, 0xee));
        p.setPen(QPen(QColor(0x86, 0x86, 0x86), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(heading.adjusted(0.5, 0.5, -0.5, 0.5));
        p.setPen(kText);
        p.setFont(captionFont(12, true));
        p.drawText(heading.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("主题颜色"));
        Scene panel;
        const QPointF at(r.left(), r.top() + palettegeom::kHeading);
        p.drawImage(at, panelPicture(sample::kTabPaletteMenu, -1, false, scene ? &panel : nullptr));
        if (scene) {
            scene->push_back({heading.translated(origin), QStringLiteral("主题颜色"), {}});
            for (Drawn &d : panel) {
                d.rect.translate(at + origin);
                if (!d.text.isNull()) d.text.translate(at + origin);
                scene->push_back(d);
            }
        }
        break;
    }
    case Widget::ChartPick: {   // a chart type's picture, as its name draws it, framed when chosen
        p.setPen(QPen(w.on ? QColor(0xe3, 0x9a, 0x2b) : QColor(0xc5, 0xd2, 0xe3), w.on ? 2 : 1));
        p.setBrush(w.on ? QColor(0xff, 0xe8, 0xa6) : QColor(Qt::white));
        p.drawRect(r.adjusted(1, 1, -1, -1));
        const QRectF pic = r.adjusted(8, 6, -8, -6);
        const QColor blue(0x4f, 0x81, 0xbd), red(0xc0, 0x50, 0x4d), green(0x9b, 0xbb, 0x59);
        static const int kHeights[] = {55, 80, 45, 95};
        const bool stacked = text.contains(QStringLiteral("堆积")), full = text.contains(QStringLiteral("百分比"));
        if (text.contains(u'饼')) {
            const double side = std::min(pic.width(), pic.height());
            QRectF pie(pic.center().x() - side / 2, pic.center().y() - side / 2, side, side);
            if (text.contains(QStringLiteral("三维"))) pie.adjust(-4, side / 6, 4, -side / 6);
            if (text.contains(QStringLiteral("复合"))) {
                pie.translate(-side / 3, 0);
                p.fillRect(QRectF(pie.right() + 6, pic.top() + 4, 8, pic.height() - 8), green);
            }
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(blue);
            p.drawPie(pie, 90 * 16, 200 * 16);
            p.setBrush(red);
            p.drawPie(pie, 290 * 16, 100 * 16);
            p.setBrush(green);
            p.drawPie(text.contains(QStringLiteral("分离")) ? pie.translated(3, -3) : pie, 30 * 16, 60 * 16);
        } else {
            const double step = pic.width() / 4;
            const bool line = text.contains(QStringLiteral("折线"));
            QPolygonF first, second;
            for (int i = 0; i < 4; ++i) {
                const double h = pic.height() * (full ? 100 : kHeights[i]) / 100.0;
                const double lower = stacked ? h * 0.6 : h;
                const double x = pic.left() + step * (i + 0.5);
                if (line) {
                    first << QPointF(x, pic.bottom() - lower);
                    if (stacked) second << QPointF(x, pic.bottom() - h);
                    continue;
                }
                const QRectF bar(pic.left() + step * i + step * 0.2, pic.bottom() - h, step * 0.6, h);
                if (text.contains(QStringLiteral("三维"))) p.fillRect(bar.translated(3, -3), blue.darker(140));
                p.fillRect(bar, blue);
                if (stacked) p.fillRect(QRectF(bar.left(), bar.top(), bar.width(), h - lower), red);
            }
            for (const auto &[points, colour] : {std::pair{first, blue}, std::pair{second, red}}) {
                if (points.isEmpty()) continue;
                p.setPen(QPen(colour, 2));
                p.drawPolyline(points);
                if (text.contains(QStringLiteral("数据标记")))
                    for (const QPointF &pt : points) p.fillRect(QRectF(pt.x() - 2, pt.y() - 2, 4, 4), colour);
            }
            p.setPen(QColor(0x60, 0x60, 0x60));
            p.drawLine(pic.bottomLeft(), pic.bottomRight());
        }
        break;
    }
    }
}

void drawWindowFrame(QPainter &p, const QRectF &r, const QString &title)
{
    p.setPen(QPen(QColor(0x5d, 0x7e, 0xad), 1));
    p.setBrush(kDialogFill);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QLinearGradient g(0, r.top(), 0, r.top() + 24);
    g.setColorAt(0, QColor(0xe3, 0xee, 0xfb));
    g.setColorAt(1, QColor(0xbc, 0xd2, 0xee));
    p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, 23), g);
    p.setPen(kText);
    p.setFont(captionFont(13, true));
    p.drawText(QRectF(r.left() + 8, r.top(), r.width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(captionFont(13));
    p.drawText(QRectF(r.right() - 26, r.top(), 22, 24), Qt::AlignCenter, QStringLiteral("×"));
}

void drawDialog(QPainter &p, const Dialog &d, Scene *scene)
{
    drawWindowFrame(p, pixels(d.place), d.title);
    for (const Widget &w : d.widgets) drawWidget(p, w, {}, scene);
}

bool overlaps(const Widget &w, const std::vector<Widget> &others)
{
    const QRectF r = pixels(w.place);
    for (const Widget &o : others)
        if (o.kind != Widget::RedBox && pixels(o.place).intersects(r)) return true;
    return false;
}

// A dialog with tabs, tab `chosen` selected, drawn at its own corner: the
// page's own widgets with the step's (screen twips) in front; a page widget
// under one of the step's gives way.
QImage tabDialog(const TabStrip &strip, int chosen, const std::vector<Widget> &widgets, Scene *scene = nullptr)
{
    const QRectF place = pixels(strip.place);
    QImage img = screenCanvas(int(place.width()), int(place.height()), kDialogFill);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, place.width(), place.height());
    drawWindowFrame(p, frame, strip.title);
    const int count = int(strip.tabs.size());
    const int pageTop = tabgeom::pageTop(count);
    const QRectF page(8, pageTop, frame.width() - 16, frame.height() - pageTop - 44);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(page);
    const bool twoRows = count > tabgeom::kTwoRows;
    const bool chosenBack = chosen > 4;   // the chosen tab's row stands in front
    for (int k = 1; k <= count; ++k) {
        int top = tabgeom::kTop;
        if (twoRows && ((k > 4) == chosenBack)) top += tabgeom::kHeight;
        const QRectF tab(tabgeom::left(count, k), top, tabgeom::kWidth - 4, tabgeom::kHeight);
        p.setPen(QPen(kFrame, 1));
        p.setBrush(k == chosen ? QColor(Qt::white) : QColor(0xe2, 0xe9, 0xf3));
        p.drawRect(tab.adjusted(0.5, 0.5, -0.5, k == chosen ? 1 : -0.5));
        p.setPen(kText);
        p.setFont(captionFont(12, k == chosen));
        p.drawText(tab, Qt::AlignCenter, strip.tabs[k - 1]);
    }
    const QPointF origin = place.topLeft();
    for (const Widget &w : tabPageWidgets(strip, chosen))
        if (!overlaps(w, widgets)) drawWidget(p, w, origin, scene);
    for (const Widget &w : widgets) drawWidget(p, w, origin, scene);
    drawButton(p, QRectF(frame.width() - 170, frame.height() - 34, 74, 24), QStringLiteral("确定"));
    drawButton(p, QRectF(frame.width() - 88, frame.height() - 34, 74, 24), QStringLiteral("取消"));
    return img;
}

// ---- the spreadsheet screen ----------------------------------------------------

// The ribbon tabs' pictures, drawn once and shared by every screen.
QImage ribbonOf(int tab)
{
    static QMutex mutex;
    static std::map<int, QImage> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(tab);
    if (it == cache.end()) it = cache.emplace(tab, tabPicture(tab)).first;
    return it->second;
}

// Cell formats by cell: "bold", "center", "box", "fill:<colour>", "color:<colour>" (the text's).
using Formats = QMap<QString, QStringList>;

// "A1:D1=bold" sets the format on every cell of the range; a later
// "fill:" replaces the earlier one.
Formats cellFormats(const QStringList &assignments, Formats into = {})
{
    for (const QString &a : assignments) {
        const qsizetype eq = a.indexOf(u'=', 1);
        if (eq <= 0) continue;
        const QStringList ends = a.left(eq).split(u':');
        const QString format = a.mid(eq + 1);
        int c1, r1, c2, r2;
        if (!cellName(ends.first(), &c1, &r1) || !cellName(ends.last(), &c2, &r2)) continue;
        const QString kind = format.section(u':', 0, 0);
        for (int c = c1; c <= c2; ++c)
            for (int r = r1; r <= r2; ++r) {
                QStringList &f = into[QString(QChar(u'A' + c)) + QString::number(r)];
                f.removeIf([&](const QString &old) { return old.section(u':', 0, 0) == kind; });
                f.append(format);
            }
    }
    return into;
}

QString formatValue(const QStringList &formats, const QString &kind)
{
    for (const QString &f : formats)
        if (f.section(u':', 0, 0) == kind) return f.section(u':', 1);
    return {};
}

void drawLook(QPainter &p, Look look, const QRectF &r, const QString &text);

struct SheetState {
    QMap<QString, QString> cells;
    QString selection;   // "B3", "A1:C5", "B2,D4"
    QStringList sheets;  // "*" before the active ones, "#red" after a coloured one
    int tab = 1;         // the ribbon tab at the top
    bool filterButtons = false;
    Formats formats;
    std::vector<Overlay> objects;   // pictures and charts on the sheet
    QMap<int, int> wider;           // column (0 = A): pixels it was widened by
    QMap<int, int> taller;          // row (from 1): pixels it was made taller by
    QString editing;                // "A7=六月": the cell being typed into
    QString workbook;               // the title bar's workbook name, "" the ribbon picture's own
    QString editingSelected;        // the part of the edited text shown selected
    QString copied;                 // the copied range, framed by its moving border
    QString fontBar;                // the font colour chosen last ("#rrggbb"), "" the button's own
    bool sheetProtected = false;    // the ribbon's buttons say so
    QString status;                 // the status bar's text ("": 就绪, or 输入 while a cell is typed into)
};

// A selected chart's frame: a band round it with grips at its corners and
// the middles of its sides.
void drawChartSelection(QPainter &p, const QRectF &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor band(0x8d, 0xa9, 0xcf), grip(0x5a, 0x6e, 0x8c);
    p.setPen(QPen(band, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(-2, -2, 2, 2));
    p.setPen(QPen(grip, 1, Qt::DotLine));
    for (const QPointF &c : {r.topLeft(), QPointF(r.center().x(), r.top()), r.topRight(), QPointF(r.right(), r.center().y()),
                             r.bottomRight(), QPointF(r.center().x(), r.bottom()), r.bottomLeft(), QPointF(r.left(), r.center().y())})
        p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
    p.restore();
}

// A sheet tab as the tab row shows it: "*" before an active one, "#red"
// after a coloured one.
void drawSheetTab(QPainter &p, const QRectF &tab, QString name)
{
    const bool active = name.startsWith(u'*');
    if (active) name.remove(0, 1);
    const QString colour = name.section(u'#', 1);
    name = name.section(u'#', 0, 0);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(active ? QColor(Qt::white) : QColor(0xe8, 0xee, 0xf6));
    p.drawRect(tab.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!colour.isEmpty()) {   // a coloured tab: the colour under the name, a band when it is not active
        const QColor c(colour == u"red" ? QColor(0xff, 0x00, 0x00) : QColor(colour));
        if (active) p.fillRect(QRectF(tab.left() + 2, tab.bottom() - 4, tab.width() - 4, 3), c);
        else p.fillRect(tab.adjusted(1, 1, -1, -1), c);
    }
    p.setPen(!colour.isEmpty() && !active ? QColor(Qt::white) : kText);
    p.setFont(captionFont(12, active));
    p.drawText(tab, Qt::AlignCenter, name);
}

// The active cell of a selection: the first cell of its last area ("B2,D4"
// after a Ctrl+click is D4; "A1:D8" after a Shift+click keeps A1).
// A whole row ("3:3", a row header clicked) is active from its column A, a
// whole column ("C:C") from its row 1.
QString activeCell(const QString &selection)
{
    const QString first = selection.section(u',', -1).section(u':', 0, 0);
    if (first.isEmpty()) return first;
    if (first.at(0).isDigit()) return u'A' + first;
    return first.size() == 1 ? first + u'1' : first;
}

// The last column the screen shows, in part.
constexpr int kLastColumn = (screen::kWidth - screen::kRowHeaderWidth) / screen::kColumnWidth;

// A range's place on the screen once rows were made taller and columns wider.
QRectF rangePixels(int c1, int r1, int c2, int r2, const QMap<int, int> &taller, const QMap<int, int> &wider)
{
    QRectF r = pixels(screen::cells(c1, r1, c2, r2));
    for (auto it = taller.begin(); it != taller.end(); ++it) {
        if (it.key() < r1) r.translate(0, it.value());
        else if (it.key() <= r2) r.setHeight(r.height() + it.value());
    }
    for (auto it = wider.begin(); it != wider.end(); ++it) {
        if (it.key() < c1) r.translate(it.value(), 0);
        else if (it.key() <= c2) r.setWidth(r.width() + it.value());
    }
    return r;
}

// The selection as the spreadsheet draws it: one range framed, shaded but for
// its active cell; several areas (after a Ctrl+click) shaded, unframed, the
// active cell alone white in a thin frame; a whole row or column also lights its header.
void drawSelection(QPainter &p, const QString &selection, const QMap<int, int> &taller, const QMap<int, int> &wider)
{
    const QStringList parts = selection.split(u',', Qt::SkipEmptyParts);
    const QColor shade(0x1e, 0x5a, 0xa8, 40);
    int ac, ar;
    const bool hasActive = cellName(activeCell(selection), &ac, &ar);
    const QRectF activeRect = hasActive ? rangePixels(ac, ar, ac, ar, taller, wider) : QRectF();
    for (const QString &part : parts) {
        const QStringList ends = part.split(u':');
        int c1, r1, c2, r2;
        if (ends.size() == 2 && ends.first().at(0).isDigit()) {   // "3:3": the whole row
            r1 = ends.first().toInt();
            r2 = ends.last().toInt();
            c1 = 0;
            c2 = kLastColumn;
            const QRectF header = rangePixels(0, r1, 0, r2, taller, wider).translated(-screen::kRowHeaderWidth, 0)
                                      .adjusted(0, 0, screen::kRowHeaderWidth - screen::kColumnWidth, 0);
            p.fillRect(header.adjusted(1, 1, 0, 0), QColor(0xf9, 0xd9, 0x9f));
            p.setPen(kText);
            p.setFont(captionFont(12));
            p.drawText(header, Qt::AlignCenter, QString::number(r1));
        } else if (ends.size() == 2 && ends.first().size() == 1 && ends.last().size() == 1 && ends.first().at(0).isLetter()) {
            // "C:C": the whole column, its letter lit
            c1 = ends.first().at(0).unicode() - u'A';
            c2 = ends.last().at(0).unicode() - u'A';
            r1 = 1;
            r2 = screen::kRows;
            const QRectF header = rangePixels(c1, 1, c2, 1, taller, wider).translated(0, -screen::kRowHeight);
            p.fillRect(header.adjusted(1, 1, 0, 0), QColor(0xf9, 0xd9, 0x9f));
            p.setPen(kText);
            p.setFont(captionFont(12));
            p.drawText(header, Qt::AlignCenter, QString(QChar(u'A' + c1)));
        } else if (!cellName(ends.first(), &c1, &r1) || !cellName(ends.last(), &c2, &r2)) {
            continue;
        }
        const QRectF r = rangePixels(c1, r1, c2, r2, taller, wider);
        if (ends.size() > 1 || parts.size() > 1) {
            QRegion shaded(r.toAlignedRect());
            if (hasActive) shaded -= QRegion(activeRect.toAlignedRect());
            p.save();
            p.setClipRegion(shaded);
            p.fillRect(r, shade);
            p.restore();
        }
        if (parts.size() > 1) continue;
        p.setPen(QPen(kSelection, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (parts.size() > 1 && hasActive) {
        p.setPen(QPen(kSelection, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(activeRect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

QImage sheetScreen(const SheetState &state, Scene *scene = nullptr)
{
    QImage img = screenCanvas(screen::kWidth, screen::kHeight);
    QPainter p(&img);
    p.drawImage(0, 0, ribbonOf(state.tab));
    if (scene) tabPicture(state.tab, scene);
    if (!state.workbook.isEmpty()) {   // a saved workbook's name in the title bar, over the picture's
        const QRectF caption(200, 0, 300, 24);
        p.drawImage(caption.topLeft(), img.copy(QRect(199, 0, 1, 24)).scaled(int(caption.width()), 24));
        p.setPen(kText);
        p.setFont(captionFont(12));
        const QString title = state.workbook + QStringLiteral(" - 电子表格");
        p.drawText(caption, Qt::AlignCenter, title);
        if (scene) scene->push_back({caption, title, {}});
    }
    // The font box shows the active cell's font once a step set one.
    const QString font = formatValue(state.formats.value(activeCell(state.selection)), QStringLiteral("font"));
    if (state.tab == 1 && !font.isEmpty())
        if (const auto row = ribbon::findRow(1, 7)) {
            const QRectF box = twipsToPixels(row->left, row->top, row->width, row->height).adjusted(2, 3, -13, -3);
            p.fillRect(box, Qt::white);
            p.setPen(kText);
            p.setFont(captionFont(11));
            p.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, font);
            if (scene) scene->push_back({box, font, {}});
        }
    // 加粗 and 居中 stand pressed while the active cell is bold or centred;
    // 字体颜色's bar shows the colour chosen last, which its click applies.
    if (state.tab == 1) {
        const QStringList f = state.formats.value(activeCell(state.selection));
        if (f.contains(QStringLiteral("bold"))) drawRibbonButtonState(p, 1, 14, true);
        if (f.contains(QStringLiteral("center"))) drawRibbonButtonState(p, 1, 40, true);
        if (!state.fontBar.isEmpty()) drawRibbonButtonState(p, 1, 24, false, QColor(state.fontBar));
    }
    // Once the sheet is protected, 保护工作表 offers to take the protection off.
    if (state.sheetProtected)
        for (const ribbonlook::Relabel &r : ribbonlook::protectedSheetCaptions()) {
            if (r.tab != state.tab) continue;
            const QRectF at = drawRibbonButtonState(p, r.tab, r.index, false, {}, r.caption);
            if (!scene) continue;
            std::erase_if(*scene, [&](const Drawn &d) { return at.contains(d.rect.center()); });
            scene->push_back({at, r.caption, {}});
        }

    // Formula bar: name box, the cancel / enter / function buttons, the edit
    // area; a cell being typed into is the active one and shows its text there.
    const int fy = screen::kFormulaTop;
    p.fillRect(QRectF(0, fy, screen::kWidth, screen::kFormulaHeight + 2), QColor(0xdd, 0xe7, 0xf5));
    const QString editCell = state.editing.section(u'=', 0, 0), editText = state.editing.section(u'=', 1);
    const QString active = !editCell.isEmpty() ? editCell : activeCell(state.selection);
    // "30|=B1+C1": a cell that holds a formula shows its value, the formula bar the formula.
    const QString stored = state.cells.value(active);
    const QString formula = !editCell.isEmpty() ? editText : stored.contains(u'|') ? stored.section(u'|', 1) : stored;
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, fy + 1.5, 110, 17));
    p.drawRect(QRectF(238.5, fy + 1.5, 764, 17));
    p.setPen(kText);
    p.setFont(captionFont(12));
    p.drawText(QRectF(6, fy + 1, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, active);
    if (scene) scene->push_back({QRectF(2, fy + 1, 111, 18), active, QStringLiteral("名称框")});
    p.drawText(QRectF(244, fy + 1, 750, 18), Qt::AlignLeft | Qt::AlignVCenter, formula);
    if (scene && !formula.isEmpty()) scene->push_back({QRectF(238, fy + 1, 766, 18), formula, {}});
    p.setPen(kRed);
    p.drawText(QRectF(184, fy + 1, 16, 18), Qt::AlignCenter, QStringLiteral("×"));
    p.setPen(QColor(0x10, 0x90, 0x30));
    p.drawText(pixels(screen::enterButton()), Qt::AlignCenter, QStringLiteral("✓"));
    p.setPen(kText);
    p.drawText(QRectF(220, fy + 1, 16, 18), Qt::AlignCenter, QStringLiteral("fx"));

    // Headers and grid.
    const int top = screen::kHeaderTop, rowH = screen::kRowHeight, colW = screen::kColumnWidth,
              left = screen::kRowHeaderWidth, bottom = screen::kFirstRowTop + rowH * screen::kRows;
    p.fillRect(QRectF(0, top, screen::kWidth, rowH), kHeaderFill);
    p.fillRect(QRectF(0, top, left, bottom - top), kHeaderFill);
    p.setPen(kGrid);
    for (int x = left; x <= screen::kWidth; x += colW) p.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, bottom));
    for (int y = screen::kFirstRowTop; y <= bottom; y += rowH) p.drawLine(QPointF(0, y + 0.5), QPointF(screen::kWidth, y + 0.5));
    p.setPen(kText);
    for (int c = 0; left + colW * c < screen::kWidth; ++c) {
        const QString letter(QChar(u'A' + c));
        p.drawText(pixels(screen::columnHeader(c)), Qt::AlignCenter, letter);
        if (scene) scene->push_back({pixels(screen::columnHeader(c)), letter, {}});
        for (int r = 1; r <= screen::kRows && scene; ++r)
            scene->push_back({pixels(screen::cell(c, r)), letter + QString::number(r), {}});
    }
    for (int r = 1; r <= screen::kRows; ++r) {
        p.drawText(pixels(screen::rowHeader(r)), Qt::AlignCenter, QString::number(r));
        if (scene) scene->push_back({pixels(screen::rowHeader(r)), QString::number(r), {}});
    }

    // Fills under the values, then the values: numbers to the right, texts
    // to the left, unless a format says otherwise.
    for (auto it = state.formats.begin(); it != state.formats.end(); ++it) {
        const QString fill = formatValue(it.value(), QStringLiteral("fill"));
        int c, r;
        if (!fill.isEmpty() && cellName(it.key(), &c, &r) && r <= screen::kRows)
            p.fillRect(pixels(screen::cell(c, r)).adjusted(1, 1, 0, 0), QColor(fill));
    }
    const auto drawValue = [&](QRectF cellRect, const QString &name, const QString &stored) {
        const QString value = stored.section(u'|', 0, 0);
        const QStringList f = state.formats.value(name);
        bool number = false;
        value.toDouble(&number);
        QFont font = captionFont(12, f.contains(QStringLiteral("bold")));
        if (const QString family = formatValue(f, QStringLiteral("font")); !family.isEmpty())
            font.setFamilies({family, font.family()});
        p.setFont(font);
        const QString colour = formatValue(f, QStringLiteral("color"));
        p.setPen(colour.isEmpty() ? kText : QColor(colour));
        const Qt::Alignment align = f.contains(QStringLiteral("center")) ? Qt::AlignHCenter
                                    : number                              ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
        // A left-aligned text longer than its cell runs on over the empty cells to its right.
        int column, row;
        if (align == Qt::AlignLeft && cellName(name, &column, &row)) {
            const double need = QFontMetricsF(font).horizontalAdvance(value) + 6;
            for (int c = column + 1; cellRect.width() < need && c < 13; ++c) {
                if (!state.cells.value(QString(QChar(u'A' + c)) + QString::number(row)).isEmpty()) break;
                p.fillRect(QRectF(cellRect.right() - 1, cellRect.top() + 1, 3, cellRect.height() - 1), Qt::white);
                cellRect.setWidth(cellRect.width() + screen::kColumnWidth);
            }
        }
        p.drawText(cellRect.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter, value);
    };
    for (auto it = state.cells.begin(); it != state.cells.end(); ++it) {
        int c, r;
        if (!cellName(it.key(), &c, &r) || r > screen::kRows) continue;
        drawValue(pixels(screen::cell(c, r)), it.key(), it.value());
    }
    // A widened column: the columns right of it move over, and it is drawn
    // again, empty from a blank column at the right, with its letter and values.
    for (auto it = state.wider.begin(); it != state.wider.end(); ++it) {
        const int c = it.key(), extra = it.value();
        const int xl = left + colW * c, x0 = xl + colW;
        if (extra <= 0 || x0 + extra >= screen::kWidth) continue;
        const QImage moved = img.copy(x0, top, screen::kWidth - x0 - extra, bottom - top + 1);
        const QImage blank = img.copy(screen::kWidth - 5, top, 1, bottom - top + 1);
        p.drawImage(x0 + extra, top, moved);
        for (int x = xl + 1; x < x0 + extra; ++x) p.drawImage(x, top, blank);
        p.setPen(kText);
        p.setFont(captionFont(12));
        p.drawText(QRectF(xl, top, colW + extra, rowH), Qt::AlignCenter, QString(QChar(u'A' + c)));
        for (auto v = state.cells.begin(); v != state.cells.end(); ++v) {
            int vc, vr;
            if (cellName(v.key(), &vc, &vr) && vc == c && vr <= screen::kRows)
                drawValue(QRectF(xl, screen::kFirstRowTop + rowH * (vr - 1), colW + extra, rowH), v.key(), v.value());
        }
    }
    // A taller row: the rows under it move down, and it is drawn again from
    // a blank row at the bottom, with its number and values.
    for (auto it = state.taller.begin(); it != state.taller.end(); ++it) {
        const int r = it.key(), extra = it.value();
        const int yt = screen::kFirstRowTop + rowH * (r - 1), y0 = yt + rowH;
        if (extra <= 0 || r > screen::kRows || y0 + extra >= bottom) continue;
        const QImage moved = img.copy(0, y0, screen::kWidth, bottom - y0 - extra + 1);
        const QImage blank = img.copy(0, bottom - rowH + 2, screen::kWidth, 1);
        p.drawImage(0, y0 + extra, moved);
        for (int y = yt + 1; y < y0 + extra; ++y) p.drawImage(0, y, blank);
        p.setPen(kText);
        p.setFont(captionFont(12));
        p.drawText(QRectF(0, yt, left, rowH + extra), Qt::AlignCenter, QString::number(r));
        for (auto v = state.cells.begin(); v != state.cells.end(); ++v) {
            int vc, vr;
            if (cellName(v.key(), &vc, &vr) && vr == r)
                drawValue(QRectF(left + colW * vc, yt, colW, rowH + extra), v.key(), v.value());
        }
    }
    p.setFont(captionFont(12));
    for (const Overlay &o : state.objects) {
        drawLook(p, o.look, pixels(o.place), o.text);
        // The chart tools' tabs show only while a chart is selected: it stands in its selection frame.
        if (state.tab >= 11 && state.tab <= 13 && (o.look == Look::Chart || o.look == Look::LineChart))
            drawChartSelection(p, pixels(o.place));
    }
    p.setPen(kText);
    drawSelection(p, state.selection, state.taller, state.wider);
    // The cell being typed into: its text as typed so far and the cursor after it.
    int editColumn, editRow;
    if (cellName(editCell, &editColumn, &editRow) && editRow <= screen::kRows) {
        // A text longer than the cell runs on over the cells to its right.
        QRectF r = pixels(screen::cell(editColumn, editRow));
        p.setFont(captionFont(12));
        r.setWidth(std::max(r.width(), std::ceil(QFontMetricsF(p.font()).horizontalAdvance(editText)) + 10));
        p.fillRect(r.adjusted(2, 2, -2, -2), Qt::white);
        p.setPen(kText);
        const QRectF text = r.adjusted(3, 0, -3, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, editText);
        const QFontMetricsF metrics(p.font());
        double x = std::round(text.left() + metrics.horizontalAdvance(editText)) + 1.5;
        if (const int at = state.editingSelected.isEmpty() ? -1 : int(editText.indexOf(state.editingSelected)); at >= 0) {
            // The selected part in white on the selection colour; the cursor stays at its end.
            const double from = text.left() + metrics.horizontalAdvance(editText.left(at));
            const QRectF marked(from, r.top() + 2, metrics.horizontalAdvance(state.editingSelected), r.height() - 4);
            p.fillRect(marked, QColor(0x33, 0x66, 0xcc));
            p.setPen(Qt::white);
            p.drawText(QRectF(from, text.top(), marked.width() + 2, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       state.editingSelected);
            x = std::round(marked.right()) + 0.5;
            if (scene) scene->push_back({marked, state.editingSelected, QStringLiteral("选中的文字")});
        }
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
        if (scene) scene->push_back({r, editText, {}});
    }
    // A copied range: its moving border, dashes over the selection's frame.
    QStringList copiedEnds = state.copied.split(u':');
    int cc1, cr1, cc2, cr2;
    if (!state.copied.isEmpty() && cellName(copiedEnds.first(), &cc1, &cr1) && cellName(copiedEnds.last(), &cc2, &cr2)) {
        const QRectF frame = pixels(screen::cells(cc1, cr1, cc2, cr2)).adjusted(0, 0, -1, -1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(frame);
        p.setPen(QPen(kSelection, 2, Qt::DashLine));
        p.drawRect(frame);
        if (scene) scene->push_back({frame, state.copied, QStringLiteral("复制区域")});
    }
    // Borders over the selection's frame and two pixels wide, or a bordered
    // cell still selected would look as it did before.
    for (auto it = state.formats.begin(); it != state.formats.end(); ++it) {
        int c, r;
        if (!it.value().contains(QStringLiteral("box")) || !cellName(it.key(), &c, &r) || r > screen::kRows) continue;
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(pixels(screen::cell(c, r)).adjusted(1, 1, 0, 0));
    }
    p.setPen(kText);
    if (state.filterButtons)   // the filter buttons of the table's header row
        for (int c = 0; c < 4; ++c) {
            const QRectF cellRect = pixels(screen::cell(c, 1));
            const QRectF button(cellRect.right() - 17, cellRect.top() + 1, 16, 16);
            drawButton(p, button, QStringLiteral("▼"));
            if (scene) scene->push_back({button, QString(QChar(u'A' + c)) + QStringLiteral("列筛选按钮"), {}});
        }

    // Sheet tabs and the status bar.
    p.fillRect(QRectF(0, screen::kTabsTop, screen::kWidth, screen::kHeight - screen::kTabsTop), QColor(0xdd, 0xe7, 0xf5));
    p.setPen(QColor(0x50, 0x60, 0x80));
    p.drawText(QRectF(screen::kTabScrollLeft, screen::kTabsTop, screen::kTabScrollWidth, screen::kTabsHeight), Qt::AlignCenter,
               QStringLiteral("◀◀ ◀ ▶ ▶▶"));
    for (int i = 0; i < state.sheets.size(); ++i) {
        const QRectF tab = pixels(screen::sheetTab(i));
        drawSheetTab(p, tab, state.sheets[i]);
        if (scene) scene->push_back({tab, QString(state.sheets[i]).remove(u'*').section(u'#', 0, 0), {}});
    }
    p.setFont(captionFont(12));
    const QRectF add = pixels(screen::newSheetTab(int(state.sheets.size())));
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(0xe8, 0xee, 0xf6));
    p.drawRect(add.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(kText);
    p.drawText(add, Qt::AlignCenter, QStringLiteral("+"));
    if (scene) {
        scene->push_back({add, QStringLiteral("插入工作表"), {}});
        scene->push_back({pixels(screen::enterButton()), QStringLiteral("输入"), {}});
    }
    // One text in the status bar: what the step is doing, else 就绪 or 输入.
    const QRectF status(screen::kStatusLeft, screen::kTabsTop + screen::kTabsHeight, 200, 16);
    const QString statusText = !state.status.isEmpty() ? state.status
                               : editCell.isEmpty()    ? QStringLiteral("就绪")
                                                       : QStringLiteral("输入");
    p.drawText(status, Qt::AlignLeft | Qt::AlignVCenter, statusText);
    if (scene) scene->push_back({status, statusText, {}});
    return img;
}

// ---- overlays ------------------------------------------------------------------

// A picture, a chart, a button... as an overlay shows it or as it lies on the sheet.
void drawLook(QPainter &p, Look look, const QRectF &r, const QString &text)
{
    switch (look) {
    case Look::Button: drawButton(p, r, text); break;
    case Look::SheetTab:   // as the tab row shows it: the tab to drag stands out in nothing
        p.fillRect(r, QColor(0xdd, 0xe7, 0xf5));
        drawSheetTab(p, r, text);
        break;
    case Look::Chart:
    case Look::LineChart: {
        p.fillRect(r, Qt::white);
        p.setPen(QPen(QColor(0x86, 0x86, 0x86), 1));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(kText);
        p.setFont(captionFont(13, true));
        p.drawText(QRectF(r.left(), r.top() + 4, r.width(), 20), Qt::AlignCenter, text);
        // The plot keeps to the left and the legend to the right, so the
        // chart's middle is bare chart area: a right click there opens the
        // chart's own menu, not a series'.
        const QColor series(0x4f, 0x81, 0xbd);
        const double plotLeft = r.left() + 20, plotRight = r.left() + r.width() * 0.42;
        const double base = r.top() + r.height() - 20, step = (plotRight - plotLeft - 6) / 5;
        static const int kBars[] = {60, 75, 55, 90, 82};
        QPolygonF line;
        for (int i = 0; i < 5; ++i) {
            const double h = (base - r.top() - 30) * kBars[i] / 100.0;
            if (look == Look::Chart)
                p.fillRect(QRectF(plotLeft + 6 + step * i, base - h, step * 0.6, h), series);
            else
                line << QPointF(plotLeft + 6 + step * i + step * 0.3, base - h);
        }
        const QRectF key(r.left() + r.width() * 0.62, r.center().y() - 4, 8, 8);
        if (look == Look::Chart) p.fillRect(key, series);
        else p.fillRect(QRectF(key.left(), key.center().y() - 1, key.width(), 2), series);
        p.setFont(captionFont(12));
        p.drawText(QRectF(key.right() + 4, key.top() - 6, r.right() - key.right() - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        // The plain line the gallery's first line type draws: no data markers.
        if (look == Look::LineChart) {
            p.setPen(QPen(QColor(0x4f, 0x81, 0xbd), 2.5));
            p.drawPolyline(line);
        }
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawLine(QPointF(plotLeft, base), QPointF(plotRight, base));
        break;
    }
    case Look::Picture: {
        QLinearGradient sky(0, r.top(), 0, r.bottom());
        sky.setColorAt(0, QColor(0x7c, 0xb8, 0xf0));
        sky.setColorAt(1, QColor(0xe0, 0xf0, 0xff));
        p.fillRect(r, sky);
        p.setBrush(QColor(0xff, 0xd2, 0x3c));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.25), 12, 12);
        QPainterPath hills;
        hills.moveTo(r.left(), r.bottom());
        hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.45);
        hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
        hills.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.5);
        hills.lineTo(r.right(), r.bottom());
        hills.closeSubpath();
        p.fillPath(hills, QColor(0x3c, 0x8c, 0x4a));
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
    case Look::Toolbar: {   // the words are its buttons, side by side in equal cells
        p.fillRect(r, QColor(0xf7, 0xf9, 0xfc));
        p.setPen(QPen(kFrame, 1));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        const QStringList items = text.split(u' ', Qt::SkipEmptyParts);
        const double w = r.width() / std::max<qsizetype>(1, items.size());
        for (int i = 0; i < items.size(); ++i) {
            const QRectF cellRect(r.left() + w * i, r.top(), w, r.height());
            drawLook(p, Look::ToolButton, cellRect, items[i]);
        }
        break;
    }
    case Look::ToolButton:
        p.fillRect(r.adjusted(2, 3, -2, -3), QColor(0xe8, 0xef, 0xf8));
        p.setPen(QPen(kFrame, 1));
        p.drawRect(r.adjusted(2.5, 3.5, -2.5, -3.5));
        p.setPen(kText);
        p.setFont(captionFont(13, text == u"B"));
        p.drawText(r, Qt::AlignCenter, text);
        break;
    case Look::Border:   // a column header's edge as the header row shows every other one
        p.fillRect(r, kHeaderFill);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(kGrid);
        p.drawLine(QPointF(r.center().x() + 0.5, r.top()), QPointF(r.center().x() + 0.5, r.bottom()));
        break;
    case Look::Note:
        p.fillRect(r, QColor(0xff, 0xff, 0xe1));
        p.setPen(QPen(QColor(0x76, 0x76, 0x76), 1));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(kText);
        p.setFont(captionFont(12));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWrapAnywhere, text);
        break;
    case Look::Icon:
        p.fillRect(r, QColor(0xdf, 0xeb, 0xf8));
        icons::draw(p, r.adjusted(1, 1, -1, -1), text);
        break;
    case Look::TabDialog:
    case Look::Patch: break;
    }
}

QImage stepScreen(const Question &q, size_t s, Scene *scene);

QImage overlayImage(const PlacedOverlay &placed)
{
    const Overlay &o = placed.overlay;
    if (o.look == Look::Patch && placed.question)
        return stepScreen(*placed.question, placed.stepIndex, nullptr).copy(pixels(o.place).toAlignedRect());
    if (o.look == Look::TabDialog) {
        const Step &s = *placed.step;
        return tabDialog(*s.tabs, s.tabExpected, s.tabPage);
    }
    const QRectF size = pixels(o.place);
    QImage img = screenCanvas(int(size.width()), int(size.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawLook(p, o.look, QRectF(0, 0, img.width(), img.height()), o.text);
    return img;
}

// ---- screenshots of a question -------------------------------------------------

// The sheet as the steps up to step s (from 0) leave it: values, formats,
// selection, sheet tabs and the objects on it, along the way that reaches
// step s (a way that ends on screens of its own leaves the other's alone).
// A sheet the steps inserted and made active is empty.
SheetState sheetAfter(const Question &q, size_t s)
{
    // A sheet always has an active cell: A1 until a step selects another.
    SheetState state{cellValues(q.cells), QStringLiteral("A1"), q.sheets, q.screenTab, false, {}, {}, {}, {}, {}, {}, {}, {}, {}, false, {}};
    for (const size_t k : stepPath(q, s)) {
        const Step &step = q.steps[k];
        state.cells = cellValues(step.cells, state.cells);
        state.formats = cellFormats(step.formats, state.formats);
        for (const QString &f : step.formats) {   // "C=width:40", "3=height:9"
            const QString target = f.section(u'=', 0, 0), value = f.section(u'=', 1);
            if (target.size() == 1 && value.startsWith(QStringLiteral("width:")))
                state.wider[target.at(0).unicode() - u'A'] = value.section(u':', 1).toInt();
            bool row = false;
            const int r = target.toInt(&row);
            if (row && value.startsWith(QStringLiteral("height:"))) state.taller[r] = value.section(u':', 1).toInt();
            if (value.startsWith(QStringLiteral("color:"))) state.fontBar = value.section(u':', 1);
        }
        if (!step.workbook.isEmpty()) state.workbook = step.workbook;
        if (!step.select.isEmpty()) state.selection = step.select;   // a step without one keeps the last step's
        if (!step.sheetTabs.isEmpty()) state.sheets = step.sheetTabs;
        if (!step.objects.empty()) state.objects = step.objects;
    }
    // An inserted sheet made active (one tab more, and the active one's name
    // is new), or another of the workbook's sheets made active: the grid shows
    // that sheet, empty; the question's values are the first active sheet's.
    const auto name = [](QString tab) { return tab.remove(u'*').section(u'#', 0, 0); };
    const auto isActive = [](const QString &t) { return t.startsWith(u'*'); };
    const auto active = std::find_if(state.sheets.begin(), state.sheets.end(), isActive);
    const auto wasActive = std::find_if(q.sheets.begin(), q.sheets.end(), isActive);
    const bool known = active != state.sheets.end()
                       && std::any_of(q.sheets.begin(), q.sheets.end(), [&](const QString &t) { return name(t) == name(*active); });
    const bool inserted = state.sheets.size() > q.sheets.size() && active != state.sheets.end() && !known;
    const bool another = known && wasActive != q.sheets.end() && name(*active) != name(*wasActive);
    if (inserted || another) {
        state.cells.clear();
        state.formats.clear();
        state.objects.clear();
    }
    return state;
}

// The screen of step s: the sheet as the steps before left it, the ribbon
// tab the step shows, the step's selection, dialog and marks, and the
// application menu when it is open.
QImage stepScreen(const Question &q, size_t s, Scene *scene)
{
    const Step &step = q.steps[s];
    SheetState state = sheetAfter(q, s);
    state.tab = step.ribbonTab ? step.ribbonTab : step.screenTab ? step.screenTab : q.screenTab;
    state.filterButtons = step.filterButtons;
    state.sheetProtected = step.sheetProtected;
    state.editing = step.editing;
    state.editingSelected = step.editingSelected;
    state.copied = step.copied;
    state.status = step.status;
    QImage img = sheetScreen(state, scene);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (step.appMenu) {
        const QRectF place = pixels(appMenuPlace());
        Scene menu;
        p.drawImage(place.topLeft(), panelPicture(86, 86, false, scene ? &menu : nullptr));
        for (Drawn &d : menu) {
            d.rect.translate(place.topLeft());
            scene->push_back(d);
        }
    }
    if (step.dialog) drawDialog(p, *step.dialog, scene);
    // No red frame round the button that confirms: only teaching mode marks a step's target.
    for (const Widget &w : step.marks) drawWidget(p, w, {}, scene);
    return img;
}

// The illustration: the sheet as it looks when the question is done.
QImage illustrationImage(const Question &q)
{
    SheetState state = sheetAfter(q, q.steps.size());
    state.selection.clear();
    state.sheets = q.sheets;
    const QImage full = sheetScreen(state);
    // Row numbers and columns A-D: centred on the screen, the window stays
    // left of the question panel docked at the centred workspace's corner.
    // The caption has a strip of its own below the cells, so it covers none.
    constexpr int kCaption = 20;
    const int sheetHeight = 8 * screen::kRowHeight;
    QImage img(330, sheetHeight + kCaption, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawImage(0, 0, full.copy(0, screen::kHeaderTop, 330, sheetHeight));
    p.setPen(QPen(kRed, 2));
    p.drawRect(QRectF(1, 1, img.width() - 2, img.height() - 2));
    p.setFont(captionFont(12, true));
    p.drawText(QRectF(0, sheetHeight, img.width() - 8, kCaption), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("样图"));
    return img;
}

// ---- cursor files --------------------------------------------------------------

QImage cursorImage(CursorFile::Shape shape)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    switch (shape) {
    case CursorFile::Arrow: {
        const QPointF arrow[] = {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}};
        p.drawPolygon(arrow, 7);
        break;
    }
    case CursorFile::Cross:
        p.fillRect(QRectF(13, 2, 5, 27), Qt::black);
        p.fillRect(QRectF(2, 13, 27, 5), Qt::black);
        p.fillRect(QRectF(14, 3, 3, 25), Qt::white);
        p.fillRect(QRectF(3, 14, 25, 3), Qt::white);
        break;
    case CursorFile::Move: {
        const QPointF cross[] = {{15, 1},  {20, 6},  {17, 6},  {17, 13}, {24, 13}, {24, 10}, {29, 15}, {24, 20},
                                 {24, 17}, {17, 17}, {17, 24}, {20, 24}, {15, 29}, {10, 24}, {13, 24}, {13, 17},
                                 {6, 17},  {6, 20},  {1, 15},  {6, 10},  {6, 13},  {13, 13}, {13, 6},  {10, 6}};
        p.drawPolygon(cross, 24);
        break;
    }
    case CursorFile::SizeColumn: {   // a bar with an arrow to each side, its middle the hot spot
        const QPointF arrows[] = {{1, 15},  {7, 9},   {7, 13},  {13, 13}, {13, 4},  {18, 4},  {18, 13}, {24, 13},
                                  {24, 9},  {30, 15}, {24, 21}, {24, 17}, {18, 17}, {18, 26}, {13, 26}, {13, 17},
                                  {7, 17},  {7, 21}};
        p.drawPolygon(arrows, 18);
        p.fillRect(QRectF(14, 5, 1, 21), Qt::black);
        p.fillRect(QRectF(16, 5, 1, 21), Qt::black);
        break;
    }
    }
    return img;
}

// A real .CUR: the icon header with type 2, the hotspot in the directory
// entry, one 32-bit DIB with its AND mask.
QByteArray cursorFileBytes(const QImage &image, int hotX, int hotY)
{
    const int w = image.width(), h = image.height();
    const int maskRow = ((w + 31) / 32) * 4;
    const quint32 dibSize = 40 + w * h * 4 + maskRow * h;
    QByteArray out;
    auto u16 = [&out](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    u16(0); u16(2); u16(1);                                          // reserved, cursor, one image
    out.append(char(w)).append(char(h)).append(char(0)).append(char(0));
    u16(quint16(hotX)); u16(quint16(hotY));
    u32(dibSize); u32(22);
    u32(40); u32(quint32(w)); u32(quint32(h * 2)); u16(1); u16(32);   // BITMAPINFOHEADER
    u32(0); u32(quint32(w * h * 4)); u32(0); u32(0); u32(0); u32(0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// ---- running the jobs ----------------------------------------------------------

struct Job {
    QString path;
    std::function<QImage()> draw;
};

// Drawing and encoding run on every core; each job paints its own QImage.
bool runJobs(const Bank &bank, const std::vector<Job> &jobs)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!bank.writePicture(jobs[i].path, jobs[i].draw(), 80)) ok = false;
    };
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (auto &t : threads) t.join();
    return ok;
}

}  // namespace

QImage stepScreenshot(int unit, int question, int step, Scene *scene)
{
    const auto &us = units();
    if (unit < 0 || size_t(unit) >= us.size() || question < 1 || size_t(question) > us[size_t(unit)].questions.size())
        return {};
    const Question &q = us[size_t(unit)].questions[size_t(question - 1)];
    if (step < 1 || size_t(step) > q.steps.size()) return {};
    return stepScreen(q, size_t(step - 1), scene);
}

QString shownSelection(int unit, int question, int step)
{
    const auto &us = units();
    if (unit < 0 || size_t(unit) >= us.size() || question < 1 || size_t(question) > us[size_t(unit)].questions.size())
        return {};
    const Question &q = us[size_t(unit)].questions[size_t(question - 1)];
    if (step < 1 || size_t(step) > q.steps.size()) return {};
    return sheetAfter(q, size_t(step - 1)).selection;
}

QImage tabPagePicture(const sample::Step &step, Scene *scene)
{
    if (!step.tabs) return {};
    Scene local;
    QImage img = tabDialog(*step.tabs, step.tabExpected, step.tabPage, scene ? &local : nullptr);
    if (scene) scene->insert(scene->end(), local.begin(), local.end());
    return img;
}

QImage overlayPictureImage(const sample::PlacedOverlay &placed) { return overlayImage(placed); }

bool writeScreenPart(const Bank &bank)
{
    QElapsedTimer clock;
    clock.start();
    for (int tab : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}) ribbonOf(tab);
    std::vector<Job> jobs;
    const auto &us = units();
    for (size_t u = 0; u < us.size(); ++u) {
        for (size_t q = 0; q < us[u].questions.size(); ++q) {
            const Question *question = &us[u].questions[q];
            const int unit = int(u), number = int(q + 1);
            for (size_t s = 0; s < question->steps.size(); ++s) {
                jobs.push_back({bank.dataFile(screenshot(unit, number, int(s + 1))),
                                [question, s] { return stepScreen(*question, s, nullptr); }});
            }
            for (const auto &stepOverlays : placedOverlays(unit, number))
                for (const PlacedOverlay &o : stepOverlays)
                    jobs.push_back({bank.dataFile(o.picture), [o] { return overlayImage(o); }});
            if (question->illustrated)
                jobs.push_back({bank.dataFile(illustration(unit, number)), [question] { return illustrationImage(*question); }});
        }
    }
    for (const TabStrip *strip : tabStrips())
        for (int k = 1; k <= int(strip->tabs.size()); ++k)
            jobs.push_back({bank.dataFile(tabPagePicture(strip->row, k)), [strip, k] { return tabDialog(*strip, k, {}); }});
    bool ok = runJobs(bank, jobs);

    for (const CursorFile &c : cursorFiles()) {
        QFile f(bank.cursorFile(c.number));
        const QByteArray bytes = cursorFileBytes(cursorImage(c.shape), c.hotX, c.hotY);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) ok = false;
    }
    qInfo().noquote() << QStringLiteral("bankgen: screen part, %1 pictures in %2 ms").arg(jobs.size()).arg(clock.elapsed());
    return ok;
}

}  // namespace bankgen
