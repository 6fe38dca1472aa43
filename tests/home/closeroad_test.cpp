// The user's close request (the window manager's close, Alt+F4) on every
// window of the sample road goes where the window's own close or return
// button goes, or is refused; the candidate is never left without a window.
#include "sampleroad.h"

#include "session/frmczts.h"
#include "session/frmend.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

using Request = void (*)(QWidget *);

class CloseRoad : public SampleRoad, public ::testing::WithParamInterface<int> {
protected:
    // Both ways a close request comes, by the parameter.
    void request(QWidget *w)
    {
        if (GetParam() == 0) testutil::closeRequest(w);
        else testutil::altF4(w);
    }
    // A modal window answered by its button of that name.
    static modalseam::Handler answer(const QString &button)
    {
        return [button](QWidget *w) {
            if (auto *b = w->findChild<qhyfButton *>(button)) click(b);
            else if (auto *q = w->findChild<QAbstractButton *>(button)) q->click();
        };
    }
    // A modal window first asked to close (and expected to stay), then answered.
    modalseam::Handler refuseThen(const QString &button, bool *stayed)
    {
        return [this, button, stayed](QWidget *w) {
            request(w);
            *stayed = w->isVisible();
            answer(button)(w);
        };
    }
};

// Raises of the panel and the workspace, in order.
struct RaiseLog : QObject {
    QStringList raised;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::ZOrderChange) raised << o->objectName();
        return false;
    }
};

}  // namespace

TEST_P(CloseRoad, EveryWindowGoesWhereItsOwnButtonGoes)
{
    ASSERT_TRUE(startUp());
    FrmFengmian *home = FrmFengmian::instance();

    // Home screen: the exit confirmation; the message box closed by the
    // request is a refusal.
    bool boxStayed = true;
    modalseam::push([&](QWidget *box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("FrmQHMSGBOX"));
        request(box);
        boxStayed = box->isVisible();
    });
    request(home);
    EXPECT_EQ(modalseam::pending(), 0) << "the confirmation was asked";
    EXPECT_FALSE(boxStayed) << "the box closes like its close button";
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(home->isVisible());
    modalseam::push(answer(QStringLiteral("LblClick_1")));
    request(home);
    EXPECT_EQ(exited, 1) << "confirmed, the program ends";

    // A practice: the panel and the workspace refuse (the practice ends by
    // its own button only).
    modalseam::Scope noModal([](QWidget *w) { ADD_FAILURE() << "unexpected " << w->objectName().toStdString(); });
    openPage(4, 16);
    clickHome(50);
    clickHome(20);
    clock.clock.advance(500);
    ASSERT_TRUE(FrmTm::isLoaded() && FrmMain::isLoaded());
    FrmTm *panel = FrmTm::instance();
    FrmMain *ws = FrmMain::instance();
    for (QWidget *w : {static_cast<QWidget *>(ws), static_cast<QWidget *>(panel)}) {
        request(w);
        EXPECT_TRUE(ws->isVisible() && panel->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(modalseam::shownCount(), 0);

    // The input-method dialog closes like its buttons; the panel comes back
    // above the workspace, which no window manager may keep it.
    RaiseLog raises;
    ws->installEventFilter(&raises);
    panel->installEventFilter(&raises);
    modalseam::push([&](QWidget *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("FrmIME"));
        raises.raised.clear();
        request(dialog);
        EXPECT_FALSE(dialog->isVisible());
    });
    clickPanel(QStringLiteral("CmdEn"));
    EXPECT_EQ(modalseam::pending(), 0);
    ASSERT_FALSE(raises.raised.isEmpty());
    EXPECT_EQ(raises.raised.last(), QStringLiteral("FrmTm")) << raises.raised.join(u' ').toStdString();
    EXPECT_EQ(panel->size(), QSize(4980 / 15, 3630 / 15)) << "restored to full size";
    ws->removeEventFilter(&raises);
    panel->removeEventFilter(&raises);
    clickPanel(QStringLiteral("CmdGN_5"));
    clock.clock.advance(100);
    ASSERT_TRUE(homeShown());

    // The mock login: its exit question; No keeps it, Yes goes home.
    openPage(5, 17);
    clickHome(70);
    ASSERT_TRUE(FrmLogon::isLoaded());
    FrmLogon *login = FrmLogon::instance();
    clock.clock.advance(100);
    modalseam::push(answer(QStringLiteral("No")));
    request(login);
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_TRUE(login->isVisible());
    modalseam::push(answer(QStringLiteral("Yes")));
    request(login);
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_FALSE(FrmLogon::isLoaded() && FrmLogon::instance()->isVisible());
    ASSERT_TRUE(homeShown());

    // The paper: the workspace and the panel ask the hand-in question; the
    // confirmations themselves refuse a close.
    openPage(5, 17);
    clickHome(70);
    ASSERT_TRUE(logIn());
    panel = FrmTm::instance();
    ws = FrmMain::instance();
    clickWorkspace();
    // The examination notice closes like its close box; the paper goes on.
    modalseam::push([&](QWidget *notice) {
        EXPECT_EQ(notice->objectName(), QStringLiteral("FrmCZTS"));
        request(notice);
        EXPECT_FALSE(notice->isVisible());
    });
    clickPanel(QStringLiteral("CmdGN_10"));
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_NE(ModData::ExamStartTime, QStringLiteral("-1"));

    bool end1Stayed = false, end2Stayed = false;
    modalseam::push(refuseThen(QStringLiteral("Command2"), &end1Stayed));   // back to the paper
    request(ws);
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_TRUE(end1Stayed);
    EXPECT_TRUE(panel->isVisible() && ws->isVisible());
    EXPECT_FALSE(FrmChengji::isLoaded());

    modalseam::push(answer(QStringLiteral("Command1")));
    modalseam::push(refuseThen(QStringLiteral("Command1"), &end2Stayed));
    request(panel);
    EXPECT_EQ(modalseam::pending(), 0);
    EXPECT_TRUE(end2Stayed);
    ASSERT_TRUE(FrmChengji::isLoaded());
    FrmChengji *report = FrmChengji::instance();
    EXPECT_TRUE(report->isVisible());

    // The score report: Return.
    request(report);
    clock.clock.advance(100);
    EXPECT_FALSE(FrmChengji::isLoaded());
    ASSERT_TRUE(homeShown());
    EXPECT_TRUE(FrmFengmian::instance()->PicKaCH->isVisible()) << "the paper page, as Return opens it";
    EXPECT_FALSE(visibleWindows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseRoad, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == 0 ? "PlatformClose" : "AltF4");
                         });
