/*
 * Draws the named icons of the bank's ribbons and menus. Theme SVG files are found by name and
 * size under themeDir, rendered once for each name and size, cached, and painted centred in a box,
 * while names starting "rule:", "sort:" and "glyph:" are painted directly with QPainter. draw is
 * the entry point: it squares and rounds the box, then hands the name to the matching painter or
 * to rendered, which asks fileFor for a file. The cache and the set of names already warned about
 * are shared by every caller and guarded by one mutex. available answers the same file lookup
 * without rendering.
 */
#include "icons.h"

#include "bank.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPolygonF>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace bankgen::icons {

namespace {

// Folders searched for each size, in this order; the first folder holding the name wins, so a name
// present in two categories comes from the earlier one.
const char *const kCategories[] = {"actions", "places", "mimetypes", "apps", "devices", "status", "categories"};

// The file of `name` drawn for `size` pixels, or the next size up.
QString fileFor(const QString &name, int size)
{
    // A size is skipped only while it is below the request and is not the largest. A request of 20
    // tries 22 then 32, a request of 10 tries all three from 16, and 40 skips 16 and 22 but still
    // tries 32.
    const int sizes[] = {16, 22, 32};
    for (int s : sizes) {
        if (s < size && s != 32) continue;
        for (const char *c : kCategories) {
            const QString path = QStringLiteral("%1/%2/%3/%4.svg").arg(themeDir(), QLatin1String(c)).arg(s).arg(name);
            if (QFileInfo::exists(path)) return path;
        }
    }
    // Any size at all.
    for (int s : sizes)
        for (const char *c : kCategories) {
            // Reached only when no size from the request up exists. This pass has no size test, so
            // for any request above 16 it can settle for a smaller drawing. For requests of 16 or
            // less it repeats what the first pass already tried.
            const QString path = QStringLiteral("%1/%2/%3/%4.svg").arg(themeDir(), QLatin1String(c)).arg(s).arg(name);
            if (QFileInfo::exists(path)) return path;
        }
    // An empty path tells callers that nothing was found.
    return {};
}

// Rendered icons by name and size; the screen part draws on several threads.
QImage rendered(const QString &name, int size)
{
    // The lock below is held through the lookup, the render and the insert. A second thread asking
    // for an icon that is not yet cached waits rather than rendering it twice.
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    // Each size is its own entry: a name at 16 and the same name at 22 are cached apart.
    const QString key = name + u'@' + QString::number(size);
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // Stays null when there is no file or the SVG does not parse. That null image is cached too,
    // so a missing icon is searched for only once per size.
    QImage img;
    const QString file = fileFor(name, size);
    if (!file.isEmpty()) {
        QSvgRenderer svg(file);
        if (svg.isValid()) {
            // Filled with transparent first because a new QImage's pixels are not initialised; the
            // SVG is then scaled to fill the whole square.
            img = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, size, size));
        }
    } else {
        // Keeps a missing icon to one warning however many sizes ask for it; it is only touched
        // while the mutex is held.
        static QSet<QString> warned;
        if (!warned.contains(name)) {
            warned.insert(name);
            qWarning().noquote() << QStringLiteral("bankgen: icon %1 not found in %2").arg(name, themeDir());
        }
    }
    cache.insert(key, img);
    return img;
}

}  // namespace

QString themeDir()
{
    const QString env = qEnvironmentVariable("KS_ICON_THEME");
    // An empty variable counts as unset.
    return env.isEmpty() ? QStringLiteral("/usr/share/icons/breeze") : env;
}

bool available(const QString &name)
{
    // The three drawn prefixes need no file. Asking at 16 lets fileFor's first pass try every
    // size, since no size is below 16.
    return name.startsWith(u"glyph:") || name.startsWith(u"rule:") || name.startsWith(u"sort:")
           || !fileFor(name, 16).isEmpty();
}

namespace {

// The conditional-formatting menu's pictures: a small sheet of 3 x 3 cells
// showing what each kind of rule does to it.
void drawRulePicture(QPainter &p, const QRectF &box, const QString &kind)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet is inset by 8% of the width on each side and 12% of the height top and bottom,
    // then split into three equal columns and rows.
    const QRectF sheet = box.adjusted(box.width() * 0.08, box.height() * 0.12, -box.width() * 0.08, -box.height() * 0.12);
    const double cw = sheet.width() / 3, ch = sheet.height() / 3;
    const auto cellAt = [&](int c, int r) { return QRectF(sheet.left() + cw * c, sheet.top() + ch * r, cw, ch); };
    p.fillRect(sheet, Qt::white);
    // A kind matching none of these branches leaves a white sheet with only its grid.
    if (kind == u"highlight") {
        p.fillRect(cellAt(1, 1), QColor(0xff, 0xc7, 0xce));
        p.fillRect(cellAt(2, 0), QColor(0xff, 0xc7, 0xce));
    } else if (kind == u"top") {
        for (int c = 0; c < 3; ++c) p.fillRect(cellAt(c, 0), QColor(0xff, 0xeb, 0x9c));
        p.setPen(QColor(0x9c, 0x00, 0x06));
        p.setFont(captionFont(std::max(6, int(ch * 0.8)), true));
        p.drawText(cellAt(1, 0), Qt::AlignCenter, QStringLiteral("10"));
    } else if (kind == u"bars") {
        const double share[3] = {0.9, 0.55, 0.3};
        for (int r = 0; r < 3; ++r) {
            const QRectF row = cellAt(0, r);
            p.fillRect(QRectF(row.left() + 1, row.top() + 1.5, sheet.width() * share[r], ch - 3), QColor(0x63, 0x8e, 0xc6));
        }
    } else if (kind == u"scale") {
        const QColor hues[3] = {QColor(0xf8, 0x69, 0x6b), QColor(0xff, 0xeb, 0x84), QColor(0x63, 0xbe, 0x7b)};
        // (r + c) % 3 lays the three colours out as diagonal bands.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.fillRect(cellAt(c, r), hues[(r + c) % 3]);
    } else if (kind == u"icons") {
        const QColor hues[3] = {QColor(0x00, 0xb0, 0x50), QColor(0xff, 0xc0, 0x00), QColor(0xe0, 0x30, 0x30)};
        for (int r = 0; r < 3; ++r) {
            const QRectF c = cellAt(0, r).adjusted(cw * 0.2, ch * 0.15, -cw * 0.2, -ch * 0.15);
            p.setPen(Qt::NoPen);
            p.setBrush(hues[r]);
            p.drawEllipse(c);
        }
    }
    // The grid is drawn last so its lines stay visible over every fill; k runs to 3 so the far
    // edges are closed too.
    p.setPen(QPen(QColor(0x8e, 0xa4, 0xc1), 1));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k <= 3; ++k) {
        p.drawLine(QPointF(sheet.left(), sheet.top() + ch * k), QPointF(sheet.right(), sheet.top() + ch * k));
        p.drawLine(QPointF(sheet.left() + cw * k, sheet.top()), QPointF(sheet.left() + cw * k, sheet.bottom()));
    }
    p.restore();
}

// A sort's mark: the letter it starts from over the one it ends at, and an
// arrow down beside them ("az" ascending, "za" descending).
void drawSortMark(QPainter &p, const QRectF &box, const QString &order)
{
    // Anything but exactly two characters draws nothing.
    if (order.size() != 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double half = box.height() / 2;
    const QRectF letters(box.left(), box.top(), box.width() * 0.56, box.height());
    p.setFont(captionFont(std::max(6, int(half * 1.3)), true));
    const auto letter = [&](QChar c, double top) {
        // 'a' is drawn blue and any other letter red, upper-cased, in the left 56% of the box, one
        // letter per half of its height.
        p.setPen(c == u'a' ? QColor(0x1c, 0x4f, 0xa8) : QColor(0xc0, 0x20, 0x20));
        p.drawText(QRectF(letters.left(), top, letters.width(), half), Qt::AlignCenter, QString(c.toUpper()));
    };
    letter(order.at(0), box.top());
    letter(order.at(1), box.top() + half);
    // The arrow's shaft sits at 78% of the width. Its head is at least 2 pixels wide on each side
    // of the shaft, and its tip touches the box's bottom.
    const double x = box.left() + box.width() * 0.78, head = std::max(2.0, box.width() * 0.16);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(1.0, box.width() / 14)));
    p.drawLine(QPointF(x, box.top() + 1), QPointF(x, box.bottom() - 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPolygon(QPolygonF({QPointF(x - head, box.bottom() - head - 1), QPointF(x + head, box.bottom() - head - 1),
                             QPointF(x, box.bottom())}));
    p.restore();
}

}  // namespace

void draw(QPainter &p, const QRectF &r, const QString &name)
{
    // The side is floored and the corner rounded so images land on whole pixels: r = (10.3, 5,
    // 30.6, 24) gives side 24 and box (14, 5, 24, 24).
    const double side = std::floor(std::min(r.width(), r.height()));
    // Boxes under 4 pixels and empty names draw nothing.
    if (side < 4 || name.isEmpty()) return;
    const QRectF box(std::round(r.center().x() - side / 2), std::round(r.center().y() - side / 2), side, side);
    if (name.startsWith(u"rule:")) {
        drawRulePicture(p, box, name.mid(5));
        return;
    }
    if (name.startsWith(u"sort:")) {
        drawSortMark(p, box, name.mid(5));
        return;
    }
    if (name.startsWith(u"glyph:")) {
        p.save();
        p.setPen(QColor(0x1c, 0x3f, 0x7a));
        QFont f = captionFont(int(side * 0.8), true);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, name.mid(6));
        p.restore();
        return;
    }
    // A missing or unreadable icon comes back null and is shown instead as a rounded frame inset
    // by 1.5 pixels.
    const QImage img = rendered(name, int(side));
    if (img.isNull()) {
        p.save();
        p.setPen(QPen(QColor(0x70, 0x8c, 0xb4), 1));
        p.setBrush(QColor(0xe6, 0xee, 0xf8));
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        p.restore();
        return;
    }
    p.drawImage(box.topLeft(), img);
}

}  // namespace bankgen::icons
