#pragma once
// Builds step records field by field, so fixtures and the sample bank never
// count columns by hand. The record starts as 214 "0" with the screenshot
// "888888" (keep); every setter writes its field at its columns, padded or
// cut to the field's width. Fields that share columns: the last write wins.

#include "workspace/steprecord.h"

#include <QString>

class StepRecordBuilder {
public:
    StepRecordBuilder();
    explicit StepRecordBuilder(const QString &base);   // pads a shorter base with "0"

    // Raw text at a column (cut or padded with "0" to width when width > 0).
    StepRecordBuilder &raw(int col, const QString &text, int width = -1);
    // A number right-aligned with leading zeros ("-" first when negative).
    StepRecordBuilder &num(int col, int width, int value);

    StepRecordBuilder &noAdvanceMark(bool on = true);
    // 0: no ribbon; 1-8 main tab; 11-15 contextual tab.
    StepRecordBuilder &ribbonTab(int tab);
    StepRecordBuilder &stepCode(const QString &code);
    // "L" + line number: a dialog list step with the items of that line.
    StepRecordBuilder &listStep(int line, int initialIndex, int expectedIndex);
    StepRecordBuilder &mainPic(const QString &code);
    StepRecordBuilder &overlay(int index, int left, int top, const QString &picture,
                               QChar jump = u'0');
    StepRecordBuilder &label1(int left, int top, int width, int height, QChar jump = u'0');
    StepRecordBuilder &answerBox(int left, int top, int width, int height);
    StepRecordBuilder &answerSlot(int slot, const QString &code);
    // "H" + menu id + first-level item + second-level item + jump code.
    static QString ribbonAction(int menuId, int item1 = 0, int item2 = 0, QChar jump = u'0');
    // "D" + menu id + item + mark picture number.
    static QString checkedItem(int menuId, int item, int picture);
    // "P" + keystroke code (6SKK) in keystroke field 1-3.
    StepRecordBuilder &keystroke(int index, const QString &code);
    // "R" + 4 digits, or "RA" + 3 digits for codes 6000-6999 when short is set.
    StepRecordBuilder &contextMenu(int code, bool shortForm = false);
    // kind 'S' or 'M' and the pointer number; jump is the band step's jump code.
    StepRecordBuilder &pointer(QChar kind, int number, QChar bandJump = u'0');
    StepRecordBuilder &initialText(int line);
    StepRecordBuilder &answer(int line);
    StepRecordBuilder &hint(int left, int top, int line);
    StepRecordBuilder &textFormat(const QString &format);
    StepRecordBuilder &backCode(int steps);
    StepRecordBuilder &tabCode(QChar row, int shown, int expected, int carrier);
    StepRecordBuilder &dropPoint(int left, int top);
    StepRecordBuilder &sheetMenuPic(const QString &code);
    StepRecordBuilder &label4(int left, int top, int width, int height, QChar jump = u'0');
    StepRecordBuilder &image6Tab(int tab);

    QString build() const { return m_line; }
    StepRecord record() const { return StepRecord(m_line); }

private:
    // A 20-character box field: left (5), spare (1), top (4), width (5), height (5).
    StepRecordBuilder &box(int col, int left, int top, int width, int height);
    QString m_line;
};
