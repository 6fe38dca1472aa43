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

// Lines split at CRLF, CR or LF (a final line end starts no further line),
// at most maxLines of them, each kept up to kMaxCodedLineBytes; the rest of
// a longer line is read past, never held. *cut is set when a line was cut;
// *more when a further line starts after the last one kept, where reading stops.
textfile::ReadError readCappedLines(const QString &path, int maxLines, QList<QByteArray> *lines, bool *cut,
                                    bool *more)
{
    QFile file;
    if (const auto why = textfile::openForRead(file, path); why != textfile::ReadError::None) return why;
    QByteArray line;
    bool inLine = false;     // bytes (or an empty line's end) seen since the last line end
    bool afterCr = false;    // the last byte was a CR: an LF now ends nothing
    qint64 total = 0;
    while (!*more) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty()) break;
        total += chunk.size();
        if (total > textfile::kMaxReadBytes) return textfile::ReadError::Damaged;   // grew while read
        for (const char c : chunk) {
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            if (lines->size() >= maxLines) {
                *more = true;
                break;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                lines->append(line);
                line.clear();
                inLine = false;
                continue;
            }
            inLine = true;
            if (line.size() < kMaxCodedLineBytes)
                line.append(c);
            else
                *cut = true;
        }
    }
    if (file.error() != QFileDevice::NoError) return textfile::ReadError::Missing;
    if (inLine) lines->append(line);
    return textfile::ReadError::None;
}

}  // namespace

std::optional<QStringList> readCoded(const QString &path, int maxLines)
{
    QList<QByteArray> raw;
    bool cut = false;
    bool more = false;
    const textfile::ReadError why = readCappedLines(path, maxLines, &raw, &cut, &more);
    if (why != textfile::ReadError::None) {
        if (why == textfile::ReadError::Damaged)
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("文件已损坏: ") + path);
        else
            errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + path);
        return std::nullopt;
    }
    QStringList out;
    qint64 invalid = 0;
    for (const QByteArray &l : raw) {
        int bad = 0;
        out << codedline::decode(textfile::decodeGbk(l), &bad);
        invalid += bad;
    }
    // One report for the file, however many groups are bad.
    if (invalid > 0 || cut) {
        QString text = QStringLiteral("文件已损坏: ") + path;
        if (invalid > 0) text += QStringLiteral("（%1 个无效编码）").arg(invalid);
        if (cut) text += QStringLiteral("（行过长，只读前 %1 字节）").arg(kMaxCodedLineBytes);
        errorhook::raise(kTag, errorhook::kInvalidCall, text);
    }
    // Lines past the table have no entry to go to: one report for the file,
    // not one a line, so a long file neither is read to its end nor floods
    // the report server.
    if (more)
        errorhook::raise(kTag, errorhook::kSubscriptOutOfRange,
                         QStringLiteral("下标越界: %1 多于 %2 行，其后的行未用").arg(path).arg(maxLines));
    return out;
}

namespace {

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
        // The open fails, and so does the read of the file it did not open.
        errorhook::raise(kTag, errorhook::kFileNotFound, QStringLiteral("文件未找到: ") + flagPath);
        errorhook::raise(kTag, errorhook::kBadFileNumber, QStringLiteral("文件名或文件号错误: ") + flagPath);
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
