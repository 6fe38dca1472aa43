/*
 * Helpers shared by the test programs: file reading, the user's close requests delivered as the
 * platform would deliver them, copies of the generated sample bank, and the mapping of shift and
 * button numbers to Qt's values. SampleBankCopy::make copies the bank and records a stamp for each
 * folder and regular file. SampleBankCopy::restore then uses those stamps to copy back only what a
 * run changed, and it refreshes the stamps of what it copies. restore depends on the directory and
 * stamps that a successful make left.
 */
#include "testutil.h"

#include "base/bankfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#ifndef KS_TEST_CORE_ONLY
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#endif

#include <cerrno>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace testutil {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

#ifndef KS_TEST_CORE_ONLY
void closeRequest(QWidget *window)
{
    // A widget gets its native window only once shown; before that nothing is sent.
    if (!window || !window->windowHandle()) return;
    // Synchronous delivery handles the close before the call returns; processEvents then runs what
    // that close posted.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
    QCoreApplication::processEvents();
}

void altF4(QWidget *window)
{
    if (!window) return;
    // The keys go to the focused child when there is one, where real key events would land.
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::processEvents();
}
#endif

QString sampleBankDir()
{
    const QString env = qEnvironmentVariable("BANK_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() : env;
}

bool copySampleBank(const QString &to, QString *why)
{
    namespace fs = std::filesystem;
    const fs::path bank = QFile::encodeName(sampleBankDir()).toStdString();
    const fs::path target = QFile::encodeName(to).toStdString();
    // std::filesystem rather than QFile::copy, which syncs every file to disk:
    // thousands of syncs on a busy machine took longer than drawing the bank.
    std::error_code ec;
    // ver.txt marks a folder as holding a generated bank.
    if (!fs::exists(bank / "ver.txt", ec)) {
        if (why) *why = QStringLiteral("no sample bank in ") + sampleBankDir() + QStringLiteral(" (build the samplebank target)");
        return false;
    }
    // The user's progress of whoever ran the program there is no part of it.
    const fs::path ksdata = QFile::encodeName(QDir::cleanPath(bankfiles::ksDataDir(to))).toStdString();
    fs::create_directories(target, ec);
    for (auto it = fs::directory_iterator(bank, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path &from = it->path();
        const bool executable = (it->status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        // Folders are matched to ksdata by final name only, so a bank folder with that name is
        // never copied. Files are skipped when owner-executable.
        if (it->is_directory() ? from.filename() == ksdata.filename() : executable) continue;
        // Without an overwrite option, a file already at the target stops the copy with an error.
        fs::copy(from, target / from.filename(), fs::copy_options::recursive, ec);
        if (ec) break;
    }
    // ksdata is made afresh, empty, after the rest is copied.
    if (!ec) fs::create_directories(ksdata, ec);
    if (ec && why) *why = QStringLiteral("cannot copy the sample bank into ") + to + QStringLiteral(": ") + QString::fromStdString(ec.message());
    return !ec;
}

namespace {

// The relative name of the progress folder inside a copy of the bank.
std::string ksDataName(const QString &to)
{
    return QFile::encodeName(QDir(to).relativeFilePath(QDir::cleanPath(bankfiles::ksDataDir(to)))).toStdString();
}

// With folder "ksdata", both "ksdata" and "ksdata/p.txt" are inside, but "ksdata2" is not.
bool inFolder(const std::string &rel, const std::string &folder)
{
    return rel == folder || (rel.size() > folder.size() && rel.compare(0, folder.size(), folder) == 0 &&
                             rel[folder.size()] == '/');
}

}  // namespace

SampleBankCopy::Stamp SampleBankCopy::stampOf(const struct ::stat &st)
{
    // The inode catches a file replaced by a new one, the size and change time catch writes. The
    // change time is packed into nanoseconds as sec·10⁹+nsec.
    return {uint64_t(st.st_ino), int64_t(st.st_size), int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool SampleBankCopy::make(const QString &to, QString *why)
{
    namespace fs = std::filesystem;
    // Cleared first so that a failed copy leaves no stamps of an earlier copy.
    m_files.clear();
    if (!copySampleBank(to, why)) return false;
    m_dir = QFile::encodeName(to).toStdString();
    const std::string ksdata = ksDataName(to);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(m_dir).string();
        if (inFolder(rel, ksdata)) {
            // ksdata is neither recorded nor descended into; restore empties it wholesale.
            it.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        // lstat does not follow links; only folders and regular files are recorded, and folders
        // get the size −1 marker.
        if (S_ISDIR(st.st_mode)) m_files[rel] = Stamp{};
        else if (S_ISREG(st.st_mode)) m_files[rel] = stampOf(st);
    }
    if (ec && why) *why = QStringLiteral("cannot list the copy of the bank: ") + QString::fromStdString(ec.message());
    return !ec;
}

bool SampleBankCopy::restore(QString *why)
{
    namespace fs = std::filesystem;
    const QString to = QFile::decodeName(QByteArray::fromStdString(m_dir));
    const std::string ksdata = ksDataName(to);
    const fs::path bank = QFile::encodeName(sampleBankDir()).toStdString();
    std::error_code ec;
    // Progress written by the last run goes entirely, and an empty ksdata takes its place.
    fs::remove_all(fs::path(m_dir) / ksdata, ec);
    if (!ec) fs::create_directories(fs::path(m_dir) / ksdata, ec);

    // What is as it was stays; everything else goes.
    std::set<std::string> intact;
    std::vector<fs::path> gone;
    for (auto it = fs::recursive_directory_iterator(m_dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = it->path().lexically_relative(m_dir).string();
        struct stat st {};
        if (inFolder(rel, ksdata) || ::lstat(it->path().c_str(), &st) != 0) {
            it.disable_recursion_pending();
            continue;
        }
        const auto known = m_files.find(rel);
        const bool folder = S_ISDIR(st.st_mode);
        const Stamp now = folder ? Stamp{} : stampOf(st);
        // A recorded folder always matches Stamp{}, so it stays while its contents are judged one
        // by one. An entry that changed kind, stamp, or was never recorded is removed.
        if (known != m_files.end() && (folder || S_ISREG(st.st_mode)) && known->second == now) {
            intact.insert(rel);
            continue;
        }
        gone.push_back(it->path());
        // A folder being removed is removed whole, so its contents are not visited.
        if (folder) it.disable_recursion_pending();
    }
    // Removal waits until the walk is done, so the iterator never meets entries deleted under it.
    for (const fs::path &p : gone) {
        if (ec) break;
        fs::remove_all(p, ec);
    }

    // A folder sorts before what it holds, so it is there before its files.
    for (auto &[rel, stamp] : m_files) {
        if (ec) break;
        if (intact.count(rel)) continue;
        const fs::path target = fs::path(m_dir) / rel;
        if (stamp.size < 0) {
            // create_directory leaves an existing folder alone without error.
            fs::create_directory(target, ec);
            continue;
        }
        fs::copy_file(bank / rel, target, fs::copy_options::overwrite_existing, ec);
        struct stat st {};
        if (!ec && ::lstat(target.c_str(), &st) != 0) ec = std::error_code(errno, std::generic_category());
        // `stamp` refers into m_files, so the next restore compares against this fresh copy's
        // inode and change time, not against make's.
        if (!ec) stamp = stampOf(st);
    }
    if (ec && why) *why = QStringLiteral("cannot restore the copy of the bank: ") + QString::fromStdString(ec.message());
    return !ec;
}

Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers m;
    // Shift 5 = 1 + 4 gives Shift and Alt. Bits above 4 are ignored.
    if (shift & 1) m |= Qt::ShiftModifier;
    if (shift & 2) m |= Qt::ControlModifier;
    if (shift & 4) m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton buttonOf(int vbButton)
{
    // Only single buttons map; a combined number such as 3 gives no button.
    switch (vbButton) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

bool dropCapabilities(std::initializer_list<int> capabilities)
{
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // Version 3 reads two data words; a header pid of 0 means the calling thread.
    if (::syscall(SYS_capget, &head, data) != 0) return false;
    __u32 mask = ~0u;
    for (const int c : capabilities) mask &= ~(1u << c);
    for (auto &d : data) {
        d.effective &= mask;
        d.permitted &= mask;
        d.inheritable &= mask;
    }
    // False when the kernel refuses the new sets.
    return ::syscall(SYS_capset, &head, data) == 0;
}

}  // namespace testutil
