#pragma once
// Recovery records in ksdata, so that a run cut off by a kill, a crash or a
// power cut loses no progress and no paper goes unmentioned.
//
// While a practice runs (any set outside examination conditions) the running
// set is kept in its own small file, rewritten whenever a question's state
// changes; the end of the practice removes it once its saves are written. A
// record found at the next start is saved the way the end of a practice
// saves (endpractice::Saver), except that a paper's wrong list is left alone
// (dropping entries from it needs the candidate's yes) and a whole unit only
// adds learned flags: saves made after the record must stand.
//
// A paper under examination conditions leaves a second file from the login
// to the hand-in; found at the next start, it tells the candidate that paper
// was not scored.
//
// A record that cannot be read as one is never applied and never deleted:
// it is renamed aside (number + ".kept" + n) and reported.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace practicerecord {

QString path(const QString &appPath);        // ksdata/288897.mxy
QString paperPath(const QString &appPath);   // ksdata/288898.mxy

// The running set: what the end of a practice reads.
struct Record {
    int setKind = 0;
    int setIndex = 0;
    int curPaper = 0;
    std::vector<int> codes;    // question k's code at k - 1
    std::vector<int> states;   // question k's state at k - 1
    bool operator==(const Record &) const = default;
};
// "practice", then "SetKind SetIndex CurPaper TmCount", the codes in four
// digits each, one state digit per question, "end"; CRLF lines.
QByteArray bytesOf(const Record &record);
// nullopt for anything else: short, extra lines, not text, counts that do
// not match, numbers out of range.
std::optional<Record> parse(const QByteArray &bytes);

// Writes the running set of the shared state when it is a practice (not a
// paper under examination conditions). A record left by an earlier run that
// the start could not apply or move aside is never written over.
bool save();
// Removes this run's record (the end of a practice saved everything).
void drop();

// What the record holds for the next start when the end of the practice
// could not save it: nothing (none could be written, or an earlier run's
// stands there), the practice as it stands now, or an earlier state of it
// (a later change could not be written). The record is written anew first.
enum class Held { Nothing, Current, Older };
Held held();
// The practice ends without its saves: its record stays for the next start,
// which saves what it holds, and nothing in this run writes over or
// removes it.
void leaveForNextStart();

// A save of favourites while a record stands that is not the running
// practice's own (an earlier practice's, left for the next start): before
// it writes them, that record takes over the marks it is about to save
// (code, marked), so saving the record at the next start does not undo
// them. false when the record could not be rewritten: the caller must not
// save those marks then. True when no such record stands, or one that can
// never be applied (the start keeps it aside).
bool yieldMarks(const std::vector<std::pair<int, bool>> &marks);
// The marks the running set's end saves: every question, marked or not.
std::vector<std::pair<int, bool>> runningMarks();

// The login to a paper under examination conditions; its hand-in.
bool markPaperSat(int slot, const QString &startTime);
void dropPaperSat();

QString practiceNoticeText();
QString paperNoticeText();

// At start-up, before the home screen reads the progress files: applies a
// practice record left behind and tells the candidate once; tells of a paper
// left unfinished; removes both. unitQuestions holds the question count of
// each unit of the bank: a record naming another question is kept aside.
// A record whose saves fail stays for the next start.
void recoverAtStartup(const QString &appPath, const std::vector<int> &unitQuestions);

}  // namespace practicerecord
