/*
 * Checks and reads a paper's line of question codes. accept tests a line against the paper table's
 * unit and question counts, and read takes the line from the paper table or from the saved random
 * papers before passing it to accept.
 */
#include "session/paperline.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"

namespace paperline {

std::optional<QString> accept(const QString &line, const PaperTable &table)
{
    const QString codes = vb::Trim(line);
    // After trimming, 160 digits are needed; any other length, or any non-digit, refuses the line.
    if (codes.size() != kCodes * 4) return std::nullopt;
    for (QChar c : codes)
        if (c < u'0' || c > u'9') return std::nullopt;
    for (int k = 0; k < kCodes; ++k) {
        const int unit = codes.mid(k * 4, 2).toInt();
        const int question = codes.mid(k * 4 + 2, 2).toInt();
        if (unit >= table.unitCount || unit >= setslot::kMaxUnits || question > table.unitQuestionCount(unit))
            return std::nullopt;
    }
    return codes;
}

std::optional<QString> read(const QString &dataDir, const QString &appPath, int row)
{
    if (row < 0 || row >= kRows) return std::nullopt;
    const PaperTable table = PaperTable::read(bankfiles::paperTableFile(dataDir));
    QString line;
    if (row < kFixedRows) {
        if (row >= table.paperCount) return std::nullopt;
        line = table.paperCodes(row);
    } else {
        const auto lines = textfile::readLines(bankfiles::ksDataFile(appPath, filenum::kRandomPapers));
        const int k = randomNumber(row);
        // randomNumber gives 1 for row 20, so row 29 needs at least 10 lines in the file.
        if (!lines || k > lines->size()) return std::nullopt;
        line = lines->at(k - 1);
    }
    return accept(line, table);
}

}  // namespace paperline
