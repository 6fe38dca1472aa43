#pragma once
// Every global hook a test may install (write failures, error reports,
// message boxes, hand-overs, stand-in services...) back to the program's own,
// for the layers the test program links. The test main runs it before and
// after every test, so no fixture's hook outlives its test.
namespace testhooks {
void resetAll();
}
