// The ribbon pictures of the sample bank are drawn from the hotspot table:
// every hotspot lies inside its tab's screenshot over something drawn, and
// every button hotspot with an area (not the band 96) has its hover and
// pressed picture.
#include "bank.h"
#include "ribbonlook.h"
#include "ribbon/ribbonhotspots.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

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

// True when some pixel row of the picture under `r` holds two colours. Rows,
// not the whole area: the ribbon band is a vertical gradient, so an empty
// stretch of it already changes colour from top to bottom.
bool somethingDrawn(const QImage &image, const QRect &r)
{
    const QRect area = r.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb first = image.pixel(area.left(), y);
        for (int x = area.left() + 1; x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    }
    return false;
}

// The size of a button's hover or pressed picture: from the corner where it
// is shown (a split part's anchor) to the far edges of the button.
QSize shownSize(int tab, const HotspotRow &r)
{
    const HotspotRow from = *findRow(tab, pictureAnchor(tab, r.index));
    const int right = std::max(from.left + from.width, r.left + r.width);
    const int bottom = std::max(from.top + from.height, r.top + r.height);
    return {qRound((right - from.left) / 15.0), qRound((bottom - from.top) / 15.0)};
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
    static QString picture(const QString &name) { return s_bank.examFile(name); }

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
        if (r.isZero() || r.index == kLastHotspot) {
            EXPECT_FALSE(QFileInfo::exists(hover)) << hover.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pressed)) << pressed.toStdString();
            return;
        }
        for (const QString &path : {hover, pressed}) {
            const QImage image = readPicture(path);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_EQ(image.size(), shownSize(tab, r)) << path.toStdString();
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
            withArea += r.index != kLastHotspot;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(picture(QStringLiteral("010188"))));  // tab 1, hotspot 1
    EXPECT_TRUE(QFileInfo::exists(picture(QStringLiteral("008699"))));  // application button
    // A split button's second part is shown from its anchor's corner and spans both parts.
    EXPECT_EQ(readPicture(picture(QStringLiteral("014288"))).size(), QSize(61, 22));  // 33 <- 42
    EXPECT_EQ(readPicture(picture(QStringLiteral("020199"))).size(), QSize(50, 77));  // 2 <- 1
    EXPECT_EQ(readPicture(picture(QStringLiteral("008988"))).size(), QSize(32, 22));  // 88 <- 89
    EXPECT_FALSE(QFileInfo::exists(picture(QStringLiteral("061488"))));  // zero rectangle
    // The bare band: no picture to paint over the ribbon from the last hover's corner.
    EXPECT_FALSE(QFileInfo::exists(picture(QStringLiteral("009688"))));
    EXPECT_FALSE(QFileInfo::exists(picture(QStringLiteral("009699"))));
    const int files = int(QDir(s_bank.examDir()).entryList(QDir::Files).size());
    EXPECT_EQ(files, 13 + 2 * withArea);
}

// A caption the ribbon draws is drawn whole inside its control: none is cut
// at the control's edge ("菜单命令" once read "菜单命"). Buttons with a caption
// under or beside a big icon, boxes, check boxes and tab headers always show
// theirs; a narrow small button may show its icon alone.
TEST_F(RibbonBank, EveryCaptionIsDrawnWhole)
{
    using K = bankgen::ribbonlook::Kind;
    int drawn = 0;
    for (int tab : kRibbonTabs) {
        bankgen::Scene scene;
        bankgen::tabPicture(tab, &scene);
        for (const bankgen::Drawn &d : scene) {
            SCOPED_TRACE(QStringLiteral("tab %1: %2").arg(tab).arg(d.caption).toStdString());
            if (!d.text.isNull()) {
                ++drawn;
                EXPECT_TRUE(d.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(d.text));
            }
        }
        for (const HotspotRow &r : tabRows(tab)) {
            const K kind = bankgen::ribbonlook::look(tab, r.index).kind;
            if (r.isZero() || (kind != K::Big && kind != K::BigBottom && kind != K::Field && kind != K::Box
                               && kind != K::Check && kind != K::Uncheck))
                continue;
            const auto shown = std::find_if(scene.begin(), scene.end(), [&](const bankgen::Drawn &d) {
                return d.rect == pixels(r) && !d.text.isNull();
            });
            EXPECT_NE(shown, scene.end()) << "tab " << tab << " hotspot " << r.index << " shows no caption";
        }
    }
    EXPECT_GE(drawn, 200);
}

// The colour buttons show the colour they apply as a bar under their icon,
// also when lit: a run of that colour across the lower part of the hotspot.
TEST_F(RibbonBank, ColourButtonsShowTheirColourUnderTheIcon)
{
    const auto barIn = [](const QImage &image, const QRect &area, QRgb colour) {
        for (int y = area.top() + area.height() / 2; y <= area.bottom(); ++y) {
            int run = 0;
            for (int x = area.left(); x <= area.right(); ++x) {
                run = image.pixel(x, y) == colour ? run + 1 : 0;
                if (run >= 8) return true;
            }
        }
        return false;
    };
    const struct {
        int index;
        QRgb colour;
    } buttons[] = {{24, qRgb(255, 0, 0)}, {45, qRgb(255, 255, 0)}};   // font colour red, fill colour yellow
    const QImage tab = readPicture(picture(tabPictureName(1)));
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.index);
        const QRect hotspot = pixels(*findRow(1, b.index)).toAlignedRect();
        EXPECT_TRUE(barIn(tab, hotspot, b.colour));
        for (const QString &name : {hoverPictureName(1, b.index), pressedPictureName(1, b.index)}) {
            const QImage lit = readPicture(picture(name));
            EXPECT_TRUE(barIn(lit, lit.rect(), b.colour)) << name.toStdString();
        }
        // The arrow beside it opens the palette and shows no colour of its own.
        const QRect arrow = pixels(*findRow(1, b.index + 1)).toAlignedRect();
        EXPECT_FALSE(barIn(tab, arrow.adjusted(2, 0, 0, 0), b.colour));
    }
}

}  // namespace

// The boxes with a text part and an arrow are the ones the demonstration
// presses on their arrow: the program's list and the ribbon's drawing agree,
// and the arrow is drawn where the press lands.
TEST_F(RibbonBank, TheBoxesWithAnArrowAreTheOnesPressedOnIt)
{
    using K = bankgen::ribbonlook::Kind;
    int boxes = 0;
    for (int tab = 1; tab <= 8; ++tab) {
        const QImage picture = bankgen::tabPicture(tab);
        for (const HotspotRow &r : tabRows(tab)) {
            if (r.isZero()) continue;
            SCOPED_TRACE(QStringLiteral("tab %1 hotspot %2").arg(tab).arg(r.index).toStdString());
            const bool field = bankgen::ribbonlook::look(tab, r.index).kind == K::Field;
            EXPECT_EQ(ribbon::isTextBox(tab, r.index), field);
            if (!field) continue;
            ++boxes;
            // The arrow mark's dark pixels round the press point.
            const QPoint press(qRound((r.left + r.width - ribbon::kTextBoxArrowInset) / 15.0), qRound((r.top + r.height / 2.0) / 15.0));
            int dark = 0;
            for (int y = press.y() - 3; y <= press.y() + 3; ++y)
                for (int x = press.x() - 3; x <= press.x() + 3; ++x)
                    dark += qGray(picture.pixel(x, y)) < 110;
            EXPECT_GE(dark, 3) << "no arrow where the box is pressed";
        }
    }
    EXPECT_EQ(boxes, 5);
}
