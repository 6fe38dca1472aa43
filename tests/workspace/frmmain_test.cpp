// The workspace window: load, placement and the step layout of setData,
// stage by stage, on small generated banks.
#include "frmmainfixture.h"

#include "base/twips.h"
#include "workspace/layoutrules.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {
// Converts twips to pixels at 15 twips a pixel, with integer division truncating, so px(150, 300,
// 450, 600) is QRect(10, 20, 30, 40).
QRect px(int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); }
}  // namespace

using Load = FrmMainFixture;

// Creating the window alone, with no question open, builds the named controls and menu actions,
// reads the tab-strip table from 288906, sets paths and leaves every timer stopped with its
// interval set.
TEST_F(Load, ControlsByNameTablesAndStepsReached)
{
    // Set before load: afterwards index 40 reads 1 and index 41 still reads 9, so the reset on
    // load covers 40 but not 41.
    ModData::TmStepNo[41] = 9;
    ModData::TmStepNo[40] = 7;
    // One row in the tab-strip table, read back below under the letter A.
    ASSERT_TRUE(textfile::writeLines(data(QStringLiteral("288906")), {QStringLiteral("row A")}));
    FrmMain *w = FrmMain::instance();
    for (const char *name : {"PicMain", "PicMenu", "LblZHU_0", "LblZHU_96", "Lbl1J_173", "Lbl2J_87", "LblXXK_13",
                             "Label1", "Label4", "Text1", "Text3", "LstLA", "PicBottom", "LHelp", "Shape6",
                             "LblSuccess", "lblMove_0", "lblMove_1", "Lbl2jGunBottom", "Img1jBK", "ImgLogo"})
        EXPECT_TRUE(w->findChild<QWidget *>(QString::fromUtf8(name))) << name;
    for (const char *name : {"sQhyfSub5_10", "sQhyfInde4_10", "sQhyfInde1_0"})
        EXPECT_TRUE(w->findChild<QAction *>(QString::fromUtf8(name))) << name;
    // Lbl1J numbering starts above 0: Lbl1J_173 exists but Lbl1J_0 does not.
    EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("Lbl1J_0")));
    EXPECT_EQ(w->TabStripRows.rowByLetter(QStringLiteral("A"))->text(), QStringLiteral("row A"));
    EXPECT_EQ(ModData::TmStepNo[40], 1);
    EXPECT_EQ(ModData::TmStepNo[41], 9);
    EXPECT_EQ(w->PicExt, QStringLiteral(".mxy"));
    EXPECT_EQ(w->ExamDataPath, tmp.path() + QStringLiteral("/examdata/"));
    EXPECT_FALSE(w->Timer2->isEnabled());
    EXPECT_FALSE(w->Timer3->isEnabled());
    EXPECT_FALSE(w->TimerDisFK->isEnabled());
    // Timer2 fires after 100 ms and Timer3 every 1000 ms, which is the one-step-a-second pace of
    // 8888 steps in the engine tests.
    EXPECT_EQ(w->Timer2->interval(), 100);
    EXPECT_EQ(w->Timer3->interval(), 1000);
    EXPECT_EQ(w->TimerDisFK->interval(), 100);
}

// On a screen 600 px high the window is maximized and cannot be dragged; on one 768 px high it
// keeps a 1024 x 600 frame at top 84 px (1260 twips / 15) and docks the question panel at its
// lower right corner.
TEST_F(Load, PlacementByScreenHeightAndDocking)
{
    QWidget panel;
    panel.resize(200, 100);
    // The panel is registered before instance(), since creating the window already docks it.
    FrmMain::setQuestionPanel(&panel);

    FrmMain::setScreenSizeOverride(QSize(1024, 600));
    FrmMain *small = FrmMain::instance();
    EXPECT_TRUE(small->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(small->isDraggable());
    FrmMain::unloadInstance();

    FrmMain::setScreenSizeOverride(QSize(1024, 768));
    FrmMain *w = FrmMain::instance();
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->isDraggable());
    EXPECT_EQ(w->geometry(), QRect(0, 84, 1024, 600));   // top 1260 twips
    // 1024 - 200 = 824 across and 84 + 600 - 100 = 584 down: the panel's bottom-right corner meets
    // the window's.
    EXPECT_EQ(panel.pos(), QPoint(1024 - 200, 84 + 600 - 100));
    w->move(10, 20);
    // After a move to (10, 20), dockPanel places the panel again at (834, 520).
    w->dockPanel();
    EXPECT_EQ(panel.pos(), QPoint(10 + 1024 - 200, 20 + 600 - 100));
}

using Layout = FrmMainFixture;

// Step 1, built with no picture of its own, loads and records 300000; a real code on step 2
// replaces both, and step 3's 888888 keeps them.
TEST_F(Layout, ScreenshotKeepAndDefault)
{
    picture(QStringLiteral("300000"), Qt::red);
    picture(QStringLiteral("111111"), Qt::blue);
    writeSet({{step().build(), step().mainPic(QStringLiteral("111111")).build(), step().build()}});
    FrmMain *w = open();
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::red));
    EXPECT_EQ(ModData::TmPic[1][0], QStringLiteral("300000"));
    w->doNext();
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::blue));
    EXPECT_EQ(ModData::TmPic[1][0], QStringLiteral("111111"));
    w->doNext();   // "888888" on a later step keeps picture and code
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::blue));
    EXPECT_EQ(ModData::TmPic[1][0], QStringLiteral("111111"));
    // TmStepNo records step 3 as the furthest step reached in question 1.
    EXPECT_EQ(ModData::TmStepNo[1], 3);
}

TEST_F(Layout, OverlaysHideKeepAndMove)
{
    picture(QStringLiteral("a00001"), Qt::green);
    writeSet({{step().overlay(1, 150, 300, QStringLiteral("888888")).overlay(2, 300, 450, QStringLiteral("a00001")).build(),
               step().overlay(2, 600, 600, QStringLiteral("000000")).overlay(6, 0, 0, QStringLiteral("AAAAAA")).build(),
               step().overlay(2, 750, 900, QStringLiteral("888888"))
                   .overlay(5, 1500, 1650, QStringLiteral("a00001"))
                   .overlay(6, 3000, 3000, QStringLiteral("a00001"))
                   .build(),
               // Cut before Image5's picture code: an empty code, neither "000000" nor "888888".
               step().overlay(5, 300, 300, QStringLiteral("a00001")).build().left(160)}});
    FrmMain *w = open();
    EXPECT_FALSE(w->Image1->isHidden());            // "888888" on step 1: shown, no picture
    EXPECT_FALSE(w->Image1->hasPicture());
    // Overlay 1's place of 150 / 300 twips is (10, 20) in pixels.
    EXPECT_EQ(w->Image1->pos(), QPoint(10, 20));
    EXPECT_EQ(colorOf(w->Image2), QColor(Qt::green));
    EXPECT_EQ(ModData::TmPic[1][2], QStringLiteral("a00001"));
    w->doNext();
    EXPECT_TRUE(w->Image2->isHidden());             // "000000": hidden, place and code kept
    // The hidden overlay keeps step 1's place, 300 / 450 twips or (20, 30), not this step's 600 /
    // 600.
    EXPECT_EQ(w->Image2->pos(), QPoint(20, 30));
    EXPECT_EQ(ModData::TmPic[1][2], QStringLiteral("a00001"));
    EXPECT_TRUE(w->Image6->isHidden());             // letters read as 0
    w->doNext();
    EXPECT_FALSE(w->Image2->isHidden());            // "888888": moved, picture kept
    // 888888 on a later step moves the overlay to 750 / 900 twips, which is (50, 60), and keeps
    // its green picture.
    EXPECT_EQ(w->Image2->pos(), QPoint(50, 60));
    EXPECT_EQ(colorOf(w->Image2), QColor(Qt::green));
    // DragLeft and DragTop hold twips taken from Image5 even though Image6 also has a place on
    // this step.
    EXPECT_EQ(w->DragLeft, 1500);                   // Image5's place, not Image6's
    EXPECT_EQ(w->DragTop, 1650);
    EXPECT_EQ(ModData::TmPic[1][5], QStringLiteral("a00001"));
    w->doNext();
    EXPECT_FALSE(w->Image5->isHidden());            // shown where it goes, its picture kept
    // The cut fell after Image5's coordinates, so 300 / 300 twips places it at (20, 20).
    EXPECT_EQ(w->Image5->pos(), QPoint(20, 20));
    EXPECT_EQ(colorOf(w->Image5), QColor(Qt::green));
    EXPECT_EQ(ModData::TmPic[1][5], QString());     // the empty code is recorded
    EXPECT_TRUE(w->Image6->isHidden());             // an empty code reads 0
}

// Step 1 sets a 150 / 300 / 450 / 600 box; each case then goes to step 2 and checks the hotspot
// Label1 and its frame Shape1 against a box, no hotspot, and a hotspot with width but no height.
TEST_F(Layout, MainHotspotCases)
{
    struct Case {
        const char *name;
        QString record;
        bool hidden;
        QRect rect;
    };
    const Case cases[] = {
        {"box", step().label1(150, 300, 450, 600).build(), false, px(150, 300, 450, 600)},
        {"no hotspot", step().build(), true, QRect(QPoint(10, 20), QSize(0, 0))},
        {"point", step().label1(600, 750, 300, 0).build(), false, QRect(QPoint(40, 50), QSize(0, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeSet({{step().label1(150, 300, 450, 600).build(), c.record}});
        lineindex::clear();
        FrmMain *w = open(1, 1);
        // Teaching mode is switched on after opening, so it is the layout done by GoStep that
        // shows the frame.
        ModData::KsModel = ksmodel::kTeaching;
        w->GoStep(QStringLiteral("2"));
        EXPECT_EQ(w->Label1->isHidden(), c.hidden);
        EXPECT_EQ(w->Label1->geometry(), c.rect);
        EXPECT_EQ(w->Shape1->geometry(), c.rect);
        EXPECT_EQ(w->Shape1->isHidden(), c.rect.height() == 0);   // teaching mode frames real boxes only
        FrmMain::unloadInstance();
        // Practice mode is restored for the next case.
        ModData::KsModel = ksmodel::kPractice;
    }
}

TEST_F(Layout, AShortRecordPlacesWhatItLacksAtZero)
{
    // The second record ends after its step code: the screenshot's code is
    // empty, and the hotspots and the hint read every missing number as 0.
    picture(QStringLiteral("111111"), Qt::blue);
    writeCommon({QStringLiteral("单击")});
    writeSet({{step().mainPic(QStringLiteral("111111")).label1(150, 300, 450, 600).label4(150, 300, 450, 600)
                   .hint(600, 750, 1).build(),
               step().stepCode(QStringLiteral("0001")).build().left(11)}});
    FrmMain *w = open();
    // HotWidth holds Label1's width in twips, 450 here; the cut record sets it to 0.
    EXPECT_EQ(w->HotWidth, 450);
    w->doNext();
    EXPECT_EQ(ModData::TmPic[1][0], QString()) << "the empty code is recorded";
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::blue)) << "nothing loads: the picture stays";
    EXPECT_FALSE(w->Label1->isHidden());
    EXPECT_EQ(w->Label1->geometry(), QRect(0, 0, 0, 0)) << "a point at 0, 0";
    EXPECT_EQ(w->HotWidth, 0);
    EXPECT_EQ(w->HotHeight, 0);
    EXPECT_FALSE(w->Label4->isHidden());
    EXPECT_EQ(w->Label4->geometry(), QRect(0, 0, 0, 0));
    // The hint's missing place reads as 0, 0.
    EXPECT_EQ(w->LHelp->pos(), QPoint(0, 0));
}

TEST_F(Layout, AnswerBoxTextAndFormat)
{
    writeCommon({QStringLiteral("甲乙|丙丁")});
    ASSERT_TRUE(textfile::writeLines(data(QStringLiteral("288905")),
                                     {QStringLiteral("0DejaVu Sans"), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                      QStringLiteral("0255000000"), {}, {}, {}, {}, {}, {}, {}, {}, {},
                                      QStringLiteral("0000000255")}));
    writeSet({{step().answerBox(1500, 1800, 3000, 300).initialText(1).textFormat(QStringLiteral("0120m05000")).build(),
               step().answerSlot(2, StepRecordBuilder::ribbonAction(101)).build(),
               step().stepCode(QStringLiteral("0027")).answerBox(1500, 1800, 3000, 300).initialText(1)
                   .textFormat(QStringLiteral("0120m05000")).build()}});
    FrmMain *w = open();
    EXPECT_FALSE(w->Text1->isHidden());
    EXPECT_EQ(w->Text1->geometry(), px(1500, 1800, 3000, 300));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("甲乙"));
    // The initial text is shown already selected.
    EXPECT_EQ(w->Text1->selectedText(), QStringLiteral("甲乙"));
    EXPECT_EQ(w->Text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(w->Text1->font().pointSizeF(), 12);
    EXPECT_TRUE(w->Text1->font().bold());
    EXPECT_FALSE(w->Text1->font().italic());
    EXPECT_TRUE(w->Text1->font().underline());
    EXPECT_EQ(w->Text1->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w->Text1->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w->Text1->palette().color(QPalette::Base), QColor(0, 0, 255));
    w->doNext();   // an answer slot in cols 86-95: no box
    EXPECT_TRUE(w->Text1->isHidden());
    EXPECT_TRUE(w->Text2->isHidden());
    // Hiding the box keeps its text.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("甲乙"));
    // The multi-line box takes Text1's size, font name, bold setting and
    // colours; its italic and underline stay its own.
    w->doNext();
    // Step code 0027 lays out the multi-line box Text3 instead of Text1.
    EXPECT_FALSE(w->Text3->isHidden());
    EXPECT_EQ(w->Text3->toPlainText(), QStringLiteral("甲乙"));
    EXPECT_DOUBLE_EQ(w->Text3->font().pointSizeF(), 12);
    EXPECT_EQ(w->Text3->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(w->Text3->font().bold());
    EXPECT_FALSE(w->Text3->font().underline());
    EXPECT_EQ(w->Text3->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(Layout, HintWordingAndFramesInTeachingMode)
{
    writeCommon({QStringLiteral("A1|B1"), QStringLiteral("一|二|三")});
    writeSet({{step().stepCode(QStringLiteral("0022")).label1(150, 150, 300, 300).answerBox(15, 15, 300, 300)
                   .hint(600, 750, 1).build(),
               step().stepCode(QStringLiteral("0023")).label1(150, 150, 300, 300).answerBox(15, 15, 300, 300)
                   .hint(600, 750, 1).build(),
               step().stepCode(QStringLiteral("0001")).label1(150, 150, 300, 300).hint(600, 750, 2).build(),
               step().stepCode(QStringLiteral("0001")).label1(150, 150, 300, 300).build()}});
    ModData::KsModel = ksmodel::kTeaching;
    FrmMain *w = open();
    // Code 0022 puts both alternatives into the enter-or-click sentence, spacing as shown, and the
    // hint's place 600 / 750 twips is (40, 50).
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("输入 A1或  B1 并按回车键或点红色方框处"));
    EXPECT_EQ(w->LHelp->pos(), QPoint(40, 50));
    EXPECT_FALSE(w->Shape1->isHidden());
    EXPECT_FALSE(w->Shape2->isHidden());
    // TimerDisFK runs while teaching mode shows the frames.
    EXPECT_TRUE(w->TimerDisFK->isEnabled());
    w->doNext();
    // Code 0023 uses the select wording, and the main frame is hidden on this step.
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("请选中 A1或  B1"));
    EXPECT_TRUE(w->Shape1->isHidden());
    w->doNext();
    // On a plain step each '|' becomes a CRLF in the caption, while StepHint keeps the line as
    // read.
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("一\r\n二\r\n三"));
    EXPECT_EQ(w->StepHint, QStringLiteral("一|二|三"));
    w->doNext();   // no hint place: the previous hint stays
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("一\r\n二\r\n三"));
    EXPECT_FALSE(w->LHelp->isHidden());

    // Back in practice mode, the hint and the frame are hidden on layout, and TimerDisFK is not
    // started again.
    ModData::KsModel = ksmodel::kPractice;
    w->TimerDisFK->setEnabled(false);
    w->GoStep(QStringLiteral("1"));
    EXPECT_TRUE(w->LHelp->isHidden());
    EXPECT_TRUE(w->Shape1->isHidden());
    EXPECT_FALSE(w->TimerDisFK->isEnabled());
}

namespace {

// Tab row: count, top 120, height 255, tabs 1..n at lefts 150 + 750 (k - 1),
// pictures t0000k; back hotspot at 60/120, 900 wide.
QString tabStripRow(int count)
{
    // The count is one character, a digit below 10 and a letter from A for 10 and up, followed by
    // the top 0120 and height 0255.
    QString s = QStringLiteral("0") + QChar(count < 10 ? u'0' + count : u'A' + count - 10) + QStringLiteral("0120255");
    // Each of 13 slots takes 10 characters: t0000k and a four-digit left, so tab 2 gets t00002 at
    // 0900; slots past count are blanks.
    for (int k = 1; k <= 13; ++k)
        s += k <= count ? QStringLiteral("t0000") + QChar(u'0' + k) +
                              QStringLiteral("%1").arg(150 + 750 * (k - 1), 4, 10, QLatin1Char('0'))
                        : QString(10, u' ');
    // The row is 9 + 13 x 10 = 139 characters, so left(139) keeps it whole and the back hotspot's
    // three four-digit fields follow directly.
    s = s.left(139) + QStringLiteral("006001200900");
    return s;
}

}  // namespace

TEST_F(Layout, TabStripStartTabDiffersFromExpected)
{
    // Row A has 5 tabs and row B has 9.
    ASSERT_TRUE(textfile::writeLines(data(QStringLiteral("288906")), {tabStripRow(5), tabStripRow(9)}));
    for (int k = 1; k <= 9; ++k) picture(QStringLiteral("t0000%1").arg(k), QColor(k * 20, 0, 0));
    picture(QStringLiteral("dlg003"), Qt::blue);
    writeCommon({QStringLiteral("选中格式")});
    // Row A, start tab 2 and expected tab 3: the step opens on tab 2's page (red 40 = 2 x 20), and
    // the hint asks for tab 3.
    const QString s1 = step().overlay(2, 1500, 1500, QStringLiteral("dlg003")).label1(3000, 3000, 600, 300)
                           .hint(15, 15, 1).tabCode(u'A', 2, 3, 2).build();
    const QString s2 = step().overlay(2, 1500, 1500, QStringLiteral("dlg003")).label1(3000, 3000, 600, 300)
                           .tabCode(u'B', 6, 6, 2).build();
    writeSet({{s1, s2}});
    ModData::KsModel = ksmodel::kTeaching;
    FrmMain *w = open();
    EXPECT_EQ(colorOf(w->Image2), QColor(40, 0, 0));              // tab 2's page
    // While a tab other than the expected one shows, Label1 is collapsed so the step's hotspot
    // cannot be hit.
    EXPECT_EQ(w->Label1->size(), QSize(0, 0));
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("请选择第3个选项卡"));
    EXPECT_TRUE(w->Shape1->isHidden());
    EXPECT_EQ(w->TabCount, 5);
    // Tab 1 sits at carrier 100 plus 10 px (150 twips) across and 8 px (120 twips) down, 50 x 17
    // px from 750 x 255 twips.
    EXPECT_EQ(w->LblXXK(1)->geometry(), QRect(100 + 10, 100 + 8, 50, 17));
    // The strip's last tab is 990 twips wide, not 750.
    EXPECT_EQ(w->LblXXK(5)->width(), 66);                         // 990 twips
    // The back hotspot at 60 / 120 twips is 4 / 8 px past the carrier; 900 twips is 60 px, and
    // 6001 twips truncates to 400 px.
    EXPECT_EQ(w->LblXXK(0)->geometry(), QRect(104, 108, 60, 400));  // height 6001 twips
    EXPECT_EQ(w->LblXXK(6)->size(), QSize(0, 0));                 // not part of the strip

    // Choosing another tab shows its page; the expected one brings the step back.
    QTest::mouseClick(w->LblXXK(4), Qt::LeftButton);
    EXPECT_EQ(colorOf(w->Image2), QColor(80, 0, 0));
    QTest::mouseClick(w->LblXXK(3), Qt::LeftButton);
    EXPECT_EQ(colorOf(w->Image2), QColor(Qt::blue));
    EXPECT_EQ(w->Label1->geometry(), px(3000, 3000, 600, 300));
    EXPECT_EQ(w->LHelp->caption(), QStringLiteral("选中格式"));

    // Nine tabs, start tab 6: the second row stands 300 twips lower.
    w->doNext();
    // Start tab 6 lies in the second row of a nine-tab strip, so that row is brought to the front.
    EXPECT_EQ(w->FrontTabRow, 2);
    // Tab 5 opens the front row at 128 px, 20 px (300 twips) lower, while tab 4 stays at 108 in
    // the back row.
    EXPECT_EQ(w->LblXXK(5)->y(), 108 + 20);
    EXPECT_EQ(w->LblXXK(4)->y(), 108);
    // Tab 6's width is 70 px (1050 twips) whatever its own row gives.
    EXPECT_EQ(w->LblXXK(6)->width(), 70);                         // 1050 twips whatever the row says
    EXPECT_EQ(w->Label1->geometry(), px(3000, 3000, 600, 300));
}

// A click on a tab of a strip of eight or more brings the row holding it
// to the front, 300 twips (20 px) lower; a strip of seven stays one row.
TEST_F(Layout, ATabClickRestacksAStripOfEightOrMore)
{
    // Row A has 8 tabs and row B has 7.
    ASSERT_TRUE(textfile::writeLines(data(QStringLiteral("288906")), {tabStripRow(8), tabStripRow(7)}));
    for (int k = 1; k <= 8; ++k) picture(QStringLiteral("t0000%1").arg(k), QColor(k * 20, 0, 0));
    picture(QStringLiteral("dlg003"), Qt::blue);
    const auto tabStep = [](QChar row) {
        return step().overlay(2, 1500, 1500, QStringLiteral("dlg003")).label1(3000, 3000, 600, 300)
            .tabCode(row, 1, 3, 2).build();
    };
    writeSet({{tabStep(u'A'), tabStep(u'B')}});
    FrmMain *w = open();
    // The carrier's top is 100 px, the strip's 8 px below it: back row 108, front row 128.
    const auto tops = [w](int count) {
        QList<int> out;
        for (int k = 1; k <= count; ++k) out << w->LblXXK(k)->y();
        return out;
    };
    // On start tab 1, tabs 1 to 4 form the front row at 128 and tabs 5 to 8 the back row at 108.
    const QList<int> firstFront{128, 128, 128, 128, 108, 108, 108, 108};
    const QList<int> secondFront{108, 108, 108, 108, 128, 128, 128, 128};
    EXPECT_EQ(tops(8), firstFront);
    const struct {
        int tab;
        QList<int> tops;
    } clicks[] = {{5, secondFront}, {2, firstFront}, {8, secondFront}, {6, secondFront}, {4, firstFront}, {1, firstFront}};
    for (const auto &c : clicks) {
        QTest::mouseClick(w->LblXXK(c.tab), Qt::LeftButton);
        EXPECT_EQ(tops(8), c.tops) << "tab " << c.tab;
        EXPECT_EQ(colorOf(w->Image2), QColor(c.tab * 20, 0, 0)) << "tab " << c.tab;
        // Tab 3 is the expected tab and is never clicked, so each click only shows a page and the
        // step stays at 1.
        EXPECT_EQ(ModData::CurStepNo, 1);
    }

    w->doNext();   // seven tabs: one row, whatever is clicked
    EXPECT_EQ(tops(7), QList<int>(7, 108));
    for (int tab : {5, 7, 2}) {
        QTest::mouseClick(w->LblXXK(tab), Qt::LeftButton);
        EXPECT_EQ(tops(7), QList<int>(7, 108)) << "tab " << tab;
    }
}

TEST_F(Layout, SecondHotspotListPointerRibbonAndSlots)
{
    // Splitting on '|' gives four items, the third empty.
    writeCommon({QStringLiteral("一|二||三")});
    writeSet({{step().label4(150, 300, 450, 600).answerSlot(3, StepRecordBuilder::ribbonAction(2005)).build(),
               step().raw(177, QStringLiteral("0030000045")).answerBox(1500, 1500, 1500, 1500).listStep(1, 1, 3)
                   .ribbonTab(3).image6Tab(3).overlay(6, 0, 0, QStringLiteral("123456")).build(),
               step().label1(15, 15, 150, 150).pointer(u'S', 3).ribbonTab(12).image6Tab(3)
                   .overlay(6, 0, 0, QStringLiteral("123456")).build(),
               step().stepCode(QStringLiteral("8001")).label1(15, 15, 150, 150).label4(15, 15, 150, 150).build(),
               step().build()}});
    ModData::KsModel = ksmodel::kTeaching;
    FrmMain *w = open();
    EXPECT_EQ(w->Label4->geometry(), px(150, 300, 450, 600));
    EXPECT_EQ(w->Shape4->geometry(), w->Label4->geometry());
    EXPECT_TRUE(w->Shape4->isHidden());                           // an "H20" slot
    EXPECT_EQ(w->AnswerSlots[3], StepRecordBuilder::ribbonAction(2005));
    // A step without a back code stores NONO.
    EXPECT_EQ(w->BackCode, QStringLiteral("NONO"));

    w->doNext();
    EXPECT_EQ(w->Label4->size(), QSize(0, 0));                    // no width and height: out of reach
    // The zero-size Label4 keeps its top at 20 px (300 twips).
    EXPECT_EQ(w->Label4->y(), 20);                                // top kept
    EXPECT_FALSE(w->LstLA->isHidden());
    EXPECT_TRUE(w->Text1->isHidden());
    ASSERT_EQ(w->LstLA->count(), 4);
    EXPECT_EQ(w->LstLA->itemText(2), QString());
    EXPECT_EQ(w->LstLA->listIndex(), 1);
    EXPECT_EQ(w->LblXXK(0)->caption(), QStringLiteral("二"));
    EXPECT_EQ(w->PicRight->x(), 100 + 100 - 1);
    EXPECT_EQ(w->RibbonTab, 3);
    EXPECT_FALSE(w->PicMenu->isHidden());
    // Image6 is bound to ribbon tab 3, which is this step's tab, so it shows.
    EXPECT_FALSE(w->Image6->isHidden());

    w->LstLA->setCurrentRow(0);   // a wrong choice shows the item and stays
    EXPECT_EQ(w->LblXXK(0)->caption(), QStringLiteral("一"));
    EXPECT_EQ(ModData::CurStepNo, 2);
    w->LstLA->setCurrentRow(3);   // the expected index advances
    EXPECT_EQ(ModData::CurStepNo, 3);
    EXPECT_TRUE(w->LstLA->isHidden());

    // The S pointer case gives the text-beam cursor.
    EXPECT_EQ(w->Label1->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(w->RibbonTab, 12);
    EXPECT_TRUE(w->Image6->isHidden());                           // bound to tab 3

    w->doNext();                                                  // a drag step shrinks both hotspots
    EXPECT_EQ(w->Label1->size(), QSize(0, 0));
    EXPECT_EQ(w->Label4->size(), QSize(0, 0));
    w->doNext();
    // A step with no ribbon tab hides the ribbon and resets RibbonTab to 1.
    EXPECT_TRUE(w->PicMenu->isHidden());
    EXPECT_EQ(w->RibbonTab, 1);
}

namespace {

// A 16 x 16 cursor file with its hotspot at (hx, hy).
QByteArray cursorFile(int hx, int hy)
{
    // Builds a little-endian cursor file: the 6-byte header and one 16-byte entry, whose two
    // fields after the size bytes carry the hotspot, then a 40-byte bitmap header, the pixels and
    // the AND mask.
    QByteArray f;
    const auto u16 = [&f](int v) { f.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto u32 = [&f, &u16](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
    // 16 x 16 pixels at 4 bytes is 1024 bytes, and an AND mask of 4 bytes a row is 64 bytes.
    const int xorBytes = 16 * 16 * 4, andBytes = 4 * 16;
    u16(0); u16(2); u16(1);
    f.append(char(16)).append(char(16)).append(char(0)).append(char(0));
    // The image is 40 + 1024 + 64 = 1128 bytes and starts at offset 22, right after header and
    // entry.
    u16(hx); u16(hy); u32(40 + xorBytes + andBytes); u32(22);
    // The bitmap height is 32 because it covers the pixel rows and the mask rows together.
    u32(40); u32(16); u32(32); u16(1); u16(32); u32(0); u32(xorBytes + andBytes); u32(0); u32(0); u32(0); u32(0);
    for (int i = 0; i < 16 * 16; ++i) { f.append(char(0)).append(char(0)).append(char(255)).append(char(255)); }
    f.append(QByteArray(andBytes, '\0'));
    return f;
}

}  // namespace

TEST_F(Layout, CursorFilePointerAndRefusedNumbers)
{
    // The cursor file lies in the temp directory with its hotspot at (3, 5), which the loaded
    // cursor must report.
    ASSERT_TRUE(textfile::writeBytes(tmp.path(QStringLiteral("ico07.CUR")), cursorFile(3, 5)));
    writeSet({{step().label1(15, 15, 150, 150).pointer(u'M', 7).build(),
               step().label1(15, 15, 150, 150).raw(101, QStringLiteral("M00/.")).build(),
               step().label1(15, 15, 150, 150).raw(101, QStringLiteral("10000")).build()}});
    FrmMain *w = open();
    EXPECT_EQ(w->Label1->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w->Label1->cursor().hotSpot(), QPoint(3, 5));
    w->doNext();   // a refused number acts like a missing file: the custom pointer stays
    EXPECT_EQ(w->Label1->cursor().shape(), Qt::BitmapCursor);
    w->doNext();   // a digit in column 101: default pointer
    EXPECT_EQ(w->Label1->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Layout, RefusedPictureCodeKeepsThePicture)
{
    picture(QStringLiteral("111111"), Qt::blue);
    // The file a refused code would name, were the path built from it.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(tmp.path(QStringLiteral("x.0.mxy")), "PNG"));
    writeSet({{step().mainPic(QStringLiteral("111111")).build(), step().mainPic(QStringLiteral("../x.")).build(),
               step().mainPic(QStringLiteral("999999")).build()}});
    FrmMain *w = open();
    w->doNext();
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::blue));
    w->doNext();   // a missing file: kept too, the code recorded
    EXPECT_EQ(colorOf(w->PicMain), QColor(Qt::blue));
    // A missing file still records its code, while the picture stays.
    EXPECT_EQ(ModData::TmPic[1][0], QStringLiteral("999999"));
}

// Moving over PicMain closes the drop-down only past 3000 twips: 200 px x 15 = 3000 keeps Pic1J
// open, 201 px = 3015 closes it.
TEST_F(Layout, MouseMoveClosersAreDistanceGated)
{
    writeSet({{step().build()}});
    FrmMain *w = open();
    // Hotspot 5 is not one of the two ribbon hotspots that keep their drop-down open, so the
    // distance check applies.
    w->ZhuIndex = 5;
    w->Pic1J->show();
    sendMouse(w->PicMain, QEvent::MouseMove, Qt::NoButton, QPoint(200, 0));   // exactly 3000 twips
    EXPECT_FALSE(w->Pic1J->isHidden());
    sendMouse(w->PicMain, QEvent::MouseMove, Qt::NoButton, QPoint(201, 0));
    EXPECT_TRUE(w->Pic1J->isHidden());
    // LastMouseX records the move in twips, 201 x 15.
    EXPECT_EQ(w->LastMouseX, 3015);
    // Ribbon hotspots 33 and 34 keep their drop-down open.
    w->ZhuIndex = 33;
    w->Pic1J->show();
    w->Pic2J->show();
    // Over Image3 with hotspot 33, only Pic2J closes; Pic1J and ZhuIndex stay as they were.
    sendMouse(w->Image3, QEvent::MouseMove, Qt::NoButton, QPoint(1, 1));
    EXPECT_FALSE(w->Pic1J->isHidden());
    EXPECT_TRUE(w->Pic2J->isHidden());
    EXPECT_EQ(w->ZhuIndex, 33);
}
