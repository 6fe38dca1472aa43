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

#include <filesystem>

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
    if (!window || !window->windowHandle()) return;
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
    QCoreApplication::processEvents();
}

void altF4(QWidget *window)
{
    if (!window) return;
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
        if (it->is_directory() ? from.filename() == ksdata.filename() : executable) continue;
        fs::copy(from, target / from.filename(), fs::copy_options::recursive, ec);
        if (ec) break;
    }
    if (!ec) fs::create_directories(ksdata, ec);
    if (ec && why) *why = QStringLiteral("cannot copy the sample bank into ") + to + QStringLiteral(": ") + QString::fromStdString(ec.message());
    return !ec;
}

}  // namespace testutil
