#pragma once
// One run of the question-bank update (ui): the check of the server's list
// and, once the candidate agrees, the downloads and the installation of the
// list; and the banner download. Everything is asynchronous: each step
// answers with a signal while the caller's loop goes on. Deleting a run
// cancels what is under way; a file is only ever replaced whole.
//
// The list is fetched once and checked (a 2xx reply, at most 1 MiB, line 1 a
// stamp); that one copy is compared, saved to ksdata and, when every file
// arrived, installed as the bank's list. Each entry goes only where
// update::targetOf allows; refused entries are skipped and logged once, with
// their count, and one kept out by what stands in its place leaves the list
// uninstalled, as a failed download does. The files together get at most maxUpdateBytes(); once that is
// spent the rest are not fetched, and the list is not installed.

#include "home/updaterules.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <vector>

namespace http {
class Download;
}

namespace update {

// The update's settings, in the program's settings file beside report/server:
//  - update/server: scheme and host of the update server; by default a name
//    that cannot exist, so a fresh install contacts nobody;
//  - update/updater: the external updater's path ("" none; a relative path
//    lies in the program folder).
inline constexpr char16_t kDefaultServer[] = u"https://update.qhyf.invalid";
QString server();
QString updaterPath(const QString &appPath);

// The running program's file (the test binary's in tests, which set another).
QString programFile();
void setProgramFile(const QString &path);   // "" restores the default

// The cap on all the files of one update: kMaxUpdateBytes, or another that a
// test sets (0 restores it).
qint64 maxUpdateBytes();
void setMaxUpdateBytes(qint64 bytes);

class Run : public QObject {
    Q_OBJECT
public:
    // TimedOut: no whole reply within the list's time-out (a server that
    // took the connection but answered slowly or not at all). Incomplete: a
    // 2xx head whose body was cut short. CertificateRefused: the server's
    // certificate was not verified, so nothing was asked of it. NoEngine:
    // the program's own transfer module is missing or damaged, so nothing
    // was asked of anyone. A failed check reports nothing.
    enum class Check { Running, Unreachable, TimedOut, BadReply, Incomplete, CertificateRefused, NoEngine, UpToDate, Newer };

    // Takes the program and data folders, the subject and the installed
    // version from the shared state.
    explicit Run(QObject *parent = nullptr);
    ~Run() override;

    void check();
    Check checkResult() const { return m_check; }
    QString serverVersion() const { return m_serverVersion; }

    // After a Newer check: every newer file, then the list.
    void install();
    const Outcome &outcome() const { return m_outcome; }
    // Between install() and the end of its downloads.
    bool installing() const { return m_installing; }

Q_SIGNALS:
    void checked();
    void progress(int done, int total);
    void installed();

private:
    struct Fetch {
        QString path;
        QUrl url;
        bool program = false;
    };
    void onList();
    void fetchNext();
    void onFile();
    void finish();

    Places m_places;
    QString m_subject;
    QString m_installedVersion;
    QString m_server;
    Check m_check = Check::Running;
    QString m_serverVersion;
    QByteArray m_list;
    std::vector<Fetch> m_plan;
    size_t m_next = 0;
    qint64 m_received = 0;   // body bytes of this update's files so far
    qint64 m_fileLimit = 0;  // the cap of the file under way
    QPointer<http::Download> m_download;
    Outcome m_outcome;
    bool m_installing = false;
};

// Fetches the home-screen banner into ksdata; the old banner is replaced
// only by a whole new one. The download belongs to parent.
http::Download *fetchBanner(QObject *parent);

}  // namespace update
