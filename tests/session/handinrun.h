#pragma once
// Paper 1 handed in without its windows, as the panel and the score report
// run it, for runs in a child process that may be killed at any write:
// a bank of four units of ten questions whose forty make the paper;
// question 1 done, question 33 marked, the rest visited.

#include "session/examrecord.h"
#include "session/practicerecord.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDateTime>
#include <QDir>

namespace handinrun {

// Question n of the paper: unit (n - 1) / 10, question (n - 1) % 10 + 1.
inline int paperCode(int n)
{
    return (n - 1) / 10 * 100 + (n - 1) % 10 + 1;
}

inline bool writeBank(const QString &dataDir)
{
    QString codes;
    for (int n = 1; n <= 40; ++n) codes += question::codeText(paperCode(n));
    QDir().mkpath(dataDir);
    return textfile::writeLines(bankfiles::paperTableFile(dataDir),
                                {QStringLiteral("0204"), QStringLiteral("10101010"), QString(codes).replace(u'0', u'9'), codes});
}

// From the login to the hand-in: false when the paper could not be noted
// as being sat.
inline bool sitAndHandIn(examrecord::Result *result = nullptr)
{
    using namespace ModData;
    SetKind = setkind::kFixedPaper;
    SetIndex = 1;
    CurPaper = 1;
    KsModel = ksmodel::kExamination;
    TmCount = 40;
    for (int n = 1; n <= 40; ++n) {
        TmCode[size_t(n)] = int16_t(paperCode(n));
        TmState[size_t(n)] = int16_t(n == 1 ? tmstate::kVisited | tmstate::kDone : tmstate::kVisited);
    }
    TmState[33] = tmstate::kVisited | tmstate::kMarked;
    practicerecord::begin();
    ExamStartTime = QStringLiteral("2026-12-15 16:00:00");
    if (!practicerecord::markPaperSat(1, ExamStartTime)) return false;
    const examrecord::Result r = examrecord::recordExam(QDateTime(QDate(2026, 12, 15), QTime(16, 40)));
    if (result) *result = r;
    return true;
}

}  // namespace handinrun
