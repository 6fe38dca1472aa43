/*
 * Pure rules behind the home screen, with no window code: each function takes strings, file paths
 * or counts and returns what the screen shows or acts on. The refresh path runs checkBank, then
 * readTableHead, whose TableHead feeds normaliseProgress through refreshProgress. The resulting
 * UnitRow list feeds preselectButton, barHeights and unitCodeList. The paper-page helpers derive
 * the last sprint row from the paper count, then title and place each row from it. Button presses
 * go through a dispatch table built at compile time from index ranges, so dispatchOf is a plain
 * lookup and no state is shared between calls.
 */
#include "home/homerules.h"

#include "base/bankfiles.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "session/questionline.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace home {

namespace {

// Val reads only the leading number, so "05abc" gives 5; when CLng yields no value the result is
// 0.
int leadingInt(const QString &text)
{
    return vb::CLng(vb::Val(text)).value_or(0);
}

}  // namespace

// ---- help page ------------------------------------------------------------------

QString helpFile(const QString &dataDir, int topic)
{
    // The topic number is appended to the base name before numberedFile builds the path in
    // dataDir, so topic 3 gives that name with "3" after it.
    return bankfiles::numberedFile(dataDir, QStringLiteral("l3818") + QString::number(topic));
}

// A web link needs an http or https scheme and a non-empty host. Anything else must be a local
// file without a query whose cleaned path equals the cleaned path of one of the kHelpTopics help
// files, so "a/./b" matches "a/b". The fragment is carried over so the target page can jump to its
// anchor.
HelpLink helpLink(const QUrl &link, const QString &dataDir)
{
    HelpLink h;
    const QString scheme = link.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !link.host().isEmpty()) {
        h.kind = HelpLink::Kind::Web;
        return h;
    }
    // Without a data folder no topic is looked for, so the link leads nowhere.
    if (!link.isLocalFile() || link.hasQuery() || dataDir.isEmpty()) return h;
    const QString path = QDir::cleanPath(link.toLocalFile());
    for (int t = 0; t < kHelpTopics; ++t) {
        if (path == QDir::cleanPath(helpFile(dataDir, t))) {
            h.kind = HelpLink::Kind::Topic;
            h.topic = t;
            h.fragment = link.fragment();
            return h;
        }
    }
    return h;
}

// ---- bank check ---------------------------------------------------------------

BankCheck checkBank(const QString &dataDir, int moduleNo)
{
    BankCheck c;
    // Without a folder there is no module file either, which reads as module
    // 0: only a bank configured as module 0 goes on.
    if (dataDir.isEmpty() || (!QFileInfo(dataDir).isDir() && moduleNo != 0)) {
        c.problem = BankProblem::NoFolder;
        return c;
    }
    textfile::ReadError error = textfile::ReadError::None;
    // The read reports why it failed through error; only Damaged is told apart, and a missing file
    // falls to the module-0 rule.
    const auto lines = textfile::readLines(bankfiles::moduleNoFile(dataDir), &error);
    // A missing or blank file reads as module 0: only a bank configured as
    // module 0 goes on without it.
    if (!lines) {
        if (error == textfile::ReadError::Damaged) c.problem = BankProblem::Unreadable;
        else if (moduleNo != 0) c.problem = BankProblem::NoModuleFile;
        return c;
    }
    c.foundModule = lines->isEmpty() ? 0 : leadingInt(lines->first());
    // A blank first line is treated like an empty file: module 0 passes, and any other module
    // reports Unreadable rather than OtherModule.
    if (lines->isEmpty() || vb::Trim(lines->first()).isEmpty()) {
        if (moduleNo != 0) c.problem = BankProblem::Unreadable;
    } else if (c.foundModule != moduleNo) {
        c.problem = BankProblem::OtherModule;
    }
    return c;
}

// The text is a fixed frame plus one reason per problem. None gives an empty string, and the
// folder is shown with the platform's native separators.
QString bankProblemText(const BankCheck &check, const QString &dataDir, int moduleNo)
{
    const QString folder = QDir::toNativeSeparators(dataDir);
    QString what;
    switch (check.problem) {
    case BankProblem::None: return {};
    case BankProblem::NoFolder:
        what = QStringLiteral("找不到这个文件夹。");
        break;
    case BankProblem::NoModuleFile:
        what = QStringLiteral("文件夹中没有模块号文件 %1。").arg(filenum::kModuleNo + bankfiles::kExtension);
        break;
    case BankProblem::Unreadable:
        what = QStringLiteral("模块号文件 %1 无法读取或是空的。").arg(filenum::kModuleNo + bankfiles::kExtension);
        break;
    case BankProblem::OtherModule:
        what = QStringLiteral("这是模块 %1 的题库，本程序需要模块 %2 的题库。").arg(check.foundModule).arg(moduleNo);
        break;
    }
    return QStringLiteral("题库无法使用，程序将退出。\r\n\r\n应有的题库文件夹：%1\r\n%2\r\n\r\n请重新安装题库后再启动。")
        .arg(folder, what);
}

// ---- reads ------------------------------------------------------------------------

QString bankVersionLine(const QString &dataDir)
{
    // A missing or unreadable file gives an empty string rather than nullopt.
    return textfile::readFirstLine(bankfiles::bankVersionFile(dataDir)).value_or(QString());
}

bool imeFlag(const QString &flagFile)
{
    // The leading number decides: "1" or "2x" is true, while "0", a blank line or a missing file
    // is false.
    return vb::Val(textfile::readFirstLine(flagFile).value_or(QString())) != 0;
}

TableHead readTableHead(const QString &paperTable)
{
    const PaperTable t = PaperTable::read(paperTable);
    TableHead h;
    // Clamping keeps both counts within what the pages have rows and buttons for: a table claiming
    // more papers than kFixedRows gives kFixedRows, and a negative count gives 0.
    h.paperCount = std::clamp(int(t.paperCount), 0, paperline::kFixedRows);
    h.unitCount = std::clamp(int(t.unitCount), 0, kMaxUnits);
    h.unitCountsLine = t.unitCountsLine;
    h.hasCounts = !vb::Trim(h.unitCountsLine).isEmpty();
    return h;
}

// ---- unit progress -----------------------------------------------------------------

ProgressRefresh normaliseProgress(const QStringList &stored, const TableHead &head)
{
    ProgressRefresh r;
    // Only the first kProgressLinesWritten lines are worked on. Longer files lose their extra
    // lines; shorter ones get empty lines so that lines[u] exists for every u.
    QStringList lines = stored.mid(0, kProgressLinesWritten);
    while (lines.size() < kProgressLinesWritten) lines.append(QString());
    // readable starts from whether the counts line exists and turns false if any shown unit's
    // count cannot be parsed; either way rewrite ends up false.
    bool readable = head.hasCounts;
    // Units 0-24 are each padded to their count, those past UnitCount too; a
    // line longer than its count is kept whole, so a lowered count in the
    // table never drops flags a later table may count again.
    for (int u = 0; u < kProgressLinesWritten; ++u) {
        const PaperTable::UnitCount unitCount = PaperTable::unitCountOn(head.unitCountsLine, u);
        const int count = unitCount.questions;
        QString &line = lines[u];
        // Stored "TTF" with count 5 becomes "TTFFF"; stored "TTFTTF" with count 4 stays whole in
        // the file.
        if (line.size() < count) line += QString(count - line.size(), u'F');
        // Units past unitCount are padded in the file but are not shown and do not affect
        // readable.
        if (u >= head.unitCount) continue;
        if (!unitCount.readable) readable = false;
        UnitRow row;
        // The shown flags are the first count characters, trimmed, and count and notLearned come
        // from that text: "TTFFF" gives count 5 and notLearned 3.
        row.flags = vb::Trim(line.left(count));
        row.count = int(row.flags.size());
        row.notLearned = int(row.flags.count(u'F'));
        r.units.push_back(row);
    }
    // The file holds units 0-24 and an empty last line: lines past them,
    // which no unit reads, are not written again.
    lines.append(QString());
    r.fileLines = lines;
    r.rewrite = readable && lines != stored;
    return r;
}

ProgressRefresh refreshProgress(const QString &progressFile, const TableHead &head, bool *writeFailed)
{
    if (writeFailed) *writeFailed = false;
    // A damaged file is read as empty but never rewritten: the learner's
    // progress in it is not ours to drop.
    textfile::ReadError error = textfile::ReadError::None;
    // nullopt here means no lines were obtained; error tells a damaged file apart.
    const auto stored = textfile::readTextLines(progressFile, &error);
    ProgressRefresh r = normaliseProgress(stored.value_or(QStringList()), head);
    if (error == textfile::ReadError::Damaged) textfile::reportDamaged(progressFile);
    // A file that exists but gave no lines, or is Damaged, keeps rewrite false even when
    // normalising changed the lines; only a missing file may be created.
    if (!stored && (error == textfile::ReadError::Damaged || QFileInfo::exists(progressFile)))
        r.rewrite = false;
    // writeFailed is set only when a rewrite was tried and writeLines failed; r is returned either
    // way with the normalised lines.
    if (r.rewrite && !textfile::writeLines(progressFile, r.fileLines) && writeFailed) *writeFailed = true;
    return r;
}

// ---- unit page ----------------------------------------------------------------------

QString unitCaption(int unit, const QString &name)
{
    // With 71 padding spaces, even an empty name reaches 24 columns. The cut comes at the first
    // character that reaches 24 columns. At exactly 24, one more single-column character, or a
    // space in place of a double-column one, makes 25. A double-column character that goes from 23
    // to 25 ends the caption itself.
    const QString s = QString::number(unit + 1) + u'.' + name + QString(71, u' ');
    const auto columns = vb::displayColumns;
    int width = 0;
    for (qsizetype k = 0; k < s.size(); ++k) {
        width += columns(s[k]);
        if (width < 24) continue;
        QString caption = s.left(k + 1);
        if (width == 24) {
            const QChar next = k + 1 < s.size() ? s[k + 1] : QChar(u' ');
            caption += columns(next) == 1 ? next : QChar(u' ');
        }
        return caption;
    }
    return s;
}

int preselectButton(const std::vector<UnitRow> &units)
{
    // Only the first kMaxUnits units have buttons, so later rows are never chosen.
    const int n = std::min(int(units.size()), kMaxUnits);
    if (n == 0) return kAllUnitsButton;
    for (int u = 0; u < n; ++u) {
        const UnitRow &row = units[size_t(u)];
        // A unit without questions is chosen at once, before any share is computed, so there is no
        // division by zero.
        if (row.count <= 0) return kFirstUnitButton + u;
        // With 10 questions and 3 not learned the share is 0.3, above 0.2, so this unit is chosen;
        // 2 of 10 is exactly 0.2, not more, and the search goes on.
        if (double(row.notLearned) / double(row.count) > kPreselectShare) return kFirstUnitButton + u;
    }
    return kFirstUnitButton + n - 1;
}

Bars barHeights(int count, int notLearned)
{
    if (count <= 0) return {};
    // notLearned is clamped to 0..count, so neither bar is negative or taller than the full bar.
    const int b = std::clamp(notLearned, 0, count);
    // kFullBar is a double, so the division is not truncated: count 4 with 1 not learned gives
    // 2677.5 and 892.5, which together make the full bar.
    return {kFullBar * (count - b) / count, kFullBar * b / count};
}

QString unitCodeList(int unit, const QString &flags, QChar mark)
{
    QString list;
    // Each code is the unit then the 1-based position, both in two digits: unit 3, flags "FTF" and
    // mark 'F' give "03010303". Positions stop at 99 so they fit two digits.
    for (qsizetype k = 0; k < flags.size() && k < 99; ++k)
        if (flags[k] == mark)
            list += QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(k + 1, 2, 10, QLatin1Char('0'));
    return list;
}

// ---- paper page -----------------------------------------------------------------------

int lastSprintRow(int paperCount)
{
    // Rows 0..lastSprint are sprint papers: 4-7 papers give row 1, 8-11 give row 3, 12-15 give row
    // 5, and any other count, under 4 included, gives 7.
    if (paperCount >= 4 && paperCount <= 7) return 1;
    if (paperCount >= 8 && paperCount <= 11) return 3;
    if (paperCount >= 12 && paperCount <= 15) return 5;
    return 7;
}

RowKind rowKind(int row, int lastSprint)
{
    // Rows from kFixedRows on are saved random papers, whatever lastSprint is.
    if (row >= paperline::kFixedRows) return RowKind::Random;
    return row <= lastSprint ? RowKind::Sprint : RowKind::Mock;
}

QString paperTitle(int row, int lastSprint)
{
    static const QString numerals = QStringLiteral("一二三四五六七八九十");
    // Only numbers 1-10 have a numeral; any other number leaves the title without one.
    const auto numeral = [](int k) { return k >= 1 && k <= 10 ? QString(numerals[k - 1]) : QString(); };
    switch (rowKind(row, lastSprint)) {
    case RowKind::Sprint: return QStringLiteral("冲刺试卷") + numeral(row + 1);
    // Mock papers restart at 1 after the sprint rows: with lastSprint 3, row 4 is mock paper 1.
    case RowKind::Mock: return QStringLiteral("模拟试卷") + numeral(row - lastSprint);
    case RowKind::Random: return QStringLiteral("随机试卷") + numeral(paperline::randomNumber(row));
    }
    return {};
}

double cardTop(int row, int lastSprint)
{
    int place = row;
    // Each kind counts its own places from 0, two cards to a line: with lastSprint 3, row 6 is
    // mock place 2, so its top is 120 + 1 × 1350 = 1470.
    if (rowKind(row, lastSprint) == RowKind::Mock) place = row - lastSprint - 1;
    else if (row >= paperline::kFixedRows) place = row - paperline::kFixedRows;
    return 120 + (place / 2) * 1350;
}

double cardLeft(int row)
{
    // The column follows the row's parity: even rows sit at 2880, odd rows 4560 further right.
    return 2880 + (row % 2) * 4560;
}

RowRange categoryRows(int category, int lastSprint, int paperCount, int randomCount)
{
    const int fixed = std::clamp(paperCount, 0, paperline::kFixedRows);
    const int lastRandom = std::min(paperline::kFixedRows + randomCount - 1, paperline::kRows - 1);
    switch (category) {
    // Sprint rows stop at the last fixed paper there is: 6 papers give lastSprint 1 and rows 0-1,
    // while 2 papers give lastSprint 7 but only rows 0-1.
    case kSprintCategory: return {0, std::min(lastSprint, fixed - 1)};
    // This range is empty when lastSprint + 1 is past the last fixed paper.
    case kMockCategory: return {lastSprint + 1, fixed - 1};
    // Saved random rows count randomCount from kFixedRows, capped at the last row; the new-random
    // category falls to default and has no rows.
    case kSavedRandomCategory: return {paperline::kFixedRows, lastRandom};
    default: return {};
    }
}

int openingCategory(const progress::PaperHistory &history, int lastSprint)
{
    // Only rows 1..lastSprint are tested. A score Val reads as below the pass mark, such as a
    // blank (0), keeps the page on the sprint papers.
    for (int s = 1; s <= lastSprint; ++s)
        if (vb::Val(history.bestScore(s)) < kSprintPassMark) return kSprintCategory;
    return kMockCategory;
}

int wrongCount(const QString &firstLine)
{
    // Each wrong question is a four-character code, so 12 trimmed characters give 3; integer
    // division drops a trailing partial code.
    return int(vb::Trim(firstLine).size() / 4);
}

QString timeCaption(const QString &timeLine)
{
    return QStringLiteral("最后考试时间：") + timeLine.left(16);
}

// ---- random papers -----------------------------------------------------------------------

std::optional<QString> drawRandomPaper(const std::vector<int> &unitCounts, const std::function<double()> &uniform)
{
    // Only units with questions are drawn from; a unit whose questions are
    // all on the paper is drawn from no more, so every draw can still succeed.
    std::vector<int> units;
    // taken records, per unit, the question numbers already on the paper, so no code repeats.
    std::vector<QSet<int>> taken(unitCounts.size());
    int total = 0;
    for (size_t u = 0; u < unitCounts.size(); ++u) {
        // Counts are clamped to 0-99 because a question number is written in two digits.
        const int count = std::clamp(unitCounts[u], 0, 99);
        if (count > 0) units.push_back(int(u));
        total += count;
    }
    // With fewer questions in all than a paper needs the loop could never finish, so nothing is
    // drawn.
    if (total < paperline::kCodes) return std::nullopt;
    // The number is clamped below 1, scaled to 0-999 and taken modulo n: 0.4567 gives 456, and 456
    // % 7 is 1.
    const auto draw = [&](int n) { return int(std::floor(std::clamp(uniform(), 0.0, 0.999999) * 1000)) % n; };
    QString paper;
    // A generator that keeps repeating itself gives up instead of hanging.
    for (int n = 0, tries = 0; n < paperline::kCodes;) {
        if (++tries > 1000000) return std::nullopt;
        // units is never empty here, since a unit leaves it only when all its questions are taken
        // and the total covers the paper.
        const int u = units[size_t(draw(int(units.size())))];
        const int count = std::clamp(unitCounts[size_t(u)], 0, 99);
        const int q = draw(count) + 1;
        if (taken[size_t(u)].contains(q)) continue;
        taken[size_t(u)].insert(q);
        // A unit whose questions are all taken leaves the draw, so later draws do not keep hitting
        // it.
        if (taken[size_t(u)].size() == count) units.erase(std::find(units.begin(), units.end(), u));
        paper += QStringLiteral("%1%2").arg(u, 2, 10, QLatin1Char('0')).arg(q, 2, 10, QLatin1Char('0'));
        ++n;
    }
    return paper;
}

// ---- favourites and the wrong-question book ------------------------------------------------

ListSelection selectEntries(const QString &list, const QString &flags, int filter)
{
    ListSelection out;
    const QStringList entries = question::codes(list);
    // The cap counts characters, four per code, so it stops after kMaxListQuestions entries.
    for (qsizetype k = 0; k < entries.size() && out.codes.size() < kMaxListQuestions * 4; ++k) {
        // Past the last flag an entry is read as the padding writes it: "F".
        const bool reviewed = k < flags.size() && flags[k] == u'T';
        // With both filter bits set every entry is taken. Otherwise the loop ends at the first
        // entry without a flag, since flags pair with entries by position.
        if (filter != (kNotReviewed | kReviewed)) {
            if (k >= flags.size()) break;   // past the last flag: in neither group
            if (!(filter & (reviewed ? kReviewed : kNotReviewed))) continue;
        }
        out.codes += entries[k];
        out.done << (reviewed ? QStringLiteral("T") : QStringLiteral("F"));
    }
    return out;
}

ListCounts countFlags(const QString &flags)
{
    ListCounts c;
    // Any character other than 'T', a space included, counts as not reviewed.
    for (const QChar f : flags) ++(f == u'T' ? c.reviewed : c.notReviewed);
    return c;
}

ListSetKind listSetKind(bool wrongBook, int filter)
{
    switch (filter) {
    case kNotReviewed:
        return wrongBook ? ListSetKind{setkind::kWrongBookNotReviewed, 6} : ListSetKind{setkind::kFavouritesNotReviewed, 9};
    case kReviewed:
        return wrongBook ? ListSetKind{setkind::kWrongBookReviewed, 5} : ListSetKind{setkind::kFavouritesReviewed, 8};
    // Any filter other than 1 or 2 gives the whole-list kind.
    default:
        return wrongBook ? ListSetKind{setkind::kWrongBook, 7} : ListSetKind{setkind::kFavourites, 10};
    }
}

// ---- banner and links -----------------------------------------------------------------------

QString bannerCaption(const QString &line)
{
    QString out = vb::Trim(line);
    out.replace(QStringLiteral("◎"), QStringLiteral("\r\n"));
    return out;
}

QRect bannerPlace(const QRect &atPlace, const QList<QRect> &taken)
{
    QRect r = atPlace;
    for (;;) {
        // The first rectangle found under the box decides the next move, not the nearest one.
        const auto hit = std::find_if(taken.begin(), taken.end(), [&r](const QRect &t) { return t.intersects(r); });
        if (hit == taken.end()) return r;
        // The box's right edge moves to just left of the hit rectangle: a box 100 wide at x 500,
        // hitting one from x 450, moves to x 350. Each move lowers left by at least 1, so the loop
        // ends.
        const int left = hit->left() - r.width();
        if (left < 0) return {};
        r.moveLeft(left);
    }
}

bool linkSwitchOn(const QString &entry26)
{
    // Leading spaces are trimmed before the prefix is tested.
    return vb::Trim(entry26).startsWith(QStringLiteral("2099"));
}

// ---- dispatch table --------------------------------------------------------------------------

namespace {

// An inclusive index span sharing one command and page; each index's arg is its offset from first.
struct Range {
    int first;
    int last;
    Command command;
    Page page;
};

// The buttons by range; every index not named here does nothing (0, 1, 9,
// 10, 26, 27, 44-46 are hidden or unused).
constexpr Range kRanges[] = {
    {button::kMinimise, button::kMinimise, Command::Minimise, Page::None},
    {button::kExit, button::kExit, Command::Exit, Page::None},
    {button::kUnits, button::kUnits, Command::OpenPage, Page::Units},
    {button::kPapers, button::kPapers, Command::OpenPage, Page::Papers},
    {button::kFavourites, button::kFavourites, Command::OpenPage, Page::Favourites},
    {button::kWrongBook, button::kWrongBook, Command::OpenPage, Page::WrongBook},
    {button::kUpdate, button::kUpdate, Command::Update, Page::None},
    {button::kHelp, button::kHelp, Command::OpenPage, Page::Help},
    {button::kWebLink, button::kWebLink, Command::WebLink, Page::None},
    {homepage::kMinimise, homepage::kMinimise, Command::Minimise, Page::None},
    {homepage::kExit, homepage::kExit, Command::Exit, Page::None},
    {homepage::kHome, homepage::kHome, Command::Home, Page::None},
    {homepage::kUnits, homepage::kUnits, Command::OpenPage, Page::Units},
    {homepage::kPapers, homepage::kPapers, Command::OpenPage, Page::Papers},
    {homepage::kFavourites, homepage::kFavourites, Command::OpenPage, Page::Favourites},
    {homepage::kWrongBook, homepage::kWrongBook, Command::OpenPage, Page::WrongBook},
    {button::kStartUnit, button::kStartUnit, Command::StartUnit, Page::Units},
    {button::kNewRandomPaper, button::kNewRandomPaper, Command::NewRandomPaper, Page::Papers},
    {button::kStartFavourites, button::kStartFavourites, Command::StartFavourites, Page::Favourites},
    {button::kClearFavourites, button::kClearFavourites, Command::ClearFavourites, Page::Favourites},
    {button::kStartWrongBook, button::kStartWrongBook, Command::StartWrongBook, Page::WrongBook},
    {button::kClearWrongBook, button::kClearWrongBook, Command::ClearWrongBook, Page::WrongBook},
    {28, 31, Command::PaperCategory, Page::Papers},
    {32, 36, Command::HelpTopic, Page::Help},
    {37, 39, Command::UnitFilter, Page::Units},
    {40, 41, Command::FavouriteFilter, Page::Favourites},
    {42, 43, Command::WrongBookFilter, Page::WrongBook},
    {47, 48, Command::UnitListPage, Page::Units},
    {49, 49, Command::AllUnits, Page::Units},
    {50, 69, Command::SelectUnit, Page::Units},
    {70, 99, Command::StartPaper, Page::Papers},
};

// Indices outside every range keep the default Dispatch (None, None, 0); if two ranges overlapped,
// the later one would win. Index 52 lies in 50-69, so it gets SelectUnit with arg 2.
constexpr std::array<Dispatch, kButtons> buildTable()
{
    std::array<Dispatch, kButtons> t{};
    for (const Range &r : kRanges)
        for (int i = r.first; i <= r.last; ++i)
            t[size_t(i)] = {r.command, r.page, static_cast<signed char>(i - r.first)};
    return t;
}

constexpr std::array<Dispatch, kButtons> kTable = buildTable();

// These checks fail the build if kRanges leaves index 0 or 46 with a command, or stops mapping the
// last unit and paper buttons to args 19 and 29.
static_assert(kTable[0].command == Command::None && kTable[46].command == Command::None);
static_assert(kTable[69].command == Command::SelectUnit && kTable[69].arg == 19);
static_assert(kTable[99].command == Command::StartPaper && kTable[99].arg == 29);

}  // namespace

const std::array<Dispatch, kButtons> &dispatchTable()
{
    return kTable;
}

Dispatch dispatchOf(int index)
{
    // An index outside 0-99 gives the default None row instead of reading past the array.
    if (index < 0 || index >= kButtons) return {};
    return kTable[size_t(index)];
}

}  // namespace home
