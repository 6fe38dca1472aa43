// The other natural paths of the sample questions: each played to the
// question's end by real events, once in a whole-unit practice and once in
// the fixed paper that holds the question. The path is taken at its step;
// every other step is answered as its record asks (sampleplayer.h). Besides:
// the question texts name no method their steps do not hold to, and the
// panel's button faces carry the names the help page and the answer notice use.
#include "sampleplayer.h"

#include "bank.h"
#include "menulook.h"
#include "ribbonlook.h"

#include "session/frmczts.h"
#include "session/frmlogon.h"
#include "session/papertable.h"
#include "workspace/steprecordbuilder.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Way {
    Ribbon,      // a ribbon button (`a` = tab x 100 + hotspot), or its drop-down item `b`
    Menu,        // the context menu on the step's hotspot, item of code `a`
    Key,         // virtual-key code `a` with shift state `b`
    Enter,       // the answer (or the caption's other form of it) typed into its box, then Enter there
    Confirm,     // the answer typed, then a click on the step's hotspot (确定 or the check mark)
    SheetClick,  // the answer typed into the cell, then a click on the sheet below it
    FormulaBar,  // the answer typed into the formula bar, then Enter there
    SecondPress, // a left press on the second hotspot (a dialog's ×, row 1's header, a list's entry, 确定)
    DoubleClick, // a double click on the step's hotspot
    Drag,        // the picture taken at `b` % of its height, carried `a` pixels a move (0: one move) and let go by `cell`
};

struct Path {
    int unit;            // from 0
    int question;        // from 1
    int step;            // where the path is taken
    Way way;
    int a = 0, b = 0;
    const char16_t *caption = u"";   // what the candidate reads on the ribbon item or menu entry; Enter: what is typed
    int viaPicture = 0;   // the step whose overlay picture leads towards the path's step
    int lands = 0;        // the step the path goes on to (0: the next one)
    QPoint cell{};        // Drag: the named cell's corner (sheet pixels; x -1, the row only)
    QString name() const
    {
        return QStringLiteral("U%1Q%2S%3_%4_%5_%6").arg(unit + 1).arg(question).arg(step).arg(int(way)).arg(a).arg(b);
    }
};

constexpr int kEnter = 13, kTab = 9, kEsc = 27, kF2 = 113, kF5 = 116, kInsert = 45, kOne = 49, kTwo = 50, kC = 67,
              kBackspace = 8;

const Path kPaths[] = {
    // unit 1 Q3: copy by the range's context menu and the shortcuts as well as the button
    {0, 3, 1, Way::Menu, 3121, 0, u"复制"},
    {0, 3, 1, Way::Key, kC, 2},
    {0, 3, 1, Way::Key, kInsert, 2},
    // unit 1 Q4: save by the application menu as well as Ctrl+S
    {0, 4, 1, Way::Ribbon, 86, 3, u"保存"},
    // unit 2: rename, insert, save as, protect (the password twice)
    {1, 1, 1, Way::Ribbon, 152, 7, u"重命名工作表"},
    {1, 3, 1, Way::Ribbon, 159, 4, u"插入工作表", 0, 3},   // to its own finished screen
    {1, 4, 3, Way::Enter},
    {1, 4, 3, Way::Confirm},
    {1, 10, 1, Way::Ribbon, 615, 0, u"保护工作表", 0, 7},   // to the steps that keep 审阅
    {1, 10, 1, Way::Ribbon, 152, 10, u"保护工作表..."},
    {1, 10, 3, Way::Key, kEnter, 0},
    {1, 10, 5, Way::Key, kEnter, 0},
    // unit 3: cell entries, Tab, clear contents, find, row height, note, column width, insert row, delete
    {2, 1, 1, Way::Enter},
    {2, 1, 1, Way::Confirm},
    {2, 1, 1, Way::SheetClick},
    {2, 1, 1, Way::FormulaBar},
    {2, 2, 1, Way::Key, kTab, 0},
    {2, 3, 1, Way::Ribbon, 154, 3, u"清除内容"},
    {2, 3, 1, Way::Menu, 3127, 0, u"清除内容"},
    {2, 4, 2, Way::Enter},
    {2, 4, 2, Way::Confirm},
    {2, 4, 2, Way::SheetClick},
    {2, 6, 3, Way::Enter},
    {2, 6, 3, Way::Confirm},
    {2, 7, 1, Way::Ribbon, 143, 1, u"查找..."},
    {2, 7, 1, Way::Key, kF5, 1},
    {2, 7, 2, Way::Enter},
    {2, 7, 2, Way::Confirm},
    {2, 9, 1, Way::Ribbon, 152, 1, u"行高...", 0, 4},      // to the steps that keep A3 selected
    {2, 9, 2, Way::Enter},
    {2, 9, 2, Way::Confirm},
    {2, 10, 1, Way::Ribbon, 608, 0, u"新建批注", 0, 4},    // to the steps that keep 审阅
    {2, 10, 1, Way::Key, kF2, 1},
    {2, 11, 1, Way::Ribbon, 152, 3, u"列宽...", 0, 4},     // to the steps that keep C1 selected
    {2, 11, 2, Way::Enter},
    {2, 11, 2, Way::Confirm},
    {2, 12, 1, Way::Ribbon, 159, 2, u"插入工作表行", 0, 3},   // to its own finished screen
    {2, 13, 3, Way::Key, kEnter, 0},
    // unit 4: Ctrl+1 opens the format dialog, Enter for 确定, closing a dialog, Ctrl+2, the data tab's sort
    {3, 1, 1, Way::Key, kOne, 2},
    {3, 1, 4, Way::Key, kEnter, 0},
    {3, 2, 1, Way::Key, kOne, 2},
    {3, 2, 5, Way::Key, kEnter, 0},
    {3, 3, 1, Way::Key, kOne, 2},
    {3, 3, 4, Way::Key, kEnter, 0},
    {3, 4, 5, Way::Key, kEnter, 0},
    {3, 5, 5, Way::Key, kEnter, 0},
    {3, 6, 2, Way::SecondPress},
    {3, 6, 2, Way::Key, kEsc, 0},
    {3, 6, 2, Way::Key, kEnter, 0},
    {3, 7, 3, Way::Key, kEnter, 0},
    // unit 4 Q7: the line chart taken by its category in the list (a picture of
    // the entry takes the click), applied by a double click as well as by 确定
    {3, 7, 3, Way::DoubleClick, 0, 0, u"", 2},
    {3, 7, 2, Way::DoubleClick, 0, 0, u"", 0, 4},
    {3, 7, 3, Way::SecondPress},
    {3, 8, 2, Way::Key, kTwo, 2},
    {3, 9, 1, Way::Ribbon, 512, 0, u"降序"},
    // unit 5 Q6: Enter in the options box
    {4, 6, 3, Way::Key, kEnter, 0, u"", 2},
    // units 4-6: the groups' dialog launchers and 边框 › 其他边框... open the format dialog,
    // 数据 › 排序's dialog, 页面设置's launcher, a font name typed into the font box
    {3, 1, 1, Way::Ribbon, 128, 0, u"字体"},
    {3, 1, 1, Way::Ribbon, 149, 0, u"数字"},
    {3, 2, 1, Way::Ribbon, 157, 0, u"对齐方式"},
    {3, 2, 1, Way::Ribbon, 149, 0, u"数字"},
    {3, 3, 1, Way::Ribbon, 148, 19, u"其他边框..."},
    {3, 3, 1, Way::Ribbon, 149, 0, u"数字"},
    {3, 9, 1, Way::Ribbon, 513, 0, u"排序"},
    {5, 10, 1, Way::Ribbon, 312, 0, u"页面设置"},
    {5, 12, 1, Way::Enter},
    {5, 12, 1, Way::Ribbon, 107, 2, u"黑体"},
    // units 1-3: all notes shown from the review tab; the tab menu opened on
    // Sheet2 (the middle of the tab row); Backspace empties a cell; the
    // number entry confirmed as any cell entry
    {0, 9, 1, Way::Ribbon, 613, 0, u"显示所有批注"},
    {1, 9, 1, Way::Menu, 3243, 0, u"选定全部工作表"},
    {2, 3, 1, Way::Key, kBackspace, 0},
    {2, 5, 1, Way::Enter},
    {2, 5, 1, Way::Confirm},
    {2, 5, 1, Way::SheetClick},
    // unit 1 Q2: typed into the formula bar, which follows the cell, and
    // confirmed by the check mark or a click on the sheet, as its hint says; unit 6:
    // the 数据透视表 split button's lower half and its item, the dialogs'
    // 确定 by Enter, the print titles taken by a click on row 1's header
    // as well as typed, then confirmed by Enter
    {0, 2, 1, Way::FormulaBar},
    {0, 2, 1, Way::Confirm},
    {0, 2, 1, Way::SheetClick},
    {5, 2, 1, Way::Ribbon, 201, 1, u"数据透视表"},
    {5, 2, 2, Way::Key, kEnter, 0},
    {5, 3, 2, Way::SecondPress},
    {5, 3, 3, Way::Key, kEnter, 0},
    {5, 10, 3, Way::SecondPress},
    {5, 10, 4, Way::Key, kEnter, 0},
    // the print titles typed without the dollar signs, as 1:1; Enter in the
    // box presses 确定 too
    {5, 3, 2, Way::Enter, 0, 0, u"1:1", 0, 4},
    {5, 10, 3, Way::Enter, 0, 0, u"1:1", 0, 5},
    // unit 5: a picture taken at its middle or its title strip, let go with its
    // corner just inside the named cell, a few pixels a move, in long moves or in one
    {4, 7, 1, Way::Drag, 40, 50, u"", 0, 0, {-1, 202}},    // row 1, taken on the plot
    {4, 11, 1, Way::Drag, 3, 50, u"", 0, 0, {36, 202}},    // A1
    {4, 11, 1, Way::Drag, 40, 50, u"", 0, 0, {36, 202}},
    {4, 11, 1, Way::Drag, 0, 6, u"", 0, 0, {36, 202}},     // by the title strip
    {4, 12, 1, Way::Drag, 40, 50, u"", 0, 0, {540, 202}},  // H1
};

enum class Mode { Practice, Paper };

struct PathCase {
    Path path;
    Mode mode;
    std::string name() const
    {
        return (path.name() + (mode == Mode::Paper ? QStringLiteral("_paper") : QStringLiteral("_practice"))).toStdString();
    }
};
// A failing case names its question, step and way.
void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.name();
}

// Each path in a whole-unit practice, and in the fixed paper that holds its
// question: the fixed papers take their questions from units 1-5.
std::vector<PathCase> pathCases()
{
    std::vector<PathCase> out;
    for (const Path &p : kPaths) {
        out.push_back({p, Mode::Practice});
        if (p.unit < 5) out.push_back({p, Mode::Paper});
    }
    return out;
}

}  // namespace

class SamplePaths : public SamplePlayer, public ::testing::WithParamInterface<PathCase> {
protected:
    void TearDown() override
    {
        FrmLogon::unloadInstance();
        SamplePlayer::TearDown();
    }

    // The fixed paper that holds the question, started and logged into; the
    // number grid then opens the question. Returns its place in the paper.
    int startPaperWith(const QString &code)
    {
        const PaperTable t = PaperTable::read(bankfiles::paperTableFile(bank->dataDir()));
        ModData::UnitCount = t.unitCount;
        ModData::PaperCount = t.paperCount;
        for (int p = 0; p < t.paperCount; ++p) {
            const QString codes = t.paperCodes(p);
            for (int k = 1; k <= 40; ++k) {
                if (codes.mid(4 * (k - 1), 4) != code) continue;
                ModData::SetKind = setkind::kFixedPaper;
                ModData::SetIndex = int16_t(p);
                ModData::CurPaper = int16_t(p);
                ModData::KsModel = ksmodel::kExamination;
                EXPECT_TRUE(questionset::InitShiTi(codes, int16_t(p)));
                questionset::presetStates(QString());
                EXPECT_TRUE(session::startLianXi());
                EXPECT_TRUE(FrmLogon::isLoaded());
                if (!FrmLogon::isLoaded()) return 0;
                clock.clock.advance(100);
                QWidget *log = FrmLogon::instance()->CmdLog;
                QTest::mouseClick(log, Qt::LeftButton, {}, log->rect().center());
                clock.clock.advance(700);
                EXPECT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
                if (!FrmTm::isLoaded() || !FrmMain::isLoaded()) return 0;
                clock.clock.advance(500);
                panel = FrmTm::instance();
                ws = FrmMain::instance();
                clickPanelButton(QStringLiteral("CmdGN_4"));
                auto *number = find<qhyfButton>(panel, QStringLiteral("CmTNO_%1").arg(k));
                if (!number) return 0;
                QTest::mouseClick(number->imgBack(), Qt::LeftButton, {}, number->rect().center() - number->imgBack()->pos());
                clock.clock.advance(200);
                return k;
            }
        }
        ADD_FAILURE() << "no paper holds " << code.toStdString();
        return 0;
    }

    QString answerOf(const StepRecord &r) const
    {
        const auto a = answerrules::answerAlternatives(ModData::CommonFile, r.answerField());
        return a ? a->first.trimmed() : QString();
    }

    // The path's action on the step in play.
    void take(const Path &p, const StepRecord &r)
    {
        switch (p.way) {
        case Way::Ribbon: {
            const RibbonTarget t{p.a, p.b, 0, {}};
            playTarget(t);
            break;
        }
        case Way::Menu: rightClickMenu(menuItemName(p.a)); break;
        case Way::Key: pressKey({p.a, p.b}); break;
        case Way::Enter: {
            QWidget *b = answerBoxFor(r.stepCode());
            const QString typed = QString::fromUtf16(p.caption);
            typeInto(b, typed.isEmpty() ? answerOf(r) : typed);
            QTest::keyClick(b, Qt::Key_Return);
            break;
        }
        case Way::Confirm:
            typeInto(answerBoxFor(r.stepCode()), answerOf(r));
            clickOn(ws->Label1);
            break;
        case Way::SheetClick:
            typeInto(control(QStringLiteral("Text1")), answerOf(r));
            clickOn(control(QStringLiteral("Label4")));
            break;
        case Way::FormulaBar: {
            QWidget *bar = control(QStringLiteral("Text4"));
            ASSERT_FALSE(bar->isHidden()) << "the formula bar takes no typing";
            typeInto(bar, answerOf(r));
            QTest::keyClick(bar, Qt::Key_Return);
            break;
        }
        case Way::SecondPress: clickOn(control(QStringLiteral("Label4"))); break;
        case Way::DoubleClick: doubleClickOn(ws->Label1); break;
        case Way::Drag: {
            QWidget *img = control(QStringLiteral("Image5"));
            // Taken at its middle (or its title strip) and carried until its
            // corner stands just inside the named cell.
            const QPoint grab(img->width() / 2, img->height() * p.b / 100);
            const QPoint from = img->mapTo(ws->PicMain, grab);
            const QPoint to(p.cell.x() < 0 ? from.x() : p.cell.x() + 3 + grab.x(), p.cell.y() + 3 + grab.y());
            ASSERT_EQ(handCarry(from, to, p.a), img);
            if (p.cell.x() >= 0) { EXPECT_EQ(img->x(), p.cell.x()); }
            EXPECT_EQ(img->y(), p.cell.y());
            break;
        }
        }
    }
};

TEST_P(SamplePaths, ThePathIsAcceptedAndTheQuestionEnds)
{
    const Path path = GetParam().path;
    const Mode mode = GetParam().mode;
    const QString code = question::codeText(path.unit * 100 + path.question);
    int tm = 0;
    if (mode == Mode::Practice) {
        startUnit(path.unit);
        if (HasFatalFailure()) return;
        nextUntil(path.question);
        tm = path.question;
    } else {
        tm = startPaperWith(code);
    }
    if (HasFatalFailure()) return;
    ASSERT_NE(tm, 0) << "the question was not opened";
    ASSERT_EQ(ModData::CurTmNo, tm);
    ASSERT_EQ(step(), 1);
    const auto records = recordsOf(tm);
    ASSERT_GE(int(records.size()), path.step);
    EXPECT_LT(ModData::TmState[size_t(tm)], tmstate::kDone);

    bool taken = false;
    stepAnswer = [&](const StepRecord &r, int *expected) {
        if (step() == path.viaPicture) {
            for (int i = 1; i <= 6; ++i) {
                const OverlayField f = r.overlay(i);
                if (f.jump.isEmpty() || f.jump == u"0" || f.picture == u"000000") continue;
                clickOn(control(QStringLiteral("Image%1").arg(i)));
                *expected = StepRecord::jumpStep(f.jump);
                return true;
            }
        }
        if (step() != path.step || taken) return false;
        taken = true;
        *expected = step() + 1;
        // A ribbon way may go on at a step of its own (the slot's last character).
        if (path.way == Way::Ribbon) {
            const QString way = StepRecordBuilder::ribbonAction(path.a, path.b).left(9);
            for (int k = 1; k <= 4; ++k)
                if (r.answerSlot(k).startsWith(way) && r.answerSlot(k).mid(9, 1) != u"0")
                    *expected = StepRecord::jumpStep(r.answerSlot(k).mid(9, 1));
        }
        if (path.lands) *expected = path.lands;
        take(path, r);
        return true;
    };
    pointer = farFromHotspot();
    QSet<int> visited;
    QSet<QString> routes;
    play(tm, records, Route{false, false}, &visited, routes);
    EXPECT_TRUE(taken) << "the path's step was never reached";
    EXPECT_GE(ModData::TmState[size_t(tm)], tmstate::kDone) << "the question does not count as done";
}

INSTANTIATE_TEST_SUITE_P(Paths, SamplePaths, ::testing::ValuesIn(pathCases()),
                         [](const auto &info) { return info.param.name(); });

// What the candidate reads where the path goes: the item's or button's caption.
TEST(SamplePathTable, EachPathNamesWhatTheCandidateReads)
{
    for (const Path &p : kPaths) {
        SCOPED_TRACE(p.name().toStdString());
        const QString caption = QString::fromUtf16(p.caption);
        if (p.way == Way::Ribbon) {
            EXPECT_EQ(p.b ? bankgen::menulook::caption(p.a, p.b) : bankgen::ribbonlook::caption(p.a / 100, p.a % 100),
                      caption);
        } else if (p.way == Way::Menu) {
            const int group = (p.a / 10) % 10, item = p.a % 10;
            const QStringList lines = bankgen::sample::contextMenuLines();
            // Family block, menu block, then the group's items line: the
            // menu's own groups 2 and 4 stand on lines 4 and 7.
            const int first = 135 * (p.a / 1000 - 3) + 15 * ((p.a / 100) % 10 - 1);
            ASSERT_TRUE(group == 2 || group == 4) << group;
            EXPECT_EQ(lines.value(first + (group == 2 ? 3 : 6)).split(u'|').value(item), caption);
        }
    }
}

// A question whose first step takes the ribbon, the context menu and the
// keys does not ask for one of them: its text names no method one of its
// paths leaves.
TEST(SamplePathTable, TextsAskForWhatTheStepsJudge)
{
    for (const Path &p : kPaths) {
        if (p.step != 1 || (p.way != Way::Ribbon && p.way != Way::Menu && p.way != Way::Key)) continue;
        SCOPED_TRACE(p.name().toStdString());
        const QString text = bankgen::sample::units()[size_t(p.unit)].questions[size_t(p.question - 1)].text;
        if (p.way != Way::Ribbon) { EXPECT_FALSE(text.contains(QStringLiteral("功能区"))); }
        if (p.way != Way::Menu) { EXPECT_FALSE(text.contains(QStringLiteral("快捷菜单"))); }
        if (p.way != Way::Key) { EXPECT_FALSE(text.contains(QStringLiteral("快捷键"))); }
    }
}

// The number typed into A1 keeps the sheet's own look: no blue, bold or
// centred box over A1; it is a cell entry, whose wrong Enter clears it.
TEST(SamplePathTable, TheUnitThreeEntryLooksLikeTheCell)
{
    const auto &step = bankgen::sample::units()[2].questions[4].steps[0];
    ASSERT_EQ(bankgen::sample::stepCode(step), QStringLiteral("0028"));
    EXPECT_TRUE(step.format.isEmpty()) << step.format.toStdString();
}

TEST(SampleFaces, TheTeachingAndDemonstrationButtonsCarryTheNamesTheTextsUse)
{
    const QString teach = bankgen::panelFaceCaption(picture::kFunctionButtonPrefix + QStringLiteral("06"));
    const QString demo = bankgen::panelFaceCaption(picture::kFunctionButtonPrefix + QStringLiteral("07"));
    EXPECT_EQ(teach, QStringLiteral("手把手教"));
    EXPECT_EQ(demo, QStringLiteral("操作演示"));
    const QString tips = bankgen::sampleHelpPage(3).join(u'\n');
    EXPECT_TRUE(tips.contains(QStringLiteral("“") + teach + QStringLiteral("”")));
    EXPECT_TRUE(tips.contains(QStringLiteral("“") + demo + QStringLiteral("”")));
    EXPECT_TRUE(FrmCZTS::noticeText().contains(teach));
    EXPECT_TRUE(FrmCZTS::noticeText().contains(demo));
}

// A common path that no step record can hold (Shift+F11, F12, =SUM for a
// sum, Ctrl+B past the format dialog, Enter where 确定 jumps, the other
// button of a dialog): the question's text names the method it judges.
TEST(SamplePathTable, ATextNamesTheMethodWhereACommonPathIsNotHeld)
{
    struct Named {
        int unit, question;          // from 1
        const char16_t *method;      // words the text must hold
        const char16_t *unheld;      // the path the text warns of
    };
    static const Named kNamed[] = {
        {2, 3, u"“插入工作表”标签", u"Shift+F11"},
        {2, 4, u"“Office 按钮”菜单", u"F12"},
        {3, 1, u"=B1+C1", u"=SUM(B1:C1)"},
        {3, 1, u"用键盘输入", u"a formula built by clicking B1 and C1, which no typed step takes"},
        {3, 2, u"Tab键", u"Enter, which leaves A8 active"},
        {3, 4, u"单击B2单元格", u"arrow keys, one order a step"},
        {3, 7, u"“查找下一个”", u"查找全部"},
        {4, 1, u"“设置单元格格式”对话框", u"Ctrl+B"},
        {4, 1, u"单击“开始”选项卡的“加粗”按钮", u"Ctrl+B, which would go past the dialog's steps"},
        {4, 8, u"单击B2单元格", u"arrow keys or the name box, which no step of the question takes"},
        {4, 3, u"“设置单元格格式”对话框", u"Ctrl+Shift+&"},
        {4, 8, u"快捷键或“加粗”按钮", u"the format dialog"},
        {4, 9, u"“数据”选项卡", u"the finished screen's tab"},
        {5, 6, u"单击“确定”", u"Enter"},
        {6, 14, u"“填充颜色”按钮", u"the format dialog"},
        {1, 10, u"单击B2单元格，再按住Ctrl键单击D4单元格", u"the arrow keys, or D4 taken first"},
        {6, 3, u"“打印标题”按钮", u"页面设置's launcher"},
        {3, 1, u"按回车键确认", u"Tab, which no typed step judges"},
        {3, 4, u"按回车键确认", u"Tab, which no typed step judges"},
        {3, 5, u"按回车键确认", u"Tab, which no typed step judges"},
        {5, 6, u"Sheet1标签的快捷菜单", u"another tab's menu, which inserts before that tab"},
        {5, 5, u"将C列加宽", u"a narrower column, which the rightward drag refuses"},
        {5, 5, u"半个列宽以上", u"a widening under half a column, which the drop refuses"},
        {5, 1, u"从A1单元格拖动鼠标到C5单元格", u"a band drawn from C5 back to A1, which starts on A1 only"},
        {5, 2, u"从A1单元格拖动鼠标到E8单元格", u"a band drawn from E8 back to A1, which starts on A1 only"},
        {6, 9, u"打开“更改图表类型”对话框", u"a type chosen in the dialog, which no step asks"},
        {6, 13, u"“突出显示单元格规则”中的“大于”", u"a value typed into the 大于 dialog"},
    };
    for (const Named &n : kNamed) {
        SCOPED_TRACE(QString::fromUtf16(n.unheld).toStdString());
        const QString text = bankgen::sample::units()[size_t(n.unit - 1)].questions[size_t(n.question - 1)].text;
        EXPECT_TRUE(text.contains(QString::fromUtf16(n.method))) << n.unit << '/' << n.question << ' ' << text.toStdString();
    }
}

// Unit 3 question 13 (and the paper question taken from it): 删除 opens for
// one cell proposing 右侧单元格左移, so the screen gives no cue; the candidate
// clicks 下方单元格上移, which the next screen shows chosen, then 确定.
TEST(SamplePathTable, TheDeleteDialogOpensAsProposedAndUpIsChosenBeforeOk)
{
    const auto &q = bankgen::sample::units()[2].questions[12];
    ASSERT_GE(q.steps.size(), size_t(4));
    const auto chosen = [](const bankgen::sample::Step &s, const QString &text) {
        if (!s.dialog) return -1;
        for (const auto &w : s.dialog->widgets)
            if (w.kind == bankgen::sample::Widget::Radio && w.text == text) return int(w.on);
        return -1;
    };
    const auto &opened = q.steps[1], &confirmed = q.steps[2];
    EXPECT_EQ(chosen(opened, QStringLiteral("右侧单元格左移")), 1);
    EXPECT_EQ(chosen(opened, QStringLiteral("下方单元格上移")), 0);
    EXPECT_EQ(bankgen::sample::stepCode(opened), QStringLiteral("0001"));
    bool onUp = false;
    for (const auto &w : opened.dialog->widgets)
        onUp |= w.text == QStringLiteral("下方单元格上移") && w.place.left == opened.place.left && w.place.top == opened.place.top;
    EXPECT_TRUE(onUp) << "the click is judged on 下方单元格上移";
    EXPECT_EQ(chosen(confirmed, QStringLiteral("右侧单元格左移")), 0);
    EXPECT_EQ(chosen(confirmed, QStringLiteral("下方单元格上移")), 1);
    EXPECT_TRUE(q.text.contains(QStringLiteral("下方单元格上移")));
}

// 保存 on the never-saved 工作簿1 ends on one screen whichever unit asks it
// (unit 1 question 4, unit 6 question 18): 另存为 with 工作簿1 in its name box.
TEST(SamplePathTable, TheFirstSaveEndsOnTheSameSaveAsBoxInEveryUnit)
{
    const auto &units = bankgen::sample::units();
    const auto &a = units[0].questions[3], &b = units[5].questions[17];
    ASSERT_EQ(a.text, QStringLiteral("保存当前工作簿。"));
    ASSERT_EQ(b.text, a.text);
    const auto &endA = a.steps.back(), &endB = b.steps.back();
    ASSERT_TRUE(endA.dialog && endB.dialog) << "a first save ends without its box";
    EXPECT_EQ(endB.dialog->title, QStringLiteral("另存为"));
    EXPECT_EQ(endA.dialog->title, endB.dialog->title);
    EXPECT_EQ(endA.dialog->place.left, endB.dialog->place.left);
    EXPECT_EQ(endA.dialog->place.top, endB.dialog->place.top);
    ASSERT_EQ(endA.dialog->widgets.size(), endB.dialog->widgets.size());
    for (size_t i = 0; i < endA.dialog->widgets.size(); ++i) {
        EXPECT_EQ(endA.dialog->widgets[i].text, endB.dialog->widgets[i].text);
        EXPECT_EQ(endA.dialog->widgets[i].on, endB.dialog->widgets[i].on);
    }
    EXPECT_EQ(endA.marks.size(), endB.marks.size());
    EXPECT_EQ(a.steps.size(), b.steps.size()) << "one question waits on a step the other has not";
}

// A right click on a cell selects it first: the screen after a context-menu
// step on a cell shows that cell selected (and named in the name box).
TEST(SamplePathTable, AScreenAfterACellsContextMenuShowsTheCellSelected)
{
    namespace sample = bankgen::sample;
    int checked = 0;
    for (size_t u = 0; u < sample::units().size(); ++u) {
        const auto &questions = sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            const auto &steps = questions[q].steps;
            QString selection;
            for (size_t i = 0; i + 1 < steps.size(); ++i) {
                if (!steps[i].select.isEmpty()) selection = steps[i].select;
                if (steps[i].act != sample::Act::ContextMenu) continue;
                for (int c = 0; c < 10; ++c)
                    for (int r = 1; r <= 20; ++r) {
                        const sample::Rect k = sample::screen::cell(c, r);
                        const sample::Rect &p = steps[i].place;
                        if (p.left != k.left || p.top != k.top || p.width != k.width || p.height != k.height) continue;
                        const QString next = steps[i + 1].select.isEmpty() ? selection : steps[i + 1].select;
                        EXPECT_EQ(next, QString(QChar(u'A' + c)) + QString::number(r))
                            << u + 1 << '/' << q + 1 << " step " << i + 2;
                        ++checked;
                    }
            }
        }
    }
    EXPECT_GE(checked, 4);
}

// The demonstration shows a question's text as the bank holds it, so a
// "|" written for a line break would be read as a stray mark there: the
// panel wraps the texts itself.
TEST(SamplePathTable, NoQuestionTextHoldsAMarkTheDemonstrationShowsAsItStands)
{
    for (size_t u = 0; u < bankgen::sample::units().size(); ++u) {
        const auto &questions = bankgen::sample::units()[u].questions;
        for (size_t q = 0; q < questions.size(); ++q)
            EXPECT_FALSE(questions[q].text.contains(u'|')) << u + 1 << '/' << q + 1 << ' ' << questions[q].text.toStdString();
    }
}
