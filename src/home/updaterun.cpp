/*
 * Runs one update as a chain of asynchronous downloads. check() fetches the list and onList sets
 * m_check to Newer, UpToDate or a failure before emitting checked. install(), only after Newer,
 * sorts the entries through Targets into a plan of older files. fetchNext and onFile then fetch
 * them one at a time, each finished signal starting the next. finish() writes the bank's list only
 * when every attempted file succeeded, then writes the hand-over file and arms the updater.
 * m_download holds the single download in flight; m_received counts bytes against the update's
 * total cap.
 */
#include "home/updaterun.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "home/updatehandoff.h"
#include "platform/download.h"
#include "platform/http.h"
#include "platform/settingsfile.h"
#include "shell/reporterror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace update {

namespace {

// Tag shared with updatehandoff, so all update reports group together.
const QString kTag = QStringLiteral("tkup");

// Process-wide override; an empty value means the running executable.
QString &programFileOverride()
{
    static QString p;
    return p;
}

// Zero or less means no override, so kMaxUpdateBytes applies.
qint64 &maxUpdateBytesOverride()
{
    static qint64 bytes = 0;
    return bytes;
}

QString setting(const QString &key)
{
    // Read anew on each call and trimmed, so a blank value counts as unset.
    return settingsfile::value(reporterror::settingsPath(), key).toString().trimmed();
}

// A download put in place: a regular file (or none) at path, replaced
// whole; the writer itself refuses a link.
bool putInPlace(const QString &path, const QByteArray &bytes)
{
    const QFileInfo there(path);
    // A folder at path gives false without writing; nothing there or a regular file goes on to
    // writeBytes.
    if (!textfile::isLink(path) && there.exists() && !there.isFile()) return false;
    return textfile::writeBytes(path, bytes);
}

// Short English reasons for the log line only.
const char *refusalText(Refusal r)
{
    switch (r) {
    case Refusal::BadName: return "not a plain file name";
    case Refusal::Reserved: return "a file the update may not replace";
    case Refusal::Executable: return "a program";
    case Refusal::NotAFile: return "not a regular file there";
    case Refusal::ExecutableThere: return "an executable file there";
    case Refusal::Candidate: return "the candidate's own file";
    case Refusal::None: break;
    }
    return "";
}

}  // namespace

QString server()
{
    const QString s = setting(QStringLiteral("update/server"));
    return s.isEmpty() ? QString::fromUtf16(kDefaultServer) : s;
}

QString updaterPath(const QString &appPath)
{
    const QString s = setting(QStringLiteral("update/updater"));
    if (s.isEmpty()) return QString();
    // A relative setting resolves against appPath: "tools/up" with "/app" gives "/app/tools/up";
    // an absolute one stays.
    return QDir::cleanPath(QDir(appPath).absoluteFilePath(s));
}

QString programFile()
{
    return programFileOverride().isEmpty() ? QCoreApplication::applicationFilePath() : programFileOverride();
}

void setProgramFile(const QString &path)
{
    programFileOverride() = path;
}

qint64 maxUpdateBytes()
{
    return maxUpdateBytesOverride() > 0 ? maxUpdateBytesOverride() : kMaxUpdateBytes;
}

void setMaxUpdateBytes(qint64 bytes)
{
    maxUpdateBytesOverride() = bytes;
}

// ---- Run ------------------------------------------------------------------------------

Run::Run(QObject *parent) : QObject(parent)
{
    using namespace ModData;
    // Places, subject, version and server are read once, so later changes to ModData or settings
    // do not reach this Run.
    m_places = {AppPath, DataDir, programFile(), updaterPath(AppPath)};
    m_subject = SubjectName;
    m_installedVersion = BankVersion;
    m_server = server();
}

Run::~Run()
{
    // m_download is null whenever no download is in flight, and the delete then does nothing.
    delete m_download.data();   // cancels it
}

void Run::check()
{
    m_check = Check::Running;
    const QUrl url = serverUrl(m_server, listPath(m_subject, dataFolderName(m_places.appPath, m_places.dataDir)));
    // The same wait serves as both the idle and the total limit.
    const int waitMs = http::waitMs(kListTimeoutSeconds);
    m_download = new http::Download(url, {kMaxListBytes, waitMs, waitMs}, this);
    connect(m_download, &http::Download::finished, this, &Run::onList);
}

void Run::onList()
{
    // Cleared and scheduled for deletion before any signal, so handlers never see a finished
    // download in m_download, while d stays readable until the event loop runs again.
    http::Download *d = m_download;
    m_download = nullptr;
    d->deleteLater();
    // A failed check ends quietly: the window tells it, nothing is reported.
    const auto fail = [this](Check why) {
        m_check = why;
        Q_EMIT checked();
    };
    if (!d->ok()) {
        // A server that answered unusably is BadReply; a network error after a 2xx status means
        // the reply broke off; any result not named falls to Unreachable.
        const bool answered = d->result() == http::Download::Result::HttpError
                              || d->result() == http::Download::Result::TooLarge
                              || d->result() == http::Download::Result::BadReply;
        const bool cutShort = d->result() == http::Download::Result::NetworkError && d->httpStatus() >= 200
                              && d->httpStatus() < 300;
        const Check why = answered                                                      ? Check::BadReply
                          : cutShort                                                    ? Check::Incomplete
                          : d->result() == http::Download::Result::TimedOut           ? Check::TimedOut
                          : d->result() == http::Download::Result::CertificateRefused ? Check::CertificateRefused
                          : d->result() == http::Download::Result::NoEngine           ? Check::NoEngine
                                                                                        : Check::Unreachable;
        fail(why);
        return;
    }
    m_list = d->takeBody();
    const auto stamp = listStamp(textfile::decodeGbk(m_list));
    if (!stamp) {
        fail(Check::BadReply);
        return;
    }
    m_serverVersion = *stamp;
    // Compared as text; equal or older is UpToDate, and only a strictly greater stamp goes on.
    if (!(m_serverVersion > m_installedVersion)) {
        m_check = Check::UpToDate;
        Q_EMIT checked();
        return;
    }
    // The list as it came, kept in ksdata; the bank's copy waits for the files.
    const QString kept = bankfiles::ksDataFile(m_places.appPath, filenum::kUpdateList);
    // A failed write is only reported: the check still ends Newer, and install works from m_list
    // in memory.
    if (!putInPlace(kept, m_list))
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("Cannot write ") + kept);
    m_check = Check::Newer;
    Q_EMIT checked();
}

void Run::install()
{
    // m_list still holds the list fetched by the last check.
    if (m_check != Check::Newer) return;
    const QString dataFolder = dataFolderName(m_places.appPath, m_places.dataDir);
    const Targets targets(m_places);
    QString firstRefused;
    int refused = 0;
    for (const Entry &e : listEntries(textfile::decodeGbk(m_list))) {
        const Target t = targets.of(e);
        if (t.refusal != Refusal::None) {
            // NotAFile and ExecutableThere also count as attempted, so succeeded falls short and
            // the bank's list is not installed; the other refusals block nothing.
            switch (t.refusal) {
            // The file stays missing, so the bank's list stays as it was.
            case Refusal::NotAFile: ++m_outcome.inTheWay, ++m_outcome.attempted; break;
            case Refusal::ExecutableThere: ++m_outcome.executableThere, ++m_outcome.attempted; break;
            case Refusal::Candidate: ++m_outcome.candidate; break;
            case Refusal::Reserved: ++m_outcome.reserved; break;
            case Refusal::Executable: ++m_outcome.programs; break;
            default: ++m_outcome.refused; break;
            }
            // Told once for the whole list, with the first as an example:
            // a list of thousands writes one line, not thousands.
            if (refused++ == 0) {
                // The name as listed, but no control character reaches the log.
                QString shown = e.fileName;
                for (QChar &c : shown)
                    if (c.category() == QChar::Other_Control) c = u'?';
                firstRefused = QStringLiteral("line %1 (%2): ")
                                       .arg(e.line)
                                       .arg(QString::fromLatin1(refusalText(t.refusal)))
                               + shown;
            }
            continue;
        }
        // A program file is dated by the running program, not by a download
        // the updater has already taken away.
        const QFileInfo local(t.program ? m_places.programFile : t.path);
        // A missing file gets kMissingStamp and is therefore always fetched.
        const QString localStamp = local.exists() ? stampOf(local.lastModified()) : kMissingStamp;
        // Files already current are neither fetched nor attempted, so they never block the list.
        if (!isOlder(localStamp, e.remoteStamp)) continue;
        // A data-folder entry "bank.mxy" becomes "/up/qhyf/<subject>/<data folder>/bank.rar".
        const QString path = filePath(m_subject, serverFolder(e.folder, dataFolder), remoteName(e.fileName));
        m_plan.push_back({t.path, serverUrl(m_server, path), t.program});
    }
    if (refused > 0)
        errorhook::raise(kTag, errorhook::kPathAccess,
                         QStringLiteral("update list: %1 entries refused, the first at ").arg(refused) + firstRefused);
    m_installing = true;
    fetchNext();
}

void Run::fetchNext()
{
    // An empty plan finishes at once, with succeeded equal to attempted.
    if (m_next >= m_plan.size()) {
        finish();
        return;
    }
    // m_received includes bytes of failed downloads, so they use up the cap too.
    const qint64 left = maxUpdateBytes() - m_received;
    if (left <= 0) {
        // The update's total is spent: the rest is not fetched, and counts
        // as failed, so the bank's list stays as it was.
        const int rest = int(m_plan.size() - m_next);
        m_outcome.attempted += rest;
        m_outcome.unfetched += rest;
        m_outcome.overBudget = true;
        m_outcome.budget = maxUpdateBytes();
        errorhook::raise(kTag, errorhook::kPathAccess,
                         QStringLiteral("update over %1 bytes in all: %2 files left unfetched")
                             .arg(maxUpdateBytes())
                             .arg(rest));
        // Moved to the end so any later call finishes at once.
        m_next = m_plan.size();
        finish();
        return;
    }
    Q_EMIT progress(int(m_next), int(m_plan.size()));
    // Cap 512 MB with 500 MB received leaves 12 MB, so a 20 MB file ends TooLarge under a limit
    // below kMaxFileBytes and is told as over budget.
    m_fileLimit = qMin(kMaxFileBytes, left);
    m_download = new http::Download(m_plan[m_next].url, {m_fileLimit, kFileIdleMs, kFileTotalMs}, this);
    connect(m_download, &http::Download::finished, this, &Run::onFile);
}

void Run::onFile()
{
    http::Download *d = m_download;
    m_download = nullptr;
    d->deleteLater();
    // m_next advances here, success or not, so each planned file is tried once.
    const Fetch &f = m_plan[m_next++];
    ++m_outcome.attempted;
    m_received += d->received();
    if (!d->ok()) {
        errorhook::raise(kTag, errorhook::kPathAccess, d->errorText() + QStringLiteral(": ") + d->url().toString());
        // Refused for the rest of the total, not for its own size: the
        // total is spent, and the file is told as left for the cap.
        if (d->result() == http::Download::Result::TimedOut) ++m_outcome.noAnswer;
        if (d->result() == http::Download::Result::TooLarge) {
            // A limit below kMaxFileBytes means the total cap, not the file's own size, cut it
            // short.
            if (m_fileLimit < kMaxFileBytes) {
                // Told here too: this may be the last file, with nothing left for the cap.
                m_received = maxUpdateBytes();
                ++m_outcome.unfetched;
                m_outcome.overBudget = true;
                m_outcome.budget = maxUpdateBytes();
            } else {
                ++m_outcome.tooLarge;
            }
        }
        fetchNext();
        return;
    }
    {
        // Taken from the download and freed once written: no body outlives
        // this block, whatever comes next (the next file, the result box).
        const QByteArray body = d->takeBody();
        if (!putInPlace(f.path, body)) {
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("Cannot write ") + f.path);
            // Every failure is counted, but only the first kNamedNotSaved names are kept.
            if (m_outcome.notSaved++ < kNamedNotSaved) m_outcome.notSavedNames << QFileInfo(f.path).fileName();
        } else {
            ++m_outcome.succeeded;
            if (f.program) {
                m_outcome.programDownloaded = true;
                m_outcome.programBak = f.path;
            }
        }
    }
    fetchNext();
}

void Run::finish()
{
    m_installing = false;
    Q_EMIT progress(int(m_plan.size()), int(m_plan.size()));
    // Refusals by name are not attempted, so they do not keep the list out.
    if (m_outcome.succeeded == m_outcome.attempted) {
        const QString installed = bankfiles::bankVersionFile(m_places.dataDir);
        m_outcome.listInstalled = putInPlace(installed, m_list);
        if (!m_outcome.listInstalled)
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("Cannot write ") + installed);
    }
    if (m_outcome.programDownloaded) {
        m_outcome.updater = m_places.updaterFile;
        const QString handOver = m_places.appPath + QLatin1Char('/') + kHandOverFile;
        // The saved program's native path in GBK with CRLF, written even when no updater is
        // configured.
        const bool told = putInPlace(handOver, textfile::encodeGbk(QDir::toNativeSeparators(m_outcome.programBak))
                                                   + QByteArrayLiteral("\r\n"));
        if (!told) errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("Cannot write ") + handOver);
        // Usable needs both the hand-over file written and the updater present and executable.
        m_outcome.updaterUsable = told && updatehandoff::usable(m_outcome.updater);
        // The working directory is the program folder, where the updater reads the hand-over file;
        // startArmed launches it later.
        if (m_outcome.updaterUsable) updatehandoff::arm(m_outcome.updater, m_places.appPath);
    }
    Q_EMIT installed();
}

http::Download *fetchBanner(QObject *parent)
{
    using namespace ModData;
    // The server is read from settings at each call, not from a Run.
    const QUrl url = serverUrl(server(), bannerPath(MakerInfo[makerinfo::kBannerTag]));
    auto *d = new http::Download(url, {kMaxBannerBytes, kBannerIdleMs, kBannerTotalMs}, parent);
    const QString path = bankfiles::ksDataFile(AppPath, filenum::kBanner);
    // The download deletes itself once finished whatever the result, and a failed banner is
    // dropped without a report; the returned pointer must not be used once finished has been
    // handled.
    QObject::connect(d, &http::Download::finished, d, [d, path]() {
        if (d->ok()) putInPlace(path, d->body());
        d->deleteLater();
    });
    return d;
}

}  // namespace update
