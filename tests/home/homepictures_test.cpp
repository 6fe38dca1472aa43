// The home screen decodes what is on screen when it is first drawn (the
// start picture and its buttons), the unit page in the background while
// the window is built, the top bar's other pages in the background once a
// page shows the top bar, and never the window background that lies under
// the start picture.
#include "homefixture.h"

namespace {

class HomePictures : public HomeFixture {};

}  // namespace

TEST_F(HomePictures, DecodesWhatIsShownAndThePagesAClickAwayButNeverWhatLiesUnder)
{
    const auto decoded = [this](const QString &name) { return vbpic::isCached(dataFile(name)); };
    // The unit page is decoded while the window is built, before it shows:
    // its decode buffers are gone before the window's backing store comes.
    FrmFengmian *w = FrmFengmian::instance();
    ASSERT_FALSE(w->isVisible());
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    for (const QString &ahead : {homepic::kPage, homepic::kTopBar, homepic::kUnitLeft, homepic::kChartGrid})
        EXPECT_TRUE(decoded(ahead)) << ahead.toStdString();

    w = home();
    w->repaint();
    EXPECT_TRUE(decoded(homepic::kStart));
    EXPECT_TRUE(decoded(homepic::buttonFace(4)));
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    for (const QString &notAhead : {picture::kHomeBackground, homepic::kFavouritesBack, homepic::kPaperCard})
        EXPECT_FALSE(decoded(notAhead)) << notAhead.toStdString();

    clickButton(w, 5);   // the papers page
    ASSERT_TRUE(w->PicKaCH->isVisible());
    w->repaint();
    EXPECT_TRUE(decoded(homepic::kPaperCard));
    // With the top bar shown, the favourites and the wrong-question book are
    // a click away: decoded ahead.
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    EXPECT_TRUE(decoded(homepic::kFavouritesBack));
    EXPECT_TRUE(decoded(homepic::kWrongBookBack));
    EXPECT_FALSE(decoded(picture::kHomeBackground));
    // Hidden until drawn is not missing: every picture is there when asked for.
    EXPECT_EQ(w->ImgBiaoZhiBack->picture().size(), w->ImgBiaoZhiBack->size());
}

// The help page's topic buttons are decoded once the pointer comes onto the
// start picture's help button, before its click.
TEST_F(HomePictures, HelpPageIsDecodedWhenThePointerHeadsForItsButton)
{
    FrmFengmian *w = home();
    w->repaint();
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    const QString topicFace = dataFile(homepic::buttonFace(32));
    EXPECT_FALSE(vbpic::isCached(topicFace));

    QWidget *help = w->ClickBotn(11);
    // The pointer comes from elsewhere on the start picture.
    QTest::mouseMove(w->windowHandle(), help->mapTo(w, QPoint(-20, -20)));
    QTest::mouseMove(w->windowHandle(), help->mapTo(w, help->rect().center()));
    ASSERT_TRUE(vbpic::waitForPrefetch(10000));
    EXPECT_TRUE(vbpic::isCached(topicFace));
    EXPECT_FALSE(w->PicHelp->isVisible());
}
