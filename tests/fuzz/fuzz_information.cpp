// The module configuration and the information table: the input cut at NUL
// bytes gives ver.txt, the data folder's information file and its first-run
// flag (a file the input does not give is missing). Start-up reads them as
// readInfo does; the data folder stays inside the program folder, every
// entry is trimmed, the registry key is a plain name, and a first run's
// flag turns to "1".
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "platform/registry.h"
#include "shell/readinfo.h"

#include <QDir>

namespace {

void give(const QList<QByteArray> &parts, int i, const QString &path)
{
    const QString rel = QDir(fuzz::dir()).relativeFilePath(path);
    if (i < parts.size()) fuzz::writeFile(rel, parts.at(i));
    else fuzz::removeFile(rel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 3);
    errorhook::setReporter([](const QString &, int32_t, const QString &) {});
    registry::setStorePath(fuzz::dir() + QStringLiteral("/reg.ini"));
    ModData::AppPath = fuzz::dir() + QStringLiteral("/prog");
    give(parts, 0, bankfiles::verFile(ModData::AppPath));
    // The first reading names the data folder; the files there come next.
    readInfo();
    const QString app = QDir::cleanPath(ModData::AppPath) + u'/';
    FUZZ_CHECK(QDir::cleanPath(ModData::DataDir + u'/').startsWith(QDir::cleanPath(app)));
    give(parts, 1, bankfiles::makerInfoFile(ModData::DataDir));
    give(parts, 2, bankfiles::firstRunFile(ModData::DataDir));
    const auto flagBefore = textfile::readLines(bankfiles::firstRunFile(ModData::DataDir));
    readInfo();

    for (const QString &entry : ModData::MakerInfo) FUZZ_CHECK(!entry.startsWith(u' ') && !entry.endsWith(u' '));
    const QString key = readinfo::registryKeyName(ModData::MakerInfo[makerinfo::kRegistryKey]);
    FUZZ_CHECK(!key.isEmpty() && !key.contains(u'\\') && !key.contains(u'/') && key != u".." && key != u".");
    FUZZ_CHECK(readinfo::regValueSuffix(ModData::ModuleNo).size() == 2);
    readinfo::appTitle(ModData::MakerInfo, ModData::SubjectName);
    if (flagBefore && !flagBefore->isEmpty() && flagBefore->first() == u"0") {
        const auto flagAfter = textfile::readLines(bankfiles::firstRunFile(ModData::DataDir));
        FUZZ_CHECK(flagAfter && flagAfter->value(0) == u"1");
    }
    return 0;
}
