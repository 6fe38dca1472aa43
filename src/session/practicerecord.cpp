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

const QString kTag = QStringLiteral("recovery");

void report(const QString &text, const QString &file)
{
    errorhook::raise(kTag, errorhook::kPathAccess, text + u' ' + file);
}

bool isThere(const QString &file)
{
    return QFileInfo::exists(file) || textfile::isLink(file);
}

bool isFavouriteKind(int kind)
{
    return kind == setkind::kFavourites || kind == setkind::kFavouritesNotReviewed
           || kind == setkind::kFavouritesReviewed;
}

// ---- the records in ksdata -------------------------------------------------------

// A waiting record kept aside instead of applied, for the start to tell.
struct KeptRecord {
    enum Why { Damaged, Unreadable, OutsideTheBank };
    QString file;
    QString aside;
    Why why = Damaged;
    std::vector<Group> named;   // what it was to save, as far as it can be read
};

struct RecordFile {
    int number = 0;   // 0 the version before's record
    QString path;
};

// The number in a record's name ("288897-0003.mxy" 3, "288897.mxy" 0);
// nullopt for other names. Kept copies and other extensions count for the
// next number only.
std::optional<int> numberOf(const QString &fileName, bool anyExtension)
{
    static const QRegularExpression record(u'^' + filenum::kPracticeRecord
                                           + QStringLiteral("(?:-([0-9]{4}))?(\\..*)$"));
    const auto m = record.match(fileName);
    if (!m.hasMatch() || (!anyExtension && m.captured(2) != bankfiles::kExtension)) return std::nullopt;
    return m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
}

QStringList ksDataNames(const QString &appPath)
{
    return QDir(bankfiles::ksDataDir(appPath))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Names at a record's place that are no file of ours (a link, a folder, a
// FIFO): told once a run, left alone, and never written through.
QSet<QString> &toldNotRecords()
{
    static QSet<QString> told;
    return told;
}

// The records that wait, oldest first: regular files only.
std::vector<RecordFile> recordFiles(const QString &appPath)
{
    std::vector<RecordFile> out;
    const QString dir = bankfiles::ksDataDir(appPath);
    for (const QString &name : ksDataNames(appPath)) {
        const auto n = numberOf(name, false);
        if (!n) continue;
        const QString file = QDir(dir).filePath(name);
        const QFileInfo info(file);
        if (textfile::isLink(file) || !info.isFile()) {
            if (!toldNotRecords().contains(file)) report(QStringLiteral("not a record file, left in place:"), file);
            toldNotRecords().insert(file);
            continue;
        }
        out.push_back({*n, file});
    }
    std::sort(out.begin(), out.end(), [](const RecordFile &a, const RecordFile &b) { return a.number < b.number; });
    return out;
}

// The number a new record takes: past every name of a record there, kept
// copies too; when that leaves none, past the records that wait, at a name
// nothing else holds. A planted name never stops the records.
int nextNumber(const QString &appPath)
{
    int top = 0;
    for (const QString &name : ksDataNames(appPath))
        if (const auto n = numberOf(name, true)) top = std::max(top, *n);
    if (top < kMaxRecords) return top + 1;
    top = 0;
    for (const RecordFile &f : recordFiles(appPath)) top = std::max(top, f.number);
    int n = top + 1;
    while (n <= kMaxRecords && isThere(recordPath(appPath, n))) ++n;
    return n;
}

// A record's new state: through a temporary file, else (a folder that takes
// no new name) in place, its check line refusing a write cut off.
bool rewrite(const QString &file, const QByteArray &bytes)
{
    return textfile::writeBytes(file, bytes) || textfile::rewriteInPlace(file, bytes);
}

// Moves a record that is not applied out of the way, keeping its bytes; the
// name it is kept under, or "" when it stays in place.
QString keepAside(const QString &file, const QString &why)
{
    const QString aside = textfile::keepCopy(file);
    if (!aside.isEmpty() && (!isThere(file) || QFile::remove(file))) {
        report(why + QStringLiteral(", kept as ") + QFileInfo(aside).fileName() + u':', file);
        return aside;
    }
    report(why + QStringLiteral(", left in place:"), file);
    return {};
}

// Every question a record names is one of the bank: a learned flag names a
// unit's question 1 to its count; the lists' codes a unit's question, 00
// being its first, as a set reads a stored list.
bool inBank(const Changes &c, const std::vector<int> &unitQuestions)
{
    const int units = int(unitQuestions.size());
    const auto count = [&](int unit) { return unit >= 0 && unit < units ? unitQuestions[size_t(unit)] : -1; };
    for (const QString &code : c.learned) {
        const int n = question::codeNumber(code);
        if (n % 100 < 1 || n % 100 > count(n / 100)) return false;
    }
    for (const QStringList *list : {&c.marked, &c.unmarked, &c.favReviewed, &c.wrongReviewed, &c.wrongAdded}) {
        for (const QString &code : *list) {
            const int n = question::codeNumber(code);
            if (question::numberInUnit(n) > count(n / 100)) return false;
        }
    }
    return true;
}

// The legacy record's check: a unit's set holds only that unit's questions
// 1 to its count (a whole unit question k at k).
bool inBank(const Record &r, const std::vector<int> &unitQuestions)
{
    const int units = int(unitQuestions.size());
    const auto inUnit = [&](int code, int u) {
        return u >= 0 && u < units && code / 100 == u && code % 100 >= 1 && code % 100 <= unitQuestions[size_t(u)];
    };
    for (size_t k = 0; k < r.codes.size(); ++k) {
        const int code = r.codes[k];
        if (r.setKind == setkind::kWholeUnit && (!inUnit(code, r.setIndex) || code % 100 != int(k) + 1)) return false;
        if ((r.setKind == setkind::kUnitLearned || r.setKind == setkind::kUnitNotLearned) && !inUnit(code, r.curPaper))
            return false;
    }
    return inBank(changesOf(r), unitQuestions);
}

// A record's changes, or nullopt (reported, kept aside and added to `kept`)
// when the file there is none to apply.
std::optional<Changes> readRecord(const RecordFile &f, const std::vector<int> &unitQuestions, std::vector<KeptRecord> &kept)
{
    const auto aside = [&](KeptRecord::Why why, const QString &text, const QByteArray &bytes) {
        const QString to = keepAside(f.path, text);
        if (!to.isEmpty()) kept.push_back({f.path, to, why, groupsNamedIn(bytes)});
    };
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readOwnBytes(f.path, &error);
    if (!bytes) {
        if (isThere(f.path)) aside(KeptRecord::Unreadable, QStringLiteral("record cannot be read"), {});
        return std::nullopt;
    }
    if (const auto changes = parse(*bytes)) {
        if (inBank(*changes, unitQuestions)) return changes;
    } else if (const auto legacy = parseRecord(*bytes)) {
        if (inBank(*legacy, unitQuestions)) return changesOf(*legacy);
    } else {
        aside(KeptRecord::Damaged, QStringLiteral("practice record malformed"), *bytes);
        return std::nullopt;
    }
    aside(KeptRecord::OutsideTheBank, QStringLiteral("practice record names no question of the bank"), *bytes);
    return std::nullopt;
}

// ---- applying changes -------------------------------------------------------------

// The learned flags of `c` set in the unit lines; a learned flag is never
// taken back.
void learn(QStringList &lines, const Changes &c)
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
bool applyUnits(const QString &appPath, const Changes &c, int unitCount, int padUnit = -1, int padTo = 0)
{
    return progress::updateUnitLines(appPath, unitCount, [&](QStringList &lines) {
        learn(lines, c);
        if (padUnit >= 0 && padUnit < lines.size()) lines[padUnit] = lines[padUnit].leftJustified(padTo, u'F');
    });
}

// Reviewed flags, then the codes that join, then those that leave with their
// flags; the flags follow the list.
progress::ListState favouritesAfter(const progress::ListState &s, const Changes &c)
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
progress::ListState wrongBookAfter(const progress::ListState &s, const Changes &c, bool padded)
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
bool applyGroupOf(const QString &appPath, Group g, const std::vector<const Changes *> &all, int unitCount, bool touched)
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
Changes only(const Changes &c, Group g)
{
    Changes out = c;
    for (Group other : kGroups)
        if (other != g) out = out.without(other);
    return out;
}

// The records that wait, applied oldest first; a group an older record could
// not take waits for every later one too.
struct Pass {
    std::set<Group> blocked;
    std::set<Group> appliedGroups;
    bool applied = false;
    bool remain = false;
    std::vector<KeptRecord> keptAside;
};

Pass applyRecords(const QString &appPath, const std::vector<int> &unitQuestions, int skipNumber)
{
    Pass p;
    const int unitCount = int(unitQuestions.size());
    struct Waiting {
        QString path;
        Changes changes;
    };
    std::vector<Waiting> waiting;
    for (const RecordFile &f : recordFiles(appPath)) {
        if (f.number == skipNumber) continue;
        auto changes = readRecord(f, unitQuestions, p.keptAside);
        if (!changes) continue;
        if (changes->empty()) {   // nothing left to apply
            if (!QFile::remove(f.path) && isThere(f.path)) p.remain = true;
            continue;
        }
        waiting.push_back({f.path, std::move(*changes)});
    }
    // Each file takes every record's changes to it, oldest first, in one
    // write: the time grows with the records, not with their square, and a
    // file that cannot be written holds every record's changes to it back.
    std::set<Group> written;
    for (Group g : kGroups) {
        std::vector<const Changes *> all;
        for (const Waiting &w : waiting)
            if (w.changes.holds(g)) all.push_back(&w.changes);
        if (all.empty()) continue;
        if (applyGroupOf(appPath, g, all, unitCount, false)) written.insert(g);
        else p.blocked.insert(g);
    }
    // What was applied leaves each record. Where a record cannot give it up,
    // every later record keeps its changes to the same files too, so the next
    // save applies them again after it and nothing later is undone.
    std::set<Group> behind;
    for (const Waiting &w : waiting) {
        Changes rest = w.changes;
        for (Group g : kGroups) {
            if (!w.changes.holds(g) || !written.count(g)) continue;
            p.applied = true;
            p.appliedGroups.insert(g);
            if (!behind.count(g)) rest = rest.without(g);
        }
        if (rest == w.changes) {
            p.remain = true;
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
                behind.insert(g);
            }
        }
        if (!rest.empty() || !gaveUp) p.remain = true;
    }
    return p;
}

// ---- the running practice -----------------------------------------------------------

struct Running {
    bool active = false;
    int number = 0;   // its record's number once written
    // Per group, the question states the progress files hold (question k at k).
    std::vector<int16_t> base[3];
    // Per group, what the practice saved of it so far, as the files now
    // stand: a record still holding part of it after a rewrite failed
    // applies nothing new with it.
    Changes savedOf[3];
    // The questions whose mark the candidate set or took off since the
    // favourites were last saved: their mark is recorded as shown.
    std::set<int> touched;
};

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
QString learnedCode(int k)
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
bool isOwnFile(const QString &file)
{
    return !textfile::isLink(file) && QFileInfo(file).isFile();
}

// An older state of the record that marks a question the other way than `c`
// does: applied, it would undo the candidate's last word on that mark.
bool undoesMarks(const QString &file, const Changes &c)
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
void addSaved(Changes &saved, const Changes &now)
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

// Whether every change of `part` is one of `a` or of `b`.
bool within(const Changes &part, const Changes &a, const Changes &b)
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
bool shares(const Changes &a, const Changes &b)
{
    const auto meet = [](const QStringList &x, const QStringList &y) {
        return std::any_of(x.begin(), x.end(), [&](const QString &code) { return y.contains(code); });
    };
    return meet(a.learned, b.learned) || meet(a.marked, b.marked) || meet(a.unmarked, b.unmarked)
           || meet(a.favReviewed, b.favReviewed) || meet(a.wrongReviewed, b.wrongReviewed)
           || meet(a.wrongAdded, b.wrongAdded);
}

// Writes the running practice's record with `c` (removed when empty).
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

Pass g_lastPass;

}  // namespace

std::vector<int> bankUnitQuestions()
{
    const PaperTable t = PaperTable::read(bankfiles::paperTableFile(ModData::DataDir));
    std::vector<int> out;
    const int units = std::clamp(int(t.unitCount), 0, int(setslot::kMaxUnits));
    for (int u = 0; u < units; ++u) out.push_back(t.unitQuestionCount(u));
    return out;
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
    g_lastPass = p;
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
        if (mine.holds(g)) addSaved(r.savedOf[size_t(g)], only(mine, g));
        out.left = out.left.without(g);
        rebase(g);
    }
    for (Group g : kGroups)
        if (out.left.holds(g)) out.unsaved.push_back(g);
    writeOwn(out.left);
    return out;
}

namespace {

// `c` without the marks the favourites already hold as it says, when no
// older record waits to change them first: saved again they change nothing.
Changes effective(const Changes &c)
{
    if (g_lastPass.blocked.count(Group::Favourites)) return c;
    Changes out = c;
    for (int k = 1; k <= setCount(); ++k) {
        const QString code = question::codeText(ModData::TmCode[size_t(k)]);
        if (panelrules::isMarked(baseState(Group::Favourites, k)))
            out.marked.removeAll(code);
        else
            out.unmarked.removeAll(code);
    }
    return out;
}

}  // namespace

Held held()
{
    const Running &r = running();
    const Changes left = pending();
    if (r.number == 0) return Held::Nothing;
    const auto bytes = textfile::readOwnBytes(ownPath());
    const auto there = bytes ? parse(*bytes) : std::nullopt;
    if (!there || there->empty()) return Held::Nothing;
    // Current: every change still to be saved that changes a file is there,
    // and the rest of it was saved already, so applying that again at the
    // next start changes nothing. Older: some of it is there. Else nothing.
    // A mark there that the candidate turned the other way since, and that
    // would still change the favourites, is an earlier state the next start
    // applies: older too, never nothing.
    bool all = true, some = false;
    for (Group g : kGroups) {
        const Changes want = only(left, g);
        const Changes mine = only(*there, g);
        if (!within(effective(want), mine, Changes()) || !within(mine, want, r.savedOf[size_t(g)])) all = false;
        if (shares(effective(want), mine)) some = true;
    }
    if (all) return Held::Current;
    Changes turned;
    for (const QString &code : there->marked)
        if (!left.marked.contains(code) && !r.savedOf[size_t(Group::Favourites)].marked.contains(code)) turned.marked << code;
    for (const QString &code : there->unmarked)
        if (!left.unmarked.contains(code) && !r.savedOf[size_t(Group::Favourites)].unmarked.contains(code))
            turned.unmarked << code;
    if (!effective(turned).empty()) some = true;
    return some ? Held::Older : Held::Nothing;
}

void leaveForNextStart()
{
    running() = Running();
}

Kept saveChanges(const Changes &changes, std::vector<Group> *unsaved)
{
    const QString appPath = ModData::AppPath;
    // On disk first, behind every record that waits: a kill from here on
    // loses nothing of it.
    const int n = nextNumber(appPath);
    const QString file = n <= kMaxRecords ? recordPath(appPath, n) : QString();
    const bool recorded = !changes.empty() && !file.isEmpty() && writeRecord(file, changes);
    const Pass p = applyRecords(appPath, bankUnitQuestions(), recorded ? n : ownNumber());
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

bool applyWaiting()
{
    g_lastPass = applyRecords(ModData::AppPath, bankUnitQuestions(), ownNumber());
    return g_lastPass.applied;
}

bool waitsFor(Group g)
{
    return g_lastPass.blocked.count(g) != 0;
}

// The paper record this run wrote: only it is written over or removed. An
// earlier run's is told by the start that finds it.
QString &paperMine()
{
    static QString mine;
    return mine;
}

bool markPaperSat(int slot, const QString &startTime)
{
    QByteArray time = startTime.toLatin1();
    time.replace('\r', ' ').replace('\n', ' ');
    const QString file = paperPath(ModData::AppPath);
    if (paperMine() != file && isThere(file)) {
        report(QStringLiteral("an earlier run's paper record is in the way, not written over:"), file);
        return false;
    }
    if (!textfile::writeBytes(file, "paper\r\n" + QByteArray::number(slot) + "\r\n" + time + "\r\nend\r\n")) {
        qWarning().noquote() << "practicerecord: cannot write" << file;
        return false;
    }
    paperMine() = file;
    return true;
}

void dropPaperSat()
{
    const QString file = paperPath(ModData::AppPath);
    if (paperMine() != file) return;
    if (!QFile::remove(file) && isThere(file)) qWarning().noquote() << "practicerecord: cannot remove" << file;
    paperMine().clear();
}

namespace {

// What the candidate calls each group's changes.
QString namesOf(const std::vector<Group> &groups)
{
    QStringList names;
    for (Group g : groups) {
        switch (g) {
        case Group::Units: names << QStringLiteral("做对的题目"); break;
        case Group::Favourites: names << QStringLiteral("收藏的题目"); break;
        case Group::WrongBook: names << QStringLiteral("错题本"); break;
        }
    }
    return names.join(u'、');
}

}  // namespace

QString savedNoticeText(const std::vector<Group> &applied)
{
    return QStringLiteral("上次未能保存的进度（") + namesOf(applied) + QStringLiteral("）现已保存。");
}

QString partlySavedNoticeText(const std::vector<Group> &applied)
{
    return QStringLiteral("上次未能保存的进度中，") + namesOf(applied)
           + QStringLiteral("现已保存，其余的仍已记下，以后会再保存。");
}

QString paperNoticeText()
{
    return QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。");
}

QString favouritesWaitText()
{
    return QStringLiteral("\r\n上次未能保存的练习进度中有收藏或错题本的改动，\r\n"
                          "它们保存之前不能清除。\r\n请检查进度文件夹 ksdata 能否写入后再试。");
}

QString handInWaitText(const std::vector<Group> &unsaved, const QStringList &reasons)
{
    QString text = QStringLiteral("\r\n") + namesOf(unsaved) + QStringLiteral("未能保存");
    if (!reasons.isEmpty()) text += QStringLiteral("（") + reasons.join(u'；') + QStringLiteral("）");
    return text + QStringLiteral("，\r\n已另行记下，下次启动本软件时会再保存。");
}

namespace {

// What the start tells of a paper left between login and hand-in: nothing
// when its hand-in recorded it (killed just before the record went).
QString recoverPaper(const QString &appPath)
{
    const QString file = paperPath(appPath);
    if (!isThere(file)) return {};
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readOwnBytes(file, &error);
    if (!bytes) {
        keepAside(file, QStringLiteral("paper record cannot be read"));
        return {};
    }
    const auto lines = recordLines(*bytes, QStringLiteral("paper"), 4);
    static const QRegularExpression slot(QStringLiteral("^[0-9]{1,2}$"));
    if (!lines || !slot.match(lines->at(1)).hasMatch()) {
        keepAside(file, QStringLiteral("paper record malformed"));
        return {};
    }
    if (!QFile::remove(file)) qWarning().noquote() << "practicerecord: cannot remove" << file;
    const progress::PaperHistory history = progress::PaperHistory::read(progress::PaperHistory::path(appPath));
    if (!lines->at(2).isEmpty() && history.time(lines->at(1).toInt()) == lines->at(2)) return {};
    return paperNoticeText();
}

std::vector<Group> groupsOf(const std::set<Group> &groups)
{
    return {groups.begin(), groups.end()};
}

// The waiting records kept aside, in the candidate's words: what they were
// to save, that it could not be, and where their bytes are.
QString keptRecordsText(const std::vector<KeptRecord> &kept)
{
    std::set<Group> named;
    bool sameWhy = true;
    for (const KeptRecord &k : kept) {
        named.insert(k.named.begin(), k.named.end());
        sameWhy = sameWhy && k.why == kept.front().why;
    }
    QString what = QStringLiteral("上次未能保存的进度");
    if (!named.empty()) what += u'：' + namesOf(groupsOf(named));
    QString state = QStringLiteral("无法读取或已损坏");
    if (sameWhy) {
        switch (kept.front().why) {
        case KeptRecord::Damaged: state = QStringLiteral("已损坏"); break;
        case KeptRecord::Unreadable: state = QStringLiteral("无法读取"); break;
        case KeptRecord::OutsideTheBank: state = QStringLiteral("与现在的题库不符"); break;
        }
    }
    const bool many = kept.size() > 1;
    const QString files = QFileInfo(kept.front().file).fileName()
                          + (many ? QStringLiteral(" 等 %1 个文件").arg(kept.size()) : QString());
    const QString asides = QFileInfo(kept.front().aside).fileName() + (many ? QStringLiteral(" 等") : QString());
    return QStringLiteral("进度文件夹 ksdata 中的 %1（%2）\r\n%3，未能保存，已原样保留为 %4。").arg(files, what, state, asides);
}

}  // namespace

void recoverAtStartup(const QString &appPath, const std::vector<int> &unitQuestions)
{
    const progress::NoticeOnce once;
    Pass p;
    QStringList failed, reasons, texts;
    bool nested = false;
    {
        // What the saves meet is told in the start's own box, not apart.
        const progress::NoticeCapture capture;
        p = applyRecords(appPath, unitQuestions, -1);
        failed = capture.failedFiles();
        reasons = capture.reasons();
        texts = capture.texts();
        nested = capture.nested();
    }
    // One box for all the start found.
    QStringList told;
    if (p.applied && p.remain) {
        QString text = partlySavedNoticeText(groupsOf(p.appliedGroups));
        if (!reasons.isEmpty())
            text += QStringLiteral("\r\n原因：") + reasons.first() + (reasons.size() > 1 ? QStringLiteral("等") : QString()) + u'。';
        told << text;
    } else if (p.applied) {
        told << savedNoticeText(groupsOf(p.appliedGroups));
    } else {
        if (p.remain)
            report(QStringLiteral("practice records not saved, kept for the next save:"), bankfiles::ksDataDir(appPath));
        // Nothing saved: each failed file told as a save tells it, or passed
        // on to the capture around the start, which knows the folder's state.
        for (const QString &file : failed) {
            if (nested) progress::noticeWriteFailed(file);
            else told << progress::writeFailedText(file);
        }
    }
    if (!p.keptAside.empty()) told << keptRecordsText(p.keptAside);
    told << texts;
    if (const QString paper = recoverPaper(appPath); !paper.isEmpty()) told << paper;
    told.removeDuplicates();
    if (!told.isEmpty()) progress::notice(told.join(QStringLiteral("\r\n")));
}

}  // namespace practicerecord
