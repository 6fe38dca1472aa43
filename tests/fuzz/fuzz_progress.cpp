// Progress files: the input, cut at NUL bytes, gives the files of ksdata in
// this order (a file the input does not give is missing):
//   favourites list, favourites flags, wrong-book list, wrong-book flags,
//   unit progress, paper history, paper 0's wrong questions.
// Then everything the program does with them: read, look up, flag, append,
// remove, update a unit's line, write and read back.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "session/progress.h"
#include "session/questionline.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kFiles[] = {filenum::kFavouriteList,  filenum::kFavouriteFlags,
                          filenum::kWrongBookList,  filenum::kWrongBookFlags,
                          filenum::kUnitProgress, filenum::kPaperHistory,
                          filenum::kPaperWrongPrefix + QStringLiteral("00")};
constexpr int kFileCount = int(std::size(kFiles));

// The line exactly as written (readList trims it).
QString rawFirstLine(const QString &path)
{
    return textfile::readFirstLine(path).value_or(QString());
}

// A file that is not there, or is text: the saves may write over it.
bool writable(const QString &path)
{
    const auto bytes = textfile::readBytes(path);
    return bytes ? textfile::isText(*bytes) : !QFileInfo::exists(path);
}

// Where a save keeps a damaged file: cleared before each save looks.
QString keptOf(const QString &path)
{
    return QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".kept1");
}

// A save of path, which may find it damaged: it always writes, and a
// damaged file's bytes are under its kept name afterwards.
template<typename Save>
void checkKept(const QString &path, Save save)
{
    QFile::remove(keptOf(path));
    const auto before = textfile::readBytes(path);
    const bool damaged = !writable(path);
    FUZZ_CHECK(save());
    FUZZ_CHECK(writable(path));
    if (damaged) FUZZ_CHECK(textfile::readBytes(keptOf(path)) == before);
    else FUZZ_CHECK(!QFileInfo::exists(keptOf(path)));
}

void checkFlags(const QString &list, const QString &flags)
{
    const int n = question::codeCount(list);
    FUZZ_CHECK(progress::padFlags(flags, list).size() == n);
    for (int q : {-1, 0, 1, 2, n, n + 1, int(flags.size()), int(flags.size()) + 3}) {
        const QString set = progress::setFlag(flags, q);
        if (q < 1) {
            FUZZ_CHECK(set == flags && !progress::flagIsSet(flags, q));
            continue;
        }
        FUZZ_CHECK(set.size() == std::max(int(flags.size()), q) && progress::flagIsSet(set, q));
        FUZZ_CHECK(!progress::flagIsSet(progress::setFlag(flags, q, u'F'), q));
    }
}

void exerciseList(const progress::ListFiles &files, const QStringList &extra)
{
    const progress::ListState s = progress::readList(files);
    const QStringList codes = question::codes(s.list);
    for (int k = 1; k <= codes.size() && k <= 64; ++k) {
        const int p = progress::position(s.list, codes.at(k - 1));
        FUZZ_CHECK(p >= 1 && p <= k && progress::contains(s.list, codes.at(k - 1)));
    }
    for (const QString &c : extra) progress::position(s.list, c);
    checkFlags(s.list, s.flags);

    // A list or flags file that is not text is kept byte for byte under
    // its kept name, and the save writes it afresh.
    for (const QString &path : {files.listPath, files.flagsPath}) QFile::remove(keptOf(path));
    const auto listBytes = textfile::readBytes(files.listPath);
    const auto flagsBytes = textfile::readBytes(files.flagsPath);
    const bool listDamaged = !writable(files.listPath), flagsDamaged = !writable(files.flagsPath);
    if (listDamaged || flagsDamaged) {
        FUZZ_CHECK(progress::appendCodes(files, extra));
        if (listDamaged) FUZZ_CHECK(textfile::readBytes(keptOf(files.listPath)) == listBytes);
        if (flagsDamaged) FUZZ_CHECK(textfile::readBytes(keptOf(files.flagsPath)) == flagsBytes);
        FUZZ_CHECK(writable(files.listPath) && writable(files.flagsPath));
        return;
    }
    // Appended codes are there afterwards, with exactly one flag each.
    FUZZ_CHECK(progress::appendCodes(files, extra));
    QString list = rawFirstLine(files.listPath);
    FUZZ_CHECK(list.size() % 4 == 0);
    FUZZ_CHECK(rawFirstLine(files.flagsPath).size() == question::codeCount(list));
    const progress::ListState after = progress::readList(files);
    // (A code the file's encoding cannot hold, such as a broken character,
    // comes back changed.)
    for (const QString &c : extra)
        if (c.size() == 4 && !c.contains(u' ') && textfile::decodeGbk(textfile::encodeGbk(c)) == c)
            FUZZ_CHECK(progress::contains(after.list, c));

    // Removed codes are gone, and the flags still match the list.
    QStringList gone = extra.mid(0, 1);
    if (!codes.isEmpty()) gone.append(codes.first());
    FUZZ_CHECK(progress::removeCodes(files, gone));
    list = rawFirstLine(files.listPath);
    for (const QString &c : question::codes(list)) FUZZ_CHECK(!gone.contains(c));
    FUZZ_CHECK(rawFirstLine(files.flagsPath).size() == question::codeCount(list));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    ModData::AppPath = fuzz::dir();
    const QString &app = ModData::AppPath;
    const QList<QByteArray> parts = fuzz::parts(in, kFileCount);
    for (int i = 0; i < kFileCount; ++i) {
        const QString name = QFileInfo(bankfiles::ksDataFile(ModData::AppPath, kFiles[i])).fileName();
        if (i < parts.size())
            fuzz::writeFile(QStringLiteral("ksdata/") + name, parts.at(i));
        else
            fuzz::removeFile(QStringLiteral("ksdata/") + name);
    }

    // Codes to add: the other list's own codes, good and bad ones.
    const QStringList extra = question::codes(progress::readList(progress::wrongBook(app)).list)
                              + QStringList{QStringLiteral("0101"), QStringLiteral("0101"),
                                            QStringLiteral("12"), QStringLiteral("12345")};
    exerciseList(progress::favourites(app), extra.mid(0, 40));
    exerciseList(progress::wrongBook(app), question::codes(progress::readOneLine(bankfiles::paperWrongFile(app, 0))).mid(0, 40));
    const progress::ListFiles book = progress::wrongBook(app);
    FUZZ_CHECK(progress::clearList(book));
    const progress::ListState cleared = progress::readList(book);
    FUZZ_CHECK(cleared.list.isEmpty() && cleared.flags.isEmpty());

    // Unit 0's first question learned: the file keeps a line for every unit
    // and every line it held; a damaged one is kept aside and written afresh.
    const QString unitFile = bankfiles::ksDataFile(app, filenum::kUnitProgress);
    const auto units = writable(unitFile) ? textfile::readLines(unitFile) : std::nullopt;
    const int unitCount = in.isEmpty() ? 0 : int(uint8_t(in.at(0))) % 31 - 1;
    checkKept(unitFile, [&] {
        return progress::updateUnitLine(app, 0, unitCount, [](const QString &line) { return progress::setFlag(line, 1); });
    });
    const auto written = textfile::readLines(unitFile);
    FUZZ_CHECK(written && !written->isEmpty() && progress::flagIsSet(written->first(), 1));
    FUZZ_CHECK(written->size() >= std::max({1, unitCount, int(units.value_or(QStringList()).size())}));

    progress::PaperHistory h = progress::PaperHistory::read(progress::PaperHistory::path(app));
    for (int slot = -1; slot <= progress::PaperHistory::kSlots + 1; ++slot) {
        for (int part = -1; part <= 3; ++part) {
            const bool inside = slot >= 0 && part >= 0 && part <= 2 && slot * 3 + part < progress::kHistoryLines;
            if (!inside) FUZZ_CHECK(h.line(slot, part).isEmpty());
        }
        h.recordScore(slot, 87.5);
        FUZZ_CHECK(!h.recordScore(slot, -1));
        h.setTime(slot, h.time(slot));
    }
    checkKept(progress::PaperHistory::path(app), [&] { return h.write(progress::PaperHistory::path(app)); });
    progress::PaperHistory::read(progress::PaperHistory::path(app));

    const QString wrong = progress::readPaperWrong(app, 0);
    FUZZ_CHECK(progress::readPaperWrong(app, -1).isEmpty() && progress::readPaperWrong(app, 100).isEmpty());
    checkKept(bankfiles::paperWrongFile(app, 0), [&] { return progress::writePaperWrong(app, 0, wrong); });
    return 0;
}
