#include "session/progress.h"

#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QDebug>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace progress {

QString writeFailedText()
{
    return QStringLiteral("磁盘已满或文件夹无法写入，进度未能保存。");
}

namespace {

WriteFailedNotice &writeFailedNotice()
{
    static WriteFailedNotice n;
    return n;
}

// NoticeOnce: how many live, and the texts they hold back.
int &noticeOnceDepth()
{
    static int depth = 0;
    return depth;
}
QStringList &heldNotices()
{
    static QStringList held;
    return held;
}

void show(const QString &text)
{
    if (writeFailedNotice())
        writeFailedNotice()(text);
    else
        qWarning().noquote() << text;
}

// Something that is no file of ours stands where a journal goes, and
// cannot be cleared away (a folder).
bool journalBlocked(const QString &journal)
{
    return !journal.isEmpty() && !textfile::isLink(journal) && QFileInfo(journal).isDir();
}

// Something that is no file of ours stands at a progress file's place: a
// link (never written through), or what a reader refuses (a folder, a FIFO,
// a device, a file far past any progress file's size).
bool inTheWay(const QString &path)
{
    if (path.isEmpty()) return false;
    if (textfile::isLink(path)) return true;
    QFile probe;
    const textfile::ReadError e = textfile::openForRead(probe, path);
    if (e != textfile::ReadError::None) return e == textfile::ReadError::Damaged;
    // Or bytes that are not text: a NUL, a broken character.
    QByteArray bytes;
    return textfile::readOpened(probe, &bytes) == textfile::ReadError::Damaged || !textfile::isText(bytes);
}

// A file of ours stands at a progress file's place and cannot be opened for
// reading (its permissions): told as such, not as a full disk.
bool cannotOpen(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QFile probe;
    return textfile::openForRead(probe, path) == textfile::ReadError::Missing;
}

// Told once a run for each such journal.
void tellJournalBlocked(const QString &journal)
{
    static QSet<QString> told;
    if (told.contains(journal)) return;
    told.insert(journal);
    qWarning().noquote() << "progress: saving without the journal" << journal;
    notice(journalBlockedText(journal));
}

bool writeFileLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (textfile::writeLines(path, lines)) return true;
    reportWriteFailed(path);
    return false;
}

// A one-line file's bytes, as writeOneLine writes them.
QByteArray lineBytes(const QString &text)
{
    return textfile::encodeGbk(text) + "\r\n";
}

// readOneLine of a file's bytes.
QString firstLineOf(const QByteArray &bytes)
{
    return vb::Trim(textfile::splitLines(textfile::decodeGbk(bytes)).value(0));
}

bool putBack(const QString &path, const std::optional<QByteArray> &old)
{
    if (old) return textfile::writeBytes(path, *old);
    return QFile::remove(path) || !QFile::exists(path);
}

void dropJournal(const QString &journal)
{
    if (journal.isEmpty() || (!QFile::exists(journal) && !textfile::isLink(journal))) return;
    if (!QFile::remove(journal))
        qWarning().noquote() << "progress: cannot remove" << journal;
}

// A file name without a folder, as a journal names its files.
bool plainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
           && !name.contains(u'\\');
}

// The journal: "files" and their count, then for each file its name and
// byte count on one line, its bytes and a line end, then "end". Its files
// sit in its folder. A journal that begins "pair" holds two files.
QByteArray journalBytes(const std::vector<FileBytes> &files)
{
    QByteArray out = "files " + QByteArray::number(qsizetype(files.size())) + "\r\n";
    for (const FileBytes &f : files) {
        out += QFileInfo(f.path).fileName().toUtf8() + ' ' + QByteArray::number(f.bytes.size()) + "\r\n";
        out += f.bytes + "\r\n";
    }
    return out + "end\r\n";
}

// The journal's files; nullopt when it is missing, not whole, or names a
// file that is not one of `names`.
std::optional<std::vector<FileBytes>> readJournal(const QString &journal, const QStringList &names)
{
    const auto read = textfile::readBytes(journal);
    if (!read) return std::nullopt;
    const QByteArray &all = *read;
    qsizetype at = all.indexOf("\r\n");
    if (at < 0) return std::nullopt;
    const QByteArray head = all.left(at);
    int count = 0;
    if (head == "pair") {
        count = 2;
    } else if (head.startsWith("files ")) {
        bool ok = false;
        count = head.mid(6).toInt(&ok);
        if (!ok || count < 1 || count > names.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    at += 2;
    const QString dir = QFileInfo(journal).path() + u'/';
    std::vector<FileBytes> out(static_cast<size_t>(count));
    for (FileBytes &file : out) {
        const qsizetype eol = all.indexOf("\r\n", at);
        if (eol < 0) return std::nullopt;
        const QList<QByteArray> fields = all.mid(at, eol - at).split(' ');
        bool ok = false;
        const qsizetype size = fields.size() == 2 ? fields[1].toLongLong(&ok) : -1;
        const QString name = QString::fromUtf8(fields[0]);
        at = eol + 2;
        if (!ok || size < 0 || size > all.size() - at || !plainName(name) || !names.contains(name)
            || all.mid(at + size, 2) != "\r\n") return std::nullopt;
        file = {dir + name, all.mid(at, size)};
        at += size + 2;
    }
    if (all.mid(at) != "end\r\n") return std::nullopt;
    return out;
}

QStringList fileNames(const ListFiles &files)
{
    return {QFileInfo(files.listPath).fileName(), QFileInfo(files.flagsPath).fileName()};
}

}  // namespace

bool readOld(const QString &path, std::optional<QByteArray> &out, bool mustBeText)
{
    out.reset();
    textfile::ReadError error = textfile::ReadError::None;
    if (auto bytes = textfile::readBytes(path, &error)) {
        if (!mustBeText || textfile::isText(*bytes)) {
            out = std::move(*bytes);
            return true;
        }
        error = textfile::ReadError::Damaged;
    }
    if (error == textfile::ReadError::Damaged) {
        textfile::reportDamaged(path);
        return false;
    }
    return !QFileInfo::exists(path);
}

void setWriteFailedNotice(WriteFailedNotice notice)
{
    writeFailedNotice() = std::move(notice);
}

void reportWriteFailed(const QString &path)
{
    const QString text = writeFailedText(path);
    errorhook::raise(QStringLiteral("savefile"), errorhook::kPathAccess, text.simplified() + u' ' + path);
    notice(text);
}

void noticeWriteFailed()
{
    notice(writeFailedText());
}

QString writeFailedText(const QString &path)
{
    if (inTheWay(path)) return fileInTheWayText(path);
    if (cannotOpen(path)) return unreadableText(path);
    return writeFailedText();
}

QString unreadableText(const QString &path)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n无法读取，进度未能保存。\r\n"
                          "请检查该文件的读写权限后再试。")
        .arg(QFileInfo(path).fileName());
}

QString fileInTheWayText(const QString &path)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n不是本程序的文件，进度未能保存到该处。\r\n"
                          "请删除或移走它，以便保存进度。")
        .arg(QFileInfo(path).fileName());
}

void noticeWriteFailed(const QString &path)
{
    notice(writeFailedText(path));
}

void notice(const QString &text)
{
    if (noticeOnceDepth() == 0) {
        show(text);
        return;
    }
    if (!heldNotices().contains(text)) heldNotices().append(text);
}

NoticeOnce::NoticeOnce()
{
    ++noticeOnceDepth();
}

NoticeOnce::~NoticeOnce()
{
    if (--noticeOnceDepth() > 0) return;
    const QStringList held = std::exchange(heldNotices(), {});
    for (const QString &text : held) show(text);
}

QString journalBlockedText(const QString &journal)
{
    return QStringLiteral("\r\n进度文件夹 ksdata 中的 %1\r\n不是本程序的文件，无法用来保护保存。\r\n"
                          "进度仍照常保存；请删除或移走它，\r\n以免保存时断电丢失进度。")
        .arg(QFileInfo(journal).fileName());
}

bool writeBoth(const FileBytes &first, const FileBytes &second, const QString &journal, QString *failed)
{
    return writeAll({first, second}, journal, failed);
}

bool writeAll(const std::vector<FileBytes> &files, const QString &journal, QString *failed)
{
    QString unused;
    QString &failedPath = failed ? *failed : unused;
    failedPath.clear();
    // A change left half done by an earlier failure is completed first.
    QStringList names;
    for (const FileBytes &f : files) names.append(QFileInfo(f.path).fileName());
    if (!journal.isEmpty() && !replayJournal(journal, names)) return false;
    const bool blocked = journalBlocked(journal);
    const QString usedJournal = blocked ? QString() : journal;
    // The old bytes of every file, to put back when a later one fails. The
    // last one needs none, but one that cannot be read (damaged, or not to
    // be opened) reads as empty and is never written over either.
    std::vector<std::optional<QByteArray>> old(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (readOld(files[i].path, old[i], files[i].mustBeText)) continue;
        failedPath = files[i].path;
        return false;
    }
    for (const FileBytes &f : files) QDir().mkpath(QFileInfo(f.path).absolutePath());
    if (!usedJournal.isEmpty()) {
        const QString dir = QFileInfo(usedJournal).absolutePath();
        for (const FileBytes &f : files) {
            if (QFileInfo(f.path).absolutePath() != dir) {
                qWarning().noquote() << "progress: journal" << usedJournal << "not beside" << f.path;
                failedPath = f.path;
                return false;
            }
        }
        if (!textfile::writeBytes(usedJournal, journalBytes(files))) {
            failedPath = usedJournal;
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (textfile::writeBytes(files[i].path, files[i].bytes)) continue;
        failedPath = files[i].path;
        // Back to all old. Should even that fail, the journal stays and the
        // next read or start-up completes the change.
        bool restored = true;
        for (size_t j = i; j-- > 0;) restored = putBack(files[j].path, old[j]) && restored;
        if (restored) dropJournal(usedJournal);
        return false;
    }
    dropJournal(usedJournal);
    // Saved, but without the guard against a crash: the candidate should know.
    if (blocked) tellJournalBlocked(journal);
    return true;
}

bool replayJournal(const QString &journal, const QStringList &names)
{
    if (!QFile::exists(journal) && !textfile::isLink(journal)) return true;
    // A folder is no journal: nothing to replay, and nothing of ours to remove.
    if (journalBlocked(journal)) return true;
    const auto files = readJournal(journal, names);
    if (!files) {
        // Never written whole, so the change never began: all are as before.
        // One naming other files is not ours to replay.
        qWarning().noquote() << "progress: dropping incomplete or foreign journal" << journal;
        dropJournal(journal);
        return true;
    }
    for (const FileBytes &f : *files) {
        std::optional<QByteArray> now;
        if (readOld(f.path, now, f.mustBeText) && now == f.bytes) continue;
        if (!textfile::writeBytes(f.path, f.bytes)) {
            reportWriteFailed(f.path);
            return false;
        }
    }
    dropJournal(journal);
    return true;
}

void recoverAtStartup(const QString &appPath)
{
    const QDir dir(bankfiles::ksDataDir(appPath));
    if (!dir.exists()) return;
    // A save killed inside its commit leaves its temporary file beside the file.
    textfile::removeLeftovers(dir.path());
    for (const ListFiles &files : {favourites(appPath), wrongBook(appPath)})
        replayJournal(journalPath(files), fileNames(files));
    settlePapers(appPath);
}

QString readOneLine(const QString &path)
{
    if (path.isEmpty()) return {};
    const auto lines = textfile::readTextLines(path);
    return lines ? vb::Trim(lines->value(0)) : QString();
}

bool writeOneLine(const QString &path, const QString &text)
{
    return writeFileLines(path, {text});
}

QString joined(const QString &list)
{
    QString out;
    for (const QString &c : question::codes(list)) out += u'_' + c;
    return out;
}

int position(const QString &list, const QString &code)
{
    if (code.size() != 4) return 0;
    // Whole entries only: a search in the joined text could match across an
    // entry's edge when a damaged file holds "_" inside a code.
    return int(question::codes(list).indexOf(code)) + 1;
}

bool contains(const QString &list, const QString &code)
{
    return position(list, code) != 0;
}

QString padFlags(const QString &flags, const QString &list)
{
    const int n = question::codeCount(list);
    return flags.left(n).leftJustified(n, u'F');
}

QString setFlag(const QString &flags, int q, QChar mark)
{
    if (q < 1) return flags;
    QString out = flags.size() < q ? flags.leftJustified(q, u'F') : flags;
    out[q - 1] = mark;
    return out;
}

bool flagIsSet(const QString &flags, int q)
{
    return q >= 1 && q <= flags.size() && flags[q - 1] == u'T';
}

ListFiles favourites(const QString &appPath)
{
    return {bankfiles::ksDataFile(appPath, filenum::kFavouriteList),
            bankfiles::ksDataFile(appPath, filenum::kFavouriteFlags)};
}

ListFiles wrongBook(const QString &appPath)
{
    return {bankfiles::ksDataFile(appPath, filenum::kWrongBookList),
            bankfiles::ksDataFile(appPath, filenum::kWrongBookFlags)};
}

QString journalPath(const ListFiles &files)
{
    const QFileInfo list(files.listPath);
    return list.path() + u'/' + list.completeBaseName() + QStringLiteral(".jnl");
}

ListState readList(const ListFiles &files)
{
    const QString journal = journalPath(files);
    if (!replayJournal(journal, fileNames(files))) {
        // The files cannot take the last change yet; its journal holds it whole.
        if (const auto written = readJournal(journal, fileNames(files))) {
            ListState s;
            for (const FileBytes &f : *written) {
                const QString name = QFileInfo(f.path).fileName();
                if (name == QFileInfo(files.listPath).fileName()) s.list = firstLineOf(f.bytes);
                if (name == QFileInfo(files.flagsPath).fileName()) s.flags = firstLineOf(f.bytes);
            }
            return s;
        }
    }
    return {readOneLine(files.listPath), readOneLine(files.flagsPath)};
}

namespace {

bool writeList(const ListFiles &files, const QString &list, const QString &flags)
{
    if (files.listPath.isEmpty() || files.flagsPath.isEmpty()) return false;
    QString failed;
    if (writeBoth({files.listPath, lineBytes(list)}, {files.flagsPath, lineBytes(flags)}, journalPath(files),
                  &failed))
        return true;
    if (!failed.isEmpty()) reportWriteFailed(failed);
    return false;
}

}  // namespace

bool appendCodes(const ListFiles &files, const QStringList &codes)
{
    ListState s = readList(files);
    // A tail of 1-3 characters is no code; drop it so new codes stay aligned.
    s.list = s.list.left(question::codeCount(s.list) * 4);
    QSet<QString> present;
    for (const QString &c : question::codes(s.list)) present.insert(c);
    for (const QString &c : codes) {
        if (c.size() != 4 || present.contains(c)) continue;
        present.insert(c);
        s.list += c;
    }
    return writeList(files, s.list, padFlags(s.flags, s.list));
}

bool writeFlags(const ListFiles &files, const QString &flags)
{
    return writeList(files, readList(files).list, flags);
}

bool removeCodes(const ListFiles &files, const QStringList &codes)
{
    const ListState s = readList(files);
    const QSet<QString> gone(codes.begin(), codes.end());
    const QStringList entries = question::codes(s.list);
    QString list, flags;
    for (int k = 1; k <= entries.size(); ++k) {
        if (gone.contains(entries[k - 1])) continue;
        list += entries[k - 1];
        if (k <= s.flags.size()) flags += s.flags[k - 1];
    }
    return writeList(files, list, padFlags(flags, list));
}

bool clearList(const ListFiles &files)
{
    return writeList(files, QString(), QString());
}

bool keepOnly(const ListFiles &files, bool reviewed)
{
    const ListState s = readList(files);
    const QStringList entries = question::codes(s.list);
    QString list;
    for (int k = 1; k <= entries.size(); ++k)
        if (k <= s.flags.size() && flagIsSet(s.flags, k) == reviewed) list += entries[k - 1];
    return writeList(files, list, QString(question::codeCount(list), reviewed ? u'T' : u'F'));
}

bool updateUnitLine(const QString &appPath, int unit, int unitCount,
                    const std::function<QString(const QString &)> &change)
{
    if (unit < 0) return false;
    const QString path = bankfiles::ksDataFile(appPath, filenum::kUnitProgress);
    QStringList lines;
    if (QFile::exists(path)) {
        const auto read = textfile::readTextLines(path);
        if (!read) {
            // Writing now would put empty lines over the other units' progress.
            reportWriteFailed(path);
            return false;
        }
        lines = *read;
    }
    const int n = std::max({unitCount, int(lines.size()), unit + 1});
    while (lines.size() < n) lines.append(QString());
    lines[unit] = change(lines[unit]);
    return writeFileLines(path, lines);
}

QString PaperHistory::neverExamined(int lineNo)
{
    switch (lineNo % 3) {
    case 1: return QStringLiteral("您还未考试！");
    case 2: return QStringLiteral("0");
    default: return QStringLiteral("E");
    }
}

PaperHistory::PaperHistory()
{
    for (int k = 1; k <= kHistoryLines; ++k) m_lines[size_t(k - 1)] = neverExamined(k);
}

QString PaperHistory::path(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kPaperHistory);
}

namespace {

// The files a change of the saved papers writes: the saved papers, the
// history and the random rows' wrong lists.
QStringList paperFileNames()
{
    QStringList names{filenum::kRandomPapers + bankfiles::kExtension, filenum::kPaperHistory + bankfiles::kExtension};
    for (int row = 20; row <= 29; ++row) names.append(QFileInfo(bankfiles::paperWrongFile(QString(), row)).fileName());
    return names;
}

bool settlePapersIn(const QString &dir)
{
    return replayJournal(dir + u'/' + filenum::kRandomPapers + QStringLiteral(".jnl"), paperFileNames());
}

}  // namespace

QString papersJournal(const QString &appPath)
{
    return QFileInfo(bankfiles::ksDataFile(appPath, filenum::kRandomPapers)).path() + u'/' + filenum::kRandomPapers
           + QStringLiteral(".jnl");
}

bool settlePapers(const QString &appPath)
{
    return replayJournal(papersJournal(appPath), paperFileNames());
}

PaperHistory PaperHistory::read(const QString &path)
{
    PaperHistory h;
    settlePapersIn(QFileInfo(path).path());
    textfile::ReadError error = textfile::ReadError::None;
    const auto lines = textfile::readTextLines(path, &error);
    if (!lines) {
        if (error == textfile::ReadError::Damaged) textfile::reportDamaged(path);
        h.m_unreadable = error == textfile::ReadError::Damaged || QFileInfo::exists(path) || textfile::isLink(path);
        return h;
    }
    for (int k = 0; k < kHistoryLines && k < lines->size(); ++k) h.m_lines[size_t(k)] = lines->at(k);
    return h;
}

QString PaperHistory::line(int slot, int part) const
{
    const int idx = slot * 3 + part;
    if (slot < 0 || part < 0 || part > 2 || idx >= kHistoryLines) return {};
    return m_lines[size_t(idx)];
}

void PaperHistory::setTime(int slot, const QString &time)
{
    if (slot < 0 || slot * 3 >= kHistoryLines) return;
    m_lines[size_t(slot * 3)] = time;
}

bool PaperHistory::recordScore(int slot, double score)
{
    if (slot < 0 || slot * 3 + 1 >= kHistoryLines) return false;
    QString &best = m_lines[size_t(slot * 3 + 1)];
    if (!(score > vb::Val(best))) return false;
    best = scoreText(score);
    return true;
}

bool PaperHistory::write(const QString &path, int triples) const
{
    if (m_unreadable) {
        reportWriteFailed(path);
        return false;
    }
    if (!settlePapersIn(QFileInfo(path).path())) return false;
    QStringList out;
    const int n = std::clamp(triples * 3, 0, kHistoryLines);
    for (int k = 0; k < n; ++k) out.append(m_lines[size_t(k)]);
    return writeFileLines(path, out);
}

QString scoreText(double score)
{
    return QString::number(score, 'g', 15);
}

QString readPaperWrong(const QString &appPath, int slot)
{
    settlePapers(appPath);
    return readOneLine(bankfiles::paperWrongFile(appPath, slot));
}

bool writePaperWrong(const QString &appPath, int slot, const QString &list)
{
    if (!settlePapers(appPath)) return false;
    const QString path = bankfiles::paperWrongFile(appPath, slot);
    // Read though not used: what stands there unread (a FIFO, a file far past
    // any list's size) is not ours to write over.
    std::optional<QByteArray> old;
    if (!readOld(path, old)) {
        reportWriteFailed(path);
        return false;
    }
    return writeOneLine(path, list);
}

bool updatePaperWrong(const QString &appPath, int slot, const std::function<QString(const QString &)> &change)
{
    if (!settlePapers(appPath)) return false;
    const QString path = bankfiles::paperWrongFile(appPath, slot);
    std::optional<QByteArray> old;
    if (!readOld(path, old)) {   // read as empty, the list would be written over with nothing
        reportWriteFailed(path);
        return false;
    }
    return writeOneLine(path, change(old ? firstLineOf(*old) : QString()));
}

}  // namespace progress
