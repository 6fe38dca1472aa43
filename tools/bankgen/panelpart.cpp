// The question panel's part of the sample bank: the panel's face, its
// function buttons, the grid's number faces and page buttons, the picture
// toggle, the input-method button and the input-method setting's face. The
// home screen's style: a deep green title strip, light pages, rounded faces
// with white captions. Every strip has four frames (normal, hover, pressed,
// disabled), each as wide as the button that shows it.
#include "bank.h"

#include "base/codes.h"
#include "base/twips.h"

#include <QLinearGradient>
#include <QPainter>

namespace bankgen {

namespace {

const QColor kGreen(0x1f, 0x7a, 0x4d);
const QColor kDeep(0x0b, 0x3d, 0x5c);
const QColor kPage(0xf4, 0xf7, 0xf5);
const QColor kPanelBack(0xf0, 0xf0, 0xf0);   // the grid's and the candidate page's own colour
const QColor kLine(0xd3, 0xdd, 0xd7);
const QColor kText(0x33, 0x3d, 0x37);
const QColor kOrange(0xe9, 0x7f, 0x0c);
const QColor kBlue(0x2b, 0x6c, 0xc4);
const QColor kGrey(0x8a, 0x95, 0x8f);

// The title strips share the start screen's header gradient: 150 pixels from
// green to deep blue, so the shared minimise and close faces (drawn for that
// header, 6 pixels below its top) sit on the same colours.
constexpr int kHeaderGradient = 150;
constexpr int kHeaderButtonTop = 6;

int px(double twipsValue) { return int(twipsValue / twips::kPerPixel); }

// A title strip of height h whose close button stands `buttonTop` pixels
// below the strip's top.
void titleStrip(QPainter &p, int w, int h, int buttonTop)
{
    const int shift = buttonTop - kHeaderButtonTop;
    QLinearGradient g(0, shift, 0, shift + kHeaderGradient);
    g.setColorAt(0, kGreen);
    g.setColorAt(1, kDeep);
    p.fillRect(QRect(0, 0, w, h), g);
    p.fillRect(QRect(0, h - 2, w, 2), QColor(0xa8, 0xe0, 0x6a));
}

QString s(const char16_t *text) { return QString::fromUtf16(text); }

// ---- button strips ---------------------------------------------------------------

struct Face {
    QString name;
    int width;
    int height;
    QString caption{};      // empty: the program writes the caption
    QColor colour = kGreen;
    QColor surface = kPage; // what the button stands on, repeated in its corners
    bool light = false;     // a light face for a black caption the program writes
};

// colour over white at the given share.
QColor tint(const QColor &colour, double share)
{
    const auto mix = [share](int c) { return int(255 + (c - 255) * share); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

void drawFrame(QPainter &p, const Face &f, int frame)
{
    const QRect cell(frame * f.width, 0, f.width, f.height);
    p.fillRect(cell, f.surface);
    const QRectF r(cell.left() + 0.5, 0.5, f.width - 1.0, f.height - 1.0);
    const bool pressed = frame == 2, disabled = frame == 3;
    // A light face keeps a tint of its colour, so the grid's states differ
    // in every frame.
    QColor fill = f.light ? tint(f.colour, 0.18) : f.colour;
    if (frame == 1) fill = f.light ? tint(f.colour, 0.32) : fill.lighter(118);
    if (pressed) fill = f.light ? tint(f.colour, 0.45) : fill.darker(118);
    if (disabled) fill = f.light ? QColor(0xe4, 0xe8, 0xe6) : QColor(0xb4, 0xbe, 0xb8);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, f.light ? fill.lighter(104) : fill.lighter(112));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(f.light ? (disabled ? kLine : f.colour) : fill.darker(135), 1));
    const qreal radius = std::min(5.0, r.height() / 4);
    p.drawRoundedRect(r, radius, radius);
    if (f.caption.isEmpty()) return;
    p.setPen(disabled ? QColor(0xf2, 0xf4, 0xf3) : QColor(Qt::white));
    p.setFont(captionFont(std::clamp(f.height / 2, 11, 14), true));
    p.drawText(pressed ? r.translated(1, 1) : r, Qt::AlignCenter, f.caption);
}

QImage strip(const Face &f)
{
    QImage img = canvas(f.width * 4, f.height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int frame = 0; frame < 4; ++frame) drawFrame(p, f, frame);
    return img;
}

// Every strip the panel loads, at its button's size.
std::vector<Face> faces()
{
    using namespace picture;
    const int narrow = px(720), wide = px(870), row = px(330);
    const auto fn = [](int i) { return kFunctionButtonPrefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); };
    const QColor examColour = kBlue;
    std::vector<Face> f = {
        {fn(0), narrow, row, s(u"上一题")},
        {fn(1), narrow, row, s(u"下一题")},
        {fn(2), wide, row, s(u"重做本题")},
        {fn(3), wide, row, s(u"标记本题"), kOrange},
        {fn(4), narrow, row, s(u"选题")},
        {fn(5), wide, row, s(u"结束练习"), QColor(0xc8, 0x3c, 0x3c)},
        {fn(6), wide, row, s(u"手把手教"), kDeep},
        {fn(7), wide, row, s(u"操作演示"), kDeep},
        {fn(8), wide, row, s(u"交卷"), QColor(0xc8, 0x3c, 0x3c)},
        {fn(9), wide, row, s(u"考生信息"), kDeep},
        {fn(10), wide, row, s(u"考试须知"), kDeep},
        {fn(11), wide, row, s(u"取消标记"), kGrey},
        {kExamMarkButton, wide, row, s(u"标记本题"), examColour},
        {kExamUnmarkButton, wide, row, s(u"取消标记"), examColour.lighter(130)},
        {kPictureToggle, wide, row, QString(), kGreen, Qt::white, true},
        {kGridClose, px(825), row, s(u"返回"), kGrey, kPanelBack},
        {kGridPreviousPage, px(825), row, s(u"上一页"), kGreen, kPanelBack},
        {kGridNextPage, px(825), row, s(u"下一页"), kGreen, kPanelBack},
        // The input-method button at the right end of the blue input-method label.
        {kImeButton, px(240), px(270), s(u"▼"), kBlue, QColor(0, 0, 255)},
    };
    // The grid's numbers: the program writes them in black on a light face
    // whose colour tells the question's state.
    const struct { QString name; QColor colour; } grid[] = {
        {kGridNotVisited, kGrey}, {kGridVisited, kGreen}, {kGridMarked, kOrange}};
    for (const auto &g : grid) f.push_back({g.name, px(450), px(450), QString(), g.colour, kPanelBack, true});
    return f;
}

// ---- backgrounds -------------------------------------------------------------------

// The panel: a title strip over a light page; the requirement text, the
// buttons and the clock row lie on the page.
QImage panelBackground()
{
    const int w = px(4980), h = px(3630), strip = px(450);
    QImage img = canvas(w, h, kPage);
    QPainter p(&img);
    titleStrip(p, w, strip, px(30));
    p.setPen(QPen(kDeep, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // A quiet rule over the clock row.
    p.setPen(kLine);
    p.drawLine(6, strip + px(2730), w - 7, strip + px(2730));
    return img;
}

// The input-method setting: title strip, white body, a light foot under the
// hint text where the check box and the OK button stand.
QImage imeBackground()
{
    const int w = px(6300), h = px(4200), strip = px(540), foot = px(3360);
    QImage img = canvas(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    titleStrip(p, w, strip, px(90));
    p.fillRect(QRect(0, foot, w, h - foot), kPage);
    p.setPen(kLine);
    p.drawLine(0, foot, w, foot);
    p.setPen(QPen(kDeep, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    return img;
}

}  // namespace

QString panelFaceCaption(const QString &name)
{
    for (const Face &f : faces())
        if (f.name == name) return f.caption;
    return {};
}

bool writePanelPart(const Bank &bank)
{
    bool ok = true;
    for (const Face &f : faces()) ok = bank.writePicture(bank.dataFile(f.name), strip(f)) && ok;
    const struct { QString name; QImage image; } pictures[] = {
        {picture::kPanelBackground, panelBackground()},
        {picture::kImeBackground, imeBackground()},
    };
    for (const auto &pic : pictures) ok = bank.writePicture(bank.dataFile(pic.name), pic.image) && ok;
    return ok;
}

}  // namespace bankgen
