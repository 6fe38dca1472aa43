// The home screen decodes what is on screen: the start picture and its
// buttons when it is first drawn, a page's pictures when the page opens,
// and never the window background that lies under the start picture.
#include "homefixture.h"

namespace {

class HomePictures : public HomeFixture {};

}  // namespace

TEST_F(HomePictures, DecodesOnlyWhatIsShown)
{
    FrmFengmian *w = home();
    w->repaint();
    const auto decoded = [this](const QString &name) { return vbpic::isCached(dataFile(name)); };
    EXPECT_TRUE(decoded(homepic::kStart));
    EXPECT_TRUE(decoded(homepic::buttonFace(4)));
    for (const QString &hidden : {picture::kHomeBackground, homepic::kPage, homepic::kTopBar, homepic::kPaperCard,
                                  homepic::kUnitLeft, homepic::kFavouritesBack})
        EXPECT_FALSE(decoded(hidden)) << hidden.toStdString();

    clickButton(w, 5);   // the papers page
    ASSERT_TRUE(w->PicKaCH->isVisible());
    w->repaint();
    for (const QString &shown : {homepic::kPage, homepic::kTopBar, homepic::kPaperCard, homepic::kUnitLeft})
        EXPECT_TRUE(decoded(shown)) << shown.toStdString();
    EXPECT_FALSE(decoded(homepic::kFavouritesBack));
    EXPECT_FALSE(decoded(picture::kHomeBackground));
    // Hidden until drawn is not missing: every picture is there when asked for.
    EXPECT_EQ(w->ImgBiaoZhiBack->picture().size(), w->ImgBiaoZhiBack->size());
}
