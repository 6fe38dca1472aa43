#pragma once
// A part of a test run in a fresh process of the test program itself, not in
// a fork: a fork of a process with threads inherits the locks its other
// threads held at that moment, and may wait on one for ever. A part is
// registered under a name at static initialisation; the test main runs it,
// before any test, in a process started with that name, and then ends.

#include <QString>
#include <QStringList>
#include <functional>

namespace testutil {

using ChildPart = std::function<void(const QStringList &args)>;
// Always true (for a static initialiser).
bool registerChild(const QString &name, ChildPart part);
// Runs the part in a fresh process of this program with these arguments and
// waits for it (30 s at most): its exit code, or -1 when it crashed, could
// not start or did not end in time.
int runInChild(const QString &name, const QStringList &args);
// The same, in program (a copy of this test program elsewhere, so that it
// runs from another folder).
int runInChild(const QString &name, const QStringList &args, const QString &program);
// For the test main: when this process was started for a part, runs it and
// gives the exit code (0, or 2 for an unknown name); -1 otherwise.
int runChildIfAsked();

}  // namespace testutil
