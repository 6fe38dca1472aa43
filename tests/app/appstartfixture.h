#pragma once
// The program's start as main runs it, on a fresh copy of the sample bank,
// with its settings, registry and lock in the test's own folder. The start
// runs on a fake clock: the splash paints and prepares (the recovery, the
// home screen built hidden), then its tick, given by the test, shows the
// home screen. No wall-clock limit decides whether a start was quick enough.

#include "fakeclock.h"
#include "testutil.h"
#include "waituntil.h"

#include "app/appstart.h"
#include "base/bankfiles.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "home/frmfengmian.h"
#include "home/updatehandoff.h"
#include "platform/modalseam.h"
#include "platform/registry.h"
#include "platform/sysmsgbox.h"
#include "platform/vbcontrols.h"
#include "shell/frmstart.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class AppStartFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModData::resetAll();
        programDir = tmp.path(QStringLiteral("prog"));
        QString why;
        ASSERT_TRUE(testutil::copySampleBank(programDir, &why)) << why.toStdString();
        reporterror::setSettingsPath(tmp.path(QStringLiteral("settings.ini")));
        registry::setStorePath(tmp.path(QStringLiteral("registry.ini")));
        FrmStart::setLockPath(tmp.path(QStringLiteral("ks.lock")));
        sysmsgbox::setTestHandler([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
        FrmFengmian::setProgramEnd([this] { ++ended; });
        updatehandoff::disarm();
    }
    void TearDown() override
    {
        closeStart();
        updatehandoff::disarm();
        reporterror::setSettingsPath({});
        QCoreApplication::setOrganizationName({});
        QCoreApplication::setApplicationName({});
    }

    // The start's windows unloaded, for the next start in the same test.
    static void closeStart()
    {
        FrmStart::unloadInstance();
        FrmFengmian::unloadInstance();
    }

    // The start up to its home screen. The prompts of the program's own
    // message boxes shown meanwhile (each answered by the seam) go to told,
    // a box's title cut by its close button to cutTitles, the errors
    // reported (the home screen's own aside) to errors.
    void startProgram()
    {
        modalseam::setFallback([this](QWidget *box) {
            auto *prompt = box->findChild<VbLabel *>(QStringLiteral("LblPrompt"));
            told << (prompt ? prompt->caption() : QStringLiteral("?"));
            // The title stands whole left of the box's close button.
            auto *title = box->findChild<VbLabel *>(QStringLiteral("LblTitle"));
            auto *close = box->findChild<QWidget *>(QStringLiteral("LblClick_3"));
            if (!title || !close || title->geometry().right() >= close->geometry().left())
                cutTitles << (title ? title->caption() : QStringLiteral("?"));
        });
        appstart::wire(programDir);
        errorhook::setReporter([this](const QString &tag, int32_t, const QString &text) {
            if (!tag.startsWith(QStringLiteral("fm"))) errors << tag + u' ' + text;
        });
        showHome();
        modalseam::clear();
    }

    // The splash shown and prepared once it has painted, its tick held back.
    void prepareStart()
    {
        ASSERT_TRUE(appstart::showSplash()) << boxes.join(u'\n').toStdString();
        ASSERT_TRUE(testutil::waitUntil([] { return FrmFengmian::isLoaded() || !FrmStart::isLoaded(); }))
            << "the splash never prepared";
    }
    // The splash's tick: the home screen shows.
    void tick()
    {
        clock.clock.advance(100);
        ASSERT_TRUE(FrmFengmian::isLoaded() && FrmFengmian::instance()->isVisible()) << boxes.join(u'\n').toStdString();
    }
    void showHome()
    {
        prepareStart();
        tick();
    }

    QString ks(const QString &number) const { return bankfiles::ksDataFile(programDir, number); }

    FakeClockScope clock;   // before any window: the splash's timer takes it
    testutil::TempDir tmp;
    QString programDir;
    QStringList boxes, told, errors, cutTitles;
    int ended = 0;
};
