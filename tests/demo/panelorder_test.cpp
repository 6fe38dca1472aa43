// The question panel above the workspace in whatever order a window manager
// takes the program's requests. The panel is hidden while a demonstration
// plays and shown again at its end; a slow window manager that deals with
// the hide only after the new show forgets the panel's stay-on-top, and the
// workspace's next raise covers it. What holds in every order: whenever the
// panel is shown, the workspace is already told as its owner, which a window
// manager keeps it above.
#include "demopractice.h"

#include <QEvent>
#include <vector>

namespace {

// The owner the panel had at each of its shows.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(SkinnedWindow *panel) : m_panel(panel) { panel->installEventFilter(this); }
    ~ShowWatch() override
    {
        if (m_panel) m_panel->removeEventFilter(this);
    }
    std::vector<QWidget *> owners;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_panel && event->type() == QEvent::Show) owners.push_back(m_panel->ownerWindow());
        return false;
    }

private:
    QPointer<SkinnedWindow> m_panel;
};

}  // namespace

class PanelOrder : public DemoPractice {};

TEST_F(PanelOrder, AfterEveryDemonstrationThePanelComesBackAsTheWorkspacesOwn)
{
    startUnit(0);
    if (HasFatalFailure()) return;
    ShowWatch watch(panel);
    // Questions 5 and 6 of unit 1, as the candidate went: the demonstration,
    // then 下一题, then the next demonstration.
    for (int q : {5, 6}) {
        nextUntil(q);
        if (HasFatalFailure()) return;
        const Demonstrated d = demonstrate(int(recordsOf(q).size()));
        EXPECT_FALSE(d.actions.empty()) << "question " << q << " was played";
        EXPECT_TRUE(panel->isVisible()) << "question " << q;
        EXPECT_TRUE(ws->isVisible()) << "question " << q;
        EXPECT_EQ(panel->ownerWindow(), ws) << "question " << q;
        EXPECT_TRUE(panel->stayOnTop()) << "question " << q;
    }
    ASSERT_EQ(watch.owners.size(), 2u) << "the panel came back once after each demonstration";
    for (QWidget *owner : watch.owners) EXPECT_EQ(owner, ws) << "shown as the workspace's own";
}
