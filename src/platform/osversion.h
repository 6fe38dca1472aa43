#pragma once
// The platform's version as "major.minor" (plain decimal), or "Unknown".

#include <QString>

// From the operating system's version, else the kernel's.
QString GetOSVersionOF();

namespace osversion {
// "major.minor" from the leading numbers of a version text ("6.1.0-13-amd64"
// gives "6.1", "10" gives "10.0"); "Unknown" when it starts with no number.
QString fromVersionText(const QString &text);
}  // namespace osversion
