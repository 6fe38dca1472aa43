#pragma once
// The questions of the current set that are answered by left clicks alone:
// every step but the last is a click (0001) on Label1.

#include "base/moddata.h"
#include "base/textfile.h"
#include "session/questionline.h"
#include "workspace/steprecord.h"

#include <QList>

inline QList<int> clickQuestions()
{
    using namespace ModData;
    QList<int> out;
    const auto lines = textfile::readLines(TmFile);
    for (int k = 1; lines && k <= TmCount && k <= lines->size(); ++k) {
        const int steps = QuestionLine::stepCountOf(lines->at(k - 1));
        bool clicks = steps >= 2;
        for (int s = 1; clicks && s <= steps; ++s) {
            const StepRecord r(steprecord::readStepLine(StepFile, TmStepStart[size_t(k)] + s - 1));
            clicks = r.stepCode() == (s == steps ? u"9999" : u"0001");
        }
        if (clicks) out.append(k);
    }
    return out;
}
