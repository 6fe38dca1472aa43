// The shell's part of the sample bank: the coded module configuration, the
// data folder's information, module-number, version and first-run files, and
// the pictures of the splash, the message box and the bare home window.
#include "bank.h"
#include "questions.h"
#include "codedline_encoder.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "shell/readinfo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace bankgen {

namespace {

// ---- texts -------------------------------------------------------------------

// The sample module: the configuration and the data folder's module-number
// file must agree, or the home screen ends the program.
const QString kSampleSubject = QStringLiteral("Excel 2007");
const QString kSampleModuleTitle = QStringLiteral("中文电子表格");
const QString kSampleModuleNo = QStringLiteral("7");

QString brand() { return readinfo::makerInfoDefaults()[makerinfo::kBrand]; }
QString longTitle() { return readinfo::makerInfoDefaults()[makerinfo::kLongTitle]; }

QStringList verLines(const Bank &bank)
{
    QStringList lines{kSampleSubject, kSampleModuleTitle, bank.dataFolder, kSampleModuleNo};
    // The unit names come with the questions, so the two never disagree.
    for (const sample::Unit &u : sample::units())
        lines << u.name;
    return lines;
}

// The information file carries the program's own table, so a bank built
// from it shows the values the program would show without it; only the info
// line's lefts differ: the sample's web host is longer than the built-in
// places allow, so the last three labels stand further left (twips).
QStringList infoLines()
{
    const auto &defaults = readinfo::makerInfoDefaults();
    QStringList lines(defaults.begin(), defaults.end());
    const char *const lefts[] = {"240", "4200", "7200", "9900"};
    for (int k = 0; k < 4; ++k) lines[makerinfo::kFirstInfoLabelLeft + k] = QString::fromLatin1(lefts[k]);
    return lines;
}

// ---- pictures ------------------------------------------------------------------

QImage splashPicture()
{
    QImage img = canvas(400, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 200);
    g.setColorAt(0, QColor(0x1f, 0x7a, 0x4d));
    g.setColorAt(1, QColor(0x0b, 0x3d, 0x5c));
    p.fillRect(img.rect(), g);
    // A sail over a sprig: the brand's mark.
    QPainterPath sail;
    sail.moveTo(40, 90);
    sail.lineTo(70, 30);
    sail.lineTo(72, 90);
    sail.closeSubpath();
    p.fillPath(sail, QColor(255, 255, 255, 220));
    p.setPen(QPen(QColor(0xa8, 0xe0, 0x6a), 4));
    p.drawLine(30, 98, 84, 98);
    p.setPen(Qt::white);
    p.setFont(captionFont(30, true));
    // The brand's box spans x 100 to 390, right of the 30–84 mark; the long title sits in a
    // shorter box below it, at y 70 to 94.
    p.drawText(QRect(100, 28, 290, 40), Qt::AlignLeft | Qt::AlignVCenter, brand());
    p.setFont(captionFont(15));
    p.drawText(QRect(100, 70, 290, 24), Qt::AlignLeft | Qt::AlignVCenter, longTitle());
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // A faint full-width rule at y 125, below both texts, leaving the lower band empty.
    p.drawLine(20, 125, 380, 125);
    return img;
}

// The brand's sign: "禾" in white on a rounded green square.
void drawSign(QPainter &p, const QRectF &r, double radius, int fontPixels)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x7a, 0x4d));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(Qt::white);
    p.setFont(captionFont(fontPixels, true));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("禾"));
}

QImage appIcon()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    // A one-pixel margin on every side and a corner radius of 6 keep the antialiased square inside
    // the 32×32 canvas.
    drawSign(p, QRectF(1, 1, 30, 30), 6, 20);
    return img;
}

QImage logoPicture()
{
    QImage img = canvas(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    p.setPen(QColor(0x1f, 0x7a, 0x4d));
    p.setFont(captionFont(15, true));
    // The glyph is centred on the whole 24×24 image, not on the 22×22 disc; with the one-pixel
    // margin, both share the same centre.
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("禾"));
    return img;
}

QImage messageBoxBackground()
{
    const int w = 370, h = 250;
    QImage img = canvas(w, h, Qt::white);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 36);
    g.setColorAt(0, QColor(0x2e, 0x8b, 0x57));
    g.setColorAt(1, QColor(0x1f, 0x6b, 0x44));
    p.fillRect(QRect(0, 0, w, 36), g);
    p.fillRect(QRect(0, 186, w, h - 186), QColor(0xf0, 0xf4, 0xf1));
    p.setPen(QColor(0xd0, 0xd8, 0xd2));
    p.drawLine(0, 186, w, 186);
    p.setPen(QColor(0x1f, 0x6b, 0x44));
    // The outline is drawn to w − 1 and h − 1 so the one-pixel pen stays inside the 370×250 image.
    p.drawRect(0, 0, w - 1, h - 1);
    return img;
}

QImage roundIcon(const QColor &colour, const QString &mark)
{
    QImage img = canvas(40, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // A 2-pixel margin keeps the 36-pixel disc inside the 40-pixel canvas.
    p.drawEllipse(QRectF(2, 2, 36, 36));
    p.setPen(Qt::white);
    p.setFont(captionFont(24, true));
    p.drawText(img.rect(), Qt::AlignCenter, mark);
    return img;
}

// Four frames side by side: normal, hover, pressed, disabled.
QImage buttonStrip(int fw, int fh, const QString &caption, const QColor &base, int pixelSize)
{
    // The image is four frames wide: frame i starts at x = i * fw, so a 90×30 button gives a
    // 360×30 strip.
    QImage img = canvas(fw * 4, fh);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // lighter(125) and darker(125) give the hover and pressed faces from the same base; the
    // disabled face ignores the base and is always grey.
    const QColor faces[4] = {base, base.lighter(125), base.darker(125), QColor(0xb4, 0xb4, 0xb4)};
    for (int i = 0; i < 4; ++i) {
        // Offsetting by half a pixel and shrinking by one puts the one-pixel outline on pixel
        // centres inside the frame, so neighbouring frames do not share edge pixels.
        const QRectF r(i * fw + 0.5, 0.5, fw - 1, fh - 1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, faces[i].lighter(115));
        g.setColorAt(1, faces[i]);
        p.setBrush(g);
        p.setPen(faces[i].darker(140));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(i == 3 ? QColor(0xe8, 0xe8, 0xe8) : QColor(Qt::white));
        p.setFont(captionFont(pixelSize, true));
        // Only the pressed frame (i == 2) moves its caption one pixel right and down.
        const QRect textRect = (i == 2 ? r.translated(1, 1) : r).toRect();
        p.drawText(textRect, Qt::AlignCenter, caption);
    }
    return img;
}

QImage homeBackground()
{
    const int w = 800, h = 600;
    QImage img = canvas(w, h, QColor(0xf4, 0xf7, 0xf5));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 110);
    g.setColorAt(0, QColor(0x1f, 0x7a, 0x4d));
    g.setColorAt(1, QColor(0x0b, 0x3d, 0x5c));
    p.fillRect(QRect(0, 0, w, 110), g);
    p.setPen(Qt::white);
    p.setFont(captionFont(28, true));
    p.drawText(QRect(30, 18, 740, 40), Qt::AlignLeft | Qt::AlignVCenter, brand());
    p.setFont(captionFont(16));
    p.drawText(QRect(30, 62, 740, 28), Qt::AlignLeft | Qt::AlignVCenter,
               longTitle() + QStringLiteral(" —— ") + kSampleModuleTitle + u' ' + kSampleSubject);
    p.setPen(QColor(0x55, 0x66, 0x5c));
    p.setFont(captionFont(18));
    p.drawText(QRect(0, 250, w, 40), Qt::AlignCenter, QStringLiteral("欢迎使用"));
    // A 40-pixel band along the bottom of the 600-pixel window.
    p.fillRect(QRect(0, h - 40, w, 40), QColor(0xe2, 0xea, 0xe5));
    return img;
}

}  // namespace

QString sampleSubject() { return kSampleSubject; }

bool writeShellPart(const Bank &bank)
{
    // Every write below is evaluated before "&& ok", so one failure still lets the later files and
    // pictures be written, and ok only records it.
    bool ok = true;
    bool coded = true;
    const QString dataDir = bank.dataDir();
    ok = bank.writeText(bankfiles::verFile(bank.programDir), encodeCodedLines(verLines(bank), &coded)) && ok;
    ok = bank.writeText(bankfiles::makerInfoFile(dataDir), encodeCodedLines(infoLines(), &coded)) && ok;
    ok = ok && coded;
    // The module-number file holds the one line kSampleModuleNo, the same value verLines puts
    // fourth.
    ok = bank.writeText(bankfiles::moduleNoFile(dataDir), {kSampleModuleNo}) && ok;
    ok = bank.writeText(bankfiles::bankVersionFile(dataDir), sampleInstalledList()) && ok;
    // The first-run file is a single "0".
    ok = bank.writeText(bankfiles::firstRunFile(dataDir), {QStringLiteral("0")}) && ok;

    const QColor green(0x2e, 0x8b, 0x57), grey(0x8a, 0x8f, 0x8c), red(0xc8, 0x3c, 0x3c);
    // The message box's button pictures are named by the prefix and an index, e.g. button(3) is
    // the prefix followed by "3".
    const auto button = [](int i) { return picture::kMessageBoxButtonPrefix + QString::number(i); };
    // Every image is painted when this table is built, before any picture is written.
    const struct { QString name; QImage image; } pictures[] = {
        {picture::kSplash, splashPicture()},
        {picture::kAppIcon, appIcon()},
        {picture::kMessageBoxBackground, messageBoxBackground()},
        {picture::kLogo, logoPicture()},
        {picture::kQuestionIcon, roundIcon(QColor(0x2b, 0x6c, 0xc4), QStringLiteral("?"))},
        {picture::kInformationIcon, roundIcon(QColor(0x2e, 0x8b, 0x57), QStringLiteral("i"))},
        {button(0), buttonStrip(90, 30, QStringLiteral("取消"), grey, 14)},
        {button(1), buttonStrip(90, 30, QStringLiteral("确定"), green, 14)},
        {button(2), buttonStrip(22, 22, QStringLiteral("－"), green.darker(110), 12)},
        {button(3), buttonStrip(22, 22, QStringLiteral("×"), red, 14)},
        {picture::kHomeBackground, homeBackground()},
    };
    // Each picture goes to its data-folder file under its name, and a failed write does not stop
    // the rest.
    for (const auto &pic : pictures)
        ok = bank.writePicture(bank.dataFile(pic.name), pic.image) && ok;
    return ok;
}

}  // namespace bankgen
