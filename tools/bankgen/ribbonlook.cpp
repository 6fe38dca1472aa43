// The captions, icons and shapes of the ribbon's controls, by tab and
// hotspot index. Icon names are the Breeze theme's (icons.h).
#include "ribbonlook.h"

#include "ribbon/ribbonhotspots.h"

#include <QHash>
#include <initializer_list>

namespace bankgen::ribbonlook {

namespace {

// One entry of a tab's lookup table. Rows are matched by `index` alone, so a missing index yields
// a default Look. Within one list, a repeated index would be shadowed by the earlier row.
struct Row {
    // Hotspot index. It runs from 1 to 60 within a tab's list and from 61 up in kFixed. Gaps (tab
    // 1 has no 11) are allowed and read as Kind::None.
    int index;
    // Caption as UTF-16. It is never null in these tables, since toLook converts it without a
    // check.
    const char16_t *caption;
    // A Breeze icon name, a "glyph:" or "sort:" form passed on as it stands, or "" for none. An
    // empty string becomes an empty QString.
    const char *icon;
    Kind kind;
    // Optional drawn text when it differs from the caption. For example, the check boxes show "查看"
    // under the caption "查看网格线". Null becomes an empty QString in toLook.
    const char16_t *shown = nullptr;
    // Only rows 24 and 45 of tab 1 set this. It is converted as Latin-1, so it must stay plain
    // ASCII like "#ff0000".
    const char *bar = nullptr;   // the colour a colour button applies, shown as a bar
};

using K = Kind;

// Home tab. A split button is two rows with the same caption: the lit part, then its Arrow or
// BigBottom half at the next index (3→4 is not a split, 22→23 is).
const std::initializer_list<Row> kTab1 = {
    {1, u"粘贴", "edit-paste", K::BigTop}, {2, u"粘贴", "", K::BigBottom},
    {3, u"剪切", "edit-cut", K::Icon}, {4, u"复制", "edit-copy", K::Icon}, {5, u"格式刷", "draw-brush", K::Icon},
    {6, u"剪贴板", "", K::Launcher},
    {7, u"字体", "", K::Field, u"宋体"}, {8, u"字号", "", K::Field, u"11"},
    {9, u"增大字号", "format-font-size-more", K::Icon}, {10, u"减小字号", "format-font-size-less", K::Icon},
    {12, u"显示拼音字段", "glyph:文", K::Icon}, {13, u"显示拼音字段", "", K::Arrow},
    {14, u"加粗", "format-text-bold", K::Icon}, {15, u"倾斜", "format-text-italic", K::Icon},
    {16, u"下划线", "format-text-underline", K::Icon}, {17, u"下划线", "", K::Arrow},
    {18, u"顶端对齐", "format-align-vertical-top", K::Icon}, {19, u"垂直居中", "format-align-vertical-center", K::Icon},
    {20, u"底端对齐", "format-align-vertical-bottom", K::Icon}, {21, u"方向", "format-text-direction-vertical", K::Menu},
    {22, u"合并后居中", "edit-table-cell-merge", K::Icon}, {23, u"合并后居中", "", K::Arrow},
    {24, u"字体颜色", "glyph:A", K::Icon, nullptr, "#ff0000"}, {25, u"字体颜色", "", K::Arrow},
    {26, u"百分比样式", "format-number-percent", K::Icon}, {27, u"千位分隔样式", "glyph:,", K::Icon},
    {28, u"字体", "", K::Launcher}, {29, u"自动换行", "text-wrap", K::Icon},
    {30, u"数字格式", "", K::Field, u"常规"}, {31, u"会计数字格式", "glyph:¥", K::Icon}, {32, u"会计数字格式", "", K::Arrow},
    {33, u"删除", "edit-table-delete-row", K::Small},
    {34, u"减少缩进量", "format-indent-less", K::Icon}, {35, u"增加缩进量", "format-indent-more", K::Icon},
    {36, u"条件格式", "view-statistics", K::Big},
    {37, u"增加小数位数", "format-precision-more", K::Icon}, {38, u"减少小数位数", "format-precision-less", K::Icon},
    {39, u"文本左对齐", "format-justify-left", K::Icon}, {40, u"居中", "format-justify-center", K::Icon},
    {41, u"文本右对齐", "format-justify-right", K::Icon}, {42, u"删除", "", K::Arrow},
    {43, u"查找和选择", "edit-find", K::Big}, {44, u"套用表格格式", "insert-table", K::Big},
    {45, u"填充颜色", "format-fill-color", K::Icon, nullptr, "#ffff00"}, {46, u"填充颜色", "", K::Arrow},
    {47, u"边框", "format-border-set-bottom", K::Icon}, {48, u"边框", "", K::Arrow},
    {49, u"数字", "", K::Launcher}, {50, u"自动求和", "glyph:Σ", K::Icon}, {51, u"自动求和", "", K::Arrow},
    {52, u"格式", "document-properties", K::Menu}, {53, u"填充", "go-down", K::Menu}, {54, u"清除", "edit-clear", K::Menu},
    {55, u"排序和筛选", "view-sort", K::Big}, {56, u"单元格样式", "games-config-theme", K::Big},
    {57, u"对齐方式", "", K::Launcher}, {58, u"插入", "edit-table-insert-row-above", K::Small}, {59, u"插入", "", K::Arrow},
};

// Insert tab. Here the big split button's parts come in the other order: row 1 is BigBottom and
// row 2 is BigTop, so index order says nothing about which half is which. Indices 25 to 28 are
// absent.
const std::initializer_list<Row> kTab2 = {
    {1, u"数据透视表", "", K::BigBottom}, {2, u"数据透视表", "view-list-details", K::BigTop},
    {3, u"表", "insert-table", K::Big}, {4, u"柱形图", "office-chart-bar", K::Big},
    {5, u"图片", "insert-image", K::Big}, {6, u"剪贴画", "draw-freehand", K::Big}, {7, u"形状", "shapes", K::Big},
    {8, u"SmartArt", "view-list-tree", K::Big}, {9, u"折线图", "office-chart-line", K::Big},
    {10, u"饼图", "office-chart-pie", K::Big}, {11, u"条形图", "office-chart-bar-stacked", K::Big},
    {12, u"面积图", "office-chart-area", K::Big}, {13, u"散点图", "office-chart-scatter", K::Big},
    {14, u"其他图表", "office-chart-ring", K::Big}, {15, u"超链接", "insert-link", K::Big},
    {16, u"文本框", "insert-text-frame", K::BigTop}, {17, u"页眉和页脚", "view-pages-facing", K::Big},
    {18, u"艺术字", "draw-text", K::Big}, {19, u"签名行", "document-sign", K::BigTop},
    {20, u"文本框", "", K::BigBottom}, {21, u"图表", "", K::Launcher}, {22, u"对象", "object", K::Big},
    {23, u"符号", "format-text-symbol", K::Big}, {24, u"签名行", "", K::BigBottom},
    {29, u"，", "glyph:，", K::Icon}, {30, u"。", "glyph:。", K::Icon}, {31, u"、", "glyph:、", K::Icon},
    {32, u"；", "glyph:；", K::Icon}, {33, u"：", "glyph:：", K::Icon}, {34, u"？", "glyph:？", K::Icon},
    {35, u"特殊符号", "glyph:※", K::Menu, u"符号"},
};

// Page layout tab. The scale control is three rows, 15 to 17: a Box with its value and two Spin
// halves whose `shown` is the arrow glyph drawn.
const std::initializer_list<Row> kTab3 = {
    {1, u"主题", "games-config-theme", K::Big}, {2, u"颜色", "color-management", K::Menu},
    {3, u"字体", "dialog-text-and-font", K::Menu}, {4, u"效果", "draw-star", K::Menu},
    {5, u"页边距", "page-4sides", K::Big}, {6, u"纸张方向", "object-rotate-left", K::Big},
    {7, u"纸张大小", "page-simple", K::Big}, {8, u"打印区域", "document-print-frame", K::Big},
    {9, u"分隔符", "insert-page-break", K::Big}, {10, u"背景", "games-config-background", K::Big},
    {11, u"打印标题", "document-print", K::Big}, {12, u"页面设置", "", K::Launcher},
    {13, u"宽度", "", K::Field, u"宽度: 自动"}, {14, u"高度", "", K::Field, u"高度: 自动"},
    {15, u"缩放比例", "", K::Box, u"缩放比例: 100%"}, {16, u"缩放比例", "", K::Spin, u"▲"}, {17, u"缩放比例", "", K::Spin, u"▼"},
    {18, u"调整为合适大小", "", K::Launcher},
    {19, u"查看网格线", "", K::Check, u"查看"}, {20, u"打印网格线", "", K::Uncheck, u"打印"},
    {21, u"查看标题", "", K::Check, u"查看"}, {22, u"打印行号列标", "", K::Uncheck, u"打印"},
    {23, u"工作表选项", "", K::Launcher},
    {24, u"置于顶层", "object-order-front", K::Small}, {25, u"置于顶层", "", K::Arrow},
    {26, u"置于底层", "object-order-back", K::Small}, {27, u"置于底层", "", K::Arrow},
    {28, u"选择窗格", "dialog-layers", K::Small}, {29, u"对齐", "align-horizontal-left", K::Menu},
    {30, u"组合", "object-group", K::Menu}, {31, u"旋转", "object-rotate-right", K::Menu},
};

// Formulas tab. The names manager has no row here; it is drawn from extras(4) instead.
const std::initializer_list<Row> kTab4 = {
    {1, u"插入函数", "glyph:fx", K::Big}, {2, u"自动求和", "glyph:Σ", K::Small}, {3, u"自动求和", "", K::Arrow},
    {4, u"最近使用的函数", "document-open-recent", K::Menu}, {5, u"财务", "help-donate-cny", K::Menu},
    {6, u"逻辑", "checkbox", K::Menu}, {7, u"文本", "draw-text", K::Menu}, {8, u"日期和时间", "view-calendar", K::Menu},
    {9, u"查找与引用", "edit-find", K::Menu}, {10, u"数学和三角函数", "glyph:θ", K::Menu},
    {11, u"其他函数", "list-add", K::Menu},
    {12, u"定义名称", "edit-rename", K::Small}, {13, u"定义名称", "", K::Arrow},
    {14, u"用于公式", "glyph:fx", K::Menu}, {15, u"根据所选内容创建", "edit-select", K::Small},
    {16, u"追踪引用单元格", "draw-arrow-forward", K::Small}, {17, u"追踪从属单元格", "draw-arrow-back", K::Small},
    {18, u"移去箭头", "edit-clear", K::Small}, {19, u"移去箭头", "", K::Arrow},
    {20, u"显示公式", "format-text-code", K::Small}, {21, u"错误检查", "tools-check-spelling", K::Small},
    {22, u"错误检查", "", K::Arrow}, {23, u"公式求值", "run-build", K::Small},
    {24, u"监视窗口", "view-preview", K::Big}, {25, u"计算选项", "configure", K::Big},
    {26, u"开始计算", "view-refresh", K::Icon}, {27, u"计算工作表", "view-calendar-list", K::Icon},
};

// Data tab. Icons with the "sort:" prefix (11, 12) are handed on unchanged like any other icon
// name.
const std::initializer_list<Row> kTab5 = {
    {1, u"自 Access", "server-database", K::Small}, {2, u"自网站", "globe", K::Small},
    {3, u"自文本", "text-plain", K::Small}, {4, u"自其他来源", "network-connect", K::Big},
    {5, u"现有连接", "document-open", K::Big},
    {6, u"全部刷新", "view-refresh", K::BigTop}, {7, u"全部刷新", "", K::BigBottom},
    {8, u"连接", "network-connect", K::Small}, {9, u"属性", "document-properties", K::Small},
    {10, u"编辑链接", "insert-link", K::Small},
    {11, u"升序", "sort:az", K::Icon}, {12, u"降序", "sort:za", K::Icon},
    {13, u"排序", "view-sort", K::Big}, {14, u"筛选", "view-filter", K::Big},
    {15, u"清除", "edit-clear", K::Small}, {16, u"重新应用", "view-refresh", K::Small}, {17, u"高级", "configure", K::Small},
    {18, u"分列", "view-split-left-right", K::Big}, {19, u"删除重复项", "edit-delete", K::Big},
    {20, u"数据有效性", "dialog-ok-apply", K::BigTop}, {21, u"数据有效性", "", K::BigBottom},
    {22, u"合并计算", "merge", K::Big}, {23, u"假设分析", "games-hint", K::Big},
    {24, u"组合", "object-group", K::BigTop}, {25, u"组合", "", K::BigBottom},
    {26, u"取消组合", "object-ungroup", K::BigTop}, {27, u"取消组合", "", K::BigBottom},
    {28, u"分类汇总", "view-list-tree", K::Big},
    {29, u"显示明细数据", "list-add", K::Icon}, {30, u"隐藏明细数据", "list-remove", K::Icon},
    {31, u"分级显示", "", K::Launcher},
};

// Review tab. Index 14 has no row. Index 15's caption is swapped while the sheet is protected
// (protectedSheetCaptions).
const std::initializer_list<Row> kTab6 = {
    {1, u"拼写检查", "tools-check-spelling", K::Big}, {2, u"信息检索", "search", K::Big},
    {3, u"同义词库", "view-list-text", K::Big}, {4, u"翻译", "globe", K::Big},
    {5, u"繁转简", "glyph:简", K::Small}, {6, u"简转繁", "glyph:繁", K::Small}, {7, u"简繁转换", "glyph:繁", K::Small},
    {8, u"新建批注", "edit-comment", K::Big}, {9, u"删除", "edit-delete", K::Big},
    {10, u"上一条", "go-previous", K::Big}, {11, u"下一条", "go-next", K::Big},
    {12, u"显示/隐藏批注", "view-conversation-balloon", K::Small}, {13, u"显示所有批注", "view-pim-notes", K::Small},
    {15, u"保护工作表", "lock", K::Big}, {16, u"保护工作簿", "document-encrypt", K::Big},
    {17, u"共享工作簿", "document-share", K::Big}, {18, u"保护并共享工作簿", "document-encrypted", K::Small},
    {19, u"允许用户编辑区域", "document-edit", K::Small}, {20, u"修订", "document-edit-sign", K::Menu},
};

// View tab. The check boxes have no `shown`, so their caption is also the text drawn beside the
// box.
const std::initializer_list<Row> kTab7 = {
    {1, u"普通", "view-grid", K::Big}, {2, u"页面布局", "document-preview", K::Big},
    {3, u"分页预览", "view-pages-overview", K::Small}, {4, u"自定义视图", "view-list-details", K::Small},
    {5, u"全屏显示", "view-fullscreen", K::Small},
    {6, u"标尺", "", K::Check}, {7, u"网格线", "", K::Check}, {8, u"消息栏", "", K::Uncheck},
    {9, u"编辑栏", "", K::Check}, {10, u"标题", "", K::Check},
    {11, u"显示比例", "zoom-in", K::Big}, {12, u"100%", "zoom-original", K::Big},
    {13, u"缩放到选定区域", "zoom-fit-best", K::Big}, {14, u"新建窗口", "window-new", K::Big},
    {15, u"全部重排", "view-split-left-right", K::Big}, {16, u"冻结窗格", "view-split-top-bottom", K::Big},
    {17, u"拆分", "view-split-top-bottom", K::Small}, {18, u"隐藏", "view-hidden", K::Small},
    {19, u"取消隐藏", "view-visible", K::Small}, {20, u"并排查看", "view-split-left-right", K::Small},
    {21, u"同步滚动", "go-down", K::Small}, {22, u"重设窗口位置", "edit-reset", K::Small},
    {23, u"保存工作区", "document-save", K::Big}, {24, u"切换窗口", "window", K::Big},
    {25, u"宏", "media-record", K::BigTop}, {26, u"宏", "", K::BigBottom},
};

// Add-ins tab, with a single control.
const std::initializer_list<Row> kTab8 = {
    {1, u"菜单命令", "show-menu", K::Menu},
};

// Chart design tab. Gallery Cells with an icon draw that icon, and Cells without one draw a style
// sample. The Scroll rows carry their button glyph in `shown`.
const std::initializer_list<Row> kTab11 = {
    {1, u"更改图表类型", "office-chart-bar", K::Big}, {2, u"另存为模板", "document-save-as", K::Big},
    {3, u"切换行/列", "object-rows", K::Big}, {4, u"选择数据", "table", K::Big},
    {5, u"布局 1", "office-chart-bar", K::Cell}, {6, u"布局 2", "office-chart-bar", K::Cell},
    {7, u"布局 3", "office-chart-bar", K::Cell},
    {8, u"图表布局上一行", "", K::Scroll, u"▲"}, {9, u"图表布局下一行", "", K::Scroll, u"▼"},
    {10, u"其他图表布局", "", K::Scroll, u"⋯"},
    {11, u"样式 1", "", K::Cell}, {12, u"样式 2", "", K::Cell}, {13, u"样式 3", "", K::Cell},
    {14, u"样式 4", "", K::Cell}, {15, u"样式 5", "", K::Cell},
    {16, u"图表样式上一行", "", K::Scroll, u"▲"}, {17, u"图表样式下一行", "", K::Scroll, u"▼"},
    {18, u"其他图表样式", "", K::Scroll, u"⋯"}, {19, u"移动图表", "transform-move", K::Big},
};

// Chart layout tab. Indices 17 and 18 have no row.
const std::initializer_list<Row> kTab12 = {
    {1, u"图表元素", "", K::Field, u"图表区"}, {2, u"图表元素", "", K::Arrow},
    {3, u"设置所选内容格式", "document-properties", K::Small}, {4, u"重设以匹配样式", "edit-reset", K::Small},
    {5, u"图片", "insert-image", K::Big}, {6, u"文本框", "insert-text-frame", K::BigTop},
    {7, u"形状", "shapes", K::Big}, {8, u"文本框", "", K::BigBottom},
    {9, u"图表标题", "office-chart-bar", K::Big}, {10, u"坐标轴标题", "office-chart-bar-stacked", K::Big},
    {11, u"图例", "view-list-details", K::Big}, {12, u"数据标签", "office-chart-bar-percentage", K::Big},
    {13, u"模拟运算表", "table", K::Big}, {14, u"坐标轴", "office-chart-line", K::Big},
    {15, u"网格线", "view-grid", K::Big}, {16, u"绘图区", "office-chart-area", K::Big},
    {19, u"趋势线", "office-chart-line-forecast", K::Big}, {20, u"折线", "draw-line", K::Small},
    {21, u"涨/跌柱线", "office-chart-bar", K::Small}, {22, u"误差线", "office-chart-scatter", K::Small},
    {23, u"属性", "document-properties", K::Big}, {24, u"数据标签", "office-chart-bar-percentage", K::Big},
};

// Chart format tab. Rows 1 to 4 repeat tab 12's. The word-art Cells carry "A" in `shown` as the
// letter drawn in the cell.
const std::initializer_list<Row> kTab13 = {
    {1, u"图表元素", "", K::Field, u"图表区"}, {2, u"图表元素", "", K::Arrow},
    {3, u"设置所选内容格式", "document-properties", K::Small}, {4, u"重设以匹配样式", "edit-reset", K::Small},
    {5, u"形状样式 1", "", K::Cell}, {6, u"形状样式 2", "", K::Cell}, {7, u"形状样式 3", "", K::Cell},
    {8, u"形状样式上一行", "", K::Scroll, u"▲"}, {9, u"形状样式下一行", "", K::Scroll, u"▼"},
    {10, u"其他形状样式", "", K::Scroll, u"⋯"},
    {11, u"形状填充", "fill-color", K::Menu}, {12, u"形状轮廓", "format-stroke-color", K::Menu},
    {13, u"形状效果", "draw-star", K::Menu},
    {14, u"艺术字样式 1", "", K::Cell, u"A"}, {15, u"艺术字样式 2", "", K::Cell, u"A"}, {16, u"艺术字样式 3", "", K::Cell, u"A"},
    {17, u"艺术字样式上一行", "", K::Scroll, u"▲"}, {18, u"艺术字样式下一行", "", K::Scroll, u"▼"},
    {19, u"其他艺术字样式", "", K::Scroll, u"⋯"},
    {20, u"文本填充", "format-text-color", K::Icon}, {21, u"文本填充", "", K::Arrow},
    {22, u"文本轮廓", "format-stroke-color", K::Icon}, {23, u"文本轮廓", "", K::Arrow},
    {24, u"文本效果", "glyph:A", K::Menu},
    {25, u"置于顶层", "object-order-front", K::Small}, {26, u"置于顶层", "", K::Arrow},
    {27, u"置于底层", "object-order-back", K::Small}, {28, u"置于底层", "", K::Arrow},
    {29, u"选择窗格", "dialog-layers", K::Small}, {30, u"对齐", "align-horizontal-left", K::Menu},
    {31, u"组合", "object-group", K::Menu}, {32, u"旋转", "object-rotate-right", K::Menu},
    {33, u"形状高度", "", K::Box, u"7.62 厘米"}, {34, u"形状高度", "", K::Spin, u"▲"}, {35, u"形状高度", "", K::Spin, u"▼"},
    {36, u"形状宽度", "", K::Box, u"12.7 厘米"}, {37, u"形状宽度", "", K::Spin, u"▲"}, {38, u"形状宽度", "", K::Spin, u"▼"},
    {39, u"形状样式", "", K::Launcher}, {40, u"艺术字样式", "", K::Launcher}, {41, u"大小", "", K::Launcher},
};

// PivotTable options tab. The Box rows hold sample text in `shown`. Index 23 has no row.
const std::initializer_list<Row> kTab14 = {
    {1, u"数据透视表名称", "", K::Box, u"数据透视表1"}, {2, u"选项", "document-properties", K::Small},
    {3, u"选项", "", K::Arrow}, {4, u"活动字段", "", K::Box, u"求和项:金额"},
    {5, u"字段设置", "configure", K::Small}, {6, u"展开整个字段", "list-add", K::Icon},
    {7, u"折叠整个字段", "list-remove", K::Icon},
    {8, u"将所选内容分组", "object-group", K::Small}, {9, u"取消组合", "object-ungroup", K::Small},
    {10, u"将字段分组", "object-group", K::Small},
    {11, u"升序", "sort:az", K::Icon}, {12, u"降序", "sort:za", K::Icon},
    {13, u"排序", "view-sort", K::Big},
    {14, u"刷新", "view-refresh", K::BigTop}, {15, u"刷新", "", K::BigBottom},
    {16, u"更改数据源", "table", K::BigTop}, {17, u"更改数据源", "", K::BigBottom},
    {18, u"清除", "edit-clear", K::Big}, {19, u"选择", "edit-select", K::Big},
    {20, u"移动数据透视表", "transform-move", K::Big}, {21, u"数据透视图", "office-chart-bar", K::Big},
    {22, u"公式", "glyph:fx", K::Big},
    {24, u"字段列表", "view-list-details", K::Small}, {25, u"+/- 按钮", "list-add", K::Small},
    {26, u"字段标题", "view-list-text", K::Small},
};

// PivotTable design tab. Rows 9 to 15 are the style gallery and rows 16 to 18 its scroll buttons.
const std::initializer_list<Row> kTab15 = {
    {1, u"分类汇总", "view-list-tree", K::Big}, {2, u"总计", "table", K::Big},
    {3, u"报表布局", "view-list-details", K::Big}, {4, u"空行", "insert-table-row", K::Big},
    {5, u"行标题", "", K::Check}, {6, u"列标题", "", K::Check}, {7, u"镶边行", "", K::Uncheck}, {8, u"镶边列", "", K::Uncheck},
    {9, u"数据透视表样式 1", "", K::Cell}, {10, u"数据透视表样式 2", "", K::Cell}, {11, u"数据透视表样式 3", "", K::Cell},
    {12, u"数据透视表样式 4", "", K::Cell}, {13, u"数据透视表样式 5", "", K::Cell}, {14, u"数据透视表样式 6", "", K::Cell},
    {15, u"数据透视表样式 7", "", K::Cell},
    {16, u"数据透视表样式上一行", "", K::Scroll, u"▲"}, {17, u"数据透视表样式下一行", "", K::Scroll, u"▼"},
    {18, u"其他数据透视表样式", "", K::Scroll, u"⋯"},
};

// Hotspots that do not depend on the tab. look() reads this list for every index above 60. Rows 61
// to 68 are the tab headers, in the same order as tabName's kMain. Indices 69 to 85 and 96 have no
// row.
const std::initializer_list<Row> kFixed = {
    {61, u"开始", "", K::Label}, {62, u"插入", "", K::Label}, {63, u"页面布局", "", K::Label},
    {64, u"公式", "", K::Label}, {65, u"数据", "", K::Label}, {66, u"审阅", "", K::Label},
    {67, u"视图", "", K::Label}, {68, u"加载项", "", K::Label},
    {86, u"Office 按钮", "", K::Big}, {87, u"保存", "document-save", K::Icon}, {88, u"撤消", "edit-undo", K::Icon},
    {89, u"撤消", "", K::Arrow}, {90, u"恢复", "edit-redo", K::Icon}, {91, u"自定义快速访问工具栏", "", K::Arrow},
    {92, u"最小化", "glyph:—", K::Icon}, {93, u"最大化", "glyph:□", K::Icon}, {94, u"关闭", "glyph:×", K::Icon},
    {95, u"帮助", "help-contextual", K::Icon},
};

// In the order of ribbon::kRibbonTabs.
const std::initializer_list<Row> kTabLooks[] = {kTab1, kTab2,  kTab3,  kTab4,  kTab5,  kTab6, kTab7,
                                                kTab8, kTab11, kTab12, kTab13, kTab14, kTab15};
// Checks only the count; the order must still match kRibbonTabs by hand. Tab numbers 9 and 10 have
// no table, so positions and tab numbers part after position 7.
static_assert(std::size(kTabLooks) == ribbon::kRibbonTabs.size());

// Maps a tab number to its table through its position in kRibbonTabs, not through the number
// itself. For example, tab 11 is position 8 and gets kTab11.
std::initializer_list<Row> rowsOf(int tab)
{
    const int at = ribbon::tabPosition(tab);
    // A tab that tabPosition places nowhere (a negative result) gets an empty list, so every
    // look() on it falls through to the default.
    return at < 0 ? std::initializer_list<Row>() : kTabLooks[at];
}

// Copies a row into QStrings. Null `shown` and `bar` become empty strings, which is how drawing
// code tells "no override" and "no colour bar".
Look toLook(const Row &r)
{
    return {QString::fromUtf16(r.caption), QString::fromUtf8(r.icon), r.kind,
            r.shown ? QString::fromUtf16(r.shown) : QString(), r.bar ? QString::fromLatin1(r.bar) : QString()};
}

}  // namespace

// Linear scan, first match wins. Example: look(3, 15) gives a Box captioned "缩放比例" that shows
// "缩放比例: 100%". look(3, 11) on tab 1 has no row and returns Kind::None with empty strings.
Look look(int tab, int index)
{
    // Indices above 60 go to kFixed whatever the tab, so look(2, 87) and look(14, 87) are the same
    // "保存" icon.
    for (const Row &r : index > 60 ? kFixed : rowsOf(tab))
        if (r.index == index) return toLook(r);
    return {};
}

// An unknown tab or index gives an empty caption.
QString caption(int tab, int index) { return look(tab, index).caption; }

QString tabName(int tab)
{
    // Same texts and order as the header labels 61 to 68 in kFixed.
    static const char16_t *const kMain[] = {u"开始", u"插入", u"页面布局", u"公式", u"数据", u"审阅", u"视图", u"加载项"};
    // Main tabs 1 to 8 index the array directly, so tab 3 reads kMain[2], "页面布局".
    if (tab >= 1 && tab <= 8) return QString::fromUtf16(kMain[tab - 1]);
    switch (tab) {
    // Tabs 11 and 15 both read "设计": chart design and PivotTable design.
    case 11: return QStringLiteral("设计");
    case 12: return QStringLiteral("布局");
    case 13: return QStringLiteral("格式");
    case 14: return QStringLiteral("选项");
    case 15: return QStringLiteral("设计");
    // Tabs 9 and 10, and any other number, have no header text.
    default: return {};
    }
}

// Each group's extent across the band is hard-coded in design twips per tab, in left-to-right
// order. The drawing code puts a separator halfway between one group's right and the next one's
// left.
std::vector<Group> groups(int tab)
{
    // Literal form of a group, so each table below stays one initializer list of plain numbers and
    // UTF-16 names.
    struct G {
        int left, right;
        const char16_t *name;
    };
    // Converts the literal list to Groups in the same order, turning each name from UTF-16.
    auto make = [](std::initializer_list<G> list) {
        std::vector<Group> out;
        for (const G &g : list) out.push_back({g.left, g.right, QString::fromUtf16(g.name)});
        return out;
    };
    switch (tab) {
    // Every tab's first group starts at 105. The gaps between one right and the next left (1095 to
    // 1230 here) are where separators fall.
    case 1: return make({{105, 1095, u"剪贴板"}, {1230, 4650, u"字体"}, {4785, 7170, u"对齐方式"}, {7305, 9255, u"数字"},
                         {9390, 11745, u"样式"}, {11910, 12825, u"单元格"}, {12975, 14715, u"编辑"}});
    case 2: return make({{105, 1485, u"表"}, {1650, 4380, u"插图"}, {4545, 9150, u"图表"}, {9285, 9915, u"链接"},
                         {10080, 13860, u"文本"}, {14025, 15015, u"特殊符号"}});
    case 3: return make({{105, 1635, u"主题"}, {1800, 6900, u"页面设置"}, {8085, 9210, u"调整为合适大小"},
                         {9315, 11070, u"工作表选项"}, {11190, 13350, u"排列"}});
    // Here the first two groups touch at 5940, so their separator lands exactly on that edge. The
    // names manager extra also starts there.
    case 4: return make({{105, 5940, u"函数库"}, {5940, 8565, u"定义的名称"}, {8730, 12555, u"公式审核"}, {12720, 13845, u"计算"}});
    case 5: return make({{105, 3210, u"获取外部数据"}, {3375, 4920, u"连接"}, {5445, 8265, u"排序和筛选"},
                         {8430, 12030, u"数据工具"}, {12195, 14775, u"分级显示"}});
    case 6: return make({{105, 3120, u"校对"}, {3285, 4395, u"中文简繁转换"}, {4560, 8790, u"批注"}, {8955, 12795, u"更改"}});
    case 7: return make({{105, 2820, u"工作簿视图"}, {3030, 4770, u"显示/隐藏"}, {5070, 7290, u"显示比例"},
                         {7455, 14080, u"窗口"}, {14250, 14880, u"宏"}});
    case 8: return make({{105, 1215, u"菜单命令"}});
    case 11: return make({{105, 1530, u"类型"}, {1695, 3360, u"数据"}, {3555, 6315, u"图表布局"}, {6555, 13770, u"图表样式"},
                          {13980, 14775, u"位置"}});
    case 12: return make({{105, 2280, u"当前所选内容"}, {2445, 4335, u"插入"}, {4500, 7980, u"标签"}, {8145, 9405, u"坐标轴"},
                          {9570, 10200, u"背景"}, {11805, 13770, u"分析"}, {13875, 14505, u"属性"}});
    case 13: return make({{105, 2280, u"当前所选内容"}, {2475, 6585, u"形状样式"}, {6750, 10095, u"艺术字样式"},
                          {10230, 12390, u"排列"}, {12885, 14100, u"大小"}});
    case 14: return make({{105, 1455, u"数据透视表"}, {1620, 3600, u"活动字段"}, {3765, 5415, u"分组"}, {5580, 6540, u"排序"},
                          {6705, 8085, u"数据"}, {8250, 10485, u"操作"}, {10650, 11910, u"工具"}, {13035, 14145, u"显示/隐藏"}});
    case 15: return make({{105, 3075, u"布局"}, {3285, 5160, u"数据透视表样式选项"}, {5355, 12840, u"数据透视表样式"}});
    // A tab with no row gets no groups, and so no names or separators.
    default: return {};
    }
}

// Only the review tab's "保护工作表" button (tab 6, index 15) is relabelled.
std::vector<Relabel> protectedSheetCaptions() { return {{6, 15, QStringLiteral("撤销工作表保护")}}; }

// Controls with a place and look but no hotspot, in design twips, given as left, top, width,
// height. The Look fields follow, in the order caption, icon, kind, shown, bar.
std::vector<Extra> extras(int tab)
{
    switch (tab) {
    // Both headings sit at top 870, 855 wide. The first starts at the sheet options group's left
    // edge of 9315, and the second 900 twips further right.
    case 3:   // the two headings above the sheet options' check boxes
        return {{9315, 870, 855, 375, {QStringLiteral("网格线"), {}, Kind::Label, {}, {}}},
                {10215, 870, 855, 375, {QStringLiteral("标题"), {}, Kind::Label, {}, {}}}};
    case 4:   // the names manager, which no step presses
        // A Big button with a caption and icon, placed at 5940, where the defined-names group
        // begins.
        return {{5940, 870, 795, 1170, {QStringLiteral("名称管理器"), QStringLiteral("view-list-details"), Kind::Big, {}, {}}}};
    // All other tabs draw no extras.
    default: return {};
    }
}

}  // namespace bankgen::ribbonlook
