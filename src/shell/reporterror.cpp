#include "shell/reporterror.h"

#include "platform/http.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/sessionlog.h"

#include <QSettings>
#include <QStandardPaths>

namespace reporterror {

namespace {
QString &settingsOverride()
{
    static QString p;
    return p;
}
}  // namespace

void setSettingsPath(const QString &path)
{
    settingsOverride() = path;
}

QString settingsPath()
{
    if (!settingsOverride().isEmpty()) return settingsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/settings.ini");
}

QString reportServer()
{
    QSettings s(settingsPath(), QSettings::IniFormat);
    const QString server = s.value(QStringLiteral("report/server")).toString().trimmed();
    return server.isEmpty() ? QString::fromUtf16(kDefaultServer) : server;
}

void install()
{
    errorhook::setReporter([](const QString &tag, int32_t number, const QString &text) {
        ReportError(tag, number, text, QString());
    });
}

}  // namespace reporterror

void ReportError(const QString &tag, int32_t number, const QString &text, const QString &extra)
{
    using namespace ModData;
    // Copies first: the arguments may be the shared Err* variables themselves.
    const QString tagCopy = tag, textCopy = text;
    const QUrl url = sessionlog::reportUrl(reporterror::reportServer(), SubjectName, BankVersion,
                                           OsVersion, tagCopy, number, textCopy + extra);
    http::sendGetNoWait(url, reporterror::kTimeoutMs);
    AppendLog(SessionLog, sessionlog::reportLogText(tagCopy, number, textCopy, OsVersion, BankVersion));
}
