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
#include <functional>
#include <vector>

namespace endpractice {

namespace {

int questionCount() { return std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm); }
int16_t stateOf(int k) { return ModData::TmState[size_t(k)]; }

bool isFavouriteKind(int kind)
{
    return kind == setkind::kFavourites || kind == setkind::kFavouritesNotReviewed
           || kind == setkind::kFavouritesReviewed;
}

// The codes of the questions whose state passes `test`.
QStringList codesWhere(const std::function<bool(int)> &test)
{
    QStringList out;
    for (int k = 1; k <= questionCount(); ++k)
        if (test(stateOf(k))) out.append(question::codeText(ModData::TmCode[size_t(k)]));
    return out;
}

// Whole unit: the flag of each question of the set from its state. Flags
// past the set stay: a paper table whose count for the unit is damaged or
// was lowered gives a shorter set, and must not cost the learner them.
bool saveWholeUnit()
{
    return progress::updateUnitLine(ModData::AppPath, ModData::SetIndex, ModData::UnitCount,
                                    [](const QString &old) {
                                        QString line = old;
                                        for (int k = 1; k <= questionCount(); ++k)
                                            line = progress::setFlag(line, k, panelrules::isDone(stateOf(k)) ? u'T' : u'F');
                                        return line;
                                    });
}

// A unit's not-learned questions: each one done correctly becomes learned.
bool saveNotLearned()
{
    return progress::updateUnitLine(ModData::AppPath, ModData::CurPaper, ModData::UnitCount,
                                    [](const QString &old) {
                                        QString line = old;
                                        for (int k = 1; k <= questionCount(); ++k) {
                                            if (!panelrules::isDone(stateOf(k))) continue;
                                            const int q = question::numberInUnit(ModData::TmCode[size_t(k)]);
                                            line = progress::setFlag(line, q);
                                        }
                                        return line;
                                    });
}

// Reviewed flags. The set was built from the entries of `sub` (every entry,
// or those not yet reviewed); question k's entry is found through the set's
// entries (by its code, so a retry, which finds the flags a first try set,
// still finds each question's own entry) and its flag becomes "T" when it
// was done correctly.
bool saveReviewed(const progress::ListFiles &files, bool notReviewedOnly)
{
    const progress::ListState s = progress::readList(files);
    const QStringList codes = question::codes(s.list);
    QString sub;
    QList<int> position;   // entry of the whole list behind each entry of sub
    for (int e = 1; e <= codes.size(); ++e) {
        if (notReviewedOnly && progress::flagIsSet(s.flags, e)) continue;
        sub += codes[e - 1];
        position.append(e);
    }
    const QList<int> entries = questionset::setEntries(sub);
    QString flags = s.flags;
    for (int k = 1; k <= entries.size(); ++k) {
        const int e = entries[k - 1];
        if (e >= 1 && e <= position.size() && panelrules::isDone(stateOf(k)))
            flags = progress::setFlag(flags, position[e - 1]);
    }
    return progress::writeFlags(files, flags);
}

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
    default: return homepage::kNone;
    }
}

bool someCorrect()
{
    for (int k = 1; k <= questionCount(); ++k)
        if (panelrules::isDone(stateOf(k))) return true;
    return false;
}

bool Saver::run()
{
    using namespace ModData;
    const QString appPath = AppPath;
    const bool correct = someCorrect();
    const std::function<bool()> steps[] = {
        // Unit progress.
        [&] {
            if (!correct) return true;
            if (SetKind == setkind::kWholeUnit) return saveWholeUnit();
            if (SetKind == setkind::kUnitNotLearned) return saveNotLearned();
            return true;
        },
        // Reviewed flags.
        [&] {
            if (!correct) return true;
            switch (SetKind) {
            case setkind::kFavourites: return saveReviewed(progress::favourites(appPath), false);
            case setkind::kFavouritesNotReviewed: return saveReviewed(progress::favourites(appPath), true);
            case setkind::kWrongBook: return saveReviewed(progress::wrongBook(appPath), false);
            case setkind::kWrongBookNotReviewed: return saveReviewed(progress::wrongBook(appPath), true);
            default: return true;
            }
        },
        // Questions marked in this practice join the favourites (a practice
        // of the favourites adds none: its marks are the favourites).
        [&] {
            if (isFavouriteKind(SetKind)) return true;
            return progress::appendCodes(progress::favourites(appPath), codesWhere(panelrules::isMarked));
        },
        // Unmarked questions leave them.
        [&] { return progress::removeCodes(progress::favourites(appPath), codesWhere(panelrules::isUnmarked)); },
    };
    for (const auto &step : steps)
        if (!step()) return false;
    return true;
}

bool Saver::asksPaperWrong() const
{
    return ModData::SetKind == setkind::kPaperWrong && someCorrect();
}

bool Saver::dropCorrectFromPaperWrong()
{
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

QString endUnsavedText(Unsaved what, practicerecord::Held held)
{
    const QString back = QStringLiteral("点“取消”回到练习，稍后可再点“结束练习”重试。");
    if (what == Unsaved::PaperWrong)
        return QStringLiteral("\r\n本次答对的题目未能从“错题复习”中去掉，其余进度已保存。\r\n"
                              "点“确定”结束练习，这些题目仍留在错题记录中；")
               + back;
    switch (held) {
    case practicerecord::Held::Current:
        return QStringLiteral("\r\n本次练习的进度未能保存，但已另行记下。\r\n"
                              "点“确定”结束练习，下次启动本软件时会再保存记下的进度；")
               + back;
    case practicerecord::Held::Older:
        return QStringLiteral("\r\n本次练习的进度未能保存，只另行记下了较早的一部分。\r\n"
                              "点“确定”结束练习，下次启动本软件时会再保存记下的部分，其后的进度将丢失；")
               + back;
    case practicerecord::Held::Nothing: break;
    }
    return QStringLiteral("\r\n本次练习的进度未能保存。\r\n"
                          "点“确定”结束练习，未保存的进度（做对的题目、收藏的标记）将丢失；")
           + back;
}

}  // namespace endpractice
