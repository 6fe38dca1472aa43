#include "shell/sessionlog.h"

#include "base/textfile.h"
#include "base/vbtext.h"
#include "base/bankfiles.h"

#include <QUrlQuery>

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
    // Values go in already encoded, so "&", "=", "+" and blanks cannot break
    // the query; QUrlQuery keeps percent sequences as they are.
    const auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("pronm"), enc(pronm));
    q.addQueryItem(QStringLiteral("pver"), enc(pver));
    q.addQueryItem(QStringLiteral("osver"), enc(osver));
    q.addQueryItem(QStringLiteral("errsub"), enc(errsub));
    q.addQueryItem(QStringLiteral("errno"), QString::number(errNo));
    q.addQueryItem(QStringLiteral("errdescript"), enc(errdescript));
    url.setQuery(q);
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
    sessionlog::appendLogAt(path, text, QDateTime::currentDateTime());
}
