// The journals start-up replays: the input cut at NUL bytes gives the
// favourites', the wrong-question book's and the saved papers' journals in
// ksdata (a journal the input does not give is missing). Whatever they say,
// each is gone afterwards, and no file a journal may not name is touched:
// the unit progress beside them, the configuration, a file outside.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "session/progress.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 3);
    const QString app = fuzz::dir() + QStringLiteral("/prog");
    const QString appRel = QStringLiteral("prog/");
    const QStringList journals{progress::journalPath(progress::favourites(app)),
                               progress::journalPath(progress::wrongBook(app)), progress::papersJournal(app)};
    for (int i = 0; i < journals.size(); ++i) {
        const QString rel = QDir(fuzz::dir()).relativeFilePath(journals.at(i));
        if (i < parts.size()) fuzz::writeFile(rel, parts.at(i));
        else fuzz::removeFile(rel);
    }
    // Files no journal may name, with bytes of their own.
    const QString unitProgress = bankfiles::ksDataFile(app, filenum::kUnitProgress);
    const QStringList untouchable{fuzz::writeFile(QDir(fuzz::dir()).relativeFilePath(unitProgress), "1100\r\n"),
                                  fuzz::writeFile(appRel + QStringLiteral("ver.txt"), "ver\r\n"),
                                  fuzz::writeFile(QStringLiteral("288862.mxy"), "outside\r\n")};
    QList<QByteArray> before;
    for (const QString &path : untouchable) before.append(contents(path));

    progress::recoverAtStartup(app);

    for (const QString &journal : journals) FUZZ_CHECK(!QFile::exists(journal));
    for (int i = 0; i < untouchable.size(); ++i) FUZZ_CHECK(contents(untouchable.at(i)) == before.at(i));
    // What a replay left reads as lists again.
    progress::readList(progress::favourites(app));
    progress::readList(progress::wrongBook(app));
    return 0;
}
