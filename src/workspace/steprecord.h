#pragma once
// One step record: a line of a steps file whose fields stand at fixed
// columns (1-based, counted in decoded characters). Columns past the end of
// a short record read as empty. Several fields share columns; each accessor
// reads its own meaning and the caller decides which one the step uses.

#include "base/vbtext.h"

#include <QString>
#include <cstdint>
#include <optional>

// Column map of the record. Names follow the fields they start.
namespace stepcol {
constexpr int NoAdvanceMark = 4;     // 2
constexpr int RibbonState = 6;       // 2
constexpr int StepCode = 8;          // 4
constexpr int MainPic = 12;          // 6
constexpr int Image1 = 18;           // OverlayField, 16
constexpr int Image2 = 34;
constexpr int Image3 = 50;
constexpr int Label1 = 66;           // BoxField, 20
constexpr int AnswerBox = 86;        // BoxField, 20
constexpr int AnswerSlot2 = 86;      // 10
constexpr int KeyField1 = 86;        // 5, also the context-menu field
constexpr int KeyField2 = 91;        // 5
constexpr int AnswerSlot3 = 96;      // 10
constexpr int KeyField3 = 96;        // 5
constexpr int PointerCode = 101;     // 5
constexpr int InitialText = 106;     // 3
constexpr int Answer = 109;          // 3
constexpr int HintLeft = 112;        // 5
constexpr int HintTop = 117;         // 5
constexpr int Hint = 122;            // 3
constexpr int TextFormat = 125;      // 10, also AnswerSlot 1
constexpr int AnswerSlot1 = 125;
constexpr int BackCode = 125;        // 5
constexpr int TabCode = 130;         // 5
constexpr int Image4 = 135;
constexpr int Image5 = 151;
constexpr int DropLeft = 167;        // 5, also the back hotspot's left
constexpr int DropTop = 172;         // 5
constexpr int AnswerSlot4 = 167;     // 10
constexpr int SheetMenuPic = 167;    // 6
constexpr int Label4 = 177;          // BoxField, 20
constexpr int Image6 = 197;
constexpr int Image6Tab = 213;       // 2
constexpr int MinLength = 214;
}  // namespace stepcol

// Left (5), jump code (1), top (4), picture code (6).
struct OverlayField {
    int16_t left = 0;
    QString jump;      // one character, "" past the end of the record
    int16_t top = 0;
    QString picture;   // six characters
};

// Left (5), jump code or spare (1), top (4), width (5), height (5).
struct BoxField {
    int16_t left = 0;
    QString jump;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
};

class StepRecord {
public:
    StepRecord() = default;
    explicit StepRecord(QString line) : m_line(std::move(line)) {}

    const QString &line() const { return m_line; }

    // Raw characters col .. col + width - 1; missing columns read empty.
    QString slice(int col, int width) const;
    // The number in those columns (vb::fieldInt: 0 when out of range).
    int16_t number(int col, int width) const { return vb::fieldInt(slice(col, width)); }
    // The leading decimal number of those columns, not rounded.
    double value(int col, int width) const { return vb::fieldVal(slice(col, width)); }
    // True when every one of the columns holds "0". Columns past the end of
    // the record read empty, not "0": a short record never leaves the field
    // unused this way.
    bool allZero(int col, int width) const;

    // Jump code: "0" = no jump, "1"-"9" = step 1-9, "A"-"Z" = steps 10-35.
    // Anything else jumps nowhere (0).
    static int jumpStep(const QString &code);

    // --- Fields, by name ---
    QString noAdvanceMark() const { return slice(stepcol::NoAdvanceMark, 2); }
    // "EE" in cols 4-5 or 6-7: a plain left press on Label4 does not advance.
    bool noAdvance() const;

    QString ribbonState() const { return slice(stepcol::RibbonState, 2); }
    // 1-8 main tab ("A" + n), 11-15 contextual tab ("B" + n), 0 = no ribbon.
    int ribbonTab() const;

    QString stepCode() const { return slice(stepcol::StepCode, 4); }
    int16_t stepCodeValue() const { return number(stepcol::StepCode, 4); }
    // "L" + 3 digits: a dialog list step; its items are this CommonFile line.
    bool isListStep() const { return stepCode().startsWith(u'L'); }
    QString listLineField() const { return slice(stepcol::StepCode + 1, 3); }
    // 004S / 005S drags on Label4: kind (cols 8-10) and shift state (col 11).
    QString bandKind() const { return slice(stepcol::StepCode, 3); }
    int16_t bandShift() const { return number(stepcol::StepCode + 3, 1); }

    QString mainPic() const { return slice(stepcol::MainPic, 6); }

    // Overlay pictures Image1 .. Image6 (index outside 1-6 reads empty).
    static int overlayColumn(int index);
    OverlayField overlay(int index) const;

    BoxField label1() const { return box(stepcol::Label1); }
    // Cols 66-85 all "0": the step has no main hotspot.
    bool hasLabel1() const { return !allZero(stepcol::Label1, 20); }

    // The answer box is used when cols 86-105 read as a number other than 0.
    bool hasAnswerBox() const { return value(stepcol::AnswerBox, 20) != 0.0; }
    BoxField answerBox() const { return box(stepcol::AnswerBox); }

    // Answer slots 1-4 (cols 125, 86, 96, 167; ten characters each).
    static int answerSlotColumn(int slot);
    QString answerSlot(int slot) const;
    // An expected-action code: the slot begins with a letter.
    bool answerSlotIsAction(int slot) const;

    // Keystroke fields 1-3 (cols 86, 91, 96): "P" + keystroke code 6SKK.
    QString keyField(int index) const;
    // The four-character keystroke code, or "" when the field holds none.
    QString keystrokeCode(int index) const;

    // Context-menu alternative at cols 86-90: "R" + 4 digits gives that
    // code, "RA" + 3 digits gives 6000 + the digits; 0 when there is none.
    int contextMenuCode() const;

    QString pointerCode() const { return slice(stepcol::PointerCode, 5); }
    // 'S' standard pointer, 'M' cursor file, else 0 (default pointer).
    QChar pointerKind() const;
    int16_t pointerNumber() const { return number(stepcol::PointerCode + 3, 2); }
    QString pointerNumberText() const { return slice(stepcol::PointerCode + 3, 2); }
    // Jump code of an accepted band or drag step on Label4 (col 102).
    QString bandJump() const { return slice(stepcol::PointerCode + 1, 1); }

    QString initialTextField() const { return slice(stepcol::InitialText, 3); }
    int16_t initialListIndex() const { return number(stepcol::InitialText, 3); }
    QString answerField() const { return slice(stepcol::Answer, 3); }
    int16_t expectedListIndex() const { return number(stepcol::Answer, 3); }

    int16_t hintLeft() const { return number(stepcol::HintLeft, 5); }
    int16_t hintTop() const { return number(stepcol::HintTop, 5); }
    // Cols 112-121 all "0": the hint keeps its place and text.
    bool hasHintPlace() const { return !allZero(stepcol::HintLeft, 10); }
    QString hintField() const { return slice(stepcol::Hint, 3); }

    QString textFormat() const { return slice(stepcol::TextFormat, 10); }

    QString backCode() const { return slice(stepcol::BackCode, 5); }
    bool isBackStep() const { return slice(stepcol::BackCode, 1) == u"Q"; }
    // Steps back named by col 129 (0 means 1).
    int backSteps() const;

    QString tabCode() const { return slice(stepcol::TabCode, 5); }
    bool isTabStep() const { return slice(stepcol::TabCode, 1) == u"X"; }
    QString tabRow() const { return slice(stepcol::TabCode + 1, 1); }
    // Tab shown at start / expected tab: "1"-"9" = 1-9, "A"-"D" = 10-13.
    int tabShown() const { return tabNumber(slice(stepcol::TabCode + 2, 1)); }
    int tabExpected() const { return tabNumber(slice(stepcol::TabCode + 3, 1)); }
    int tabCarrier() const { return number(stepcol::TabCode + 4, 1); }
    static int tabNumber(const QString &code);

    int16_t dropLeft() const { return number(stepcol::DropLeft, 5); }
    int16_t dropTop() const { return number(stepcol::DropTop, 5); }
    QString sheetMenuPic() const { return slice(stepcol::SheetMenuPic, 6); }

    BoxField label4() const { return box(stepcol::Label4); }
    // Cols 187-196 all "0": no second hotspot.
    bool hasLabel4() const { return !allZero(stepcol::Label4 + 10, 10); }

    QString image6Tab() const { return slice(stepcol::Image6Tab, 2); }
    // The ribbon tab Image6 is bound to ("W" + n), 0 when unbound.
    int image6TabNumber() const;

private:
    BoxField box(int col) const;

    QString m_line;
};

namespace steprecord {

// Line n of a steps file as the sequential read finds it (the file's last
// line when it ends before n); "" when the file cannot be read.
QString readStepLine(const QString &path, int n);

// The step layout's read of a record into StepLine, for both windows: the
// last line read up to line n (a blank line is an empty record, laid out as
// such). A file that cannot be read (or holds no line) leaves stepLine as it
// was, so the step before is laid out again (false).
bool readStepRecord(QString &stepLine, const QString &path, int n);

}  // namespace steprecord
