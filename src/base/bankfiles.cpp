/*
 * Builds the paths of the bank's files, each one a folder, a number and the common extension, with
 * the data folders under the program folder. A set slot has two files: the step file names the
 * slot with slotText's padding, and the question file names the slot plus an offset, unpadded.
 * Units are slots counted from the first unit's. dataFile takes its folder from ModData::DataDir
 * at call time, so that must be set first.
 */
#include "base/bankfiles.h"

#include "base/moddata.h"

#include "base/codes.h"

namespace bankfiles {

namespace {

// Slots below 10 get a leading "0"; the others stand as they are.
QString slotText(int slot)
{
    // For example, 3 gives "03", 12 gives "12" and -1 gives "-1".
    return slot >= 0 && slot < 10 ? QStringLiteral("0") + QString::number(slot) : QString::number(slot);
}

}  // namespace

QString numberedFile(const QString &folder, const QString &number)
{
    // Nothing goes between folder and number, so folder must end in a separator, as the folders
    // built below do.
    return folder + number + kExtension;
}

QString verFile(const QString &appPath) { return appPath + QStringLiteral("/ver.txt"); }

QString dataDir(const QString &appPath, const QString &folderName)
{
    return appPath + QLatin1Char('/') + folderName + QLatin1Char('/');
}

QString examDataDir(const QString &appPath) { return appPath + QStringLiteral("/examdata/"); }
QString ksDataDir(const QString &appPath) { return appPath + QStringLiteral("/ksdata/"); }

QString makerInfoFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kMakerInfo); }
QString firstRunFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kFirstRun); }
QString moduleNoFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kModuleNo); }
QString bankVersionFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kBankVersion); }
QString paperTableFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kPaperTable); }
QString commonFile(const QString &dataDir) { return numberedFile(dataDir, filenum::kCommonFile); }

QString setStepFile(const QString &dataDir, int slot)
{
    return numberedFile(dataDir, filenum::kSetFilePrefix + slotText(slot));
}

QString setTmFile(const QString &dataDir, int slot)
{
    return numberedFile(dataDir, filenum::kSetFilePrefix + QString::number(slot + setslot::kQuestionFileOffset));
}

QString unitStepFile(const QString &dataDir, int unit)
{
    return setStepFile(dataDir, setslot::kFirstUnit + unit);
}

QString unitTmFile(const QString &dataDir, int unit)
{
    return setTmFile(dataDir, setslot::kFirstUnit + unit);
}

QString dataFile(const QString &number)
{
    return numberedFile(ModData::DataDir, number);
}

QString ksDataFile(const QString &appPath, const QString &number)
{
    return numberedFile(ksDataDir(appPath), number);
}

QString paperWrongFile(const QString &appPath, int slot)
{
    // Slots outside 0..99 give an empty path; the others are padded to two digits, 5 giving "05".
    if (slot < 0 || slot > 99) return {};
    return ksDataFile(appPath, filenum::kPaperWrongPrefix + QString::number(slot).rightJustified(2, u'0'));
}

}  // namespace bankfiles
