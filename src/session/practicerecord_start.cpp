// The start: the records that wait applied, and what it met told in one
// box; the texts the candidate is told of the records.
#include "session/practicerecord.h"
#include "session/practicerecord_internal.h"

#include "session/panelrules.h"
#include "session/papertable.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <set>

namespace practicerecord {

// What the candidate calls each group's changes.
QString namesOf(const std::vector<Group> &groups)
{
    QStringList names;
    for (Group g : groups) {
        switch (g) {
        case Group::Units: names << QStringLiteral("做对的题目"); break;
        case Group::Favourites: names << QStringLiteral("收藏的题目"); break;
        case Group::WrongBook: names << QStringLiteral("错题本"); break;
        }
    }
    return names.join(u'、');
}


QString savedNoticeText(const std::vector<Group> &applied)
{
    return QStringLiteral("上次未能保存的进度（") + namesOf(applied) + QStringLiteral("）现已保存。");
}

QString partlySavedNoticeText(const std::vector<Group> &applied)
{
    return QStringLiteral("上次未能保存的进度中，") + namesOf(applied)
           + QStringLiteral("现已保存，其余的仍已记下，以后会再保存。");
}

QString paperNoticeText()
{
    return QStringLiteral("上次的模拟考试没有交卷，本次考试未记录成绩。");
}

QString favouritesWaitText(const QStringList &unread, bool startCures)
{
    const QString text = QStringLiteral("\r\n上次未能保存的练习进度中有收藏或错题本的改动，\r\n它们保存之前不能清除。\r\n");
    if (unread.isEmpty()) return text + QStringLiteral("请检查进度文件夹 ksdata 能否写入后再试。");
    const QString files = QFileInfo(unread.front()).fileName()
                          + (unread.size() > 1 ? QStringLiteral(" 等 %1 个文件").arg(unread.size()) : QString());
    // Where the next start settles the records, checking the folder would
    // never let the clear through; where it cannot, a restart would not.
    if (!startCures)
        return text + QStringLiteral("进度文件夹 ksdata 中的 %1 无法读取，\r\n请检查该文件能否读取、ksdata 能否写入后再试。").arg(files);
    return text + QStringLiteral("进度文件夹 ksdata 中的 %1 无法读取，\r\n请重新启动本软件后再试。").arg(files);
}

QString handInWaitText(const std::vector<Group> &unsaved, const QStringList &reasons)
{
    QString text = QStringLiteral("\r\n") + namesOf(unsaved) + QStringLiteral("未能保存");
    if (!reasons.isEmpty()) text += QStringLiteral("（") + reasons.join(u'；') + QStringLiteral("）");
    return text + QStringLiteral("，\r\n已另行记下，下次启动本软件时会再保存。");
}


// What the start tells of a paper left between login and hand-in: nothing
// when its hand-in recorded it (killed just before the record went).
static QString recoverPaper(const QString &appPath)
{
    const QString file = paperPath(appPath);
    if (!isThere(file)) return {};
    textfile::ReadError error = textfile::ReadError::None;
    const auto bytes = textfile::readOwnBytes(file, &error);
    // The record is there from the login to the hand-in's end only: one that
    // cannot be read still says a paper was sat and not handed in. Told as it
    // is moved aside; where a folder that cannot be written keeps it, settled
    // in place as a whole one is, so that it is told once (at every start
    // while it cannot be rewritten either). A folder, a link or a FIFO of its
    // name is left alone.
    const auto damaged = [&](const QString &why) {
        if (!keepAside(file, why).isEmpty()) return paperNoticeText();
        const bool ours = QFileInfo(file).isFile() && !textfile::isLink(file);
        if (!ours || !isThere(file)) return QString();
        settlePaperRecord(file, QStringLiteral("0"));
        return paperNoticeText();
    };
    if (!bytes) return damaged(QStringLiteral("paper record cannot be read"));
    const auto lines = paperLines(*bytes);
    if (!lines) return damaged(QStringLiteral("paper record malformed"));
    // Handed in (its box told what was not saved), or told by a start before.
    const bool settled = lines->at(2) == QLatin1String(kPaperSettled);
    // A folder that takes no change of names keeps the record: it is told once.
    if (!QFile::remove(file) && isThere(file) && (settled || !settlePaperRecord(file, lines->at(1))))
        qWarning().noquote() << "practicerecord: cannot remove" << file;
    if (settled) return {};
    const progress::PaperHistory history = progress::PaperHistory::read(progress::PaperHistory::path(appPath));
    if (!lines->at(2).isEmpty() && history.time(lines->at(1).toInt()) == lines->at(2)) return {};
    return paperNoticeText();
}

static std::vector<Group> groupsOf(const std::set<Group> &groups)
{
    return {groups.begin(), groups.end()};
}

// The waiting records kept aside, in the candidate's words: what they were
// to save, that it could not be, and where their bytes are.
static QString keptRecordsText(const std::vector<KeptRecord> &kept, bool inPlace)
{
    std::set<Group> named;
    bool sameWhy = true;
    for (const KeptRecord &k : kept) {
        named.insert(k.named.begin(), k.named.end());
        sameWhy = sameWhy && k.why == kept.front().why;
    }
    QString what = QStringLiteral("上次未能保存的进度");
    if (!named.empty()) what += u'：' + namesOf(groupsOf(named));
    QString state = QStringLiteral("无法读取或已损坏");
    if (sameWhy) {
        switch (kept.front().why) {
        case KeptRecord::Damaged: state = QStringLiteral("已损坏"); break;
        case KeptRecord::Unreadable: state = QStringLiteral("无法读取"); break;
        case KeptRecord::OutsideTheBank: state = QStringLiteral("与现在的题库不符"); break;
        }
    }
    const bool many = kept.size() > 1;
    const QString files = QFileInfo(kept.front().file).fileName()
                          + (many ? QStringLiteral(" 等 %1 个文件").arg(kept.size()) : QString());
    const QString asides = QFileInfo(kept.front().aside).fileName() + (many ? QStringLiteral(" 等") : QString());
    if (inPlace) return QStringLiteral("进度文件夹 ksdata 中的 %1（%2）\r\n%3，未能保存，原样留在 ksdata 中。").arg(files, what, state);
    return QStringLiteral("进度文件夹 ksdata 中的 %1（%2）\r\n%3，未能保存，已原样保留为 %4。").arg(files, what, state, asides);
}

// The records kept aside told apart from those left in place.
static QStringList keptRecordsTexts(const std::vector<KeptRecord> &kept)
{
    std::vector<KeptRecord> aside, left;
    for (const KeptRecord &k : kept) (k.aside.isEmpty() ? left : aside).push_back(k);
    QStringList out;
    if (!aside.empty()) out << keptRecordsText(aside, false);
    if (!left.empty()) out << keptRecordsText(left, true);
    return out;
}


void recoverAtStartup(const QString &appPath, const std::vector<int> &unitQuestions)
{
    const progress::NoticeOnce once;
    Pass p;
    QStringList failed, reasons, texts;
    bool nested = false;
    {
        // What the saves meet is told in the start's own box, not apart.
        const progress::NoticeCapture capture;
        p = applyRecords(appPath, unitQuestions, -1, true);
        failed = capture.failedFiles();
        reasons = capture.reasons();
        texts = capture.texts();
        nested = capture.nested();
    }
    // One box for all the start found.
    QStringList told;
    if (p.applied && p.stillWaits) {
        QString text = partlySavedNoticeText(groupsOf(p.appliedGroups));
        if (!reasons.isEmpty())
            text += QStringLiteral("\r\n原因：") + reasons.first() + (reasons.size() > 1 ? QStringLiteral("等") : QString()) + u'。';
        told << text;
    } else if (p.applied) {
        told << savedNoticeText(groupsOf(p.appliedGroups));
    } else {
        if (p.stillWaits)
            report(QStringLiteral("practice records not saved, kept for the next save:"), bankfiles::ksDataDir(appPath));
        // Nothing saved: each failed file told as a save tells it, or passed
        // on to the capture around the start, which knows the folder's state.
        for (const QString &file : failed) {
            if (nested) progress::noticeWriteFailed(file);
            else told << progress::writeFailedText(file);
        }
    }
    told << keptRecordsTexts(p.keptAside);
    told << texts;
    if (const QString paper = recoverPaper(appPath); !paper.isEmpty()) told << paper;
    told.removeDuplicates();
    if (!told.isEmpty()) progress::notice(told.join(QStringLiteral("\r\n")));
}

}  // namespace practicerecord
