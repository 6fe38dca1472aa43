#pragma once
// Rules of the step layout that need no window (core): the hint wording of
// the typed-text steps, line breaks, step arithmetic that keeps a question
// inside its own steps, and the names of the files the layout opens.

#include <QString>

namespace layoutrules {

// Hint of a step whose code begins "002": every "|" becomes "或  ", then the
// code's prefix and suffix. frameFollowsHint: Shape1 is shown exactly when the
// hint is (0022, 0026, 0028); otherwise it is hidden. cutSelection: the answer
// box's selection is cut to length 0 (the codes of the table). Without
// prefixExact a "0025" hint keeps its wording (the demonstration's).
struct TypedHint {
    QString caption;
    bool frameFollowsHint = false;
    bool cutSelection = false;
};
TypedHint typedHint(const QString &stepCode, const QString &caption, bool prefixExact = true);

// Every "|" becomes a line break (CR LF).
QString withLineBreaks(const QString &caption);

// A step number is inside a question of stepCount steps (stepCount 0: the
// count is unknown and any step from 1 counts).
bool insideQuestion(int step, int stepCount);

// A two-character cursor number ([0-9A-Za-z]{2}).
bool isCursorNumber(const QString &text);

// The question file's step count of question line text: characters 5-6.
int stepCountOfQuestionLine(const QString &line);
// Step count of question tm of the current set: its question line, else the
// distance to the next question's first step; 0 when unknown.
int questionStepCount(int tm);

}  // namespace layoutrules
