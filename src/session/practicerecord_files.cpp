// The records in ksdata: their names and numbers, reading them only at
// their own place, and keeping aside what cannot be applied.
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


// The number in a record's name ("288897-0003.mxy" 3, "288897.mxy" 0);
// nullopt for other names. Kept copies and other extensions count for the
// next number only.
static std::optional<int> numberOf(const QString &fileName, bool anyExtension)
{
    static const QRegularExpression record(u'^' + filenum::kPracticeRecord
                                           + QStringLiteral("(?:-([0-9]{4}))?(\\..*)$"));
    const auto m = record.match(fileName);
    if (!m.hasMatch() || (!anyExtension && m.captured(2) != bankfiles::kExtension)) return std::nullopt;
    return m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
}

static QStringList ksDataNames(const QString &appPath)
{
    return QDir(bankfiles::ksDataDir(appPath))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Names at a record's place that are no file of ours (a link, a folder, a
// FIFO): told once a run, left alone, and never written through.
static QSet<QString> &toldNotRecords()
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
static bool inBank(const Changes &c, const std::vector<int> &unitQuestions)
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
static bool inBank(const Record &r, const std::vector<int> &unitQuestions)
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

// A record's changes, or nullopt when the file there is none to apply:
// kept aside and added to `kept` at a start, which tells it; any other save
// leaves it for the next start, so that it is never set aside unseen.
std::optional<Changes> readRecord(const RecordFile &f, const std::vector<int> &unitQuestions, std::vector<KeptRecord> &kept,
                                  bool atStart, bool *leftUnread)
{
    const auto aside = [&](KeptRecord::Why why, const QString &text, const QByteArray &bytes) {
        if (!atStart) {
            report(text + QStringLiteral(", left for the next start:"), f.path);
            return;
        }
        // One a folder that cannot be written keeps in place is told too, at
        // every start while it stays: never applied, it is never unseen.
        const QString to = keepAside(f.path, text);
        if (!to.isEmpty() || isThere(f.path)) kept.push_back({f.path, to, why, groupsNamedIn(bytes)});
    };
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readOwnBytes(f.path, &error);
    if (!bytes) {
        if (isThere(f.path)) {
            aside(KeptRecord::Unreadable, QStringLiteral("record cannot be read"), {});
            if (!atStart && leftUnread) *leftUnread = true;
        }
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

// A waiting record as the start would read it, left where it is: one the
// start would keep aside (damaged, or naming a question the bank does not
// hold) reads as none, so nothing of it is weighed or written anew.
std::optional<Changes> peekRecord(const QString &file)
{
    const auto bytes = textfile::readOwnBytes(file);
    if (!bytes) return std::nullopt;
    const std::vector<int> unitQuestions = bankUnitQuestions();
    if (auto changes = parse(*bytes)) return inBank(*changes, unitQuestions) ? changes : std::nullopt;
    if (const auto legacy = parseRecord(*bytes); legacy && inBank(*legacy, unitQuestions)) return changesOf(*legacy);
    return std::nullopt;
}

std::vector<int> bankUnitQuestions()
{
    const PaperTable t = PaperTable::read(bankfiles::paperTableFile(ModData::DataDir));
    std::vector<int> out;
    const int units = std::clamp(int(t.unitCount), 0, int(setslot::kMaxUnits));
    for (int u = 0; u < units; ++u) out.push_back(t.unitQuestionCount(u));
    return out;
}

}  // namespace practicerecord
