#include "shell/readinfo.h"

#include "platform/registry.h"
#include "shell/codedline.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "base/vbtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace readinfo {

namespace {

const QString kTag = QStringLiteral("readInfo");

std::array<QString, 41> buildDefaults()
{
    std::array<QString, 41> m;
    m[0] = QStringLiteral("青禾远帆");
    m[1] = QStringLiteral("https://www.qhyf.example/");
    m[2] = QStringLiteral("https://bbs.qhyf.example/");
    m[3] = QStringLiteral("https://im.qhyf.example/chat?to=800016801");
    m[4] = QStringLiteral("https://im.qhyf.example/chat?to=800016802");
    m[5] = QStringLiteral("https://pay.qhyf.example/");
    m[6] = QStringLiteral("https://shop.qhyf.example/");
    m[7] = QStringLiteral("青禾远帆教育科技有限公司");
    m[8] = QStringLiteral("青禾1");
    m[9] = QStringLiteral("计算机应用能力考试模拟练习系统");
    m[10] = QStringLiteral("400-860-2026");
    m[11] = QStringLiteral("800016801");
    m[12] = QStringLiteral("qhyf");
    m[13] = QStringLiteral("");
    m[14] = QStringLiteral("");
    m[15] = QStringLiteral("qhyf");
    m[16] = QStringLiteral("www.qhyf.example");
    m[26] = QStringLiteral("2015");
    m[29] = QStringLiteral("&H666666");
    m[30] = QStringLiteral("240");
    m[31] = QStringLiteral("5040");
    m[32] = QStringLiteral("7440");
    m[33] = QStringLiteral("9930");
    m[34] = QStringLiteral("2");
    return m;
}

// Decoded lines of a coded file, at most maxLines; nullopt (reported) when
// the file cannot be read.
std::optional<QStringList> readCoded(const QString &path, int maxLines)
{
    textfile::ReadError why;
    auto lines = textfile::readLines(path, &why);
    if (!lines) {
        if (why == textfile::ReadError::Damaged)
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("文件已损坏: ") + path);
        else
            errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + path);
        return std::nullopt;
    }
    QStringList out;
    for (const QString &l : *lines) {
        if (out.size() >= maxLines) break;   // later lines have no entry to go to
        out << codedline::decode(l, kTag);
    }
    return out;
}

// A folder name from outside: no separators, no "." or "..".
bool plainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\'));
}

QString programName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("ksexcel");
}

}  // namespace

const std::array<QString, 41> &makerInfoDefaults()
{
    static const std::array<QString, 41> d = buildDefaults();
    return d;
}

QString makerInfoFile() { return ModData::DataDir + QStringLiteral("288901.mxy"); }
QString firstRunFile() { return ModData::DataDir + QStringLiteral("288892.mxy"); }

QString regValueSuffix(int moduleNo)
{
    return (QStringLiteral("0") + QString::number(moduleNo)).right(2);
}

QString registryKeyName(const QString &entry15)
{
    if (plainName(entry15)) return entry15;
    errorhook::raise(kTag, errorhook::kInvalidCall,
                     QStringLiteral("注册表项名无效: ") + entry15);
    return makerInfoDefaults()[15];
}

}  // namespace readinfo

void readInfo()
{
    using namespace ModData;
    using namespace readinfo;

    // Built-in table.
    const auto &defaults = makerInfoDefaults();
    for (int i = 0; i < kMakerInfo; ++i) MakerInfo[i] = defaults[i];

    // ver.txt into entries 1..
    if (auto ver = readCoded(AppPath + QStringLiteral("/ver.txt"), kVerLines)) {
        for (int i = 0; i < ver->size(); ++i) MakerInfo[i + 1] = ver->at(i);
    }

    // Module values.
    const auto no = vb::CInt(vb::Val(MakerInfo[4]));
    if (!no) errorhook::raise(kTag, errorhook::kOverflow, QStringLiteral("溢出"));
    ModuleNo = no.value_or(0);
    SubjectName = vb::Trim(MakerInfo[1]);
    ModuleTitle = vb::Trim(MakerInfo[2]);
    const QString folder = vb::Trim(MakerInfo[3]);
    if (plainName(folder)) {
        DataDir = AppPath + QLatin1Char('/') + folder + QLatin1Char('/');
    } else {
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("数据文件夹名无效: ") + folder);
        DataDir = AppPath + QLatin1Char('/');
    }
    for (int u = 0; u < kUnitNames; ++u) UnitTable[u][1] = vb::Trim(MakerInfo[u + 5]);

    // Information file into entries 0..; a present line replaces even when empty.
    if (auto info = readCoded(makerInfoFile(), kInfoLines)) {
        for (int i = 0; i < info->size(); ++i) MakerInfo[i] = info->at(i);
    }

    // Trim, application title.
    for (auto &e : MakerInfo) e = vb::Trim(e);
    AppTitle = MakerInfo[0] + MakerInfo[9] + QStringLiteral("——") + SubjectName + QStringLiteral("模块");

    // First run of this data folder?
    const QString flagPath = firstRunFile();
    if (!QFile::exists(flagPath)) {
        errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + flagPath);
        return;
    }
    textfile::ReadError flagError;   // asked for: damaged or not, one report below
    const auto flagLines = textfile::readLines(flagPath, &flagError);
    if (!flagLines) {
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("路径/文件访问错误: ") + flagPath);
        return;
    }
    if (flagLines->isEmpty() || flagLines->first() != u"0") return;

    // Registry values (their status is not checked), then the flag to "1".
    const QString key = QStringLiteral("Software\\") + registryKeyName(MakerInfo[15]);
    const QString nn = regValueSuffix(ModuleNo);
    QVariant path = AppPath + QString(72, QLatin1Char('*'));
    QVariant name = programName() + QString(36, QLatin1Char('*'));
    int32_t count = 0;
    WriteRegValue(registry::HKEY_CURRENT_USER_, key, QStringLiteral("ProPath") + nn, registry::REG_SZ_, path, count);
    count = 0;
    WriteRegValue(registry::HKEY_CURRENT_USER_, key, QStringLiteral("ProName") + nn, registry::REG_SZ_, name, count);
    if (!textfile::writeLines(flagPath, {QStringLiteral("1")}))
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("路径/文件访问错误: ") + flagPath);
}
