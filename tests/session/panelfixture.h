#pragma once
// A practice on the question panel, started the program's way: a set's
// question file in a temporary bank, startLianXi with the windows' hand-over,
// a fake workspace and a fake clock. Controls are found by objectName and
// driven with real mouse events.

#include "fakeclock.h"
#include "fakeworkspace.h"
#include "testutil.h"

#include "session/frmime.h"
#include "session/frmtm.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionstart.h"
#include "session/sessionwindows.h"
#include "shell/frmpicture.h"
#include "shell/frmqhmsgbox.h"
#include "platform/modalseam.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        ModData::AppPath = tmp.path();
        ModData::DataDir = tmp.path(QStringLiteral("data")) + u'/';
        ModData::SubjectName = QStringLiteral("电子表格");
        ModData::AppTitle = QStringLiteral("练习");
        QDir().mkpath(ModData::DataDir);
        QDir().mkpath(bankfiles::ksDataDir(ModData::AppPath));
        modalseam::clear();
        errorhook::setReporter([](const QString &, int32_t, const QString &) {});
        FrmTm::setWorkspace(&ws);
        session::installSessionWindows();
        // Failed saves are told through the program's message box (answered OK).
        progress::setWriteFailedNotice([this](const QString &text) {
            notices.append(text);
            FrmQHMSGBOX::answerNext(1);
            FrmQHMSGBOX::ask(ModData::AppTitle, FrmQHMSGBOX::informationIcon(), text);
        });
        // Any other box of the program's (the question after a failed end
        // of a practice): its prompt kept, answered by a real click on
        // LblClick(boxAnswer); 0, 取消, goes back to the practice.
        modalseam::setFallback([this](QWidget *w) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(w);
            if (!box) return;
            asked.append(box->LblPrompt->caption());
            click(box->findChild<qhyfButton *>(QStringLiteral("LblClick_%1").arg(boxAnswer)));
        });
        session::setCloseHome([this] { ++homeClosed; });
        session::setReturnHome([this](int page) { returnPages.append(page); });
    }
    void TearDown() override
    {
        // The hooks go back with testhooks::resetAll, after every test.
        FrmIME::unloadInstance();
        FrmTm::unloadInstance();
        FrmPicture::unloadInstance();
    }

    // Question k's line of the set: two steps, its text "第k题|…".
    static QString questionLine(int k) { return QStringLiteral("000002第%1题|第二行").arg(k); }

    // Writes slot 19's question file and starts a practice of `codes` (one
    // question per code) as the home screen does; then lets the timers run.
    void start(int kind, const QList<int> &codes, int setIndex = 0, int curPaper = 0,
               QStringList lines = {})
    {
        using namespace ModData;
        if (lines.isEmpty())
            for (int k = 1; k <= codes.size(); ++k) lines.append(questionLine(k));
        SetKind = int16_t(kind);
        SetIndex = int16_t(kind == setkind::kWholeUnit ? setIndex : setslot::kShared - kind);
        CurPaper = int16_t(curPaper);
        KsModel = ksmodel::kPractice;
        TmCount = int16_t(codes.size());
        for (int k = 1; k <= codes.size(); ++k) {
            TmCode[size_t(k)] = int16_t(codes[k - 1]);
            TmState[size_t(k)] = 0;
            TmDone[size_t(k)] = QStringLiteral("F");
        }
        ASSERT_TRUE(textfile::writeLines(bankfiles::setTmFile(DataDir, SetKind + SetIndex), lines));
        ASSERT_TRUE(session::startLianXi());
        clock.clock.advance(500);
        panel = FrmTm::instance();
    }

    template <class T = QWidget>
    T *control(const QString &name) const
    {
        T *w = panel->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    qhyfButton *button(const QString &name) const { return control<qhyfButton>(name); }
    // A real click on a picture button: on its picture strip, where the button takes the mouse.
    static void click(qhyfButton *b, Qt::MouseButton which = Qt::LeftButton)
    {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->imgBack(), which, {}, b->rect().center() - b->imgBack()->pos());
    }
    void clickButton(const QString &name) { click(button(name)); }
    bool shown(const QString &name) const { return !control(name)->isHidden(); }

    FakeClockScope clock;   // before any window: their timers take this clock
    testutil::TempDir tmp;
    FakeWorkspace ws;
    FrmTm *panel = nullptr;
    QStringList notices;
    QStringList asked;
    int boxAnswer = 0;
    QList<int> returnPages;
    int homeClosed = 0;
};
