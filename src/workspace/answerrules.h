#pragma once
// Typed answers: the answer text of a step, its comparisons, and when each
// answer box is judged. Every function reads the step record it is given and
// the numbered text file at commonFile (DataDir + "288890.mxy"), looked up
// afresh on every call; nothing else.
//
// The field "000" is no answer: an empty text, which an emptied (or
// all-blank) box matches and nothing else does. An answer that cannot be
// read (the file missing, or the file ends before the named line) matches
// nothing and is logged. An empty entry never matches an answer that has
// text, even one with an empty half ("Total|").

#include "workspace/commonfile.h"
#include "workspace/steprecord.h"
#include "workspace/verdict.h"

#include <QString>
#include <optional>

namespace answerrules {

// The text of the numbered-text line named by a three-digit field ("000":
// ""); nullopt (logged) when the line cannot be read.
std::optional<QString> answerText(const QString &commonFile, const QString &field);
// The same split into its two alternatives (commonfile::alternatives).
std::optional<commonfile::Alternatives> answerAlternatives(const QString &commonFile,
                                                           const QString &field);

// typed, trimmed and lower-cased, equals an alternative trimmed and
// lower-cased. An empty typed text matches only an answer whose both
// alternatives are empty.
bool matchesIgnoringCase(const QString &typed, const commonfile::Alternatives &answer);
// The same with letter case counting.
bool matchesExactly(const QString &typed, const commonfile::Alternatives &answer);
// typed with only the characters 33-126 kept (printable ASCII without the
// blank): inner blanks and every double-byte character are dropped.
QString cleanedCopy(const QString &typed);
// The Enter comparison: the cleaned copy (when anything is left of it) or
// the text itself matches an alternative ignoring case.
bool enterMatches(const QString &typed, const commonfile::Alternatives &answer);

// Change of Text1 (typing, or the layout setting its text). 0020: either
// alternative ignoring case; 0025: exact. Next or None.
Verdict text1Changed(const StepRecord &step, const QString &commonFile, const QString &text1);
// Change of the password box Text2: the whole answer text (no alternatives),
// exact. The step code is not tested (Text2 is shown on 0021 only).
Verdict text2Changed(const StepRecord &step, const QString &commonFile, const QString &text2);
// Change of the multi-line box Text3: either alternative ignoring case. The
// step code is not tested (Text3 is shown on 0027 only).
Verdict text3Changed(const StepRecord &step, const QString &commonFile, const QString &text3);
// KeyUp in Text1, or in the formula bar Text4 (fromFormulaBar) whose text
// Text1 mirrors. Only Enter (vb::vbKeyReturn) on 0022, 0024 or 0028 (Text4: 0028 only)
// is judged: Next on a match, ClearAnswer on a mismatch, else None.
Verdict enterPressed(const StepRecord &step, const QString &commonFile, int keyCode,
                     const QString &text1, bool fromFormulaBar = false);
// A click that confirms Text1: a left release on Label1 (0022, 0026, 0028) or
// a release of any button on Label4 (0028). The caller decides which codes
// apply; this compares either alternative ignoring case. Next or None.
Verdict confirmedByClick(const StepRecord &step, const QString &commonFile, const QString &text1);
// Mouse release in Text1 on 0023: the selected text against the text of the
// hint line (columns 122-124), not split, ignoring case. Next or None.
Verdict selectionReleased(const StepRecord &step, const QString &commonFile,
                          const QString &selectedText);

// 0028: Text1 and the formula bar Text4 mirror each other's text.
bool mirrorsFormulaBar(const StepRecord &step);
// 0027: Text1 passes the focus on to Text3.
bool focusGoesToText3(const StepRecord &step);

}  // namespace answerrules
