/*
 * Turns a scrambled line into text: decode slices it into fixed-width groups, decodeGroup turns
 * each group's number into a code by subtracting one of two offsets, and charFromCode maps that
 * code through the GBK decoder to exactly one character. Groups that yield nothing are dropped
 * from the output, and those that are invalid are counted.
 */
#include "shell/codedline.h"

#include "base/vbtext.h"

#include <QByteArray>
#include <QStringDecoder>

#include <limits>

namespace codedline {

namespace {

// One code page 936 character from its code, or nullopt when the bytes are
// not exactly one valid character.
std::optional<QChar> charFromCode(int32_t code)
{
    if (code <= 0 || code > 0xFFFF) return std::nullopt;
    QByteArray bytes;
    // Codes up to 255 are one byte; anything larger is sent as a lead byte followed by a trail
    // byte, so 0xB0A1 becomes B0 then A1.
    if (code <= 0xFF) {
        bytes.append(char(code));
    } else {
        bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
    }
    QStringDecoder dec("GBK");
    if (!dec.isValid()) return std::nullopt;
    const QString s = dec.decode(bytes);
    // A lone lead byte or a bad pair raises the decoder's error, gives a replacement character or
    // gives more than one character, and each of these counts as no character.
    if (dec.hasError() || s.size() != 1 || s[0] == QChar::ReplacementCharacter) return std::nullopt;
    return s[0];
}

}  // namespace

std::optional<QChar> decodeGroup(const QString &group, bool *invalid)
{
    if (invalid) *invalid = false;
    bool overflow = false;
    const double v = vb::Val(group, &overflow);
    // A number past the 32-bit range ("9E9", "1D999") names no character.
    const auto n = overflow ? std::nullopt : vb::CLng(v);
    // A value of 0 yields nothing but is not counted as invalid.
    if (!overflow && v == 0) return std::nullopt;
    if (!n) {
        if (invalid) *invalid = true;
        return std::nullopt;
    }
    // For example, 100065 is at most kThreshold, so the code is 65; 400300 is above it, so the
    // code is 300.
    const int64_t code = int64_t(*n) - (*n <= kThreshold ? kOffsetLow : kOffsetHigh);
    const auto ch = (code > 0 && code <= 0xFFFF) ? charFromCode(int32_t(code)) : std::nullopt;
    if (!ch && invalid) *invalid = true;
    return ch;
}

QString decode(const QString &line, int *invalidGroups)
{
    QString out;
    int invalidCount = 0;
    // A 13-character line gives groups at 0, 6 and 12, and the last group holds one character.
    for (qsizetype pos = 0; pos < line.size(); pos += kGroupWidth) {
        bool invalid = false;
        const auto ch = decodeGroup(line.mid(pos, kGroupWidth), &invalid);
        if (ch)
            out.append(*ch);
        else if (invalid && invalidCount < std::numeric_limits<int>::max())
            ++invalidCount;
    }
    if (invalidGroups) *invalidGroups = invalidCount;
    return out;
}

}  // namespace codedline
