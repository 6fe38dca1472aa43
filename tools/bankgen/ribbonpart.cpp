// The ribbon pictures of the sample bank, drawn from the program's own hotspot
// table so that every button lies exactly under its hotspot: one screenshot
// per tab ("0000" + tab + ".mxy"), and a hover (id4 + "88") and a pressed
// (id4 + "99") picture for every button hotspot with an area (not the band 96).
#include "bank.h"

#include "ribbon/ribbonhotspots.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bankgen {
namespace {

using ribbon::HotspotRow;

// PicMenu is 15360 x 2400 design twips; the ribbon band (hotspot 96) reaches
// 2415, so the screenshot is one pixel taller to hold every hotspot.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 161;

const QColor kTitleTop(0xdf, 0xeb, 0xf8);
const QColor kTitleBottom(0xc4, 0xd8, 0xf0);
const QColor kTabRow(0xbf, 0xd6, 0xf2);
const QColor kBandTop(0xf3, 0xf8, 0xfe);
const QColor kBandBottom(0xd5, 0xe4, 0xf6);
const QColor kText(0x15, 0x42, 0x8b);
const QColor kGroupText(0x3e, 0x6a, 0xaa);
const QColor kSeparator(0xa9, 0xc4, 0xe6);
const QColor kContextual(0xf2, 0xc7, 0x4d);

enum class Look { Normal, Hover, Pressed };

QRectF pixelRect(double left, double top, double width, double height)
{
    return twipsToPixels(left, top, width, height);
}

QRectF pixelRect(const HotspotRow &r)
{
    return twipsToPixels(r.left, r.top, r.width, r.height);
}

// Captions by hotspot index (entry 0 is hotspot 1). A narrow part of a split
// button gets "▾"; "▴" the upper half of a spin button; "⋯" a gallery's more
// button; "☑"/"☐" a check box.
QStringList captions(int tab)
{
    auto list = [](std::initializer_list<const char16_t *> items) {
        QStringList l;
        for (const char16_t *s : items)
            l << QString::fromUtf16(s);
        return l;
    };
    switch (tab) {
    case 1:
        return list({u"粘贴", u"粘贴▾", u"剪切", u"复制", u"格式刷", u"", u"宋体", u"11", u"A+", u"A-",
                     u"", u"字体颜色", u"▾", u"B", u"I", u"U", u"▾", u"顶端对齐", u"垂直居中", u"底端对齐",
                     u"方向", u"合并", u"▾", u"填充颜色", u"▾", u"%", u",", u"", u"换行", u"常规",
                     u"¥", u"▾", u"删除", u"减少缩进", u"增加缩进", u"条件格式", u"+.0", u".0-", u"左对齐", u"居中",
                     u"右对齐", u"▾", u"查找和选择", u"套用表格格式", u"底纹", u"▾", u"边框", u"▾", u"", u"Σ",
                     u"▾", u"格式", u"填充", u"清除", u"排序和筛选", u"单元格样式", u"", u"插入", u"▾"});
    case 2:
        return list({u"透视图▾", u"数据透视表", u"表", u"柱形图", u"图片", u"剪贴画", u"形状", u"智能图形",
                     u"折线图", u"饼图", u"条形图", u"面积图", u"散点图", u"其他图表", u"超链接", u"文本框",
                     u"页眉和页脚", u"艺术字", u"签名行", u"文本框▾", u"", u"对象", u"符号", u"签名行▾",
                     u"", u"", u"", u"", u"，", u"。", u"、", u"；", u"：", u"？", u"更多符号"});
    case 3:
        return list({u"主题", u"颜色", u"字体", u"效果", u"页边距", u"纸张方向", u"纸张大小", u"打印区域",
                     u"分隔符", u"背景", u"打印标题", u"", u"宽度: 自动", u"高度: 自动", u"缩放: 100%", u"▴",
                     u"▾", u"", u"☑ 查看", u"☑ 打印", u"☑ 查看", u"☐ 打印", u"", u"置于顶层", u"▾",
                     u"置于底层", u"▾", u"选择窗格", u"对齐", u"组合", u"旋转"});
    case 4:
        return list({u"插入函数", u"自动求和", u"▾", u"最近使用的函数", u"财务", u"逻辑", u"文本",
                     u"日期和时间", u"查找与引用", u"数学和三角函数", u"其他函数", u"定义名称", u"▾",
                     u"用于公式", u"根据所选内容创建", u"追踪引用单元格", u"追踪从属单元格", u"移去箭头", u"▾",
                     u"显示公式", u"错误检查", u"▾", u"公式求值", u"监视窗口", u"计算选项", u"开始计算",
                     u"计算工作表"});
    case 5:
        return list({u"自数据库", u"自网站", u"自文本", u"其他来源", u"现有连接", u"全部刷新", u"全部刷新▾",
                     u"连接", u"属性", u"编辑链接", u"升序", u"降序", u"排序", u"筛选", u"清除", u"重新应用",
                     u"高级", u"分列", u"删除重复项", u"数据有效性", u"有效性▾", u"合并计算", u"假设分析",
                     u"组合", u"组合▾", u"取消组合", u"取消组合▾", u"分类汇总", u"+", u"-", u""});
    case 6:
        return list({u"拼写检查", u"信息检索", u"同义词库", u"翻译", u"繁转简", u"简转繁", u"简繁转换",
                     u"新建批注", u"删除", u"上一条", u"下一条", u"显示/隐藏批注", u"显示所有批注", u"",
                     u"保护工作表", u"保护工作簿", u"共享工作簿", u"保护并共享工作簿", u"允许用户编辑区域",
                     u"修订"});
    case 7:
        return list({u"普通", u"页面布局", u"分页预览", u"自定义视图", u"全屏显示", u"☑ 标尺", u"☑ 网格线",
                     u"☑ 消息栏", u"☑ 编辑栏", u"☑ 标题", u"显示比例", u"100%", u"缩放到选定区域",
                     u"新建窗口", u"全部重排", u"冻结窗格", u"拆分", u"隐藏", u"取消隐藏", u"并排查看",
                     u"同步滚动", u"重设窗口位置", u"保存工作区", u"切换窗口", u"宏", u"宏▾"});
    case 8:
        return list({u"菜单命令▾"});
    case 11:
        return list({u"更改图表类型", u"另存为模板", u"切换行/列", u"选择数据", u"布局1", u"布局2", u"布局3",
                     u"▴", u"▾", u"⋯", u"样式1", u"样式2", u"样式3", u"样式4", u"样式5", u"▴", u"▾", u"⋯",
                     u"移动图表"});
    case 12:
        return list({u"图表区", u"▾", u"设置所选内容格式", u"重设以匹配样式", u"图片", u"文本框", u"形状",
                     u"▾", u"图表标题", u"坐标轴标题", u"图例", u"数据标签", u"模拟运算表", u"坐标轴",
                     u"网格线", u"绘图区", u"", u"", u"趋势线", u"折线", u"涨/跌柱线", u"误差线", u"属性",
                     u"数据标签"});
    case 13:
        return list({u"图表区", u"▾", u"设置所选内容格式", u"重设以匹配样式", u"Abc", u"Abc", u"Abc", u"▴",
                     u"▾", u"⋯", u"形状填充", u"形状轮廓", u"形状效果", u"A", u"A", u"A", u"▴", u"▾", u"⋯",
                     u"文本填充", u"▾", u"文本轮廓", u"▾", u"文本效果", u"置于顶层", u"▾", u"置于底层", u"▾",
                     u"选择窗格", u"对齐", u"组合", u"旋转", u"7.62 厘米", u"▴", u"▾", u"12.7 厘米", u"▴",
                     u"▾", u"", u"", u""});
    case 14:
        return list({u"数据透视表1", u"选项", u"▾", u"求和项:金额", u"字段设置", u"+", u"-",
                     u"将所选内容分组", u"取消组合", u"将字段分组", u"升序", u"降序", u"排序", u"刷新",
                     u"刷新▾", u"更改数据源", u"数据源▾", u"清除", u"选择", u"移动数据透视表", u"数据透视图",
                     u"公式", u"", u"字段列表", u"按钮", u"字段标题"});
    case 15:
        return list({u"分类汇总", u"总计", u"报表布局", u"空行", u"☑ 行标题", u"☑ 列标题", u"☐ 镶边行",
                     u"☐ 镶边列", u"样式1", u"样式2", u"样式3", u"样式4", u"样式5", u"样式6", u"样式7", u"▴",
                     u"▾", u"⋯"});
    default:
        return {};
    }
}

QString captionOf(int tab, int index)
{
    if (index > ribbon::kLastTabHotspot) {
        static const QHash<int, QString> fixed = {
            {61, QStringLiteral("开始")},   {62, QStringLiteral("插入")}, {63, QStringLiteral("页面布局")},
            {64, QStringLiteral("公式")},   {65, QStringLiteral("数据")}, {66, QStringLiteral("审阅")},
            {67, QStringLiteral("视图")},   {68, QStringLiteral("加载项")}, {86, QStringLiteral("表")},
            {87, QStringLiteral("存")},     {88, QStringLiteral("↶")},    {89, QStringLiteral("▾")},
            {90, QStringLiteral("↷")},      {91, QStringLiteral("▾")},    {92, QStringLiteral("—")},
            {93, QStringLiteral("□")},      {94, QStringLiteral("×")},    {95, QStringLiteral("?")},
            {96, QString()},
        };
        return fixed.value(index);
    }
    static QHash<int, QStringList> cache;
    if (!cache.contains(tab))
        cache.insert(tab, captions(tab));
    const QStringList &list = cache[tab];
    if (index >= 1 && index <= list.size() && !list[index - 1].isEmpty())
        return list[index - 1];
    return QString();
}

// Group names in the order of the groups across the tab; an empty name joins
// its group to the one before.
QStringList groupNames(int tab)
{
    QStringList l;
    auto add = [&l](std::initializer_list<const char16_t *> items) {
        for (const char16_t *s : items)
            l << QString::fromUtf16(s);
    };
    switch (tab) {
    case 1: add({u"剪贴板", u"字体", u"对齐方式", u"", u"数字", u"样式", u"单元格", u"编辑"}); break;
    case 2: add({u"表", u"插图", u"图表", u"链接", u"文本", u"特殊符号"}); break;
    case 3: add({u"主题", u"页面设置", u"调整为合适大小", u"工作表选项", u"排列"}); break;
    case 4: add({u"函数库", u"定义的名称", u"公式审核", u"计算"}); break;
    case 5: add({u"获取外部数据", u"", u"连接", u"排序和筛选", u"", u"数据工具", u"分级显示"}); break;
    case 6: add({u"校对", u"中文简繁转换", u"批注", u"更改"}); break;
    case 7: add({u"工作簿视图", u"显示/隐藏", u"", u"显示比例", u"窗口", u"", u"", u"宏"}); break;
    case 8: add({u"菜单命令"}); break;
    case 11: add({u"类型", u"数据", u"图表布局", u"图表样式", u"位置"}); break;
    case 12: add({u"当前所选内容", u"插入", u"标签", u"坐标轴", u"背景", u"分析", u"属性"}); break;
    case 13: add({u"当前所选内容", u"形状样式", u"艺术字样式", u"排列", u"大小"}); break;
    case 14: add({u"数据透视表", u"活动字段", u"分组", u"排序", u"数据", u"操作", u"工具", u"显示/隐藏"}); break;
    case 15: add({u"布局", u"", u"样式选项", u"表样式"}); break;
    default: break;
    }
    return l;
}

QString contextualTitle(int tab)
{
    return tab <= 13 ? QStringLiteral("图表工具") : QStringLiteral("数据透视表工具");
}

QStringList contextualHeaders(int tab)
{
    if (tab <= 13)
        return {QStringLiteral("设计"), QStringLiteral("布局"), QStringLiteral("格式")};
    return {QStringLiteral("选项"), QStringLiteral("设计")};
}

QColor iconColour(const QString &caption)
{
    const int hue = int(qHash(caption) % 360);
    return QColor::fromHsv(hue, 150, 200);
}

void drawIcon(QPainter &p, const QRectF &r, const QString &caption)
{
    const QColor c = iconColour(caption);
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(r.left() + r.width() * 0.25, r.center().y()),
               QPointF(r.right() - r.width() * 0.25, r.center().y()));
}

void drawLauncher(QPainter &p, const QRectF &r)
{
    const QRectF box = QRectF(0, 0, 8, 8).translated(r.center() - QPointF(4, 4));
    p.setPen(QPen(kGroupText, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(box.topLeft() + QPointF(2, 2), box.bottomRight() - QPointF(1, 1));
}

// One button inside its rectangle `r` (pixels), in the given look.
void drawButton(QPainter &p, const QRectF &r, const HotspotRow &row, const QString &caption, Look look)
{
    p.save();
    p.setClipRect(r);
    if (look != Look::Normal) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (look == Look::Hover) {
            g.setColorAt(0, QColor(0xff, 0xf6, 0xd0));
            g.setColorAt(1, QColor(0xff, 0xd9, 0x6e));
        } else {
            g.setColorAt(0, QColor(0xf9, 0xc0, 0x6a));
            g.setColorAt(1, QColor(0xf5, 0x9a, 0x3c));
        }
        p.setPen(QPen(look == Look::Hover ? QColor(0xdb, 0xa8, 0x3d) : QColor(0xc2, 0x76, 0x1a), 1));
        p.setBrush(g);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Launchers by their size: tab 2's corner button stands 45 lower than the others.
    if (row.width == 225 && row.height == 210) {
        drawLauncher(p, r);
        p.restore();
        return;
    }
    const bool field = row.height == 390 && row.width >= 700;
    const bool large = r.height() >= 50 && r.width() >= 36;
    const bool glyph = r.width() < 18 || (!large && caption.size() <= 1);
    if (field && look == Look::Normal) {
        p.setPen(QPen(kSeparator.darker(120), 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(1.5, 2.5, -1.5, -2.5));
    }
    p.setPen(kText);
    if (glyph) {
        p.setFont(captionFont(r.width() < 18 ? 10 : 13));
        p.drawText(r, Qt::AlignCenter, caption);
    } else if (large) {
        // A large button or a gallery cell: icon above, caption below.
        const double side = std::min({32.0, r.width() - 6, r.height() * 0.45});
        const QRectF icon(r.center().x() - side / 2, r.top() + 4, side, side);
        drawIcon(p, icon, caption);
        p.setPen(kText);
        p.setFont(captionFont(11));
        const QRectF text(r.left() + 1, icon.bottom() + 2, r.width() - 2, r.bottom() - icon.bottom() - 3);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, caption);
    } else {
        // A small button or a field: icon at the left when it fits, then the caption.
        p.setFont(captionFont(11));
        const QFontMetricsF fm(p.font());
        const double iconSide = std::min(14.0, r.height() - 6);
        QRectF text = r.adjusted(3, 0, -2, 0);
        if (!field && r.width() >= fm.horizontalAdvance(caption) + iconSide + 8 && iconSide >= 8) {
            drawIcon(p, QRectF(r.left() + 3, r.center().y() - iconSide / 2, iconSide, iconSide), caption);
            p.setPen(kText);
            text.setLeft(r.left() + iconSide + 6);
        }
        // A caption too long for a narrow button keeps its first characters.
        QString shown = caption;
        while (shown.size() > 1 && fm.horizontalAdvance(shown) > text.width())
            shown.chop(1);
        p.drawText(text, Qt::AlignVCenter | (shown.size() < caption.size() ? Qt::AlignHCenter : Qt::AlignLeft), shown);
        if (field && look == Look::Normal)
            p.drawText(r.adjusted(0, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("▾"));
    }
    p.restore();
}

struct Group {
    double left = 0, right = 0;  // design twips
    QString name;
};

// Splits the tab's buttons into groups at the gaps between them.
QList<Group> groupsOf(int tab)
{
    QList<const HotspotRow *> rows;
    for (const HotspotRow &r : ribbon::tabRows(tab))
        if (!r.isZero())
            rows << &r;
    std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->left < b->left; });
    QList<Group> groups;
    for (const HotspotRow *r : rows) {
        if (groups.isEmpty() || r->left >= groups.last().right + 100)
            groups.append({double(r->left), double(r->left + r->width), {}});
        else
            groups.last().right = std::max(groups.last().right, double(r->left + r->width));
    }
    const QStringList names = groupNames(tab);
    QList<Group> merged;
    for (int i = 0; i < groups.size(); ++i) {
        const QString name = i < names.size() ? names[i] : QString();
        if (name.isEmpty() && !merged.isEmpty()) {
            merged.last().right = groups[i].right;
        } else {
            groups[i].name = name;
            merged << groups[i];
        }
    }
    return merged;
}

void drawChrome(QPainter &p, int tab)
{
    // Title bar.
    QLinearGradient title(0, 0, 0, 24);
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    p.fillRect(QRectF(0, 0, kPictureWidth, 24), title);
    p.setPen(kText);
    p.setFont(captionFont(12));
    // Left of centre, so a contextual tab's title never covers it.
    p.drawText(QRectF(160, 0, 340, 24), Qt::AlignCenter, QStringLiteral("工作簿1 - 电子表格"));
    // Tab row and band.
    p.fillRect(QRectF(0, 24, kPictureWidth, 30), kTabRow);
    QLinearGradient band(0, 54, 0, kPictureHeight);
    band.setColorAt(0, kBandTop);
    band.setColorAt(1, kBandBottom);
    p.fillRect(QRectF(0, 54, kPictureWidth, kPictureHeight - 54), band);
    p.setPen(kSeparator);
    p.drawLine(QPointF(0, 54.5), QPointF(kPictureWidth, 54.5));

    // Fixed hotspots: tab headers, application button, quick-access bar, caption buttons.
    for (const HotspotRow &r : ribbon::fixedRows()) {
        if (r.keepLeft || r.index == ribbon::kLastHotspot)
            continue;
        const QRectF rect = pixelRect(r);
        const QString caption = captionOf(tab, r.index);
        if (r.index == 86) {
            QRadialGradient g(rect.center(), rect.width() / 2);
            g.setColorAt(0, QColor(0xfd, 0xe9, 0x9c));
            g.setColorAt(1, QColor(0x3a, 0x6f, 0xb8));
            p.setPen(QPen(QColor(0x2a, 0x4f, 0x88), 1));
            p.setBrush(g);
            p.drawEllipse(rect.adjusted(1, 1, -1, -1));
            p.setPen(Qt::white);
            p.setFont(captionFont(16));
            p.drawText(rect, Qt::AlignCenter, caption);
            continue;
        }
        const bool selected = r.index == 60 + tab;
        if (r.index >= 61 && r.index <= 68 && selected) {
            p.setPen(QPen(kSeparator, 1));
            p.setBrush(kBandTop);
            p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, 3), 3, 3);
        }
        p.setPen(kText);
        p.setFont(captionFont(r.index >= 61 && r.index <= 68 ? 12 : 13));
        p.drawText(rect, Qt::AlignCenter, caption);
    }
    // Contextual headers, right of the main ones.
    if (ribbon::isContextualTab(tab)) {
        const QStringList headers = contextualHeaders(tab);
        const int first = tab <= 13 ? 11 : 14;
        const QRectF header(twipsToPixels(7650), 0, 48.0 * headers.size(), 54);
        p.fillRect(header, QColor(kContextual.red(), kContextual.green(), kContextual.blue(), 90));
        p.setPen(kText);
        p.setFont(captionFont(11));
        p.drawText(QRectF(header.left(), 4, header.width(), 18), Qt::AlignCenter, contextualTitle(tab));
        for (int i = 0; i < headers.size(); ++i) {
            const QRectF cell(header.left() + 48.0 * i, 28, 48, 26);
            if (first + i == tab) {
                p.setPen(QPen(kSeparator, 1));
                p.setBrush(kBandTop);
                p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, 3), 3, 3);
            }
            p.setPen(kText);
            p.setFont(captionFont(12));
            p.drawText(cell, Qt::AlignCenter, headers[i]);
        }
    }
}

QImage tabPicture(int tab)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(kBandBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawChrome(p, tab);

    // Groups: separators and names in the label row under the buttons.
    const QList<Group> groups = groupsOf(tab);
    for (int i = 0; i < groups.size(); ++i) {
        const Group &g = groups[i];
        p.setPen(kGroupText);
        p.setFont(captionFont(11));
        p.drawText(pixelRect(g.left, 2040, g.right - g.left, 225), Qt::AlignCenter, g.name);
        if (i + 1 < groups.size()) {
            const double x = twipsToPixels((g.right + groups[i + 1].left) / 2);
            p.setPen(kSeparator);
            p.drawLine(QPointF(x, 58), QPointF(x, kPictureHeight - 4));
        }
    }

    // Buttons, lowest in the stacking order first, so the one that takes the
    // pointer is also the one on top.
    const auto &order = ribbon::stackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (it->kind != ribbon::RibbonLayer::Hotspot || it->index > ribbon::kLastTabHotspot)
            continue;
        const auto row = ribbon::findRow(tab, it->index);
        if (!row || row->isZero())
            continue;
        drawButton(p, pixelRect(*row), *row, captionOf(tab, row->index), Look::Normal);
    }
    return image;
}

// The second part of a split button (and hotspot 89) shows its pictures from
// its anchor's corner, so its picture spans both parts: the anchor as it is,
// the part itself lit. Returns the anchor's row, or nullopt for a plain button.
std::optional<HotspotRow> anchorRow(int tab, const HotspotRow &row)
{
    const int anchor = ribbon::pictureAnchor(tab, row.index);
    if (anchor == row.index)
        return std::nullopt;
    const auto found = ribbon::findRow(tab, anchor);
    if (!found || found->isZero())
        return std::nullopt;
    return found;
}

// The pixel size of a picture shown from `origin`'s corner that reaches `row`.
QSize pictureSize(const QRectF &origin, const QRectF &r)
{
    const double right = std::max(origin.right(), r.right());
    const double bottom = std::max(origin.bottom(), r.bottom());
    return {std::max(1, int(std::lround(right - origin.left()))), std::max(1, int(std::lround(bottom - origin.top())))};
}

QImage buttonPicture(int tab, const HotspotRow &row, Look look)
{
    const auto anchor = anchorRow(tab, row);
    const QRectF r = pixelRect(row);
    const QRectF origin = anchor ? pixelRect(*anchor) : r;
    const QSize size = pictureSize(origin, r);
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBandTop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (anchor) {
        const QPointF shift = -origin.topLeft();
        drawButton(p, origin.translated(shift), *anchor, captionOf(tab, anchor->index), Look::Normal);
        drawButton(p, r.translated(shift), row, captionOf(tab, row.index), look);
        return image;
    }
    const QRectF local(0, 0, size.width(), size.height());
    if (row.index == 86) {
        p.setPen(Qt::NoPen);
        p.setBrush(look == Look::Hover ? QColor(0xff, 0xd9, 0x6e) : QColor(0xf5, 0x9a, 0x3c));
        p.drawEllipse(local.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        p.setFont(captionFont(16));
        p.drawText(local, Qt::AlignCenter, captionOf(tab, 86));
        return image;
    }
    drawButton(p, local, row, captionOf(tab, row.index), look);
    return image;
}

}  // namespace

bool writeRibbonPart(const Bank &bank)
{
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    int pictures = 0;
    auto write = [&](const QString &name, const QImage &image) {
        ok = bank.writePicture(bank.examFile(name), image) && ok;
        ++pictures;
    };
    // The ribbon band (96) is no button: it has no hover picture, and a pressed
    // picture would be painted over the whole ribbon from the corner of the
    // button hovered last. Without one, a press on the bare band shows nothing.
    auto writeButton = [&](int tab, const HotspotRow &row) {
        if (row.isZero() || row.keepLeft || row.index == ribbon::kLastHotspot)
            return;
        write(ribbon::hoverPictureName(tab, row.index), buttonPicture(tab, row, Look::Hover));
        write(ribbon::pressedPictureName(tab, row.index), buttonPicture(tab, row, Look::Pressed));
    };
    for (int tab : ribbon::kRibbonTabs) {
        write(ribbon::tabPictureName(tab), tabPicture(tab));
        for (const HotspotRow &row : ribbon::tabRows(tab))
            writeButton(tab, row);
    }
    // The fixed hotspots' pictures do not depend on the tab.
    for (const HotspotRow &row : ribbon::fixedRows())
        writeButton(1, row);
    qInfo().noquote() << QStringLiteral("bankgen: ribbon part, %1 pictures in %2 ms").arg(pictures).arg(clock.elapsed());
    return ok;
}

}  // namespace bankgen
