/*
 * Reads the fields of one fixed-column step record. Each accessor slices its 1-based columns out
 * of the stored line and turns them into text, a number, a code or a field struct. The index
 * tables for overlays, answer slots and keystroke fields map a 1-based index onto the stepcol map
 * and give 0 or an empty string for any index out of range. The steprecord functions fetch a
 * record line through lineindex::lineUpTo, and readStepRecord keeps the caller's previous line
 * when the read gives nothing.
 */
#include "workspace/steprecord.h"

#include "base/stepcodes.h"
#include "base/vbtext.h"
#include "workspace/commonfileindex.h"

#include <QDebug>

QString StepRecord::slice(int col, int width) const
{
    // A zero or negative width reads as empty without reaching vb::Mid.
    if (width <= 0) return {};
    return vb::Mid(m_line, col, width);
}

bool StepRecord::allZero(int col, int width) const
{
    // Only the full run of "0" leaves the field unused: columns missing from
    // a short record read as empty numbers, which place the control at 0.
    const QString s = slice(col, width);
    if (s.size() != width) return false;
    for (QChar c : s)
        if (c != u'0') return false;
    return true;
}

int StepRecord::jumpStep(const QString &code)
{
    // An empty code (past the end of the record) or a longer one jumps nowhere.
    if (code.size() != 1) return 0;
    const QChar c = code[0];
    // '0' falls through to 0 like any other character; for example 'C' gives 2 + 10 = 12.
    if (c >= u'1' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z') return c.unicode() - u'A' + 10;
    return 0;
}

bool StepRecord::noAdvance() const
{
    return noAdvanceMark() == u"EE" || ribbonState() == u"EE";
}

int StepRecord::ribbonTab() const
{
    const QString kind = slice(stepcol::RibbonState, 1);
    // Col 6 holds the kind and col 7 the digit: "A3" gives 3, "B2" gives 12, and "EE" or "00" give
    // 0.
    const int n = number(stepcol::RibbonState + 1, 1);
    if (kind == u"A") return n;
    if (kind == u"B") return n + 10;
    return 0;
}

int StepRecord::overlayColumn(int index)
{
    static constexpr int cols[] = {0, stepcol::Image1, stepcol::Image2, stepcol::Image3,
                                   stepcol::Image4, stepcol::Image5, stepcol::Image6};
    return index >= 1 && index <= 6 ? cols[index] : 0;
}

OverlayField StepRecord::overlay(int index) const
{
    const int col = overlayColumn(index);
    if (!col) return {};
    // For Image1 at col 18: left 18-22, jump 23, top 24-27, picture 28-33.
    return {number(col, 5), slice(col + 5, 1), number(col + 6, 4), slice(col + 10, 6)};
}

BoxField StepRecord::box(int col) const
{
    // Same start as an overlay, but the last ten columns hold width and height: for Label1 at 66,
    // left 66-70, jump 71, top 72-75, width 76-80, height 81-85.
    return {number(col, 5), slice(col + 5, 1), number(col + 6, 4), number(col + 10, 5),
            number(col + 15, 5)};
}

int StepRecord::answerSlotColumn(int slot)
{
    static constexpr int cols[] = {0, stepcol::AnswerSlot1, stepcol::AnswerSlot2,
                                   stepcol::AnswerSlot3, stepcol::AnswerSlot4};
    return slot >= 1 && slot <= 4 ? cols[slot] : 0;
}

QString StepRecord::answerSlot(int slot) const
{
    const int col = answerSlotColumn(slot);
    return col ? slice(col, 10) : QString();
}

bool StepRecord::answerSlotIsAction(int slot) const
{
    const QString s = answerSlot(slot);
    if (s.isEmpty()) return false;
    const QChar c = s[0];
    // Only ASCII letters count, so a slot starting with a digit, or an empty slot past the
    // record's end, is not an action.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString StepRecord::keyField(int index) const
{
    static constexpr int cols[] = {0, stepcol::KeyField1, stepcol::KeyField2, stepcol::KeyField3};
    return index >= 1 && index <= 3 ? slice(cols[index], 5) : QString();
}

QString StepRecord::keystrokeCode(int index) const
{
    const QString f = keyField(index);
    // Drops the leading "P", so "P1234" gives "1234"; any other first character gives "".
    return f.startsWith(u'P') ? f.mid(1) : QString();
}

int StepRecord::contextMenuCode() const
{
    const QString f = slice(stepcol::KeyField1, 5);
    // "RA" must be tested before "R", since it also starts with "R": "RA012" gives kShortMenuBase
    // + 12 from cols 88-90, and "R3105" gives 3105 from cols 87-90.
    if (f.startsWith(u"RA")) return stepcode::kShortMenuBase + number(stepcol::KeyField1 + 2, 3);
    if (f.startsWith(u'R')) return number(stepcol::KeyField1 + 1, 4);
    return 0;
}

QChar StepRecord::pointerKind() const
{
    const QString k = slice(stepcol::PointerCode, 1);
    // Any other character, including an empty string past the end, gives a null QChar.
    return (k == u"S" || k == u"M") ? k[0] : QChar();
}

int StepRecord::backSteps() const
{
    const int n = number(stepcol::BackCode + 4, 1);
    // Col 129 is the fifth character of the back code, so "Q0003" steps back 3 and "Q0000" steps
    // back 1.
    return n == 0 ? 1 : n;
}

int StepRecord::tabNumber(const QString &code)
{
    if (code.size() != 1) return 0;
    const QChar c = code[0];
    // Unlike jumpStep, only "A"-"D" map to 10-13, so "E" gives 0.
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'D') return c.unicode() - u'A' + 10;
    return 0;
}

int StepRecord::image6TabNumber() const
{
    // Col 213 must be "W", and col 214 gives the tab, so "W4" gives 4.
    if (slice(stepcol::Image6Tab, 1) != u"W") return 0;
    return number(stepcol::Image6Tab + 1, 1);
}

namespace steprecord {

QString readStepLine(const QString &path, int n)
{
    // A read that yields nothing gives an empty string; readStepRecord is the form that reports
    // it.
    return lineindex::lineUpTo(path, n).value_or(QString());
}

bool readStepRecord(QString &stepLine, const QString &path, int n)
{
    const std::optional<QString> line = lineindex::lineUpTo(path, n);
    if (!line) return false;
    stepLine = *line;
    return true;
}

}  // namespace steprecord
