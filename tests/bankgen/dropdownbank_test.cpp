// The drop-down pictures of the sample bank lie under the hotspots the
// program lays over them.
#include "bank.h"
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
