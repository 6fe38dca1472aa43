// The saved random papers: any bytes as their file in ksdata, read as the
// paper page counts them, then a new paper saved over them.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "session/progress.h"
#include "session/randompapers.h"

#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString app = fuzz::dir();
    const QString path = bankfiles::ksDataFile(app, filenum::kRandomPapers);
    const QString ks = path.mid(app.size() + 1);
    // Each input starts from no history and no papers' journal.
    for (const QString &f : {progress::PaperHistory::path(app), progress::papersJournal(app)})
        fuzz::removeFile(f.mid(app.size() + 1));
    fuzz::writeFile(ks, fuzz::bytes(data, size));

    textfile::ReadError error = textfile::ReadError::None;
    const auto lines = textfile::readTextLines(path, &error);
    const QStringList papers = progress::readRandomPapers(app);
    // The leading non-empty lines among the first 15, as they stand.
    FUZZ_CHECK(papers.size() <= 15);
    if (!lines) {
        FUZZ_CHECK(papers.isEmpty());
    } else {
        FUZZ_CHECK(papers == lines->mid(0, papers.size()));
        for (const QString &p : papers) FUZZ_CHECK(!vb::Trim(p).isEmpty());
        if (papers.size() < 15 && papers.size() < lines->size())
            FUZZ_CHECK(vb::Trim(lines->at(papers.size())).isEmpty());
    }

    // A readable file takes a new paper at its head and keeps ten at most;
    // a damaged one is kept byte for byte under its kept name and the new
    // paper is saved afresh.
    const QString kept = QFileInfo(path).path() + QStringLiteral("/288891.kept1");
    QFile::remove(kept);
    const auto before = textfile::readBytes(path);
    const QString codes = QStringLiteral("0101 0102 0103");
    FUZZ_CHECK(progress::addRandomPaper(app, codes, QStringLiteral("2024-01-01")));
    const QStringList after = progress::readRandomPapers(app);
    FUZZ_CHECK(!after.isEmpty() && after.first() == codes);
    if (error != textfile::ReadError::Damaged) {
        FUZZ_CHECK(after.size() == std::min<qsizetype>(10, papers.size() + 1));
        FUZZ_CHECK(!QFileInfo::exists(kept));
    } else {
        FUZZ_CHECK(after.size() == 1 && textfile::readBytes(kept) == before);
    }
    return 0;
}
