// The update list as the server sends it: any bytes, decoded as the update
// decodes them; its stamp, its entries and where each entry would be written.
#include "fuzzsupport.h"

#include "base/textfile.h"
#include "home/updaterules.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = textfile::decodeGbk(fuzz::bytes(data, size));

    if (const auto stamp = update::listStamp(text)) {
        FUZZ_CHECK(stamp->size() == 12 && stamp->startsWith(QStringLiteral("20")));
        for (QChar c : *stamp) FUZZ_CHECK(c >= u'0' && c <= u'9');
    }

    const QString app = fuzz::dir() + QStringLiteral("/app");
    const update::Places places{app, app + QStringLiteral("/data/"), app + QStringLiteral("/ks"), QString()};
    const update::Targets targets(places);
    const QStringList candidate = update::candidateFiles(app);
    const qsizetype lines = textfile::splitLines(text).size();
    int previousLine = 0;
    int walked = 0;
    for (const update::Entry &e : update::listEntries(text)) {
        FUZZ_CHECK(e.line > previousLine && e.line <= lines);
        previousLine = e.line;
        FUZZ_CHECK(e.remoteStamp.size() == 12 && !e.fileName.isEmpty());
        update::remoteName(e.fileName);
        if (++walked > 200) continue;   // the targets of a long list add nothing new

        const update::Target t = targets.of(e);
        if (t.refusal != update::Refusal::None) {
            FUZZ_CHECK(t.path.isEmpty());
            continue;
        }
        // The program file goes beside the program; every other accepted entry
        // is a plain, harmless name written straight into its folder.
        if (t.program) {
            FUZZ_CHECK(e.folder == update::Folder::Program && t.path == places.programFile + QStringLiteral("_bak"));
            continue;
        }
        const QString name = update::localName(e.fileName);
        FUZZ_CHECK(update::nameRefusal(name) == update::Refusal::None);
        FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")));
        FUZZ_CHECK(QFileInfo(t.path).fileName() == name);
        FUZZ_CHECK(QDir::cleanPath(QFileInfo(t.path).absolutePath()) == update::folderPath(e.folder, places));
        for (const QString &c : candidate) FUZZ_CHECK(QDir::cleanPath(c).compare(t.path, Qt::CaseInsensitive) != 0);
    }
    return 0;
}
