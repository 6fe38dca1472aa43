#pragma once
// The learner's progress files in "ksdata" under the program folder: unit
// progress, paper history, each paper's wrong questions, the favourites and
// the wrong-question book with their reviewed flags. Every file is GBK text
// with CRLF line ends, rewritten whole and atomically; nothing is cached, so
// every operation reads the file anew.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace progress {

constexpr int kHistoryLines = 100;
constexpr int kHistoryTriplesWritten = 31;   // slots 0-30 (the score report)
constexpr int kMaxListCodes = 500;

// The files are named by base/bankfiles.h; the functions that find a file
// themselves take the program folder (AppPath).

// --- Failed saves ---
// What the candidate is told when progress could not be saved. Every writer
// here returns false then and leaves the old file as it was.
QString writeFailedText();
// How the window layer shows that text (a message box); until one is
// installed the text goes to the debug log.
using WriteFailedNotice = std::function<void(const QString &text)>;
void setWriteFailedNotice(WriteFailedNotice notice);
// Shows writeFailedText() through the notice.
void noticeWriteFailed();
// What the candidate is told of a save of `path` that failed: when something
// that is no file of ours stands at that place (a folder, a FIFO, a link),
// fileInTheWayText(path); when the file there is ours but damaged (a NUL,
// bytes that are not text, far too large) and could not be kept aside,
// damagedText(path) (once kept, the save failed for the disk or the
// folder: writeFailedText()); when a file
// there cannot be opened for reading, unreadableText(path); when it is
// read-only, notWritableText(path) (also after a damaged one was kept);
// else writeFailedText().
QString writeFailedText(const QString &path);
QString fileInTheWayText(const QString &path);
// The candidate's own file, damaged: told as such, kept as it is, never to
// be deleted (it may hold every flag learned).
QString damagedText(const QString &path);
// A save meeting its file damaged (damagedText's files) keeps it byte for
// byte under a new name beside it (textfile::keepCopy) and writes the file
// afresh: a damaged file never stops a save, and the practice can always
// end. True when the file was kept so (the save then reads it as missing);
// false when no damaged file of ours is there or it could not be kept (the
// save is refused as before).
bool setAsideDamaged(const QString &path);
// The candidate is told of such a file once the save that kept it has
// written it (saved) or failed: keptText, through notice(). An empty path
// tells every file kept aside and not yet told.
void tellSetAside(const QString &path, bool saved);
// Where the damaged file at `path` was kept by the save under way ("" none).
QString keptCopyOf(const QString &path);
QString keptText(const QString &path, const QString &kept, bool saved);
// What the candidate is told when a progress file is there but cannot be
// opened for reading (its permissions): its name, and that it cannot be read.
QString unreadableText(const QString &path);
// The same for a progress file its owner made read-only: named, with its
// permissions to check, not taken for a full disk.
QString notWritableText(const QString &path);
// Shows writeFailedText(path) through the notice.
void noticeWriteFailed(const QString &path);
// Shows any other text to the candidate through the same notice.
void notice(const QString &text);

// While one lives, each text is told at most once, when the last one ends:
// a handler that writes several files tells a full disk once, not per file.
class NoticeOnce {
public:
    NoticeOnce();
    ~NoticeOnce();
    NoticeOnce(const NoticeOnce &) = delete;
    NoticeOnce &operator=(const NoticeOnce &) = delete;
};

// While one lives, what would be told is kept for its owner instead, each
// text once: a handler that tells the candidate itself, in one box, what
// its saves met.
class NoticeCapture {
public:
    NoticeCapture();
    ~NoticeCapture();
    NoticeCapture(const NoticeCapture &) = delete;
    NoticeCapture &operator=(const NoticeCapture &) = delete;
    // The texts told, but for failed saves, which are kept as their files.
    const QStringList &texts() const { return m_texts; }
    const QStringList &failedFiles() const { return m_failed; }
    // Whether another capture lives around this one: its owner tells, or
    // keeps quiet about, the failed saves passed on to it.
    bool nested() const { return m_outer != nullptr; }
    // The causes of the failed saves, each once (failureReason).
    QStringList reasons() const;
    // The damaged files kept aside, a line each, for a box that tells more;
    // and the texts told but for those.
    const QStringList &keptLines() const { return m_keptLines; }
    QStringList textsButKept() const;

private:
    friend void notice(const QString &text);
    friend void noticeWriteFailed(const QString &path);
    friend void tellSetAside(const QString &path, bool saved);
    NoticeCapture *m_outer = nullptr;
    QStringList m_texts;
    QStringList m_failed;
    QStringList m_keptLines;
    QStringList m_keptTexts;
};
// Why a save of `path` failed, in a few words for a box that tells more:
// the file's name and what is wrong with it, or the folder or the disk.
QString failureReason(const QString &path);
// Why the saves of `paths` failed, for the candidate, in whole sentences
// ending in "。" that the end's box holds: one file alone is named with what
// it holds ("ksdata 中的 288893.mxy（各单元的学习进度）是只读的。"); several
// by their names in one sentence, those of one cause together ("ksdata 中的
// 288893.mxy、288862.mxy 是只读的；288872.mxy 不是本程序的文件。"). The
// folder and the disk are a sentence each, with no file.
QStringList reasonSentences(const QStringList &paths);
// The same, with the progress folder of `appPath` among them whenever it
// cannot be written: a file in the way there is named as such, yet clearing
// it alone would not let the save through.
QStringList reasonSentences(const QString &appPath, const QStringList &paths);

// What a file holds now; nullopt inside when it does not exist. False when it
// exists but cannot be read, or (mustBeText) is not text: damaged ones are
// reported.
bool readOld(const QString &path, std::optional<QByteArray> &out, bool mustBeText = true);

// A save of `path` that failed: reported under the error protocol
// ("savefile"), and the candidate is told (writeFailedText(path)).
void reportWriteFailed(const QString &path);

// Whether the program can keep progress at all: its ksdata folder is there
// and can be written.
bool canWrite(const QString &appPath);
// What the candidate is told at start when it cannot, naming the folder.
QString unwritableFolderText(const QString &appPath);

// One box for the saves of a step that cannot keep progress (its folder
// cannot be written, which the start already told): "未能保存：<what>。"
// and why (reasonSentences, the folder always among them), not a full disk
// per file. While one lives on such a folder, what its saves meet is held
// for its end; on a folder that can be written it does nothing.
class UnsavedNotice {
public:
    UnsavedNotice(const QString &appPath, QString what);
    ~UnsavedNotice();
    UnsavedNotice(const UnsavedNotice &) = delete;
    UnsavedNotice &operator=(const UnsavedNotice &) = delete;
    void setWhat(QString what) { m_what = std::move(what); }

private:
    std::optional<NoticeCapture> m_capture;
    QString m_appPath;
    QString m_what;
};
QString unsavedText(const QString &appPath, const QString &what, const QStringList &failed);

// --- Files that belong together ---
struct FileBytes {
    QString path;
    QByteArray bytes;
    // A candidate's state file that is not text is damaged and kept; a set
    // file holds the bank's own bytes, whatever they are, and is rewritten.
    bool mustBeText = true;
};
// Writes both files or neither: when the second cannot be written, the first
// gets its old bytes back (it is removed again when it did not exist) and
// the result is false. With a journal path, a crash at any moment leaves the
// two both old or both new as well: the journal, written first, holds both
// new contents, is removed at the end and replayed by replayJournal when a
// crash left it behind. Something else in the journal's place (a folder)
// does not stop the save: the files are written without it, and the
// candidate is told once a run (journalBlockedText). On failure `failed`
// gets the file that could not be written, or stays empty when the failure
// was already reported (a journal left behind that could not be replayed).
bool writeBoth(const FileBytes &first, const FileBytes &second, const QString &journal = {},
               QString *failed = nullptr);
// The same for any number of files, written in order: after a failure every
// file has its old bytes again; with a journal, a crash leaves all old or
// all new. Every file is read before anything is written: a damaged state
// file is kept aside (setAsideDamaged) and written afresh; one that is there
// but cannot be read otherwise (not to be opened, not a file) stops the save
// with nothing written, the last one too, and is the one `failed` names.
bool writeAll(const std::vector<FileBytes> &files, const QString &journal = {}, QString *failed = nullptr);
// What the candidate is told of a journal's place taken by something else.
QString journalBlockedText(const QString &journal);
// Gives the files of a journal left behind their new contents and removes
// it. A journal may name only the files in `names` (names in its own
// folder); one naming any other file, or one that is not whole, is only
// removed. False (the journal stays for the next try) when a file could not
// be written.
bool replayJournal(const QString &journal, const QStringList &names);

// At start-up, before any progress file is read: replays the journals of the
// favourites, the wrong-question book and the saved papers left in ksdata
// and removes the temporary files of saves that were cut off.
void recoverAtStartup(const QString &appPath);

// --- One-line files ---
// First line with leading and trailing spaces removed; "" when missing or empty.
QString readOneLine(const QString &path);
// Writes one line (and its CRLF) atomically, creating the folder when needed.
bool writeOneLine(const QString &path, const QString &text);

// --- Code lists and flags ---
// "_" + entry 1 + "_" + entry 2 ...; "" for an empty list.
QString joined(const QString &list);
// Entry number (1-based) of a four-digit code, 0 when it is not in the list.
int position(const QString &list, const QString &code);
bool contains(const QString &list, const QString &code);
// The flags line made exactly as long as the list has codes: cut, or padded
// with "F" for entries without a flag.
QString padFlags(const QString &flags, const QString &list);
// Flag q set to `mark`; a shorter line is first padded with "F" to q
// characters so the mark lands on entry q.
QString setFlag(const QString &flags, int q, QChar mark = u'T');
// True when entry q's flag is "T" (an entry without a flag is not).
bool flagIsSet(const QString &flags, int q);

// A list file with its flags file (favourites, wrong-question book).
struct ListFiles {
    QString listPath;
    QString flagsPath;
};
ListFiles favourites(const QString &appPath);
ListFiles wrongBook(const QString &appPath);

// The pair's journal: ksdata + the list's number + ".jnl".
QString journalPath(const ListFiles &files);

struct ListState {
    QString list;
    QString flags;
};
// Replays the pair's journal first, so the two are read as one change left
// them.
ListState readList(const ListFiles &files);

// The changes below write the list and its flags together (writeBoth with
// the pair's journal): after a failure or a crash both are as before or both
// as after. False when they could not be written.

// Appends every code not yet in the list (each code at most once), then
// writes the list and its flags, padded to the list. Both files are written
// even when nothing was added. Codes that are not four characters are skipped.
bool appendCodes(const ListFiles &files, const QStringList &codes);
// Writes change(the pair as it stands): both files, as one change.
bool changeList(const ListFiles &files, const std::function<ListState(const ListState &)> &change);
// Writes a new flags line beside the list as it stands (both files, as one change).
bool writeFlags(const ListFiles &files, const QString &flags);
// Removes every entry whose code is one of `codes`, with its flag, and writes
// both files.
bool removeCodes(const ListFiles &files, const QStringList &codes);
// Empties both files.
bool clearList(const ListFiles &files);
// Keeps only the reviewed entries (flag "T", written "T") or only the others
// (any other flag, written "F"), in list order, and writes both files. An
// entry past the last flag is in neither group, so it is dropped.
bool keepOnly(const ListFiles &files, bool reviewed);
// The list keepOnly leaves of these files.
QString keptOnly(const ListState &s, bool reviewed);

// --- Unit progress (one line of "T"/"F" per unit) ---
// Replaces unit u's line by change(its line) and writes the file back with
// every line it holds: units 0 .. unitCount - 1 (missing lines empty) and the
// lines past them unchanged. A damaged file is kept aside and written
// afresh; one that cannot be read otherwise is not overwritten (false,
// noticed like a failed write).
bool updateUnitLine(const QString &appPath, int unit, int unitCount,
                    const std::function<QString(const QString &)> &change);
// The same for any of the units' lines at once: change gets every line the
// file holds, at least unitCount of them (missing lines empty), and may
// change or add lines; they are written back in one write.
bool updateUnitLines(const QString &appPath, int unitCount, const std::function<void(QStringList &lines)> &change);

// --- Paper history (three lines per paper slot) ---
class PaperHistory {
public:
    static constexpr int kSlots = 33;

    // The never-examined values of every line.
    PaperHistory();
    // The file in the program folder's ksdata.
    static QString path(const QString &appPath);
    // Reads up to 100 lines over the never-examined values, after completing
    // a change of the saved papers left half done (settlePapers). A file that
    // is there but cannot be read (damaged, a FIFO) reads as never examined.
    static PaperHistory read(const QString &path);
    // Whether read() found a file there and could not read it; such a
    // history is never written over (it would put defaults over the scores):
    // a damaged one is kept aside first, anything else refuses the write.
    bool unreadable() const { return m_unreadable; }
    // Whether read() could not open the file at all (none there, or one not
    // to be opened); a damaged one is reported by read() itself.
    bool notOpened() const { return m_notOpened; }

    // The line of a slot (0 = time, 1 = best score, 2 = the third line).
    QString line(int slot, int part) const;
    QString time(int slot) const { return line(slot, 0); }
    QString bestScore(int slot) const { return line(slot, 1); }
    void setTime(int slot, const QString &time);
    // Replaces the best score only by a strictly higher one; true when it did.
    bool recordScore(int slot, double score);

    // Writes slots 0 .. triples - 1 (after settling the saved papers); false
    // (noticed like a failed write) for an unreadable history.
    bool write(const QString &path, int triples = kHistoryTriplesWritten) const;

    static QString neverExamined(int lineNo);   // lineNo from 1

private:
    std::array<QString, kHistoryLines> m_lines;
    bool m_unreadable = false;
    bool m_notOpened = false;
};

// A score's plain decimal text ("0", "2.5", "97.5", "100").
QString scoreText(double score);

// --- A paper's wrong questions (one code list; slots 0-99) ---
// Both settle the saved papers first.
QString readPaperWrong(const QString &appPath, int slot);
bool writePaperWrong(const QString &appPath, int slot, const QString &list);
// Replaces the list by change(the list) and writes it back. A file that is
// there but cannot be read (damaged, or not to be opened) is not written
// over: false, reported and told like a failed write.
bool updatePaperWrong(const QString &appPath, int slot, const std::function<QString(const QString &)> &change);

// --- The saved random papers and the files that move with them ---
// A new random paper or a deletion rewrites the saved papers, the paper
// history and the random rows' wrong lists as one change, through this
// journal in ksdata (randompapers.h).
QString papersJournal(const QString &appPath);
// Completes such a change left half done; false (reported) when it cannot
// yet. Every reader and writer of those files here settles first, so none
// reads a half change or writes under a journal that would later undo it.
bool settlePapers(const QString &appPath);

}  // namespace progress
