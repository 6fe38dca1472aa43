#include "platform/openlink.h"

#include <QDesktopServices>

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
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        || url.host().isEmpty())
        return {};
    return url;
}

bool open(const QString &address)
{
    const QUrl url = webUrl(address);
    if (!url.isValid()) return false;
    if (opener()) opener()(url);
    else QDesktopServices::openUrl(url);
    return true;
}

void setOpener(Opener o)
{
    opener() = std::move(o);
}

}  // namespace openlink
