#include "session/progress.h"
#include "session/progress_internal.h"

#include "base/bankfiles.h"

#include <optional>

namespace progress {

QString readPaperWrong(const QString &appPath, int slot)
{
    settlePapers(appPath);
    return readOneLine(bankfiles::paperWrongFile(appPath, slot));
}

bool writePaperWrong(const QString &appPath, int slot, const QString &list)
{
    if (!settlePapers(appPath)) return false;
    const QString path = bankfiles::paperWrongFile(appPath, slot);
    // Read though not used: what stands there unread (a FIFO, a file far past
    // any list's size) is not ours to write over.
    std::optional<QByteArray> old;
    if (!readOld(path, old)) {
        reportWriteFailed(path);
        return false;
    }
    return writeOneLine(path, list);
}

bool updatePaperWrong(const QString &appPath, int slot, const std::function<QString(const QString &)> &change)
{
    if (!settlePapers(appPath)) return false;
    const QString path = bankfiles::paperWrongFile(appPath, slot);
    std::optional<QByteArray> old;
    if (!readOld(path, old)) {   // read as empty, the list would be written over with nothing
        reportWriteFailed(path);
        return false;
    }
    return writeOneLine(path, change(old ? firstLineOf(*old) : QString()));
}


}  // namespace progress
