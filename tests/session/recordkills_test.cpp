// Orders of saves killed at every write: practices whose ends cannot save
// (answered 确定, so their records wait), later ends that can, a hand-in, a
// clear on the home screen. The candidate's run is played in a fresh process
// that dies at its k-th write; the next start then must leave the progress
// files as some prefix of the candidate's changes that holds every change
// the candidate was told is saved or kept, and no record behind.
#include "childprocess.h"
#include "handinrun.h"
#include "testutil.h"

#include "session/listclear.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <unistd.h>

using namespace ModData;
using namespace tmstate;
using handinrun::paperCode;

namespace {

// --- the candidate's run, in the child ---------------------------------------------

struct Run {
    int killAt = 0;
    int writes = 0;
    // What cannot be written: the unit progress, the favourites, a record
    // outside the candidate's own changes (its rewrites at the saves).
    bool failUnits = false, failFavourites = false, failRecords = false;
    bool inAct = false;
    QString trace;
};
Run &run()
{
    static Run r;
    return r;
}

// What the candidate has been through, written past every hook (a kill loses none of it).
void trace(const QByteArray &line)
{
    const int fd = ::open(QFile::encodeName(run().trace).constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0) _exit(5);
    const QByteArray l = line + '\n';
    if (::write(fd, l.constData(), size_t(l.size())) != l.size()) _exit(5);
    ::close(fd);
}

QString fileOf(const QString &number) { return bankfiles::ksDataFile(AppPath, number); }

// A unit's practice as the home screen's start button begins it: what
// waits is saved first, then the set's states come from the files.
void beginUnit(int unit)
{
    practicerecord::applyWaiting();
    SetKind = setkind::kWholeUnit;
    SetIndex = int16_t(unit);
    CurPaper = 0;
    KsModel = ksmodel::kPractice;
    TmCount = 10;
    const auto lines = textfile::readLines(fileOf(filenum::kUnitProgress));
    const QString line = lines && lines->size() > unit ? lines->at(unit) : QString();
    const QStringList favourites = question::codes(progress::readOneLine(fileOf(filenum::kFavouriteList)));
    for (int k = 1; k <= 10; ++k) {
        const int code = unit * 100 + k;
        TmCode[size_t(k)] = int16_t(code);
        TmState[size_t(k)] = int16_t((line.mid(k - 1, 1) == u"T" ? kDone : 0)
                                     + (favourites.contains(question::codeText(code)) ? kMarked : 0));
    }
    practicerecord::begin();
}

// One change of the candidate's, recorded as the panel records it.
void act(const char *what, int k, bool on)
{
    int16_t &s = TmState[size_t(k)];
    const int bit = QByteArray(what) == "done" ? kDone : kMarked;
    s = int16_t(on ? (s | bit | kVisited) : (s & ~bit));
    run().inAct = true;
    practicerecord::save();
    run().inAct = false;
    trace("act");
}

// The end; unsaved, the box is answered 确定 (what it kept waits).
void endPractice()
{
    const practicerecord::EndResult r = practicerecord::saveAtEnd();
    if (r.saved()) {
        trace("promise saved");
        return;
    }
    const practicerecord::Held held = practicerecord::held();
    practicerecord::leaveForNextStart();
    trace(held == practicerecord::Held::Current ? "promise kept" : "promise none");
}

// The hand-in, after its start button saved what waits.
void handIn()
{
    practicerecord::applyWaiting();
    examrecord::Result r;
    if (!handinrun::sitAndHandIn(&r)) _exit(1);
    trace(r.saved ? "act\npromise saved" : "act\npromise kept");
}

// The home screen's clear of every favourite.
void clearFavourites()
{
    const listclear::Result r = listclear::clear(false, listclear::Entries::All);
    trace(r.cleared ? "act\npromise saved" : "promise none");
}

void runOrder(const QString &order)
{
    Run &r = run();
    if (order == u"ends") {
        // Two ends that cannot save the unit's progress; the first saves its
        // marks but cannot give them up from its record, so they wait and the
        // second's marks wait behind them. Then an end that can save all.
        r.failUnits = r.failRecords = true;
        beginUnit(0);
        act("done", 1, true);
        act("mark", 2, true);
        act("mark", 7, false);
        endPractice();
        beginUnit(0);
        act("done", 3, true);
        act("mark", 4, true);
        act("mark", 7, true);
        endPractice();
        r.failUnits = r.failRecords = false;
        beginUnit(0);
        act("done", 5, true);
        act("mark", 6, true);
        act("mark", 2, false);
        act("mark", 4, false);
        endPractice();
    } else if (order == u"handin") {
        // An end that cannot save; a hand-in whose marks cannot be saved
        // either (they wait behind the end's); a clear of the favourites
        // once they can be written.
        r.failUnits = r.failFavourites = true;
        beginUnit(0);
        act("done", 1, true);
        act("mark", 2, true);
        act("mark", 7, false);
        endPractice();
        r.failUnits = false;
        handIn();
        r.failFavourites = false;
        clearFavourites();
    }
}

const bool gOrders = testutil::registerChild(QStringLiteral("recordKills"), [](const QStringList &args) {
    ModData::resetAll();
    run().killAt = args.value(0).toInt();
    run().trace = args.value(3);
    AppPath = args.value(1);
    DataDir = args.value(2);
    UnitCount = 4;
    errorhook::setReporter([](const QString &, int32_t, const QString &) {});
    textfile::setWriteHook([](const QString &path) {
        if (++run().writes == run().killAt) _exit(3);
        const QString name = QFileInfo(path).fileName();
        if (name.startsWith(QStringLiteral("288897-"))) return !run().failRecords || run().inAct;
        if (name.startsWith(filenum::kUnitProgress)) return !run().failUnits;
        if (name.startsWith(filenum::kFavouriteList) || name.startsWith(filenum::kFavouriteFlags))
            return !run().failFavourites;
        return true;
    });
    runOrder(args.value(4));
});

// --- the model the files are checked against ----------------------------------------

struct State {
    QSet<QString> learned, favourites, wrong;
    bool operator==(const State &) const = default;
};

QString show(const State &s)
{
    const auto sorted = [](const QSet<QString> &set) {
        QStringList l(set.begin(), set.end());
        l.sort();
        return l.join(u' ');
    };
    return QStringLiteral("learned [%1] favourites [%2] wrong book %3 codes")
        .arg(sorted(s.learned), sorted(s.favourites))
        .arg(s.wrong.size());
}

// The candidate's changes in order, each as the state after it.
QList<State> prefixes(const QString &order)
{
    State s;
    s.favourites = {QStringLiteral("0007")};
    QList<State> out{s};
    const auto step = [&](const std::function<void(State &)> &f) {
        f(s);
        out.append(s);
    };
    step([](State &x) { x.learned << QStringLiteral("0001"); });
    step([](State &x) { x.favourites << QStringLiteral("0002"); });
    step([](State &x) { x.favourites.remove(QStringLiteral("0007")); });
    if (order == u"ends") {
        step([](State &x) { x.learned << QStringLiteral("0003"); });
        step([](State &x) { x.favourites << QStringLiteral("0004"); });
        step([](State &x) { x.favourites << QStringLiteral("0007"); });
        step([](State &x) { x.learned << QStringLiteral("0005"); });
        step([](State &x) { x.favourites << QStringLiteral("0006"); });
        step([](State &x) { x.favourites.remove(QStringLiteral("0002")); });
        step([](State &x) { x.favourites.remove(QStringLiteral("0004")); });
    } else {
        step([](State &x) {
            x.favourites << question::codeText(paperCode(33));
            for (int n = 2; n <= 40; ++n) x.wrong << question::codeText(paperCode(n));
        });
        step([](State &x) { x.favourites.clear(); });
    }
    return out;
}

class RecordKills : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        AppPath = tmp.path(QStringLiteral("prog"));
        DataDir = AppPath + QStringLiteral("/data/");
        UnitCount = 4;
        ASSERT_TRUE(handinrun::writeBank(DataDir));
        errorhook::setReporter([](const QString &, int32_t, const QString &) {});
    }
    QString ks(const QString &number) const { return bankfiles::ksDataFile(AppPath, number); }
    State files() const
    {
        State s;
        const auto lines = textfile::readLines(ks(filenum::kUnitProgress));
        if (lines && !lines->isEmpty())
            for (int q = 1; q <= lines->at(0).size(); ++q)
                if (lines->at(0).at(q - 1) == u'T') s.learned << question::codeText(q);
        for (const QString &c : question::codes(progress::readOneLine(ks(filenum::kFavouriteList)))) s.favourites << c;
        for (const QString &c : question::codes(progress::readOneLine(ks(filenum::kWrongBookList)))) s.wrong << c;
        return s;
    }

    // Every kill point of the order, a few runs at a time, each in a
    // program folder of its own; each checked after the next start.
    void sweep(const QString &order)
    {
        const QList<State> states = prefixes(order);
        constexpr int kAtOnce = 4;
        int k = 1;
        for (bool finished = false; !finished;) {
            ASSERT_LT(k, 200);
            std::vector<std::unique_ptr<QProcess>> runs;
            for (int i = 0; i < kAtOnce; ++i) {
                const QString prog = tmp.path(QStringLiteral("prog%1").arg(k + i));
                AppPath = prog;
                QDir(prog).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(bankfiles::ksDataDir(prog)));
                ASSERT_TRUE(textfile::writeLines(ks(filenum::kUnitProgress), QStringList(4, QString(10, u'F'))));
                ASSERT_TRUE(progress::appendCodes(progress::favourites(prog), {QStringLiteral("0007")}));
                auto child = std::make_unique<QProcess>();
                child->setProgram(QCoreApplication::applicationFilePath());
                child->setArguments({QStringLiteral("--ks-test-child"), QStringLiteral("recordKills"), QString::number(k + i),
                                     prog, DataDir, prog + QStringLiteral("/trace"), order});
                child->setProcessChannelMode(QProcess::ForwardedChannels);
                child->start();
                runs.push_back(std::move(child));
            }
            for (int i = 0; i < kAtOnce && !finished; ++i, ++k) {
                SCOPED_TRACE(k);
                QProcess &child = *runs[size_t(i)];
                ASSERT_TRUE(child.waitForFinished(30000));
                const int rc = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
                ASSERT_TRUE(rc == 0 || rc == 3) << "the run ended with " << rc;
                AppPath = tmp.path(QStringLiteral("prog%1").arg(k));
                check(states, rc == 0);
                finished = rc == 0;
            }
            for (auto &child : runs) child->waitForFinished(30000);
        }
        EXPECT_GT(k, 10) << "the order's writes";
    }

    // The next start after the run in AppPath, and what it left.
    void check(const QList<State> &states, bool whole)
    {
        const QStringList lines =
            QString::fromLatin1(testutil::readAll(AppPath + QStringLiteral("/trace"))).split(u'\n', Qt::SkipEmptyParts);
        // Changes made (recorded) and those told saved or kept.
        int made = 0, promised = 0;
        for (const QString &l : lines) {
            if (l == u"act") ++made;
            if (l == u"promise saved" || l == u"promise kept") promised = made;
        }
        {
            const progress::NoticeOnce once;
            progress::recoverAtStartup(AppPath);
            practicerecord::recoverAtStartup(AppPath, practicerecord::bankUnitQuestions());
        }
        const State now = files();
        int match = -1;
        for (int j = promised; j <= made + 1 && j < states.size(); ++j)
            if (states[j] == now) match = j;
        EXPECT_GE(match, 0) << "after the kill the files hold " << show(now).toStdString() << "\n" << made
                            << " changes made, " << promised << " told kept; the run's last word: "
                            << (lines.isEmpty() ? std::string() : lines.last().toStdString()) << "\nexpected at least "
                            << show(states[promised]).toStdString();
        QStringList left;
        for (const QString &name : QDir(bankfiles::ksDataDir(AppPath)).entryList(QDir::Files))
            if (name.startsWith(QStringLiteral("288897")) || name.contains(QStringLiteral(".kept"))) left << name;
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        if (whole) {
            EXPECT_EQ(now, states.last()) << show(now).toStdString();
        }
    }

    testutil::TempDir tmp;
};

}  // namespace

TEST_F(RecordKills, TwoUnsavedEndsThenASavedOneKilledAtEveryWrite)
{
    sweep(QStringLiteral("ends"));
}

TEST_F(RecordKills, AnUnsavedEndAHandInAndAClearKilledAtEveryWrite)
{
    sweep(QStringLiteral("handin"));
}
