// The hand-in's save and the paper record from login to hand-in.
#include "session/practicerecord.h"
#include "session/practicerecord_internal.h"

#include "session/panelrules.h"
#include "session/papertable.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <set>

namespace practicerecord {

Kept saveChanges(const Changes &changes, std::vector<Group> *unsaved, bool *favouritesWait)
{
    const QString appPath = ModData::AppPath;
    // On disk first, behind every record that waits: a kill from here on
    // loses nothing of it.
    const int n = nextNumber(appPath);
    const QString file = n <= kMaxRecords ? recordPath(appPath, n) : QString();
    const bool recorded = !changes.empty() && !file.isEmpty() && writeRecord(file, changes);
    const Pass p = applyRecords(appPath, bankUnitQuestions(), recorded ? n : ownNumber());
    // Only a record unread, or one that takes one of these marks off, can
    // undo them once applied after; one that marks or reviews cannot.
    const bool unmarksThese = !p.unread.isEmpty()
                              || std::any_of(changes.marked.cbegin(), changes.marked.cend(),
                                             [&](const QString &code) { return p.unmarkWaits.contains(code); });
    if (favouritesWait) *favouritesWait = p.blocked.count(Group::Favourites) != 0 && unmarksThese;
    Changes left = changes;
    for (Group g : kGroups) {
        const bool touched = g != Group::Units;
        if (p.blocked.count(g) || (!changes.holds(g) && !touched)) continue;
        if (applyGroup(appPath, g, changes, ModData::UnitCount, touched)) left = left.without(g);
    }
    if (unsaved)
        for (Group g : kGroups)
            if (left.holds(g)) unsaved->push_back(g);
    if (left.empty()) {
        if (recorded && !QFile::remove(file) && isThere(file))
            report(QStringLiteral("record applied, cannot be removed:"), file);
        return Kept::Saved;
    }
    if (file.isEmpty()) return Kept::Lost;
    writeRecord(file, left);
    // Kept when a start can read it back: what is left, or all of it (what
    // was saved is saved again first, changing nothing).
    const auto bytes = textfile::readOwnBytes(file);
    const auto there = bytes ? parse(*bytes) : std::nullopt;
    return there && (*there == left || *there == changes) ? Kept::Waiting : Kept::Lost;
}

namespace {
bool g_handInMarksKept = false;
}

void handedIn(Kept kept)
{
    g_handInMarksKept = kept != Kept::Lost;
    if (!running().active) return;
    // The marks the hand-in saved (or left waiting) are the favourites now.
    running().touched.clear();
    auto &b = baseOf(Group::Favourites);
    b.resize(size_t(setCount()) + 1, 0);
    for (int k = 1; k <= setCount(); ++k)
        if (kept != Kept::Lost && panelrules::isMarked(ModData::TmState[size_t(k)])) b[size_t(k)] |= tmstate::kMarked;
    rebase(Group::Units);
    rebase(Group::WrongBook);
}

bool handInMarksKept()
{
    return g_handInMarksKept;
}


// The paper record this run wrote at its login, and its bytes; an
// earlier run's is told by the start that finds it.
static QString &paperMine()
{
    static QString mine;
    return mine;
}

static QByteArray &paperMineBytes()
{
    static QByteArray bytes;
    return bytes;
}

// A paper record whose paper was handed in or told: nothing to tell of it.
static bool isSettledPaper(const QString &file)
{
    const auto bytes = textfile::readOwnBytes(file);
    const auto lines = bytes ? paperLines(*bytes) : std::nullopt;
    return lines && lines->at(2) == QLatin1String(kPaperSettled);
}

bool markPaperSat(int slot, const QString &startTime)
{
    QByteArray time = startTime.toLatin1();
    time.replace('\r', ' ').replace('\n', ' ');
    const QString file = paperPath(ModData::AppPath);
    // A settled record stands for no paper still being sat: this one's is
    // written over it. Any other is an earlier run's, or another's running.
    if (paperMine() != file && isThere(file) && !isSettledPaper(file)) {
        report(QStringLiteral("an earlier run's paper record is in the way, not written over:"), file);
        return false;
    }
    const QByteArray bytes = "paper\r\n" + QByteArray::number(slot) + "\r\n" + time + "\r\nend\r\n";
    // A folder that takes no new name still takes the settled record's
    // bytes where it stands, so a paper left from here on is told.
    if (!textfile::writeBytes(file, bytes) && !(isThere(file) && textfile::rewriteInPlace(file, bytes))) {
        qWarning().noquote() << "practicerecord: cannot write" << file;
        return false;
    }
    paperMine() = file;
    paperMineBytes() = bytes;
    return true;
}

void dropPaperSat()
{
    const QString file = paperPath(ModData::AppPath);
    if (paperMine() != file) return;
    paperMine().clear();
    // Another copy of the program, started while this paper ran, may have
    // written its own paper's record there since: that one is left to tell.
    const auto now = textfile::readOwnBytes(file);
    if (now && *now != paperMineBytes()) {
        qWarning().noquote() << "practicerecord: paper record is another's now, left:" << file;
        return;
    }
    if (!QFile::remove(file) && isThere(file)) {
        // A folder that takes no change of names: the record says where it
        // stands that the paper was handed in, so no start calls it never
        // handed in.
        const auto lines = now ? paperLines(*now) : std::nullopt;
        if (!lines || !settlePaperRecord(file, lines->at(1)))
            qWarning().noquote() << "practicerecord: cannot remove" << file;
    }
}

bool settlePaperRecord(const QString &file, const QString &slot)
{
    // "-1", as the session marks a paper whose result is recorded.
    return textfile::rewriteInPlace(file, "paper\r\n" + slot.toLatin1() + "\r\n" + kPaperSettled + "\r\nend\r\n");
}

}  // namespace practicerecord
