#include "icons.h"

#include "bank.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace bankgen::icons {

namespace {

const char *const kCategories[] = {"actions", "places", "mimetypes", "apps", "devices", "status", "categories"};

// The file of `name` drawn for `size` pixels, or the next size up.
QString fileFor(const QString &name, int size)
{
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
            const QString path = QStringLiteral("%1/%2/%3/%4.svg").arg(themeDir(), QLatin1String(c)).arg(s).arg(name);
            if (QFileInfo::exists(path)) return path;
        }
    return {};
}

// Rendered icons by name and size; the screen part draws on several threads.
QImage rendered(const QString &name, int size)
{
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QString key = name + u'@' + QString::number(size);
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QImage img;
    const QString file = fileFor(name, size);
    if (!file.isEmpty()) {
        QSvgRenderer svg(file);
        if (svg.isValid()) {
            img = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, size, size));
        }
    } else {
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
    return env.isEmpty() ? QStringLiteral("/usr/share/icons/breeze") : env;
}

bool available(const QString &name)
{
    return name.startsWith(u"glyph:") || !fileFor(name, 16).isEmpty();
}

void draw(QPainter &p, const QRectF &r, const QString &name)
{
    const double side = std::floor(std::min(r.width(), r.height()));
    if (side < 4 || name.isEmpty()) return;
    const QRectF box(std::round(r.center().x() - side / 2), std::round(r.center().y() - side / 2), side, side);
    if (name.startsWith(u"glyph:")) {
        p.save();
        p.setPen(QColor(0x1c, 0x3f, 0x7a));
        QFont f = captionFont(int(side * 0.8), true);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, name.mid(6));
        p.restore();
        return;
    }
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
