#include "session/sessionstart.h"

#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QSet>

namespace session {

namespace {

const QString kTag = QStringLiteral("startlianxi");

HandOver &handOver()
{
    static HandOver h;
    return h;
}

}  // namespace

void nameSetFiles()
{
    using namespace ModData;
    CommonFile = bankfiles::commonFile(DataDir);
    const int slot = SetKind + SetIndex;
    if (slot < 0 || slot > setslot::kLast) {
        // No such set slot: name no files rather than some other bank file.
        StepFile.clear();
        TmFile.clear();
        errorhook::raise(kTag, errorhook::kSubscriptOutOfRange,
                         QStringLiteral("Invalid set slot ") + QString::number(slot));
        return;
    }
    StepFile = bankfiles::setStepFile(DataDir, slot);
    TmFile = bankfiles::setTmFile(DataDir, slot);
}

void computeStepStarts()
{
    using namespace ModData;
    TmStepStart[1] = 1;
    if (TmFile.isEmpty()) return;
    // The error comes back here, so a damaged file gets one report, not two.
    textfile::ReadError error = textfile::ReadError::None;
    const auto lines = textfile::readLines(TmFile, &error);
    if (!lines) {
        if (error == textfile::ReadError::Damaged)
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("File damaged: ") + TmFile);
        else
            errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("File not found: ") + TmFile);
        return;
    }
    int k = 0;
    for (const QString &line : *lines) {
        ++k;
        TmLine = line;
        if (vb::Trim(line).isEmpty()) break;
        if (k + 1 > kMaxTm) continue;
        TmStepStart[size_t(k + 1)] = TmStepStart[size_t(k)] + QuestionLine::stepCountOf(line);
    }
}

void markFavourites()
{
    using namespace ModData;
    const QString list = progress::readList(progress::favourites(AppPath)).list;
    const QStringList codes = question::codes(list);
    const QSet<QString> favourites(codes.begin(), codes.end());
    const int n = std::clamp(int(TmCount), 0, int(kMaxTm));
    for (int i = 1; i <= n; ++i) {
        auto &state = TmState[size_t(i)];
        if (favourites.contains(question::codeText(TmCode[size_t(i)])) && !(state & tmstate::kMarked))
            state += tmstate::kMarked;
    }
}

StartTarget startLianXiState()
{
    using namespace ModData;
    nameSetFiles();
    CurTmNo = 1;
    CurStepNo = 1;
    LeftMinutes = examtime::kMinutes;
    computeStepStarts();
    markFavourites();
    // From here on, what the set changes is the practice's to save.
    practicerecord::begin();
    return setkind::isPaper(SetKind) ? StartTarget::MockLogin : StartTarget::Practice;
}

void setStartHandOver(HandOver h)
{
    handOver() = std::move(h);
}

bool startLianXi()
{
    // A failed assembly leaves a set without questions (its files are not
    // the ones its codes name); nothing is started and the home screen stays.
    if (ModData::TmCount < 1) {
        errorhook::raise(kTag, errorhook::kInvalidCall, QStringLiteral("The set has no questions"));
        return false;
    }
    const StartTarget target = startLianXiState();
    if (handOver()) handOver()(target);
    return true;
}

}  // namespace session
