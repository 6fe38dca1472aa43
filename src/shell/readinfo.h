#pragma once
// The module configuration (ver.txt) and the program-information table
// MakerInfo, read once at start-up.

#include "base/moddata.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace readinfo {

using MakerInfoTable = std::array<QString, ModData::kMakerInfo>;

constexpr int kVerLines = 40;        // ver.txt lines 1..40 -> entries 1..40
constexpr int kInfoLines = 41;       // information file lines 1..41 -> entries 0..40
constexpr int kUnitNames = 21;       // ver.txt lines 5..25 -> units 0..20

// The longest coded line read: a real entry is a short text of at most a
// few hundred characters, six bytes each. The rest of a longer line is
// skipped and the file reported as damaged.
constexpr qsizetype kMaxCodedLineBytes = 64 * 1024;

// The decoded lines of a coded file, at most maxLines, each line cut at
// kMaxCodedLineBytes. A file that cannot be read gives nullopt; a file with
// invalid groups or a cut line is decoded all the same. Either is reported
// once under "readInfo", whatever the number of bad groups; so is a file
// with more than maxLines lines, whose further lines are not read.
std::optional<QStringList> readCoded(const QString &path, int maxLines);

// The built-in table (entries 0..38 filled, 39 and 40 empty).
const MakerInfoTable &makerInfoDefaults();

// The application title: brand + long title + "——" + subject + "模块".
QString appTitle(const MakerInfoTable &info, const QString &subjectName);

// "ProPath"/"ProName" + the last two characters of "0" + moduleNo.
QString regValueSuffix(int moduleNo);

// The registry key name under Software: the table's key entry when it is a
// plain name, else the built-in "qhyf" (reported under "readInfo").
QString registryKeyName(const QString &keyEntry);

}  // namespace readinfo

// Fills MakerInfo, SubjectName, ModuleTitle, DataDir, ModuleNo, the unit names
// and AppTitle from AppPath's ver.txt and the data folder's information file,
// and on a data folder's first run writes the two registry values. Failures
// are reported under "readInfo" and skipped.
void readInfo();
