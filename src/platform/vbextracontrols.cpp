/*
 * Supplies three widgets for the control layer. A Shape draws a border frame inside its own
 * rectangle and lets mouse events pass through. A multi-line text box raises Change for every text
 * change. It raises Edited only when the change happens inside one of its user-input handlers and
 * not during setText. A list box raises Click when the user changes the row, or clicks the row
 * already chosen, but not while setListIndex runs.
 */
#include "platform/vbextracontrols.h"

#include <algorithm>

#include <QPainter>
#include <QPen>

VbShape::VbShape(QWidget *parent, const QString &name) : QWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void VbShape::setBorderColor(const QColor &c)
{
    m_color = c;
    update();
}

void VbShape::setBorderWidth(int px)
{
    m_width = std::max(1, px);
    update();
}

void VbShape::setDotted(bool on)
{
    m_dotted = on;
    update();
}

void VbShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(m_color, m_width, m_dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    const int half = m_width / 2;
    // The pen is centred on the path, so the rectangle is inset by half the pen width to keep the
    // stroke inside. With width 3, half is 1, so the top-left is inset by 1 and the bottom-right
    // by 2.
    p.drawRect(rect().adjusted(half, half, -(m_width - half), -(m_width - half)));
}

VbMultiTextBox::VbMultiTextBox(QWidget *parent, const QString &name)
    : QPlainTextEdit(parent), m_events(new VbEvents(viewport()))
{
    if (!name.isEmpty()) setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    viewport()->setProperty("vbPassMouse", true);
    // Keys go to the box itself, not to its text area.
    m_events->watchKeysOf(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this]() {
        // A positive depth means one of the input overrides is running; m_setting still excludes a
        // setText called from inside one of them.
        if (m_userEdit > 0 && !m_setting) Q_EMIT Edited();
        Q_EMIT Change();
    });
}

void VbMultiTextBox::setText(const QString &t)
{
    m_setting = true;
    setPlainText(t);
    m_setting = false;
}

namespace {
// Counts a user's way of editing while it runs.
struct UserEdit {
    // Nesting raises the depth, for example a paste run from the context menu, and each guard's
    // destructor lowers it again.
    explicit UserEdit(int &depth) : m_depth(depth) { ++m_depth; }
    ~UserEdit() { --m_depth; }
    int &m_depth;
};
}  // namespace

void VbMultiTextBox::keyPressEvent(QKeyEvent *e)
{
    UserEdit edit(m_userEdit);
    QPlainTextEdit::keyPressEvent(e);
}

void VbMultiTextBox::inputMethodEvent(QInputMethodEvent *e)
{
    UserEdit edit(m_userEdit);
    QPlainTextEdit::inputMethodEvent(e);
}

void VbMultiTextBox::insertFromMimeData(const QMimeData *source)
{
    UserEdit edit(m_userEdit);
    QPlainTextEdit::insertFromMimeData(source);
}

void VbMultiTextBox::contextMenuEvent(QContextMenuEvent *e)
{
    UserEdit edit(m_userEdit);
    QPlainTextEdit::contextMenuEvent(e);
}

VbListBox::VbListBox(QWidget *parent, const QString &name) : QListWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (m_setting) return;
        // This flag stops the itemClicked that follows a mouse press from raising a second Click.
        m_changedByPress = true;
        Q_EMIT Click();
    });
    // A click on the item already chosen is a choice too; one that changed
    // the row has raised Click already.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *) {
        if (!m_changedByPress) Q_EMIT Click();
        m_changedByPress = false;
    });
}

void VbListBox::setListIndex(int index)
{
    m_setting = true;
    setCurrentRow(index >= 0 && index < count() ? index : -1);
    m_setting = false;
    // Clears a flag that a keyboard row change may have left, so the next click on the chosen item
    // still raises Click.
    m_changedByPress = false;
}

void VbListBox::setRows(int rowPx, int topPx)
{
    // Only items present now get the height; items added later keep their own size hint.
    for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, std::max(1, rowPx)));
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(0, std::max(0, topPx), 0, 0);
}

QString VbListBox::itemText(int index) const
{
    const QListWidgetItem *it = item(index);
    // An out-of-range index gives no item and therefore an empty string.
    return it ? it->text() : QString();
}
