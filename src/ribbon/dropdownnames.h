#pragma once
// Picture names of the drop-downs and the flyout keys that open a flyout.
// A name is the file's base name in the ribbon picture folder (the window
// adds the folder and the extension). A negative number gives an empty name:
// no picture.

#include <QString>
#include <cstdint>
#include <span>

namespace dropdown {

// n with leading zeros, its last four / two digits ("0086", "05" for 105).
QString digits4(int32_t n);
QString digits2(int32_t n);

// The 4-digit menu id + 2-digit first-level item ("008606").
QString flyoutKeyText(int32_t menuId, int32_t item1J);

QString panelPictureName(int32_t menuId);                        // id4 + "00"
QString scrolledPictureName(int32_t menuId);                     // id4 + "77"
QString itemPictureName(int32_t menuId, int32_t item);           // id4 + item
QString flyoutPictureName(int32_t menuId, int32_t item1J);       // key + "00"
// A scroll zone's page of the panel of the pressed ribbon hotspot: two digits
// of the tab and of the hotspot + "77" (bottom page) or "00" (top page).
QString pagePictureName(int32_t ribbonTab, int32_t zhuIndex, bool bottomPage);
// The hover picture of a second-level item: the key's own name or the one it
// shares with another menu or key.
QString subItemPictureName(int32_t menuId, int32_t item1J, int32_t item2J);
QString subItemPicturePrefix(int32_t menuId, int32_t item1J);
// "977" + number, or "988" + number while hovered; empty for a bad number.
QString checkedItemPictureName(const QString &number3, bool hovered = false);

// The 56 flyout keys (MenuId x 100 + Item1J), in table order.
std::span<const int32_t> flyoutKeys();
// Whether a first-level item opens a flyout (its last two digits count).
bool opensFlyout(int32_t menuId, int32_t item1J);

// Where a flyout opens.
enum class FlyoutPlace { BesidePanel, BelowItem, Fixed };
FlyoutPlace flyoutPlace(int32_t menuId, int32_t item1J);

}  // namespace dropdown
