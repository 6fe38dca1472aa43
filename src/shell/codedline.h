#pragma once
// CodedLine: the scrambled line form of ver.txt and of the information file.
// A line is a run of 6-character groups (the last may be shorter); each group
// is a decimal number that stands for at most one character of code page 936.
// A group's value v gives the code v - kOffsetLow when v <= kThreshold, else
// v - kOffsetHigh; codes up to 255 are single bytes, larger codes two bytes
// (lead code / 256, trail code % 256).

#include <QString>
#include <cstdint>
#include <optional>

namespace codedline {

constexpr int kGroupWidth = 6;
constexpr int32_t kThreshold = 300000;
constexpr int32_t kOffsetLow = 100000;
constexpr int32_t kOffsetHigh = 400000;

// The character of one group: nullopt when the group yields nothing (no
// number, zero, or a code that is no character, a number past the 32-bit
// range among them; *invalid is set for the last).
std::optional<QChar> decodeGroup(const QString &group, bool *invalid = nullptr);

// Decodes a whole line. Every invalid code yields nothing and is counted in
// *invalidGroups; the reader reports a file with such groups once, not one
// report a group.
QString decode(const QString &line, int *invalidGroups = nullptr);

}  // namespace codedline
