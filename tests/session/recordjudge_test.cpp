// What the end's box says its record keeps for the next start, judged on
// what it found: the practice's unsaved changes, the record as a start
// would read it, what it saved before and what the favourites hold.
#include "session/practicerecord.h"

#include <gtest/gtest.h>

using practicerecord::Changes;
using practicerecord::Held;

namespace {

// Builds a Changes from up to four code lists, each empty unless given, so a case names only the
// lists it needs.
Changes changes(const QStringList &learned, const QStringList &marked = {}, const QStringList &unmarked = {},
                const QStringList &favReviewed = {})
{
    Changes c;
    c.learned = learned;
    c.marked = marked;
    c.unmarked = unmarked;
    c.favReviewed = favReviewed;
    return c;
}

// Held as text, so a failed EXPECT_STREQ prints readable names; "?" covers any value outside the
// three cases.
const char *nameOf(Held h)
{
    switch (h) {
    case Held::Nothing: return "nothing";
    case Held::Current: return "current";
    case Held::Older: return "older";
    }
    return "?";
}

}  // namespace

// Each case sets what heldBy weighs and the verdict it must give. For example, with q2 and q3
// unsaved and only q2 on disk, the record holds an earlier part, so the answer is Older.
TEST(RecordJudge, TheEndsBoxCallsKeptOnlyWhatTheNextStartSaves)
{
    const QString q1 = QStringLiteral("0001"), q2 = QStringLiteral("0002"), q3 = QStringLiteral("0003");
    const struct {
        const char *name;
        Changes unsaved;
        // std::nullopt means no record a start can read, which differs from an empty Changes that
        // was read.
        std::optional<Changes> onDisk;
        Changes savedUnits;
        bool q1Favourite, q2Favourite;
        // Whether an older record still waits on the favourites; in the one case that sets it, a
        // turned-back mark becomes Older.
        bool favouritesWait;
        Held held;
    } cases[] = {
        {"no record a start can read", changes({q2}), std::nullopt, {}, false, false, false, Held::Nothing},
        {"an empty record", changes({q2}), Changes(), {}, false, false, false, Held::Nothing},
        {"every unsaved change there", changes({q2}, {q1}), changes({q2}, {q1}), {}, false, false, false, Held::Current},
        {"an earlier part there", changes({q2, q3}), changes({q2}), {}, false, false, false, Held::Older},
        {"only what was saved before there", changes({q3}), changes({q2}), changes({q2}), false, false, false, Held::Nothing},
        {"what was saved before, and the rest", changes({q3}), changes({q2, q3}), changes({q2}), false, false, false, Held::Current},
        {"a mark as the favourites hold it, beside what was saved", changes({}, {q1}), changes({q2}), changes({q2}), true, false, false, Held::Current},
        {"a mark turned back, the favourites as the record says", changes({}, {q1}), changes({}, {}, {q1}), {}, false, false, false, Held::Nothing},
        {"a mark turned back, the favourites the other way", changes({}, {q1}), changes({}, {}, {q1}), {}, true, false, false, Held::Older},
        {"a mark turned back, an older record waits on the favourites", changes({}, {q1}), changes({}, {}, {q1}), {}, false, false, true, Held::Older},
        {"a reviewed flag there, beside a mark never the candidate's", changes({}, {}, {}, {q1}), changes({}, {q2}, {}, {q1}), {}, true, false, false, Held::Older},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        practicerecord::HeldFacts f;
        f.unsaved = c.unsaved;
        f.onDisk = c.onDisk;
        // Only the Units group gets an earlier save; every other group keeps a default Changes.
        f.saved[size_t(practicerecord::Group::Units)] = c.savedUnits;
        // q3 is never a favourite, so only q1 and q2 decide the mark cases.
        f.favourites = {{q1, c.q1Favourite}, {q2, c.q2Favourite}, {q3, false}};
        f.favouritesWait = c.favouritesWait;
        // Compares names instead of enums, so a mismatch reports both verdicts by name.
        EXPECT_STREQ(nameOf(practicerecord::heldBy(f)), nameOf(c.held));
    }
}
