// The end's box judgement: what the practice's record holds for the next
// start, read back from its file.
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

namespace {

// Whether every change of `part` is one of `a` or of `b`.
bool everyChangeIn(const Changes &part, const Changes &a, const Changes &b)
{
    const auto in = [](const QStringList &codes, const QStringList &x, const QStringList &y) {
        return std::all_of(codes.begin(), codes.end(),
                           [&](const QString &code) { return x.contains(code) || y.contains(code); });
    };
    return in(part.learned, a.learned, b.learned) && in(part.marked, a.marked, b.marked)
           && in(part.unmarked, a.unmarked, b.unmarked) && in(part.favReviewed, a.favReviewed, b.favReviewed)
           && in(part.wrongReviewed, a.wrongReviewed, b.wrongReviewed)
           && in(part.wrongAdded, a.wrongAdded, b.wrongAdded);
}

// Whether a change of `a` is one of `b` too.
bool anyChangeIn(const Changes &a, const Changes &b)
{
    const auto meet = [](const QStringList &x, const QStringList &y) {
        return std::any_of(x.begin(), x.end(), [&](const QString &code) { return y.contains(code); });
    };
    return meet(a.learned, b.learned) || meet(a.marked, b.marked) || meet(a.unmarked, b.unmarked)
           || meet(a.favReviewed, b.favReviewed) || meet(a.wrongReviewed, b.wrongReviewed)
           || meet(a.wrongAdded, b.wrongAdded);
}

// `c` without the marks the favourites already hold as it says, when no
// older record waits to change them first: saved again they change nothing.
Changes changingTheFiles(const Changes &c, const HeldFacts &f)
{
    if (f.favouritesWait) return c;
    Changes out = c;
    for (const auto &[code, favourite] : f.favourites) {
        if (favourite) out.marked.removeAll(code);
        else out.unmarked.removeAll(code);
    }
    return out;
}

}  // namespace

Held heldBy(const HeldFacts &f)
{
    // A mark left unsaved that the record does not hold, which a record
    // waiting before it turns the other way: the next start applies an
    // earlier state of it.
    for (const auto &[code, favourite] : f.favourites) {
        if (f.onDisk && (f.onDisk->marked.contains(code) || f.onDisk->unmarked.contains(code))) continue;
        if ((favourite && f.unsaved.marked.contains(code) && f.waiting.unmarked.contains(code))
            || (!favourite && f.unsaved.unmarked.contains(code) && f.waiting.marked.contains(code)))
            return Held::Older;
    }
    if (!f.onDisk || f.onDisk->empty()) return Held::Nothing;
    const Changes &there = *f.onDisk;
    // Current: every change still to be saved that changes a file is there,
    // and the rest of it was saved already, so applying that again at the
    // next start changes nothing. Older: some of it is there. Else nothing.
    bool all = true, some = false;
    for (Group g : kGroups) {
        const Changes want = changesOfGroup(f.unsaved, g);
        const Changes mine = changesOfGroup(there, g);
        const Changes changing = changingTheFiles(want, f);
        if (!everyChangeIn(changing, mine, Changes()) || !everyChangeIn(mine, want, f.saved[size_t(g)])) all = false;
        if (anyChangeIn(changing, mine)) some = true;
    }
    if (all) return Held::Current;
    // A mark there that the candidate turned the other way since, and that
    // would still change the favourites, is an earlier state the next start
    // applies: older too, never nothing.
    const Changes &saved = f.saved[size_t(Group::Favourites)];
    Changes turned;
    for (const QString &code : there.marked)
        if (!f.unsaved.marked.contains(code) && !saved.marked.contains(code)) turned.marked << code;
    for (const QString &code : there.unmarked)
        if (!f.unsaved.unmarked.contains(code) && !saved.unmarked.contains(code)) turned.unmarked << code;
    if (!changingTheFiles(turned, f).empty()) some = true;
    return some ? Held::Older : Held::Nothing;
}

Held held()
{
    const Running &r = running();
    HeldFacts f;
    f.unsaved = pending();
    if (r.number != 0) {
        const auto bytes = textfile::readOwnBytes(ownPath());
        f.onDisk = bytes ? parse(*bytes) : std::nullopt;
    }
    f.waiting = waitingMarks();
    for (Group g : kGroups) f.saved[size_t(g)] = r.savedOf[size_t(g)];
    for (int k = 1; k <= setCount(); ++k)
        f.favourites.emplace_back(question::codeText(ModData::TmCode[size_t(k)]),
                                  panelrules::isMarked(baseState(Group::Favourites, k)));
    f.favouritesWait = lastPass().blocked.count(Group::Favourites) != 0;
    return heldBy(f);
}

}  // namespace practicerecord
