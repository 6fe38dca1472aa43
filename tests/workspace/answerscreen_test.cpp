// The answer screen as each profile builds it, driven by real mouse and key
// events: the demonstration's controls are shown only (they keep the pointer
// to themselves and do nothing with it, the boxes take no typing), the
// workspace's take both.
#include "waituntil.h"
#include "workspace/answerscreen.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class Screen : public QWidget, public AnswerScreen {
public:
    explicit Screen(const answerscreen::Profile &profile)
    {
        resize(400, 300);
        buildAnswerScreen(this, profile);
    }
    int ribbonTab() const override { return 1; }
    QString examDataPath() const override { return {}; }
};

struct Case {
    const char *name;
    const answerscreen::Profile &profile;
    bool inert;
};
const Case kCases[] = {{"workspace", answerscreen::kWorkspace, false}, {"demonstration", answerscreen::kDemo, true}};

// A click at the centre of w, as the platform delivers it to whatever lies under the point.
void clickOver(QWidget *w)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
}

// A double click there, as the platform delivers it.
void doubleClickOver(QWidget *w)
{
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       w->mapTo(w->window(), w->rect().center()));
}

}  // namespace

TEST(AnswerScreen, AClickOnAControlReachesNeitherTheOverlayBelowNorTheSheetAndAnInertOneDoesNothing)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Screen s(c.profile);
        // Image1 under the whole sheet hears the pointer in both profiles.
        s.Image1->setGeometry(s.rect());
        s.Image1->show();
        s.Image1->lower();
        for (int i = 2; i <= 5; ++i) s.overlayImage(i)->hide();   // they hear the pointer too
        int below = 0;
        QObject::connect(s.Image1->events(), &VbEvents::MouseDown, &s, [&below] { ++below; });
        QObject::connect(s.Image1->events(), &VbEvents::DblClick, &s, [&below] { ++below; });
        s.show();
        ASSERT_TRUE(testutil::waitExposed(&s));

        s.PicMenu->setGeometry(0, 0, 400, 100);
        s.PicMenu->show();
        s.PicMenu->raise();
        s.LblZHU(12)->setGeometry(10, 10, 40, 40);
        s.LblZHU(12)->show();
        const std::pair<const char *, QWidget *> controls[] = {
            {"Label1", s.Label1}, {"Label4", s.Label4}, {"LblXXK_0", s.LblXXK(0)},
            {"Text1", s.Text1},   {"Text2", s.Text2},   {"Text4", s.Text4},       {"LstLA", s.LstLA},
            {"PicLeft", s.PicLeft}, {"Pic1J", s.Pic1J}, {"ImgElse", s.ImgElse},   {"Image6", s.Image6},
            {"LblZHU_12", s.LblZHU(12)},
        };
        for (const auto &[name, w] : controls) {
            SCOPED_TRACE(name);
            if (w != s.LblZHU(12)) {
                w->setGeometry(150, 150, 60, 40);
                w->show();
                w->raise();
            }
            int own = 0;
            VbEvents *events = nullptr;
            if (auto *l = qobject_cast<VbLabel *>(w)) events = l->events();
            if (auto *p = qobject_cast<VbPicture *>(w)) events = p->events();
            if (auto *t = qobject_cast<VbTextBox *>(w)) events = t->events();
            QMetaObject::Connection heard;
            if (events) heard = QObject::connect(events, &VbEvents::MouseDown, &s, [&own] { ++own; });
            below = 0;
            clickOver(w);
            doubleClickOver(w);
            EXPECT_EQ(below, 0) << "the overlay beneath hears nothing";
            if (events && c.inert) {
                EXPECT_EQ(own, 0) << "the control does nothing with it";
            }
            QObject::disconnect(heard);
            if (w != s.LblZHU(12)) w->hide();
        }
        // Where no control lies the overlay hears the pointer.
        below = 0;
        QTest::mouseClick(s.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 290));
        EXPECT_GE(below, 1);
    }
}

// The hint has no action of its own: on the workspace a press and a double
// click on it reach what it lies over, as they would with the hint hidden;
// on the demonstration it is shown only, as its other controls.
TEST(AnswerScreen, APressOnTheHintReachesWhatItLiesOverOnTheWorkspaceOnly)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Screen s(c.profile);
        s.Image1->setGeometry(s.rect());
        s.Image1->show();
        s.Image1->lower();
        int downs = 0, doubles = 0;
        QObject::connect(s.Image1->events(), &VbEvents::MouseDown, &s, [&downs] { ++downs; });
        QObject::connect(s.Image1->events(), &VbEvents::DblClick, &s, [&doubles] { ++doubles; });
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        s.LHelp->setCaption(QStringLiteral("将图片向右上方拖动"));
        s.LHelp->move(100, 100);
        s.LHelp->show();
        s.LHelp->raise();
        ASSERT_FALSE(s.LHelp->size().isEmpty());
        clickOver(s.LHelp);
        EXPECT_EQ(downs, c.inert ? 0 : 1);
        doubleClickOver(s.LHelp);
        EXPECT_EQ(doubles, c.inert ? 0 : 1);
    }
}

TEST(AnswerScreen, TheBoxesTakeTypingOnlyWhereTheProfileSays)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Screen s(c.profile);
        s.show();
        ASSERT_TRUE(testutil::waitExposed(&s));
        for (VbTextBox *box : {s.Text1, s.Text2, s.Text4}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setGeometry(10, 10, 100, 20);
            box->show();
            QTest::keyClicks(box, QStringLiteral("ab"));
            EXPECT_EQ(box->text(), c.inert ? QString() : QStringLiteral("ab"));
            box->setText(QStringLiteral("A1"));   // the program still fills it
            EXPECT_EQ(box->text(), QStringLiteral("A1"));
            // The password box shows one "*" for each character.
            EXPECT_EQ(box->displayText(), box == s.Text2 ? QStringLiteral("**") : QStringLiteral("A1"));
            box->hide();
        }
        EXPECT_EQ(s.LstLA->focusPolicy() == Qt::NoFocus, c.inert) << "the list takes no focus";
    }
}
