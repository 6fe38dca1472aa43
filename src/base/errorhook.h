#pragma once
// The error protocol of procedures with a handler of their own: store the
// procedure's tag, the error number and text in the shared variables and hand
// them to the reporter. The shell installs ReportError as the reporter at
// start-up; until then (and in core-only tests) reports go to the debug log.

#include <QString>
#include <cstdint>
#include <functional>

namespace errorhook {

// Error numbers the reports use, so the same fault always has the same number.
enum : int32_t {
    kSubscriptOutOfRange = 9,
    kTypeMismatch = 13,
    kBadFileNumber = 52,   // a read of a file that could not be opened
    kFileNotFound = 53,
    kInputPastEnd = 62,
    kPathAccess = 75,
    kInvalidCall = 5,
    kOverflow = 6,
};

using Reporter = std::function<void(const QString &tag, int32_t number, const QString &text)>;

void setReporter(Reporter reporter);

// Stores tag, number and text in ErrProcTag / ErrNumber / ErrDescription and
// reports them. Never throws; a report raised while another is being
// delivered is dropped, so a report never causes a further report.
void raise(const QString &tag, int32_t number, const QString &text);

}  // namespace errorhook
