// Hostile orders of ends over the practices' records of changes: marks set,
// taken off and set again, questions done, ends answered 取消 while
// different files fail (the progress files, the practice's record itself),
// then 确定 and the next start. What the last box says is kept must be what
// the start saves; what it says is lost must not be saved; no mark the
// candidate took off comes back. And the reviews after a hand-in: the wrong
// questions' review shows the marks that will be the favourites, and its end
// and the next start leave them as the candidate last saw them.
#include "examfixture.h"
#include "recordfixture.h"

#include "session/practicerecord.h"
#include "session/questionline.h"
#include "session/questionset.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <map>
#include <random>

using namespace ModData;
using namespace tmstate;

namespace {

const QString kSaysKept = QStringLiteral("未保存的已另行记下");
const QString kSaysOlder = QStringLiteral("只记下了较早的部分");
const QString kSaysLost = QStringLiteral("未保存的将丢失");

// The progress files a practice of up to four questions touches, as sets.
struct Files {
    QString units;          // the unit's line
    QSet<QString> favourites;
    QString bookFlags;
    bool operator==(const Files &) const = default;
};

std::string describe(const Files &f)
{
    QStringList fav(f.favourites.begin(), f.favourites.end());
    fav.sort();
    return QStringLiteral("units %1, favourites {%2}, book flags %3").arg(f.units, fav.join(u','), f.bookFlags).toStdString();
}

// Scripts: m<k> mark, u<k> unmark, d<k> done (k 1-4); R the practice's
// record cannot be written from here to the next end; C<f> an end answered
// 取消, E<f> the last end answered 确定 and the next start, with f the files
// failing at that end: U the unit's progress, F the favourites' list, B the
// wrong-question book's list, 1 / 2 the practice's record 0001 / 0002, *
// every practice record, - nothing.
class RecordAttack4 : public RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        textfile::setWriteHook([this](const QString &path) {
            if (failing.contains(path)) return false;
            return !(allRecordsFail && QFileInfo(path).fileName().startsWith(filenum::kPracticeRecord));
        });
    }
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        RecordFixture::TearDown();
    }
    void failOnly(const QString &letters)
    {
        failing.clear();
        allRecordsFail = false;
        for (const QChar c : letters) {
            switch (c.toLatin1()) {
            case 'U': failing.insert(ks(kUnits)); break;
            case 'F': failing.insert(ks(kFavList)); break;
            case 'B': failing.insert(ks(kBookList)); break;
            case '1': failing.insert(record(1)); break;
            case '2': failing.insert(record(2)); break;
            case '*': allRecordsFail = true; break;
            default: break;
            }
        }
    }
    Files files() const
    {
        Files f;
        f.units = QString::fromLatin1(file(kUnits).trimmed());
        const QStringList fav = question::codes(QString::fromLatin1(file(kFavList).trimmed()));
        f.favourites = QSet<QString>(fav.begin(), fav.end());
        f.bookFlags = QString::fromLatin1(file(kBookFlags).trimmed());
        return f;
    }
    // The files as the candidate last saw the practice: what is done, what is marked.
    Files lastView(const Files &before, bool wholeUnit) const
    {
        Files f = before;
        for (int k = 1; k <= TmCount; ++k) {
            const QString code = question::codeText(TmCode[size_t(k)]);
            if (TmState[size_t(k)] & kMarked) f.favourites.insert(code);
            else f.favourites.remove(code);
            if (!(TmState[size_t(k)] & kDone)) continue;
            if (wholeUnit) f.units[k - 1] = u'T';
            else f.bookFlags[k - 1] = u'T';
        }
        return f;
    }

    // Plays a script in a whole unit's practice (questions 1-10, 2 a
    // favourite) or a wrong-question book's (questions 1-3 in the book, 2 a
    // favourite); "" when every box told the truth, else what went wrong.
    std::string play(const QString &script, bool wholeUnit)
    {
        failOnly(QString());
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        write(ks(kUnits), "FFFFFFFFFF\r\n");
        write(ks(kFavList), "0002\r\n");
        write(ks(kFavFlags), "F\r\n");
        write(ks(kBookList), "000100020003\r\n");
        write(ks(kBookFlags), "FFF\r\n");
        const Files start0 = files();
        if (wholeUnit) startUnit();
        else start(setkind::kWrongBook, {1, 2, 3});
        // Question 4 of the book's practice is none: its steps are left out.
        const int questions = wholeUnit ? 4 : 3;
        QSet<QString> takenOff;   // unmarked by the candidate, not favourites when they did it
        for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
            const char what = step[0].toLatin1();
            const int k = step.mid(1).toInt();
            if ((what == 'm' || what == 'u' || what == 'd') && k > questions) continue;
            // The panel offers 标记 on an unmarked question only, 取消标记 on a marked one.
            const bool marked = k >= 1 && k <= questions && (TmState[size_t(k)] & kMarked);
            if ((what == 'm' && marked) || (what == 'u' && !marked)) continue;
            switch (what) {
            case 'm': mark(k); break;
            case 'u': {
                unmark(k);
                takenOff.insert(question::codeText(TmCode[size_t(k)]));
                break;
            }
            case 'd': done(k); break;
            case 'R': allRecordsFail = true; break;
            case 'C':
            case 'E': {
                const Files seen = lastView(start0, wholeUnit);
                failOnly(step.mid(1));
                const QStringList told = end(what == 'C' ? 0 : 1);
                failOnly(QString());
                if (told.isEmpty()) {
                    // Everything saved: the practice is over, as last seen.
                    if (files() != seen)
                        return "ended without a box at " + step.toStdString() + ", yet the files hold " + describe(files())
                               + "; the candidate last saw " + describe(seen);
                    return {};
                }
                if (told.size() != 1) return "more than one box at " + step.toStdString();
                if (what == 'C') {
                    if (!FrmTm::isLoaded()) return "取消 did not go back to the practice at " + step.toStdString();
                    break;
                }
                const Files beforeStart = files();
                restart();
                const Files after = files();
                const QString box = told[0];
                std::string out;
                if (box.contains(kSaysKept) && after != seen)
                    out += "the box said everything unsaved is kept, yet after the next start the files hold " + describe(after)
                           + "; the candidate last saw " + describe(seen) + ". ";
                if (box.contains(kSaysLost) && after != beforeStart)
                    out += "the box said the unsaved is lost, yet the next start saved: " + describe(beforeStart) + " became "
                           + describe(after) + ". ";
                if (box.contains(kSaysOlder) && after == seen)
                    out += "the box said the later part is lost, yet the next start saved all the candidate last saw: "
                           + describe(after) + ". ";
                if (box.contains(kSaysOlder) && after == beforeStart)
                    out += "the box said an earlier part is kept for the next start, which saved nothing. ";
                for (const QString &code : takenOff)
                    if (!seen.favourites.contains(code) && !beforeStart.favourites.contains(code)
                        && after.favourites.contains(code))
                        out += "the mark the candidate took off " + code.toStdString() + " came back at the next start. ";
                if (!recordNames(AppPath).isEmpty())
                    out += "records left after the next start: " + recordNames(AppPath).join(u' ').toStdString() + ". ";
                if (!out.empty()) out += "The box: " + box.toStdString();
                return out;
            }
            default: return "bad step " + step.toStdString();
            }
        }
        return "the script does not end with E";
    }

    QSet<QString> failing;
    bool allRecordsFail = false;
};

// A random script of marks, unmarks, questions done, failing records and
// ends answered 取消, closed by an end answered 确定.
QString randomScript(std::mt19937 &rng)
{
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    static const QString failures[] = {QStringLiteral("F"),  QStringLiteral("U"),  QStringLiteral("B"),  QStringLiteral("UF"),
                                       QStringLiteral("FB"), QStringLiteral("F1"), QStringLiteral("U1"), QStringLiteral("F*"),
                                       QStringLiteral("U*"), QStringLiteral("B*"), QStringLiteral("UF*"), QStringLiteral("F2"),
                                       QStringLiteral("FB1"), QStringLiteral("UB*")};
    QStringList steps;
    const int ends = 1 + pick(3);
    for (int e = 0; e <= ends; ++e) {
        const int n = 1 + pick(4);
        for (int s = 0; s < n; ++s) {
            const int k = 1 + pick(4);
            switch (pick(7)) {
            case 0:
            case 1: steps << QStringLiteral("m%1").arg(k); break;
            case 2:
            case 3: steps << QStringLiteral("u%1").arg(k); break;
            case 4:
            case 5: steps << QStringLiteral("d%1").arg(k); break;
            default: steps << QStringLiteral("R"); break;
            }
        }
        steps << (e < ends ? u'C' : u'E') + failures[pick(int(std::size(failures)))];
    }
    return steps.join(u' ');
}

}  // namespace

// Orders written out: the practice's record moving while a mark flips, a
// record left from an earlier end while later ends save, both lists failing
// in turn. The box of the last end, answered 确定, tells the truth about
// what the next start saves.
TEST_F(RecordAttack4, TheLastBoxTellsWhatTheNextStartSaves)
{
    struct Case {
        bool wholeUnit;
        const char *script;
    };
    const Case cases[] = {
        // A mark saved, taken off under a record that cannot be written, set again.
        {true, "m1 d3 CU u1 R CU m1 d4 EU"},
        {true, "m1 R d2 CU u1 CF m1 EUF"},
        {true, "d1 m3 CF1 u3 d2 CU* m3 EF*"},
        {true, "m1 CF u1 CU R m1 EU*"},
        {true, "u2 d1 CF R m2 CU d3 EF"},
        {true, "d1 R m1 CU d2 EU"},
        {true, "m1 R d2 CU u1 EU"},
        // A mark taken off and saved while its record, still marking it, cannot be rewritten.
        {true, "m1 R u1 d3 EU*"},
        // A favourite's mark taken off and set again, unsaved: nothing of it to keep.
        {true, "m1 R u2 m2 EF1"},
        // An unmark kept of a question that was no favourite: nothing of it to save.
        {true, "R m3 d2 u3 CF R d3 EUF*"},
        {false, "m1 d2 CB u1 R CF m1 d3 EB"},
        {false, "d1 R u2 CB m2 CF* d3 EB*"},
        {false, "m3 d1 CF R d2 CB u3 EFB"},
        {false, "d1 m1 R CB u1 CF d2 EB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.wholeUnit ? "whole unit: " : "wrong-question book: ") << c.script);
        const std::string problem = play(QString::fromLatin1(c.script), c.wholeUnit);
        EXPECT_TRUE(problem.empty()) << problem;
    }
}

// The same check over many random orders (a fixed seed, so a failure comes
// back the same): the first few that go wrong are told with their scripts.
TEST_F(RecordAttack4, RandomOrdersOfEndsKeepTheBoxTruthful)
{
    std::mt19937 rng(20261216);
    // The first order of each kind of fault, by the fault's first words.
    std::map<std::string, std::string> firstOf;
    for (int n = 0; n < 100; ++n) {
        const bool wholeUnit = n % 2 == 0;
        const QString script = randomScript(rng);
        const std::string problem = play(script, wholeUnit);
        if (problem.empty()) continue;
        firstOf.try_emplace(problem.substr(0, 40), std::string(wholeUnit ? "whole unit: " : "wrong-question book: ")
                                                       + script.toStdString() + "\n  " + problem);
    }
    for (const auto &[kind, example] : firstOf) ADD_FAILURE() << example;
}

// One order written out: question 1 done, then the disk full (the record
// cannot be rewritten, the favourites cannot be written) and question 3
// marked; the end saves the unit's progress only. The record still holds
// question 1, saved already, and nothing of the mark: the box must not say
// an earlier part of what is unsaved is kept for the next start.
TEST_F(RecordAttack4, TheBoxDoesNotCallKeptARecordHoldingOnlyWhatIsSaved)
{
    for (const char *script : {"d1 R m3 EF*", "d1 CUF* R u2 EF*"}) {
        SCOPED_TRACE(script);
        const std::string problem = play(QString::fromLatin1(script), true);
        EXPECT_TRUE(problem.empty()) << problem;
    }
}

// ---- the reviews after a hand-in -----------------------------------------------------------

namespace {

enum class HandIn { Saved, Waiting, Lost };

const char *nameOf(HandIn h)
{
    return h == HandIn::Saved ? "the hand-in saved the favourites"
           : h == HandIn::Waiting ? "the hand-in's favourites wait as a record"
                                  : "the hand-in's favourites are lost";
}

class ReviewAttack4 : public ExamTest {
protected:
    void SetUp() override
    {
        ExamTest::SetUp();
        textfile::setWriteHook([this](const QString &path) {
            if (failing.contains(path)) return false;
            return !(recordsFail && QFileInfo(path).fileName().startsWith(filenum::kPracticeRecord));
        });
    }
    void TearDown() override
    {
        textfile::setWriteHook(nullptr);
        progress::setWriteFailedNotice(nullptr);
        ExamTest::TearDown();
    }
    void sound()
    {
        failing.clear();
        recordsFail = false;
    }
    QByteArray file(const QString &number) const { return testutil::readAll(ks(number)); }
    QSet<QString> favourites() const
    {
        const QStringList codes = question::codes(QString::fromLatin1(file(kFavList).trimmed()));
        return {codes.begin(), codes.end()};
    }
    // A paper handed in with questions 1-10 done, 33 and 34 marked, 7 a
    // favourite from before; the favourites saved, waiting as a record, or
    // lost (the record cannot be written either).
    void handInWith(HandIn h)
    {
        sound();
        QDir(bankfiles::ksDataDir(AppPath)).removeRecursively();
        QDir().mkpath(bankfiles::ksDataDir(AppPath));
        ASSERT_TRUE(textfile::writeLines(ks(kFavList), {code(7)}));
        ASSERT_TRUE(textfile::writeLines(ks(kFavFlags), {QStringLiteral("T")}));
        startAndLogIn();
        for (int n = 1; n <= 40; ++n)
            TmState[size_t(n)] = int16_t((TmState[size_t(n)] & kMarked) | kVisited | (n <= 10 ? kDone : 0));
        TmState[33] |= kMarked;
        TmState[34] |= kMarked;
        if (h != HandIn::Saved) failing.insert(ks(kFavList));
        recordsFail = h == HandIn::Lost;
        progress::setWriteFailedNotice([this](const QString &text) { told << text; });
        report = handIn();
        ASSERT_NE(report, nullptr);
        sound();
    }
    // Question n of the paper in the running set: its place, 0 none.
    int placeOf(int n) const
    {
        for (int k = 1; k <= TmCount; ++k)
            if (TmCode[size_t(k)] == question::codeNumber(code(n))) return k;
        return 0;
    }
    bool shownMarked(int n) const { return placeOf(n) && (TmState[size_t(placeOf(n))] & kMarked); }
    void setMark(int n, bool on)
    {
        const int k = placeOf(n);
        ASSERT_GT(k, 0) << n;
        CurTmNo = int16_t(k);
        panel->DqExam();
        clickButton(on ? QStringLiteral("CmdGN_3") : QStringLiteral("CmdGN_11"));
        ASSERT_EQ((TmState[size_t(k)] & kMarked) != 0, on) << n;
    }
    // The review's end; its box, if any, answered 确定 and kept in endBox.
    void endReview()
    {
        endBox.clear();
        modalseam::setFallback([this](QWidget *w) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(w);
            ASSERT_NE(box, nullptr) << "unexpected modal " << w->objectName().toStdString();
            endBox << box->LblPrompt->caption();
            click(box->findChild<qhyfButton *>(QStringLiteral("LblClick_1")));
        });
        clickButton(QStringLiteral("CmdGN_5"));
        modalseam::setFallback([](QWidget *w) { ADD_FAILURE() << "unexpected modal " << w->objectName().toStdString(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TmCanClose = kFalse;
    }
    void restart()
    {
        sound();
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        practicerecord::leaveForNextStart();
        TmCanClose = kFalse;
        const progress::NoticeOnce once;
        practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
    }
    // The paper page's 错题复习 of the paper, as the home screen starts it:
    // what waits saved first, the paper's wrong list built as a set, its
    // states cleared, started.
    void paperPageWrongReview()
    {
        FrmChengji::unloadInstance();
        FrmTm::unloadInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TmCanClose = kFalse;
        practicerecord::applyWaiting();
        const QString list = QString::fromLatin1(testutil::readAll(bankfiles::paperWrongFile(AppPath, kPaper)).trimmed());
        ASSERT_TRUE(questionset::InitShiTi(list, setslot::kShared));
        CurPaper = int16_t(kPaper);
        KsModel = ksmodel::kPractice;
        CurTmNo = 1;
        SetKind = setkind::kPaperWrong;
        SetIndex = int16_t(setslot::kShared - setkind::kPaperWrong);
        questionset::presetStates(QString());
        ASSERT_TRUE(session::startLianXi());
        clock.clock.advance(600);
        panel = FrmTm::instance();
    }

    QSet<QString> failing;
    bool recordsFail = false;
    QStringList told, endBox;
    FrmChengji *report = nullptr;
};

}  // namespace

// The wrong questions' review straight after the hand-in: 33 and 34 were
// marked in the paper, 7 is a favourite. Whatever the review shows of a
// mark the candidate leaves alone, the review's end (saving) leaves as the
// favourites; with the hand-in's favourites lost, the review must not show
// 33 marked when nothing will make it a favourite.
TEST_F(ReviewAttack4, TheWrongReviewShowsTheMarksThatWillBeFavourites)
{
    for (const HandIn h : {HandIn::Saved, HandIn::Waiting, HandIn::Lost}) {
        SCOPED_TRACE(nameOf(h));
        handInWith(h);
        click(report->Command3);
        ASSERT_EQ(SetKind, setkind::kPaperWrong);
        clock.clock.advance(600);
        const bool shown33 = shownMarked(33), shown34 = shownMarked(34);
        setMark(34, false);   // one mark changed, so the end has favourites to write
        endReview();
        ASSERT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
        EXPECT_EQ(favourites().contains(code(33)), shown33)
            << "the review showed 33 " << (shown33 ? "marked" : "unmarked") << "; favourites " << file(kFavList).toStdString();
        EXPECT_EQ(shown34, h != HandIn::Lost) << "34 is a favourite unless the hand-in lost its marks";
        EXPECT_FALSE(favourites().contains(code(34)));
        EXPECT_TRUE(favourites().contains(code(7)));
        EXPECT_EQ(recordNames(AppPath), QStringList());
    }
}

// The wrong questions' review after a hand-in that saved or left its
// favourites waiting: the candidate takes 33's mark off and marks 25; the
// review's end saves, or cannot save the favourites and is answered 确定
// (its box saying the marks are kept); after the next start the favourites
// are 7, 34 and 25, and no record is left.
TEST_F(ReviewAttack4, MarksChangedInTheWrongReviewEndAsLeftAfterTheNextStart)
{
    for (const HandIn h : {HandIn::Saved, HandIn::Waiting}) {
        for (const bool endFails : {false, true}) {
            SCOPED_TRACE(testing::Message() << nameOf(h) << (endFails ? ", the review's end fails, 确定" : ", the review's end saves"));
            handInWith(h);
            if (h == HandIn::Waiting) failing.insert(ks(kFavList));   // still so when the review starts
            click(report->Command3);
            clock.clock.advance(600);
            ASSERT_TRUE(shownMarked(33));
            setMark(33, false);
            setMark(25, true);
            failing.clear();
            if (endFails) failing.insert(ks(kFavList));
            endReview();
            if (endFails) {
                ASSERT_EQ(endBox.size(), 1);
                EXPECT_TRUE(endBox[0].contains(kSaysKept)) << endBox[0].toStdString();
            } else {
                EXPECT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
            }
            restart();
            EXPECT_EQ(favourites(), QSet<QString>({code(7), code(34), code(25)})) << file(kFavList).toStdString();
            EXPECT_EQ(recordNames(AppPath), QStringList());
        }
    }
}

// Later, from the paper page: after the hand-in the candidate went to the
// paper's own review and took 33's mark off there (its end saving); the
// wrong questions' review of the paper then shows 33 unmarked and 34
// marked.
TEST_F(ReviewAttack4, TheWrongReviewFromThePaperPageShowsNoStaleMarks)
{
    {
        SCOPED_TRACE("the paper's own review took 33's mark off");
        handInWith(HandIn::Saved);
        click(report->Command1);
        clock.clock.advance(600);
        ASSERT_EQ(SetKind, setkind::kFixedPaper);
        setMark(33, false);
        endReview();
        ASSERT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
        paperPageWrongReview();
        ASSERT_EQ(SetKind, setkind::kPaperWrong);
        EXPECT_FALSE(shownMarked(33));
        EXPECT_TRUE(shownMarked(34));
        endReview();
        EXPECT_EQ(favourites(), QSet<QString>({code(7), code(34)}));
    }
}

// Where the hand-in's favourites wait as a record (the hand-in told the
// candidate they are kept) and the favourites can be written again, the
// paper page's wrong review shows 33 marked, as the record will make it a
// favourite: left alone, it is one after the review's end.
TEST_F(ReviewAttack4, TheWrongReviewFromThePaperPageShowsTheMarksAHandInLeftWaiting)
{
    {
        handInWith(HandIn::Waiting);
        click(report->Command2);   // back to the home screen
        paperPageWrongReview();
        const bool shown33 = shownMarked(33);
        EXPECT_TRUE(shown33) << "the hand-in told the candidate 33 is kept as a favourite";
        setMark(25, true);
        endReview();
        ASSERT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
        EXPECT_EQ(favourites().contains(code(33)), shown33)
            << "the review showed 33 " << (shown33 ? "marked" : "unmarked") << "; favourites " << file(kFavList).toStdString();
    }
}

// The paper's own review after a hand-in that kept none of its marks (the
// favourites and the records could not be written): the review shows the
// paper as it was handed in, 33 and 34 marked, and nothing of those marks
// was saved. Left alone, they are the candidate's marks of this review: its
// end saves them, or its box says they are not saved.
TEST_F(ReviewAttack4, ThePapersReviewAfterAHandInThatKeptNoMarksSavesThem)
{
    handInWith(HandIn::Lost);
    ASSERT_FALSE(favourites().contains(code(33)));
    click(report->Command1);
    clock.clock.advance(600);
    ASSERT_EQ(SetKind, setkind::kFixedPaper);
    ASSERT_TRUE(shownMarked(33));
    ASSERT_TRUE(shownMarked(34));
    endReview();
    ASSERT_TRUE(endBox.isEmpty()) << endBox.join(u'|').toStdString();
    EXPECT_EQ(favourites(), QSet<QString>({code(7), code(33), code(34)})) << file(kFavList).toStdString();
    restart();
    EXPECT_EQ(favourites(), QSet<QString>({code(7), code(33), code(34)})) << file(kFavList).toStdString();
}
