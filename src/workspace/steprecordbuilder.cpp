/*
 * Writes step records column by column. Every setter ends in raw, which cuts the text or pads it
 * with "0" to the field width, grows the line with "0" when needed and overwrites it in place.
 * Setters may therefore be called in any order, and where fields share columns the later write
 * replaces the earlier one. Numbers go through padded, which fills with zeros to the width and
 * spends one column on "-" for negatives. Column positions and index tables come from stepcol and
 * StepRecord, so a built record reads back through StepRecord's accessors.
 */
#include "workspace/steprecordbuilder.h"

#include "base/stepcodes.h"
#include <QDebug>

namespace {

QString padded(int value, int width)
{
    // The magnitude is formed in 64 bits, so negating the most negative int cannot overflow.
    QString digits = QString::number(value < 0 ? -qint64(value) : qint64(value));
    // A negative value keeps one column for "-": -7 in width 3 gives "-07".
    const int room = value < 0 ? width - 1 : width;
    if (digits.size() > room) {
        qWarning().noquote() << "step record builder: number too wide:" << value;
        // A number that is too wide keeps its lowest digits after the warning: 12345 in width 3
        // gives "345".
        digits = digits.right(room);
    }
    digits = digits.rightJustified(room, u'0');
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

QChar tabChar(int n)
{
    // Matches StepRecord::tabNumber: 0-9 are written as digits and 10-13 as "A"-"D"; anything else
    // writes "0".
    if (n >= 0 && n <= 9) return QChar(u'0' + n);
    if (n >= 10 && n <= 13) return QChar(u'A' + (n - 10));
    return u'0';
}

}  // namespace

StepRecordBuilder::StepRecordBuilder() : m_line(stepcol::MinLength, u'0')
{
    mainPic(QStringLiteral("888888"));
}

StepRecordBuilder::StepRecordBuilder(const QString &base) : m_line(base)
{
    // A longer base is kept whole; only a shorter one is padded out to MinLength.
    if (m_line.size() < stepcol::MinLength)
        m_line.append(QString(stepcol::MinLength - m_line.size(), u'0'));
}

StepRecordBuilder &StepRecordBuilder::raw(int col, const QString &text, int width)
{
    // A column below 1 is ignored, since col - 1 would index before the line.
    if (col < 1) return *this;
    QString t = text;
    // A negative width writes the text as given, and a width of 0 writes nothing. Any other width
    // cuts the text or pads it on the right, so "AB" in width 4 becomes "AB00".
    if (width >= 0) t = t.left(width).leftJustified(width, u'0');
    const qsizetype end = col - 1 + t.size();
    // The line is extended with "0" first, so the same-length replace below overwrites columns and
    // never shifts later fields.
    if (m_line.size() < end) m_line.append(QString(end - m_line.size(), u'0'));
    m_line.replace(col - 1, t.size(), t);
    return *this;
}

StepRecordBuilder &StepRecordBuilder::num(int col, int width, int value)
{
    return raw(col, padded(value, width), width);
}

StepRecordBuilder &StepRecordBuilder::noAdvanceMark(bool on)
{
    return raw(stepcol::NoAdvanceMark, on ? QStringLiteral("EE") : QStringLiteral("00"), 2);
}

StepRecordBuilder &StepRecordBuilder::ribbonTab(int tab)
{
    // This is the reverse of StepRecord::ribbonTab: 3 writes "A3" and 12 writes "B2". Zero, 10,
    // negatives and values past 19 write "00".
    if (tab >= 1 && tab <= 9) return raw(stepcol::RibbonState, QStringLiteral("A") + QString::number(tab), 2);
    if (tab >= 11 && tab <= 19)
        return raw(stepcol::RibbonState, QStringLiteral("B") + QString::number(tab - 10), 2);
    return raw(stepcol::RibbonState, QStringLiteral("00"), 2);
}

StepRecordBuilder &StepRecordBuilder::stepCode(const QString &code)
{
    return raw(stepcol::StepCode, code, 4);
}

StepRecordBuilder &StepRecordBuilder::listStep(int line, int initialIndex, int expectedIndex)
{
    raw(stepcol::StepCode, QStringLiteral("L") + padded(line, 3), 4);
    num(stepcol::InitialText, 3, initialIndex);
    return num(stepcol::Answer, 3, expectedIndex);
}

StepRecordBuilder &StepRecordBuilder::mainPic(const QString &code)
{
    return raw(stepcol::MainPic, code, 6);
}

StepRecordBuilder &StepRecordBuilder::overlay(int index, int left, int top, const QString &picture,
                                              QChar jump)
{
    // An index outside 1-6 gives column 0, and nothing is written.
    const int col = StepRecord::overlayColumn(index);
    if (!col) return *this;
    num(col, 5, left);
    // The jump code sits between left and top, at col + 5.
    raw(col + 5, QString(jump), 1);
    num(col + 6, 4, top);
    return raw(col + 10, picture, 6);
}

StepRecordBuilder &StepRecordBuilder::box(int col, int left, int top, int width, int height)
{
    // Column col + 5 is not written here: label1 and label4 put their jump there, and answerBox
    // leaves it to the keystroke field sharing it.
    num(col, 5, left);
    num(col + 6, 4, top);
    num(col + 10, 5, width);
    return num(col + 15, 5, height);
}

StepRecordBuilder &StepRecordBuilder::label1(int left, int top, int width, int height, QChar jump)
{
    raw(stepcol::Label1 + 5, QString(jump), 1);
    return box(stepcol::Label1, left, top, width, height);
}

StepRecordBuilder &StepRecordBuilder::answerBox(int left, int top, int width, int height)
{
    // The box's 6th column belongs to a keystroke field: left as it is.
    return box(stepcol::AnswerBox, left, top, width, height);
}

StepRecordBuilder &StepRecordBuilder::answerSlot(int slot, const QString &code)
{
    const int col = StepRecord::answerSlotColumn(slot);
    // A slot outside 1-4 writes nothing; the code is cut or padded to ten characters.
    return col ? raw(col, code, 10) : *this;
}

QString StepRecordBuilder::ribbonAction(int menuId, int item1, int item2, QChar jump)
{
    // Builds ten characters, exactly one answer slot: "H", four digits of menu id, two digits for
    // each item and the jump. For example, (123, 4, 5, 'B') gives "H01230405B".
    return QStringLiteral("H") + padded(menuId, 4) + padded(item1, 2) + padded(item2, 2) + jump;
}

QString StepRecordBuilder::checkedItem(int menuId, int item, int picture)
{
    // Also builds ten characters: (123, 4, 56) gives "D012304056".
    return QStringLiteral("D") + padded(menuId, 4) + padded(item, 2) + padded(picture, 3);
}

StepRecordBuilder &StepRecordBuilder::keystroke(int index, const QString &code)
{
    static constexpr int cols[] = {0, stepcol::KeyField1, stepcol::KeyField2, stepcol::KeyField3};
    if (index < 1 || index > 3) return *this;
    // "P" plus the code is cut to five characters, so only the first four characters of the code
    // are kept.
    return raw(cols[index], QStringLiteral("P") + code, 5);
}

StepRecordBuilder &StepRecordBuilder::contextMenu(int code, bool shortForm)
{
    // The short form is used only for codes from kShortMenuBase to kMenuAlternativeLast, so
    // kShortMenuBase + 12 gives "RA012". Every other code takes the long form, padded to four
    // digits.
    if (shortForm && code >= stepcode::kShortMenuBase && code <= stepcode::kMenuAlternativeLast)
        return raw(stepcol::KeyField1, QStringLiteral("RA") + padded(code - stepcode::kShortMenuBase, 3), 5);
    return raw(stepcol::KeyField1, QStringLiteral("R") + padded(code, 4), 5);
}

StepRecordBuilder &StepRecordBuilder::pointer(QChar kind, int number, QChar bandJump)
{
    // Kind, band jump and a filler "0" take cols 101-103, and the number takes 104-105. These are
    // where pointerKind, bandJump and pointerNumber read them back.
    raw(stepcol::PointerCode, QString(kind) + bandJump + u'0', 3);
    return num(stepcol::PointerCode + 3, 2, number);
}

StepRecordBuilder &StepRecordBuilder::initialText(int line)
{
    return num(stepcol::InitialText, 3, line);
}

StepRecordBuilder &StepRecordBuilder::answer(int line)
{
    return num(stepcol::Answer, 3, line);
}

StepRecordBuilder &StepRecordBuilder::hint(int left, int top, int line)
{
    num(stepcol::HintLeft, 5, left);
    num(stepcol::HintTop, 5, top);
    return num(stepcol::Hint, 3, line);
}

StepRecordBuilder &StepRecordBuilder::textFormat(const QString &format)
{
    return raw(stepcol::TextFormat, format, 10);
}

StepRecordBuilder &StepRecordBuilder::backCode(int steps)
{
    // "Q000" fills cols 125-128 and the count goes to col 129. A count of 0 reads back as one
    // step, and a count above 9 keeps its last digit through padded.
    raw(stepcol::BackCode, QStringLiteral("Q000"), 4);
    return num(stepcol::BackCode + 4, 1, steps);
}

StepRecordBuilder &StepRecordBuilder::tabCode(QChar row, int shown, int expected, int carrier)
{
    // Writes "X", the row, then shown, expected and carrier through tabChar into cols 130-134:
    // ('1', 2, 11, 3) gives "X12B3".
    return raw(stepcol::TabCode,
               QStringLiteral("X") + row + tabChar(shown) + tabChar(expected) + tabChar(carrier), 5);
}

StepRecordBuilder &StepRecordBuilder::dropPoint(int left, int top)
{
    // These columns are shared with AnswerSlot4 and SheetMenuPic, so the last of those setters
    // called decides their content.
    num(stepcol::DropLeft, 5, left);
    return num(stepcol::DropTop, 5, top);
}

StepRecordBuilder &StepRecordBuilder::sheetMenuPic(const QString &code)
{
    return raw(stepcol::SheetMenuPic, code, 6);
}

StepRecordBuilder &StepRecordBuilder::label4(int left, int top, int width, int height, QChar jump)
{
    // Same layout as label1, at col 177.
    raw(stepcol::Label4 + 5, QString(jump), 1);
    return box(stepcol::Label4, left, top, width, height);
}

StepRecordBuilder &StepRecordBuilder::image6Tab(int tab)
{
    if (tab <= 0) return raw(stepcol::Image6Tab, QStringLiteral("00"), 2);
    // Only the tab's last digit is kept, so 13 writes "W3"; zero or below writes "00".
    return raw(stepcol::Image6Tab, QStringLiteral("W") + QString::number(tab % 10), 2);
}
