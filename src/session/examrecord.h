#pragma once
// What the score report does to the files and the shared state: the paper's
// codes, the records of a handed-in paper (favourites, the paper's wrong
// list, the wrong-question book, the paper history) and the two reviews it
// starts.
//
// Every record goes through the progress writers: a write that fails leaves
// its file as it was and tells the candidate; the other records are still
// written and the score is still given.

#include "session/examrules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace examrecord {

// The paper's 40 codes (paperline, row CurPaper for a random paper, else
// SetIndex). When the line is missing or refused, the set's own codes stand
// in for it.
QString paperLine();

struct Result {
    double score = 0;
    examrules::Marks correct{};       // questions 1..40
    QString paperWrong;               // the paper's wrong list, written or not
    bool saved = true;                // every record was written
};

// Scores the paper (2.5 a question done correctly) and records it:
//  - marked questions join the favourites;
//  - the paper's wrong list becomes the codes of the questions not done
//    correctly, which also join the wrong-question book;
//  - the paper history gets the exam's start time and, when higher, the
//    new best score; after the answer was viewed (ExamStartTime "-1") the
//    time is `now` and the best score stays.
// Then ExamStartTime = "-1", so the exam counts once. Entry n of the paper
// line is question n of the set, unless the assembly left codes out: then
// a question is paired with its entry, and an entry without a question
// counts as wrong.
Result recordExam(const QDateTime &now);

// Requirement texts of questions 1..40 from TmFile (at most 40 lines).
QStringList requirementTexts();

// Review of this exam: practice mode on the set as the exam left it.
void prepareExamReview();

// Review of the wrong questions: slot 19 is built from the paper's wrong
// list (Result::paperWrong: the file may still hold an earlier exam's list
// when it could not be written) and becomes the current set (kind 2) with
// its first step lines and favourite marks. Empty: the list holds no code,
// nothing changed. NotBuilt: the set files could not be written (the
// candidate was told).
enum class Review { Started, Empty, NotBuilt };
Review prepareWrongReview(const QString &list);

}  // namespace examrecord
