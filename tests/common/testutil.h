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

}  // namespace testutil
