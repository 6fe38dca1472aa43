#pragma once
// The run's session log and the error report request (core).

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <cstdint>

// Appends one entry to a log file (created when missing): an empty line, the
// local time "YYYY-MM-DD HH:MM:SS", then text with its blanks trimmed and a
// line end; GBK, CRLF. With an empty path or a missing folder nothing is
// written.
void AppendLog(const QString &path, const QString &text);

namespace sessionlog {

// AppPath + "/ksdata/" + "yyyyMMddHHmmss" + ".txt"
QString sessionLogPath(const QString &appPath, const QDateTime &localTime);

// The text ReportError logs: "软件运行提示:" + tag + text, then
// "系统版本:" + os + ",软件版本:" + bank version + "," + number; each line
// followed by CRLF.
QString reportLogText(const QString &tag, int32_t number, const QString &text,
                      const QString &osVersion, const QString &bankVersion);

// server (scheme and host, e.g. "http://127.0.0.1:8088") + "/up/error/submit.asp"
// with the query pronm, pver, osver, errsub, errno, errdescript in that order,
// every value percent-encoded (UTF-8).
QUrl reportUrl(const QString &server, const QString &pronm, const QString &pver,
               const QString &osver, const QString &errsub, int32_t errNo,
               const QString &errdescript);

// Same with an explicit time (tests).
void appendLogAt(const QString &path, const QString &text, const QDateTime &localTime);

// Entries held before the log is named: at most this many, the rest counted.
constexpr int kMaxHeldEntries = 200;
// Keeps an entry, stamped with its time now, for the log named later.
void holdEntry(const QString &text, const QDateTime &localTime);
// An entry of this run's log (ModData::SessionLog) now, or held for it
// while the log has no name yet (start-up).
void logEntry(const QString &text);
// Writes the held entries to path, in order and with their own times (and,
// when some were not kept, one entry saying how many), then forgets them.
// Nothing is written, and they are kept, while path is empty.
void writeHeld(const QString &path, const QDateTime &localTime);

}  // namespace sessionlog
