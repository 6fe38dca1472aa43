#include "shell/sessionlog.h"

#include "platform/vbtimer.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "base/bankfiles.h"

namespace sessionlog {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString sessionLogPath(const QString &appPath, const QDateTime &localTime)
{
    return bankfiles::ksDataDir(appPath) + localTime.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".txt");
}

QString reportLogText(const QString &tag, int32_t number, const QString &text,
                      const QString &osVersion, const QString &bankVersion)
{
    return QStringLiteral("软件运行提示:") + tag + text + kCrLf + QStringLiteral("系统版本:") + osVersion
           + QStringLiteral(",软件版本:") + bankVersion + QLatin1Char(',') + QString::number(number) + kCrLf;
}

QUrl reportUrl(const QString &server, const QString &pronm, const QString &pver,
               const QString &osver, const QString &errsub, int32_t errNo,
               const QString &errdescript)
{
    QUrl url(server);
    url.setPath(QStringLiteral("/up/error/submit.asp"));
    // Every value percent-encoded, so "&", "=", "+" and blanks cannot break
    // the query; an empty value keeps its "=".
    const auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    url.setQuery(QStringLiteral("pronm=") + enc(pronm) + QStringLiteral("&pver=") + enc(pver)
                 + QStringLiteral("&osver=") + enc(osver) + QStringLiteral("&errsub=") + enc(errsub)
                 + QStringLiteral("&errno=") + QString::number(errNo)
                 + QStringLiteral("&errdescript=") + enc(errdescript));
    return url;
}

void appendLogAt(const QString &path, const QString &text, const QDateTime &localTime)
{
    if (path.isEmpty()) return;
    const QString entry = kCrLf + localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + kCrLf
                          + vb::Trim(text) + kCrLf;
    textfile::appendText(path, entry);   // failures lose the entry silently
}

}  // namespace sessionlog

void AppendLog(const QString &path, const QString &text)
{
    sessionlog::appendLogAt(path, text, VbClock::currentDateTime());
}
