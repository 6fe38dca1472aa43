#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// Puts the sample bank the build wrote (the folder BANK_DIR names) under
// programDir, far quicker than drawing it again: the program folder's files
// and the data folder are copied, since a session writes its set files and
// progress there; the ribbon pictures, only ever read, are linked. The
// progress folder gets the bank's sample banner only, not what a run of the
// program left there. False (and a message) when it cannot.
bool copySampleBank(const QString &programDir);

}  // namespace testutil
