#include "platform/vbpicture.h"

#include "base/textfile.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

namespace vbpic {

namespace {

struct Cached {
    QImage image;
    qint64 size = 0;
    QDateTime modified;
};

// Cost in KiB; a screenshot of the design screen is about 2.4 MiB.
QCache<QString, Cached> &cache()
{
    static QCache<QString, Cached> c(16 * 1024);
    return c;
}

QImage decode(const QByteArray &bytes, const QByteArray &format = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return reader.read();
}

}  // namespace

QImage readImage(const QString &path)
{
    // Asked for, so not reported here: decodes also run off the UI thread.
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readBytes(path, &error);
    return bytes ? decode(*bytes) : QImage();
}

bool loadPicture(const QString &path, QImage *out)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (Cached *c = cache().object(path); c && c->size == size && c->modified == modified) {
        if (out) *out = c->image;
        return true;
    }
    QImage image = readImage(path);
    if (image.isNull()) return false;
    auto *entry = new Cached{image, size, modified};
    cache().insert(path, entry, int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    if (out) *out = image;
    return true;
}

QImage picture(const QString &path)
{
    QImage image;
    loadPicture(path, &image);
    return image;
}

void clearCache() { cache().clear(); }

bool cursorFromFile(const QString &path, QCursor *out)
{
    const auto bytes = textfile::readBytes(path);
    if (!bytes) return false;
    const QByteArray head = bytes->left(16);
    QImage image = decode(*bytes);
    const bool isCur = head.size() >= 14 && head.at(0) == 0 && head.at(1) == 0 && head.at(2) == 2 &&
                       head.at(3) == 0;
    if (image.isNull() && isCur) image = decode(*bytes, "ico");
    if (image.isNull()) return false;
    int hx = image.width() / 2;
    int hy = image.height() / 2;
    if (isCur) {
        // First directory entry: the hotspot stands where an icon keeps planes / bit count.
        hx = qFromLittleEndian<quint16>(head.constData() + 10);
        hy = qFromLittleEndian<quint16>(head.constData() + 12);
    }
    if (out) *out = QCursor(QPixmap::fromImage(image), hx, hy);
    return true;
}

QCursor standardCursor(int mousePointer)
{
    switch (mousePointer) {
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 5: case 15: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace vbpic
