/*
 * Computes the pointer's step for each tick towards a target, runs a travel tick by tick until it
 * ends, and builds the arrow's lines at a position. aim divides the straight distance by
 * demotimer::kTravelTicks. Travel keeps that motion with the target and the last distance; each
 * tick moves, then ends on the reach test or when no progress was made. arrowAt shifts and scales
 * each design line so its tip lands on the position.
 */
#include "demo/pointermotion.h"

#include "base/vbtext.h"
#include "demo/demotimers.h"

#include <cmath>
#include <cstdlib>

namespace pointer {

namespace {

double distance(QPoint a, QPoint b) { return std::hypot(double(b.x() - a.x()), double(b.y() - a.y())); }

int16_t rounded(double v) { return int16_t(vb::roundHalfEven(v)); }

// Design offsets of the arrow's lines, in twips; its tip, the point it acts
// on, is at kTip.
constexpr Line kOutline[8] = {
    {60, 0, 60, 240},   {60, 240, 120, 180}, {120, 180, 180, 300}, {150, 150, 225, 285},
    {165, 150, 240, 150}, {60, -15, 240, 165}, {195, 300, 225, 270}, {180, 300, 195, 300},
};
constexpr Line kFilling[6] = {
    {75, 15, 75, 210},  {105, 45, 105, 180}, {135, 75, 135, 150},
    {165, 105, 165, 135}, {195, 120, 195, 135}, {135, 165, 210, 300},
};

constexpr double kTipX = 60;
constexpr double kTipY = 0;

// Drawn with the tip on the pointer position.
Line placed(const Line &l, QPoint at, double sx, double sy)
{
    // The tip's design offset is subtracted first, then each axis is scaled, then the pointer
    // position is added.
    return {at.x() + (l.x1 - kTipX) * sx, at.y() + (l.y1 - kTipY) * sy, at.x() + (l.x2 - kTipX) * sx,
            at.y() + (l.y2 - kTipY) * sy};
}

}  // namespace

Motion aim(QPoint from, QPoint to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    Motion m;
    if (dx == 0 && dy == 0) return m;
    // Example with moveLen 20, dx 300, dy -150: x is the longer axis, so moveX is 20 and moveY is
    // round(150 * 20 / 300) = 10, negated below to -10.
    m.moveLen = std::hypot(dx, dy) / demotimer::kTravelTicks;
    if (std::abs(dx) > std::abs(dy)) {
        m.moveX = rounded(m.moveLen);
        m.moveY = rounded(std::abs(dy) * m.moveLen / std::abs(dx));
    } else {
        m.moveX = rounded(std::abs(dx) * m.moveLen / std::abs(dy));
        m.moveY = rounded(m.moveLen);
    }
    if (dx < 0) m.moveX = int16_t(-m.moveX);
    if (dy < 0) m.moveY = int16_t(-m.moveY);
    return m;
}

bool withinReach(QPoint at, QPoint target, double moveLen, double scaleX)
{
    const double half = 0.5 * moveLen;
    // Example with moveLen 20: offsets (8, 9) pass the half-step box. Offsets (15, 0) fail both
    // the box and 0.6 step (12), but pass 30 * scaleX when scaleX is 1.
    if (std::abs(at.x() - target.x()) <= half && std::abs(at.y() - target.y()) <= half) return true;
    const double d = distance(at, target);
    return d < 0.6 * moveLen || d < 30 * scaleX;
}

Travel::Travel(QPoint from, QPoint to, double scaleX, Arrival arrival)
    : m_target(to), m_motion(aim(from, to)), m_scaleX(scaleX), m_lastDistance(distance(from, to)), m_arrival(arrival)
{
}

bool Travel::tick(QPoint &at)
{
    at += QPoint(m_motion.moveX, m_motion.moveY);
    const double d = distance(at, m_target);
    if (withinReach(at, m_target, m_motion.moveLen, m_scaleX)) {
        if (m_arrival == Arrival::OnTarget) at = m_target;
        return true;
    }
    // A distance that did not shrink means the rounded step carried the pointer past the target,
    // so the pointer is snapped onto it whatever the arrival mode.
    if (d >= m_lastDistance) {
        at = m_target;
        return true;
    }
    m_lastDistance = d;
    return false;
}

Arrow arrowAt(QPoint at, double scaleX, double scaleY)
{
    Arrow a;
    for (std::size_t i = 0; i < a.outline.size(); ++i) a.outline[i] = placed(kOutline[i], at, scaleX, scaleY);
    for (std::size_t i = 0; i < a.filling.size(); ++i) a.filling[i] = placed(kFilling[i], at, scaleX, scaleY);
    return a;
}

}  // namespace pointer
