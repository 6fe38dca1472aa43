/*
 * Gives the version from QOperatingSystemVersion when the platform is recognised, and otherwise
 * parses the kernel's version text.
 */
#include "platform/osversion.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>

namespace osversion {

QString fromVersionText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return QStringLiteral("Unknown");
    bool ok1 = false, ok2 = true;
    const qulonglong major = m.captured(1).toULongLong(&ok1);
    const qulonglong minor = m.captured(2).isEmpty() ? 0 : m.captured(2).toULongLong(&ok2);
    // A number too large for 64 bits fails toULongLong, so such a text also gives Unknown.
    if (!ok1 || !ok2) return QStringLiteral("Unknown");
    return QString::number(major) + QLatin1Char('.') + QString::number(minor);
}

}  // namespace osversion

QString GetOSVersionOF()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() != QOperatingSystemVersion::Unknown && os.majorVersion() >= 0)
        return QString::number(os.majorVersion()) + QLatin1Char('.')
               + QString::number(qMax(0, os.minorVersion()));
    return osversion::fromVersionText(QSysInfo::kernelVersion());
}
