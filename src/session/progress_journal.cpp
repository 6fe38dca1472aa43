#include "session/progress.h"
#include "session/progress_internal.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace progress {

namespace {

// Something that is no file of ours stands where a journal goes, and
// cannot be cleared away (a folder).
bool journalBlocked(const QString &journal)
{
    return !journal.isEmpty() && !textfile::isLink(journal) && QFileInfo(journal).isDir();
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

}  // namespace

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
        // A candidate's state file is kept aside and written afresh; a set
        // file is the bank's, and a damaged bank is told as such.
        return mustBeText && setAsideDamaged(path);
    }
    return !QFileInfo::exists(path);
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
    // Whatever ends the save, a damaged file it kept aside is told.
    struct Tell {
        const std::vector<FileBytes> &files;
        bool saved = false;
        ~Tell()
        {
            for (const FileBytes &f : files) tellSetAside(f.path, saved);
            // A file read for the change and not written (a list moved away).
            tellSetAside(QString(), false);
        }
    } tell{files};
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
    tell.saved = true;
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
        const bool written = textfile::writeBytes(f.path, f.bytes);
        tellSetAside(f.path, written);
        if (!written) {
            reportWriteFailed(f.path);
            return false;
        }
    }
    dropJournal(journal);
    return true;
}

void recoverAtStartup(const QString &appPath)
{
    // A save killed inside its commit leaves its temporary file beside the
    // file: in the data folder a file the program writes there (the set
    // files of the assembled slots, the first-run flag, the installed list),
    // in ksdata a progress file or a journal. Nothing else there is the
    // program's to remove: the units' own bank files are never written.
    static const QRegularExpression paperWrong(QStringLiteral("^") + filenum::kPaperWrongPrefix
                                               + QStringLiteral("[0-9]{2}\\.mxy$"));
    // The numbered records of practices are rewritten the same way.
    static const QRegularExpression record(QStringLiteral("^") + filenum::kPracticeRecord
                                           + QStringLiteral("-[0-9]{4}\\.mxy$"));
    if (!ModData::DataDir.isEmpty()) {
        const QString &data = ModData::DataDir;
        QSet<QString> dataNames{QFileInfo(bankfiles::firstRunFile(data)).fileName(),
                                QFileInfo(bankfiles::bankVersionFile(data)).fileName()};
        for (int slot = 0; slot < setslot::kAssembled; ++slot)
            for (const QString &file : {bankfiles::setStepFile(data, slot), bankfiles::setTmFile(data, slot)})
                dataNames.insert(QFileInfo(file).fileName());
        textfile::removeLeftovers(data, [&dataNames](const QString &name) { return dataNames.contains(name); });
    }
    const QDir dir(bankfiles::ksDataDir(appPath));
    if (!dir.exists()) return;
    // The files the program writes in ksdata, and the journals of its changes.
    QStringList ksNames;
    for (const QString &number : {filenum::kImeFlag, filenum::kRandomPapers, filenum::kPaperHistory,
                                  filenum::kUnitProgress, filenum::kUpdateList, filenum::kFavouriteList,
                                  filenum::kFavouriteFlags, filenum::kWrongBookList, filenum::kWrongBookFlags,
                                  filenum::kBanner, filenum::kPracticeRecord, filenum::kPaperSitting})
        ksNames.append(number + bankfiles::kExtension);
    for (const QString &journal : {journalPath(favourites(appPath)), journalPath(wrongBook(appPath)), papersJournal(appPath)})
        ksNames.append(QFileInfo(journal).fileName());
    textfile::removeLeftovers(dir.path(), [&ksNames](const QString &name) {
        return ksNames.contains(name) || paperWrong.match(name).hasMatch() || record.match(name).hasMatch();
    });
    for (const ListFiles &files : {favourites(appPath), wrongBook(appPath)})
        replayJournal(journalPath(files), fileNames(files));
    settlePapers(appPath);
}


}  // namespace progress
