#include "shell/readinfo.h"

#include "platform/registry.h"
#include "shell/codedline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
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

MakerInfoTable buildDefaults()
{
    using namespace makerinfo;
    MakerInfoTable m;
    m[kBrand] = QStringLiteral("青禾远帆");
    m[kWebAddress] = QStringLiteral("https://www.qhyf.example/");
    m[kSecondWebAddress] = QStringLiteral("https://bbs.qhyf.example/");
    m[kChatLink] = QStringLiteral("https://im.qhyf.example/chat?to=800016801");
    m[kSecondChatLink] = QStringLiteral("https://im.qhyf.example/chat?to=800016802");
    m[kPaymentAddress] = QStringLiteral("https://pay.qhyf.example/");
    m[kShopAddress] = QStringLiteral("https://shop.qhyf.example/");
    m[kCompany] = QStringLiteral("青禾远帆教育科技有限公司");
    m[kCandidateName] = QStringLiteral("青禾1");
    m[kLongTitle] = QStringLiteral("计算机应用能力考试模拟练习系统");
    m[kServicePhone] = QStringLiteral("400-860-2026");
    m[kServiceChat] = QStringLiteral("800016801");
    m[kBannerTag] = QStringLiteral("qhyf");
    m[kRegistryKey] = QStringLiteral("qhyf");
    m[kWebHost] = QStringLiteral("www.qhyf.example");
    m[kLinkSwitch] = QStringLiteral("2015");
    m[kInfoLabelColour] = QStringLiteral("&H666666");
    m[kFirstInfoLabelLeft] = QStringLiteral("240");
    m[kFirstInfoLabelLeft + 1] = QStringLiteral("5040");
    m[kFirstInfoLabelLeft + 2] = QStringLiteral("7440");
    m[kFirstInfoLabelLeft + 3] = QStringLiteral("9930");
    m[kHomeButtonLayout] = QStringLiteral("2");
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

const MakerInfoTable &makerInfoDefaults()
{
    static const MakerInfoTable d = buildDefaults();
    return d;
}

QString appTitle(const MakerInfoTable &info, const QString &subjectName)
{
    return info[makerinfo::kBrand] + info[makerinfo::kLongTitle] + QStringLiteral("——") + subjectName
           + QStringLiteral("模块");
}

QString regValueSuffix(int moduleNo)
{
    return (QStringLiteral("0") + QString::number(moduleNo)).right(2);
}

QString registryKeyName(const QString &keyEntry)
{
    if (plainName(keyEntry)) return keyEntry;
    errorhook::raise(kTag, errorhook::kInvalidCall,
                     QStringLiteral("注册表项名无效: ") + keyEntry);
    return makerInfoDefaults()[makerinfo::kRegistryKey];
}

}  // namespace readinfo

void readInfo()
{
    using namespace ModData;
    using namespace readinfo;

    // Built-in table.
    const auto &defaults = makerInfoDefaults();
    for (int i = 0; i < kMakerInfo; ++i) MakerInfo[i] = defaults[i];

    // ver.txt line k into entry k.
    if (auto ver = readCoded(bankfiles::verFile(AppPath), kVerLines)) {
        for (int i = 0; i < ver->size(); ++i) MakerInfo[i + 1] = ver->at(i);
    }

    // Module values.
    const auto no = vb::CInt(vb::Val(MakerInfo[makerinfo::kVerModuleNo]));
    if (!no) errorhook::raise(kTag, errorhook::kOverflow, QStringLiteral("溢出"));
    ModuleNo = no.value_or(0);
    SubjectName = vb::Trim(MakerInfo[makerinfo::kVerSubject]);
    ModuleTitle = vb::Trim(MakerInfo[makerinfo::kVerModuleTitle]);
    const QString folder = vb::Trim(MakerInfo[makerinfo::kVerDataFolder]);
    if (plainName(folder)) {
        DataDir = bankfiles::dataDir(AppPath, folder);
    } else {
        errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("数据文件夹名无效: ") + folder);
        DataDir = AppPath + QLatin1Char('/');
    }
    for (int u = 0; u < kUnitNames; ++u) UnitTable[u][1] = vb::Trim(MakerInfo[makerinfo::kVerFirstUnit + u]);

    // Information file line k into entry k - 1; a present line replaces even when empty.
    if (auto info = readCoded(bankfiles::makerInfoFile(DataDir), kInfoLines)) {
        for (int i = 0; i < info->size(); ++i) MakerInfo[i] = info->at(i);
    }

    // Trim, application title.
    for (auto &e : MakerInfo) e = vb::Trim(e);
    AppTitle = appTitle(MakerInfo, SubjectName);

    // First run of this data folder?
    const QString flagPath = bankfiles::firstRunFile(DataDir);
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
    const QString key = QStringLiteral("Software\\") + registryKeyName(MakerInfo[makerinfo::kRegistryKey]);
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
