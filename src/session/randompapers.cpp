#include "session/randompapers.h"

#include "session/progress.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <vector>

namespace progress {

namespace {

QString randomFile(const QString &appPath)
{
    return bankfiles::ksDataFile(appPath, filenum::kRandomPapers);
}

QByteArray linesBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) out += textfile::encodeGbk(line) + "\r\n";
    return out;
}

// Every line of the saved papers; false when the file is there but cannot
// be read (the reader reported it).
bool readRandomLines(const QString &appPath, QStringList *lines)
{
    textfile::ReadError error = textfile::ReadError::None;
    const auto read = textfile::readTextLines(randomFile(appPath), &error);
    if (error == textfile::ReadError::Damaged) {
        textfile::reportDamaged(randomFile(appPath));
        return false;
    }
    *lines = read.value_or(QStringList());
    return true;
}

// The leading non-empty lines among the first 15.
QStringList savedPapers(const QStringList &lines)
{
    QStringList out;
    for (qsizetype k = 0; k < lines.size() && k < kRandomLinesRead; ++k) {
        if (vb::Trim(lines[k]).isEmpty()) break;
        out.append(lines[k]);
    }
    return out;
}

// The history; false when it is there but cannot be read (its reader
// reported it): it is never written over.
bool readHistory(const QString &appPath, PaperHistory *history)
{
    *history = PaperHistory::read(PaperHistory::path(appPath));
    return !history->unreadable();
}

// Rows 0-29 of the history, each row's three lines given by `row`, and one
// empty line.
QByteArray historyBytes(const std::function<QStringList(int row)> &row)
{
    QStringList out;
    for (int r = 0; r < kHistoryRowsRewritten; ++r) out += row(r);
    out.append(QString());
    return linesBytes(out);
}

QStringList triple(const PaperHistory &h, int row)
{
    return {h.line(row, 0), h.line(row, 1), h.line(row, 2)};
}

// A wrong list as it moves: its bytes as they are, an empty line when the
// file is missing (its path then added to `missing`). One that is there but
// cannot be read stops the change (false, reported and told): moved as
// empty, the list would be lost.
bool movedWrongList(const QString &appPath, int from, int to, std::vector<FileBytes> *files, QStringList *missing)
{
    const QString source = bankfiles::paperWrongFile(appPath, from);
    const bool there = QFileInfo::exists(source) || textfile::isLink(source);
    std::optional<QByteArray> bytes;
    if (!readOld(source, bytes)) {
        reportWriteFailed(source);
        return false;
    }
    if (!there && missing) missing->append(source);
    files->push_back({bankfiles::paperWrongFile(appPath, to), bytes.value_or(QByteArray("\r\n"))});
    return true;
}

bool writeChange(const QString &appPath, const std::vector<FileBytes> &files)
{
    QString failed;
    if (writeAll(files, papersJournal(appPath), &failed)) return true;
    if (!failed.isEmpty()) reportWriteFailed(failed);
    return false;
}

// The saved papers and the history, after settling a change left half done;
// false (the candidate told) when that cannot be done or a file that is
// there cannot be read.
bool readForChange(const QString &appPath, QStringList *lines, PaperHistory *history)
{
    if (!settlePapers(appPath)) return false;   // the journal's replay told it
    // A damaged file is kept aside and read as missing; the change then
    // writes it afresh.
    if (!readRandomLines(appPath, lines) && !setAsideDamaged(randomFile(appPath))) {
        noticeWriteFailed(randomFile(appPath));
        return false;
    }
    if (!readHistory(appPath, history) && !setAsideDamaged(PaperHistory::path(appPath))) {
        noticeWriteFailed(PaperHistory::path(appPath));
        return false;
    }
    return true;
}

}  // namespace

QStringList readRandomPapers(const QString &appPath)
{
    settlePapers(appPath);
    QStringList lines;
    readRandomLines(appPath, &lines);
    return savedPapers(lines);
}

bool addRandomPaper(const QString &appPath, const QString &codes, const QString &time, QStringList *missingWrongLists)
{
    if (missingWrongLists) missingWrongLists->clear();
    const UnsavedNotice told(appPath, QStringLiteral("新的随机试卷"));
    QStringList old;
    PaperHistory history;
    if (!readForChange(appPath, &old, &history)) return false;
    const int moved = std::min(int(savedPapers(old).size()), kRandomRowCount - 1);

    QStringList papers{codes};
    for (int k = 0; k < kRandomRowCount - 1; ++k) papers.append(old.value(k));
    std::vector<FileBytes> files{
        {randomFile(appPath), linesBytes(papers)},
        {PaperHistory::path(appPath), historyBytes([&](int r) {
             if (r < kFirstRandomRow) return triple(history, r);
             if (r == kFirstRandomRow) return QStringList{time, QStringLiteral("0"), QStringLiteral("E")};
             return triple(history, r - 1);
         })},
        {bankfiles::paperWrongFile(appPath, kFirstRandomRow), QByteArray("\r\n")},
    };
    for (int k = 1; k <= moved; ++k)
        if (!movedWrongList(appPath, kFirstRandomRow + k - 1, kFirstRandomRow + k, &files, missingWrongLists))
            return false;
    return writeChange(appPath, files);
}

bool deleteRandomPaper(const QString &appPath, int row, int count, QStringList *missingWrongLists)
{
    const int n = std::clamp(count, 0, kRandomLinesRead);
    const int last = kFirstRandomRow + n - 1;
    if (row < kFirstRandomRow || row > last) return false;
    QStringList lines;
    PaperHistory history;
    if (!readForChange(appPath, &lines, &history)) return false;
    // The rows the page counted, whatever the file holds now.
    QStringList papers = savedPapers(lines);
    while (papers.size() < n) papers.append(QString());
    papers = papers.mid(0, n);

    papers.removeAt(row - kFirstRandomRow);
    papers.append(QString());   // one empty line ends the file
    std::vector<FileBytes> files{
        {randomFile(appPath), linesBytes(papers)},
        {PaperHistory::path(appPath), historyBytes([&](int r) {
             return triple(history, r >= row && r < last ? r + 1 : r);
         })},
    };
    for (int i = row; i < last; ++i)
        if (!movedWrongList(appPath, i + 1, i, &files, missingWrongLists)) return false;
    return writeChange(appPath, files);
}

}  // namespace progress
