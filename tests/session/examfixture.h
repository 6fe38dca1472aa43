#pragma once
// A paper under examination conditions, started the program's way: a paper
// table, the paper's question file, four small units for the review sets,
// startLianXi with the windows' hand-over, the mock login passed with real
// clicks, a fake workspace and a fake clock. Every modal window must be
// answered by a queued handler; an unexpected one fails the test.

#include "panelfixture.h"

#include "session/examrules.h"
#include "session/frmchengji.h"
#include "session/frmczts.h"
#include "session/frmend.h"
#include "session/frmlogon.h"
#include "session/questionline.h"

#include <QAbstractButton>
#include <QMessageBox>

class ExamTest : public PanelTest {
protected:
    static constexpr int kPaper = 1;

    void SetUp() override
    {
        PanelTest::SetUp();
        modalseam::setFallback([](QWidget *w) { ADD_FAILURE() << "unexpected modal " << w->objectName().toStdString(); });
        ModData::UnitCount = 4;
        ModData::KsName = QStringLiteral("张三");
        for (int n = 1; n <= 40; ++n) codes += code(n);
        writeBank();
    }
    void TearDown() override
    {
        FrmLogon::unloadInstance();
        FrmEnd1::unloadInstance();
        FrmEnd2::unloadInstance();
        FrmCZTS::unloadInstance();
        FrmChengji::unloadInstance();
        SkinnedWindow::setScreenSizeOverride({});
        PanelTest::TearDown();
    }

    // Paper question n: unit (n - 1) / 10, question (n - 1) % 10 + 1.
    static QString code(int n) { return question::codeText((n - 1) / 10 * 100 + (n - 1) % 10 + 1); }

    void writeBank()
    {
        using namespace ModData;
        QStringList table{QStringLiteral("0204"), QStringLiteral("10101010"), QString(codes).replace(u'0', u'9'), codes};
        ASSERT_TRUE(textfile::writeLines(bankfiles::paperTableFile(DataDir), table));
        // The faces whose choice the tests read back.
        QImage face(8, 2, QImage::Format_RGB32);
        face.fill(Qt::gray);
        for (const QString &name : {picture::kGridCorrect, picture::kGridWrong, picture::kFunctionButtonPrefix + QStringLiteral("03"),
                                    picture::kFunctionButtonPrefix + QStringLiteral("11")})
            ASSERT_TRUE(face.save(bankfiles::numberedFile(DataDir, name), "PNG"));
        QStringList paper;
        for (int n = 1; n <= 40; ++n) paper << QStringLiteral("000001第%1题|要求").arg(n);
        ASSERT_TRUE(textfile::writeLines(bankfiles::setTmFile(DataDir, kPaper), paper));
        ASSERT_TRUE(textfile::writeLines(bankfiles::setStepFile(DataDir, kPaper), QStringList(40, QStringLiteral("step"))));
        for (int u = 0; u < 4; ++u) {
            QStringList tm, steps;
            for (int q = 1; q <= 10; ++q) {
                tm << QStringLiteral("000001单元%1第%2题").arg(u).arg(q);
                steps << QStringLiteral("step %1-%2").arg(u).arg(q);
            }
            ASSERT_TRUE(textfile::writeLines(bankfiles::unitTmFile(DataDir, u), tm));
            ASSERT_TRUE(textfile::writeLines(bankfiles::unitStepFile(DataDir, u), steps));
        }
    }

    // The home screen's start of fixed paper kPaper: the mock login opens.
    void startPaper()
    {
        using namespace ModData;
        SetKind = setkind::kFixedPaper;
        SetIndex = kPaper;
        CurPaper = kPaper;
        KsModel = ksmodel::kExamination;
        TmCount = 40;
        for (int n = 1; n <= 40; ++n) {
            TmCode[size_t(n)] = question::codeNumber(code(n));
            TmState[size_t(n)] = 0;
            TmDone[size_t(n)] = QStringLiteral("F");
        }
        ASSERT_TRUE(session::startLianXi());
        ASSERT_TRUE(FrmLogon::isLoaded());
        logon = FrmLogon::instance();
        clock.clock.advance(100);   // Timer1 shows the login page
    }

    // The login page's hotspot, then the bar until the examination opens.
    void logIn()
    {
        clickWidget(logon->findChild<QWidget *>(QStringLiteral("CmdLog")));
        clock.clock.advance(700);
        ASSERT_FALSE(FrmLogon::isLoaded());
        ASSERT_TRUE(FrmTm::isLoaded());
        panel = FrmTm::instance();
        clock.clock.advance(500);   // TimKsModel: the examination set
    }

    void startAndLogIn()
    {
        startPaper();
        logIn();
    }

    static void clickWidget(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Answers the next modal confirmation (FrmEnd1, FrmEnd2, FrmCZTS) by a
    // click on the named button, after `during` ran with the window open.
    void answerWith(const QString &buttonName, std::function<void()> during = {}, QStringList *seen = nullptr)
    {
        modalseam::push([=](QWidget *w) {
            if (seen) seen->append(w->objectName());
            if (during) during();
            if (w->isVisible()) click(w->findChild<qhyfButton *>(buttonName));
        });
    }
    // Answers the next system message box; its text goes to *texts, and
    // TimeKS's state at that moment to *clockRan.
    void answerNotice(QStringList *texts, bool *clockRan = nullptr, QMessageBox::Icon *icon = nullptr,
                      QMessageBox::StandardButtons *buttons = nullptr)
    {
        modalseam::push([=](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            texts->append(box->text());
            if (icon) *icon = box->icon();
            if (buttons) *buttons = box->standardButtons();
            if (clockRan) *clockRan = FrmTm::isLoaded() && FrmTm::instance()->TimeKS->isEnabled();
        });
    }
    // Answers the next Yes/No box.
    void answerYesNo(bool yes, QStringList *texts = nullptr)
    {
        modalseam::push([=](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            if (texts) texts->append(box->text());
            clickWidget(box->findChild<QAbstractButton *>(yes ? QStringLiteral("Yes") : QStringLiteral("No")));
        });
    }
    // Hand-in button, both confirmations confirmed: the score report.
    FrmChengji *handIn()
    {
        answerWith(QStringLiteral("Command1"));
        answerWith(QStringLiteral("Command1"));
        clickButton(QStringLiteral("CmdGN_8"));
        EXPECT_TRUE(FrmChengji::isLoaded());
        return FrmChengji::isLoaded() ? FrmChengji::instance() : nullptr;
    }

    QString ks(const QString &number) const { return bankfiles::ksDataFile(ModData::AppPath, number); }

    QString codes;
    FrmLogon *logon = nullptr;
};
