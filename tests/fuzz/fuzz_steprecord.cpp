// Step records: any bytes as a steps file; every line, and the whole input
// as one long record, read through every field accessor.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/textfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecord.h"

namespace {

// A box's jump is at most one character; jumpStep runs on it only to catch crashes.
void checkBox(const BoxField &b)
{
    FUZZ_CHECK(b.jump.size() <= 1);
    StepRecord::jumpStep(b.jump);
}

void exercise(const StepRecord &r)
{
    // Columns before the start, at it, inside, at and past the end, with negative and zero widths,
    // bound slice: its length never exceeds the width, and for width -1 or 0 it is empty.
    const int size = int(r.line().size());
    for (int col : {-1, 0, 1, 5, 214, size, size + 1})
        for (int width : {-1, 0, 1, 5, 20})
            FUZZ_CHECK(r.slice(col, width).size() <= std::max(0, width));
    // Calls whose results go unchecked still run every accessor on hostile lines, so sanitizer
    // faults surface.
    r.allZero(1, size + 10);
    r.value(stepcol::AnswerBox, 20);

    r.noAdvance();
    const int tab = r.ribbonTab();
    FUZZ_CHECK(tab >= 0 && tab <= 19);
    r.stepCodeValue();
    r.isListStep();
    r.listLineField();
    r.bandKind();
    r.bandShift();
    r.mainPic();
    // Indices -1 to 7 cover values around any valid overlay range; whatever the index, the jump
    // maps to a step in 0..35.
    for (int i = -1; i <= 7; ++i) {
        const OverlayField o = r.overlay(i);
        FUZZ_CHECK(o.jump.size() <= 1 && o.picture.size() <= 6);
        const int step = StepRecord::jumpStep(o.jump);
        FUZZ_CHECK(step >= 0 && step <= 35);
    }
    r.hasLabel1();
    checkBox(r.label1());
    r.hasAnswerBox();
    checkBox(r.answerBox());
    for (int slot = -1; slot <= 5; ++slot) {
        FUZZ_CHECK(r.answerSlot(slot).size() <= 10);
        r.answerSlotIsAction(slot);
    }
    for (int k = -1; k <= 4; ++k) {
        FUZZ_CHECK(r.keyField(k).size() <= 5);
        FUZZ_CHECK(r.keystrokeCode(k).size() <= 4);
    }
    r.contextMenuCode();
    const QChar kind = r.pointerKind();
    FUZZ_CHECK(kind.isNull() || kind == u'S' || kind == u'M');
    r.pointerNumber();
    r.pointerNumberText();
    StepRecord::jumpStep(r.bandJump());
    r.initialListIndex();
    r.expectedListIndex();
    r.hintLeft();
    r.hintTop();
    r.hasHintPlace();
    r.hintField();
    r.textFormat();
    r.isBackStep();
    const int back = r.backSteps();
    // The back-step count stays in 1..9 even when the line is not a back step.
    FUZZ_CHECK(back >= 1 && back <= 9);
    r.isTabStep();
    r.tabRow();
    const int shown = r.tabShown(), expected = r.tabExpected();
    FUZZ_CHECK(shown >= 0 && shown <= 13 && expected >= 0 && expected <= 13);
    r.tabCarrier();
    r.dropLeft();
    r.dropTop();
    r.sheetMenuPic();
    r.hasLabel4();
    checkBox(r.label4());
    const int w = r.image6TabNumber();
    FUZZ_CHECK(w >= 0 && w <= 9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    // The input is saved under the set-0 steps file name; writeFile drops the line index's record,
    // so lineCount counts this input's lines.
    const QString path = fuzz::writeFile(bankfiles::setStepFile(QString(), 0), in);

    const int count = lineindex::lineCount(path);
    // At most 32 lines are read so one input's time stays bounded.
    for (int n = 1; n <= count && n <= 32; ++n) exercise(StepRecord(steprecord::readStepLine(path, n)));
    // Step numbers past the end read the last line; a missing file reads "".
    const QString last = steprecord::readStepLine(path, count + 1);
    FUZZ_CHECK(last == steprecord::readStepLine(path, count));
    FUZZ_CHECK(steprecord::readStepLine(path + QStringLiteral(".none"), 1).isEmpty());

    // The whole input is also one record, decoded as GBK and as Latin-1, one character per byte,
    // so fields lie at the same columns as the raw bytes.
    exercise(StepRecord(textfile::decodeGbk(in)));
    exercise(StepRecord(QString::fromLatin1(in)));
    return 0;
}
