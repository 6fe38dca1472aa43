/*
 * Runs a registered test part in a new process of a test program. runInChild starts the program
 * with a switch and the part's name. In that process, runChildIfAsked finds the name in a static
 * registry that registerChild fills, and calls the part with the remaining arguments.
 */
#include "childprocess.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>

namespace testutil {

namespace {

const QString kChildSwitch = QStringLiteral("--ks-test-child");

QHash<QString, ChildPart> &parts()
{
    static QHash<QString, ChildPart> p;
    return p;
}

}  // namespace

bool registerChild(const QString &name, ChildPart part)
{
    parts().insert(name, std::move(part));
    return true;
}

int runInChild(const QString &name, const QStringList &args)
{
    return runInChild(name, args, QCoreApplication::applicationFilePath());
}

int runInChild(const QString &name, const QStringList &args, const QString &program)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(QStringList{kChildSwitch, name} + args);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start();
    // On timeout the child is killed and waited for, so no process is left behind, and the result
    // is -1.
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

int runChildIfAsked()
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(kChildSwitch);
    // The switch is absent or has no name after it, so this process was not started for a part.
    if (at < 0 || at + 1 >= args.size()) return -1;
    const auto part = parts().constFind(args.at(at + 1));
    if (part == parts().constEnd()) return 2;
    (*part)(args.mid(at + 2));
    return 0;
}

}  // namespace testutil
