// The drop-downs' entries. A list's item numbers are its places from 1; "#n="
// before an entry moves the count to item n (a panel whose numbers skip).
#include "menulook.h"

#include "ribbonlook.h"

#include <QHash>

namespace bankgen::menulook {

namespace {

// One drop-down as build() records it. Item n sits at items[n - 1], and caption() and icon() read
// that slot. entries() drops the empty slots. headings() returns the headings as stored. foot is
// set only after add(), which always leaves it empty.
struct Menu {
    QStringList items;   // index 0 = item 1; empty = no item
    std::vector<Heading> headings;
    // icon() falls back to this only when iconOfCaption() has nothing for the entry's caption;
    // add() reads it as a Latin-1 name.
    QString icon;        // icon of every entry that has none of its own
    QStringList foot;    // rows under the items without an item of their own
};

// Numbered captions, prefix + i for each i from `from` to `to` inclusive, with nothing put between
// prefix and number, so callers end the prefix with its space. seq("布局 ", 1, 3) gives 布局 1, 布局 2,
// 布局 3, and from > to gives an empty list.
QStringList seq(const QString &prefix, int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i) l << prefix + QString::number(i);
    return l;
}

// Entries written as one string, "|" between them.
QStringList parse(const QString &text, int first = 1)
{
    // Splits on every '|', so "a||b" keeps an empty entry between a and b: a gap item that
    // caption() returns as empty and entries() leaves out. `first` is the item number that index 0
    // of the returned list will carry once the caller appends it to its own list.
    QStringList out;
    for (const QString &t : text.split(u'|')) {
        if (t.startsWith(u'#')) {
            const qsizetype eq = t.indexOf(u'=');
            // The number between '#' and '='. Padding with empty strings up to at - first entries
            // puts the entry at index at - first, that is item `at`. In menu 2002, fourteen
            // entries come before "#22=滚动条", so seven blanks fill items 15-21 and 滚动条 lands on
            // item 22. When the list already reaches that place, nothing is padded and the entry
            // simply follows.
            const int at = t.mid(1, eq - 1).toInt();
            while (out.size() < at - first) out << QString();
            out << t.mid(eq + 1);
        } else {
            out << t;
        }
    }
    return out;
}

// The 70 colour names of a palette drop-down in item order. Items 1-10 are the ten base colours.
// Items 11-60 are five rows of their shades, row by row across all ten columns. Items 61-70 are
// the ten standard colours.
QStringList paletteNames()
{
    static const char16_t *const kBase[] = {u"白色，背景 1", u"黑色，文字 1", u"茶色，背景 2", u"深蓝，文字 2",
                                            u"蓝色，强调文字颜色 1", u"红色，强调文字颜色 2", u"橄榄色，强调文字颜色 3",
                                            u"紫色，强调文字颜色 4", u"水绿色，强调文字颜色 5", u"橙色，强调文字颜色 6"};
    static const char16_t *const kTints[] = {u"淡色 80%", u"淡色 60%", u"淡色 40%", u"深色 25%", u"深色 50%"};
    static const char16_t *const kWhite[] = {u"深色 5%", u"深色 15%", u"深色 25%", u"深色 35%", u"深色 50%"};
    static const char16_t *const kPlain[] = {u"深红", u"红色", u"橙色", u"黄色", u"浅绿", u"绿色", u"浅蓝", u"蓝色",
                                             u"深蓝", u"紫色"};
    QStringList l;
    for (const char16_t *b : kBase) l << QString::fromUtf16(b);
    // Item 11 + 10r + c is base colour c with shade r. Column 0 (白色) takes the darkening shades of
    // kWhite; the other columns take kTints. Row 0, column 1 gives item 12, "黑色，文字 1，淡色 80%".
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            l << QString::fromUtf16(kBase[c]) + u'，' + QString::fromUtf16(c == 0 ? kWhite[r] : kTints[r]);
    // The standard colours take items 61-70, so 红色 is item 62, the value makers.h names
    // kStandardRed.
    for (const char16_t *p : kPlain) l << QString::fromUtf16(p);
    return l;
}

// The extras are numbered from 71, right after the 70 colours. "其他颜色...||无填充颜色" gives 71 其他颜色...,
// a gap at 72, and 73 无填充颜色. "#78=无轮廓|..." leaves 71-77 empty and starts at 78.
QStringList palette(const QString &extras) { return paletteNames() + parse(extras, 71); }

// Entry lists named here are passed to parse() in build(). kFonts, kSizes, kBorders, kCellMenu,
// kAccounting and kThemes each feed more than one menu, directly or through same().
const QString kTextFunctions = QStringLiteral(
    "ASC|BAHTTEXT|CHAR|CLEAN|CODE|CONCATENATE|DOLLAR|EXACT|FIND|FINDB|FIXED|LEFT|LEFTB|LEN|LENB|LOWER|MID|MIDB|"
    "PHONETIC|PROPER|REPLACE|REPLACEB|REPT|RIGHT|RIGHTB|RMB|SEARCH|SEARCHB|SUBSTITUTE|T|TEXT|TRIM|UPPER|VALUE|插入函数...");
// The 54 functions take items 1-54; "#62=" leaves items 55-61 as gaps and puts 插入函数... at item 62.
const QString kMathFunctions = QStringLiteral(
    "ABS|ACOS|ACOSH|ASIN|ASINH|ATAN|ATAN2|ATANH|CEILING|COMBIN|COS|COSH|DEGREES|EVEN|EXP|FACT|FLOOR|GCD|INT|LCM|LN|"
    "LOG|LOG10|MDETERM|MINVERSE|MMULT|MOD|MROUND|ODD|PI|POWER|PRODUCT|QUOTIENT|RADIANS|RAND|RANDBETWEEN|ROMAN|ROUND|"
    "ROUNDDOWN|ROUNDUP|SIGN|SIN|SINH|SQRT|SUBTOTAL|SUM|SUMIF|SUMIFS|SUMPRODUCT|SUMSQ|SUMXMY2|TAN|TANH|TRUNC|#62=插入函数...");
const QString kFonts = QStringLiteral(
    "宋体|黑体|楷体|仿宋|仿宋_GB2312|华文彩云|华文仿宋|华文细黑|华文新魏|华文行楷|楷体_GB2312|隶书|新宋体|幼圆|Arial|Tahoma|Times New Roman");
const QString kSizes = QStringLiteral("6|7|8|9|10|10.5|11|12|14|16|18|20|22|24|26|28|36|48|54|60|66|72|80|96");
const QString kBorders = QStringLiteral(
    "下框线|上框线|左框线|右框线|无框线|所有框线|外侧框线|粗匣框线|双底框线|粗底框线|上下框线|上框线和粗下框线|上框线和双下框线");
const QString kCellMenu = QStringLiteral(
    "剪切|复制|粘贴|选择性粘贴...|插入...|删除...|清除内容|筛选|排序|插入批注|设置单元格格式...|从下拉列表中选择...|"
    "显示拼音字段|命名单元格区域...|超链接...");
const QString kAccounting = QStringLiteral("中文(中国)|英语(美国)|英语(英国)|欧元(€ 123)|其他会计格式...");
const QString kThemes = QStringLiteral(
    "默认|暗香扑面|跋涉|沉稳|穿越|顶峰|都市|凤舞九天|华丽|技巧|简单|龙腾四海|平衡|市镇|透视|凸显|夏至|行云流水|"
    "选项|沿用|跃动|纸张|中性|质朴");

// Builds the whole owner-to-menu table, keyed by owner code, for menus() to keep. QHash::insert
// replaces a key added earlier, so a later add() or same() for the same owner wins. Order inside
// matters for same(), which copies what is already there.
QHash<int32_t, Menu> build()
{
    QHash<int32_t, Menu> m;
    // Records a menu with an empty foot; headings and icon default to none.
    auto add = [&m](int32_t owner, QStringList items, std::vector<Heading> headings = {}, const char *icon = "") {
        m.insert(owner, {std::move(items), std::move(headings), QString::fromLatin1(icon), {}});
    };
    // Copies the menu stored under `as` at the moment of the call, so `as` must be added first. An
    // owner not yet added copies an empty Menu through QHash::value. The two keys then hold
    // separate values, so a later change to one does not reach the other.
    auto same = [&m](int32_t owner, int32_t as) { m.insert(owner, m.value(as)); };
    const auto h = [](int top, const char16_t *text) { return Heading{top, QString::fromUtf16(text)}; };

    // ---- tab 1
    add(102, parse(QStringLiteral("粘贴|公式|粘贴值|无边框|转置|粘贴链接|选择性粘贴...|粘贴为超链接|以图片格式")));
    add(107, parse(kFonts), {h(30, u"最近使用的字体"), h(1830, u"所有字体")});
    add(108, parse(kSizes));
    add(113, parse(QStringLiteral("显示拼音字段|编辑拼音|拼音设置...")));
    add(117, parse(QStringLiteral("下划线|双下划线")));
    add(121, parse(QStringLiteral("逆时针角度|顺时针角度|竖排文字|向上旋转文字|向下旋转文字|设置单元格对齐方式")));
    add(123, parse(QStringLiteral("合并后居中|跨越合并|合并单元格|取消单元格合并")));
    // Font colour: the 70 palette names, then 其他颜色... at 71 and 自动 at 72. The headings mark the
    // theme and standard groups. 230229 copies this menu further down.
    add(125, palette(QStringLiteral("其他颜色...|自动")), {h(405, u"主题颜色"), h(2070, u"标准色")});
    add(130, parse(QStringLiteral("常规|数字|货币|会计专用|短日期|长日期|时间|百分比|分数|科学记数|文本|其他数字格式...")));
    add(132, parse(kAccounting));
    add(136, parse(QStringLiteral("突出显示单元格规则|项目选取规则|数据条|色阶|图标集|新建规则...|清除规则|管理规则...")),
        {}, "view-statistics");
    add(142, parse(QStringLiteral("删除单元格...|删除工作表行|删除工作表列|删除工作表")));
    // Numbered so that 插入工作表行 is item 2 and 插入工作表 item 4, the kInsertRow and kInsertSheet that
    // makers.h uses under kHomeInsert (159). Keys do not depend on insertion order, so 159 may
    // follow 142.
    add(159, parse(QStringLiteral("插入单元格...|插入工作表行|插入工作表列|插入工作表")));
    add(143, parse(QStringLiteral("查找...|替换...|转到...|定位条件...|公式|批注|条件格式|常量|数据有效性|选择对象|选择窗格...")));
    // 21 + 28 + 11 = 60 numbered styles, so 新建表样式... is item 61 and 新建数据透视表样式... item 62.
    add(144, seq(QStringLiteral("表样式浅色 "), 1, 21) + seq(QStringLiteral("表样式中等深浅 "), 1, 28)
                 + seq(QStringLiteral("表样式深色 "), 1, 11) + parse(QStringLiteral("新建表样式...|新建数据透视表样式...")),
        {h(30, u"浅色"), h(2820, u"中等深浅"), h(6420, u"深色")});
    // Fill colour: 其他颜色... is item 71, item 72 is a gap and 无填充颜色 is item 73.
    add(146, palette(QStringLiteral("其他颜色...||无填充颜色")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    // The 13 entries of kBorders and six more make 其他边框... item 19, the kMoreBorders of makers.h.
    // 线条颜色 (17) and 线型 (18) open the flyouts 14817 and 14818. 230227 takes the same borders
    // without the drawing tools.
    add(148, parse(kBorders + QStringLiteral("|绘制边框|绘制边框网格|擦除边框|线条颜色|线型|其他边框...")),
        {h(30, u"边框"), h(4395, u"绘制边框")});
    add(151, parse(QStringLiteral("求和|平均值|计数|最大值|最小值|其他函数...")));
    // Item order sets the numbers makers.h uses under kHomeFormat (152): 行高... 1, 列宽... 3, 重命名工作表
    // 7, 保护工作表... 10. Items 6 and 9 open the flyouts 15206 and 15209.
    add(152, parse(QStringLiteral("行高...|自动调整行高|列宽...|自动调整列宽|默认列宽...|隐藏和取消隐藏|重命名工作表|"
                                  "移动或复制工作表...|工作表标签颜色|保护工作表...|锁定单元格|设置单元格格式...")),
        {h(30, u"单元格大小"), h(1965, u"可见性"), h(2670, u"组织工作表"), h(3975, u"保护")});
    add(153, parse(QStringLiteral("向下|向右|向上|向左|成组工作表...|系列...|两端对齐")));
    add(154, parse(QStringLiteral("全部清除|清除格式|清除内容|清除批注")));
    add(155, parse(QStringLiteral("升序|降序|自定义排序...|筛选|清除|重新应用")));
    {
        // Cell styles: 18 named styles as items 1-18, then 24 accent styles as items 19-42, then
        // seven number styles and commands as items 43-49.
        QStringList styles = parse(QStringLiteral("常规|差|好|适中|计算|检查单元格|解释性文本|警告文本|链接单元格|输出|输入|注释|"
                                                  "标题|标题 1|标题 2|标题 3|标题 4|汇总"));
        // Four bands of six: 20% - 强调文字颜色 1 to 6, then the 40% - and 60% - bands, and the empty
        // prefix giving plain 强调文字颜色 1 to 6.
        for (const char16_t *band : {u"20% - ", u"40% - ", u"60% - ", u""})
            styles << seq(QString::fromUtf16(band) + QStringLiteral("强调文字颜色 "), 1, 6);
        styles << parse(QStringLiteral("百分比|货币|货币[0]|千位分隔|千位分隔[0]|新建单元格样式...|合并样式..."));
        add(156, styles, {h(30, u"好、差和适中"), h(810, u"数据和模型"), h(2010, u"标题"), h(2790, u"主题单元格样式"),
                          h(4830, u"数字格式")});
    }
    // ---- tab 2
    add(201, parse(QStringLiteral("数据透视表|数据透视图")));
    add(220, parse(QStringLiteral("横排文本框|竖排文本框")));
    add(224, parse(QStringLiteral("签名行|图章签名行|添加签名服务...")));
    add(204, parse(QStringLiteral("簇状柱形图|堆积柱形图|百分比堆积柱形图|三维簇状柱形图|三维堆积柱形图|三维百分比堆积柱形图|三维柱形图|"
                                  "簇状圆柱图|堆积圆柱图|百分比堆积圆柱图|三维圆柱图|簇状圆锥图|堆积圆锥图|百分比堆积圆锥图|三维圆锥图|"
                                  "簇状棱锥图|堆积棱锥图|百分比堆积棱锥图|三维棱锥图|所有图表类型...")),
        {h(30, u"二维柱形图"), h(1230, u"三维柱形图"), h(2430, u"圆柱图"), h(3630, u"圆锥图"), h(4830, u"棱锥图")},
        "office-chart-bar");
    add(209, parse(QStringLiteral("折线图|堆积折线图|百分比堆积折线图|带数据标记的折线图|带数据标记的堆积折线图|"
                                  "带数据标记的百分比堆积折线图|三维折线图|所有图表类型...")),
        {h(30, u"二维折线图"), h(2070, u"三维折线图")}, "office-chart-line");
    add(210, parse(QStringLiteral("饼图|分离型饼图|复合饼图|复合条饼图|三维饼图|分离型三维饼图|所有图表类型...")),
        {h(30, u"二维饼图"), h(2070, u"三维饼图")}, "office-chart-pie");
    add(211, parse(QStringLiteral("簇状条形图|堆积条形图|百分比堆积条形图|三维簇状条形图|三维堆积条形图|三维百分比堆积条形图|"
                                  "簇状水平圆柱图|堆积水平圆柱图|百分比堆积水平圆柱图|簇状水平圆锥图|堆积水平圆锥图|"
                                  "百分比堆积水平圆锥图|簇状水平棱锥图|堆积水平棱锥图|百分比堆积水平棱锥图|所有图表类型...")),
        {h(30, u"二维条形图"), h(1230, u"三维条形图"), h(2430, u"圆柱图"), h(3630, u"圆锥图"), h(4830, u"棱锥图")},
        "office-chart-bar-stacked");
    add(212, parse(QStringLiteral("面积图|堆积面积图|百分比堆积面积图|三维面积图|三维堆积面积图|三维百分比堆积面积图|所有图表类型...")),
        {h(30, u"二维面积图"), h(1230, u"三维面积图")}, "office-chart-area");
    add(213, parse(QStringLiteral("仅带数据标记的散点图|带平滑线和数据标记的散点图|带平滑线的散点图|带直线和数据标记的散点图|"
                                  "带直线的散点图|所有图表类型...")),
        {h(30, u"散点图")}, "office-chart-scatter");
    add(214, parse(QStringLiteral("盘高-盘低-收盘图|开盘-盘高-盘低-收盘图|成交量-盘高-盘低-收盘图|成交量-开盘-盘高-盘低-收盘图|"
                                  "三维曲面图|三维曲面图(框架图)|曲面图|曲面图(俯视框架图)|圆环图|分离型圆环图|气泡图|三维气泡图|"
                                  "雷达图|带数据标记的雷达图|填充雷达图|所有图表类型...")),
        {h(30, u"股价图"), h(1230, u"曲面图"), h(2430, u"圆环图"), h(3630, u"气泡图"), h(4830, u"雷达图")},
        "office-chart-ring");
    {
        // Shapes: twelve recent shapes and nine lines come first. Ten named basic shapes are
        // followed by 基本形状 11-43, and seven named arrows by 箭头总汇 8-27, so the numbered names
        // continue where the named ones stop. Flow-chart, star and callout shapes follow, and six
        // 公式形状 entries come last.
        QStringList shapes = seq(QStringLiteral("最近使用的形状 "), 1, 12);
        shapes << parse(QStringLiteral("直线|箭头|双箭头|肘形连接符|肘形箭头连接符|肘形双箭头连接符|曲线|任意多边形|自由曲线"));
        shapes << parse(QStringLiteral("矩形|圆角矩形|椭圆|等腰三角形|直角三角形|平行四边形|梯形|菱形|五边形|六边形"))
               << seq(QStringLiteral("基本形状 "), 11, 43)
               << parse(QStringLiteral("右箭头|左箭头|上箭头|下箭头|左右箭头|上下箭头|十字箭头"))
               << seq(QStringLiteral("箭头总汇 "), 8, 27)
               << seq(QStringLiteral("流程图 "), 1, 28) << seq(QStringLiteral("星与旗帜 "), 1, 20)
               << seq(QStringLiteral("标注 "), 1, 16)
               << parse(QStringLiteral("加号|减号|乘号|除号|等号|不等号"));
        add(207, shapes, {h(30, u"最近使用的形状"), h(690, u"线条"), h(1350, u"基本形状"), h(2910, u"箭头总汇"),
                          h(4170, u"公式形状"), h(4830, u"流程图"), h(6090, u"星与旗帜"), h(7050, u"标注")}, "shapes");
        // Copied after 207 is complete, so 1207 carries the same entries, headings and icon.
        same(1207, 207);
    }
    add(218, seq(QStringLiteral("艺术字样式 "), 1, 30), {}, "draw-text");
    add(235, parse(QStringLiteral("，|。|、|；|：|？|！|…|—|·|“|”|‘|’|《|》|〈|〉|「|」|『|』|【|】|〔|〕|°|‰|℃|¤|￡|§|№|☆|★|○|更多...")));
    // ---- tab 3
    add(301, parse(kThemes + QStringLiteral("|联机查找更多主题...|浏览主题...|保存当前主题...")), {h(30, u"内置")}, "games-config-theme");
    add(302, parse(QStringLiteral("灰度|") + kThemes + QStringLiteral("|新建主题颜色...")), {h(30, u"内置")}, "color-management");
    add(303, parse(QStringLiteral("宋体 / 宋体|黑体 / 宋体|黑体 / 楷体|隶书 / 宋体|幼圆 / 宋体|华文新魏 / 华文楷体|Arial / 宋体|#28=新建主题字体...")),
        {h(30, u"内置")});
    add(304, parse(kThemes), {h(30, u"内置")}, "draw-star");
    add(305, parse(QStringLiteral("普通|宽|窄|自定义边距...")), {}, "page-4sides");
    add(306, parse(QStringLiteral("纵向|横向")), {}, "page-simple");
    add(307, parse(QStringLiteral("Letter|Tabloid|Legal|Executive|A3|A4|B4 (JIS)|B5 (JIS)|信封 #10|信封 DL|其他纸张大小...")), {},
        "page-simple");
    add(308, parse(QStringLiteral("设置打印区域|取消打印区域")));
    add(309, parse(QStringLiteral("插入分页符|删除分页符|重设所有分页符")));
    add(313, parse(QStringLiteral("自动|1 页|2 页|3 页|4 页|5 页|6 页|7 页|8 页|9 页|其他页...")));
    // 314 gets 313's page-count list; 313 must stay before it.
    same(314, 313);
    add(325, parse(QStringLiteral("置于顶层|上移一层")));
    add(327, parse(QStringLiteral("置于底层|下移一层")));
    add(329, parse(QStringLiteral("左对齐|左右居中|右对齐|顶端对齐|上下居中|底端对齐|横向分布|纵向分布|对齐网格|对齐形状|查看网格线")));
    add(330, parse(QStringLiteral("组合|取消组合|重新组合")));
    add(331, parse(QStringLiteral("向右旋转 90°|向左旋转 90°|垂直翻转|水平翻转|其他旋转选项...")));
    // ---- tab 4
    add(403, parse(QStringLiteral("求和|平均值|计数|最大值|最小值|其他函数...")));
    add(404, parse(QStringLiteral("SUM|AVERAGE|IF|HYPERLINK|COUNT|MAX|SIN|SUMIF|PMT|STDEV|插入函数...")));
    add(405, parse(QStringLiteral("ACCRINT|ACCRINTM|AMORDEGRC|AMORLINC|COUPDAYBS|COUPDAYS|COUPDAYSNC|COUPNCD|COUPNUM|COUPPCD|"
                                  "CUMIPMT|CUMPRINC|DB|DDB|DISC|DOLLARDE|DOLLARFR|DURATION|EFFECT|#54=插入函数...")));
    add(406, parse(QStringLiteral("AND|FALSE|IF|IFERROR|NOT|OR|TRUE|插入函数...")));
    add(407, parse(kTextFunctions));
    add(408, parse(QStringLiteral("DATE|DATEVALUE|DAY|DAYS360|EDATE|EOMONTH|HOUR|MINUTE|MONTH|NETWORKDAYS|NOW|SECOND|TIME|"
                                  "TIMEVALUE|TODAY|WEEKDAY|WEEKNUM|WORKDAY|YEAR|YEARFRAC|插入函数...")));
    add(409, parse(QStringLiteral("ADDRESS|AREAS|CHOOSE|COLUMN|COLUMNS|GETPIVOTDATA|HLOOKUP|HYPERLINK|INDEX|INDIRECT|LOOKUP|"
                                  "MATCH|OFFSET|ROW|ROWS|RTD|TRANSPOSE|VLOOKUP|插入函数...")));
    add(410, parse(kMathFunctions));
    add(411, parse(QStringLiteral("统计|工程|多维数据集|信息")));
    add(413, parse(QStringLiteral("定义名称...|应用名称...")));
    add(414, parse(QStringLiteral("销售额|粘贴名称...")));
    add(419, parse(QStringLiteral("移去箭头|移去引用单元格追踪箭头|移去从属单元格追踪箭头")));
    add(422, parse(QStringLiteral("错误检查...|追踪错误")));
    add(425, parse(QStringLiteral("自动|除模拟运算表外，自动重算|手动")));
    // ---- tab 5
    add(504, parse(QStringLiteral("来自数据库服务器|来自分析服务|来自 XML 数据导入|来自数据连接向导|来自查询向导")), {}, "network-connect");
    add(507, parse(QStringLiteral("全部刷新|刷新|刷新状态|取消刷新|连接属性...")));
    add(521, parse(QStringLiteral("数据有效性...|圈释无效数据|清除无效数据标识圈")));
    add(523, parse(QStringLiteral("方案管理器...|单变量求解...|数据表...")));
    add(525, parse(QStringLiteral("组合...|自动建立分级显示")));
    add(527, parse(QStringLiteral("取消组合...|清除分级显示")));
    // ---- tabs 6 and 7
    add(616, parse(QStringLiteral("保护结构和窗口|无限制的访问|限制访问|管理凭据")), {h(30, u"限制编辑"), h(850, u"限制权限")});
    add(620, parse(QStringLiteral("突出显示修订...|接受/拒绝修订...")));
    add(716, parse(QStringLiteral("冻结拆分窗格|冻结首行|冻结首列")), {}, "view-split-top-bottom");
    add(724, parse(QStringLiteral("1 工作簿1|2 工作簿2")));
    add(726, parse(QStringLiteral("查看宏|录制宏...|使用相对引用")));
    // ---- chart tools
    add(1110, seq(QStringLiteral("布局 "), 1, 11), {}, "office-chart-bar");
    add(1118, seq(QStringLiteral("样式 "), 1, 48), {}, "office-chart-bar");
    add(1202, parse(QStringLiteral("图表区|绘图区|图例|垂直(值)轴|垂直(值)轴 主要网格线|水平(类别)轴|系列“销售额”|图表标题")));
    // 1302 gets the chart-element list of 1202 as it stands here; later edits to 1202 would not
    // reach it.
    same(1302, 1202);
    add(1208, parse(QStringLiteral("横排文本框|竖排文本框")));
    add(1209, parse(QStringLiteral("无|居中覆盖标题|图表上方|其他标题选项...")), {}, "office-chart-bar");
    add(1210, parse(QStringLiteral("主要横坐标轴标题|主要纵坐标轴标题")));
    add(1211, parse(QStringLiteral("无|在右侧显示图例|在顶部显示图例|在左侧显示图例|在底部显示图例|在右侧覆盖图例|在左侧覆盖图例|其他图例选项...")),
        {}, "view-list-details");
    add(1212, parse(QStringLiteral("无|居中|数据标签内|轴内侧|数据标签外|其他数据标签选项...")), {}, "office-chart-bar-percentage");
    add(1224, parse(QStringLiteral("无|显示|居中|数据标签内|轴内侧|数据标签外|其他数据标签选项...")), {}, "office-chart-bar-percentage");
    add(1213, parse(QStringLiteral("无|显示模拟运算表|显示模拟运算表和图例项标示|其他模拟运算表选项...")), {}, "table");
    add(1214, parse(QStringLiteral("主要横坐标轴|主要纵坐标轴")));
    add(1215, parse(QStringLiteral("主要横网格线|主要纵网格线")));
    add(1216, parse(QStringLiteral("无|显示绘图区|其他绘图区选项...")), {}, "office-chart-area");
    add(1219, parse(QStringLiteral("无|线性趋势线|指数趋势线|线性预测趋势线|双周期移动平均|其他趋势线选项...")), {},
        "office-chart-line-forecast");
    add(1220, parse(QStringLiteral("无|垂直线|高低点连线|系列线|其他折线选项...")), {}, "draw-line");
    add(1221, parse(QStringLiteral("无|涨/跌柱线|其他涨/跌柱线选项...")), {}, "office-chart-bar");
    add(1222, parse(QStringLiteral("无|标准误差误差线|百分比误差线|标准偏差误差线|其他误差线选项...")), {}, "office-chart-scatter");
    add(1310, seq(QStringLiteral("形状样式 "), 1, 42));
    // Shape fill: "#73=" leaves 71 and 72 empty, so 无填充颜色 is item 73, 图片... 74, 渐变 75 and 纹理 76.
    // Items 75 and 76 are the ones whose flyouts are 131175 and 131176.
    add(1311, palette(QStringLiteral("#73=无填充颜色|图片...|渐变|纹理|其他填充颜色...")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    same(1321, 1311);
    // 无轮廓 sits at 78 after seven gaps, then 其他轮廓颜色... 79, 粗细 80, 虚线 81 and 箭头 82. 粗细, 虚线 and 箭头
    // open 131280-131282. 1323 below keeps the same numbers without 箭头.
    add(1312, palette(QStringLiteral("#78=无轮廓|其他轮廓颜色...|粗细|虚线|箭头")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    add(1323, palette(QStringLiteral("#78=无轮廓|其他轮廓颜色...|粗细|虚线")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    add(1313, parse(QStringLiteral("预设|阴影|映像|发光|柔化边缘|棱台|三维旋转")), {}, "draw-star");
    add(1319, seq(QStringLiteral("艺术字样式 "), 1, 30) + parse(QStringLiteral("清除艺术字")),
        {h(30, u"应用于所选文字"), h(3765, u"应用于所有文字")});
    add(1324, parse(QStringLiteral("阴影|映像|发光|棱台|三维旋转|转换")), {}, "draw-star");
    add(1326, parse(QStringLiteral("置于顶层|上移一层")));
    add(1328, parse(QStringLiteral("置于底层|下移一层")));
    add(1330, parse(QStringLiteral("左对齐|左右居中|右对齐|顶端对齐|上下居中|底端对齐|横向分布|纵向分布|对齐网格|对齐形状|查看网格线|网格设置...")));
    add(1331, parse(QStringLiteral("组合|取消组合|重新组合")));
    // 331 was added in the tab 3 block, so the rotate menu is already there to copy.
    same(1332, 331);
    // ---- pivot table tools
    add(1403, parse(QStringLiteral("选项...|显示报表筛选页...|生成 GetPivotData")));
    add(1415, parse(QStringLiteral("刷新|全部刷新")));
    add(1417, parse(QStringLiteral("更改数据源...")));
    add(1418, parse(QStringLiteral("全部清除|清除筛选")));
    add(1419, parse(QStringLiteral("标签与值|值|标签|整个数据透视表|启用选定内容")));
    add(1422, parse(QStringLiteral("计算字段...|计算项...|求解次序...|列出公式")));
    add(1501, parse(QStringLiteral("不显示分类汇总|在组的底部显示所有分类汇总|在组的顶部显示所有分类汇总")), {}, "view-list-tree");
    add(1502, parse(QStringLiteral("对行和列禁用|对行和列启用|仅对行启用|仅对列启用")), {}, "table");
    add(1503, parse(QStringLiteral("以压缩形式显示|以大纲形式显示|以表格形式显示")), {}, "view-list-details");
    add(1504, parse(QStringLiteral("在每个项目后插入空行|删除每个项目后的空行")), {}, "insert-table-row");
    // ---- drop-downs of the sheet
    add(2001, parse(QStringLiteral("升序|降序|按颜色排序|从“月份”中清除筛选|按颜色筛选|文本筛选|(全选)|一月|二月")));
    add(2002, parse(QStringLiteral("数字筛选|等于...|不等于...|大于...|大于或等于...|小于...|小于或等于...|介于...|"
                                   "10 个最大的值...|高于平均值|低于平均值|自定义筛选...|(全选)|1200|#22=滚动条")));
    add(2003, parse(QStringLiteral("#6=等于...|不等于...|开头是...|结尾是...|包含...|不包含...|自定义筛选...|(全选)|一月|二月|三月|"
                                   "四月|五月|六月|七月|八月|#23=滚动条")));
    // The sheet tab's colours: the standard colours under their heading, and
    // under them 无颜色 and 其他颜色..., which no step asks for.
    add(2099, paletteNames(), {h(1350, u"标准色")});
    // Set after add(), which always gives an empty foot. Foot rows carry no item number, so
    // caption() and icon() cannot reach them; only entries() and footRows() return them.
    m[2099].foot = parse(QStringLiteral("无颜色|其他颜色..."));
    add(2105, parse(QStringLiteral("工作簿1|Sheet1|月份|销售额|成本|利润|一月|二月|三月|四月|五月|Sheet2|Sheet3|合计")));
    add(2301, parse(kCellMenu));
    {
        // The cell menu's 15 entries keep items 1-15, and the mini toolbar's commands follow from
        // item 16. That is where icon() starts looking in the ribbon, and where the flyout keys
        // 230216 (字体) onward begin.
        QStringList withBar = parse(kCellMenu);
        withBar << parse(QStringLiteral("字体|字号|增大字号|减小字号|会计数字格式|百分比样式|千位分隔样式|格式刷|加粗|倾斜|居中|"
                                        "边框|填充颜色|字体颜色|减少小数位数|增加小数位数|合并后居中"));
        add(2302, withBar);
    }
    add(2310, parse(QStringLiteral("剪切|复制|粘贴|选择性粘贴...|插入|删除|清除内容|设置单元格格式...|列宽...|隐藏|取消隐藏|冻结窗格|插入批注|超链接...")));
    add(2311, parse(QStringLiteral("删除|重设以匹配样式|更改图表类型...|选择数据...|移动图表...|三维旋转...|组合|设置图表区域格式...")));
    add(2312, parse(QStringLiteral("插入...|删除|重命名|移动或复制...|查看代码|保护工作表...|工作表标签颜色|隐藏|取消隐藏...|"
                                   "选定全部工作表|取消组合工作表")));
    // ---- window chrome
    add(86, parse(QStringLiteral("新建|打开|保存|另存为|打印|准备|发送|发布|关闭|Excel 选项|退出 Excel|另存为|打印")),
        {h(30, u"")});
    add(91, parse(QStringLiteral("新建|打开|保存|电子邮件|快速打印|打印预览|拼写检查|撤消|恢复|升序排序|降序排序|其他命令...|"
                                 "在功能区下方显示|功能区最小化")),
        {h(30, u"自定义快速访问工具栏")});
    add(96, parse(QStringLiteral("添加到快速访问工具栏|自定义快速访问工具栏...|在功能区下方显示快速访问工具栏|功能区最小化")));

    // ---- flyouts
    add(8606, parse(QStringLiteral("属性|检查文档|加密文档|限制权限|添加数字签名|标记为最终状态")));
    add(8607, parse(QStringLiteral("电子邮件|Internet 传真")));
    add(8608, parse(QStringLiteral("发布到服务器|文档管理服务器|创建文档工作区")));
    add(8612, parse(QStringLiteral("Excel 工作簿|Excel 启用宏的工作簿|Excel 二进制工作簿|Excel 97-2003 工作簿|查找其他文件格式的加载项|其他格式")));
    add(8613, parse(QStringLiteral("打印|快速打印|打印预览")));
    add(10209, parse(QStringLiteral("复制为图片...|粘贴为图片")));
    add(13601, parse(QStringLiteral("大于...|小于...|介于...|等于...|文本包含...|发生日期...|重复值...|其他规则...")));
    add(13602, parse(QStringLiteral("值最大的 10 项...|值最大的 10% 项...|值最小的 10 项...|值最小的 10% 项...|高于平均值...|低于平均值...|其他规则...")));
    add(13603, parse(QStringLiteral("蓝色数据条|绿色数据条|红色数据条|橙色数据条|浅蓝色数据条|紫色数据条|其他规则...")));
    add(13604, parse(QStringLiteral("绿-黄-红色阶|红-黄-绿色阶|绿-白-红色阶|红-白-绿色阶|蓝-白-红色阶|红-白-蓝色阶|白-红色阶|红-白色阶|其他规则...")));
    add(13605, parse(QStringLiteral("三向箭头(彩色)|三向箭头(灰色)|三色交通灯(无边框)|三色交通灯(有边框)|三个符号(有圆圈)|三个符号(无圆圈)|"
                                    "三个标志|四向箭头(彩色)|四向箭头(灰色)|红-黑渐变|四等级|四色交通灯|五向箭头(彩色)|"
                                    "五向箭头(灰色)|五等级|五象限图|三色旗|其他规则...")));
    add(13607, parse(QStringLiteral("清除所选单元格的规则|清除整个工作表的规则")));
    add(14817, palette(QStringLiteral("其他颜色...|自动")), {h(405, u"主题颜色"), h(2070, u"标准色")});
    add(14818, parse(QStringLiteral("无线条|细实线|点线|短划线|点划线|双点划线|中实线|中短划线|中点划线|中双点划线|斜点划线|粗实线|双线|细双线")));
    add(15206, parse(QStringLiteral("隐藏行|隐藏列|隐藏工作表|取消隐藏行|取消隐藏列|取消隐藏工作表")));
    // 无颜色 is placed at item 87, leaving items 72-86 as gaps.
    add(15209, palette(QStringLiteral("其他颜色...|#87=无颜色")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    add(41101, parse(QStringLiteral("AVEDEV|AVERAGE|AVERAGEA|AVERAGEIF|AVERAGEIFS|BETADIST|BETAINV|BINOMDIST|CHIDIST|CHIINV|"
                                    "CHITEST|CONFIDENCE|CORREL|COUNT|COUNTA|插入函数...")));
    add(121001, parse(QStringLiteral("无|坐标轴下方标题|其他主要横坐标轴标题选项...")));
    add(121002, parse(QStringLiteral("无|旋转过的标题|竖排标题|横排标题|其他主要纵坐标轴标题选项...")));
    add(121401, parse(QStringLiteral("无|显示从左向右坐标轴|显示无标签坐标轴|显示从右向左坐标轴|其他主要横坐标轴选项...")));
    add(121402, parse(QStringLiteral("无|显示默认坐标轴|显示千单位坐标轴|显示百万单位坐标轴|显示十亿单位坐标轴|显示对数刻度坐标轴|其他主要纵坐标轴选项...")));
    add(121501, parse(QStringLiteral("无|主要网格线|次要网格线|主要网格线和次要网格线|其他主要横网格线选项...")));
    add(121502, parse(QStringLiteral("无|主要网格线|次要网格线|主要网格线和次要网格线|其他主要纵网格线选项...")));
    // The numbered variants are joined back with '|' so that one parse() call reads the whole
    // menu. 无渐变 is item 1, 浅色变体 1-13 are items 2-14, 深色变体 1-13 are items 15-27 and 其他渐变... is item
    // 28.
    add(131175, parse(QStringLiteral("无渐变|") + seq(QStringLiteral("浅色变体 "), 1, 13).join(u'|') + u'|'
                      + seq(QStringLiteral("深色变体 "), 1, 13).join(u'|') + QStringLiteral("|其他渐变...")),
        {h(1050, u"浅色变体"), h(3390, u"深色变体")});
    same(132175, 131175);
    add(131176, parse(QStringLiteral("纸莎草纸|画布|斜纹布|编织物|水滴|纸袋|鱼类化石|沙滩|绿色大理石|白色大理石|褐色大理石|花岗岩|"
                                     "新闻纸|再生纸|羊皮纸|信纸|蓝色面巾纸|粉色面巾纸|紫色网格|花束|软木塞|胡桃|栎木|中等木材|其他纹理...")));
    same(132176, 131176);
    add(131280, parse(QStringLiteral("0.25 磅|0.5 磅|0.75 磅|1 磅|1.5 磅|2.25 磅|3 磅|4.5 磅|6 磅|其他线条...")));
    same(132380, 131280);
    add(131281, parse(QStringLiteral("实线|圆点|方点|短划线|长划线|长划线-点|长划线-点-点|短划线-点|其他线条...")));
    same(132381, 131281);
    add(131282, parse(QStringLiteral("箭头样式 1|箭头样式 2|箭头样式 3|箭头样式 4|箭头样式 5|箭头样式 6|箭头样式 7|箭头样式 8|"
                                     "箭头样式 9|箭头样式 10|箭头样式 11|其他箭头...")));
    {
        // One bevel list serves 131301 (1313 item 1, 预设), 131306 (1313 item 6, 棱台) and 132404
        // (1324 item 4, 棱台). The shadow, reflection, glow and 3-D rotation menus below are shared
        // the same way between the 1313 and 1324 flyouts, each copied right after it is added.
        QStringList bevel = parse(QStringLiteral("无棱台|圆|松散嵌入|十字形|冷色斜面|角度|柔圆|凸起|斜面|草皮|艺术装饰|硬边缘|棱纹|三维选项..."));
        add(131301, bevel, {h(30, u"无棱台"), h(1230, u"棱台")});
        same(131306, 131301);
        same(132404, 131301);
        add(131302, parse(QStringLiteral("无阴影|") + seq(QStringLiteral("外部阴影 "), 1, 9).join(u'|') + u'|'
                          + seq(QStringLiteral("内部阴影 "), 1, 6).join(u'|') + u'|' + seq(QStringLiteral("透视阴影 "), 1, 5).join(u'|')
                          + QStringLiteral("|阴影选项...")),
            {h(30, u"无阴影"), h(1230, u"外部"), h(4110, u"内部"), h(6150, u"透视")});
        same(132401, 131302);
        add(131303, parse(QStringLiteral("无映像|") + seq(QStringLiteral("映像变体 "), 1, 9).join(u'|')), {h(30, u"无映像"), h(1380, u"映像变体")});
        same(132402, 131303);
        add(131304, parse(QStringLiteral("无发光|") + seq(QStringLiteral("发光变体 "), 1, 24).join(u'|') + QStringLiteral("|其他亮色...")),
            {h(30, u"无发光"), h(1230, u"发光变体")});
        same(132403, 131304);
        add(131305, parse(QStringLiteral("无柔化边缘|1 磅|2.5 磅|5 磅|10 磅|25 磅|50 磅")));
        add(131307, parse(QStringLiteral("无旋转|") + seq(QStringLiteral("平行 "), 1, 10).join(u'|') + u'|'
                          + seq(QStringLiteral("透视 "), 1, 11).join(u'|') + u'|' + seq(QStringLiteral("倾斜 "), 1, 4).join(u'|')
                          + QStringLiteral("|三维旋转选项...")),
            {h(30, u"无旋转"), h(1230, u"平行"), h(4110, u"透视"), h(6990, u"倾斜")});
        same(132405, 131307);
        add(132406, seq(QStringLiteral("跟随路径 "), 1, 4) + seq(QStringLiteral("弯曲 "), 1, 36), {h(30, u"跟随路径"), h(1230, u"弯曲")});
    }
    add(230108, parse(QStringLiteral("重新应用|按所选单元格的值筛选|按所选单元格的颜色筛选|按所选单元格的字体颜色筛选|按所选单元格的图标筛选")));
    same(230208, 230108);
    add(230109, parse(QStringLiteral("升序|降序|将所选单元格颜色放在最前面|将所选字体颜色放在最前面|将所选单元格图标放在最前面|自定义排序...")));
    same(230209, 230109);
    // The mini toolbar's 字体, 字号 and 会计数字格式 (items 16, 17 and 20 of 2302) reuse the ribbon's 107,
    // 108 and 132. 字体颜色 (230229) reuses 125 below.
    same(230216, 107);
    same(230217, 108);
    same(230220, 132);
    add(230227, parse(kBorders + QStringLiteral("|其他边框...")));
    add(230228, palette(QStringLiteral("其他颜色...||无填充颜色")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    same(230229, 125);
    add(231207, palette(QStringLiteral("其他颜色...|#87=无颜色")), {h(30, u"主题颜色"), h(1700, u"标准色")});
    return m;
}

// Builds the table on first use and returns the same one afterwards. A function-local static is
// initialised once, even when first calls run concurrently.
const QHash<int32_t, Menu> &menus()
{
    static const QHash<int32_t, Menu> table = build();
    return table;
}

// Icons of entries a spreadsheet's menus mark with one.
QString iconOfCaption(const QString &c)
{
    // Matched on the whole caption, so 查找... has an icon but a bare 查找 would not.
    static const QHash<QString, QString> k = {
        {QStringLiteral("剪切"), QStringLiteral("edit-cut")}, {QStringLiteral("复制"), QStringLiteral("edit-copy")},
        {QStringLiteral("粘贴"), QStringLiteral("edit-paste")}, {QStringLiteral("升序"), QStringLiteral("sort:az")},
        {QStringLiteral("降序"), QStringLiteral("sort:za")}, {QStringLiteral("筛选"), QStringLiteral("view-filter")},
        {QStringLiteral("清除"), QStringLiteral("edit-clear")}, {QStringLiteral("全部清除"), QStringLiteral("edit-clear")},
        {QStringLiteral("查找..."), QStringLiteral("edit-find")}, {QStringLiteral("替换..."), QStringLiteral("edit-find-replace")},
        {QStringLiteral("新建"), QStringLiteral("document-new")}, {QStringLiteral("打开"), QStringLiteral("document-open")},
        {QStringLiteral("保存"), QStringLiteral("document-save")}, {QStringLiteral("另存为"), QStringLiteral("document-save-as")},
        {QStringLiteral("打印"), QStringLiteral("document-print")}, {QStringLiteral("关闭"), QStringLiteral("document-close")},
        {QStringLiteral("准备"), QStringLiteral("document-edit")}, {QStringLiteral("发送"), QStringLiteral("mail-send")},
        {QStringLiteral("发布"), QStringLiteral("document-share")}, {QStringLiteral("插入批注"), QStringLiteral("edit-comment")},
        {QStringLiteral("设置单元格格式..."), QStringLiteral("document-properties")},
        {QStringLiteral("超链接..."), QStringLiteral("insert-link")}, {QStringLiteral("撤消"), QStringLiteral("edit-undo")},
        {QStringLiteral("恢复"), QStringLiteral("edit-redo")}, {QStringLiteral("下框线"), QStringLiteral("format-border-set-bottom")},
        {QStringLiteral("上框线"), QStringLiteral("format-border-set-top")}, {QStringLiteral("左框线"), QStringLiteral("format-border-set-left")},
        {QStringLiteral("右框线"), QStringLiteral("format-border-set-right")}, {QStringLiteral("无框线"), QStringLiteral("format-border-set-none")},
        {QStringLiteral("所有框线"), QStringLiteral("format-border-set-all")}, {QStringLiteral("外侧框线"), QStringLiteral("format-border-set-external")},
        {QStringLiteral("求和"), QStringLiteral("glyph:Σ")}, {QStringLiteral("插入函数..."), QStringLiteral("glyph:fx")},
        {QStringLiteral("合并后居中"), QStringLiteral("edit-table-cell-merge")},
        {QStringLiteral("突出显示单元格规则"), QStringLiteral("rule:highlight")}, {QStringLiteral("项目选取规则"), QStringLiteral("rule:top")},
        {QStringLiteral("数据条"), QStringLiteral("rule:bars")}, {QStringLiteral("色阶"), QStringLiteral("rule:scale")},
        {QStringLiteral("图标集"), QStringLiteral("rule:icons")}, {QStringLiteral("新建规则..."), QStringLiteral("document-new")},
        {QStringLiteral("清除规则"), QStringLiteral("edit-clear")}, {QStringLiteral("管理规则..."), QStringLiteral("view-list-details")},
    };
    // A caption not listed gives an empty string, which icon() reads as "use the menu's icon".
    return k.value(c);
}

}  // namespace

// Items are numbered from 1. An unknown owner, an item below 1 or an item past the last slot gives
// an empty string. A gap item does too, since its slot holds one. For example, caption(152, 7) is
// 重命名工作表, and caption(2002, 16) is empty.
QString caption(int32_t owner, int item)
{
    const auto it = menus().constFind(owner);
    if (it == menus().constEnd() || item < 1 || item > it->items.size()) return {};
    return it->items[item - 1];
}

// The visible entries in order, gaps dropped, then the foot rows. Positions here match item
// numbers only in menus without gaps: in 2002, 滚动条 is item 22 but 15th here. An unknown owner
// gives an empty list, since QHash::value returns a default Menu.
QStringList entries(int32_t owner)
{
    QStringList out;
    for (const QString &c : menus().value(owner).items)
        if (!c.isEmpty()) out << c;
    return out + footRows(owner);
}

// Empty for every owner without a foot; in build() only 2099 gets one.
QStringList footRows(int32_t owner)
{
    return menus().value(owner).foot;
}

// Tries three sources in turn: the fixed cases below, then iconOfCaption(), then the menu's own
// icon.
QString icon(int32_t owner, int item)
{
    const QString c = caption(owner, item);
    // An empty caption (unknown owner, out-of-range item or gap) ends here with no icon.
    if (c.isEmpty()) return {};
    // Items 12 and 13 of menu 86 repeat 另存为 and 打印. Without this line they would take
    // document-save-as and document-print from iconOfCaption().
    if (owner == 86 && item >= 12) return QStringLiteral("go-next");   // the split arrows of 另存为 and 打印
    // Scans ribbonlook::look(1, index) for index 1 to 60 and takes the first look whose caption
    // equals the entry's and whose icon is set. When none matches, the entry goes on to
    // iconOfCaption() like any other. An entry such as 加粗 (item 24) is looked up here; items 1-15
    // are not.
    if (owner == 2302 && item > 15) {   // the mini toolbar: the ribbon's own icons of its commands
        for (int index = 1; index <= 60; ++index)
            if (const ribbonlook::Look l = ribbonlook::look(1, index); l.caption == c && !l.icon.isEmpty()) return l.icon;
    }
    const QString own = iconOfCaption(c);
    // An entry with no icon of its own takes the menu's icon, which may itself be empty. For
    // example, 簇状柱形图 in 204 gets office-chart-bar.
    return own.isEmpty() ? menus().value(owner).icon : own;
}

// A copy of the owner's headings, empty for an unknown owner or for a menu added without any.
std::vector<Heading> headings(int32_t owner)
{
    return menus().value(owner).headings;
}

}  // namespace bankgen::menulook
