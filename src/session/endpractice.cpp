/*
 * Handles what only the end of a practice does beyond its saves: it picks the home page a set kind
 * returns to, decides whether to ask about a paper's wrong list, rewrites that list, and builds
 * the text shown when saves failed. Question states come from ModData's TmState, numbered from 1,
 * with the count taken from TmCount clamped to 0..kMaxTm.
 */
#include "session/endpractice.h"

#include "session/panelrules.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "base/codes.h"
#include "base/moddata.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace endpractice {

namespace {

// A negative or oversized TmCount is clamped, so the loops only read TmState slots 1..kMaxTm.
int questionCount() { return std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm); }
int16_t stateOf(int k) { return ModData::TmState[size_t(k)]; }

}  // namespace

int16_t returnPageFor(int setKind)
{
    switch (setKind) {
    case setkind::kWholeUnit:
    case setkind::kUnitNotLearned:
    case setkind::kUnitLearned: return homepage::kUnits;
    case setkind::kFavourites:
    case setkind::kFavouritesNotReviewed:
    case setkind::kFavouritesReviewed: return homepage::kFavourites;
    case setkind::kWrongBook:
    case setkind::kWrongBookNotReviewed:
    case setkind::kWrongBookReviewed: return homepage::kWrongBook;
    // Any other set kind, the paper kinds included, returns kNone.
    default: return homepage::kNone;
    }
}

bool someCorrect()
{
    for (int k = 1; k <= questionCount(); ++k)
        if (panelrules::isDone(stateOf(k))) return true;
    return false;
}

bool asksPaperWrong()
{
    return ModData::SetKind == setkind::kPaperWrong && someCorrect();
}

bool dropCorrectFromPaperWrong()
{
    // The callback returns the codes to keep, where codes[e-1] is entry e. An entry that no
    // question of the set came from is kept; an entry whose question k+1 is done is dropped.
    return progress::updatePaperWrong(ModData::AppPath, ModData::CurPaper, [](const QString &list) {
        const QList<int> entries = questionset::setEntries(list);
        const QStringList codes = question::codes(list);
        QString kept;
        for (int e = 1; e <= codes.size(); ++e) {
            const qsizetype k = entries.indexOf(e);   // question k + 1 came from entry e
            if (k >= 0 && panelrules::isDone(stateOf(int(k) + 1))) continue;
            kept += codes[e - 1];
        }
        return kept;
    });
}

QString endUnsavedTitle()
{
    return QStringLiteral("结束练习");
}

QString endUnsavedText(const EndFailure &f)
{
    using practicerecord::Held;
    // The box's prompt holds eight short lines; a longer text is cut off.
    QStringList what;
    if (!f.left.learned.isEmpty()) what << QStringLiteral("做对的题目");
    if (!f.left.marked.isEmpty() || !f.left.unmarked.isEmpty()) what << QStringLiteral("收藏的标记");
    if (!f.left.favReviewed.isEmpty()) what << QStringLiteral("收藏题目的复习标记");
    if (!f.left.wrongReviewed.isEmpty() || !f.left.wrongAdded.isEmpty()) what << QStringLiteral("错题本的复习标记");
    if (f.paperWrong) what << QStringLiteral("从错题记录中去掉答对的题目");
    QStringList then;
    // The line about what the record holds appears only when some changes were left unsaved.
    if (!f.left.empty()) {
        switch (f.held) {
        case Held::Current: then << QStringLiteral("未保存的已另行记下，下次启动时保存"); break;
        case Held::Older: then << QStringLiteral("只记下了较早的部分，下次启动时保存，其后的将丢失"); break;
        case Held::Nothing: then << QStringLiteral("未保存的将丢失"); break;
        }
    }
    if (f.paperWrong) then << QStringLiteral("错题记录不变");
    QString text = QStringLiteral("未能保存：") + what.join(u'、') + u'。';
    if (!f.reasons.isEmpty()) text += QStringLiteral("\r\n原因：") + f.reasons.join(QString());
    // Both buttons in one paragraph: the longest causes (files in the way in
    // a folder that cannot be written) take a third line of their own.
    text += QStringLiteral("\r\n点“确定”结束练习：") + then.join(u'；') + QStringLiteral("。点“取消”回到练习，稍后再试。");
    // Each further note goes on its own line, trimmed.
    for (const QString &more : f.also) text += QStringLiteral("\r\n") + more.trimmed();
    return text;
}

}  // namespace endpractice
