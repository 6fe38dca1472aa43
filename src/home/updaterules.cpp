/*
 * Parses the update list, decides where each entry's file may be written, builds the server paths
 * and URLs, and composes the closing message. Targets gathers case-folded path keys of the
 * reserved and the candidate's files once. Its of() then runs an entry through the name rules, the
 * reserved and candidate checks, and finally through what already stands on disk. removeLeftovers
 * reuses Targets on both kept lists to learn which names each written folder owns.
 */
#include "home/updaterules.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "session/practicerecord.h"
#include "session/progress.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QStringList>

namespace update {

namespace {

// Extensions of programs and scripts: never written by an update, wherever
// they go.
const char16_t *const kProgramExtensions[] = {u"exe", u"dll", u"com", u"bat", u"cmd", u"scr", u"msi", u"pif",
                                              u"cpl", u"vbs", u"ps1", u"sh", u"so", u"desktop", u"appimage"};

// Made absolute first, then cleaned, so "a/./b" and "a/b" give the same text; a relative path
// resolves against the current directory.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePath(const QString &a, const QString &b)
{
    // An empty side never matches, so an unset updater ("") never equals an entry's path.
    return !a.isEmpty() && !b.isEmpty() && cleanAbsolute(a).compare(cleanAbsolute(b), Qt::CaseInsensitive) == 0;
}

// The name the list gives the program file: its own name with ".exe", not doubled.
QString programEntryName(const QString &programFile)
{
    const QString name = QFileInfo(programFile).fileName();
    // "prog" gives "prog.exe"; "Prog.EXE" stays as it is, because the test ignores case.
    return name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".exe");
}

// Files the update writes itself, or that run: no entry may name them.
QStringList reservedPaths(const Places &p)
{
    // For programFile "/app/prog" this is "/app/prog.exe_bak", while programFile + kProgramSuffix
    // is "/app/prog_bak"; both are reserved because they differ when the file lacks ".exe".
    const QString bak = p.appPath + QLatin1Char('/') + programEntryName(p.programFile) + kProgramSuffix;
    // Empty entries such as an unset updaterFile are dropped by the Targets constructor.
    return {bankfiles::verFile(p.appPath),
            p.appPath + QLatin1Char('/') + kHandOverFile,
            p.programFile,
            p.programFile + kProgramSuffix,
            bak,
            bankfiles::bankVersionFile(p.dataDir),
            bankfiles::ksDataFile(p.appPath, filenum::kUpdateList),
            p.appPath + QLatin1Char('/') + kDefaultUpdaterName,
            p.updaterFile};
}

bool hasProgramExtension(const QString &name)
{
    // Only the last extension counts: "notes.exe.txt" passes and "a.tar.sh" is caught; a name with
    // no dot never is.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QString ext = name.mid(dot + 1).toLower();
    for (const char16_t *e : kProgramExtensions)
        if (ext == QStringView(e)) return true;
    return false;
}

// Each segment is percent-encoded on its own, so a "/" or "?" inside a subject cannot add a
// segment or a query. Empty segments are dropped, e.g. {"up", "", "a b"} gives "/up/a%20b".
QString encodedPath(const QStringList &segments)
{
    QString path;
    for (const QString &s : segments) {
        if (s.isEmpty()) continue;
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(s));
    }
    return path;
}

}  // namespace

// ---- the list ------------------------------------------------------------------------

std::optional<QString> listStamp(const QString &text)
{
    // Only the first line is read; surrounding spaces are allowed, and the length and "20" tests
    // come before the per-character digit test.
    const QStringList lines = textfile::splitLines(text);
    if (lines.isEmpty()) return std::nullopt;
    const QString first = lines.first().trimmed();
    if (first.size() != 12 || !first.startsWith(QStringLiteral("20"))) return std::nullopt;
    for (QChar c : first)
        if (c < u'0' || c > u'9') return std::nullopt;
    return first;
}

// Line numbers count every line from 1, the stamp and blank lines included, so they match the file
// as read.
std::vector<Entry> listEntries(const QString &text)
{
    std::vector<Entry> entries;
    Folder folder = Folder::Program;
    const QStringList lines = textfile::splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = vb::Trim(lines[i]);
        // More than 18 characters means at least one code, twelve stamp and six name characters;
        // this same test skips the stamp line.
        if (line.size() <= 18 || line.startsWith(QStringLiteral("20"))) continue;
        switch (line[0].unicode()) {
        case u'D': folder = Folder::Data; break;
        case u'K': folder = Folder::KsData; break;
        case u'E': folder = Folder::ExamData; break;
        case u'M': folder = Folder::Program; break;
        default: break;   // keeps the folder before it
        }
        // The first character is dropped even when it is no known code. The stamp is not checked
        // for digits here; isOlder compares it as text.
        entries.push_back({i + 1, folder, line.mid(1, 12), line.mid(13)});
    }
    return entries;
}

QString localName(const QString &fileName)
{
    // "bank" gets bankfiles::kExtension appended; "bank.txt" stays as listed.
    return fileName.contains(QLatin1Char('.')) ? fileName : fileName + bankfiles::kExtension;
}

QString remoteName(const QString &fileName)
{
    const QString rar = QStringLiteral(".rar");
    // "bank.mxy" gives "bank.rar" and "bank" gives "bank.rar". qMax keeps a name of three or fewer
    // characters with a dot from a negative count: "a.b" gives ".rar".
    return fileName.contains(QLatin1Char('.')) ? fileName.left(qMax<qsizetype>(0, fileName.size() - 4)) + rar
                                               : fileName + rar;
}

bool isOlder(const QString &localStamp, const QString &remoteStamp)
{
    // Text order equals time order only for equal-length digit stamps; kMissingStamp starts
    // "1900", so it sorts before every "20" list stamp.
    return localStamp < remoteStamp;
}

QString stampOf(const QDateTime &modified)
{
    // Minute resolution in local time; a file whose stamp equals the server's is not older and is
    // not fetched.
    return modified.toLocalTime().toString(QStringLiteral("yyyyMMddHHmm"));
}

// ---- where an entry goes ---------------------------------------------------------------

QStringList candidateFiles(const QString &appPath)
{
    // Each of the two lists adds three paths, then seven fixed files, then slots 0 to 99: 113
    // paths in all.
    QStringList files;
    for (const progress::ListFiles &list : {progress::favourites(appPath), progress::wrongBook(appPath)})
        files << list.listPath << list.flagsPath << progress::journalPath(list);
    files << bankfiles::ksDataFile(appPath, filenum::kUnitProgress) << progress::PaperHistory::path(appPath)
          << bankfiles::ksDataFile(appPath, filenum::kRandomPapers) << progress::papersJournal(appPath)
          << bankfiles::ksDataFile(appPath, filenum::kImeFlag) << practicerecord::path(appPath)
          << practicerecord::paperPath(appPath);
    for (int slot = 0; slot <= 99; ++slot) files << bankfiles::paperWrongFile(appPath, slot);
    return files;
}

Refusal nameRefusal(const QString &name)
{
    // Any ".." is refused, even inside "a..b"; "\\" and ":" are refused on every platform.
    if (name.isEmpty() || name == u"." || name.contains(QStringLiteral(".."))) return Refusal::BadName;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return Refusal::BadName;
    }
    // Tested last, so a name both malformed and executable is told as BadName.
    if (hasProgramExtension(name)) return Refusal::Executable;
    return Refusal::None;
}

QString folderPath(Folder folder, const Places &places)
{
    switch (folder) {
    // cleanPath drops dataDir's trailing separator, matching the other folders.
    case Folder::Data: return QDir::cleanPath(places.dataDir);
    case Folder::KsData: return QDir::cleanPath(bankfiles::ksDataDir(places.appPath));
    case Folder::ExamData: return QDir::cleanPath(bankfiles::examDataDir(places.appPath));
    case Folder::Program: break;
    }
    // Program, and any value the switch does not list, falls back to the program folder.
    return QDir::cleanPath(places.appPath);
}

void removeLeftovers(const Places &places)
{
    // Keys are cleaned folder paths; the names are kept as written, not case-folded.
    QHash<QString, QSet<QString>> own;   // folder: the names written there
    // The hand-over file is owned even when neither list names it.
    own[QDir::cleanPath(places.appPath)].insert(kHandOverFile);
    const Targets targets(places);
    for (const QString &list : {bankfiles::ksDataFile(places.appPath, filenum::kUpdateList),
                                bankfiles::bankVersionFile(places.dataDir)}) {
        textfile::ReadError error = textfile::ReadError::None;
        const auto bytes = textfile::readBytes(list, &error);
        // A missing, unreadable or oversized list is skipped; the other still contributes its
        // names.
        if (!bytes || bytes->size() > kMaxListBytes) continue;
        for (const Entry &e : listEntries(textfile::decodeGbk(*bytes))) {
            // Refused entries carry an empty path and own nothing, so leftovers beside them stay.
            // The program entry yields programFile + "_bak", owned in the program file's folder.
            const Target t = targets.of(e);
            if (t.path.isEmpty()) continue;
            const QFileInfo f(t.path);
            own[QDir::cleanPath(f.absolutePath())].insert(f.fileName());
        }
    }
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        const QSet<QString> names = it.value();
        // The names are captured by value, so the predicate holds its own copy for textfile to ask
        // which names belong to the update.
        textfile::removeLeftovers(it.key(), [names](const QString &name) { return names.contains(name); });
    }
}

QString serverFolder(Folder folder, const QString &dataFolderName)
{
    switch (folder) {
    // dataFolderName has no separators, so exactly one "/" ends the result.
    case Folder::Data: return dataFolderName + QLatin1Char('/');
    case Folder::KsData: return QStringLiteral("ksdata/");
    case Folder::ExamData: return QStringLiteral("examdata/");
    case Folder::Program: break;
    }
    // Program files sit directly under the subject on the server: filePath then gets an empty
    // folder.
    return QString();
}

Targets::Targets(const Places &places) : m_places(places)
{
    // Empty paths are skipped, so an unset updater adds no key.
    for (const QString &p : reservedPaths(places))
        if (!p.isEmpty()) m_reserved.insert(pathKey(p));
    for (const QString &p : candidateFiles(places.appPath)) {
        // Both the full path and its folder + completeBaseName are kept: the stem lets of() catch
        // a kept copy of a candidate file, whatever extension the copy carries.
        m_candidate.insert(pathKey(p));
        const QFileInfo f(p);
        m_candidateStems.insert(pathKey(f.absolutePath() + QLatin1Char('/') + f.completeBaseName()));
    }
}

QString Targets::pathKey(const QString &path)
{
    // Case-folding makes every set lookup ignore case, so "KSDATA/X" and "ksdata/x" hit the same
    // key.
    return cleanAbsolute(path).toCaseFolded();
}

// Order matters: BadName ends at once; the program entry skips the reserved, candidate and
// extension tests; other entries go Reserved, then Candidate, then Executable; all then face the
// updater, link and executable-on-disk tests.
Target Targets::of(const Entry &entry) const
{
    Target t;
    const QString name = localName(entry.fileName);
    const Refusal byName = nameRefusal(name);
    if (byName == Refusal::BadName) {
        t.refusal = byName;
        return t;
    }
    // Only in the program folder; the same name in the data folder is an ordinary entry and is
    // later refused as Executable.
    t.program = entry.folder == Folder::Program
                && name.compare(programEntryName(m_places.programFile), Qt::CaseInsensitive) == 0;
    QString path;
    if (t.program) {
        path = m_places.programFile + kProgramSuffix;
    } else {
        path = folderPath(entry.folder, m_places) + QLatin1Char('/') + name;
        const QString key = pathKey(path);
        if (m_reserved.contains(key)) {
            t.refusal = Refusal::Reserved;
            return t;
        }
        // Empty unless the name is a kept copy's name; its stem is then looked up among the
        // candidate stems of the same folder.
        const QString keptStem = textfile::keptStemOf(name.toCaseFolded());
        // isRecordName catches ksdata record files beyond the fixed candidate list.
        if (m_candidate.contains(key) || (entry.folder == Folder::KsData && practicerecord::isRecordName(name))
            || (!keptStem.isEmpty()
                && m_candidateStems.contains(pathKey(folderPath(entry.folder, m_places) + QLatin1Char('/') + keptStem)))) {
            t.refusal = Refusal::Candidate;
            return t;
        }
        // Applied only after the reserved and candidate checks, so a reserved ".exe" is counted as
        // Reserved.
        if (byName != Refusal::None) {
            t.refusal = byName;
            return t;
        }
    }
    // Also checked for the program entry, so an updater configured at programFile + "_bak" is
    // never overwritten.
    if (samePath(path, m_places.updaterFile)) {
        t.refusal = Refusal::Reserved;
        return t;
    }
    // Only a regular file is replaced, never what a link points to.
    const QFileInfo there(path);
    // A link is refused even when it points to a regular file; a path with nothing there passes.
    if (textfile::isLink(path) || (there.exists() && !there.isFile())) {
        t.refusal = Refusal::NotAFile;
        return t;
    }
    // The program entry is exempt, so an executable already at its "_bak" place does not keep it
    // out.
    if (!t.program && there.isExecutable()) {
        t.refusal = Refusal::ExecutableThere;
        return t;
    }
    t.path = path;
    return t;
}

Target targetOf(const Entry &entry, const Places &places)
{
    // Rebuilds every set per call, the 113 candidate paths included; a loop over a list uses
    // Targets directly.
    return Targets(places).of(entry);
}

QString dataFolderName(const QString &appPath, const QString &dataDir)
{
    // With appPath "/app" and dataDir "/app/exceldata/", the rest is "/exceldata/", giving
    // "exceldata"; a nested "/app/a/b/" gives "ab". startsWith is case-sensitive, and an unrelated
    // dataDir yields its last directory name.
    QString rest = dataDir.startsWith(appPath) ? dataDir.mid(appPath.size()) : QDir(dataDir).dirName();
    rest.remove(QLatin1Char('/'));
    rest.remove(QLatin1Char('\\'));
    return rest;
}

// ---- the server ----------------------------------------------------------------------------

QString listPath(const QString &subject, const QString &dataFolder)
{
    // An empty dataFolder segment is dropped, e.g. "/up/qhyf/<subject>/<list name>.txt".
    return encodedPath({QStringLiteral("up"), QStringLiteral("qhyf"), subject, dataFolder,
                        filenum::kUpdateList + QStringLiteral(".txt")});
}

QString filePath(const QString &subject, const QString &folder, const QString &remote)
{
    QStringList segments{QStringLiteral("up"), QStringLiteral("qhyf"), subject};
    // folder is "" or ends with "/"; after "\\" becomes "/", each part of folder and name becomes
    // its own encoded segment.
    QString rest = folder + remote;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    segments += rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return encodedPath(segments);
}

QString bannerPath(const QString &brandTag)
{
    // The brand tag is one encoded segment, so it cannot reach outside "/up/ad/".
    return encodedPath({QStringLiteral("up"), QStringLiteral("ad"), brandTag, filenum::kBanner + QStringLiteral(".rar")});
}

QUrl serverUrl(const QString &server, const QString &encodedPath)
{
    // StrictMode turns any malformed setting into an invalid URL, which the scheme and host test
    // then rejects.
    QUrl url(server.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return {};
    // Replaces any path the setting carried; the query and fragment are cleared too, so only the
    // server's own address parts remain.
    url.setPath(encodedPath, QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// ---- what the candidate is told --------------------------------------------------------------

QString outcomeText(const Outcome &o)
{
    QString text = QStringLiteral("已更新%1/%2文件").arg(o.succeeded).arg(o.attempted);
    // Attempts not explained by a counted reason. Example: attempted 10, succeeded 6, notSaved 1,
    // noAnswer 2 gives failed 1, told as a plain download failure beside the named reasons.
    const int failed =
        o.attempted - o.succeeded - o.notSaved - o.unfetched - o.inTheWay - o.executableThere - o.tooLarge - o.noAnswer;
    // Three outcomes: any shortfall keeps the bank version; all files written but the list not
    // saved; or everything done.
    if (o.attempted > o.succeeded) {
        if (failed > 0) text += QStringLiteral("，%1个文件下载失败").arg(failed);
        if (o.noAnswer > 0) text += QStringLiteral("，%1个文件下载失败：升级服务器没有及时回复").arg(o.noAnswer);
        if (o.tooLarge > 0)
            text += QStringLiteral("，%1个文件大于%2MB，未下载").arg(o.tooLarge).arg(kMaxFileBytes / (1024 * 1024));
        if (o.notSaved > 0) {
            QString names = o.notSavedNames.join(u'、');
            // notSavedNames holds at most kNamedNotSaved names, so with notSaved 5 and three names
            // the list is marked as partial.
            if (o.notSaved > o.notSavedNames.size()) names += QStringLiteral("等");
            text += QStringLiteral("，%1个文件下载后未能保存（%2）").arg(QString::number(o.notSaved), names);
        }
        text += QStringLiteral("，题库版本不变。请重新打开软件后再次升级！");
    } else if (!o.listInstalled) {
        text += QStringLiteral("，新的文件清单未能保存，题库版本不变。请重新打开软件后再次升级！");
    } else {
        text += QStringLiteral("。请重新打开软件！");
    }
    if (o.overBudget) {
        const qint64 mb = o.budget / (1024 * 1024);
        text += o.unfetched > 0 ? QStringLiteral("\r\n本次升级的文件总量超过%1MB，其余%2个文件未下载。").arg(mb).arg(o.unfetched)
                                : QStringLiteral("\r\n本次升级的文件总量超过%1MB，其余文件未下载。").arg(mb);
    }
    // The refusal lines follow whatever the result, each on a new line.
    if (o.refused > 0) text += QStringLiteral("\r\n有%1个文件的名称不安全，已跳过。").arg(o.refused);
    if (o.programs > 0) text += QStringLiteral("\r\n有%1个文件是可执行程序，升级不会下载，已跳过。").arg(o.programs);
    if (o.inTheWay > 0) text += QStringLiteral("\r\n有%1个文件的位置被链接或文件夹占用，未能替换。").arg(o.inTheWay);
    if (o.executableThere > 0)
        text += QStringLiteral("\r\n有%1个文件的位置已有可执行文件，未能替换。").arg(o.executableThere);
    if (o.reserved > 0)
        text += QStringLiteral("\r\n有%1个文件是本程序自己的文件，升级不会替换，已跳过。").arg(o.reserved);
    if (o.candidate > 0)
        text += QStringLiteral("\r\n有%1个文件是考生自己的练习记录，升级不会替换，已跳过。").arg(o.candidate);
    // Three cases: the updater will install it; no updater is set, so the saved path is shown; or
    // the updater cannot run, and both paths are shown.
    if (o.programDownloaded) {
        const QString bak = QDir::toNativeSeparators(o.programBak);
        if (o.updaterUsable)
            text += QStringLiteral("\r\n新版程序将在软件退出后由升级程序安装。");
        else if (o.updater.isEmpty())
            text += QStringLiteral("\r\n新版程序已保存为“%1”，请在退出后用它替换本程序。").arg(bak);
        else
            text += QStringLiteral("\r\n升级程序“%1”无法运行，新版程序已保存为“%2”。")
                        .arg(QDir::toNativeSeparators(o.updater), bak);
    }
    return text;
}

}  // namespace update
