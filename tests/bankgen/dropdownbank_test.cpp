// The drop-down pictures of the sample bank lie under the hotspots the
// program lays over them.
#include "bank.h"
#include "menulook.h"
#include "ribbon/dropdownlayout.h"
#include "ribbon/dropdownnames.h"
#include "testutil.h"

#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

#include <memory>

using namespace dropdown;

namespace {

// One bank for the whole suite: drawing it takes a moment.
class DropdownBank : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<testutil::TempDir>();
        s_bank = std::make_unique<bankgen::Bank>();
        s_bank->programDir = s_dir->path();
        ASSERT_TRUE(s_bank->prepare());
        s_ok = bankgen::writeDropdownPart(*s_bank);
    }
    static void TearDownTestSuite()
    {
        s_bank.reset();
        s_dir.reset();
    }

    static QString path(const QString &name) { return s_bank->examFile(name); }
    static QSize pictureSize(const QString &name)
    {
        QImageReader r(path(name));
        r.setDecideFormatFromContent(true);
        return r.size();
    }
    // Every item the layout places lies inside the picture (design twips at scale 1).
    static void expectInside(const LevelLayout &l, const QString &picture)
    {
        const QSize px = pictureSize(picture);
        ASSERT_TRUE(px.isValid()) << picture.toStdString();
        for (int i = 1; i <= l.count(); ++i) {
            const Rect r = l.item(i);
            if (r == kParked) continue;
            EXPECT_GE(r.left, 0) << picture.toStdString() << " item " << i;
            EXPECT_GE(r.top, 0) << picture.toStdString() << " item " << i;
            EXPECT_LE(r.left + r.width, px.width() * 15.0) << picture.toStdString() << " item " << i;
            EXPECT_LE(r.top + r.height, px.height() * 15.0) << picture.toStdString() << " item " << i;
        }
    }

    static inline std::unique_ptr<testutil::TempDir> s_dir;
    static inline std::unique_ptr<bankgen::Bank> s_bank;
    static inline bool s_ok = false;
};

}  // namespace

// One test for all pictures: each test process draws the bank anew.
TEST_F(DropdownBank, EveryItemLiesInsideItsPicture)
{
    ASSERT_TRUE(s_ok);
    const Scale one;
    for (int32_t menu : tableIds(firstLevelTable()))
        expectInside(firstLevel(menu, -1, kWorkspaceProfile, one, {}), panelPictureName(menu));
    for (int32_t zhu : tableIds(chromeTable()))
        expectInside(firstLevel(zhu, zhu, kWorkspaceProfile, one, {}), panelPictureName(zhu));
    // The demonstration's own rows fit the same pictures.
    expectInside(firstLevel(521, -1, kDemoProfile, one, {}), panelPictureName(521));
    expectInside(firstLevel(91, 91, kDemoProfile, one, {}), panelPictureName(91));

    for (int32_t key : flyoutKeys())
        expectInside(secondLevel(key, kWorkspaceProfile, Scale{}), flyoutPictureName(key / 100, key % 100));

    // The long lists have two pages of one size.
    for (int menu : {407, 410}) {
        const QSize top = pictureSize(panelPictureName(menu));
        EXPECT_EQ(pictureSize(scrolledPictureName(menu)), top) << menu;
        // The scroll strip lies right of every item, so the zones cover no item.
        const LevelLayout l = firstLevel(menu, -1, kWorkspaceProfile, Scale{}, QSizeF(top.width() * 15.0,
                                                                                         top.height() * 15.0));
        for (int i = 1; i <= l.count(); ++i) {
            if (l.item(i) != kParked) {
                EXPECT_LE(l.item(i).left + l.item(i).width, l.zoneUp.left) << menu << " " << i;
            }
        }
    }

    // Pictures the windows load by name.
    const QString names[] = {
        itemPictureName(102, 9),                   // item highlight
        itemPictureName(407, 30),                  // a row of the scrolled page only
        QStringLiteral("010170"),                  // swatch highlights shared by the palettes
        QStringLiteral("010187"),
        QStringLiteral("020861"),                  // gallery items above 99
        QStringLiteral("02078801"),
        subItemPictureName(1311, 75, 27),          // shared sub-item highlight
        subItemPictureName(2302, 8, 5),
        subItemPictureName(86, 12, 6),
        panelPictureName(1217),                    // opened without items
        checkedItemPictureName(QStringLiteral("001")),
        checkedItemPictureName(QStringLiteral("030"), true),
    };
    for (const QString &name : names) {
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(pictureSize(name).isValid()) << name.toStdString();
    }
    // The ribbon buttons' own pictures of tab 2, hotspot 7 are not taken by gallery items 88 and 99.
    for (const char *name : {"020788", "020799", "020800"})
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;
    // A highlight is the size of its item.
    EXPECT_EQ(pictureSize(itemPictureName(102, 7)), QSize(145, 25));
    EXPECT_EQ(pictureSize(subItemPictureName(86, 8, 2)), QSize(319, 64));
    // The application menu shows the highlight of a split arrow at the left edge
    // of its command, so the picture spans command and arrow (6 to 133 pixels).
    for (int item : {12, 13}) EXPECT_EQ(pictureSize(itemPictureName(86, item)), QSize(127, 44)) << item;
}

// An entry's caption is drawn whole inside its item: none is cut off at the
// item's edge (the sheet's filter menu once showed "从“月份”中清").
TEST(DropdownCaptions, EveryEntryShowsItsWholeCaption)
{
    int captions = 0;
    const auto check = [&](int32_t owner, const bankgen::Scene &scene) {
        for (const bankgen::Drawn &d : scene) {
            if (d.text.isNull()) continue;
            ++captions;
            EXPECT_TRUE(d.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(d.text)) << owner << " " << d.caption.toStdString();
        }
    };
    for (int32_t id : tableIds(firstLevelTable())) {
        bankgen::Scene scene;
        bankgen::panelPicture(id, -1, false, &scene);
        check(id, scene);
    }
    for (int32_t zhu : tableIds(chromeTable())) {
        bankgen::Scene scene;
        bankgen::panelPicture(zhu, zhu, false, &scene);
        check(zhu, scene);
    }
    for (int32_t key : flyoutKeys()) {
        bankgen::Scene scene;
        bankgen::flyoutPicture(key, &scene);
        check(key, scene);
    }
    EXPECT_GE(captions, 1000);
}

// A hovered swatch names its colour: the shared hover picture shows the lit
// swatch at its corner and a tip with the colour's name under it, clear
// elsewhere so the swatches it spans still show; placed at its swatch, it
// lies inside every palette panel and flyout that shows it.
TEST_F(DropdownBank, AHoveredSwatchShowsItsColoursName)
{
    ASSERT_TRUE(s_ok);
    for (int i = 1; i <= 70; ++i) {
        SCOPED_TRACE(i);
        bankgen::Scene tip;
        const QImage hover = bankgen::paletteHoverPicture(i, &tip);
        ASSERT_FALSE(hover.isNull());
        QString name;
        int ink = 0;
        for (const bankgen::Drawn &line : tip) {
            name += line.caption;
            EXPECT_TRUE(QRectF(hover.rect()).contains(line.rect));
            const QRect r = line.rect.toAlignedRect().intersected(hover.rect());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) ink += qAlpha(hover.pixel(x, y)) == 255 && qGray(hover.pixel(x, y)) < 110;
        }
        EXPECT_EQ(name, bankgen::menulook::caption(125, i));
        EXPECT_GE(ink, 15) << "no text in the tip";
        EXPECT_EQ(qAlpha(hover.pixel(hover.width() - 1, 0)), 0) << "the swatches right of this one are covered";
        EXPECT_EQ(qAlpha(hover.pixel(2, 2)), 255);
        EXPECT_EQ(pictureSize(QStringLiteral("0101") + digits2(i)), hover.size());
    }
    int placed = 0;
    const auto inside = [&](const LevelLayout &l, const QString &panel) {
        const QSize px = pictureSize(panel);
        for (int i = 1; i <= l.count(); ++i) {
            if (!l.touched(i) || l.kind(i) != Op::Palette) continue;
            const QSize hover = pictureSize(QStringLiteral("0101") + digits2(i));
            EXPECT_LE(l.item(i).left / 15.0 + hover.width(), px.width()) << panel.toStdString() << " " << i;
            EXPECT_LE(l.item(i).top / 15.0 + hover.height(), px.height()) << panel.toStdString() << " " << i;
            ++placed;
        }
    };
    for (int32_t menu : tableIds(firstLevelTable())) inside(firstLevel(menu, -1, kWorkspaceProfile, Scale{}, {}), panelPictureName(menu));
    for (int32_t key : flyoutKeys()) inside(secondLevel(key, kWorkspaceProfile, Scale{}), flyoutPictureName(key / 100, key % 100));
    EXPECT_GE(placed, 70 * 11);
}
