#pragma once
// More controls of the control layer (ui): the frame
// shape, the multi-line text box and the list box, each raising the control
// layer's events under its own name.

#include "platform/vbcontrols.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

// A Shape: a rectangle frame of a border colour and width, drawn inside its
// rectangle, dotted on request. It never takes the mouse.
class VbShape : public QWidget {
    Q_OBJECT
public:
    explicit VbShape(QWidget *parent = nullptr, const QString &name = {});
    void setBorderColor(const QColor &c);
    QColor borderColor() const { return m_color; }
    void setBorderWidth(int px);
    void setDotted(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_color = Qt::black;
    int m_width = 1;
    bool m_dotted = false;
};

// A multi-line TextBox: Change on every change, programmatic ones included.
class VbMultiTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit VbMultiTextBox(QWidget *parent = nullptr, const QString &name = {});
    QString text() const { return toPlainText(); }
    void setText(const QString &t) { setPlainText(t); }
    VbEvents *events() const { return m_events; }

Q_SIGNALS:
    void Change();
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);

private:
    VbEvents *m_events;
};

// A ListBox: Click when an item is chosen with the mouse or the keyboard
// (after ListIndex changed), not when the program sets ListIndex.
class VbListBox : public QListWidget {
    Q_OBJECT
public:
    explicit VbListBox(QWidget *parent = nullptr, const QString &name = {});
    int listIndex() const { return currentRow(); }
    // -1 selects nothing; an index past the items selects nothing.
    void setListIndex(int index);
    QString itemText(int index) const;

Q_SIGNALS:
    void Click();

private:
    bool m_setting = false;
    bool m_changedByPress = false;
};
