// The settings write killed on the way or failing in its preparation, a
// damaged settings file, and a single-copy lock file past a lock's size.
#include "killpoint.h"
#include "fulldisk.h"
#include "reportcapture.h"
#include "platform/settingsfile.h"
#include "platform/singleinstance.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList settingsTexts(const ReportCapture &cap)
{
    QCoreApplication::processEvents();   // the settings' reports are queued
    QStringList out;
    for (const auto &r : cap.reports)
        if (r.tag == u"settings") out << r.text;
    return out;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The system's temporary folder for one scope.
class TempFolderScope {
public:
    explicit TempFolderScope(const QString &folder) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder)); }
    ~TempFolderScope()
    {
        if (m_old.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", m_old);
    }

private:
    QByteArray m_old;
};

}  // namespace

// Killed at each of its file writes, a settings write leaves nothing in the
// system's temporary folder (no copy of the user's settings outside the
// program's folders), the old file whole, and beside it only what the next
// start removes.
TEST(SettingsWrite, AKilledWriteLeavesNoCopyOutsideAndNothingAfterTheNextStart)
{
    testutil::TempDir tmp;
    const QString systemTemp = tmp.path(QStringLiteral("systemp"));
    const QString folder = tmp.path(QStringLiteral("cfg"));
    ASSERT_TRUE(QDir().mkpath(systemTemp));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString store = folder + QStringLiteral("/registry.ini");
    const QByteArray old = "[Software%5Cqhyf]\nold=1\n";
    TempFolderScope scope(systemTemp);
    int killed = 0;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        writeFile(store, old);
        writeFile(folder + QStringLiteral("/.kssave~notes.backup"), "the user's");
        if (!testutil::killedAtWrite(k, [&] { settingsfile::setValue(store, QStringLiteral("Software\\qhyf/a"), 1); }))
            break;
        ++killed;
        EXPECT_EQ(entries(systemTemp), QStringList()) << "a copy left in the temporary folder";
        EXPECT_EQ(testutil::readAll(store), old);
        settingsfile::removeLeftovers(store);
        EXPECT_EQ(entries(folder), (QStringList{QStringLiteral(".kssave~notes.backup"), QStringLiteral("registry.ini"),
                                                QStringLiteral("registry.ini.lock")}))
            << "what the kill left is removed, the user's file kept";
        QFile::remove(store + QStringLiteral(".lock"));
    }
    EXPECT_EQ(killed, 2) << "the new text's own write, then the settings file's";
    // Unkilled, the value goes in and nothing is left beside it.
    EXPECT_TRUE(settingsfile::setValue(store, QStringLiteral("Software\\qhyf/a"), 1));
    EXPECT_EQ(settingsfile::value(store, QStringLiteral("Software\\qhyf/old")).toInt(), 1);
    EXPECT_EQ(settingsfile::value(store, QStringLiteral("Software\\qhyf/a")).toInt(), 1);
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral(".kssave~notes.backup"), QStringLiteral("registry.ini")}));
    EXPECT_EQ(entries(systemTemp), QStringList());
}

// A folder named as the writer names its work folder is judged from its
// whole listing before anything in it is touched: it goes only when every
// entry is a regular file a write leaves there (the staged copy, its lock,
// the writers' temporary files); holding anything else (a document, a copy
// of its own naming, a link, a folder), it is the user's and stays whole.
TEST(SettingsWrite, AFolderWithTheWritersNameGoesOnlyWhenAWriteLeftAllItHolds)
{
    const QStringList written{QStringLiteral("registry.ini"), QStringLiteral("registry.ini.lock"),
                              QStringLiteral("registry.ini.Ab12Cd"), QStringLiteral(".kssave~registry.ini.Xy98Zz")};
    struct Case {
        const char *what;
        QStringList files;
        const char *link;     // a link to a file outside, by this name
        const char *folder;   // a folder inside, by this name
        bool removed;
    };
    const Case cases[] = {
        {"what a killed write left", written, nullptr, nullptr, true},
        {"nothing yet", {}, nullptr, nullptr, true},
        {"the user's document beside the settings and an old copy",
         {QStringLiteral("registry.ini"), QStringLiteral("registry.ini.old"), QStringLiteral("important.doc")}, nullptr,
         nullptr, false},
        {"an old copy of the settings", {QStringLiteral("registry.ini"), QStringLiteral("registry.ini.old")}, nullptr,
         nullptr, false},
        {"a link by the staged copy's name", {QStringLiteral("registry.ini.lock")}, "registry.ini", nullptr, false},
        {"a folder by a temporary file's name", {QStringLiteral("registry.ini")}, nullptr, "registry.ini.Ab12Cd", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempDir tmp;
        const QString folder = tmp.path(QStringLiteral("cfg"));
        const QString work = folder + QStringLiteral("/.kssave~registry.ini.USERDR");
        ASSERT_TRUE(QDir().mkpath(work));
        for (const QString &f : c.files) writeFile(work + u'/' + f, "the bytes of " + f.toUtf8());
        writeFile(tmp.path(QStringLiteral("elsewhere")), "target");
        if (c.link) {
            ASSERT_TRUE(QFile::link(tmp.path(QStringLiteral("elsewhere")), work + u'/' + QLatin1String(c.link)));
        }
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(work + u'/' + QLatin1String(c.folder)));
        }
        const QStringList before = entries(work);

        settingsfile::removeLeftovers(folder + QStringLiteral("/registry.ini"));
        EXPECT_EQ(QFileInfo::exists(work), !c.removed);
        if (c.removed) continue;
        EXPECT_EQ(entries(work), before);
        for (const QString &f : c.files) EXPECT_EQ(testutil::readAll(work + u'/' + f), "the bytes of " + f.toUtf8()) << f.toStdString();
        EXPECT_EQ(testutil::readAll(tmp.path(QStringLiteral("elsewhere"))), QByteArray("target"));
    }
}

// A disk too full for the new text: told as such, not as a file that cannot
// be read.
TEST(SettingsWrite, AFailedPreparationIsLoggedByItsTrueCause)
{
    testutil::TempDir tmp;
    ReportCapture cap;
    const QString store = tmp.path(QStringLiteral("registry.ini"));
    const QByteArray old = "[x]\nb=" + QByteArray(100, '1') + "\n";
    writeFile(store, old);
    {
        testutil::FullDisk disk(16);
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(settingsfile::setValue(store, QStringLiteral("x/a"), 2));
    }
    const QStringList texts = settingsTexts(cap);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("磁盘已满"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("无法读取"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(store)) << texts[0].toStdString();
    EXPECT_EQ(testutil::readAll(store), old);
    EXPECT_EQ(entries(tmp.path()), QStringList{QStringLiteral("registry.ini")});
}

// A NUL in an INI file: QSettings would read the value cut there and write it
// back cut. The file is named as damaged and kept, read and write alike.
TEST(SettingsWrite, AFileHoldingANulIsRefusedNamedAndKept)
{
    testutil::TempDir tmp;
    ReportCapture cap;
    const QString store = tmp.path(QStringLiteral("settings.ini"));
    const QByteArray bytes("[report]\nserver=http://127.0.0.1:9\0/x\n", 38);
    writeFile(store, bytes);
    EXPECT_FALSE(settingsfile::value(store, QStringLiteral("report/server")).isValid());
    EXPECT_FALSE(settingsfile::setValue(store, QStringLiteral("report/other"), 1));
    const QStringList texts = settingsTexts(cap);
    ASSERT_EQ(texts.size(), 2);
    for (const QString &t : texts) {
        EXPECT_TRUE(t.startsWith(QStringLiteral("设置文件已损坏"))) << t.toStdString();
        EXPECT_TRUE(t.endsWith(store)) << t.toStdString();
    }
    EXPECT_EQ(testutil::readAll(store), bytes);
}

// A lock file past what a copy writes is no copy's lock, whatever its first
// line names (here this very running copy).
TEST(SingleInstanceLock, ALockFilePastTheLockSizeIsLeftOver)
{
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("ks.lock"));
    const QByteArray live = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                            + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
                            + QSysInfo::machineHostName().toUtf8() + '\n';
    writeFile(path, live);
    EXPECT_FALSE(SingleInstance::isStale(path)) << "a running copy's lock";
    writeFile(path, live + QByteArray(4096 - live.size(), '\n'));
    EXPECT_FALSE(SingleInstance::isStale(path)) << "4,096 bytes: still a lock";
    writeFile(path, live + QByteArray(4097 - live.size(), '\n'));
    EXPECT_TRUE(SingleInstance::isStale(path));
}
