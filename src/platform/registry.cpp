/*
 * Emulates registry values in a settings store file. A root constant and a backslash subkey become
 * a slash-separated group path, and each value is stored under group/name. WriteRegValue converts
 * the data according to its type, writes the converted number back into data for numeric types,
 * and sets byteCount to the size a registry would report. It then returns a status code.
 */
#include "platform/registry.h"

#include "base/textfile.h"
#include "base/vbtext.h"
#include "platform/settingsfile.h"

#include <QStandardPaths>
#include <QStringList>

namespace registry {

namespace {

QString &overridePath()
{
    static QString p;
    return p;
}

QString rootName(uint32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT_: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER_: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE_: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS_: return QStringLiteral("HKEY_USERS");
    default: return {};
    }
}

// "Software\qhyf" -> "HKEY_CURRENT_USER/Software/qhyf"; empty when a part is
// empty, "." or ".." (the store's groups are paths too).
QString groupPath(uint32_t root, const QString &subkey)
{
    const QString rootGroup = rootName(root);
    if (rootGroup.isEmpty()) return {};
    QStringList parts{rootGroup};
    if (!subkey.isEmpty()) {
        for (const QString &p : subkey.split(QLatin1Char('\\'))) {
            // Rejecting '/', '.' and '..' keeps each subkey part to a single group level; "a/b" or
            // ".." would change where the value lands.
            if (p.isEmpty() || p == u"." || p == u".." || p.contains(QLatin1Char('/'))) return {};
            parts << p;
        }
    }
    return parts.join(QLatin1Char('/'));
}

bool validName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

int32_t toInt32(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // Keeps only the low 32 bits, so 4294967295 gives -1 and 2147483648 gives -2147483648.
    if (ok) return int32_t(uint32_t(quint64(n)));
    // Text that is no integer goes through Val and CLng; when CLng gives no value the result is 0.
    const auto l = vb::CLng(vb::Val(v.toString()));
    return l ? *l : 0;
}

}  // namespace

QString storePath()
{
    if (!overridePath().isEmpty()) return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/registry.ini");
}

void setStorePath(const QString &path)
{
    overridePath() = path;
}

QVariant readValue(uint32_t root, const QString &subkey, const QString &name)
{
    const QString group = groupPath(root, subkey);
    if (group.isEmpty() || !validName(name)) return {};
    return settingsfile::value(storePath(), group + QLatin1Char('/') + name);
}

}  // namespace registry

int32_t WriteRegValue(uint32_t root, const QString &subkey, const QString &name, int32_t type,
                      QVariant &data, int32_t &byteCount)
{
    using namespace registry;
    const QString group = groupPath(root, subkey);
    if (group.isEmpty()) return kInvalidHandle;
    if (!validName(name)) return kInvalidParameter;

    QVariant stored;
    switch (type) {
    case REG_SZ_:
    case REG_EXPAND_SZ_: {
        const QString text = data.toString();
        // The count is the GBK-encoded length plus one, so "abc" gives 4.
        byteCount = int32_t(textfile::encodeGbk(text).size()) + 1;
        stored = text;
        break;
    }
    case REG_DWORD_:
        data = toInt32(data);
        byteCount = 4;
        stored = data;
        break;
    case REG_BINARY_: {
        // Never more bytes than the integer holds.
        const int32_t n = toInt32(data);
        data = n;
        // byteCount on entry decides how many low bytes are kept, clamped to 0 to 4 and least
        // significant first: 258 with byteCount 2 stores the bytes 02 01.
        const int count = qBound(0, int(byteCount), 4);
        QByteArray bytes;
        for (int i = 0; i < count; ++i) bytes.append(char((uint32_t(n) >> (8 * i)) & 0xFF));
        stored = bytes;
        break;
    }
    default:
        // Other types store nothing yet still report success, and data and byteCount are left as
        // they were.
        return kSuccess;
    }

    // Never into a FIFO, never through a link: the store is then left alone.
    return settingsfile::setValue(storePath(), group + QLatin1Char('/') + name, stored) ? kSuccess : kAccessDenied;
}
