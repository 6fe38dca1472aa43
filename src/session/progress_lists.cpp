#include "session/progress.h"
#include "session/progress_internal.h"

#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cctype>

namespace progress {

bool writeFileLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool written = textfile::writeLines(path, lines);
    tellSetAside(path, written);
    if (written) return true;
    reportWriteFailed(path);
    return false;
}

namespace {

// The lines of a file as bytes, without their line ends ({} when it cannot
// be read at all): what a damaged file still holds.
QList<QByteArray> rawLines(const QString &path)
{
    QFile f;
    QByteArray bytes;
    if (path.isEmpty() || textfile::openForRead(f, path) != textfile::ReadError::None
        || textfile::readOpened(f, &bytes) != textfile::ReadError::None)
        return {};
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.endsWith('\n')) lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

bool onlyFlags(const QByteArray &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return c == 'T' || c == 'F'; });
}

// The units' lines a damaged progress file still holds whole: a line of
// nothing but learned flags stays where it stood, any other line is empty,
// so the fresh file keeps what can still be read of the kept one.
QStringList readableFlagLines(const QString &kept)
{
    QStringList lines;
    for (const QByteArray &line : rawLines(kept)) lines.append(onlyFlags(line) ? QString::fromLatin1(line) : QString());
    return lines;
}

// What a damaged list or flags file still holds whole from its start: the
// question codes (four digits each) or the flags before the damage.
QString readablePrefix(const QString &path, bool codes)
{
    const QList<QByteArray> lines = rawLines(path);
    if (lines.isEmpty()) return {};
    const QByteArray &first = lines.first();
    qsizetype n = 0;
    while (n < first.size() && (codes ? std::isdigit(static_cast<unsigned char>(first[n])) != 0 : onlyFlags(first.mid(n, 1))))
        ++n;
    if (codes) n -= n % 4;
    return QString::fromLatin1(first.left(n));
}

// A one-line file's bytes, as writeOneLine writes them.
QByteArray lineBytes(const QString &text)
{
    return textfile::encodeGbk(text) + "\r\n";
}

}  // namespace

// readOneLine of a file's bytes.
QString firstLineOf(const QByteArray &bytes)
{
    return vb::Trim(textfile::splitLines(textfile::decodeGbk(bytes)).value(0));
}

QStringList fileNames(const ListFiles &files)
{
    return {QFileInfo(files.listPath).fileName(), QFileInfo(files.flagsPath).fileName()};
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
    // A damaged file gives what it still holds whole: the change is made to
    // that, and the save keeps the damaged file aside before writing.
    const auto read = [](const QString &path, bool codes) {
        textfile::ReadError error = textfile::ReadError::None;
        if (path.isEmpty()) return QString();
        const auto lines = textfile::readTextLines(path, &error);
        if (lines) return vb::Trim(lines->value(0));
        return error == textfile::ReadError::Damaged ? readablePrefix(path, codes) : QString();
    };
    return {read(files.listPath, true), read(files.flagsPath, false)};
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

bool changeList(const ListFiles &files, const std::function<ListState(const ListState &)> &change)
{
    const ListState s = change(readList(files));
    return writeList(files, s.list, s.flags);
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

QString keptOnly(const ListState &s, bool reviewed)
{
    const QStringList entries = question::codes(s.list);
    QString list;
    for (int k = 1; k <= entries.size(); ++k)
        if (k <= s.flags.size() && flagIsSet(s.flags, k) == reviewed) list += entries[k - 1];
    return list;
}

bool keepOnly(const ListFiles &files, bool reviewed)
{
    const QString list = keptOnly(readList(files), reviewed);
    return writeList(files, list, QString(question::codeCount(list), reviewed ? u'T' : u'F'));
}

bool updateUnitLine(const QString &appPath, int unit, int unitCount,
                    const std::function<QString(const QString &)> &change)
{
    if (unit < 0) return false;
    return updateUnitLines(appPath, std::max(unitCount, unit + 1), [&](QStringList &lines) {
        lines[unit] = change(lines[unit]);
    });
}

bool updateUnitLines(const QString &appPath, int unitCount, const std::function<void(QStringList &lines)> &change)
{
    const QString path = bankfiles::ksDataFile(appPath, filenum::kUnitProgress);
    QStringList lines;
    if (QFile::exists(path)) {
        const auto read = textfile::readTextLines(path);
        if (read) {
            lines = *read;
        } else if (setAsideDamaged(path)) {
            lines = readableFlagLines(keptCopyOf(path));
        } else {
            // Writing now would put empty lines over the other units' progress.
            reportWriteFailed(path);
            return false;
        }
    }
    const int n = std::max(unitCount, int(lines.size()));
    while (lines.size() < n) lines.append(QString());
    change(lines);
    return writeFileLines(path, lines);
}


}  // namespace progress
