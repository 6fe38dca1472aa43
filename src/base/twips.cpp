/*
 * Turns design twips into pixels: sx/sy scale them to window twips, then pxX/pxY divide by 15
 * times the same factor and round half to even.
 */
#include "base/twips.h"

#include "base/moddata.h"
#include "base/vbtext.h"

namespace twips {

double scaleX() { return ModData::ScaleX > 0 ? ModData::ScaleX : 1.0; }
double scaleY() { return ModData::ScaleY > 0 ? ModData::ScaleY : 1.0; }

double sx(double designTwips) { return designTwips * scaleX(); }
double sy(double designTwips) { return designTwips * scaleY(); }

int pxX(double windowTwips) { return int(vb::roundHalfEven(windowTwips / (kPerPixel * scaleX()))); }
int pxY(double windowTwips) { return int(vb::roundHalfEven(windowTwips / (kPerPixel * scaleY()))); }

int xPx(double designTwips) { return pxX(sx(designTwips)); }
int yPx(double designTwips) { return pxY(sy(designTwips)); }

QRect rectPx(double left, double top, double width, double height)
{
    return QRect(xPx(left), yPx(top), xPx(width), yPx(height));
}

double fromPxX(int px) { return double(px) * kPerPixel * scaleX(); }
double fromPxY(int px) { return double(px) * kPerPixel * scaleY(); }

}  // namespace twips
