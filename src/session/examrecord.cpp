#include "session/examrecord.h"

#include "session/examrules.h"
#include "session/panelrules.h"
#include "session/paperline.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QSet>
#include <algorithm>

namespace examrecord {

namespace {

int setCount() { return std::clamp(int(ModData::TmCount), 0, ModData::kMaxTm); }

QString setCodes()
{
    QString out;
    for (int k = 1; k <= setCount(); ++k) out += question::codeText(ModData::TmCode[size_t(k)]);
    return out;
}

// The favourites and the wrong-question book of a hand-in. What cannot be
// written now waits as a record: the candidate hears it is kept, not lost.
practicerecord::Kept saveLists(const practicerecord::Changes &changes, bool *favouritesWait)
{
    practicerecord::Kept kept = practicerecord::Kept::Lost;
    QStringList failed, told;
    {
        const progress::NoticeCapture capture;
        std::vector<practicerecord::Group> unsaved;
        kept = practicerecord::saveChanges(changes, &unsaved, favouritesWait);
        failed = capture.failedFiles();
        told = capture.texts();
        if (kept == practicerecord::Kept::Waiting)
            told.prepend(practicerecord::handInWaitText(unsaved, capture.reasons()));
    }
    if (kept == practicerecord::Kept::Lost)
        for (const QString &file : failed) progress::noticeWriteFailed(file);
    for (const QString &text : told) progress::notice(text);
    return kept;
}

}  // namespace

QString paperLine()
{
    using namespace ModData;
    const int row = SetKind == setkind::kRandomPaper ? CurPaper : SetIndex;
    return paperline::read(DataDir, AppPath, row).value_or(setCodes());
}

Result recordExam(const QDateTime &now)
{
    using namespace ModData;
    // A full disk fails every record: the candidate hears of it once.
    const progress::NoticeOnce once;
    Result r;
    const QString appPath = AppPath;
    progress::UnsavedNotice unsaved(appPath, QStringLiteral("本次考试的成绩和错题"));

    // Marked questions join the favourites, wrong ones the wrong-question
    // book; both pairs are written even when nothing is new, so their flags
    // follow their lists. Records that wait are saved first.
    practicerecord::Changes changes;
    for (int k = 1; k <= setCount(); ++k)
        if (panelrules::isMarked(TmState[size_t(k)])) changes.marked.append(question::codeText(TmCode[size_t(k)]));

    // Entry n of the paper is done when its question of the set is.
    const QString line = paperLine();
    const QList<int> entries = questionset::setEntries(line);
    for (int k = 1; k <= entries.size(); ++k) {
        const int e = entries[k - 1];
        if (e >= 1 && e <= examrules::kPaperQuestions && panelrules::isDone(TmState[size_t(k)]))
            r.correct[size_t(e)] = true;
    }
    r.score = examrules::score(r.correct);
    // A mark loses something when its question is no favourite yet, or when
    // an older record still waits to change the favourites (it may take the
    // mark off again).
    const QString favourites = progress::readList(progress::favourites(appPath)).list;
    bool marksLose = std::any_of(changes.marked.cbegin(), changes.marked.cend(),
                                 [&](const QString &code) { return !progress::contains(favourites, code); });
    for (int n = 1; n <= examrules::kPaperQuestions; ++n) {
        if (r.correct[size_t(n)]) continue;
        const QString code = question::codeAt(line, n);
        if (code.isEmpty()) continue;
        r.paperWrong += code;
        if (!changes.wrongAdded.contains(code)) changes.wrongAdded.append(code);
    }
    bool favouritesWait = false;
    const practicerecord::Kept kept = saveLists(changes, &favouritesWait);
    marksLose = marksLose || (favouritesWait && kept == practicerecord::Kept::Lost && !changes.marked.isEmpty());
    if (marksLose) unsaved.setWhat(QStringLiteral("本次考试的成绩、错题和收藏的题目"));
    practicerecord::handedIn(kept);
    r.saved = kept == practicerecord::Kept::Saved && r.saved;
    r.saved = progress::writePaperWrong(appPath, CurPaper, r.paperWrong) && r.saved;

    const QString historyPath = progress::PaperHistory::path(appPath);
    progress::PaperHistory history = progress::PaperHistory::read(historyPath);
    if (ExamStartTime != u"-1") {
        history.setTime(CurPaper, ExamStartTime);
        history.recordScore(CurPaper, r.score);
    } else {
        history.setTime(CurPaper, now.toString(QString::fromUtf16(examrules::kTimeFormat)));
    }
    r.saved = history.write(historyPath) && r.saved;

    // Handed in: the paper is recorded.
    practicerecord::dropPaperSat();
    ExamStartTime = QStringLiteral("-1");
    return r;
}

QStringList requirementTexts()
{
    QStringList out;
    const auto lines = textfile::readLines(ModData::TmFile);
    if (!lines) return out;
    for (qsizetype k = 0; k < lines->size() && k < examrules::kPaperQuestions; ++k)
        out.append(examrules::requirementText(lines->at(k)));
    return out;
}

void prepareExamReview()
{
    using namespace ModData;
    KsModel = ksmodel::kPractice;
    TmCanClose = kFalse;
    for (int k = 1; k <= examrules::kPaperQuestions; ++k) TmDone[size_t(k)] = QStringLiteral("F");
    CurTmNo = 1;
}

Review prepareWrongReview(const QString &list)
{
    using namespace ModData;
    if (question::codeCount(list) < 1) return Review::Empty;
    // The report stays open when the review cannot start, so the paper's set
    // must stay as it was for its own review.
    const int16_t paperCount = TmCount;
    const auto paperCodes = TmCode;
    // The hand-in made the paper's marks favourites, saved or waiting for the
    // next save: the review shows them as the paper's own review does. Marks
    // the hand-in could not keep are no favourites.
    QSet<QString> paperMarked;
    for (int k = 1; k <= setCount() && practicerecord::handInMarksKept(); ++k)
        if (panelrules::isMarked(TmState[size_t(k)])) paperMarked.insert(question::codeText(TmCode[size_t(k)]));
    const auto refused = [&](Review why) {
        TmCount = paperCount;
        TmCode = paperCodes;
        return why;
    };
    if (!questionset::InitShiTi(list, setslot::kShared)) return refused(Review::NotBuilt);
    if (TmCount < 1) return refused(Review::Empty);   // no code of the list names a question
    KsModel = ksmodel::kPractice;
    SetKind = setkind::kPaperWrong;
    SetIndex = int16_t(setslot::kShared - setkind::kPaperWrong);
    session::nameSetFiles();
    CurTmNo = 1;
    CurStepNo = 1;
    LeftMinutes = examtime::kMinutes;
    session::computeStepStarts();
    questionset::presetStates(QString());
    session::markFavourites();
    for (int k = 1; k <= setCount(); ++k) {
        auto &state = TmState[size_t(k)];
        if (paperMarked.contains(question::codeText(TmCode[size_t(k)])) && !panelrules::isMarked(state))
            state = int16_t(state | tmstate::kMarked);
    }
    practicerecord::begin();
    return Review::Started;
}

}  // namespace examrecord
