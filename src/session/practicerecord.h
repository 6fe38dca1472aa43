#pragma once
// Records of changes in ksdata, so that what a practice did is never lost to
// a save that could not be written, a kill, a crash or a power cut.
//
// The rules, one a line, with the place that holds each (practicerecord_<part>.cpp unless named):
//  1. A practice records its own changes (done, marks set/taken off, reviewed flags), no untouched question: pending() (running)
//  2. Records are 288897-NNNN.mxy, numbered as first written, rewritten at each change, removed when empty: writeOwn() (running)
//  3. Every save applies what waits first, oldest first: saveAtEnd(), saveChanges(), recoverAtStartup(), applyWaiting() (apply)
//  4. A record gives up what was applied of it, and is removed once nothing is left: applyRecords() (apply)
//  5. A file an older record could not take holds every later change to it back, as one left unread holds the lists': applyRecords() (apply), Pass::blocked
//  6. A mark set or taken off in the practice ends as the question shows it: markTouched(), pending(), dropTurnedBack() (running)
//  7. An end that cannot save leaves its record waiting; later practices write their own: saveAtEnd(), writeOwn() (running)
//  8. The end runs every step and tells what failed in one box: FrmTm::endLianXi, endpractice::endUnsavedText()
//  9. "Kept" is read back from the record file, never inferred: held(), heldBy() (judge)
// 10. A record that cannot be rewritten: a later number first, else in place, else removed and rewritten: writeOwn() (running)
// 11. Records are read only as regular files at their own place, never through a link: recordFiles(), readRecord() (files)
// 12. A record that cannot be read as one is kept aside byte for byte (else left) and told at start; other saves leave it there: readRecord(), keptRecordsText() (start)
// 13. Each record ends with a CRC-16 check line before "end": bytesOf(), parse() (format)
// 14. A new record's number lies past every record name there, planted ones included: nextNumber() (files)
// 15. The version before's record (288897.mxy) is still applied at start: parseRecord(), changesOf() (format)
// 16. A hand-in puts its changes on disk as a record first, then applies, then tells what waits: saveChanges() (handin)
// 17. The home screen's clears let what waits apply first, and stop when it cannot: waitsFor() (apply), home/frmfengmian_lists.cpp
// 18. The start tells what it saved, kept aside or could not, in one box: recoverAtStartup() (start)
// 19. The paper record (288898.mxy) lives from login to hand-in, or is settled in place where it cannot be removed; a login writes over a settled one, a hand-in removes or settles its own only: markPaperSat(), dropPaperSat() (handin), recoverPaper() (start)
// 20. A paper's review after its hand-in shows the marks the hand-in kept: handedIn(), handInMarksKept() (handin)
// 21. A progress folder that cannot be written is told once at start: app/appstart.cpp, progress::canWrite()
//
// A paper under examination conditions leaves a second file from the login
// to the hand-in; found at the next start, it tells the candidate that paper
// was not scored.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace practicerecord {

// The files a change goes to; each is written as one change.
enum class Group { Units, Favourites, WrongBook };
inline constexpr Group kGroups[] = {Group::Units, Group::Favourites, Group::WrongBook};

// What a practice changed, as four-digit question codes in the order first
// met. A learned code is unit * 100 + the question's number in its unit.
struct Changes {
    QStringList learned;         // unit progress: the question's flag "T"
    QStringList marked;          // favourites: join the list
    QStringList unmarked;        // favourites: leave it, with their flags
    QStringList favReviewed;     // favourites: flag "T"
    QStringList wrongReviewed;   // wrong-question book: flag "T"
    QStringList wrongAdded;      // wrong-question book: join the list (a hand-in)

    bool holds(Group g) const;
    bool empty() const;
    // These changes without group g.
    Changes without(Group g) const;
    bool operator==(const Changes &) const = default;
};

// "changes", a line per kind of change ("learned 01010102", "marked", ...),
// "check" and a CRC-16 of the lines before it, "end"; CRLF lines, ASCII.
QByteArray bytesOf(const Changes &changes);
// nullopt for anything else: short, extra or unknown lines, a code that is
// not four digits, a learned code of question 00, a check that differs.
std::optional<Changes> parse(const QByteArray &bytes);

// The record of a running set that the version before this one kept:
// "practice", then "SetKind SetIndex CurPaper TmCount", the codes in four
// digits each, one state digit per question, "end". Still read at start, as
// the changes its practice's end would have saved.
struct Record {
    int setKind = 0;
    int setIndex = 0;
    int curPaper = 0;
    std::vector<int> codes;    // question k's code at k - 1
    std::vector<int> states;   // question k's state at k - 1
    bool operator==(const Record &) const = default;
};
QByteArray bytesOf(const Record &record);
std::optional<Record> parseRecord(const QByteArray &bytes);
Changes changesOf(const Record &record);

QString path(const QString &appPath);                    // ksdata/288897.mxy, the version before's
QString recordPath(const QString &appPath, int number);  // ksdata/288897-0001.mxy ...
QString paperPath(const QString &appPath);               // ksdata/288898.mxy
inline constexpr int kMaxRecords = 9999;
// Whether a ksdata file name is one of the records, or a kept copy of one.
bool isRecordName(const QString &fileName);

// The question count of each unit of the bank (its paper table): a record
// naming a question outside it is kept aside.
std::vector<int> bankUnitQuestions();

// --- The running practice ---
// A set starts: what its questions show now (their marks, the questions
// already done) is what the progress files hold.
void begin();
// The candidate set or took off question k's mark: whatever the progress
// files hold, its mark ends as the question then shows it.
void markTouched(int k);
// What the running set changed and has not saved yet. Empty under
// examination conditions until the hand-in.
Changes pending();
// Writes the running practice's record: what pending() holds (removed when
// it holds nothing). False when it could not be written.
bool save();

// What the end of a practice could not save.
struct EndResult {
    std::vector<Group> unsaved;   // groups of the practice's changes still unsaved
    Changes left;                 // those changes
    bool saved() const { return unsaved.empty(); }
};
// The end's saves: the records that wait, then the practice's own changes.
// The favourites are written even when the practice changed none of them (a
// write that then fails loses nothing). What is saved is taken off the
// practice's record; what is not stays in it.
EndResult saveAtEnd();

// What the practice's record holds for a start now, read back from its file:
// nothing readable, exactly what is still unsaved, or an earlier state of it.
enum class Held { Nothing, Current, Older };
Held held();
// The judgement held() makes on what it found: the practice's unsaved
// changes, its record as a start would read it, what it saved before (per
// group), each question's code with whether the favourites hold it now,
// whether an older record still waits to change the favourites, and the
// marks the other records that wait would leave before it.
struct HeldFacts {
    Changes unsaved;
    std::optional<Changes> onDisk;
    Changes saved[3];
    std::vector<std::pair<QString, bool>> favourites;
    bool favouritesWait = false;
    Changes waiting;
};
Held heldBy(const HeldFacts &facts);
// The practice ends without its saves: its record stays, waiting, and the
// next save that can write it (at the latest the next start) applies it.
void leaveForNextStart();

// --- Other saves ---
enum class Kept { Saved, Waiting, Lost };
// A save of changes outside a practice (a hand-in): the records that wait,
// then these. What cannot be written waits as a record of its own (Waiting,
// read back) or is lost. Favourites and the wrong-question book are written
// even when nothing changes.
// `unsaved` gets the groups that were not written; `favouritesWait` whether
// an older record still waits that may take one of these marks off.
Kept saveChanges(const Changes &changes, std::vector<Group> *unsaved = nullptr, bool *favouritesWait = nullptr);
// The hand-in saved (or kept) its marks: the review of the paper that may
// follow counts its marks from there.
void handedIn(Kept kept);
// Whether the last hand-in's marks are favourites now or wait as a record.
bool handInMarksKept();

// Applies the records that wait; true when anything was applied.
bool applyWaiting();
// Whether a record still waits with changes to this group (after applyWaiting).
bool waitsFor(Group g);
// The records the last save could not read: they hold the lists' changes
// back until a start reads them or keeps them aside.
QStringList unreadRecords();
// Whether the last save met a file of this group it could not write, or a
// record applied to it that could not give its changes up: no start cures that.
bool failedToWrite(Group g);

// The login to a paper under examination conditions; its hand-in.
bool markPaperSat(int slot, const QString &startTime);
void dropPaperSat();

// The start saved what earlier records held: all of it, or the groups
// `applied` with the rest still waiting.
QString savedNoticeText(const std::vector<Group> &applied);
QString partlySavedNoticeText(const std::vector<Group> &applied);
QString paperNoticeText();
// What holds a clear back: a folder to check, or the records in `unread`
// that the next start settles where `startCures` (a start keeps one aside by
// a new name in the folder; it writes no file that failed); else the records
// to be read and the folder to be written.
QString favouritesWaitText(const QStringList &unread = {}, bool startCures = true);
// The hand-in's lists named by `unsaved` could not be written and wait as a
// record.
QString handInWaitText(const std::vector<Group> &unsaved, const QStringList &reasons);

// At start-up, before the home screen reads the progress files: applies the
// records left behind, oldest first, and tells the candidate once; tells of
// a paper left unfinished. unitQuestions holds the question count of each
// unit of the bank: a record naming another question is kept aside. What
// cannot be applied stays for the next save.
void recoverAtStartup(const QString &appPath, const std::vector<int> &unitQuestions);

}  // namespace practicerecord
