#pragma once
// The saves at the end of a practice, chosen by the set kind: unit progress,
// the reviewed flags of the favourites and the wrong-question book, the
// favourites themselves and a paper's wrong list; and the home-screen page
// the practice returns to.
//
// Questions are paired with list entries through questionset::setEntries:
// a set assembled from a list may have left codes out, so question k is not
// always entry k.

#include "session/practicerecord.h"

#include <QString>
#include <cstdint>

namespace endpractice {

// The home-screen page a set kind returns to: 16 units, 18 favourites,
// 19 wrong-question book, 0 none.
int16_t returnPageFor(int setKind);

// At least one question of the set was done correctly.
bool someCorrect();

// Runs the saves of the current set. A write that fails stops the run (the
// writer has told the candidate; its file is as before) and run() returns
// false. A retry saves the set as it stands then, every step again: the work
// done since the failure (questions done, marks set) is written too, and no
// step counts as saved that this run did not write. Each step is written
// so that writing it twice changes nothing.
class Saver {
public:
    bool run();
    // A practice of a paper's wrong questions with some question done
    // correctly: the candidate is asked whether to drop those from the list.
    bool asksPaperWrong() const;
    // Keeps only the entries of the paper's wrong list whose question was
    // not done correctly (entries that are no question of the set stay).
    bool dropCorrectFromPaperWrong();
};

// What a save at the end that failed leaves unsaved: the practice's
// progress, or (the rest saved) the dropping of the questions done correctly
// from a paper's wrong list.
enum class Unsaved { Progress, PaperWrong };
// The question put once the failure was told: OK ends the practice without
// that save, cancel goes back to it to try again. It says what is lost: for
// the progress, by what the practice's record holds for the next start.
QString endUnsavedTitle();
QString endUnsavedText(Unsaved what, practicerecord::Held held);

}  // namespace endpractice
