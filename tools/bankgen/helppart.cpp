// The help page's part of the sample bank: the five help topics, GBK HTML
// files of the data folder that name their charset. The pages link to one
// another by their file names and to the maker's site, so the page's links
// can be tried on the sample.
#include "bank.h"

#include "base/codes.h"
#include "home/homerules.h"
#include "questions.h"
#include "shell/readinfo.h"

#include <algorithm>

namespace bankgen {

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Wraps the body lines in a full HTML page whose head names GBK as the charset and whose body sets
// the text size and colour. It returns one string per element, with the closing tags as the last
// line.
QStringList page(const QString &title, const QStringList &body)
{
    QStringList lines{
        QStringLiteral("<html><head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("</head><body style=\"font-size:10.5pt; color:#333d37\">"),
    };
    lines += body;
    lines << QStringLiteral("</body></html>");
    return lines;
}

// Builds a green h3 heading. When an anchor is given, it adds an id so that a link ending in
// "#anchor" can jump to it. For example, h(..., "teach") in questions() is the target of
// topicFile(4) + "#teach" in tips().
QString h(const char16_t *text, const QString &anchor = {})
{
    const QString name = anchor.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(anchor);
    return QStringLiteral("<h3 style=\"color:#1f7a4d\"%1>%2</h3>").arg(name, s(text));
}

QString p(const QString &text)
{
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString li(const char16_t *text)
{
    return QStringLiteral("<li>") + s(text) + QStringLiteral("</li>");
}

QString link(const QString &href, const char16_t *text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, s(text));
}

// Topic files are named "l3818" followed by the topic number and the bank's extension, so topic 3
// becomes "l38183" plus kExtension. The numbers must follow the page order used by writeHelpPart
// and sampleHelpPage, because the pages link to one another by these names.
QString topicFile(int t)
{
    return QStringLiteral("l3818%1").arg(t) + bankfiles::kExtension;
}

QStringList introduction()
{
    return page(s(u"软件介绍"), {
        h(u"欢迎使用"),
        p(s(u"本软件模拟中文电子表格的操作界面，帮助您熟悉考试中的每一类操作。每道题由若干步骤组成，"
            u"您在模拟界面上的每一次点击、输入和按键都会与当前步骤比对，做对了才进入下一步。")),
        h(u"主要功能"),
        QStringLiteral("<ul>"),
        li(u"单元练习：按单元做题，可只练未学或已学的题目。"),
        li(u"模拟考试：冲刺试卷、模拟试卷和随机试卷，限时 50 分钟，交卷后给出成绩。"),
        li(u"我的收藏、我的错题：把需要反复练习的题目集中起来复习。"),
        QStringLiteral("</ul>"),
        p(s(u"做题的方法见") + link(topicFile(3), u"答题技巧") + s(u"；题库升级和其他问题见")
          + link(topicFile(4) + QStringLiteral("#update"), u"常见问题") + s(u"。")),
    });
}

// The question panel and the score report call a fixed paper by its place
// in the paper table (第3套); the paper page by its list's title.
QString paperNames()
{
    // The count comes from the sample's paper table, so the list names every sample paper in table
    // order.
    const int count = int(sample::papers().size());
    // The last sprint row is worked out once and passed to paperTitle for every row, so each title
    // is chosen against the same sprint and mock split.
    const int lastSprint = home::lastSprintRow(count);
    QStringList names;
    for (int row = 0; row < count; ++row)
        names << QStringLiteral("%1即第%2套").arg(home::paperTitle(row, lastSprint)).arg(row + 1);
    return s(u"题目面板和成绩报告按套数称呼试卷：") + names.join(u'，')
           + s(u"。交卷后单击“返回”回到试卷页；冲刺试卷（第一套除外）都达到 75 分以前，试卷页先列出冲刺试卷，"
               u"模拟试卷在左侧的“模拟试卷”中。");
}

QStringList guide()
{
    return page(s(u"备考指南"), {
        h(u"第一步：逐个单元学习"),
        p(s(u"从第 1 单元开始，先用“手把手教”看清每一步的位置，再独立完成。单元页的柱形图显示已学和未学的题目。")),
        h(u"第二步：集中复习"),
        p(s(u"把没把握的题目加入收藏；考试中做错的题目会自动进入错题本，复习后可以清除。")),
        h(u"第三步：模拟考试"),
        p(s(u"按正式考试的要求完成冲刺试卷和模拟试卷，成绩稳定在 75 分以上再参加考试。")),
        p(paperNames()),
        p(s(u"考试范围见") + link(topicFile(2), u"考试大纲") + s(u"。")),
    });
}

QStringList outline()
{
    return page(s(u"考试大纲"), {
        p(s(u"电子表格模块考查中文电子表格软件的基本操作，共 40 题，每题 2.5 分，限时 50 分钟。")),
        QStringLiteral("<ol>"),
        li(u"工作簿与工作表：新建、打开、保存，插入、删除、重命名和移动工作表。"),
        li(u"数据输入与编辑：各类数据的输入、填充、查找与替换、选择性粘贴。"),
        li(u"格式设置：单元格格式、行高列宽、条件格式、套用表格格式。"),
        li(u"公式与函数：单元格引用、常用函数、名称的定义与使用。"),
        li(u"图表：创建图表、修改图表类型与数据源、设置图表元素。"),
        li(u"数据管理：排序、筛选、分类汇总、数据有效性。"),
        li(u"页面设置与打印：页边距、页眉页脚、打印区域。"),
        QStringLiteral("</ol>"),
    });
}

QStringList tips()
{
    return page(s(u"答题技巧"), {
        h(u"看清题目再动手"),
        p(s(u"题目要求用哪种方法，就用哪种方法。没有要求时，常用的几种做法都可以：功能区按钮、右键菜单和快捷键；"
            u"对话框中单击“确定”，多数对话框也可以按回车键代替。")),
        p(s(u"每一步只认一个操作。要先另外选中别的单元格或工作表才能用的做法（例如先单击 A8 再按 Delete 键），"
            u"以及一按就越过对话框中几步的快捷键（例如不打开“设置单元格格式”而直接按 Ctrl+B），都不计分，"
            u"请按题目所给的对象和步骤完成。")),
        h(u"不会做时"),
        p(s(u"按“手把手教”，提示中写出下一步的操作，要单击的地方多数另用彩色框标出，哪些加框、哪些只写在提示中见")
          + link(topicFile(4) + QStringLiteral("#teach"), u"常见问题")
          + s(u"（已完成的题目先按“重做本题”）；按“操作演示”，可以看一遍完整的操作过程。")),
        h(u"输入文字"),
        p(s(u"在单元格中输入后，按回车键、单击编辑栏的“√”或单击下方的工作表区域确认；题目要求用编辑栏时，先单击编辑栏再输入，按回车键或单击“√”确认；"
            u"在对话框中输入后，按回车键或单击“确定”确认。按回车键确认时输入有误，输入框会清空；单击确认时内容保留，改正后再单击。"
            u"密码和批注不用回车键确认：密码输对的同时这一步就完成了，接着单击对话框的“确定”或按回车键，是单独的下一步；"
            u"批注输对的同时题目就完成了。密码或批注输错时不会清空，也没有提示（批注中回车会换行），请删去后重新输入。")),
        p(link(topicFile(0), u"返回软件介绍")),
    });
}

QStringList questions()
{
    // The maker's web address from the default maker info is used below both as the link target
    // and as its visible text, since %1 appears twice.
    const QString web = readinfo::makerInfoDefaults()[makerinfo::kWebAddress];
    return page(s(u"常见问题"), {
        h(u"点击没有反应？"),
        p(s(u"只有与当前步骤相符的操作才会被接受；不相符的操作什么也不发生，练习中不提示，也不算错。"
            u"请对照题目重新检查操作的位置和方法，或按“手把手教”看下一步在哪里。")),
        h(u"题板挡住了菜单？"),
        p(s(u"按住题板上方的标题栏可以把题板拖开；单击题板的最小化按钮，题板缩到窗口左下角，单击它即可还原。")),
        h(u"操作演示怎样结束？"),
        p(s(u"演示做完最后一步后随即关闭；双击演示画面或按回车键、空格键、Esc 键可以提前结束（双击其中的按钮、输入框等不会结束），"
            u"题目回到你已做到的那一步。")),
        p(s(u"题目要求关闭对话框时，单击“关闭”、标题栏的“×”或按 Esc 键都可以；题目没有要求关闭的对话框，"
            u"单击“取消”、“×”或按 Esc 键都不起作用。想从头再做，请按“重做本题”，题目回到第一步重新开始。")),
        h(u"“手把手教”标出什么？", QStringLiteral("teach")),
        p(s(u"提示写出下一步的操作。要单击、双击、右击或指向的单元格、行号、列标、工作表标签、图表，对话框中的按钮和选项，"
            u"以及功能区的按钮，用红框标出（按钮不在当前选项卡上时，先标出它所在的选项卡）；同一步还能用的另一个功能区按钮用紫色框标出；"
            u"下拉菜单或颜色面板打开后，要单击的命令或颜色用紫色框标出；同一步另一个可以单击的地方，"
            u"以及拖动选定区域或列边框时从哪里拖起，用绿框标出。")),
        p(s(u"以下不加框，只在提示中写出名称：对话框中要选的选项卡（提示“请选择第几个选项卡”）；"
            u"列表框或打开的下拉列表中要选的项目（提示“选择……”）；右键菜单中的命令、下一级菜单中的命令和要按的键；"
            u"要输入的内容（输入后要单击的“确定”等用红框标出）；要拖动的工作表标签、图表和图片。"
            u"提示写在打开的菜单旁边，不被菜单挡住。")),
        h(u"哪些操作不计分？"),
        p(s(u"F10、F11、F12 三个功能键（单独按或与 Shift、Ctrl 同按，例如插入工作表的 Shift+F11、另存为的 F12）都不计分；"
            u"这类操作的题目会写明要用的方法。")),
        p(s(u"拖动图片或图表时，可以按住它的任意位置拖动，它随鼠标一起移动；松开鼠标时，按它的左上角所在的位置判断。"
            u"按住 Ctrl 键拖动工作表标签，也按移动工作表判断。")),
        h(u"输入法无法输入汉字？"),
        p(s(u"在练习窗口的输入法菜单中选择可用的输入法，或取消调用输入法后用系统的方法切换。")),
        h(u"如何升级题库？", QStringLiteral("update")),
        p(s(u"在首页点击“更新”，软件会检查是否有新版题库；有新版时，按提示下载，完成后重新打开软件。")),
        h(u"软件安装在哪里？"),
        p(s(u"点击首页左下方的题库版本，关于窗口中列出了系统工作目录，点击即可打开。")),
        p(s(u"更多帮助请访问") + QStringLiteral("<a href=\"%1\">%1</a>").arg(web) + s(u"。")),
    });
}

}  // namespace

// Gives the range of set numbers held by sprint or mock papers as one label. Sprint covers rows 0
// through the last sprint row. Mock covers the rows after it, up to row 19 at most, and never past
// the last paper. Set numbers are row + 1.
QString paperSets(PaperKind kind)
{
    const int count = int(sample::papers().size());
    const int lastSprint = home::lastSprintRow(count);
    // Mock papers start right after the last sprint row. Sprint papers always start at row 0.
    const int first = kind == PaperKind::Sprint ? 0 : lastSprint + 1;
    const int last = std::min(kind == PaperKind::Sprint ? lastSprint : 19, count - 1);
    // If the clamp leaves no rows, the result is an empty string.
    if (last < first) return {};
    if (last == first) return QStringLiteral("第%1套").arg(first + 1);
    // Two adjacent sets are joined with "、" and longer ranges with "～". For example, rows 0–1 give
    // "第1、2套", and if the last sprint row were 4, Sprint would give "第1～5套".
    const QString joint = last == first + 1 ? QStringLiteral("、") : QStringLiteral("～");
    return QStringLiteral("第") + QString::number(first + 1) + joint + QString::number(last + 1) + QStringLiteral("套");
}

bool writeHelpPart(const Bank &bank)
{
    // The array order must match the topic numbers that topicFile uses in the links: 0
    // introduction, 2 outline, 3 tips, 4 questions.
    const QStringList pages[] = {introduction(), guide(), outline(), tips(), questions()};
    bool ok = true;
    // The write is evaluated before "&& ok", so every page is still written after one fails. The
    // result is false if any write failed.
    for (int t = 0; t < 5; ++t) ok = bank.writeText(bank.dataDir() + topicFile(t), pages[t]) && ok;
    return ok;
}

// Topics 0 to 3 map to their own pages. Any other number, including negative values and 4, returns
// the questions page.
QStringList sampleHelpPage(int topic)
{
    switch (topic) {
    case 0: return introduction();
    case 1: return guide();
    case 2: return outline();
    case 3: return tips();
    default: return questions();
    }
}

}  // namespace bankgen
