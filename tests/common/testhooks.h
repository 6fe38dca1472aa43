#pragma once
// Every global hook a test may install (write failures, error reports,
// message boxes, hand-overs, stand-in services...) back to the program's own,
// for the layers the test program links.
namespace testhooks {
void resetAll();
// Everything of one test that could reach the next: its hooks (first, so
// that nothing raised while the rest goes reaches anyone), the windows it
// left loaded with their timers, the calls it queued on the application's
// event loop (a settings file's report goes out on the next turn), its
// reports still on their way to the server and the memory of damaged files
// already reported. The test main runs it before and after every test.
void betweenTests();
}
