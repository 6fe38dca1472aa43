/*
 * Tests FrmQHMSGBOX, a modal box whose ask() returns 1 for button 1 and 0 otherwise, at the scales
 * 1.0 and 0.8. SetUp writes single-colour PNGs under the box's picture names into a temporary
 * DataDir, clears the picture cache and the modal seam, and sets MsgResult to a value ask() must
 * overwrite. Handlers pushed on modalseam receive the shown box in place of a user, and
 * answerNext() queues answers with no box at all; with neither, ask() runs a real modal loop.
 * TearDown unloads the single instance and resets every shared ModData value, so each test starts
 * with no box.
 */
#include "base/codes.h"
#include "shell/frmqhmsgbox.h"

#include "platform/modalseam.h"
#include "platform/vbpicture.h"
#include "base/moddata.h"
#include "testutil.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A failing ASSERT here leaves only this helper, not SetUp, so the test goes on and fails later on
// the missing picture.
void savePicture(const QString &path, QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, "PNG"));
}

// A real click, through the window, on the box's button of this index.
void clickButton(QWidget *box, int index)
{
    // Buttons are found by object name, so a button renamed in the box fails here rather than
    // being clicked by accident.
    auto *b = box->findChild<qhyfButton *>(QStringLiteral("LblClick_%1").arg(index));
    ASSERT_NE(b, nullptr);
    // A hidden button, such as index 2, stops the test here instead of taking a click it could
    // never get.
    ASSERT_TRUE(b->isVisible());
    QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, b->mapTo(box, QPoint(5, 5)));
}

class FrmQHMSGBOXTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        ModData::ScaleX = GetParam();
        ModData::ScaleY = GetParam();
        ModData::DataDir = dir.path() + QLatin1Char('/');
        ModData::MakerInfo[makerinfo::kBrand] = QStringLiteral("青禾远帆");
        ModData::MakerInfo[makerinfo::kLongTitle] = QStringLiteral("职称计算机考试练习");
        ModData::SubjectName = QStringLiteral("Excel2007");
        vbpic::clearCache();
        // The 370x250 background matches the box size the layout test expects.
        savePicture(dir.path(QStringLiteral("l20069.mxy")), {370, 250}, Qt::gray);
        savePicture(dir.path(QStringLiteral("l20067.mxy")), {20, 20}, Qt::blue);
        savePicture(dir.path(QStringLiteral("l20071.mxy")), {32, 32}, Qt::yellow);
        savePicture(dir.path(QStringLiteral("l62011.mxy")), {16, 16}, Qt::red);
        // Buttons 0 and 1 get 360x30 strips, four 90-wide frames for a 90x30 button; buttons 2 and
        // 3 get 88x22, four 22-wide frames for 22x22 buttons.
        for (int i = 0; i <= 1; ++i) savePicture(dir.path(QStringLiteral("l2000%1.mxy").arg(i)), {360, 30}, Qt::green);
        for (int i = 2; i <= 3; ++i) savePicture(dir.path(QStringLiteral("l2000%1.mxy").arg(i)), {88, 22}, Qt::green);
        modalseam::clear();
        // 7 is neither answer, so a handler that sees 0 proves ask() reset the value before
        // showing the box.
        ModData::MsgResult = 7;   // ask() must start from 0
    }
    void TearDown() override
    {
        FrmQHMSGBOX::unloadInstance();
        modalseam::clear();
        ModData::resetAll();
    }
    testutil::TempDir dir;
};

TEST_P(FrmQHMSGBOXTest, OkGivesOneOtherButtonsZero)
{
    const struct {
        int index;
        int16_t result;
    } cases[] = {{1, 1}, {0, 0}, {3, 0}};
    for (const auto &c : cases) {
        // The QPointer turns null once the box is deleted, which is how the test sees the unload.
        QPointer<FrmQHMSGBOX> shown;
        modalseam::push([&](QWidget *w) {
            shown = qobject_cast<FrmQHMSGBOX *>(w);
            EXPECT_EQ(ModData::MsgResult, 0);
            clickButton(w, c.index);
        });
        const int16_t r = FrmQHMSGBOX::ask(QStringLiteral("删除试卷"), FrmQHMSGBOX::questionIcon(),
                                           QStringLiteral("\r\n\r\n\r\n您确实要删除吗？"));
        EXPECT_EQ(r, c.result) << "button " << c.index;
        EXPECT_EQ(ModData::MsgResult, c.result);
        EXPECT_TRUE(shown.isNull()) << "every button unloads the box";
    }
    EXPECT_EQ(modalseam::shownCount(), 3);
}

TEST_P(FrmQHMSGBOXTest, TwoConfirmationsInARowEachStartFresh)
{
    QStringList seen;
    auto handler = [&](int index) {
        // The index is captured by value because the returned handler runs after this call has
        // returned.
        return [&, index](QWidget *w) {
            auto *box = qobject_cast<FrmQHMSGBOX *>(w);
            // Each entry records the result seen on entry, the title and button 1's frame, so a
            // box that kept state from the previous ask would show a different string.
            seen << QStringLiteral("%1:%2:%3")
                        .arg(ModData::MsgResult)
                        .arg(box->LblTitle->caption())
                        .arg(box->LblClick(1)->frame());
            clickButton(w, index);
        };
    };
    // Handlers are taken in the order they were pushed: the first ask gets the click on 1, the
    // second the click on 0.
    modalseam::push(handler(1));
    modalseam::push(handler(0));
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("收藏题目练习"), FrmQHMSGBOX::informationIcon(), QStringLiteral("a")), 1);
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("删除试卷"), FrmQHMSGBOX::questionIcon(), QStringLiteral("b")), 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:收藏题目练习:0"), QStringLiteral("0:删除试卷:0")}));
}

TEST_P(FrmQHMSGBOXTest, RealModalLoopEndsWithARealClick)
{
    // With no handler queued, ask() enters a real modal loop, and this zero timer fires from
    // inside it.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(FrmQHMSGBOX::isLoaded());
        FrmQHMSGBOX *box = FrmQHMSGBOX::instance();
        EXPECT_TRUE(box->isInModalLoop());
        clickButton(box, 1);
    });
    QTimer guard;   // never hang: closes a box that the click missed
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (FrmQHMSGBOX::isLoaded()) FrmQHMSGBOX::instance()->close();
    });
    guard.start(10000);
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("t"), FrmQHMSGBOX::questionIcon(), QStringLiteral("p")), 1);
    // A guard still running shows the click ended the loop, not the ten-second close.
    EXPECT_TRUE(guard.isActive());
}

TEST_P(FrmQHMSGBOXTest, AnswerNextSeam)
{
    FrmQHMSGBOX::answerNext(1);
    // 3 is answered like the corner button, giving 0 just as in the case table.
    FrmQHMSGBOX::answerNext(3);
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("t"), QString(), QStringLiteral("p")), 1);
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("t"), QString(), QStringLiteral("p")), 0);
}

TEST_P(FrmQHMSGBOXTest, LayoutKeepsItsPixelSizeAtEveryScale)
{
    FrmQHMSGBOX &box = *FrmQHMSGBOX::instance();
    EXPECT_EQ(box.size(), QSize(370, 250));
    EXPECT_EQ(box.LblClick(0)->geometry(), QRect(264, 192, 90, 30));
    EXPECT_EQ(box.LblClick(1)->geometry(), QRect(164, 192, 90, 30));
    EXPECT_EQ(box.LblClick(3)->geometry(), QRect(342, 6, 22, 22));
    EXPECT_EQ(box.LblClick(2)->geometry(), QRect(304, 8, 22, 22));
    EXPECT_TRUE(box.LblClick(2)->isHidden());
    EXPECT_EQ(box.LblPrompt->geometry(), QRect(80, 48, 272, 128));
    EXPECT_EQ(box.lblMove->geometry(), QRect(0, 0, 300, 36));
    EXPECT_EQ(box.Image1->pos(), QPoint(16, 46));
    EXPECT_EQ(box.ImgLogo1->pos(), QPoint(8, 6));
    EXPECT_EQ(box.ImgLogo1->size(), QSize(20, 20));
    EXPECT_EQ(box.LblTitle->pos(), QPoint(40, 12));
    EXPECT_EQ(box.LblTitle->foreColor(), QColor(Qt::white));
    // The font alone follows the scale: 10 points at 1.0, 8 at 0.8, while every pixel size stays
    // fixed.
    EXPECT_DOUBLE_EQ(box.LblTitle->font().pointSizeF(), 10 * GetParam());
    EXPECT_EQ(box.LblClick(1)->picture().size(), QSize(360, 30));
    EXPECT_EQ(box.backgroundImage().size(), QSize(370, 250));
    // The title joins the brand, the long title, a dash, the subject and a module suffix, all as
    // set in SetUp.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("青禾远帆职称计算机考试练习——Excel2007模块"));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(box.windowIcon().isNull());
    for (const char *name : {"ImgLogo1", "LblTitle", "LblPrompt", "Image1", "lblMove", "LblClick_0"})
        EXPECT_NE(box.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_P(FrmQHMSGBOXTest, LongPromptWrapsAndIsCutOff)
{
    FrmQHMSGBOX &box = *FrmQHMSGBOX::instance();
    // Three line breaks and 300 wide characters need more height than 272 pixels of width allow,
    // so the wrapped text runs past the fixed 128.
    box.LblPrompt->setCaption(QStringLiteral("\r\n\r\n\r\n") + QString(300, QChar(0x9898)));
    EXPECT_EQ(box.LblPrompt->size(), QSize(272, 128));
    EXPECT_TRUE(box.LblPrompt->wordWrap());
    EXPECT_GT(box.LblPrompt->heightForWidth(272), 128);
}

TEST_P(FrmQHMSGBOXTest, WorksWithoutItsPictures)
{
    // The folder does not exist, so none of the pictures load.
    ModData::DataDir = dir.path(QStringLiteral("nothing")) + QLatin1Char('/');
    modalseam::push([](QWidget *w) { clickButton(w, 1); });
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("t"), FrmQHMSGBOX::questionIcon(), QStringLiteral("p")), 1);
}

TEST_P(FrmQHMSGBOXTest, ClosingOtherwiseLeavesTheCallersValue)
{
    modalseam::push([](QWidget *w) { w->close(); });
    // A close with no button leaves the 0 that ask() set on entry.
    EXPECT_EQ(FrmQHMSGBOX::ask(QStringLiteral("t"), QString(), QStringLiteral("p")), 0);
    EXPECT_FALSE(FrmQHMSGBOX::isLoaded()) << "closed in any way, the box is built anew next time";
}

INSTANTIATE_TEST_SUITE_P(Scales, FrmQHMSGBOXTest, ::testing::Values(1.0, 0.8));

}  // namespace
