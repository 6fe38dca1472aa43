// The examination's part of the sample bank: the mock login's two pages,
// the faces of the hand-in confirmations and of the examination notice, the
// score report's sheet, its number faces and its three buttons. Places are
// the windows' design twips, so the drawn fields lie under the live controls.
#include "bank.h"

#include "base/codes.h"
#include "session/examrules.h"

#include <QLinearGradient>
#include <QPainter>

namespace bankgen {

namespace {

const QColor kBlue(0x1e, 0x5a, 0xa8);
const QColor kInk(0x22, 0x33, 0x44);
const QColor kPage(0xfe, 0xf9, 0xf6);
const QColor kRule(0xc8, 0xd4, 0xe2);

// A banner across the top of a page with its title.
void banner(QPainter &p, int width, int height, const QString &title)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, kBlue.lighter(125));
    g.setColorAt(1, kBlue);
    p.fillRect(QRect(0, 0, width, height), g);
    p.setPen(Qt::white);
    p.setFont(captionFont(height / 2, true));
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, title);
}

// A field name right-aligned before a live control at design twips.
void fieldName(QPainter &p, double left, double top, double height, const QString &name)
{
    const QRectF r = twipsToPixels(left - 2400, top, 2280, height);
    p.setPen(kInk);
    p.setFont(captionFont(15, true));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, name);
}

// A flat panel with a thin rule, the frame of a form.
void formPanel(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kRule, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// A button drawn on a page, under a hotspot at design twips.
void pageButton(QPainter &p, double left, double top, double width, double height, const QString &text)
{
    const QRectF r = twipsToPixels(left, top, width, height).adjusted(2, 2, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kBlue.lighter(135));
    g.setColorAt(1, kBlue);
    p.setPen(QPen(kBlue.darker(130), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::white);
    p.setFont(captionFont(15, true));
    p.drawText(r, Qt::AlignCenter, text);
}

// A picture button's four frames (normal, hover, pressed, disabled) of one
// size, a rounded face with its caption.
QImage faceStrip(int fw, int fh, const QString &caption, const QColor &base)
{
    QImage img = canvas(fw * 4, fh, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tops[4] = {base.lighter(140), base.lighter(160), base, QColor(0xd6, 0xd6, 0xd6)};
    const QColor bottoms[4] = {base, base.lighter(115), base.darker(120), QColor(0xb0, 0xb0, 0xb0)};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(i * fw + 0.5, 0.5, fw - 1.0, fh - 1.0);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, tops[i]);
        g.setColorAt(1, bottoms[i]);
        p.setBrush(g);
        p.setPen(QPen(bottoms[i].darker(135), 1));
        p.drawRoundedRect(r, 4, 4);
        if (caption.isEmpty()) continue;
        p.setPen(i == 3 ? QColor(0xf0, 0xf0, 0xf0) : QColor(Qt::white));
        p.setFont(captionFont(std::min(fh - 12, 14), true));
        p.drawText(i == 2 ? r.translated(1, 1) : r, Qt::AlignCenter, caption);
    }
    return img;
}

// A number face of the score report: the button draws the number; the face
// carries a tick or a cross in its corner.
QImage numberFace(bool correct)
{
    const int s = 30;
    const QColor base = correct ? QColor(0x3d, 0xa8, 0x5f) : QColor(0xd9, 0x4f, 0x4f);
    QImage img = faceStrip(s, s, QString(), base.lighter(150));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(base, 2));
    for (int i = 0; i < 4; ++i) {
        const QPointF o(i * s + s - 10, 3);
        if (correct) {
            p.drawLine(o + QPointF(0, 4), o + QPointF(3, 7));
            p.drawLine(o + QPointF(3, 7), o + QPointF(8, 0));
        } else {
            p.drawLine(o + QPointF(1, 0), o + QPointF(7, 6));
            p.drawLine(o + QPointF(7, 0), o + QPointF(1, 6));
        }
    }
    return img;
}

const int kPageWidth = 1024, kPageHeight = 600;
// The form in the page's middle, where the login window sets its controls.
constexpr int kShift = examrules::kLoginFormShift;

QImage loginPage()
{
    QImage img = canvas(kPageWidth, kPageHeight, kPage);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    banner(p, kPageWidth, 80, QStringLiteral("模拟考试  考生登录"));
    formPanel(p, twipsToPixels(kShift + 2400, 3300, 7800, 3300));
    p.setPen(kInk);
    p.setFont(captionFont(16));
    p.drawText(twipsToPixels(kShift + 2400, 3480, 7800, 600), Qt::AlignCenter, QStringLiteral("请输入座位号和身份证号"));
    fieldName(p, kShift + 5070, 4440, 360, QStringLiteral("座位号："));
    fieldName(p, kShift + 5070, 4905, 360, QStringLiteral("身份证号："));
    pageButton(p, kShift + 4275, 5640, 1335, 495, QStringLiteral("登录"));
    pageButton(p, kShift + 6660, 5640, 1335, 495, QStringLiteral("退出"));
    return img;
}

QImage confirmPage()
{
    QImage img = canvas(kPageWidth, kPageHeight, kPage);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    banner(p, kPageWidth, 80, QStringLiteral("考生信息确认"));
    formPanel(p, twipsToPixels(kShift + 1110, 2250, 10335, 3600));
    fieldName(p, kShift + 4080, 2610, 330, QStringLiteral("考生姓名："));
    fieldName(p, kShift + 4080, 2940, 330, QStringLiteral("座位号："));
    fieldName(p, kShift + 4080, 3300, 330, QStringLiteral("场次："));
    fieldName(p, kShift + 2505, 4215, 330, QStringLiteral("报考科目："));
    fieldName(p, kShift + 2505, 4590, 330, QStringLiteral("身份证号："));
    fieldName(p, kShift + 2505, 4950, 300, QStringLiteral("档案号："));
    fieldName(p, kShift + 2505, 5250, 300, QStringLiteral("考试日期："));
    p.setPen(kInk);
    p.setFont(captionFont(15));
    p.drawText(twipsToPixels(kShift + 1110, 7440, 10335, 450), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("正在进入考试，请稍候……"));
    return img;
}

QImage scoreSheet()
{
    const int w = 800, h = 660;
    QImage img = canvas(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    banner(p, w, 70, QStringLiteral("成绩报告"));
    p.setPen(QPen(kRule, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0));
    p.setPen(kInk);
    p.setFont(captionFont(15));
    p.drawText(QRect(0, 120, w, 40), Qt::AlignCenter, QStringLiteral("本次模拟考试已交卷，每题2.5分，满分100分。"));
    p.drawText(QRect(0, 160, w, 40), Qt::AlignCenter, QStringLiteral("点击下方题号可查看该题的要求。"));
    p.setPen(QPen(kRule, 1));
    p.drawLine(40, 320, w - 40, 320);
    return img;
}

}  // namespace

bool writeExamPart(const Bank &bank)
{
    const QColor blue = kBlue, green(0x2e, 0x8b, 0x57), grey(0x8a, 0x8f, 0x8c), red(0xc8, 0x3c, 0x3c);
    const struct { QString name; QImage image; } pictures[] = {
        {picture::kLoginPage, loginPage()},
        {picture::kLoginConfirmPage, confirmPage()},
        {picture::kHandInButton, faceStrip(88, 28, QStringLiteral("交  卷"), red)},
        {picture::kBackToQuestionsButton, faceStrip(88, 28, QStringLiteral("返回答题"), green)},
        {picture::kNoticeCloseButton, faceStrip(128, 30, QStringLiteral("关  闭"), grey)},
        {picture::kSeeAnswerButton, faceStrip(128, 30, QStringLiteral("我想立即看答案"), red)},
        {picture::kScoreSheet, scoreSheet()},
        {picture::kGridCorrect, numberFace(true)},
        {picture::kGridWrong, numberFace(false)},
        {picture::kReviewExamButton, faceStrip(128, 30, QStringLiteral("本次考题复习"), blue)},
        {picture::kReviewWrongButton, faceStrip(128, 30, QStringLiteral("本次错题复习"), red)},
        {picture::kReturnButton, faceStrip(58, 30, QStringLiteral("返回"), grey)},
    };
    bool ok = true;
    for (const auto &pic : pictures) ok = bank.writePicture(bank.dataFile(pic.name), pic.image) && ok;
    return ok;
}

}  // namespace bankgen
