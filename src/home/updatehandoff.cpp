/*
 * Keeps one process-wide armed updater (its path and working directory) in a function-local
 * static, set by arm, cleared by disarm and tested by armed through a non-empty path. startArmed
 * is the single consumer: it launches the armed program detached, without arguments or a shell,
 * and reports a missing or failed program through errorhook under the "tkup" tag.
 */
#include "home/updatehandoff.h"

#include "base/errorhook.h"

#include <QFileInfo>
#include <QProcess>

namespace updatehandoff {

namespace {
struct Armed {
    QString updater;
    QString workingDir;
};
Armed &state()
{
    static Armed a;
    return a;
}
}  // namespace

bool usable(const QString &path)
{
    const QFileInfo f(path);
    return !path.isEmpty() && f.isFile() && f.isExecutable();
}

void arm(const QString &updater, const QString &workingDir)
{
    state() = {updater, workingDir};
}

void disarm()
{
    state() = {};
}

bool armed()
{
    return !state().updater.isEmpty();
}

QString armedUpdater()
{
    return state().updater;
}

bool startArmed()
{
    // Copied and disarmed before any check, so a second call returns false even when this launch
    // fails.
    const Armed a = state();
    disarm();
    if (a.updater.isEmpty()) return false;
    if (!usable(a.updater)) {
        errorhook::raise(QStringLiteral("tkup"), errorhook::kFileNotFound, QStringLiteral("升级程序无法运行: ") + a.updater);
        return false;
    }
    QProcess process;
    process.setProgram(a.updater);
    process.setArguments({});
    process.setWorkingDirectory(a.workingDir);
    const bool started = process.startDetached();
    if (!started)
        errorhook::raise(QStringLiteral("tkup"), errorhook::kInvalidCall, QStringLiteral("升级程序未能启动: ") + a.updater);
    return started;
}

}  // namespace updatehandoff
