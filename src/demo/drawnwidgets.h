#pragma once
// Two controls the demonstration draws with (ui): a line between two points
// (the drawn pointer's strokes, the menus' separators) and the round click
// marker. Neither takes the mouse.

#include <QColor>
#include <QLineF>
#include <QWidget>

class DrawnLine : public QWidget {
    Q_OBJECT
public:
    DrawnLine(QWidget *parent, const QString &name, const QColor &color, int penWidth);
    // The end points in window twips of the parent; the line shows nothing
    // while its ends lie off the parent.
    void setEnds(double x1, double y1, double x2, double y2);
    QLineF ends() const { return m_ends; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_color;
    int m_pen;
    QLineF m_ends;
};

class MarkerCircle : public QWidget {
    Q_OBJECT
public:
    MarkerCircle(QWidget *parent, const QString &name);
    void setBorderColor(const QColor &c);
    QColor borderColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_color = Qt::red;
};
