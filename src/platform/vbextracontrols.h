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

// A multi-line TextBox: Change on every change, programmatic ones included;
// Edited just before the Change of a change the user made (a key, an input
// method's commit, a paste, a drop); the key events of the box and the mouse
// events of its text area.
class VbMultiTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit VbMultiTextBox(QWidget *parent = nullptr, const QString &name = {});
    QString text() const { return toPlainText(); }
    void setText(const QString &t);
    VbEvents *events() const { return m_events; }

Q_SIGNALS:
    void Change();
    void Edited();

protected:
    // The ways the user changes the text; a change inside one is Edited.
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    VbEvents *m_events;
    int m_userEdit = 0;      // inside one of the user's ways of editing
    bool m_setting = false;  // setText: the program's change, even inside a key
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
    // Every row `rowPx` tall, the first `topPx` below the top, no frame of
    // its own: rows where a picture of the list drew them.
    void setRows(int rowPx, int topPx);

Q_SIGNALS:
    void Click();

private:
    bool m_setting = false;
    bool m_changedByPress = false;
};
