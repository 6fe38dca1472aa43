#pragma once
// The module configuration (ver.txt) and the program-information table
// MakerInfo, read once at start-up.

#include <QString>
#include <array>

namespace readinfo {

constexpr int kVerLines = 40;        // ver.txt lines 1..40 -> entries 1..40
constexpr int kInfoLines = 41;       // information file lines 1..41 -> entries 0..40
constexpr int kUnitNames = 21;       // ver.txt lines 5..25 -> units 0..20

// The built-in table (entries 0..38 filled, 39 and 40 empty).
const std::array<QString, 41> &makerInfoDefaults();

// File names in the data folder.
QString makerInfoFile();   // DataDir + "288901.mxy"
QString firstRunFile();    // DataDir + "288892.mxy"

// "ProPath"/"ProName" + the last two characters of "0" + moduleNo.
QString regValueSuffix(int moduleNo);

// The registry key name under Software: MakerInfo(15) when it is a plain
// name, else the built-in "qhyf" (reported under "readInfo").
QString registryKeyName(const QString &entry15);

}  // namespace readinfo

// Fills MakerInfo, SubjectName, ModuleTitle, DataDir, ModuleNo, the unit names
// and AppTitle from AppPath's ver.txt and the data folder's information file,
// and on a data folder's first run writes the two registry values. Failures
// are reported under "readInfo" and skipped.
void readInfo();
