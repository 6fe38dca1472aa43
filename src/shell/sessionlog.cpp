/*
 * Names this run's log file, builds the text and web address of an error report, and appends
 * time-stamped entries to the log. logEntry chooses the path by ModData::SessionLog. While that is
 * empty, holdEntry formats each entry with its own time into ModData::HeldLogEntries; past
 * kMaxHeldEntries it only raises ModData::HeldLogDropped. Otherwise AppendLog writes the entry
 * through appendLogAt. Once the log has a path, writeHeld appends all held entries in one write,
 * plus one entry for the count, and then empties both.
 */
#include "shell/sessionlog.h"

#include "platform/vbtimer.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "base/bankfiles.h"
#include "base/moddata.h"

namespace sessionlog {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// The file name has one-second resolution, so two runs started in the same second share one file
// and append to it.
QString sessionLogPath(const QString &appPath, const QDateTime &localTime)
{
    return bankfiles::ksDataDir(appPath) + localTime.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".txt");
}

QString reportLogText(const QString &tag, int32_t number, const QString &text,
                      const QString &osVersion, const QString &bankVersion)
{
    return QStringLiteral("软件运行提示:") + tag + text + kCrLf + QStringLiteral("系统版本:") + osVersion
           + QStringLiteral(",软件版本:") + bankVersion + QLatin1Char(',') + QString::number(number) + kCrLf;
}

QUrl reportUrl(const QString &server, const QString &pronm, const QString &pver,
               const QString &osver, const QString &errsub, int32_t errNo,
               const QString &errdescript)
{
    // setPath replaces any path the server string carried; only its scheme, host and port remain.
    QUrl url(server);
    url.setPath(QStringLiteral("/up/error/submit.asp"));
    // Every value percent-encoded, so "&", "=", "+" and blanks cannot break
    // the query; an empty value keeps its "=".
    const auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // errNo is written as a plain decimal and needs no encoding. Other values are encoded, so an
    // errsub of "a&b" goes out as "a%26b".
    url.setQuery(QStringLiteral("pronm=") + enc(pronm) + QStringLiteral("&pver=") + enc(pver)
                 + QStringLiteral("&osver=") + enc(osver) + QStringLiteral("&errsub=") + enc(errsub)
                 + QStringLiteral("&errno=") + QString::number(errNo)
                 + QStringLiteral("&errdescript=") + enc(errdescript));
    return url;
}

namespace {
QString entryText(const QString &text, const QDateTime &localTime)
{
    // The time is formatted when the entry is made, so an entry held at start-up keeps its own
    // time when it is written later.
    return kCrLf + localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + kCrLf + vb::Trim(text) + kCrLf;
}
}  // namespace

void appendLogAt(const QString &path, const QString &text, const QDateTime &localTime)
{
    if (path.isEmpty()) return;
    textfile::appendText(path, entryText(text, localTime));   // failures lose the entry silently
}

void holdEntry(const QString &text, const QDateTime &localTime)
{
    // The counter stops at INT32_MAX so that it cannot overflow during a long flood.
    if (ModData::HeldLogEntries.size() < kMaxHeldEntries)
        ModData::HeldLogEntries.append(entryText(text, localTime));
    else if (ModData::HeldLogDropped < INT32_MAX)
        ++ModData::HeldLogDropped;
}

void logEntry(const QString &text)
{
    if (ModData::SessionLog.isEmpty())
        holdEntry(text, VbClock::currentDateTime());
    else
        AppendLog(ModData::SessionLog, text);
}

void writeHeld(const QString &path, const QDateTime &localTime)
{
    if (path.isEmpty() || (ModData::HeldLogEntries.isEmpty() && ModData::HeldLogDropped == 0)) return;
    // Each entry starts with its own CRLF, so joining them with nothing in between still leaves an
    // empty line between entries.
    QString all = ModData::HeldLogEntries.join(QString());
    if (ModData::HeldLogDropped > 0)
        all += entryText(QStringLiteral("启动期间另有 %1 条记录未能保留").arg(ModData::HeldLogDropped), localTime);
    textfile::appendText(path, all);   // failures lose the entries silently, as any entry
    // The held entries are cleared even when the append failed, so they are never written twice.
    ModData::HeldLogEntries.clear();
    ModData::HeldLogDropped = 0;
}

}  // namespace sessionlog

void AppendLog(const QString &path, const QString &text)
{
    sessionlog::appendLogAt(path, text, VbClock::currentDateTime());
}
