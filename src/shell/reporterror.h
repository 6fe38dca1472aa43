#pragma once
// Error reports: a GET to the maker's server, sent without waiting, and an
// entry in the run's session log (ui).

#include <QString>
#include <cstdint>

// Sends the report (bounded by a one-second time-out, never waiting in the
// caller) and appends the entry to SessionLog at once. Shows nothing, reports
// nothing of its own failures.
void ReportError(const QString &tag, int32_t number, const QString &text, const QString &extra);

namespace reporterror {

// Scheme and host of the report server: the setting "report/server" of the
// program's settings file, else kDefaultServer.
inline constexpr char16_t kDefaultServer[] = u"http://127.0.0.1:8088";
QString reportServer();
// The program's settings file (settings.ini in the user's configuration folder).
QString settingsPath();
// Overrides the settings file (tests); empty restores the default.
void setSettingsPath(const QString &path);

// The report's time-out in milliseconds.
constexpr int kTimeoutMs = 1000;

// Makes ReportError the reporter of the error protocol.
void install();

}  // namespace reporterror
