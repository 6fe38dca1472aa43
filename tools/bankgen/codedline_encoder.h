#pragma once
// The generator's own CodedLine encoder (the program only decodes): each
// character becomes one six-digit group, its code page 936 code plus one of
// the format's offsets.

#include <QString>
#include <QStringList>

namespace bankgen {

// Encodes a text; characters outside code page 936 make *ok false and are
// left out.
QString encodeCodedLine(const QString &text, bool *ok = nullptr);
QStringList encodeCodedLines(const QStringList &lines, bool *ok = nullptr);

}  // namespace bankgen
