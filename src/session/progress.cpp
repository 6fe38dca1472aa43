#include "session/progress.h"

#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace progress {

namespace {

bool writeFileLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (textfile::writeLines(path, lines)) return true;
    qWarning().noquote() << "progress: cannot write" << path;
    return false;
}

}  // namespace

QString readOneLine(const QString &path)
{
    if (path.isEmpty()) return {};
    return vb::Trim(textfile::readFirstLine(path).value_or(QString()));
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
    const qsizetype p = joined(list).indexOf(u'_' + code);
    return p < 0 ? 0 : int(p / 5) + 1;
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

ListState readList(const ListFiles &files)
{
    return {readOneLine(files.listPath), readOneLine(files.flagsPath)};
}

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
    const bool listOk = writeOneLine(files.listPath, s.list);
    const bool flagsOk = writeOneLine(files.flagsPath, padFlags(s.flags, s.list));
    return listOk && flagsOk;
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
    const bool listOk = writeOneLine(files.listPath, list);
    const bool flagsOk = writeOneLine(files.flagsPath, padFlags(flags, list));
    return listOk && flagsOk;
}

bool clearList(const ListFiles &files)
{
    const bool a = writeOneLine(files.listPath, QString());
    const bool b = writeOneLine(files.flagsPath, QString());
    return a && b;
}

QString reviewByPosition(const QString &flags, const std::vector<bool> &done)
{
    QString out = flags;
    for (size_t i = 0; i < done.size(); ++i)
        if (done[i]) out = setFlag(out, int(i) + 1);
    return out;
}

QString reviewNotReviewed(const QString &flags, const std::vector<bool> &done)
{
    QString out = flags;
    size_t question = 0;
    for (qsizetype c = 0; c < out.size() && question < done.size(); ++c) {
        if (out[c] != u'F') continue;
        if (done[question]) out[c] = u'T';
        ++question;
    }
    return out;
}

QStringList readUnitLines(const QString &appPath)
{
    QStringList out(kUnitLinesRead);
    const auto lines = textfile::readLines(bankfiles::ksDataFile(appPath, filenum::kUnitProgress));
    if (!lines) return out;
    for (int u = 0; u < kUnitLinesRead && u < lines->size(); ++u) out[u] = lines->at(u);
    return out;
}

bool writeUnitLines(const QString &appPath, const QStringList &lines, int unitCount)
{
    QStringList out;
    for (int u = 0; u < unitCount; ++u) out.append(u < lines.size() ? lines[u] : QString());
    return writeFileLines(bankfiles::ksDataFile(appPath, filenum::kUnitProgress), out);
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

PaperHistory PaperHistory::read(const QString &path)
{
    PaperHistory h;
    const auto lines = textfile::readLines(path);
    if (!lines) return h;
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

void PaperHistory::resetSlot(int slot)
{
    for (int part = 0; part < 3; ++part) {
        const int idx = slot * 3 + part;
        if (slot >= 0 && idx < kHistoryLines) m_lines[size_t(idx)] = neverExamined(idx + 1);
    }
}

bool PaperHistory::write(const QString &path, int triples) const
{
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
    return readOneLine(bankfiles::paperWrongFile(appPath, slot));
}

bool writePaperWrong(const QString &appPath, int slot, const QString &list)
{
    return writeOneLine(bankfiles::paperWrongFile(appPath, slot), list);
}

}  // namespace progress
