// The sample bank's small tables: the answer box's fonts and colours, the
// dialog tab strips, the context menus and the cursor files.
#include "questions.h"

namespace bankgen::sample {

namespace {

QString digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

QString tabCountChar(int n) { return n <= 9 ? QString::number(n) : QString(QChar(u'A' + n - 10)); }

// One context menu: line 1 names it; lines 2-15 as the menu's groups.
struct MenuBlock {
    int code;              // family digit (3-6) and menu digit, e.g. 31
    QStringList lines;     // 14 lines: header / items, "0" for an absent group
};

QStringList absentGroups() { return QStringList(14, QStringLiteral("0")); }

}  // namespace

QStringList fontColourRows()
{
    // Character 1 of every row is not read.
    QStringList rows{QStringLiteral("F宋体"), QStringLiteral("F黑体"), QStringLiteral("F楷体"),
                     QStringLiteral("FWenQuanYi Micro Hei")};
    while (rows.size() < 10) rows << QStringLiteral("F宋体");
    // Text colours (rows 10-19): black, red, blue, green, the ribbon's text.
    rows << QStringLiteral("C000000000") << QStringLiteral("C255000000") << QStringLiteral("C000000255")
         << QStringLiteral("C000128000") << QStringLiteral("C021066139");
    while (rows.size() < 20) rows << QStringLiteral("C000000000");
    // Back colours (rows 20-29): white, note yellow, pale blue.
    rows << QStringLiteral("B255255255") << QStringLiteral("B255255225") << QStringLiteral("B220235255");
    while (rows.size() < 30) rows << QStringLiteral("B255255255");
    while (rows.size() < 41) rows << QStringLiteral("0");
    return rows;
}

QStringList tabStripRows()
{
    QStringList rows;
    for (const TabStrip *strip : tabStrips()) {
        const int count = int(strip->tabs.size());
        QString row = QStringLiteral("0") + tabCountChar(count) + digits(tabgeom::kTop * 15, 4)
                      + digits(tabgeom::kHeight * 15, 3);
        for (int k = 1; k <= 13; ++k) {
            if (k <= count)
                row += tabPagePicture(strip->row, k) + digits(tabgeom::left(count, k) * 15, 4);
            else
                row += QStringLiteral("0000000000");
        }
        row += QStringLiteral("000000000000");   // no back hotspot of the row's own
        const int index = strip->row.unicode() - u'A';
        while (rows.size() < index) rows << QString();
        rows << row;
    }
    return rows;
}

QStringList contextMenuLines()
{
    auto groups = [](std::initializer_list<std::pair<int, const char16_t *>> lines) {
        QStringList l = absentGroups();
        for (const auto &[line, text] : lines) l[line - 2] = QString::fromUtf16(text);
        return l;
    };
    // Block lines 2-15: 2/3 submenu 1, 4 items, 5/6 submenu 2, 7 items,
    // 8/9 submenu 3, 10 items, 11/12 submenu 4, 13/14 submenu 5, 15 items.
    const std::vector<MenuBlock> menus{
        {31, groups({{4, u"剪切|复制|粘贴|选择性粘贴...|-|插入...|删除...|清除内容"},
                     {5, u"筛选"}, {6, u"清除筛选|按所选单元格的值筛选|按所选单元格的颜色筛选"},
                     {8, u"排序"}, {9, u"升序|降序|将所选单元格颜色放在最前面"},
                     {10, u"插入批注|设置单元格格式...|从下拉列表中选择...|-|命名单元格区域...|超链接..."}})},
        // 工作表标签颜色 opens the palette the next step draws: its arrow (one
        // the menu file's code page holds) stands where a menu puts an entry's
        // shortcut, after a tab.
        {32, groups({{4, u"插入...|删除|重命名|移动或复制...|查看代码|保护工作表...|工作表标签颜色\t→"},
                     {7, u"隐藏|取消隐藏...|-|选定全部工作表"}})},
        {41, groups({{4, u"剪切|复制|粘贴|选择性粘贴...|-|插入|删除|清除内容|-|设置单元格格式..."},
                     {7, u"行高...|隐藏|取消隐藏"}})},
        {42, groups({{4, u"剪切|复制|粘贴|选择性粘贴...|-|插入|删除|清除内容|-|设置单元格格式..."},
                     {7, u"列宽...|隐藏|取消隐藏"}})},
        {51, groups({{4, u"删除|重设以匹配样式"},
                     {7, u"更改图表类型...|选择数据...|移动图表...|三维旋转..."},
                     {10, u"组合|置于顶层|置于底层|设置图表区域格式..."}})},
        {61, groups({{4, u"剪切|复制|粘贴"},
                     {10, u"更改图片...|设置图片格式...|大小和属性...|-|置于顶层|置于底层|超链接..."}})},
    };
    static const char16_t *const kFamilies[] = {u"单元格", u"行列", u"图表", u"图片"};
    QStringList lines;
    for (int family = 3; family <= 6; ++family) {
        for (int m = 1; m <= 9; ++m) {
            QStringList block = absentGroups();
            for (const MenuBlock &b : menus)
                if (b.code == family * 10 + m) block = b.lines;
            lines << QString::fromUtf16(kFamilies[family - 3]) + QString::number(m) << block;
        }
    }
    return lines;
}

const std::vector<CursorFile> &cursorFiles()
{
    static const std::vector<CursorFile> table{
        {0, 15, 15, CursorFile::Cross},   // the standard cell cursor of a "S" pointer code's drag
        {1, 1, 1, CursorFile::Arrow},
        {2, 15, 15, CursorFile::Cross},
        {3, 15, 15, CursorFile::Move},
        {4, 15, 15, CursorFile::SizeColumn},   // over a column header's right border
    };
    return table;
}

}  // namespace bankgen::sample
