/*
 * Holds one reporter; raise fills ModData's error variables and hands them to it, or to the debug
 * log when none is set.
 */
#include "base/errorhook.h"

#include "base/moddata.h"

#include <QDebug>

namespace errorhook {

namespace {
Reporter &reporter()
{
    static Reporter r;
    return r;
}
bool g_delivering = false;
}  // namespace

void setReporter(Reporter r)
{
    reporter() = std::move(r);
}

void raise(const QString &tag, int32_t number, const QString &text)
{
    // A report raised inside the reporter stops here, leaving the values being delivered
    // unchanged.
    if (g_delivering) return;
    ModData::ErrProcTag = tag;
    ModData::ErrNumber = number;
    ModData::ErrDescription = text;
    g_delivering = true;
    if (reporter())
        reporter()(ModData::ErrProcTag, ModData::ErrNumber, ModData::ErrDescription);
    else
        qWarning().noquote() << "error" << tag << number << text;
    g_delivering = false;
}

}  // namespace errorhook
