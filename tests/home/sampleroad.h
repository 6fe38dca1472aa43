#pragma once
// The program's road on a fresh copy of the sample bank, by real events on
// a fake clock: start-up (recovery, the configuration, the home screen), a
// practice of unit 1 (its first question answered, the practice ended from
// the panel) and fixed paper 1 (login, one question, the hand-in, the score
// report's Return). Each leg says how far it got and asserts nothing, so a
// damaged bank can be driven along it too; a test asserts what it expects.

#include "waituntil.h"
#include "fakeclock.h"
#include "testutil.h"

#include "base/bankfiles.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "home/frmfengmian.h"
#include "platform/modalseam.h"
#include "platform/registry.h"
#include "platform/vbcontrols.h"
#include "platform/vbpicture.h"
#include "session/frmchengji.h"
#include "session/frmime.h"
#include "session/frmlogon.h"
#include "session/frmtm.h"
#include "session/progress.h"
#include "session/sessionhooks.h"
#include "session/sessionwindows.h"
#include "session/workspacelink.h"
#include "shell/frmpicture.h"
#include "shell/frmqhmsgbox.h"
#include "shell/qhyfbutton.h"
#include "shell/readinfo.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

class SampleRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        programDir = tmp.path(QStringLiteral("prog"));
        QString why;
        ASSERT_TRUE(bank.make(programDir, &why)) << why.toStdString();
        ModData::AppPath = programDir;
        ModData::ScaleX = ModData::ScaleY = 1;
        PictureStore::instance().clear();
        vbpic::clearCache();
        lineindex::clear();
        modalseam::clear();
        errorhook::setReporter([this](const QString &tag, int32_t, const QString &text) {
            errors.append(tag + QStringLiteral(": ") + text);
        });
        registry::setStorePath(tmp.path(QStringLiteral("reg.ini")));
        FrmMain::setScreenSizeOverride(QSize(1280, 800));
        session::linkWorkspace();
        session::installSessionWindows();
        session::setCloseHome(&FrmFengmian::closeHome);
        session::setReturnHome(&FrmFengmian::returnHome);
        FrmFengmian::setProgramEnd([this] { ++ended; });
        FrmFengmian::setExitHook([this] { ++exited; });
    }
    // The hooks set above are reset after every test by the test main.
    void TearDown() override { closeWindows(); }

    // ---- the legs --------------------------------------------------------------------

    // What the splash does before the home screen, then the home screen shown.
    bool startUp()
    {
        progress::recoverAtStartup(ModData::AppPath);
        readInfo();
        FrmFengmian *home = FrmFengmian::instance();
        if (!FrmFengmian::isLoaded()) return false;
        home->show();
        // Exposed, or closed by what the start found: whichever comes first.
        const QPointer<FrmFengmian> shown(home);
        const auto exposed = [&] { return shown && shown->windowHandle() && shown->windowHandle()->isExposed(); };
        testutil::waitUntil([&] { return !shown || !shown->isVisible() || exposed(); });
        return shown && shown->isVisible() && exposed();
    }

    // Unit 1 started from its page, its first question answered by a click,
    // the practice ended by the panel's end button: true when the home screen
    // is back.
    bool practiseUnitOne()
    {
        if (!homeShown()) return false;
        openPage(4, 16);   // the unit page
        clickHome(50);     // unit 1
        clickHome(20);   // start
        clock.clock.advance(500);
        if (!FrmTm::isLoaded() || !FrmMain::isLoaded()) return false;
        clickWorkspace();
        clickPanel(QStringLiteral("CmdGN_5"));
        clock.clock.advance(100);
        return homeShown();
    }

    // Fixed paper 1 from the paper page: the login, the first question
    // answered, the hand-in by the panel's button: true when the score
    // report is up.
    bool takePaperOne()
    {
        if (!homeShown()) return false;
        openPage(5, 17);   // the paper page
        clickHome(70);     // its first paper
        if (!logIn()) return false;
        clickWorkspace();
        clickPanel(QStringLiteral("CmdGN_8"));
        return FrmChengji::isLoaded() && FrmChengji::instance()->isVisible();
    }

    // From the login page to the examination: true when the panel and the
    // workspace are up.
    bool logIn()
    {
        if (!FrmLogon::isLoaded()) return false;
        clock.clock.advance(100);
        clickCentre(FrmLogon::instance()->CmdLog);
        clock.clock.advance(1200);
        return FrmTm::isLoaded() && FrmMain::isLoaded() && FrmTm::instance()->isVisible();
    }

    // The score report's Return: true when the home screen is back.
    bool returnFromReport()
    {
        if (!FrmChengji::isLoaded()) return false;
        click(FrmChengji::instance()->Command2);
        clock.clock.advance(100);
        return homeShown();
    }

    // Every window of the road unloaded.
    static void closeWindows()
    {
        FrmChengji::unloadInstance();
        FrmLogon::unloadInstance();
        FrmIME::unloadInstance();
        FrmTm::unloadInstance();
        FrmMain::unloadInstance();
        FrmPicture::unloadInstance();
        FrmFengmian::unloadInstance();
    }

    // ---- events ------------------------------------------------------------------------

    static bool homeShown() { return FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible(); }

    static void clickCentre(QWidget *w)
    {
        if (w && w->isVisible()) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static void click(qhyfButton *b)
    {
        if (b && b->isVisible()) QTest::mouseClick(b->imgBack(), Qt::LeftButton, {}, b->rect().center() - b->imgBack()->pos());
    }
    static void clickHome(int index)
    {
        if (!homeShown()) return;
        FrmFengmian *home = FrmFengmian::instance();
        QWidget *b = home->ClickBotn(index);
        if (!b || !b->isVisible()) return;
        QTest::mouseClick(home->windowHandle(), Qt::LeftButton, Qt::NoModifier, b->mapTo(home, b->rect().center()));
    }
    // A page of the home screen: by its big button on the start page, else
    // by its tab in the top bar.
    static void openPage(int fromStart, int fromTopBar)
    {
        if (!homeShown()) return;
        FrmFengmian *home = FrmFengmian::instance();
        bool onPage = false;
        for (QWidget *page : {home->PicTiKu, home->PicKaCH, home->PicBiaoZhi, home->PicCuoTi, home->PicHelp})
            onPage = onPage || page->isVisible();
        clickHome(onPage ? fromTopBar : fromStart);
    }
    void clickPanel(const QString &name)
    {
        if (FrmTm::isLoaded()) click(FrmTm::instance()->findChild<qhyfButton *>(name));
    }
    // The current step's hotspot, as the first steps of the sample's click
    // questions expect.
    void clickWorkspace()
    {
        if (!FrmMain::isLoaded()) return;
        clickCentre(FrmMain::instance()->findChild<QWidget *>(QStringLiteral("Label1")));
        clock.clock.advance(200);
    }

    // Every top-level window the candidate can see.
    static QStringList visibleWindows()
    {
        QStringList out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) out << w->objectName();
        return out;
    }

    FakeClockScope clock;   // before any window: their timers take this clock
    testutil::TempDir tmp;
    testutil::SampleBankCopy bank;   // the bank at programDir
    QString programDir;
    QStringList errors;
    int ended = 0;
    int exited = 0;
};
