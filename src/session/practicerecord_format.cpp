// The records' bytes and names: a practice's changes, and the record of a
// running set that the version before this one kept.
#include "session/practicerecord.h"
#include "session/practicerecord_internal.h"

#include "session/panelrules.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace practicerecord {

namespace {

// The kinds of change in the order of their lines.
constexpr std::array kKeys{"learned", "marked", "unmarked", "favreviewed", "wrongreviewed", "wrongadded"};
constexpr int kMaxCodesALine = ModData::kMaxTm;

// The pointers come in the same order as kKeys, so index k pairs a key with its list; bytesOf and
// parse both rely on that pairing.
std::array<QStringList *, 6> listsOf(Changes &c)
{
    return {&c.learned, &c.marked, &c.unmarked, &c.favReviewed, &c.wrongReviewed, &c.wrongAdded};
}
std::array<const QStringList *, 6> listsOf(const Changes &c)
{
    return {&c.learned, &c.marked, &c.unmarked, &c.favReviewed, &c.wrongReviewed, &c.wrongAdded};
}

// A whole decimal number of at most `digits` digits, nothing else.
std::optional<int> number(const QString &text, int digits)
{
    // Only ASCII digits pass the loop below, so a sign or a space that toInt might take is
    // refused; number("0042", 4) gives 42, and number("12345", 4) gives nullopt.
    if (text.isEmpty() || text.size() > digits) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toInt();
}

// Set kinds that a practice runs.
bool knownKind(int kind)
{
    // The set kinds a practice record may name; parseRecord refuses any other kind.
    static constexpr std::array kinds{setkind::kFixedPaper,   setkind::kPaperWrong,
                                      setkind::kUnitLearned,  setkind::kUnitNotLearned,
                                      setkind::kRandomPaper,  setkind::kFavourites,
                                      setkind::kFavouritesNotReviewed, setkind::kFavouritesReviewed,
                                      setkind::kWrongBook,    setkind::kWrongBookNotReviewed,
                                      setkind::kWrongBookReviewed, setkind::kWholeUnit};
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// "check" and the CRC-16 of the lines before it, five digits.
QByteArray checkLine(const QByteArray &before)
{
    // The CRC-16 of the earlier bytes is at most 65535, so five digits always hold it; a checksum
    // of 123 is written "00123".
    return "check " + QByteArray::number(qChecksum(before, Qt::ChecksumIso3309)).rightJustified(5, '0') + "\r\n";
}

}  // namespace

void addOnce(QStringList &list, const QString &code)
{
    if (!list.contains(code)) list.append(code);
}

std::optional<QStringList> recordLines(const QByteArray &bytes, const QString &head, int count)
{
    // Only printable ASCII, CR and LF pass, so fromLatin1 below reads each byte as one character.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7e || (c < 0x20 && c != '\r' && c != '\n')) return std::nullopt;
    // The last line must end with CRLF; chopping it before the split keeps an empty last item out
    // of the list, so "a\r\nend\r\n" gives ["a", "end"].
    if (!bytes.endsWith("\r\n")) return std::nullopt;
    QStringList lines = QString::fromLatin1(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    if (lines.size() != count || lines.first() != head || lines.last() != u"end") return std::nullopt;
    // A lone CR or LF inside a line, not part of a CRLF pair, makes the whole record unreadable.
    for (const QString &l : lines)
        if (l.contains(u'\r') || l.contains(u'\n')) return std::nullopt;
    return lines;
}

std::optional<QStringList> paperLines(const QByteArray &bytes)
{
    static const QRegularExpression slot(QStringLiteral("^[0-9]{1,2}$"));
    // A paper record is four lines: "paper", its slot, its start time and "end".
    auto lines = recordLines(bytes, QStringLiteral("paper"), 4);
    if (!lines || !slot.match(lines->at(1)).hasMatch()) return std::nullopt;
    return lines;
}

std::vector<Group> groupsNamedIn(const QByteArray &bytes)
{
    // Indexed like kKeys: learned goes to Units; marked, unmarked and favreviewed go to
    // Favourites; the two wrong kinds go to WrongBook.
    static constexpr Group kGroupOfKey[] = {Group::Units,     Group::Favourites, Group::Favourites,
                                            Group::Favourites, Group::WrongBook,  Group::WrongBook};
    std::vector<Group> out;
    // Lines are split on LF alone and trimmed, and the check line is not tested, so a record that
    // failed parse can still name its groups.
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray words = line.trimmed();
        const qsizetype space = words.indexOf(' ');
        if (space < 0) continue;   // a kind of change without codes changes nothing
        for (size_t k = 0; k < kKeys.size(); ++k) {
            if (words.left(space) != kKeys[k]) continue;
            const Group g = kGroupOfKey[k];
            if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
        }
    }
    // Sorted into Group's own order, whatever order the lines came in.
    std::sort(out.begin(), out.end());
    return out;
}

bool Changes::holds(Group g) const
{
    switch (g) {
    case Group::Units: return !learned.isEmpty();
    case Group::Favourites: return !marked.isEmpty() || !unmarked.isEmpty() || !favReviewed.isEmpty();
    case Group::WrongBook: return !wrongReviewed.isEmpty() || !wrongAdded.isEmpty();
    }
    // Reached only for a Group value outside the three cases.
    return false;
}

bool Changes::empty() const
{
    return std::none_of(std::begin(kGroups), std::end(kGroups), [this](Group g) { return holds(g); });
}

Changes Changes::without(Group g) const
{
    // The copy is cleared, so the record it was taken from keeps all its changes.
    Changes c = *this;
    switch (g) {
    case Group::Units: c.learned.clear(); break;
    case Group::Favourites:
        c.marked.clear();
        c.unmarked.clear();
        c.favReviewed.clear();
        break;
    case Group::WrongBook:
        c.wrongReviewed.clear();
        c.wrongAdded.clear();
        break;
    }
    return c;
}

QByteArray bytesOf(const Changes &changes)
{
    // Nine lines in all: the head, one line per kind in kKeys order, the check line over
    // everything before it, and "end"; parse expects exactly that count.
    QByteArray out = "changes\r\n";
    const auto lists = listsOf(changes);
    for (size_t k = 0; k < kKeys.size(); ++k) {
        out += kKeys[k];
        // Codes are run together with no separator, and parse cuts them every four characters, so
        // each code must be four characters long.
        if (!lists[k]->isEmpty()) out += ' ' + lists[k]->join(QString()).toLatin1();
        out += "\r\n";
    }
    return out + checkLine(out) + "end\r\n";
}

std::optional<Changes> parse(const QByteArray &bytes)
{
    const auto lines = recordLines(bytes, QStringLiteral("changes"), int(kKeys.size()) + 3);
    if (!lines) return std::nullopt;
    // A byte changed in a code could still read as a record of other
    // questions: the check line catches it.
    const qsizetype checked = bytes.lastIndexOf("\r\ncheck ") + 2;
    // The checksum is computed again over the bytes before the check line, and the tail must match
    // it byte for byte, "end" included.
    if (checked < 2 || checkLine(bytes.left(checked)) + "end\r\n" != bytes.mid(checked)) return std::nullopt;
    Changes c;
    const auto lists = listsOf(c);
    for (size_t k = 0; k < kKeys.size(); ++k) {
        const QString &line = lines->at(qsizetype(k) + 1);
        const QString key = QString::fromLatin1(kKeys[k]);
        // A key with nothing after it stands for an empty list.
        if (line == key) continue;
        if (!line.startsWith(key + u' ')) return std::nullopt;
        const QString codes = line.mid(key.size() + 1);
        // For example, "learned 01020103" has eight characters of codes, so it holds the two codes
        // 0102 and 0103, within kMaxCodesALine.
        if (codes.isEmpty() || codes.size() % 4 != 0 || codes.size() / 4 > kMaxCodesALine) return std::nullopt;
        for (qsizetype i = 0; i < codes.size(); i += 4) {
            const auto code = number(codes.mid(i, 4), 4);
            if (!code) return std::nullopt;
            if (k == 0 && *code % 100 == 0) return std::nullopt;   // a unit's questions count from 1
            // The four characters are kept as text, not as the parsed number, so leading zeros
            // stay.
            lists[k]->append(codes.mid(i, 4));
        }
    }
    return c;
}

QByteArray bytesOf(const Record &r)
{
    QByteArray codes, states;
    // Codes are padded to four digits; each state is written with no padding, and parseRecord
    // reads it back as one digit.
    for (int c : r.codes) codes += QByteArray::number(c).rightJustified(4, '0');
    for (int s : r.states) states += QByteArray::number(s);
    // Five lines: "practice", a head of kind, index, paper and count, the codes, the states, and
    // "end".
    return "practice\r\n" + QByteArray::number(r.setKind) + ' ' + QByteArray::number(r.setIndex) + ' '
           + QByteArray::number(r.curPaper) + ' ' + QByteArray::number(qsizetype(r.codes.size())) + "\r\n" + codes
           + "\r\n" + states + "\r\nend\r\n";
}

std::optional<Record> parseRecord(const QByteArray &bytes)
{
    const auto lines = recordLines(bytes, QStringLiteral("practice"), 5);
    if (!lines) return std::nullopt;
    const QStringList head = lines->at(1).split(u' ');
    if (head.size() != 4) return std::nullopt;
    const auto kind = number(head[0], 2), index = number(head[1], 2), paper = number(head[2], 2),
               count = number(head[3], 3);
    // Count must be between 1 and kMaxTm; kind, index and paper take at most two digits each,
    // count at most three.
    if (!kind || !index || !paper || !count || !knownKind(*kind) || *count < 1 || *count > ModData::kMaxTm)
        return std::nullopt;
    const QString &codes = lines->at(2);
    const QString &states = lines->at(3);
    if (codes.size() != *count * 4 || states.size() != *count) return std::nullopt;
    Record r{*kind, *index, *paper, {}, {}};
    for (int k = 0; k < *count; ++k) {
        const auto code = number(codes.mid(k * 4, 4), 4);
        const auto state = number(states.mid(k, 1), 1);
        // A state may be no greater than the sum of the three flags.
        if (!code || !state || *state > tmstate::kVisited + tmstate::kMarked + tmstate::kDone) return std::nullopt;
        r.codes.push_back(*code);
        r.states.push_back(*state);
    }
    return r;
}

// What that version's start saved of such a record: a unit's questions done
// became learned (a whole unit's others were left as they were), the
// reviewed flags of the questions done, and every question's mark.
Changes changesOf(const Record &r)
{
    Changes c;
    // In a favourites set, marks are not saved as marked (see the marked test below); unmarks are
    // saved for every kind.
    const bool favourites = r.setKind == setkind::kFavourites || r.setKind == setkind::kFavouritesNotReviewed
                            || r.setKind == setkind::kFavouritesReviewed;
    for (size_t k = 0; k < r.codes.size(); ++k) {
        const QString code = question::codeText(r.codes[k]);
        const int state = r.states[k];
        if (panelrules::isDone(state)) {
            if (r.setKind == setkind::kWholeUnit)
                addOnce(c.learned, question::codeText(r.setIndex * 100 + int(k) + 1));
            if (r.setKind == setkind::kUnitNotLearned)
                addOnce(c.learned, question::codeText(r.curPaper * 100 + question::numberInUnit(r.codes[k])));
            if (r.setKind == setkind::kFavourites || r.setKind == setkind::kFavouritesNotReviewed)
                addOnce(c.favReviewed, code);
            if (r.setKind == setkind::kWrongBook || r.setKind == setkind::kWrongBookNotReviewed)
                addOnce(c.wrongReviewed, code);
        }
        if (!favourites && panelrules::isMarked(state)) addOnce(c.marked, code);
        if (panelrules::isUnmarked(state)) addOnce(c.unmarked, code);
    }
    return c;
}

QString path(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kPracticeRecord);
}

QString recordPath(const QString &appPath, int number)
{
    // The record number is padded to four digits, so 7 gives the suffix "-0007".
    return bankfiles::ksDataFile(appPath, filenum::kPracticeRecord + u'-'
                                              + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
}

QString paperPath(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kPaperSitting);
}

bool isRecordName(const QString &fileName)
{
    // Matches the base name, an optional dash and four digits, then ".mxy" or ".kept" followed by
    // digits, in any case.
    static const QRegularExpression name(u'^' + filenum::kPracticeRecord + QStringLiteral("(-[0-9]{4})?(\\.mxy|\\.kept[0-9]+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(fileName).hasMatch();
}

}  // namespace practicerecord
