#pragma once
// Design geometry is in twips (15 a pixel at the design resolution). A design
// left or width is multiplied by ScaleX, a top or height by ScaleY, giving
// window twips; the screen has 15 x Scale twips to the pixel. This is the one
// place that turns design values into pixels.

#include <QRect>

namespace twips {

constexpr int kPerPixel = 15;

// ModData::ScaleX / ScaleY, or 1 while they are not computed yet: the one
// fallback every scaled value goes through.
double scaleX();
double scaleY();

// Window twips (design value times the scale factor).
double sx(double designTwips);   // times ModData::ScaleX
double sy(double designTwips);   // times ModData::ScaleY

// Window twips to pixels, rounded half to even.
int pxX(double windowTwips);
int pxY(double windowTwips);

// Design twips straight to pixels.
int xPx(double designTwips);
int yPx(double designTwips);
// A design rectangle (left, top, width, height in twips) in pixels.
QRect rectPx(double left, double top, double width, double height);

// Pixels back to window twips (for positions read from controls).
double fromPxX(int px);
double fromPxY(int px);

}  // namespace twips
