#pragma once
// Question codes and the question line of every question file.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace question {

// Four-digit text of a code: the last four characters of "0000" + its number
// (312 -> "0312").
QString codeText(int code);

// A code list holds codes of four characters without separators; its count
// is its length divided by 4, rounded down (a 1-3 character tail is no code).
int codeCount(const QString &list);
// Code k (1-based) of a list; "" outside 1 .. codeCount.
QString codeAt(const QString &list, int k);
// The codes of a list in order.
QStringList codes(const QString &list);
// The number a code's text holds (its leading decimal number).
int16_t codeNumber(const QString &code);
// The question a code names within its unit (code mod 100): question 00
// names the unit's first question, as every set reads it.
int numberInUnit(int code);

}  // namespace question

// One line of a question file:
//   1-4   not read
//   5-6   step count (leading number, 0 when none; at most 99)
//   7-    requirement text, "|" = line break
//   or 7-13 "picture", 14-19 the illustration's picture name, 20- the text.
struct QuestionLine {
    int stepCount = 0;
    bool hasPicture = false;
    QString picture;   // "" when the name is no valid picture code
    QString text;      // with its "|" marks

    static QuestionLine parse(const QString &line);
    // The step count of a line alone (negative counts read as 0).
    static int stepCountOf(const QString &line);
    // The requirement text as lines, split at "|".
    QStringList textLines() const { return text.split(u'|'); }
};
