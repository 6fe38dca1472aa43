#pragma once
// Opening a web address in the user's browser (ui): QDesktopServices, and
// only for http and https addresses with a host; anything else (a file, a
// program, another scheme, an empty text) opens nothing. A folder opens in
// the desktop's file browser the same way, never through a shell.

#include <QString>
#include <QUrl>
#include <functional>

namespace openlink {

// The address as a web URL, or an invalid QUrl when it is no http/https address.
QUrl webUrl(const QString &address);

// Opens the address when it is a web address; true when the desktop took
// it, false for no web address and when nothing opened it.
bool open(const QString &address);

// Opens an existing local folder (a file: URL); false for anything else, and
// when the desktop has nothing to open it with.
bool openFolder(const QString &path);

// Test seam: receives the URLs instead of the desktop and answers whether
// the desktop took them; nullptr restores it.
using Opener = std::function<bool(const QUrl &url)>;
void setOpener(Opener opener);

}  // namespace openlink
