#pragma once
// The saved random papers (ksdata 288891, one 40-code line a paper, newest
// first: line k is paper row 19 + k) and the two changes that move the
// random rows: a new paper becomes row 20 and the older ones move down, a
// deleted paper's rows below it move up. A row's paper line, its history
// triple and its wrong list always move together: each change writes the
// saved papers, the paper history and the wrong lists it touches as one,
// through the papers' journal (progress::writeAll), so a failure leaves all
// of them as before and a crash all as before or all as after.
//
// A wrong list whose row moves but whose file is missing empties the row it
// moves to. A saved-papers or history file that is there but cannot be read
// is not rewritten (false, the candidate is told).

#include "session/paperline.h"

#include <QString>
#include <QStringList>

namespace progress {

constexpr int kFirstRandomRow = paperline::kFixedRows;
constexpr int kRandomRowCount = paperline::kRows - paperline::kFixedRows;   // rows 20-29
constexpr int kRandomLinesRead = 15;
constexpr int kHistoryRowsRewritten = paperline::kRows;   // slots 0-29

// The saved papers: the leading non-empty lines among the first 15. Up to
// 15 count, though a new paper keeps ten and the page shows ten rows.
QStringList readRandomPapers(const QString &appPath);

// Saves `codes` as the paper of row 20: the file becomes the new line and
// the old lines 1-9 (empty where it had fewer), ten lines; history rows
// 21-29 take rows 20-28 and row 20 gets `time`, "0", "E"; the wrong lists of
// the saved papers (at most 9) move one row down and row 20's is emptied.
// The history is written as rows 0-29 and one empty line. missingWrongLists
// gets the wrong lists that were to move but were not there.
bool addRandomPaper(const QString &appPath, const QString &codes, const QString &time,
                    QStringList *missingWrongLists = nullptr);

// Deletes the saved paper of `row` (20 up to the last of the `count` saved
// papers the page counted): the lines after it, their history triples and
// wrong lists move one row up; the last row's triple and wrong list stay.
// The saved papers are written as count - 1 lines and one empty line, the
// history as rows 0-29 and one empty line. A missing saved-papers or
// history file reads as empty (never examined) and is written anew. A row
// past `count` changes nothing (false). missingWrongLists gets the wrong
// lists that were to move up but were not there.
bool deleteRandomPaper(const QString &appPath, int row, int count, QStringList *missingWrongLists = nullptr);

}  // namespace progress
