// The running practice's own record: what it changed, written at every
// change, and the end's saves.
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

// ---- the running practice -----------------------------------------------------------


Running &running()
{
    static Running r;
    return r;
}

std::vector<int16_t> &baseOf(Group g)
{
    return running().base[size_t(g)];
}

int setCount()
{
    return std::clamp(int(ModData::TmCount), 0, int(ModData::kMaxTm));
}

int16_t baseState(Group g, int k)
{
    const auto &b = baseOf(g);
    return size_t(k) < b.size() ? b[size_t(k)] : int16_t(0);
}

void rebase(Group g)
{
    if (g == Group::Favourites) running().touched.clear();
    auto &b = baseOf(g);
    b.assign(size_t(setCount()) + 1, 0);
    for (int k = 1; k <= setCount(); ++k) b[size_t(k)] = ModData::TmState[size_t(k)];
}

// The learned flag a question of the running set stands for ("" none): a
// whole unit's question k is its unit's question k; a unit's not-learned
// set names its unit's questions by code, 00 the first.
static QString learnedCode(int k)
{
    using namespace ModData;
    int unit = -1, q = 0;
    if (SetKind == setkind::kWholeUnit) {
        unit = SetIndex;
        q = k;
    } else if (SetKind == setkind::kUnitNotLearned) {
        unit = CurPaper;
        q = question::numberInUnit(TmCode[size_t(k)]);
    }
    if (unit < 0 || unit > 99 || q < 1 || q > 99) return {};
    return question::codeText(unit * 100 + q);
}

bool writeRecord(const QString &file, const Changes &c)
{
    if (textfile::writeBytes(file, bytesOf(c))) return true;
    qWarning().noquote() << "practicerecord: cannot write" << file;
    return false;
}

QString ownPath()
{
    return recordPath(ModData::AppPath, running().number);
}

// Whether a file at the record's place is a file of ours: a regular file,
// not a link.
static bool isOwnFile(const QString &file)
{
    return !textfile::isLink(file) && QFileInfo(file).isFile();
}

// An older state of the record that marks a question the other way than `c`
// does: applied, it would undo the candidate's last word on that mark.
static bool undoesMarks(const QString &file, const Changes &c)
{
    const auto bytes = textfile::readOwnBytes(file);
    const auto there = bytes ? parse(*bytes) : std::nullopt;
    if (!there) return false;
    const auto meets = [](const QStringList &a, const QStringList &b) {
        return std::any_of(a.begin(), a.end(), [&](const QString &code) { return b.contains(code); });
    };
    return meets(there->marked, c.unmarked) || meets(there->unmarked, c.marked);
}

// Adds what a save wrote to what the practice saved before: flags add up,
// a mark saved later stands in place of the other way.
static void addSaved(Changes &saved, const Changes &now)
{
    for (const QString &code : now.learned) addOnce(saved.learned, code);
    for (const QString &code : now.favReviewed) addOnce(saved.favReviewed, code);
    for (const QString &code : now.wrongReviewed) addOnce(saved.wrongReviewed, code);
    for (const QString &code : now.wrongAdded) addOnce(saved.wrongAdded, code);
    for (const QString &code : now.marked) {
        saved.unmarked.removeAll(code);
        addOnce(saved.marked, code);
    }
    for (const QString &code : now.unmarked) {
        saved.marked.removeAll(code);
        addOnce(saved.unmarked, code);
    }
}

// The practice's own record, which the records that wait never count.
static bool isOwnRecord(const RecordFile &f)
{
    return running().number != 0 && f.number == running().number;
}

Changes waitingMarks()
{
    Changes out;
    for (const RecordFile &f : recordFiles(ModData::AppPath)) {
        if (isOwnRecord(f)) continue;
        if (const auto c = peekRecord(f.path)) addSaved(out, Changes{{}, c->marked, c->unmarked, {}, {}, {}});
    }
    return out;
}

// The marks left unsaved that the practice's record does not hold: a record
// that waits with the other word on one of them would turn it back at the
// next start, so that word leaves it (in place where the folder takes no new
// name). Without it the favourites keep the mark as the candidate left it;
// one that cannot be rewritten is told by held().
static void dropTurnedBack(const Changes &left)
{
    Changes word = changesOfGroup(left, Group::Favourites);
    if (running().number != 0)
        if (const auto own = peekRecord(ownPath())) {
            for (const QString &code : own->marked) word.marked.removeAll(code);
            for (const QString &code : own->unmarked) word.unmarked.removeAll(code);
        }
    if (word.marked.isEmpty() && word.unmarked.isEmpty()) return;
    for (const RecordFile &f : recordFiles(ModData::AppPath)) {
        if (isOwnRecord(f)) continue;
        const auto c = peekRecord(f.path);
        if (!c) continue;
        Changes rest = *c;
        for (const QString &code : word.marked) rest.unmarked.removeAll(code);
        for (const QString &code : word.unmarked) rest.marked.removeAll(code);
        if (rest != *c && !rewrite(f.path, bytesOf(rest)))
            report(QStringLiteral("record would turn a mark back, cannot be rewritten:"), f.path);
    }
}

bool writeOwn(const Changes &c)
{
    Running &r = running();
    // Something else planted at the record's place is left alone; the
    // record takes the next free number.
    if (r.number != 0 && isThere(ownPath()) && !isOwnFile(ownPath())) {
        report(QStringLiteral("not a record file, left in place:"), ownPath());
        r.number = 0;
    }
    if (c.empty()) {
        if (r.number == 0 || !isThere(ownPath())) return true;
        return QFile::remove(ownPath());
    }
    if (r.number == 0) {
        const int n = nextNumber(ModData::AppPath);
        if (n > kMaxRecords) {
            report(QStringLiteral("no record number left:"), bankfiles::ksDataDir(ModData::AppPath));
            return false;
        }
        r.number = n;
    }
    if (writeRecord(ownPath(), c)) return true;
    // The record could not be rewritten (a full disk, a read-only file, a
    // folder that takes no new name): the state it still holds must not take
    // back a mark at the next start.
    if (!isOwnFile(ownPath())) return false;
    const QString stale = ownPath();
    const bool undoes = undoesMarks(stale, c);
    // First under a later number, applied after it: the old state goes only
    // once the new one is on disk, so a kill between loses nothing.
    if (undoes) {
        const int later = nextNumber(ModData::AppPath);
        if (later <= kMaxRecords && writeRecord(recordPath(ModData::AppPath, later), c)) {
            r.number = later;
            if (!QFile::remove(stale) && isThere(stale)) report(QStringLiteral("older state of a record left in place:"), stale);
            return true;
        }
    }
    // The file itself may still take its new state where the folder takes
    // no new name; a kill in the middle leaves a record its check refuses.
    if (textfile::rewriteInPlace(stale, bytesOf(c))) return true;
    // Without it there is room again, or no file to be refused.
    if (undoes && QFile::remove(stale)) return writeRecord(stale, c);
    return false;
}

// The running practice's record, which the saves apply from memory: -1 none.
int ownNumber()
{
    return running().active && running().number > 0 ? running().number : -1;
}

void begin()
{
    Running &r = running();
    r = Running();
    r.active = true;
    for (Group g : kGroups) rebase(g);
}

Changes pending()
{
    using namespace ModData;
    const Running &r = running();
    Changes c;
    if (!r.active || KsModel == ksmodel::kExamination) return c;
    const bool favourites = isFavouriteKind(SetKind);
    const bool favReviewed = SetKind == setkind::kFavourites || SetKind == setkind::kFavouritesNotReviewed;
    const bool wrongReviewed = SetKind == setkind::kWrongBook || SetKind == setkind::kWrongBookNotReviewed;
    for (int k = 1; k <= setCount(); ++k) {
        const int16_t now = TmState[size_t(k)];
        const QString code = question::codeText(TmCode[size_t(k)]);
        const auto newlyDone = [&](Group g) { return panelrules::isDone(now) && !panelrules::isDone(baseState(g, k)); };
        if (newlyDone(Group::Units)) {
            const QString learned = learnedCode(k);
            if (!learned.isEmpty()) addOnce(c.learned, learned);
        }
        if (favReviewed && newlyDone(Group::Favourites)) addOnce(c.favReviewed, code);
        if (wrongReviewed && newlyDone(Group::WrongBook)) addOnce(c.wrongReviewed, code);
        // A mark the candidate set or took off ends as shown: a record that
        // waits with an older word on it is applied first.
        const int16_t was = baseState(Group::Favourites, k);
        const bool touched = r.touched.count(k) != 0;
        if (panelrules::isMarked(now) && (touched || (!favourites && !panelrules::isMarked(was))))
            addOnce(c.marked, code);
        if (panelrules::isUnmarked(now) && (touched || panelrules::isMarked(was))) addOnce(c.unmarked, code);
    }
    return c;
}

void markTouched(int k)
{
    if (running().active && k >= 1 && k <= setCount()) running().touched.insert(k);
}

bool save()
{
    if (!running().active || ModData::KsModel == ksmodel::kExamination) return false;
    return writeOwn(pending());
}

EndResult saveAtEnd()
{
    Running &r = running();
    const QString appPath = ModData::AppPath;
    const Changes mine = pending();
    // On disk before anything is applied: a kill from here on loses nothing.
    if (!mine.empty()) writeOwn(mine);
    const Pass p = applyRecords(appPath, bankUnitQuestions(), ownNumber());
    lastPass() = p;
    EndResult out;
    out.left = mine;
    for (Group g : kGroups) {
        // The favourites are written even when nothing of them changed, as
        // every end does; a failure then loses nothing.
        const bool touched = g == Group::Favourites;
        if (p.blocked.count(g) || (!mine.holds(g) && !touched)) continue;
        const bool wholeUnit = g == Group::Units && ModData::SetKind == setkind::kWholeUnit;
        const bool applied = wholeUnit ? applyUnits(appPath, mine, ModData::UnitCount, ModData::SetIndex, setCount())
                                       : applyGroup(appPath, g, mine, ModData::UnitCount, touched);
        if (!applied) continue;
        if (mine.holds(g)) addSaved(r.savedOf[size_t(g)], changesOfGroup(mine, g));
        out.left = out.left.without(g);
        rebase(g);
    }
    for (Group g : kGroups)
        if (out.left.holds(g)) out.unsaved.push_back(g);
    writeOwn(out.left);
    if (out.left.holds(Group::Favourites)) dropTurnedBack(out.left);
    return out;
}

void leaveForNextStart()
{
    running() = Running();
}

}  // namespace practicerecord
