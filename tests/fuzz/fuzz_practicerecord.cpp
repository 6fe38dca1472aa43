// The records start-up applies: the input cut at NUL bytes gives the record
// the version before this one kept (288897), the paper record, the bank's
// units (one byte each for a unit's question count; the sample bank's six
// units when not given) and a numbered record of changes (288897-0001); a
// record the input does not give is missing. Whatever they hold: a record
// either goes (applied) or is kept aside byte for byte, never lost and never
// half applied; what was saved reads back; no file a record may not name is
// touched.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "session/practicerecord.h"
#include "session/progress.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <vector>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool exists(const QString &path)
{
    return QFile::exists(path);
}

// A record written from the input: kept aside as it was, or applied and gone.
void checkRecord(const QString &file, const QByteArray &bytes)
{
    const QString aside = file.chopped(4) + QStringLiteral(".kept1");
    if (exists(aside)) {
        FUZZ_CHECK(contents(aside) == bytes);
        FUZZ_CHECK(!exists(file));
    } else {
        FUZZ_CHECK(practicerecord::parse(bytes) || practicerecord::parseRecord(bytes));
        FUZZ_CHECK(!exists(file));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 4);
    const QString app = fuzz::dir() + QStringLiteral("/prog");
    QDir(bankfiles::ksDataDir(app)).removeRecursively();
    std::vector<int> units{12, 13, 12, 15, 10, 12};
    if (parts.size() > 2) {
        units.clear();
        for (char c : parts.at(2).left(30)) units.push_back(static_cast<unsigned char>(c) % 100);
    }

    const QString legacy = practicerecord::path(app);
    const QString numbered = practicerecord::recordPath(app, 1);
    const QString paper = practicerecord::paperPath(app);
    const auto rel = [](const QString &path) { return QDir(fuzz::dir()).relativeFilePath(path); };
    const QString ksRel = rel(bankfiles::ksDataDir(app)) + u'/';
    if (parts.size() > 0) fuzz::writeFile(rel(legacy), parts.at(0));
    if (parts.size() > 1) fuzz::writeFile(rel(paper), parts.at(1));
    if (parts.size() > 3) fuzz::writeFile(rel(numbered), parts.at(3));
    // Files no record may name, with bytes of their own.
    const QStringList untouchable{fuzz::writeFile(QStringLiteral("prog/ver.txt"), "ver\r\n"),
                                  fuzz::writeFile(QStringLiteral("288893.mxy"), "outside\r\n"),
                                  fuzz::writeFile(ksRel + QStringLiteral("288892.mxy"), "history\r\n")};
    QList<QByteArray> before;
    for (const QString &path : untouchable) before.append(contents(path));

    // What the records say, as the start reads them: each reads back as written.
    for (int part : {0, 3}) {
        if (parts.size() <= part) continue;
        if (const auto changes = practicerecord::parse(parts.at(part)))
            FUZZ_CHECK(practicerecord::parse(practicerecord::bytesOf(*changes)) == changes);
        if (const auto record = practicerecord::parseRecord(parts.at(part))) {
            FUZZ_CHECK(!record->codes.empty() && record->codes.size() == record->states.size());
            FUZZ_CHECK(practicerecord::parseRecord(practicerecord::bytesOf(*record)) == record);
        }
    }

    practicerecord::recoverAtStartup(app, units);

    if (parts.size() > 0) checkRecord(legacy, parts.at(0));
    if (parts.size() > 3) checkRecord(numbered, parts.at(3));
    if (parts.size() > 1) {
        // A paper record is only told of: gone, or kept aside when it is none.
        FUZZ_CHECK(!exists(paper));
        const QString aside = paper.chopped(4) + QStringLiteral(".kept1");
        if (exists(aside)) FUZZ_CHECK(contents(aside) == parts.at(1));
    }
    for (int i = 0; i < untouchable.size(); ++i) FUZZ_CHECK(contents(untouchable.at(i)) == before.at(i));
    // What a replay saved reads as progress again.
    progress::readList(progress::favourites(app));
    progress::readList(progress::wrongBook(app));
    return 0;
}
