#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

class QWidget;
struct stat;

namespace testutil {

// A fresh folder for one test's files.
struct TempDir {
    QTemporaryDir dir;
    QString path(const QString &name = {}) const
    {
        return name.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + name;
    }
};

// Raw bytes of a file (empty when missing).
QByteArray readAll(const QString &path);

// The user's close request on a top-level window as the platform delivers it
// (the window manager's close box), then the events it queued. The window
// must have been shown.
void closeRequest(QWidget *window);
// The same by the keys Alt+F4 on the window, as they arrive without a
// window manager to take them. (Not in the tests of the layers without
// windows.)
void altF4(QWidget *window);

// The folder holding the sample bank the build generated: BANK_DIR (CTest
// sets it), else the test program's own folder, where the build writes it.
QString sampleBankDir();
// Copies the sample bank's own files (its folders and its non-executable
// files, not the programs beside them) into `to`, with an empty ksdata, so a
// test plays and writes on its copy and never on the build's. Cheaper by far
// than drawing the bank again. False, with the reason in `why`, on failure.
bool copySampleBank(const QString &to, QString *why = nullptr);

// One copy of the sample bank that a test plays run after run on. make()
// copies it as copySampleBank does and notes every file's stamp; restore()
// empties ksdata and copies again from the bank only what the last run
// replaced, removed, added or wrote to, a fraction of a whole copy.
class SampleBankCopy {
public:
    bool make(const QString &to, QString *why = nullptr);
    bool restore(QString *why = nullptr);

private:
    struct Stamp {
        uint64_t inode = 0;
        int64_t size = -1;
        int64_t changedNs = 0;   // the inode's change time: any write or replacement moves it
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(const struct ::stat &st);
    std::string m_dir;
    std::map<std::string, Stamp> m_files;   // relative path -> stamp; folders carry size -1
};

// The keys held for a shift state (the sum of 1 Shift, 2 Ctrl, 4 Alt).
Qt::KeyboardModifiers modifiersOf(int shift);
// The mouse button of a button number (1 left, 2 right, 4 middle; no button else).
Qt::MouseButton buttonOf(int vbButton);

// Drops the given capabilities (CAP_ numbers) from this thread's effective,
// permitted and inheritable sets; threads started later inherit that. Lets a
// suite run as root see what an ordinary user sees.
bool dropCapabilities(std::initializer_list<int> capabilities);

}  // namespace testutil
