#pragma once
// The home screen's clear of the favourites or of the wrong-question book,
// apart from its window, so that every caller clears the same way.

#include <QString>

#include <functional>

namespace listclear {

// Which entries go.
enum class Entries { NotReviewed, Reviewed, All };

struct Result {
    bool cleared = false;   // the entries are gone from both files
    QString told;           // what the candidate must read now ("" nothing)
};

// The records that wait are saved first, so that none of them can bring back
// an entry cleared here; while one with changes to this list cannot be,
// nothing is cleared and the candidate is told why. What else those saves
// met (a damaged file kept aside) is told in the same text. `tell`, when
// given, hears that text before the clear writes anything, so that it comes
// before whatever the clear's own write tells.
Result clear(bool wrongBook, Entries which, const std::function<void(const QString &)> &tell = {});

}  // namespace listclear
