#pragma once
// The transfer engine, loaded when the first transfer starts (ui): the
// module ks_transfer beside the program, the only part of it that links
// libcurl. Until then no process pays for libcurl and the libraries it
// brings. Start-up may hold the first load until its first screen shows:
// a transfer asked for meanwhile waits for the release. The module is
// taken from the program's own folder alone, by its full path, and only
// when it is a regular file holding a whole library; the system's library
// search is never asked for it. A module missing or refused leaves the
// program without an engine: every transfer then fails at once, told as
// such (http::Download::Result::NoEngine).

#include "platform/transfer.h"

#include <QObject>
#include <QString>

#include <functional>

namespace transferloader {

// The engine, loaded on the first call; nullptr when the module cannot be
// loaded, or after the application's end.
transfer::Engine *engine();
// Whether the module has been loaded in this process.
bool loaded();
// Why it could not be loaded ("" when it was, or was never tried).
QString loadError();

// Holds transfers back (and with them the first load) until release().
void hold();
void release();
bool held();
// Runs then at once when transfers are not held, else at the release;
// never once context is gone.
void whenFree(QObject *context, std::function<void()> then);

// Transfers under way, of every kind (tests: none is left behind).
int liveTransfers();

// Tests: the module to load instead of the one beside the program (a full
// path; "" puts it back); the engine in use is closed, its transfers
// stopped unheard.
void setModulePath(const QString &path);
// Tests: the certificate authorities that transfers trust instead of the
// system's ("" puts the system's back). Verification itself stays on.
void setTrustedCa(const QString &file);
// Tests: run between the module's check and its load (where another file
// may be put in its place).
void setBeforeLoad(std::function<void()> hook);
// Tests: no hold, nothing waiting, nothing run before a load, the module and
// the authorities as built.
void reset();

}  // namespace transferloader
