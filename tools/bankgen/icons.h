#pragma once
// Ribbon and menu icons read from the desktop's Breeze icon theme (the
// breeze-icon-theme package, LGPL-3+) through Qt's SVG support. The theme
// draws each icon for 16, 22 and 32 pixels; a size between takes the next
// drawing up, scaled down. An icon the theme lacks is drawn as its glyph
// (for names "glyph:X") or as a plain frame, so the bank is still whole.
// Names "rule:K" are drawn here: a small sheet showing what a conditional
// format of kind K (highlight, top, bars, scale, icons) does; "sort:az" and
// "sort:za" the marks of an ascending and a descending sort.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace bankgen::icons {

// The theme folder ("/usr/share/icons/breeze" unless KS_ICON_THEME names another).
QString themeDir();
// Whether the named icon is in the theme ("glyph:" names always are).
bool available(const QString &name);
// Draws the icon centred in r at the size min(r.width, r.height).
void draw(QPainter &p, const QRectF &r, const QString &name);

}  // namespace bankgen::icons
