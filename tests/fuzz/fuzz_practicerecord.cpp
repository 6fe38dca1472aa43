// The practice and paper records start-up replays: the input cut at NUL
// bytes gives the practice record and the paper record in ksdata (a record
// the input does not give is missing) and the bank's units, one byte each
// for a unit's question count (the sample bank's six units when not given).
// Whatever they hold: a record either goes (saved or told) or is kept aside
// byte for byte, never lost and never half applied; what was saved reads
// back; no file a record may not name is touched.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 3);
    const QString app = fuzz::dir() + QStringLiteral("/prog");
    QDir(bankfiles::ksDataDir(app)).removeRecursively();
    std::vector<int> units{12, 13, 12, 15, 10, 12};
    if (parts.size() > 2) {
        units.clear();
        for (char c : parts.at(2).left(30)) units.push_back(static_cast<unsigned char>(c) % 100);
    }

    const QString practice = practicerecord::path(app);
    const QString paper = practicerecord::paperPath(app);
    const QString ksRel = QDir(fuzz::dir()).relativeFilePath(bankfiles::ksDataDir(app)) + u'/';
    if (parts.size() > 0) fuzz::writeFile(QDir(fuzz::dir()).relativeFilePath(practice), parts.at(0));
    if (parts.size() > 1) fuzz::writeFile(QDir(fuzz::dir()).relativeFilePath(paper), parts.at(1));
    // Files no record may name, with bytes of their own.
    const QStringList untouchable{fuzz::writeFile(QStringLiteral("prog/ver.txt"), "ver\r\n"),
                                  fuzz::writeFile(QStringLiteral("288893.mxy"), "outside\r\n"),
                                  fuzz::writeFile(ksRel + QStringLiteral("288892.mxy"), "history\r\n")};
    QList<QByteArray> before;
    for (const QString &path : untouchable) before.append(contents(path));

    // What the record says, as the start reads it.
    std::optional<practicerecord::Record> record;
    if (!parts.isEmpty()) record = practicerecord::parse(parts.at(0));
    if (record) {
        FUZZ_CHECK(!record->codes.empty() && record->codes.size() == record->states.size());
        FUZZ_CHECK(practicerecord::parse(practicerecord::bytesOf(*record)) == record);
    }

    practicerecord::recoverAtStartup(app, units);

    if (!parts.isEmpty()) {
        // Not applied: kept aside as it was. Applied: gone, or left for the
        // next start as it was when a save failed.
        const QString aside = practice.chopped(4) + QStringLiteral(".kept1");
        if (exists(aside)) {
            FUZZ_CHECK(contents(aside) == parts.at(0));
            FUZZ_CHECK(!exists(practice));
        } else {
            FUZZ_CHECK(record.has_value());
            if (exists(practice)) FUZZ_CHECK(contents(practice) == parts.at(0));
        }
    }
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
