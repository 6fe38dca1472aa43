// Applying the records that wait to the progress files, oldest first.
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

// ---- applying changes -------------------------------------------------------------

// The learned flags of `c` set in the unit lines; a learned flag is never
// taken back.
static void learn(QStringList &lines, const Changes &c)
{
    for (const QString &code : c.learned) {
        const int n = question::codeNumber(code);
        const int unit = n / 100, q = n % 100;
        if (q < 1) continue;
        while (lines.size() <= unit) lines.append(QString());
        lines[unit] = progress::setFlag(lines[unit], q);
    }
}

// A whole unit's practice ends with its line as long as the unit has
// questions (padUnit, padTo).
bool applyUnits(const QString &appPath, const Changes &c, int unitCount, int padUnit, int padTo)
{
    return progress::updateUnitLines(appPath, unitCount, [&](QStringList &lines) {
        learn(lines, c);
        if (padUnit >= 0 && padUnit < lines.size()) lines[padUnit] = lines[padUnit].leftJustified(padTo, u'F');
    });
}

// Reviewed flags, then the codes that join, then those that leave with their
// flags; the flags follow the list.
static progress::ListState favouritesAfter(const progress::ListState &s, const Changes &c)
{
    QString flags = s.flags;
    for (const QString &code : c.favReviewed)
        if (const int p = progress::position(s.list, code)) flags = progress::setFlag(flags, p);
    // A tail of 1-3 characters is no code; dropped so new codes stay aligned.
    QString list = s.list.left(question::codeCount(s.list) * 4);
    for (const QString &code : c.marked)
        if (!progress::contains(list, code)) list += code;
    flags = progress::padFlags(flags, list);
    const QSet<QString> gone(c.unmarked.begin(), c.unmarked.end());
    QString keptList, keptFlags;
    const QStringList entries = question::codes(list);
    for (int k = 1; k <= entries.size(); ++k) {
        if (gone.contains(entries[k - 1])) continue;
        keptList += entries[k - 1];
        keptFlags += flags[k - 1];
    }
    return progress::ListState{keptList, keptFlags};
}

// Reviewed flags, then the codes that join (their flags follow the list).
static progress::ListState wrongBookAfter(const progress::ListState &s, const Changes &c, bool padded)
{
    QString flags = s.flags;
    for (const QString &code : c.wrongReviewed)
        if (const int p = progress::position(s.list, code)) flags = progress::setFlag(flags, p);
    if (c.wrongAdded.isEmpty() && !padded) return progress::ListState{s.list, flags};
    QString list = s.list.left(question::codeCount(s.list) * 4);
    for (const QString &code : c.wrongAdded)
        if (!progress::contains(list, code)) list += code;
    return progress::ListState{list, progress::padFlags(flags, list)};
}

// Applies the changes of `all` to group g's files, one after the other as
// if each were saved alone, in one write of those files.
static bool applyGroupOf(const QString &appPath, Group g, const std::vector<const Changes *> &all, int unitCount, bool touched)
{
    switch (g) {
    case Group::Units:
        return progress::updateUnitLines(appPath, unitCount, [&](QStringList &lines) {
            for (const Changes *c : all) learn(lines, *c);
        });
    case Group::Favourites:
        return progress::changeList(progress::favourites(appPath), [&](const progress::ListState &s) {
            progress::ListState now = s;
            for (const Changes *c : all) now = favouritesAfter(now, *c);
            return now;
        });
    case Group::WrongBook:
        return progress::changeList(progress::wrongBook(appPath), [&](const progress::ListState &s) {
            progress::ListState now = s;
            for (const Changes *c : all) now = wrongBookAfter(now, *c, touched);
            return now;
        });
    }
    return false;
}

bool applyGroup(const QString &appPath, Group g, const Changes &c, int unitCount, bool touched)
{
    return applyGroupOf(appPath, g, {&c}, unitCount, touched);
}

// Changes of a group only.
Changes changesOfGroup(const Changes &c, Group g)
{
    Changes out = c;
    for (Group other : kGroups)
        if (other != g) out = out.without(other);
    return out;
}


Pass applyRecords(const QString &appPath, const std::vector<int> &unitQuestions, int skipNumber, bool atStart)
{
    Pass p;
    const int unitCount = int(unitQuestions.size());
    struct Waiting {
        QString path;
        Changes changes;
        bool afterUnread = false;   // behind a record left unread
    };
    std::vector<Waiting> waiting;
    // A record a save other than the start cannot read is left for the
    // start, which may read it: its marks and wrong-book entries, older than
    // every later change to those lists, must land before them, so the lists'
    // changes behind it wait with it (the practice's own included).
    for (const RecordFile &f : recordFiles(appPath)) {
        if (f.number == skipNumber) continue;
        bool leftUnread = false;
        auto changes = readRecord(f, unitQuestions, p.keptAside, atStart, &leftUnread);
        if (leftUnread) p.unread << f.path;
        if (!changes) continue;
        if (changes->empty()) {   // nothing left to apply
            if (!QFile::remove(f.path) && isThere(f.path)) p.stillWaits = true;
            continue;
        }
        // Oldest first, a record's unmarks after its marks: a later mark puts
        // back what an older record takes off.
        for (const QString &code : changes->marked) p.unmarkWaits.removeAll(code);
        p.unmarkWaits << changes->unmarked;
        waiting.push_back({f.path, std::move(*changes), !p.unread.isEmpty()});
    }
    // A question done only ever turns its flag to T: in any order the same.
    const auto heldBack = [](const Waiting &w, Group g) { return w.afterUnread && g != Group::Units; };
    if (!p.unread.isEmpty()) {
        p.stillWaits = true;
        p.blocked.insert(Group::Favourites);
        p.blocked.insert(Group::WrongBook);
    }
    // Each file takes every record's changes to it, oldest first, in one
    // write: the time grows with the records, not with their square, and a
    // file that cannot be written holds every record's changes to it back.
    std::set<Group> written;
    for (Group g : kGroups) {
        std::vector<const Changes *> all;
        for (const Waiting &w : waiting)
            if (w.changes.holds(g) && !heldBack(w, g)) all.push_back(&w.changes);
        if (all.empty()) continue;
        if (applyGroupOf(appPath, g, all, unitCount, false)) {
            written.insert(g);
        } else {
            p.blocked.insert(g);
            p.unwritten.insert(g);
        }
    }
    // What was applied leaves each record. Where a record cannot give it up,
    // every later record keeps its changes to the same files too, so the next
    // save applies them again after it and nothing later is undone.
    std::set<Group> behind;
    for (const Waiting &w : waiting) {
        Changes rest = w.changes;
        for (Group g : kGroups) {
            if (!w.changes.holds(g) || !written.count(g) || heldBack(w, g)) continue;
            p.applied = true;
            p.appliedGroups.insert(g);
            if (!behind.count(g)) rest = rest.without(g);
        }
        if (rest == w.changes) {
            p.stillWaits = true;
            for (Group g : kGroups)
                if (w.changes.holds(g)) p.blocked.insert(g);
            continue;
        }
        const bool gaveUp = rest.empty() ? QFile::remove(w.path) || !isThere(w.path) : rewrite(w.path, bytesOf(rest));
        if (!gaveUp) {
            report(QStringLiteral("record applied, cannot be rewritten:"), w.path);
            for (Group g : kGroups) {
                if (!w.changes.holds(g)) continue;
                p.blocked.insert(g);
                p.unwritten.insert(g);
                behind.insert(g);
            }
        }
        if (!rest.empty() || !gaveUp) p.stillWaits = true;
    }
    return p;
}

Pass g_lastPass;

Pass &lastPass()
{
    return g_lastPass;
}

bool applyWaiting()
{
    g_lastPass = applyRecords(ModData::AppPath, bankUnitQuestions(), ownNumber());
    return g_lastPass.applied;
}

bool waitsFor(Group g)
{
    return lastPass().blocked.count(g) != 0;
}

QStringList unreadRecords()
{
    return lastPass().unread;
}

bool failedToWrite(Group g)
{
    return lastPass().unwritten.count(g) != 0;
}

}  // namespace practicerecord
