// The dialog tab-strip table (288906), the answer box's font and colour
// table (288905) and a step's text format field: the input cut at NUL bytes
// gives them in this order (a table the input does not give is missing).
// Every row, tab, letter, colour and format digit is read as the workspace
// reads them.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "workspace/fontcolortable.h"
#include "workspace/tabstriptable.h"

// The input, cut at NUL bytes into at most three parts, gives the tab-strip table, the font and
// colour table and the text format field, in that order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QList<QByteArray> parts = fuzz::parts(fuzz::bytes(data, size), 3);
    const QString dir = fuzz::dir() + QLatin1Char('/');
    const QString tabName = filenum::kTabStripTable + bankfiles::kExtension;
    const QString fontName = filenum::kFontColourTable + bankfiles::kExtension;
    const QString tabPath = dir + tabName;
    const QString fontPath = dir + fontName;
    // A table the input lacks is removed, so a file left by an earlier input is never read as this
    // one's.
    if (parts.size() > 0) fuzz::writeFile(tabName, parts.at(0));
    else fuzz::removeFile(tabName);
    if (parts.size() > 1) fuzz::writeFile(fontName, parts.at(1));
    else fuzz::removeFile(fontName);

    const TabStripTable tabs = TabStripTable::read(tabPath);
    FUZZ_CHECK(tabs.rowCount() >= 0 && tabs.rowCount() <= TabStripTable::kRows);
    for (int r = -1; r <= TabStripTable::kRows; ++r) {
        const auto row = tabs.row(r);
        // A row is present exactly for indices 0 up to rowCount - 1; -1 and kRows test both ends.
        FUZZ_CHECK(row.has_value() == (r >= 0 && r < tabs.rowCount()));
        if (r >= 0 && r < TabStripTable::kRows) {
            // Row r answers to the letter 'A' + r: row 0 is A, row 2 is C, and a lookup by letter
            // finds a row exactly when one by index does.
            const QString letter(QChar(u'A' + r));
            FUZZ_CHECK(tabs.rowByLetter(letter).has_value() == row.has_value());
        }
        if (!row) continue;
        FUZZ_CHECK(row->tabCount() >= 0 && row->tabCount() <= 13);
        // Tabs are numbered 1..13; k = 0 and k = 14 fall outside and give an empty picture and
        // zero width.
        for (int k = 0; k <= 14; ++k) {
            FUZZ_CHECK(row->pictureId(k).size() <= 6);
            if (k < 1 || k > 13) FUZZ_CHECK(row->pictureId(k).isEmpty() && row->tabWidth(k) == 0);
            else FUZZ_CHECK(row->tabWidth(k) >= 0);
            row->tabLeft(k);
        }
    }
    // An empty name, a lower-case letter, V, two letters and a non-ASCII letter never name a row.
    for (const char *letter : {"", "a", "V", "AB", "\xc3\x81"}) FUZZ_CHECK(!tabs.rowByLetter(QString::fromUtf8(letter)));

    const fontcolor::FontColorTable fonts = fontcolor::FontColorTable::read(fontPath);
    const auto inRange = [](const fontcolor::Rgb &c) {
        return c.red >= 0 && c.red <= 255 && c.green >= 0 && c.green <= 255 && c.blue >= 0 && c.blue <= 255;
    };
    for (int r = -1; r <= fontcolor::kRows; ++r) {
        // Rows outside 0..kRows - 1 read as empty, and a colour stays within 0..255 per channel
        // for any row index.
        if (r < 0 || r >= fontcolor::kRows) FUZZ_CHECK(fonts.row(r).isEmpty());
        FUZZ_CHECK(inRange(fonts.colorOfRow(r)));
    }
    const fontcolor::TextFormat format =
        fontcolor::parseTextFormat(parts.size() > 2 ? QString::fromLatin1(parts.at(2)) : QString());
    FUZZ_CHECK(format.alignment >= 0 && format.alignment <= 2);
    FUZZ_CHECK(format.points > 0);
    FUZZ_CHECK(!format.style || (*format.style >= 0 && *format.style <= 7));
    // The three digits are later used as table indices, so each must be a single digit 0..9.
    for (const int digit : {format.fontRow, format.textColorDigit, format.backColorDigit}) FUZZ_CHECK(digit >= 0 && digit <= 9);
    fonts.fontName(format.fontRow);
    FUZZ_CHECK(inRange(fonts.textColor(format.textColorDigit)) && inRange(fonts.backColor(format.backColorDigit)));
    return 0;
}
