#include "testutil.h"

#include "base/bankfiles.h"
#include "base/codes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testutil {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool copySampleBank(const QString &programDir)
{
    const QString from = qEnvironmentVariable("BANK_DIR");
    if (from.isEmpty() || !QFileInfo(bankfiles::verFile(from)).isFile()) {
        ADD_FAILURE() << "BANK_DIR names no sample bank: " << from.toStdString();
        return false;
    }
    // The pictures folder's name as the program builds it, without its separator.
    const QString examData = QFileInfo(QDir::cleanPath(bankfiles::examDataDir(from))).fileName();
    const QString ksData = QFileInfo(QDir::cleanPath(bankfiles::ksDataDir(from))).fileName();
    if (!QDir().mkpath(bankfiles::ksDataDir(programDir))) return false;
    const QString banner = bankfiles::ksDataFile(from, filenum::kBanner);
    if (QFile::exists(banner) && !QFile::copy(banner, bankfiles::ksDataFile(programDir, filenum::kBanner))) return false;
    const auto copyFiles = [](const QDir &source, const QString &to) {
        if (!QDir().mkpath(to)) return false;
        // The build's programs sit beside the bank; they are no part of it.
        const auto files = source.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo &f : files)
            if (!f.isExecutable() && !QFile::copy(f.filePath(), to + u'/' + f.fileName())) return false;
        return true;
    };
    if (!copyFiles(QDir(from), programDir)) return false;
    const auto folders = QDir(from).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &d : folders) {
        const QString to = programDir + u'/' + d.fileName();
        if (d.fileName() == ksData) continue;
        const bool ok = d.fileName() == examData ? QFile::link(d.absoluteFilePath(), to)
                                                  : copyFiles(QDir(d.absoluteFilePath()), to);
        if (!ok) {
            ADD_FAILURE() << "cannot put the sample bank's " << d.fileName().toStdString() << " in " << to.toStdString();
            return false;
        }
    }
    return true;
}

}  // namespace testutil
