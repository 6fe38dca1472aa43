#pragma once
// Where the files of a bank folder lie. Every function takes the folder it
// names a file in: the program folder (without a trailing separator) or the
// data folder (with one, as DataDir has it). The program passes its shared
// AppPath / DataDir; the bank generator passes the folder it builds.

#include <QString>

namespace bankfiles {

inline const QString kExtension = QStringLiteral(".mxy");

// folder + number + ".mxy"; the folder ends with a separator.
QString numberedFile(const QString &folder, const QString &number);

// --- Program folder ---
QString verFile(const QString &appPath);                               // ver.txt
QString dataDir(const QString &appPath, const QString &folderName);    // appPath/folderName/
QString examDataDir(const QString &appPath);                           // appPath/examdata/ (ribbon pictures)
QString ksDataDir(const QString &appPath);                             // appPath/ksdata/ (progress)

// --- Data folder ---
QString makerInfoFile(const QString &dataDir);
QString firstRunFile(const QString &dataDir);
QString moduleNoFile(const QString &dataDir);
QString bankVersionFile(const QString &dataDir);
QString paperTableFile(const QString &dataDir);
QString commonFile(const QString &dataDir);
// A set slot's steps file "2888" + the slot in two digits, and its question
// file "2888" + (slot + 50).
QString setStepFile(const QString &dataDir, int slot);
QString setTmFile(const QString &dataDir, int slot);
// Unit u's own bank files: those of slot 20 + u.
QString unitStepFile(const QString &dataDir, int unit);
QString unitTmFile(const QString &dataDir, int unit);

// A file of the running program's data folder (ModData::DataDir): what the
// windows load.
QString dataFile(const QString &number);

// --- Progress folder ksdata ---
QString ksDataFile(const QString &appPath, const QString &number);
// A paper slot's wrong questions: "1824" + two digits (slots 0-99); "" otherwise.
QString paperWrongFile(const QString &appPath, int slot);

}  // namespace bankfiles
