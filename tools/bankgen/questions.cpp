#include "questions.h"

namespace bankgen::sample {

namespace {

// Places on the 1024 x 600 design screen, in twips.
constexpr Rect kCellC5{3360, 3690, 1080, 270};
constexpr Rect kCellA1{1200, 2610, 1080, 270};
constexpr Rect kCellB2{2280, 2880, 1080, 270};
constexpr Rect kSheetTab1{480, 8160, 780, 270};
constexpr Rect kSheetTab2{1260, 8160, 780, 270};
constexpr Rect kNewSheetTab{2040, 8160, 390, 270};
constexpr Rect kMenuDelete{1500, 6300, 1500, 285};
constexpr Rect kOfficeButton{60, 60, 600, 600};
constexpr Rect kSaveAsItem{120, 2100, 2400, 480};
constexpr Rect kFileNameBox{5400, 5400, 3600, 300};

Step at(Act act, Rect place, const QString &hint)
{
    Step s;
    s.act = act;
    s.place = place;
    s.hint = hint;
    return s;
}
Step click(Rect place, const QString &hint) { return at(Act::Click, place, hint); }
Step doubleClick(Rect place, const QString &hint) { return at(Act::DoubleClick, place, hint); }
Step rightClick(Rect place, const QString &hint) { return at(Act::RightClick, place, hint); }
Step type(Rect box, const QString &answer, const QString &hint)
{
    Step s = at(Act::Type, box, hint);
    s.answer = answer;
    return s;
}
Step typeEnter(Rect box, const QString &answer, const QString &hint)
{
    Step s = at(Act::TypeEnter, box, hint);
    s.answer = answer;
    return s;
}
Step ribbon(int tab, int menuId, const QString &hint)
{
    Step s = at(Act::Ribbon, {}, hint);
    s.ribbonTab = tab;
    s.menuId = menuId;
    return s;
}
Step key(const QString &code, const QString &hint)
{
    Step s = at(Act::Key, {}, hint);
    s.key = code;
    return s;
}
Step done()
{
    return Step{};
}

std::vector<Unit> build()
{
    return {
        Unit{QStringLiteral("第1章 Excel 2007基础"), {
            {QStringLiteral("选中单元格C5。"), {}, {
                click(kCellC5, QStringLiteral("单击C5单元格")),
                done()}},
            {QStringLiteral("在当前单元格中输入“销售额”，|并按回车键确认。"), {}, {
                typeEnter(kCellC5, QStringLiteral("销售额"), QStringLiteral("输入销售额后按回车键")),
                done()}},
            {QStringLiteral("利用功能区的按钮复制选中的单元格区域。"), {}, {
                ribbon(1, 104, QStringLiteral("单击“开始”选项卡中的“复制”按钮")),
                done()}},
            {QStringLiteral("使用快捷键保存当前工作簿。"), {}, {
                key(QStringLiteral("6283"), QStringLiteral("按Ctrl+S")),
                done()}},
        }},
        Unit{QStringLiteral("第2章 工作簿与工作表"), {
            {QStringLiteral("将工作表Sheet1重命名为“一月”。"), {}, {
                doubleClick(kSheetTab1, QStringLiteral("双击工作表标签Sheet1")),
                typeEnter(kSheetTab1, QStringLiteral("一月"), QStringLiteral("输入一月后按回车键")),
                done()}},
            {QStringLiteral("删除工作表Sheet2。"), {}, {
                rightClick(kSheetTab2, QStringLiteral("右键单击工作表标签Sheet2")),
                click(kMenuDelete, QStringLiteral("单击“删除”")),
                done()}},
            {QStringLiteral("在工作簿中插入一张新工作表。"), {}, {
                click(kNewSheetTab, QStringLiteral("单击“插入工作表”标签")),
                done()}},
            {QStringLiteral("将当前工作簿另存为“成绩表”。"), {}, {
                click(kOfficeButton, QStringLiteral("单击Office按钮")),
                click(kSaveAsItem, QStringLiteral("单击“另存为”")),
                typeEnter(kFileNameBox, QStringLiteral("成绩表"), QStringLiteral("输入成绩表后按回车键")),
                done()}},
        }},
        Unit{QStringLiteral("第3章 数据输入与编辑"), {
            {QStringLiteral("在A1单元格中输入公式，计算B1与C1之和。"), {}, {
                type(kCellA1, QStringLiteral("=B1+C1|=C1+B1"), QStringLiteral("输入=B1+C1")),
                done()}},
            {QStringLiteral("用键盘确认当前单元格的输入。"), {}, {
                key(QStringLiteral("6013"), QStringLiteral("按回车键")),
                done()}},
            {QStringLiteral("清除选中单元格的内容。"), {}, {
                key(QStringLiteral("6046"), QStringLiteral("按Delete键")),
                done()}},
            {QStringLiteral("按照图示，在B2单元格中输入“合计”。"), QStringLiteral("320400"), {
                click(kCellB2, QStringLiteral("单击B2单元格")),
                type(kCellB2, QStringLiteral("合计"), QStringLiteral("输入合计")),
                done()}},
        }},
    };
}

QString cycle(const std::vector<QString> &codes, bool reverse)
{
    QString out;
    for (int i = 0; i < 40; ++i) {
        const size_t k = size_t(i) % codes.size();
        out += reverse ? codes[codes.size() - 1 - k] : codes[k];
    }
    return out;
}

}  // namespace

const std::vector<Unit> &units()
{
    static const std::vector<Unit> table = build();
    return table;
}

const std::vector<Paper> &papers()
{
    // Two fixed papers of 40 questions, going round the bank's questions.
    static const std::vector<Paper> table = [] {
        std::vector<QString> codes;
        for (size_t u = 0; u < units().size(); ++u)
            for (size_t q = 1; q <= units()[u].questions.size(); ++q)
                codes.push_back(QString::number(u * 100 + q).rightJustified(4, u'0'));
        return std::vector<Paper>{{cycle(codes, false)}, {cycle(codes, true)}};
    }();
    return table;
}

QString screenshot(int unit, int question, int step)
{
    return QStringLiteral("3%1%2%3")
        .arg(unit % 10)
        .arg(question % 100, 2, 10, QLatin1Char('0'))
        .arg(step % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace bankgen::sample
