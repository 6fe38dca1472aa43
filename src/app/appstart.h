#pragma once
// The program's start and end, around the event loop of main: the links
// between the layers, the splash with its recovery before the home screen,
// and the updater's hand-over after a normal end. Kept out of the
// executable so a test can run the same wiring.

#include <QString>

namespace appstart {

// Names the application, takes appPath as the program folder, installs the
// error report and links the layers to one another.
void wire(const QString &appPath);

// Loads and shows the splash, whose tick recovers the progress files left
// by a cut-off save and then shows the home screen. False when another copy
// runs (the splash is unloaded again).
bool showSplash();

// After the event loop ended with rc: the reports that never went out are
// counted in the log; an armed updater is started only after a normal end
// (rc 0). Returns rc.
int finish(int rc);

}  // namespace appstart
