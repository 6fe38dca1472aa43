#include "shell/reporterror.h"

#include "platform/settingsfile.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/reportqueue.h"
#include "shell/sessionlog.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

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
    const QString server = settingsfile::value(settingsPath(), QStringLiteral("report/server")).toString().trimmed();
    return server.isEmpty() ? QString::fromUtf16(kDefaultServer) : server;
}

QString withoutPaths(const QString &text, const QString &appPath, const QString &dataDir,
                     const QString &homePath)
{
    const auto bare = [](QString dir) {
        while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
            dir.chop(1);
        return dir.size() > 1 ? dir : QString();
    };
    // Where a path may start: not after a letter, digit, dot or separator, so
    // "a/b", "1/2", "路径/文件" and the path of a web address stay.
    static const QString kStart = QStringLiteral(R"((?<![\w.~\\/]))");
    // Known folders first, the deepest first, matched exactly, so blanks in
    // their names cannot leave a piece behind. The home folder becomes "~",
    // which the general rule below then drops.
    struct Root {
        QString dir, as;
    };
    QList<Root> roots;
    if (const QString d = bare(dataDir); !d.isEmpty()) roots.append({d, QDir(d).dirName() + QLatin1Char('/')});
    if (const QString a = bare(appPath); !a.isEmpty()) roots.append({a, QString()});
    if (const QString h = bare(homePath); !h.isEmpty()) roots.append({h, QStringLiteral("~/")});
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root &x, const Root &y) { return x.dir.size() > y.dir.size(); });
    // A file address names a path too: "file:///home/…" is read as "/home/…".
    static const QRegularExpression fileScheme(kStart + QStringLiteral("file:/{0,2}(?=/)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(fileScheme, QString());
    for (const Root &r : roots) {
        const QRegularExpression below(kStart + QRegularExpression::escape(r.dir) + QStringLiteral(R"([\\/])"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        out.replace(below, r.as);
    }

    // Any other absolute path ("/…", "//…", "C:\…") shrinks to its last name;
    // below home ("~/…") folder names may hold blanks too, up to a last name
    // without one. "://" opens a web address, not a path.
    static const QRegularExpression absolute(
        kStart + QStringLiteral(R"((?!(?<=:)[\\/]{2})(?:~[\\/](?:[^\\/\r\n"'<>|]+[\\/])*[^\\/\s"'<>|]*)"
                                R"(|(?:[A-Za-z]:)?(?:[\\/]+[^\\/\s"'<>|]+)+[\\/]?))"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression separator(QStringLiteral(R"([\\/])"));
    QString result;
    qsizetype done = 0;
    for (auto it = absolute.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parts = m.captured().split(separator, Qt::SkipEmptyParts);
        result += QStringView(out).mid(done, m.capturedStart() - done);
        result += parts.isEmpty() ? QString() : parts.last();
        done = m.capturedEnd();
    }
    result += QStringView(out).mid(done);
    return result;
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
    const QString descript = reporterror::withoutPaths(textCopy + extra, AppPath, DataDir, QDir::homePath());
    const QUrl url = sessionlog::reportUrl(reporterror::reportServer(), SubjectName, BankVersion,
                                           OsVersion, tagCopy, number, descript);
    reportqueue::send(url, reporterror::kTimeoutMs);
    const QString logText = sessionlog::reportLogText(tagCopy, number, textCopy, OsVersion, BankVersion);
    // Before the log is named (the start-up), the entry waits for it.
    sessionlog::logEntry(logText);
}
