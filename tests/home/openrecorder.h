#pragma once
// Records the files this process opens for reading under a folder, however
// they are opened: open, open64, openat and their checked forms are
// wrapped for the whole test program (each passes straight on to the C
// library).

#include <QStringList>

namespace openrecorder {

// From now on, files under `folder` opened read-only (folders not counted).
void start(const QString &folder);
// Stops and gives the files seen, each once, in the order first opened.
QStringList stop();

}  // namespace openrecorder
