#pragma once
// Error reports: a GET to the maker's server, sent without waiting, and an
// entry in the run's session log (ui).

#include <QString>
#include <cstdint>

// Sends the report (queued without waiting in the caller, reportqueue.h; one
// second for the server once it goes out) and appends the entry to
// SessionLog at once. The report names files by their names within the bank
// (withoutPaths); the log, which stays on this machine, keeps the text as it
// is. Shows nothing, reports nothing of its own failures.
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

// The report's time-out in milliseconds, from the moment it goes out.
constexpr int kTimeoutMs = 1000;

// text with no absolute path left in it: a file below the data folder or the
// program folder keeps its name within the bank ("data/288851.mxy",
// "ksdata/20260101120000.txt"); any other absolute path, the home folder's
// included, shrinks to its last name. Web addresses stay as they are.
QString withoutPaths(const QString &text, const QString &appPath, const QString &dataDir,
                     const QString &homePath);

// Makes ReportError the reporter of the error protocol.
void install();

}  // namespace reporterror
