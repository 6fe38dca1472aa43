// The home screen's part of the sample bank: the start picture, the top bar,
// the page backgrounds, the unit list's column, the chart grid, the paper
// card, the random-paper picture, the hand cursor and the four-frame strips
// of every home button at the size the screen gives it; in ksdata a sample
// banner and a paper history of papers never examined. One style: a deep
// green top, light grey-green pages, white cards, rounded faces.
#include "bank.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "session/progress.h"
#include "session/randompapers.h"
#include "shell/readinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace bankgen {

namespace {

const QColor kGreen(0x1f, 0x7a, 0x4d);
const QColor kDeep(0x0b, 0x3d, 0x5c);
const QColor kPage(0xf4, 0xf7, 0xf5);
const QColor kLine(0xd3, 0xdd, 0xd7);
const QColor kText(0x33, 0x3d, 0x37);
const QColor kOrange(0xe9, 0x7f, 0x0c);
const QColor kBlue(0x2b, 0x6c, 0xc4);

void headerGradient(QPainter &p, const QRect &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kGreen);
    g.setColorAt(1, kDeep);
    p.fillRect(r, g);
}

// ---- button strips ---------------------------------------------------------------

enum class Look {
    Tile,      // a big home tile: glyph over caption
    Tab,       // the top bar's tabs, light on the dark bar
    Round,     // the small window buttons
    Tool,      // the small tools under the start picture: glyph over a short caption
    Action,    // a page's main button
    Flat,      // a quiet page button, caption only
    Side,      // the left column's entries (categories, help topics)
    Pill,      // filters; `chosen` fills it
    Plain,     // a face without caption; the program writes one
};

// What a button stands on. The button's own widget is a loud pink, so a
// face is opaque: its corners repeat the surface under the button (for the
// two gradients, the band of the gradient at the button's height).
enum class Surface { Page, Panel, Column, ColumnFoot, Card, White, StartHeader, TopBar };

struct Face {
    int number;
    int width;
    int height;
    Look look;
    QString caption{};
    QString glyph{};
    QColor colour = kGreen;
    bool chosen = false;
    Surface surface = Surface::Page;
    int top = 0;   // pixels from the surface's top (gradient surfaces)
    bool absentWhenDisabled = false;   // the disabled frame shows the surface only: no such page
    QString note{};   // a side entry's small second text, at its right
};

void fillSurface(QPainter &p, const Face &f, int frame)
{
    const QRect r(frame * f.width, 0, f.width, f.height);
    if (f.surface == Surface::StartHeader || f.surface == Surface::TopBar) {
        const int height = f.surface == Surface::StartHeader ? 150 : 110;
        QLinearGradient g(0, -f.top, 0, height - f.top);
        g.setColorAt(0, kGreen);
        g.setColorAt(1, kDeep);
        p.fillRect(r, g);
        return;
    }
    const QColor colours[] = {kPage, QColor(0xe6, 0xee, 0xe9), QColor(0xe8, 0xef, 0xeb), QColor(0xdc, 0xe6, 0xe0),
                              Qt::white, Qt::white};
    p.fillRect(r, colours[int(f.surface)]);
}

// One frame: normal, hover, pressed or disabled (the disabled frame marks a
// selection on the home screen, so it is drawn as "current", not greyed out).
void drawFrame(QPainter &p, const Face &f, int frame)
{
    const QRectF r(frame * f.width + 0.5, 0.5, f.width - 1.0, f.height - 1.0);
    const bool pressed = frame == 2, current = frame == 3;
    QColor base = f.colour;
    if (frame == 1) base = base.lighter(118);
    if (pressed) base = base.darker(118);
    const qreal radius = f.look == Look::Round ? r.height() / 2 : f.look == Look::Tile ? 14 : 5;
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF();

    QColor fill, text = Qt::white, edge;
    switch (f.look) {
    case Look::Tab:
    case Look::Side:
    case Look::Plain:
        fill = current ? QColor(Qt::white) : frame == 1 ? base.lighter(160) : pressed ? base.lighter(140) : QColor();
        if (f.look == Look::Plain && !current) fill = frame == 0 ? QColor(255, 255, 255, 1) : fill;
        text = f.look == Look::Tab ? (current ? kGreen : QColor(Qt::white)) : (current ? kGreen : kText);
        if (f.look != Look::Tab && !fill.isValid()) fill = QColor(255, 255, 255, 1);
        edge = f.look == Look::Tab ? QColor() : kLine;
        break;
    case Look::Pill:
        fill = f.chosen || current ? base : QColor(Qt::white);
        if (frame == 1 && !f.chosen) fill = base.lighter(190);
        text = f.chosen || current ? QColor(Qt::white) : base.darker(110);
        edge = base;
        break;
    default:
        fill = current ? QColor(0xb4, 0xbe, 0xb8) : base;
        edge = fill.darker(135);
        break;
    }
    if (fill.isValid() && fill.alpha() > 1) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(f.look == Look::Tab || f.look == Look::Side ? 100 : 112));
        g.setColorAt(1, fill);
        p.setBrush(g);
    } else {
        p.setBrush(fill.isValid() ? fill : QColor(0, 0, 0, 0));
    }
    p.setPen(edge.isValid() ? QPen(edge, 1) : Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    if (f.look == Look::Side && current) {   // the chosen entry's marker
        p.fillRect(QRectF(r.left(), r.top() + 6, 4, r.height() - 12), kGreen);
    }

    p.setPen(text);
    const QRectF inner = r.translated(shift);
    switch (f.look) {
    case Look::Tile: {
        p.setFont(captionFont(int(f.height * 0.36), true));
        p.drawText(QRectF(inner.left(), inner.top() + 12, inner.width(), inner.height() * 0.55),
                   Qt::AlignCenter, f.glyph);
        p.setFont(captionFont(20, true));
        p.drawText(QRectF(inner.left(), inner.top() + inner.height() * 0.62, inner.width(), 30),
                   Qt::AlignCenter, f.caption);
        break;
    }
    case Look::Tab:
    case Look::Tool: {
        const int glyphSize = f.look == Look::Tab ? 30 : 18;
        const int textSize = f.look == Look::Tab ? 14 : 11;
        p.setFont(captionFont(glyphSize, true));
        p.drawText(QRectF(inner.left(), inner.top() + 4, inner.width(), inner.height() * 0.55),
                   Qt::AlignCenter, f.glyph);
        p.setFont(captionFont(textSize, f.look == Look::Tab));
        p.drawText(QRectF(inner.left(), inner.top() + inner.height() * 0.6, inner.width(), inner.height() * 0.35),
                   Qt::AlignCenter, f.caption);
        break;
    }
    case Look::Side:
        p.setFont(captionFont(std::min(17, f.height / 3), true));
        p.drawText(inner.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   f.glyph.isEmpty() ? f.caption : f.glyph + QStringLiteral("  ") + f.caption);
        if (!f.note.isEmpty()) {
            p.setFont(captionFont(12));
            p.drawText(inner.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, f.note);
        }
        break;
    case Look::Plain:
        break;
    default:
        p.setFont(captionFont(std::max(11, std::min(16, int(f.height * 0.45))), true));
        p.drawText(inner, Qt::AlignCenter, f.caption);
        break;
    }
}

QImage strip(const Face &f)
{
    QImage img = canvas(f.width * 4, f.height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int frame = 0; frame < 4; ++frame) {
        fillSurface(p, f, frame);
        if (frame != 3 || !f.absentWhenDisabled) drawFrame(p, f, frame);
    }
    return img;
}

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Every face the home screen loads, at the pixel size of its button.
std::vector<Face> faces()
{
    const QColor grey(0x8a, 0x95, 0x8f), red(0xc8, 0x3c, 0x3c), blue = kBlue;
    // Faces 0 and 1 are the message box's cancel and OK strips (the shell
    // part draws them); the home screen hides its buttons 0 and 1.
    std::vector<Face> f = {
        {2, 22, 22, Look::Round, s(u"－"), QString(), kGreen.lighter(130)},
        {3, 22, 22, Look::Round, s(u"×"), QString(), red},
        {4, 150, 150, Look::Tile, s(u"单元练习"), s(u"练")},
        {5, 150, 150, Look::Tile, s(u"模拟考试"), s(u"考"), blue},
        {6, 150, 160, Look::Tile, s(u"我的收藏"), s(u"藏"), kOrange},
        {7, 150, 160, Look::Tile, s(u"我的错题"), s(u"错"), red},
        {8, 36, 55, Look::Tool, s(u"更新"), s(u"⟳"), kGreen},
        {9, 22, 22, Look::Round, QString(), QString(), grey},
        {10, 22, 22, Look::Round, QString(), QString(), grey},
        {11, 36, 55, Look::Tool, s(u"帮助"), s(u"?"), kGreen},
        {12, 36, 55, Look::Tool, s(u"网站"), s(u"◎"), kGreen},
        {13, 22, 22, Look::Round, s(u"－"), QString(), kGreen.lighter(130)},
        {14, 22, 22, Look::Round, s(u"×"), QString(), red},
        {15, 82, 80, Look::Tab, s(u"首页"), s(u"⌂")},
        {16, 82, 80, Look::Tab, s(u"单元练习"), s(u"练")},
        {17, 82, 80, Look::Tab, s(u"模拟考试"), s(u"考")},
        {18, 82, 80, Look::Tab, s(u"我的收藏"), s(u"藏")},
        {19, 82, 80, Look::Tab, s(u"我的错题"), s(u"错")},
        {20, 120, 40, Look::Action, s(u"开始学习")},
        {21, 120, 40, Look::Action, s(u"生成随机试卷"), QString(), kOrange},
        {22, 120, 40, Look::Action, s(u"开始练习")},
        {23, 80, 25, Look::Flat, s(u"清除收藏"), QString(), grey},
        {24, 120, 40, Look::Action, s(u"开始复习")},
        {25, 80, 25, Look::Flat, s(u"清除错题"), QString(), grey},
        {26, 22, 22, Look::Round, QString(), QString(), grey},
        {27, 22, 22, Look::Round, QString(), QString(), grey},
        // The question panel and the score report call a fixed paper by its
        // place in the paper table (第3套): each category says whose places it holds.
        {28, 180, 50, Look::Side, s(u"冲刺试卷"), s(u"▶"), kGreen, false, Surface::Page, 0, false, paperSets(PaperKind::Sprint)},
        {29, 180, 50, Look::Side, s(u"模拟试卷"), s(u"▶"), kGreen, false, Surface::Page, 0, false, paperSets(PaperKind::Mock)},
        {30, 180, 50, Look::Side, s(u"生成随机试卷"), s(u"▶")},
        {31, 180, 50, Look::Side, s(u"我的随机试卷"), s(u"▶")},
        {32, 180, 50, Look::Side, s(u"软件介绍")},
        {33, 180, 50, Look::Side, s(u"备考指南")},
        {34, 180, 50, Look::Side, s(u"考试大纲")},
        {35, 180, 50, Look::Side, s(u"答题技巧")},
        {36, 180, 50, Look::Side, s(u"常见问题")},
        {37, 60, 25, Look::Pill, s(u"全部")},
        {38, 60, 25, Look::Pill, s(u"已学"), QString(), kGreen},
        {39, 60, 25, Look::Pill, s(u"未学"), QString(), kOrange},
        {40, 80, 30, Look::Pill, s(u"未复习"), QString(), kOrange},
        {41, 80, 30, Look::Pill, s(u"已复习")},
        {42, 80, 30, Look::Pill, s(u"未复习"), QString(), kOrange},
        {43, 80, 30, Look::Pill, s(u"已复习")},
        {44, 22, 22, Look::Round, QString(), QString(), grey},
        {45, 22, 22, Look::Round, QString(), QString(), grey},
        {46, 22, 22, Look::Round, QString(), QString(), grey},
    };
    // The faces the pages load into other buttons than their own number.
    const Face others[] = {
        {homepic::kAllUnitsFace, 180, 58, Look::Side, s(u"所有单元总览"), s(u"▤")},
        {homepic::kUnitFace, 180, 35, Look::Plain},
        {homepic::kOtherListPageFace, 79, 37, Look::Action, QString(), QString(), kGreen.lighter(135)},
        {homepic::kCurrentListPageFace, 79, 37, Look::Action, QString(), QString(), kDeep},
        {homepic::kSprintStartFace, 85, 30, Look::Action, s(u"开始考试"), QString(), kOrange},
        {homepic::kPaperStartFace, 85, 30, Look::Action, s(u"开始考试")},
    };
    for (const Face &o : others) {
        bool replaced = false;
        for (Face &e : f)
            if (e.number == o.number) {
                e = o;
                replaced = true;
            }
        if (!replaced) f.push_back(o);
    }
    for (Face &e : f) {
        switch (e.number) {
        case 2: case 3: e.surface = Surface::StartHeader; e.top = 6; break;
        case 13: case 14: e.surface = Surface::TopBar; e.top = 6; break;
        case 15: case 16: case 17: case 18: case 19: e.surface = Surface::TopBar; e.top = 29; break;
        case 4: case 5: e.surface = Surface::Panel; break;
        case 28: case 29: case 30: case 31: case homepic::kAllUnitsFace: case homepic::kUnitFace:
            e.surface = Surface::Column;
            break;
        case homepic::kOtherListPageFace: case homepic::kCurrentListPageFace: e.surface = Surface::ColumnFoot; break;
        case homepic::kSprintStartFace: case homepic::kPaperStartFace: e.surface = Surface::Card; break;
        case 40: case 41: case 42: case 43: e.surface = Surface::White; break;
        default: break;
        }
    }
    // The second list page's button is disabled, its caption emptied, when the
    // bank has no second page: it is then no button at all.
    for (Face &e : f)
        if (e.number == homepic::kOtherListPageFace) e.absentWhenDisabled = true;
    // Chosen filters: the filter's own face, filled.
    for (int k = 37; k <= 43; ++k) {
        Face chosen = *std::find_if(f.begin(), f.end(), [k](const Face &e) { return e.number == k; });
        chosen.number = k + homepic::kChosenOffset;
        chosen.chosen = true;
        f.push_back(chosen);
    }
    return f;
}

// ---- pictures ----------------------------------------------------------------------

QString brand() { return readinfo::makerInfoDefaults()[makerinfo::kBrand]; }

QImage startPicture()
{
    const int w = 800, h = 600;
    QImage img = canvas(w, h, kPage);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    headerGradient(p, QRect(0, 0, w, 150));
    p.setPen(Qt::white);
    p.setFont(captionFont(30, true));
    p.drawText(QRect(36, 34, 600, 44), Qt::AlignLeft | Qt::AlignVCenter, brand());
    p.setFont(captionFont(16));
    p.drawText(QRect(36, 82, 600, 26), Qt::AlignLeft | Qt::AlignVCenter,
               readinfo::makerInfoDefaults()[makerinfo::kLongTitle] + QStringLiteral("  ·  中文电子表格 Excel 2007"));
    // Soft arcs behind the two big tiles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe6, 0xee, 0xe9));
    p.drawRoundedRect(QRectF(130, 180, 540, 210), 24, 24);
    // The link areas' texts (their labels lie over them without text).
    p.setFont(captionFont(13));
    p.setPen(kGreen);
    const struct { QRect r; const char16_t *t; } links[] = {
        {QRect(32, 438, 188, 20), u"关于本软件"},   {QRect(96, 456, 92, 20), u"官方网站"},
        {QRect(202, 456, 92, 20), u"交流论坛"},     {QRect(96, 496, 92, 20), u"在线客服二"},
        {QRect(202, 496, 92, 20), u"在线客服"},
    };
    for (const auto &l : links) p.drawText(l.r, Qt::AlignLeft | Qt::AlignVCenter, s(l.t));
    p.setPen(QPen(kLine, 1));
    p.drawLine(24, 428, 320, 428);
    // The info line's strip.
    p.fillRect(QRect(0, h - 34, w, 34), QColor(0xe2, 0xea, 0xe5));
    return img;
}

QImage topBar()
{
    QImage img = canvas(800, 110);
    QPainter p(&img);
    headerGradient(p, img.rect());
    p.fillRect(QRect(0, 108, 800, 2), QColor(0xa8, 0xe0, 0x6a));
    return img;
}

QImage pageBackground()
{
    QImage img = canvas(800, 460, kPage);
    QPainter p(&img);
    p.setPen(kLine);
    p.drawLine(0, 0, 800, 0);
    return img;
}

QImage unitColumn()
{
    QImage img = canvas(182, 458, QColor(0xe8, 0xef, 0xeb));
    QPainter p(&img);
    p.setPen(kLine);
    p.drawLine(181, 0, 181, 458);
    p.fillRect(QRect(0, 410, 181, 48), QColor(0xdc, 0xe6, 0xe0));
    return img;
}

QImage chartGrid()
{
    const int w = 420, h = 262, base = 258, full = 238;   // the bars' baseline and full height
    QImage img = canvas(w, h, Qt::white);
    QPainter p(&img);
    p.setPen(kLine);
    for (int k = 0; k <= 10; ++k) {
        const int y = base - full * k / 10;
        p.drawLine(60, y, w - 10, y);
    }
    p.setPen(QPen(kText, 1));
    p.drawLine(60, base, w - 10, base);
    p.drawLine(60, base - full, 60, base);
    // The question-count column is always full, so the grid carries its bar;
    // the page draws only the learned and the not-learned bars to its right.
    const QRect all(112, base - full, 60, full);
    QLinearGradient g(all.topLeft(), all.topRight());
    g.setColorAt(0, kBlue);
    g.setColorAt(0.45, kBlue.lighter(125));
    g.setColorAt(1, kBlue.darker(130));
    p.fillRect(all, g);
    p.setPen(kBlue.darker(150));
    p.drawRect(all.adjusted(0, 0, -1, -1));
    p.setFont(captionFont(11));
    p.setPen(QColor(0x66, 0x66, 0x66));
    for (int k = 0; k <= 10; k += 2)
        p.drawText(QRect(10, base - full * k / 10 - 8, 44, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1%").arg(k * 10));
    return img;
}

// The favourites and wrong-question pages: one card holding the two filter
// rows with their counts (the page's controls lie over it at their design
// places), the start and the clear button, a line on where the questions
// come from and one on how the page is used.
QImage listBackground(const QString &title, const QColor &accent, const QString &origin)
{
    QImage img = canvas(800, 460, kPage);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kLine);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(170.5, 80.5, 570, 200), 10, 10);
    p.setPen(accent);
    p.setFont(captionFont(20, true));
    p.drawText(QRect(190, 92, 400, 36), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(0x66, 0x66, 0x66));
    p.setFont(captionFont(12));
    p.drawText(QRect(190, 124, 540, 20), Qt::AlignLeft | Qt::AlignVCenter, origin);
    p.setPen(kText);
    p.setFont(captionFont(13));
    // Rows centred on the filter buttons (design tops 2235 and 2685, 450 high).
    p.drawText(QRect(190, 149, 190, 30), Qt::AlignLeft | Qt::AlignVCenter, s(u"还没有复习的题目"));
    p.drawText(QRect(190, 179, 190, 30), Qt::AlignLeft | Qt::AlignVCenter, s(u"已经复习过的题目"));
    p.drawText(QRect(520, 149, 40, 30), Qt::AlignLeft | Qt::AlignVCenter, s(u"题"));
    p.drawText(QRect(520, 179, 40, 30), Qt::AlignLeft | Qt::AlignVCenter, s(u"题"));
    p.setPen(kLine);
    p.drawLine(190, 214, 720, 214);
    p.setPen(QColor(0x66, 0x66, 0x66));
    p.setFont(captionFont(12));
    p.drawText(QRect(190, 250, 540, 22), Qt::AlignLeft | Qt::AlignVCenter,
               s(u"勾选题目类别后开始练习或清除；练习中做对的题目记为已复习。"));
    return img;
}

QImage panelIcon()
{
    QImage img = canvas(48, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 10, 10);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 26, 7, 12));
    p.drawRect(QRectF(21, 18, 7, 20));
    p.drawRect(QRectF(31, 10, 7, 28));
    return img;
}

QImage paperCard()
{
    QImage img = canvas(294, 80);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kLine);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 293, 79), 8, 8);
    p.fillRect(QRectF(1, 8, 4, 64), kGreen);
    return img;
}

QImage randomPaperPicture()
{
    QImage img = canvas(560, 370, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kLine);
    p.drawRect(QRectF(0.5, 0.5, 559, 369));
    headerGradient(p, QRect(1, 1, 558, 60));
    p.setPen(Qt::white);
    p.setFont(captionFont(22, true));
    p.drawText(QRect(24, 1, 520, 60), Qt::AlignLeft | Qt::AlignVCenter, s(u"随机试卷"));
    p.setPen(kText);
    p.setFont(captionFont(14));
    const char16_t *lines[] = {
        u"从题库各单元中随机抽取 40 道题，组成一套新试卷。",
        u"按正式考试的要求作答：限时 50 分钟，每题 2.5 分。",
        u"最多保存 10 套随机试卷，新试卷排在最前面。",
        u"不再需要的试卷，可在“我的随机试卷”中点“删除试卷”。",
    };
    for (int i = 0; i < 4; ++i) p.drawText(QRect(30, 96 + 40 * i, 500, 30), Qt::AlignLeft | Qt::AlignVCenter, s(lines[i]));
    return img;
}

// The hand: the fingertip at the picture's centre, where a plain picture
// used as a cursor has its hotspot.
QImage handCursor()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(14, 15, 5, 11), 2.5, 2.5);     // the pointing finger
    hand.addRoundedRect(QRectF(14, 22, 14, 9), 3, 3);         // palm and folded fingers
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand.simplified());
    return img;
}

// The home screen's banner as the update delivers it: text ("◎" a line
// break), colour as &HBBGGRR, link.
QStringList bannerLines()
{
    return {QStringLiteral("示例题库已就绪◎从“单元练习”开始学习"), QStringLiteral("&H446B1F"),
            readinfo::makerInfoDefaults()[makerinfo::kWebAddress]};
}

}  // namespace

QString homeFaceNote(int number)
{
    for (const Face &f : faces())
        if (f.number == number) return f.note;
    return {};
}

bool writeHomePart(const Bank &bank)
{
    bool ok = true;
    for (const Face &f : faces()) ok = bank.writePicture(bank.dataFile(homepic::buttonFace(f.number)), strip(f)) && ok;
    const struct { QString name; QImage image; } pictures[] = {
        {homepic::kStart, startPicture()},
        {homepic::kTopBar, topBar()},
        {homepic::kPage, pageBackground()},
        {homepic::kUnitLeft, unitColumn()},
        {homepic::kChartGrid, chartGrid()},
        {homepic::kFavouritesBack, listBackground(s(u"我的收藏"), kOrange, s(u"练习和考试中“标记本题”的题目收藏在这里。"))},
        {homepic::kWrongBookBack, listBackground(s(u"我的错题"), QColor(0xc8, 0x3c, 0x3c),
                                                 s(u"模拟考试交卷后，做错的题目记入这里。"))},
        {homepic::kPanelIcon, panelIcon()},
        {homepic::kPaperCard, paperCard()},
        {homepic::kRandomPaper, randomPaperPicture()},
        {homepic::kHandCursor, handCursor()},
    };
    for (const auto &pic : pictures) ok = bank.writePicture(bank.dataFile(pic.name), pic.image) && ok;
    // The banner and the paper history belong to the user's ksdata: one
    // already there (a real download, the user's scores) is kept. A fresh
    // install has every paper never examined.
    const QString banner = bankfiles::ksDataFile(bank.programDir, filenum::kBanner);
    if (!QFileInfo::exists(banner))
        ok = QDir().mkpath(bankfiles::ksDataDir(bank.programDir)) && bank.writeText(banner, bannerLines()) && ok;
    const QString history = progress::PaperHistory::path(bank.programDir);
    if (!QFileInfo::exists(history)) {
        QStringList lines;
        for (int k = 1; k <= 3 * progress::kHistoryRowsRewritten; ++k) lines << progress::PaperHistory::neverExamined(k);
        lines << QString();
        ok = QDir().mkpath(bankfiles::ksDataDir(bank.programDir)) && bank.writeText(history, lines) && ok;
    }
    return ok;
}

}  // namespace bankgen
