#include "bank.h"

#include "shell/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QDebug>

namespace bankgen {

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

bool Bank::writePicture(const QString &path, const QImage &image) const
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!image.save(&buf, "PNG") || !textfile::writeBytes(path, png)) {
        qWarning() << "bankgen: cannot write" << path;
        return false;
    }
    return true;
}

bool writeAll(const Bank &bank)
{
    bool ok = bank.prepare();
    ok = writeShellPart(bank) && ok;
    ok = writeRibbonPart(bank) && ok;
    ok = writeDropdownPart(bank) && ok;
    ok = writeQuestionPart(bank) && ok;
    return ok;
}

}  // namespace bankgen
