#pragma once
// A whole-unit practice on the sample bank, started the candidate's way:
// the bank the build generated is copied into a temporary folder, the program's link
// joins the question panel to the real workspace, and startLianXi opens
// both. Controls are found by objectName; time runs on a fake clock.

#include "fakeclock.h"
#include "samplebank.h"
#include "testutil.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "platform/modalseam.h"
#include "session/frmime.h"
#include "session/frmtm.h"
#include "session/papertable.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "session/sessionwindows.h"
#include "session/workspacelink.h"
#include "shell/frmpicture.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"
#include "workspace/steprecord.h"

#include <QTest>
#include <gtest/gtest.h>

class SamplePractice : public SampleBankSuite {
protected:
    void SetUp() override
    {
        SampleBankSuite::SetUp();
        if (HasFatalFailure()) return;
        useBank();
        ModData::SubjectName = QStringLiteral("电子表格");
        ModData::AppTitle = QStringLiteral("练习");
        modalseam::clear();
        errorhook::setReporter([this](const QString &tag, int32_t, const QString &text) {
            errors.append(tag + QStringLiteral(": ") + text);
        });
        FrmMain::setScreenSizeOverride(QSize(1280, 800));
        session::linkWorkspace();
        session::installSessionWindows();
        session::setCloseHome([] {});
        session::setReturnHome([](int) {});
    }
    void TearDown() override
    {
        // The hooks go back with testhooks::resetAll, after every test.
        FrmIME::unloadInstance();
        FrmTm::unloadInstance();
        FrmMain::unloadInstance();
        FrmPicture::unloadInstance();
    }

    // Question count of unit u, as the program reads it from the paper table.
    static int unitQuestionCount(int u)
    {
        return PaperTable::read(bankfiles::paperTableFile(bank->dataDir())).unitQuestionCount(u);
    }

    // Whole unit u as the home screen starts it; no time has passed yet.
    // learned: the questions an earlier practice learned, "T" or "F" each.
    void beginUnit(int u, const QString &learned = {})
    {
        const int count = unitQuestionCount(u);
        ASSERT_GT(count, 0) << "unit " << u;
        ModData::SetKind = setkind::kWholeUnit;
        ModData::SetIndex = int16_t(u);
        ModData::KsModel = ksmodel::kPractice;
        questionset::setWholeUnit(u, count);
        questionset::presetStates(learned);
        ASSERT_TRUE(session::startLianXi());
    }
    // The same; then the panel's one-shot timers and the workspace's first
    // layout run.
    void startUnit(int u, const QString &learned = {})
    {
        beginUnit(u, learned);
        if (::testing::Test::HasFatalFailure()) return;
        clock.clock.advance(500);
        ASSERT_TRUE(FrmTm::isLoaded());
        ASSERT_TRUE(FrmMain::isLoaded());
        panel = FrmTm::instance();
        ws = FrmMain::instance();
        ASSERT_EQ(ws->layoutQuestion(), 1);
    }

    // The step records of question tm of the current set, as the steps file holds them.
    static std::vector<StepRecord> recordsOf(int tm)
    {
        std::vector<StepRecord> out;
        const auto lines = textfile::readLines(ModData::TmFile);
        if (!lines || tm < 1 || tm > lines->size()) return out;
        const int count = QuestionLine::stepCountOf(lines->at(tm - 1));
        for (int s = 0; s < count; ++s)
            out.emplace_back(steprecord::readStepLine(ModData::StepFile, ModData::TmStepStart[size_t(tm)] + s));
        return out;
    }

    template <class T = QWidget>
    static T *find(QWidget *in, const QString &name)
    {
        T *w = in ? in->findChild<T *>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A real click on one of the panel's picture buttons.
    void clickPanelButton(const QString &name)
    {
        auto *b = find<qhyfButton>(panel, name);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    }

    // The panel's next button until question tm, each load laid out by Timer2.
    void nextUntil(int tm)
    {
        for (int guard = 0; ModData::CurTmNo < tm && guard < ModData::kMaxTm; ++guard) {
            clickPanelButton(QStringLiteral("CmdGN_1"));
            clock.clock.advance(100);
        }
        ASSERT_EQ(ModData::CurTmNo, tm);
        ASSERT_EQ(FrmMain::instance()->layoutQuestion(), tm);
    }

    // A hand's drag on the workspace as the platform delivers it: pressed at
    // `from` (PicMain pixels) on whatever control lies there, which then hears
    // every move, carried to `to` `stride` pixels a move (0: in one move) and
    // let go there. Returns the control the press found.
    // `late`: the keys go down only after the press, on the first move.
    QWidget *handCarry(QPoint from, QPoint to, int stride, Qt::KeyboardModifiers m = {}, bool late = false)
    {
        QWindow *win = ws->window()->windowHandle();
        if (!win) return nullptr;
        const auto at = [&](QPoint p) { return win->mapFromGlobal(ws->PicMain->mapToGlobal(p)); };
        QWidget *pressed = ws->window()->childAt(at(from));
        // A second apart from any earlier press: never taken for a double click.
        QTest::mousePress(win, Qt::LeftButton, late ? Qt::NoModifier : m, at(from), 1000);
        const QPoint way = to - from;
        const int moves = stride > 0 ? std::max(std::abs(way.x()), std::abs(way.y())) / stride + 1 : 1;
        for (int i = 1; i <= moves; ++i) QTest::mouseEvent(QTest::MouseMove, win, Qt::NoButton, m, at(from + way * i / moves));
        QTest::mouseRelease(win, Qt::LeftButton, m, at(to));
        return pressed;
    }

    FakeClockScope clock;   // before any window: their timers take this clock
    FrmTm *panel = nullptr;
    FrmMain *ws = nullptr;
    QStringList errors;
};

