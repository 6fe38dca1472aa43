// The step clock: doNext, GoStep, the automatic advance of 8888 steps, the
// completion at 9999, and the faults that would let a step leave its question.
#include "frmmainfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// n plain steps, each with its own hint line so the layout shows which one it read.
QStringList plainSteps(int n, int firstLine = 1)
{
    QStringList steps;
    for (int i = 0; i < n; ++i)
        steps << StepRecordBuilder().stepCode(QStringLiteral("0001")).label1(15, 15, 150, 150)
                     .hint(15, 15, firstLine + i).build();
    return steps;
}

QStringList withLast(QStringList steps)
{
    steps << StepRecordBuilder().stepCode(QStringLiteral("9999")).build();
    return steps;
}

}  // namespace

using Engine = FrmMainFixture;

TEST_F(Engine, DoNextAdvancesAndMarksOnTheLastStep)
{
    writeSet({withLast(plainSteps(2))});
    ModData::TmState[1] = tmstate::kVisited;
    FrmMain *w = open();
    w->ZhuIndex = 7;
    w->Item1J = 3;
    w->doNext();
    EXPECT_EQ(ModData::CurStepNo, 2);
    EXPECT_EQ(w->ZhuIndex, -1);
    EXPECT_EQ(w->Item1J, 0);
    w->doNext();
    EXPECT_EQ(ModData::CurStepNo, 3);
    EXPECT_EQ(ModData::TmState[1], tmstate::kVisited | tmstate::kDone);   // the layout of 9999 marks it
    ModData::TmState[1] = tmstate::kVisited;
    w->doNext();                                  // doNext on 9999 marks again and stays
    EXPECT_EQ(ModData::TmState[1], tmstate::kVisited | tmstate::kDone);
    EXPECT_EQ(ModData::CurStepNo, 3);
    w->doNext();
    EXPECT_EQ(ModData::TmState[1], tmstate::kVisited | tmstate::kDone);
}

TEST_F(Engine, CompletionByModel)
{
    struct Case {
        int16_t model;
        int16_t before, after;
        bool success;
    };
    const Case cases[] = {{1, 3, 7, true}, {2, 7, 7, true}, {3, 0, 4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        writeSet({withLast(plainSteps(1)), withLast(plainSteps(1))});
        lineindex::clear();
        ModData::KsModel = c.model;
        ModData::TmState[2] = c.before;
        FrmMain *w = FrmMain::instance();
        QSignalSpy done(w, &FrmMain::questionDone);
        open(2, 2);
        EXPECT_EQ(ModData::TmState[2], c.after);
        EXPECT_EQ(w->LblSuccess->isHidden(), !c.success);
        EXPECT_TRUE(w->LHelp->isHidden());
        EXPECT_TRUE(w->Shape1->isHidden());
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done.at(0).at(0).toInt(), 2);
        EXPECT_EQ(ModData::TmState[1], 0);
        FrmMain::unloadInstance();
    }
}

TEST_F(Engine, GoStepCodes)
{
    QStringList hints;
    for (int i = 1; i <= 36; ++i) hints << QStringLiteral("hint%1").arg(i);
    writeCommon(hints);
    writeSet({withLast(plainSteps(35))});
    struct Case {
        const char *code;
        int step;   // 0: nothing happens
    };
    const Case cases[] = {{"1", 1}, {"9", 9}, {"A", 10}, {"K", 20}, {"Z", 35},
                          {"0", 0}, {"a", 0}, {"#", 0}, {"", 0}, {"12", 0}};
    FrmMain *w = open(1, 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        ModData::CurStepNo = 4;
        w->setData();
        w->LHelp->setCaption(QStringLiteral("untouched"));
        w->GoStep(QString::fromUtf8(c.code));
        EXPECT_EQ(ModData::CurStepNo, c.step ? c.step : 4);
        EXPECT_EQ(w->LHelp->caption(), c.step ? QStringLiteral("hint%1").arg(c.step) : QStringLiteral("untouched"));
    }
}

TEST_F(Engine, AStepNeverLeavesItsQuestion)
{
    writeCommon({QStringLiteral("q1s1"), QStringLiteral("q1s2"), QStringLiteral("q1s3"), QStringLiteral("q2s1"),
                 QStringLiteral("q2s2")});
    // Question 1 has three steps and no 9999 of its own; question 2 ends in 9999.
    writeSet({plainSteps(3, 1), withLast(plainSteps(2, 4))});
    FrmMain *w = open(1, 3);
    EXPECT_EQ(w->StepHint, QStringLiteral("q1s3"));
    w->GoStep(QStringLiteral("4"));               // past the question's steps: ignored
    EXPECT_EQ(ModData::CurStepNo, 3);
    w->doNext();                                  // the last record: stays
    EXPECT_EQ(ModData::CurStepNo, 3);
    EXPECT_EQ(w->StepHint, QStringLiteral("q1s3"));
    EXPECT_EQ(ModData::TmState[1], 0);

    // A step reached beyond the count (a stale restore) reads the question's last record.
    ModData::CurStepNo = 6;
    w->setData();
    EXPECT_EQ(w->StepHint, QStringLiteral("q1s3"));
    EXPECT_EQ(ModData::TmState[1], 0);
    EXPECT_EQ(ModData::TmState[2], 0);

    // Question 2's last step, then the panel moves to question 1 without a
    // layout yet: a checker's doNext never marks question 1 with question 2's 9999.
    open(2, 3);
    EXPECT_EQ(ModData::TmState[2], tmstate::kDone);
    ModData::CurTmNo = 1;
    ModData::CurStepNo = 1;
    w->doNext();
    EXPECT_EQ(ModData::TmState[1], 0);
}

// A blank record is the step's record and is laid out as empty, not as the
// step before; only a steps file that cannot be read keeps the record.
TEST_F(Engine, ABlankRecordIsLaidOutAsEmptyAndOnlyAnUnreadableFileKeepsTheRecord)
{
    writeCommon({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    QStringList steps = plainSteps(3);
    steps[1] = QString();
    writeSet({withLast(steps)});
    FrmMain *w = open();
    ASSERT_EQ(ModData::StepLine, steps[0]);
    const QRect hotspot = w->Label1->geometry();
    w->doNext();
    EXPECT_EQ(ModData::CurStepNo, 2);
    EXPECT_EQ(ModData::StepLine, QString()) << "the blank line is the record";
    EXPECT_NE(w->Label1->geometry(), hotspot) << "laid out as empty, not as step 1";

    w->GoStep(QStringLiteral("1"));
    ASSERT_EQ(ModData::StepLine, steps[0]);
    ASSERT_TRUE(QFile::remove(bankfiles::unitStepFile(ModData::DataDir, 0)));
    lineindex::clear();
    w->GoStep(QStringLiteral("3"));
    EXPECT_EQ(ModData::CurStepNo, 3);
    EXPECT_EQ(ModData::StepLine, steps[0]) << "a file that cannot be read keeps the record";
    EXPECT_EQ(w->Label1->geometry(), hotspot);
}

// A question number outside the per-question arrays (1-500) is laid out
// from the record at hand and writes no step reached, no pictures and no
// state, at either end; the last step's success still shows.
TEST_F(Engine, AQuestionNumberOutsideOneTo500WritesNoProgressOrState)
{
    writeSet({{StepRecordBuilder().stepCode(QStringLiteral("0001")).mainPic(QStringLiteral("200001")).build(),
               StepRecordBuilder().stepCode(QStringLiteral("9999")).mainPic(QStringLiteral("200002"))
                   .overlay(2, 0, 0, QStringLiteral("o00002")).build()}});
    FrmMain *w = open(1, 2);
    ASSERT_EQ(ModData::TmState[1], tmstate::kDone);
    ModData::TmState[1] = 0;   // so a stray mark would show
    const auto states = ModData::TmState;
    const auto reached = ModData::TmStepNo;
    const auto pictures = ModData::TmPic;
    QSignalSpy done(w, &FrmMain::questionDone);
    for (const int tm : {501, 502, 32767, 0, -1, -32768}) {
        SCOPED_TRACE(tm);
        ModData::CurTmNo = int16_t(tm);
        ModData::CurStepNo = 2;
        w->setData();
        EXPECT_TRUE(w->LblSuccess->isVisible());
        w->doNext();
        EXPECT_EQ(ModData::CurStepNo, 2);
        EXPECT_TRUE(ModData::TmState == states);
        EXPECT_TRUE(ModData::TmStepNo == reached);
        EXPECT_TRUE(ModData::TmPic == pictures);
        EXPECT_EQ(done.count(), 0);
    }
}

TEST_F(Engine, AnUnreadableRecordNeverCompletesAnotherQuestion)
{
    writeSet({withLast(plainSteps(1)), withLast(plainSteps(1))});
    FrmMain *w = open(1, 2);
    EXPECT_EQ(ModData::TmState[1], tmstate::kDone);
    // Question 2's records lie past the end of a cut steps file: StepLine
    // still holds question 1's 9999, which must not mark question 2.
    ModData::TmStepStart[2] = 50;
    ModData::CurTmNo = 2;
    ModData::CurStepNo = 1;
    QSignalSpy done(w, &FrmMain::questionDone);
    w->setData();
    w->doNext();
    EXPECT_EQ(ModData::TmState[2], 0);
    EXPECT_EQ(done.count(), 0);
}

TEST_F(Engine, BackHotspotNeverGoesBeforeStepOne)
{
    writeCommon({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});
    QStringList steps = plainSteps(2);
    steps << StepRecordBuilder().label1(15, 15, 150, 150).hint(15, 15, 3).backCode(5).dropPoint(1500, 1500).build();
    steps << StepRecordBuilder().label1(15, 15, 150, 150).hint(15, 15, 3).backCode(0).dropPoint(1500, 1500).build();
    writeSet({withLast(steps)});
    FrmMain *w = open(1, 4);
    EXPECT_EQ(w->BackCode, QStringLiteral("Q0000"));
    EXPECT_EQ(w->LblXXK(0)->geometry(), QRect(100, 100, 73, 19));
    QTest::mouseClick(w->LblXXK(0), Qt::LeftButton);   // "0" goes back one step
    EXPECT_EQ(ModData::CurStepNo, 3);
    QTest::mouseClick(w->LblXXK(0), Qt::LeftButton);   // 5 steps back from step 3: step 1
    EXPECT_EQ(ModData::CurStepNo, 1);
    EXPECT_EQ(w->StepHint, QStringLiteral("s1"));
}

TEST_F(Engine, BackClickWithUnloadableScreenshotKeepsThePicture)
{
    // Step 1's screenshot has no file, step 2's is no picture; step 3's loads.
    picture(QStringLiteral("s00003"), Qt::green);
    ASSERT_TRUE(textfile::writeBytes(data(QStringLiteral("s00002")), QByteArray("not a picture")));
    QStringList steps;
    for (int n = 1; n <= 3; ++n)
        steps << StepRecordBuilder().stepCode(QStringLiteral("0001")).mainPic(QStringLiteral("s0000%1").arg(n))
                     .label1(15, 15, 150, 150).backCode(0).dropPoint(1500, 1500).build();
    writeSet({withLast(steps)});
    FrmMain *w = open(1, 3);
    ASSERT_EQ(colorOf(w->PicMain), QColor(Qt::green));
    QTest::mouseClick(w->LblXXK(0), Qt::LeftButton);
    EXPECT_EQ(ModData::CurStepNo, 2);
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::green));
    QTest::mouseClick(w->LblXXK(0), Qt::LeftButton);
    EXPECT_EQ(ModData::CurStepNo, 1);
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::green));
}

TEST_F(Engine, TabClickWithUnreadablePictureKeepsTheCarrier)
{
    QString row = QStringLiteral("020120255") + QStringLiteral("t000010150") + QStringLiteral("nofile0900");
    ASSERT_TRUE(textfile::writeLines(data(QStringLiteral("288906")), {row}));
    picture(QStringLiteral("t00001"), Qt::green);
    picture(QStringLiteral("dlg002"), Qt::blue);
    writeSet({withLast({StepRecordBuilder().overlay(1, 1500, 1500, QStringLiteral("dlg002")).label1(3000, 3000, 600, 300)
                            .tabCode(u'A', 1, 2, 1).build()})});
    FrmMain *w = open();
    EXPECT_EQ(colorOf(w->Image1), QColor(Qt::green));
    ASSERT_TRUE(textfile::writeBytes(data(QStringLiteral("nofile")), QByteArray("not a picture")));
    QTest::mouseClick(w->LblXXK(2), Qt::LeftButton);   // tab 2's page is no picture
    EXPECT_EQ(colorOf(w->Image1), QColor(Qt::blue));    // the expected tab: the step's own picture
    w->LblXXK(2)->hide();
    picture(QStringLiteral("dlg002"), Qt::blue);
    QFile::remove(data(QStringLiteral("dlg002")));
    PictureStore::instance().clear();
    w->LblXXK(2)->show();
    QTest::mouseClick(w->LblXXK(2), Qt::LeftButton);   // both unreadable now: the carrier keeps blue
    EXPECT_EQ(colorOf(w->Image1), QColor(Qt::blue));
}

TEST_F(Engine, AutoAdvanceOncePerSecondBoundToItsStep)
{
    const QString auto8888 = StepRecordBuilder().stepCode(QStringLiteral("8888")).build();
    writeSet({withLast({auto8888, auto8888, StepRecordBuilder().stepCode(QStringLiteral("0001")).build()}),
              withLast({auto8888})});
    FakeClock &clock = clockScope.clock;
    FrmMain *w = open();
    EXPECT_TRUE(w->Timer3->isEnabled());
    clock.advance(999);
    EXPECT_EQ(ModData::CurStepNo, 1);
    clock.advance(1);
    EXPECT_EQ(ModData::CurStepNo, 2);
    clock.advance(1000);
    EXPECT_EQ(ModData::CurStepNo, 3);
    EXPECT_FALSE(w->Timer3->isEnabled());
    clock.advance(5000);
    EXPECT_EQ(ModData::CurStepNo, 3);

    // Another question current while the timer runs: its ticks do nothing.
    open(2, 1);
    ASSERT_TRUE(w->Timer3->isEnabled());
    ModData::CurTmNo = 1;
    ModData::CurStepNo = 1;
    clock.advance(3000);
    EXPECT_EQ(ModData::CurStepNo, 1);
    EXPECT_EQ(ModData::CurTmNo, 1);

    // Hiding the workspace cancels the pending advance.
    open(2, 1);
    ASSERT_TRUE(w->Timer3->isEnabled());
    w->hide();
    clock.advance(2000);
    EXPECT_EQ(ModData::CurStepNo, 1);
    EXPECT_FALSE(w->Timer3->isEnabled());
}

TEST_F(Engine, Timer2LaysOutOnce)
{
    writeCommon({QStringLiteral("first")});
    writeSet({withLast(plainSteps(1))});
    ModData::CurTmNo = 1;
    ModData::CurStepNo = 1;
    FrmMain *w = FrmMain::instance();
    w->Timer2->setEnabled(true);
    clockScope.clock.advance(99);
    EXPECT_TRUE(ModData::StepLine.isEmpty());
    clockScope.clock.advance(1);
    EXPECT_EQ(w->StepHint, QStringLiteral("first"));
    EXPECT_FALSE(w->Timer2->isEnabled());
}

TEST_F(Engine, NextStepPicturesAreDecodedAhead)
{
    picture(QStringLiteral("200001"), Qt::red);
    picture(QStringLiteral("200002"), Qt::blue);
    picture(QStringLiteral("o00002"), Qt::green);
    // The second step shows the ribbon's third tab.
    const QString tab = bankfiles::examDataDir(ModData::AppPath) + QStringLiteral("000003.mxy");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tab).absolutePath()));
    QImage ribbonPicture(16, 8, QImage::Format_RGB32);
    ribbonPicture.fill(Qt::yellow);
    ASSERT_TRUE(ribbonPicture.save(tab, "PNG"));
    writeSet({withLast({StepRecordBuilder().mainPic(QStringLiteral("200001")).build(),
                        StepRecordBuilder().mainPic(QStringLiteral("200002")).overlay(3, 0, 0, QStringLiteral("o00002"))
                            .ribbonTab(3).build()})});
    open();
    ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
    EXPECT_TRUE(PictureStore::instance().isCached(data(QStringLiteral("200002"))));
    EXPECT_TRUE(PictureStore::instance().isCached(data(QStringLiteral("o00002"))));
    EXPECT_TRUE(PictureStore::instance().isCached(tab));
    PictureStore::instance().resetStats();
    FrmMain::instance()->doNext();
    EXPECT_EQ(PictureStore::instance().stats().misses, 0);
    EXPECT_EQ(colorOf(FrmMain::instance()->Image3), QColor(Qt::green));
}

// Shown a question's first step, the workspace decodes the next step and
// the first screens of the questions on either side; a later step looks
// only within its question. Arming Timer2 for a question (the panel's
// next, previous or number grid) decodes that step while the timer runs.
TEST_F(Engine, PicturesOfNeighbourQuestionsAreDecodedAhead)
{
    QList<QStringList> set;
    for (int q = 1; q <= 4; ++q) {
        QStringList steps;
        for (int s = 1; s <= 2; ++s) {
            const QString code = QStringLiteral("2%1%2").arg(q, 3, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
            picture(code, QColor(40 * q, 60 * s, 0));
            steps << StepRecordBuilder().mainPic(code).build();
        }
        set << withLast(steps);
    }
    writeSet(set);
    using Codes = std::vector<const char16_t *>;
    struct Case { int tm, step; Codes ahead, notAhead; };
    const Case cases[] = {
        {2, 1, {u"200202", u"200101", u"200301"}, {u"200302", u"200401"}},
        {1, 1, {u"200102", u"200201"}, {u"200202"}},
        {4, 1, {u"200402", u"200301"}, {u"200302"}},
        {3, 2, {}, {u"200401", u"200201"}},
    };
    for (const Case &c : cases) {
        PictureStore::instance().clear();
        open(c.tm, c.step);
        ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
        for (bool expected : {true, false}) {
            for (const char16_t *code : expected ? c.ahead : c.notAhead)
                EXPECT_EQ(PictureStore::instance().isCached(data(QString::fromUtf16(code))), expected)
                    << c.tm << "/" << c.step << " " << QString::fromUtf16(code).toStdString();
        }
    }

    // Laid out again in the same visit, the question's neighbours are not
    // decoded a second time.
    open(2, 1);
    ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
    PictureStore::instance().clear();
    open(2, 1);
    ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
    EXPECT_FALSE(PictureStore::instance().isCached(data(QStringLiteral("200101"))));

    PictureStore::instance().clear();
    FrmMain::instance()->prefetchStep(4, 2);
    ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
    EXPECT_TRUE(PictureStore::instance().isCached(data(QStringLiteral("200402"))));
    FrmMain::instance()->prefetchStep(5, 1);   // no such question: nothing, no crash
    FrmMain::instance()->prefetchStep(0, 1);
    ASSERT_TRUE(PictureStore::instance().waitForPrefetch());
}
