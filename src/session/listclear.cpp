#include "session/listclear.h"

#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/moddata.h"

#include <QFileInfo>

namespace listclear {

Result clear(bool wrongBook, Entries which, const std::function<void(const QString &)> &tell)
{
    using practicerecord::Group;
    Result out;
    // Failed saves were told at the end of the practice that left them.
    QStringList heard;
    {
        const progress::NoticeCapture quiet;
        practicerecord::applyWaiting();
        heard = quiet.texts();
    }
    const Group list = wrongBook ? Group::WrongBook : Group::Favourites;
    const bool waits = practicerecord::waitsFor(list);
    const progress::ListFiles files =
        wrongBook ? progress::wrongBook(ModData::AppPath) : progress::favourites(ModData::AppPath);
    // A start leaves a record it cannot rename in place, and writes no file
    // that failed here, nor a list file its owner made read-only: then no
    // restart lets the clear through.
    const auto takesWrites = [](const QString &path) {
        const QFileInfo file(path);
        return !file.exists() || file.isWritable();
    };
    const bool startCures = progress::canWrite(ModData::AppPath) && !practicerecord::failedToWrite(list)
                            && takesWrites(files.listPath) && takesWrites(files.flagsPath);
    out.told = heard.join(QStringLiteral("\r\n"))
               + (waits ? practicerecord::favouritesWaitText(practicerecord::unreadRecords(), startCures) : QString());
    if (tell && !out.told.isEmpty()) tell(out.told);
    if (waits) return out;
    const progress::ListState state = progress::readList(files);
    if (question::codeCount(state.list) == 0 || state.flags.isEmpty()) return out;
    // Clearing the entries not reviewed keeps the reviewed ones, and the reverse.
    out.cleared = which == Entries::All ? progress::clearList(files)
                                        : progress::keepOnly(files, which == Entries::NotReviewed);
    return out;
}

}  // namespace listclear
