#pragma once
// A paper's line of 40 question codes, read one way for the home screen's
// check, the paper's start and the score report: fixed paper row r (0-19)
// is line r + 3 of the paper table, saved random paper row r (20-29) line
// r - 19 of the saved random papers. Blanks at either end of the line are no
// part of it; what is left must be 40 four-digit codes of questions the bank
// has, or the line is refused.

#include "session/papertable.h"

#include <QString>
#include <optional>

namespace paperline {

constexpr int kCodes = 40;
constexpr int kFixedRows = 20;   // rows 0-19: the paper table's papers
constexpr int kRows = 30;        // rows 20-29: the saved random papers

// The number of the saved random paper in `row` (20-29): 1 for row 20, the
// newest. It is the paper's line in the saved random papers and the number
// its title and the question panel show.
constexpr int randomNumber(int row)
{
    return row - kFixedRows + 1;
}

// The line's 40 codes, or nullopt when they are not 40 codes of questions
// the table's units hold: a unit below its unit count, a question number up
// to that unit's question count (question 00 stands for the first).
std::optional<QString> accept(const QString &line, const PaperTable &table);

// Paper row `row`'s codes: the bank in dataDir (fixed rows below the
// table's paper count), the user's saved random papers under appPath; nullopt
// when there is no such row or line, or accept refuses it.
std::optional<QString> read(const QString &dataDir, const QString &appPath, int row);

}  // namespace paperline
