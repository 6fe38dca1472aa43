#pragma once
// The home screen's rules, apart from its window: what the refresh reads from
// the bank and the progress folder, how it normalises the unit progress, the
// unit captions and the unit page's choices, the paper rows, the checks a
// paper line passes before it starts, and the dispatch table of the 100
// buttons. Core only.

#include "base/codes.h"
#include "session/paperline.h"
#include "session/progress.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace home {

constexpr int kButtons = 100;

// Buttons of the start picture and of the pages, by what they do; the top
// bar's are homepage::kMinimise .. homepage::kWrongBook.
namespace button {
constexpr int kMinimise = 2;
constexpr int kExit = 3;
constexpr int kUnits = 4;
constexpr int kPapers = 5;
constexpr int kFavourites = 6;
constexpr int kWrongBook = 7;
constexpr int kUpdate = 8;
constexpr int kHelp = 11;
constexpr int kWebLink = 12;
constexpr int kStartUnit = 20;
constexpr int kNewRandomPaper = 21;
constexpr int kStartFavourites = 22;
constexpr int kClearFavourites = 23;
constexpr int kStartWrongBook = 24;
constexpr int kClearWrongBook = 25;
// Buttons 0 to this one wear the face of their own number.
constexpr int kLastOwnFace = 48;
// Hidden, and without a command.
inline constexpr int kHidden[] = {0, 1, 44, 45, 46};
// The start picture's window buttons stand this far left of the window's
// right edge (design twips).
constexpr double kMinimiseFromRight = 825;
constexpr double kExitFromRight = 420;
}  // namespace button
constexpr int kMaxUnits = setslot::kMaxUnits;   // the unit page has buttons for 20 units
constexpr int kProgressLinesWritten = 25;       // the progress file always has units 0-24
constexpr double kFullBar = 3570;               // a bar of 100 %, design twips
constexpr double kBarBase = 5550;               // the bars' common baseline

// ---- the bank check --------------------------------------------------------

enum class BankProblem { None, NoFolder, NoModuleFile, Unreadable, OtherModule };
struct BankCheck {
    BankProblem problem = BankProblem::None;
    int foundModule = 0;
    bool ok() const { return problem == BankProblem::None; }
};
// Whether dataDir holds the bank of module moduleNo (leading number of its
// module-number file, so "05" is module 5).
BankCheck checkBank(const QString &dataDir, int moduleNo);
// What the candidate is told: the folder expected and what is wrong with it.
QString bankProblemText(const BankCheck &check, const QString &dataDir, int moduleNo);

// ---- the refresh's reads ----------------------------------------------------

// Line 1 of the bank-version file as read ("" when missing).
QString bankVersionLine(const QString &dataDir);
// The input-method flag: the leading number of the flag file is not 0.
bool imeFlag(const QString &flagFile);

struct TableHead {
    int paperCount = 0;   // 0-20
    int unitCount = 0;    // 0-20: the page shows no more units
    QString unitCountsLine;
    bool hasCounts = false;   // line 2 is there and not blank
};
// Lines 1 and 2 of the paper table (PaperTable, its counts clamped to what
// the pages show); a missing file gives zeros.
TableHead readTableHead(const QString &paperTable);

// ---- unit progress -----------------------------------------------------------

struct UnitRow {
    int count = 0;        // questions (the length of the line)
    int notLearned = 0;   // "F" in the line
    QString flags;
};
struct ProgressRefresh {
    std::vector<UnitRow> units;   // units 0 .. unitCount - 1
    QStringList fileLines;        // the lines to write back (empty line last)
    bool rewrite = false;         // false: the file stays as it is
};
// Units 0 .. unitCount - 1 show the first count flags of their stored line,
// padded with "F" to the unit's question count. In the file a short line is
// padded the same way but no line is ever cut: flags past a unit's count
// stay (a changed or damaged table must not take progress away). Lines of
// other units are kept as they are; the file keeps at least 25 lines and
// ends with an empty line. Without counts, or with one that cannot be read,
// the file stays as it is.
ProgressRefresh normaliseProgress(const QStringList &stored, const TableHead &head);
// Reads, normalises and, when that changed the lines, rewrites the file
// atomically; a file that is there but cannot be read is never rewritten.
ProgressRefresh refreshProgress(const QString &progressFile, const TableHead &head, bool *writeFailed = nullptr);

// ---- info labels ---------------------------------------------------------------

// The two info labels that open the about box: the bank-version line of the
// info row and the wide link area of the two-button home layout.
constexpr int kVersionInfo = 0;
constexpr int kAboutLinkArea = 21;

// ---- unit page -----------------------------------------------------------------

constexpr int kAllUnitsButton = 49;      // the unit page's all-units button
constexpr int kFirstUnitButton = 50;     // unit u's button is 50 + u
// A unit with more than this share of its questions not learned is the one
// the unit page opens on.
constexpr double kPreselectShare = 0.2;

// The unit button's caption: number, ".", name, padded or cut to 25 display
// columns (a double-byte character takes two, and none is split).
QString unitCaption(int unit, const QString &name);
// The button the unit page presses when it opens: the first unit with more
// than a fifth not learned, or without questions; else the last unit; with
// no units the all-units button.
int preselectButton(const std::vector<UnitRow> &units);
struct Bars {
    double learned = 0;      // design twips
    double notLearned = 0;
};
// Bar heights for count and notLearned; a selection without questions has
// bars of height 0.
Bars barHeights(int count, int notLearned);
// Codes of unit u for each position whose flag is mark, in order.
QString unitCodeList(int unit, const QString &flags, QChar mark);

// ---- paper page ------------------------------------------------------------------

// The paper page's categories (their buttons).
constexpr int kSprintCategory = 28;
constexpr int kMockCategory = 29;
constexpr int kNewRandomCategory = 30;
constexpr int kSavedRandomCategory = 31;
// A sprint paper counts as passed with a best score of this or more.
constexpr double kSprintPassMark = 75;

int lastSprintRow(int paperCount);
enum class RowKind { Sprint, Mock, Random };
RowKind rowKind(int row, int lastSprint);
QString paperTitle(int row, int lastSprint);
// Design top of row r's card within the page.
double cardTop(int row, int lastSprint);
double cardLeft(int row);
// Rows a category shows, [first, last]; first > last for none. A fixed row
// at or past paperCount and a random row past the saved papers are never shown.
struct RowRange {
    int first = 0;
    int last = -1;
    bool contains(int r) const { return r >= first && r <= last; }
};
RowRange categoryRows(int category, int lastSprint, int paperCount, int randomCount);
// The category the paper page opens on: the mock papers when rows
// 1..lastSprint all have a best score of the pass mark or more, else the
// sprint papers.
int openingCategory(const progress::PaperHistory &history, int lastSprint);
// The number of wrong questions of a paper: the trimmed first line / 4.
int wrongCount(const QString &firstLine);
// The time shown: its first 16 characters.
QString timeCaption(const QString &timeLine);

// ---- random papers ------------------------------------------------------------------

// Draws a paper of 40 different codes, in the order drawn: each draw takes a
// unit (from the units that have questions) and then one of its questions,
// and a code already drawn is drawn again. unitCounts: the question count
// of units 0, 1, ...; uniform: numbers in [0, 1). nullopt when the units
// hold fewer than 40 questions together (or the generator keeps giving the
// same numbers).
std::optional<QString> drawRandomPaper(const std::vector<int> &unitCounts, const std::function<double()> &uniform);

// ---- favourites and the wrong-question book ----------------------------------------

constexpr int kMaxListQuestions = 500;   // a list practice holds at most this many
// Filter bits of the two list pages.
constexpr int kNotReviewed = 1;
constexpr int kReviewed = 2;

// The entries of a list that a filter selects, in list order, at most 500,
// each with the TmDone its question starts with. Flags pair with entries by
// position, and only the entries that have a flag fall into the two groups:
// flag "T" reviewed ("T"), any other flag not reviewed ("F"); an entry past
// the last flag belongs to neither. Filter 3 takes the whole list, an entry
// past the last flag read as "F", as the flag padding writes it.
struct ListSelection {
    QString codes;
    QStringList done;
};
ListSelection selectEntries(const QString &list, const QString &flags, int filter);
// Counts of a list page, from its flags line alone: "T" reviewed, any other
// character not reviewed.
struct ListCounts {
    int notReviewed = 0;
    int reviewed = 0;
};
ListCounts countFlags(const QString &flags);

// The set a list practice builds for a filter (1, 2 or 3); its slot is
// always 19.
struct ListSetKind {
    int16_t kind = 0;
    int16_t index = 0;
};
ListSetKind listSetKind(bool wrongBook, int filter);

// ---- banner and links ---------------------------------------------------------------

// The banner text trimmed, "◎" a line break.
QString bannerCaption(const QString &line);
// Where the banner box goes: at its place, unless a rectangle taken by a
// control lies under it there; then left, just clear of the nearest such
// control, again and again, to the left edge (x 0) at most. An empty
// rectangle where no place is free.
QRect bannerPlace(const QRect &atPlace, const QList<QRect> &taken);
// The info labels' built-in addresses replace MakerInfo's when entry 26
// begins with "2099".
bool linkSwitchOn(const QString &entry26);

// ---- help page ------------------------------------------------------------------------

constexpr int kHelpTopics = 5;
// The help file of topic t (0-4): "l3818" + t + ".mxy" in the data folder.
QString helpFile(const QString &dataDir, int topic);
// Where a link of a help page (resolved against the page) leads: another
// help file of the data folder (its topic and the place in it), a web
// address, or nowhere (any other file, scheme or query).
struct HelpLink {
    enum class Kind { None, Topic, Web } kind = Kind::None;
    int topic = -1;
    QString fragment;
};
HelpLink helpLink(const QUrl &link, const QString &dataDir);

// ---- the dispatch table ------------------------------------------------------------

enum class Command : unsigned char {
    None, Minimise, Exit, OpenPage, Update, WebLink, Home,
    StartUnit, NewRandomPaper, StartFavourites, ClearFavourites, StartWrongBook, ClearWrongBook,
    PaperCategory, HelpTopic, UnitFilter, FavouriteFilter, WrongBookFilter,
    UnitListPage, AllUnits, SelectUnit, StartPaper,
};
enum class Page : unsigned char { None, Units, Papers, Favourites, WrongBook, Help };
struct Dispatch {
    Command command = Command::None;
    Page page = Page::None;     // OpenPage
    signed char arg = 0;        // the index's number within its range (unit, row, filter, topic)
};
const std::array<Dispatch, kButtons> &dispatchTable();
// The row of an index; None for an index outside 0-99.
Dispatch dispatchOf(int index);

}  // namespace home
