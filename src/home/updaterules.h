#pragma once
// The question-bank update's rules, apart from its window and its downloads:
// the update list (its version stamp and file entries), where each entry may
// be written and where it is fetched from, the limits of every download and
// the texts the candidate is told. Core only.
//
// The update list is GBK text. Line 1 is the list's version, a stamp
// "YYYYMMDDHHMM". A line, trimmed, is a file entry when it is longer than 18
// characters and does not begin with "20": column 1 the folder ("D" the data
// folder, "K" ksdata, "E" examdata, "M" the program folder; any other code
// keeps the folder of the entry before it, the program folder for the first),
// columns 2-13 the server copy's stamp, column 14 on the file name.

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace update {

// Download limits: bytes, and milliseconds of silence / of the whole download.
constexpr qint64 kMaxListBytes = 1024 * 1024;
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// All the files of one update together. A whole bank, screenshots and all,
// is a few hundred MB at most, so even a full refresh fits; a list naming
// endless files of the largest size can no longer fill the disk.
constexpr qint64 kMaxUpdateBytes = 512 * 1024 * 1024;
constexpr qint64 kMaxBannerBytes = 64 * 1024;
// The list is fetched with the time-out of a page (seconds).
constexpr int kListTimeoutSeconds = 2;
constexpr int kFileIdleMs = 15000;
constexpr int kFileTotalMs = 600000;
constexpr int kBannerIdleMs = 5000;
constexpr int kBannerTotalMs = 20000;

// The stamp of a file that does not exist: older than every list stamp.
inline const QString kMissingStamp = QStringLiteral("190011011030");
// The hand-over file of the self-update, in the program folder.
inline const QString kHandOverFile = QStringLiteral("uprun.dll");
// The suffix of the downloaded program file.
inline const QString kProgramSuffix = QStringLiteral("_bak");
// The external updater's usual name in the program folder: never written by
// an update, configured or not, so no list can plant a program that a later
// setting would start.
inline const QString kDefaultUpdaterName = QStringLiteral("qhitpk.rar");

// ---- the list --------------------------------------------------------------------------

// The list's version: its first line, trimmed, when that is twelve digits
// beginning with "20"; nullopt for anything else (an error page, an empty or
// short reply, a stamp with other characters).
std::optional<QString> listStamp(const QString &text);

enum class Folder { Program, Data, KsData, ExamData };
struct Entry {
    int line = 0;          // 1-based, for the log
    Folder folder = Folder::Program;
    QString remoteStamp;   // columns 2-13
    QString fileName;      // column 14 on
};
std::vector<Entry> listEntries(const QString &text);

// The file's name here: as listed when it has a ".", else + ".mxy".
QString localName(const QString &fileName);
// The name on the server: the listed name without its last four characters
// when it has a "." (a dot and a three-letter extension), then + ".rar".
QString remoteName(const QString &fileName);
// A file is fetched when its local stamp is older (compared as text).
bool isOlder(const QString &localStamp, const QString &remoteStamp);
// A file's last change as a stamp (local time).
QString stampOf(const QDateTime &modified);

// ---- where an entry goes ---------------------------------------------------------------

// The folders and files an update must know.
struct Places {
    QString appPath;       // the program folder, no trailing separator
    QString dataDir;       // the data folder, with a trailing separator
    QString programFile;   // the running program's file
    QString updaterFile;   // the configured updater ("" when none)
};

enum class Refusal {
    None,
    BadName,      // a separator, "..", a drive, a control character, nothing
    Reserved,     // the program, the updater, ver.txt, the hand-over file, the lists
    Executable,   // a program's extension
    // What stands at the place keeps the entry out; unlike the refusals by
    // name, the list's file is then missing, as after a failed download.
    NotAFile,          // something other than a regular file (a link, a folder)
    ExecutableThere,   // an executable file
    Candidate,    // the candidate's own progress, lists, papers or settings
};

struct Target {
    QString path;       // where the file goes ("" when refused)
    Refusal refusal = Refusal::None;
    bool program = false;   // the program-file entry: goes to programFile + "_bak"
};

// The files in ksdata that hold what the candidate did: unit progress, paper
// history, favourites and wrong-question book (lists, flags, journals), the
// saved random papers and their journal, every paper's wrong list, the
// input-method setting and the recovery records of a practice and a paper.
// An update never replaces them, nor the copies of them kept aside when one
// was damaged (textfile::keepCopy's names), which may hold the only copy of
// the candidate's earlier progress.
QStringList candidateFiles(const QString &appPath);

// Whether a name alone may be written: a plain file name with no program's
// extension.
Refusal nameRefusal(const QString &name);
// Where an entry is written, or why it is not: the name rules, then what
// the folder already holds at that name.
Target targetOf(const Entry &entry, const Places &places);
// The same for every entry of a list: the reserved and the candidate's
// files are gathered once, so a list of many entries is sorted out quickly.
class Targets {
public:
    explicit Targets(const Places &places);
    Target of(const Entry &entry) const;

private:
    static QString pathKey(const QString &path);
    Places m_places;
    QSet<QString> m_reserved;
    QSet<QString> m_candidate;
    QSet<QString> m_candidateStems;   // a kept copy's file, without its extension
};
// At start: removes what a download killed in its commit left beside a file
// the update writes (textfile's leftovers), in every folder the update
// writes. The update's names are those of the lists it keeps (the one it
// downloaded into ksdata and the one installed in the data folder), with
// the hand-over file; nothing else there is touched.
void removeLeftovers(const Places &places);
// The folder an entry goes to (absolute, no trailing separator).
QString folderPath(Folder folder, const Places &places);
// The entry's folder as the server names it ("exceldata/", "ksdata/", "examdata/", "").
QString serverFolder(Folder folder, const QString &dataFolderName);

// The data folder's name: dataDir without the program folder and separators.
QString dataFolderName(const QString &appPath, const QString &dataDir);

// ---- the server ------------------------------------------------------------------------

// Paths on the update server, each segment percent-encoded.
QString listPath(const QString &subject, const QString &dataFolder);
QString filePath(const QString &subject, const QString &folder, const QString &remote);
QString bannerPath(const QString &brandTag);
// server (scheme, host and optional port) + an encoded path; an invalid URL
// when server is no http/https address with a host.
QUrl serverUrl(const QString &server, const QString &encodedPath);

// ---- what the candidate is told ----------------------------------------------------------

struct Outcome {
    int succeeded = 0;
    int attempted = 0;
    int refused = 0;   // refused for an unsafe name
    bool listInstalled = false;
    bool programDownloaded = false;
    QString programBak{};    // where the new program file lies
    QString updater{};       // the configured updater ("" when none)
    bool updaterUsable = false;
    bool overBudget = false;   // the rest was left once the update's total cap was spent
    qint64 budget = 0;         // that cap, in bytes
    int unfetched = 0;         // of the attempted: not fetched, or refused, for the total cap
    int notSaved = 0;          // of the attempted: arrived whole but could not be written
    QStringList notSavedNames{};   // the first of them, by their file names
    int inTheWay = 0;          // of the attempted: a link or a folder stands at the entry's place
    int executableThere = 0;   // of the attempted: an executable file stands there
    int tooLarge = 0;          // of the attempted: larger than kMaxFileBytes
    int noAnswer = 0;          // of the attempted: the server took the request but did not reply, or stopped, in time
    int candidate = 0;         // refused: one of the candidate's own files
    int reserved = 0;          // refused: a file of the program's own (the program, its lists, ver.txt)
    int programs = 0;          // refused: a name with a program's extension
};
// How many of the files that could not be written are named in the message.
inline constexpr int kNamedNotSaved = 3;
// The message at the end of an update.
QString outcomeText(const Outcome &o);

}  // namespace update
