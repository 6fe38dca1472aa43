#pragma once
// The hand-over of a downloaded program file to the external updater, which
// lies outside this program (core). The update arms it once the new program
// file arrived whole; the updater is started only after the program has
// ended through its normal quit, so nothing of the run is lost.

#include <QString>

namespace updatehandoff {

// Whether path names an existing regular file that may be executed.
bool usable(const QString &path);

// Starts updater (in workingDir, without arguments: it reads the hand-over
// file there) after the program's normal end.
void arm(const QString &updater, const QString &workingDir);
void disarm();
bool armed();
QString armedUpdater();

// Called once the program's loop has ended normally: starts the armed
// updater with QProcess, no shell, when it is still usable; true when it was
// started. Disarms in any case.
bool startArmed();

}  // namespace updatehandoff
