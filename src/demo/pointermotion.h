#pragma once
// The drawn pointer of the demonstration (core): how it is aimed at a
// target, how it travels there one tick at a time, when it has arrived, and
// the fourteen lines of the arrow it is drawn with. Positions are window
// twips, whole numbers.

#include <QPoint>
#include <array>
#include <cstdint>

namespace pointer {

// The motion of one tick: the longer axis moves a fifteenth of the whole
// distance, the other keeps the line; rounded half to even, signed towards
// the target. A target under the pointer gives no motion.
struct Motion {
    double moveLen = 0;
    int16_t moveX = 0;
    int16_t moveY = 0;
};
Motion aim(QPoint from, QPoint to);

// The arrival test of every pointer timer: both offsets within half a step,
// or nearer than 0.6 step, or nearer than 30 x ScaleX twips.
bool withinReach(QPoint at, QPoint target, double moveLen, double scaleX);

// One travel of the pointer to a target. Every tick moves the pointer by the
// motion; it has arrived when the arrival test holds, or when the tick took
// it no nearer than the one before (a rounded motion that carries it past
// the target). Every travel ends in at most 16 ticks.
// Where it ends: a click, drag or item press is put on its target, so it
// lands where it was aimed (on a slope the test holds up to half a step
// away, beside a small hotspot); the pointer to a menu entry stays where the
// arriving tick left it, and is put on the entry only after a tick that
// carried it past.
enum class Arrival { OnTarget, WhereItStands };
class Travel {
public:
    Travel() = default;
    Travel(QPoint from, QPoint to, double scaleX, Arrival arrival = Arrival::OnTarget);
    // Moves `at` one tick; true when it arrived.
    bool tick(QPoint &at);
    QPoint target() const { return m_target; }
    const Motion &motion() const { return m_motion; }

private:
    QPoint m_target;
    Motion m_motion;
    double m_scaleX = 1;
    double m_lastDistance = 0;
    Arrival m_arrival = Arrival::OnTarget;
};

// The arrow at a pointer position, its tip on it: eight outline lines and six
// filling lines.
struct Line {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    friend bool operator==(const Line &, const Line &) = default;
};
struct Arrow {
    std::array<Line, 8> outline;   // LPoint(0..7), black, one pixel
    std::array<Line, 6> filling;   // LPoinB(0..5), white, two pixels
};
Arrow arrowAt(QPoint at, double scaleX, double scaleY);

}  // namespace pointer
