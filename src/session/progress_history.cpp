/*
 * Keeps the paper history as 100 lines, three per slot (time, best score, a third line), starting
 * from the never-examined values. Reading and writing both first replay the saved-papers journal
 * in the file's folder, so a half-done change of the saved papers is neither read nor written
 * over. A history that exists but cannot be read is marked unreadable; write then keeps a damaged
 * one aside or refuses. A best score only ever rises.
 */
#include "session/progress.h"
#include "session/progress_internal.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QFileInfo>
#include <algorithm>

namespace progress {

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
    // Rows 20 to 29 only; just the file name is kept, since a journal names files in its own
    // folder.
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
    // The result is not checked: a journal that cannot yet be replayed still lets the current file
    // be read.
    settlePapersIn(QFileInfo(path).path());
    textfile::ReadError error = textfile::ReadError::None;
    const auto lines = textfile::readTextLines(path, &error);
    if (!lines) {
        if (error == textfile::ReadError::Damaged) textfile::reportDamaged(path);
        else h.m_notOpened = true;
        // A missing file is notOpened but not unreadable; a damaged file, anything else standing
        // at the path, or a link is unreadable.
        h.m_unreadable = error == textfile::ReadError::Damaged || QFileInfo::exists(path) || textfile::isLink(path);
        return h;
    }
    // A shorter file leaves the remaining lines at their defaults; lines past 100 are ignored.
    for (int k = 0; k < kHistoryLines && k < lines->size(); ++k) h.m_lines[size_t(k)] = lines->at(k);
    return h;
}

QString PaperHistory::line(int slot, int part) const
{
    const int idx = slot * 3 + part;
    // Slot 33 has only part 0 (index 99); parts 1 and 2 give index 100 and up, so "".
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
    // A score equal to the best is not recorded, nor is a NaN score, since both comparisons are
    // false.
    if (!(score > vb::Val(best))) return false;
    best = scoreText(score);
    return true;
}

bool PaperHistory::write(const QString &path, int triples) const
{
    // A damaged history is kept aside and these lines written afresh.
    if (m_unreadable && !setAsideDamaged(path)) {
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
    // 15 significant digits give plain decimals: 97.5 becomes "97.5", and 100 becomes "100".
    return QString::number(score, 'g', 15);
}


}  // namespace progress
