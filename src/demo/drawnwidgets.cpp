/*
 * Draws two overlay widgets that ignore the mouse. DrawnLine keeps its ends in window twips,
 * converts them to the parent's pixels, fits its own geometry to the line's padded bounding box
 * and paints the line in local coordinates. MarkerCircle draws a 2-pixel antialiased ring inside
 * its rectangle.
 */
#include "demo/drawnwidgets.h"

#include "base/twips.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

DrawnLine::DrawnLine(QWidget *parent, const QString &name, const QColor &color, int penWidth)
    : QWidget(parent), m_color(color), m_pen(penWidth)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void DrawnLine::setEnds(double x1, double y1, double x2, double y2)
{
    m_ends = QLineF(x1, y1, x2, y2);
    // Pixels of the parent; the widget spans the line with room for the pen.
    const QPointF a(twips::pxX(x1), twips::pxY(y1)), b(twips::pxX(x2), twips::pxY(y2));
    // The pen-width pad gives a horizontal or vertical line a box with height or width: a pen-2
    // line from (10,20) to (50,20) gets a box spanning (8,18) to (52,22).
    const int pad = m_pen;
    const QRect box = QRect(QPoint(int(std::min(a.x(), b.x())), int(std::min(a.y(), b.y()))),
                            QPoint(int(std::max(a.x(), b.x())), int(std::max(a.y(), b.y()))))
                          .adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    update();
}

void DrawnLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(m_color, m_pen, Qt::SolidLine, Qt::FlatCap));
    // The ends are in parent pixels, so the widget's position is subtracted to draw them in its
    // own coordinates.
    const QPointF origin = pos();
    p.drawLine(QPointF(twips::pxX(m_ends.x1()), twips::pxY(m_ends.y1())) - origin,
               QPointF(twips::pxX(m_ends.x2()), twips::pxY(m_ends.y2())) - origin);
}

MarkerCircle::MarkerCircle(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void MarkerCircle::setBorderColor(const QColor &c)
{
    m_color = c;
    update();
}

void MarkerCircle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, 2));
    // The 1-pixel inset keeps the 2-pixel pen from being clipped at the widget's edges.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
