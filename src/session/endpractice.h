#pragma once
// The saves at the end of a practice, chosen by the set kind: unit progress,
// the reviewed flags of the favourites and the wrong-question book, the
// favourites themselves and a paper's wrong list; and the home-screen page
// the practice returns to.
//
// The saves themselves are the practice's changes (practicerecord); here
// is what only the end does: the page it returns to, the question about a
// paper's wrong list, and what it tells when a save failed.

#include "session/practicerecord.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace endpractice {

// The home-screen page a set kind returns to: 16 units, 18 favourites,
// 19 wrong-question book, 0 none.
int16_t returnPageFor(int setKind);

// At least one question of the set was done correctly.
bool someCorrect();

// A practice of a paper's wrong questions with some question done
// correctly: the candidate is asked whether to drop those from the list.
bool asksPaperWrong();
// Keeps only the entries of the paper's wrong list whose question was not
// done correctly (entries that are no question of the set stay).
bool dropCorrectFromPaperWrong();

// What an end of a practice could not save, told in one box: OK ends the
// practice without it, cancel goes back to it to try again.
struct EndFailure {
    practicerecord::Changes left;   // the practice's changes not saved
    bool paperWrong = false;        // the questions done correctly stay on the paper's wrong list
    practicerecord::Held held = practicerecord::Held::Nothing;   // what the record keeps of left
    QStringList reasons;            // why, one whole sentence per cause (progress::reasonSentences)
    QStringList also;               // what else the saves met (a damaged file kept aside)
};
QString endUnsavedTitle();
QString endUnsavedText(const EndFailure &failure);

}  // namespace endpractice
