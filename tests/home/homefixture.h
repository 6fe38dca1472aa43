#pragma once
// A home-screen fixture: the sample bank the build generated, copied into a
// fresh program folder for every test, with an empty ksdata. Hooks
// that would end the program, open a link or start a session record instead.

#include "waituntil.h"
#include "bank.h"
#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "home/frmfengmian.h"
#include "platform/helpbrowser.h"
#include "platform/modalseam.h"
#include "platform/openlink.h"
#include "platform/sysmsgbox.h"
#include "platform/vbpicture.h"
#include "questions.h"
#include "session/sessionstart.h"
#include "shell/readinfo.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

class HomeFixture : public ::testing::Test {
protected:
    // A real click in the middle of the link text on the help page shown.
    static void clickLink(FrmFengmian *w, const QString &text)
    {
        HelpBrowser *b = w->WebHelpCON;
        const QTextCursor found = b->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(b->document());
        at.setPosition(found.selectionStart() + 1);
        const QPoint inViewport = b->cursorRect(at).center() + QPoint(2, 0);
        ASSERT_TRUE(b->viewport()->rect().contains(inViewport));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, b->viewport()->mapTo(w, inViewport));
    }

    void SetUp() override
    {
        ModData::resetAll();
        vbpic::clearCache();
        bank.programDir = tmp.path(QStringLiteral("prog"));
        QString why;
        ASSERT_TRUE(testutil::copySampleBank(bank.programDir, &why)) << why.toStdString();
        using namespace ModData;
        AppPath = bank.programDir;
        DataDir = bank.dataDir();
        ModuleNo = 7;
        ModuleTitle = QStringLiteral("中文电子表格");
        const auto &info = readinfo::makerInfoDefaults();
        std::copy(info.begin(), info.end(), MakerInfo.begin());
        const auto &units = bankgen::sample::units();
        for (size_t u = 0; u < units.size(); ++u) UnitTable[u][1] = units[u].name;

        FrmFengmian::setProgramEnd([this] { ++ended; });
        FrmFengmian::setExitHook([this] { ++exited; });
        sysmsgbox::setTestHandler([this](const QString &, const QString &text) { notices << text; });
        openlink::setOpener([this](const QUrl &url) {
            opened << url;
            return desktopOpens;
        });
        session::setStartHandOver([this](session::StartTarget t) { started = t; });
        modalseam::clear();
    }

    void TearDown() override
    {
        FrmFengmian::unloadInstance();
        FrmFengmian::setProgramEnd(nullptr);
        FrmFengmian::setExitHook(nullptr);
        sysmsgbox::setTestHandler(nullptr);
        openlink::setOpener(nullptr);
        session::setStartHandOver(nullptr);
        modalseam::clear();
    }

public:
    QString ksFile(const QString &number) const { return bankfiles::ksDataFile(bank.programDir, number); }
    QString dataFile(const QString &number) const { return bank.dataFile(number); }

protected:
    // The home screen, loaded and shown.
    FrmFengmian *home()
    {
        FrmFengmian *w = FrmFengmian::instance();
        w->show();
        EXPECT_TRUE(testutil::waitExposed(w));
        return w;
    }

    // A real click in the middle of a control of the window.
    static void click(FrmFengmian *w, QWidget *control)
    {
        const QPoint at = control->mapTo(w, control->rect().center());
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static void clickButton(FrmFengmian *w, int index) { click(w, w->ClickBotn(index)); }

    testutil::TempDir tmp;
    bankgen::Bank bank;
    int ended = 0;
    int exited = 0;
    QStringList notices;
    QList<QUrl> opened;
    bool desktopOpens = true;   // whether the desktop takes what is opened
    std::optional<session::StartTarget> started;
};
