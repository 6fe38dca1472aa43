/*
 * Writes the sample bank. prepare creates the data and ribbon picture folders, then writeAll runs
 * each part's writer in a fixed order. Texts go through textfile::writeLines, and pictures are
 * encoded as PNG in memory before their file is written; both log and return false on failure. The
 * drawing helpers give every part the same canvas format, caption font and twip-to-pixel scale.
 */
#include "bank.h"

#include "base/textfile.h"
#include "base/twips.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QDebug>

namespace bankgen {

QImage canvas(int w, int h, const QColor &fill)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QFont captionFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

double twipsToPixels(double twips)
{
    return twips / twips::kPerPixel;
}

QRectF twipsToPixels(double left, double top, double width, double height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

bool Bank::prepare() const
{
    QDir d;
    return d.mkpath(dataDir()) && d.mkpath(examDir());
}

bool Bank::writeText(const QString &path, const QStringList &lines) const
{
    if (textfile::writeLines(path, lines)) return true;
    qWarning() << "bankgen: cannot write" << path;
    return false;
}

bool Bank::writePicture(const QString &path, const QImage &image, int quality) const
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    // A generated file needs no atomic replace; a plain write keeps the
    // thousands of ribbon pictures quick to produce.
    QFile f(path);
    // Encoding comes first, so a failed encoding opens no file. A failed open or a short write
    // also logs and returns false.
    if (!image.save(&buf, "PNG", quality) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(png) != png.size()) {
        qWarning() << "bankgen: cannot write" << path;
        return false;
    }
    return true;
}

bool writeAll(const Bank &bank)
{
    bool ok = bank.prepare();
    // Each part is called before ok is tested, so one failure skips none of the parts after it; a
    // failed prepare only turns the final result false.
    ok = writeShellPart(bank) && ok;
    ok = writeRibbonPart(bank) && ok;
    ok = writeDropdownPart(bank) && ok;
    ok = writeQuestionPart(bank) && ok;
    ok = writeScreenPart(bank) && ok;
    ok = writeHomePart(bank) && ok;
    ok = writeExamPart(bank) && ok;
    ok = writePanelPart(bank) && ok;
    ok = writeHelpPart(bank) && ok;
    return ok;
}

}  // namespace bankgen
