#pragma once
// Helpers the record files share among themselves; others include
// session/practicerecord.h only.

#include "session/practicerecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace practicerecord {

// The lines of a record: ASCII text, CRLF after each line, nothing after the
// last; `count` lines, the first `head`, the last "end".
std::optional<QStringList> recordLines(const QByteArray &bytes, const QString &head, int count);

// The paper record's lines: "paper", its slot (one or two digits), its start
// time, "end"; nullopt for anything else.
std::optional<QStringList> paperLines(const QByteArray &bytes);

// The paper record's time line once nothing is left to tell of its paper
// (handed in, or told at a start), where the record could not be removed.
inline constexpr char kPaperSettled[] = "-1";
// Rewrites the paper record of `slot` in place so: false when it cannot be.
bool settlePaperRecord(const QString &file, const QString &slot);

// Appends a code unless the list holds it already.
void addOnce(QStringList &list, const QString &code);

// The groups whose kinds of change a record's bytes name with codes, read
// line by line as far as they can be: what a damaged record was to save.
std::vector<Group> groupsNamedIn(const QByteArray &bytes);

// ---- the records in ksdata (practicerecord_files.cpp) ----
// Reported under the error protocol, never shown to the candidate.
void report(const QString &text, const QString &file);
// Anything at that name, a dangling link included.
bool isThere(const QString &file);
bool isFavouriteKind(int kind);

// A waiting record kept aside instead of applied, for the start to tell.
struct KeptRecord {
    enum Why { Damaged, Unreadable, OutsideTheBank };
    QString file;
    QString aside;   // "" when it could not be moved and stays in place
    Why why = Damaged;
    std::vector<Group> named;   // what it was to save, as far as it can be read
};

struct RecordFile {
    int number = 0;   // 0 the version before's record
    QString path;
};
// The records that wait, oldest first: regular files only.
std::vector<RecordFile> recordFiles(const QString &appPath);
// The number a new record takes (past kMaxRecords: none left).
int nextNumber(const QString &appPath);
// A record's new state: through a temporary file, else in place.
bool rewrite(const QString &file, const QByteArray &bytes);
// A waiting record's changes as a start would read them, or nullopt; the
// file stays where it is, whatever it holds.
std::optional<Changes> peekRecord(const QString &file);
// Moves a record that is not applied out of the way, keeping its bytes; the
// name it is kept under, or "".
QString keepAside(const QString &file, const QString &why);
// A record's changes, or nullopt (reported; at a start kept aside and added
// to `kept`, at any other save left where it is for the start to tell;
// `leftUnread` set when it was left so without being read).
std::optional<Changes> readRecord(const RecordFile &f, const std::vector<int> &unitQuestions, std::vector<KeptRecord> &kept,
                                  bool atStart, bool *leftUnread = nullptr);

// ---- applying (practicerecord_apply.cpp) ----
bool applyUnits(const QString &appPath, const Changes &c, int unitCount, int padUnit = -1, int padTo = 0);
bool applyGroup(const QString &appPath, Group g, const Changes &c, int unitCount, bool touched);
// The changes of group g alone.
Changes changesOfGroup(const Changes &c, Group g);

// The records that wait, applied oldest first; a group an older record could
// not take waits for every later one too.
struct Pass {
    std::set<Group> blocked;         // files whose changes still wait behind an older record
    std::set<Group> appliedGroups;   // files that took records' changes
    bool applied = false;            // anything was applied
    bool stillWaits = false;         // a record is left with changes to apply
    std::vector<KeptRecord> keptAside;
    QStringList unread;              // records left unread, holding the lists back
    std::set<Group> unwritten;       // files a record's changes could not be put in, or kept off
    QStringList unmarkWaits;         // marks the waiting records leave taken off
};
Pass applyRecords(const QString &appPath, const std::vector<int> &unitQuestions, int skipNumber, bool atStart = false);
// The last pass of the saves of this run (the end's, applyWaiting's).
Pass &lastPass();

// ---- the running practice (practicerecord_running.cpp) ----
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
Running &running();
std::vector<int16_t> &baseOf(Group g);
int setCount();
int16_t baseState(Group g, int k);
void rebase(Group g);
bool writeRecord(const QString &file, const Changes &c);
QString ownPath();
// Writes the running practice's record with `c` (removed when empty).
bool writeOwn(const Changes &c);
// The marks the records that wait before the practice's own would leave, a
// later word on a question standing in place of an earlier one.
Changes waitingMarks();
// The running practice's record, which the saves apply from memory: -1 none.
int ownNumber();

// ---- texts (practicerecord_start.cpp) ----
// What the candidate calls each group's changes.
QString namesOf(const std::vector<Group> &groups);

}  // namespace practicerecord
