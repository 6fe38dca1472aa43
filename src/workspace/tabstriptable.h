#pragma once
// The dialog tab-strip table (bank file 288906): one strip a line, rows 0-20
// named by the letters "A"-"U". At most 21 lines are read; a missing file
// gives no rows. Positions are design twips from the carrier image's corner.
//
// TabStripRow characters (1-based): 2 tab count ("1"-"9", "A"-"D" = 10-13);
// 3-6 top of the tab labels; 7-9 their height; for tab k = 1..13, 10k..10k+5
// the picture id of the dialog with tab k in front and 10k+6..10k+9 the left
// of tab k; 140-143, 144-147, 148-151 left, top and width of the back hotspot
// and 142-145 (overlapping left and top) its height.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class TabStripRow {
public:
    TabStripRow() = default;
    explicit TabStripRow(QString text) : m_text(std::move(text)) {}
    const QString &text() const { return m_text; }

    int tabCount() const;
    int16_t labelTop() const { return num(3, 4); }
    int16_t labelHeight() const { return num(7, 3); }
    // Tab k = 1..13; "" / 0 outside.
    QString pictureId(int k) const;
    int16_t tabLeft(int k) const;
    // The next tab's left minus this tab's; a negative width is 990 (the last
    // tab reads an empty next left).
    int tabWidth(int k) const;
    int16_t backLeft() const { return num(140, 4); }
    int16_t backTop() const { return num(144, 4); }
    int16_t backWidth() const { return num(148, 4); }
    int16_t backHeight() const { return num(142, 4); }

private:
    int16_t num(int col, int width) const;
    QString m_text;
};

class TabStripTable {
public:
    static constexpr int kRows = 21;
    static TabStripTable read(const QString &path);
    static TabStripTable fromLines(const QStringList &lines);

    int rowCount() const { return m_count; }
    // Row by number 0-20; nullopt past the file's end.
    std::optional<TabStripRow> row(int index) const;
    // Row by its letter "A"-"U"; nullopt for another letter or a missing row.
    std::optional<TabStripRow> rowByLetter(const QString &letter) const;

private:
    std::array<QString, kRows> m_rows;
    int m_count = 0;
};
