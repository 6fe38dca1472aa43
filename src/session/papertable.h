#pragma once
// The bank's paper table (bankfiles::paperTableFile):
//   line 1      chars 1-2 number of fixed papers, chars 3-4 number of units
//               (blanks around the line are no part of it)
//   line 2      question count of every unit, two digits a unit
//   line p + 3  the 40 codes of fixed paper p (p from 0)
// Every count is the leading number of its two characters ("&H" accepted,
// none 0); the whole program reads the table through here.

#include <QString>
#include <QStringList>
#include <cstdint>

struct PaperTable {
    int16_t paperCount = 0;
    int16_t unitCount = 0;
    QString unitCountsLine;
    QStringList paperLines;   // line p + 3 at index p

    // Missing or short file: zero counts and no papers.
    static PaperTable read(const QString &path);

    // Unit u's count on a counts line: characters 2u + 1 and 2u + 2 (an odd
    // last character counts alone), 0 when there are none, never below 0.
    // readable: the pair is a plain count, digits with blanks around them;
    // anything else (a damaged table) still reads by the number rule.
    struct UnitCount {
        int questions = 0;
        bool readable = false;
    };
    static UnitCount unitCountOn(const QString &countsLine, int unit);

    // Question count of unit u from line 2 (0 when absent).
    int unitQuestionCount(int unit) const { return unitCountOn(unitCountsLine, unit).questions; }
    // The code list of fixed paper p ("" when the table has no such line).
    QString paperCodes(int paper) const;
};
