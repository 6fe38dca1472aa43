#pragma once
// The bank's paper table (bankfiles::paperTableFile):
//   line 1      chars 1-2 number of fixed papers, chars 3-4 number of units
//               (blanks around the line are no part of it)
//   line 2      question count of every unit, two digits a unit
//   line p + 3  the 40 codes of fixed paper p (p from 0)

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

    // Question count of unit u from line 2 (0 when absent).
    int unitQuestionCount(int unit) const;
    // The code list of fixed paper p ("" when the table has no such line).
    QString paperCodes(int paper) const;
};
