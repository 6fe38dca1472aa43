// The ribbon pictures of the sample bank are drawn from the hotspot table:
// every hotspot lies inside its tab's screenshot over something drawn, and
// every hotspot with an area has its hover and pressed picture.
#include "bank.h"
#include "ribbon/ribbonhotspots.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace ribbon;

namespace {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QRectF pixels(const HotspotRow &r)
{
    return QRectF(r.left / 15.0, r.top / 15.0, r.width / 15.0, r.height / 15.0);
}

// True when the part of the picture under `r` is not a single colour.
bool somethingDrawn(const QImage &image, const QRect &r)
{
    const QRect area = r.intersected(image.rect());
    if (area.isEmpty())
        return false;
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

class RibbonBank : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new testutil::TempDir;
        s_bank.programDir = s_dir->path();
        ASSERT_TRUE(s_bank.prepare());
        ASSERT_TRUE(bankgen::writeRibbonPart(s_bank));
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString picture(const QString &name) { return s_bank.examDir() + name + QStringLiteral(".mxy"); }

    static inline testutil::TempDir *s_dir = nullptr;
    static inline bankgen::Bank s_bank;
};

TEST_F(RibbonBank, EveryHotspotLiesInsideItsTabPictureOverItsButton)
{
    for (int tab : kRibbonTabs) {
        SCOPED_TRACE(tab);
        const QImage image = readPicture(picture(tabPictureName(tab)));
        ASSERT_FALSE(image.isNull());
        const QRectF bounds(image.rect());
        for (const HotspotRow &r : tabRows(tab)) {
            if (r.isZero())
                continue;
            EXPECT_TRUE(bounds.contains(pixels(r))) << "hotspot " << r.index;
            EXPECT_TRUE(somethingDrawn(image, pixels(r).toAlignedRect().adjusted(1, 1, -1, -1)))
                << "nothing drawn under hotspot " << r.index;
        }
        for (const HotspotRow &r : fixedRows()) {
            if (!r.keepLeft) {
                EXPECT_TRUE(bounds.contains(pixels(r))) << "fixed hotspot " << r.index;
            }
        }
    }
}

TEST_F(RibbonBank, HoverAndPressedPicturesForEveryHotspotWithAnArea)
{
    auto check = [](int tab, const HotspotRow &r) {
        const QString hover = picture(hoverPictureName(tab, r.index));
        const QString pressed = picture(pressedPictureName(tab, r.index));
        if (r.isZero()) {
            EXPECT_FALSE(QFileInfo::exists(hover)) << hover.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pressed)) << pressed.toStdString();
            return;
        }
        for (const QString &path : {hover, pressed}) {
            const QImage image = readPicture(path);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_EQ(image.size(), QSize(qRound(r.width / 15.0), qRound(r.height / 15.0))) << path.toStdString();
            EXPECT_TRUE(somethingDrawn(image, image.rect())) << path.toStdString();
        }
    };
    int withArea = 0;
    for (int tab : kRibbonTabs) {
        for (const HotspotRow &r : tabRows(tab)) {
            check(tab, r);
            withArea += !r.isZero();
        }
    }
    for (const HotspotRow &r : fixedRows()) {
        if (!r.keepLeft) {
            check(1, r);
            ++withArea;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(picture(QStringLiteral("010188"))));  // tab 1, hotspot 1
    EXPECT_TRUE(QFileInfo::exists(picture(QStringLiteral("008699"))));  // application button
    EXPECT_FALSE(QFileInfo::exists(picture(QStringLiteral("061488"))));  // zero rectangle
    const int files = int(QDir(s_bank.examDir()).entryList(QDir::Files).size());
    EXPECT_EQ(files, 13 + 2 * withArea);
}

}  // namespace
