/*
 * Checks addresses and folders, then passes the resulting URL to the test opener when one is set,
 * else to QDesktopServices. Both open and openFolder go through hand, so the seam sees every URL.
 */
#include "platform/openlink.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace openlink {

namespace {
Opener &opener()
{
    static Opener o;
    return o;
}
}  // namespace

QUrl webUrl(const QString &address)
{
    // StrictMode makes a malformed address invalid instead of repairing it; blanks around the
    // address are trimmed first.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        || url.host().isEmpty())
        return {};
    return url;
}

namespace {
bool hand(const QUrl &url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}
}  // namespace

bool open(const QString &address)
{
    const QUrl url = webUrl(address);
    return url.isValid() && hand(url);
}

bool openFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir()) return false;
    return hand(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void setOpener(Opener o)
{
    opener() = std::move(o);
}

}  // namespace openlink
