#include "workspace/answerscreen.h"

#include "base/bankfiles.h"
#include "base/vbtext.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/picturestore.h"

namespace answerscreen {

VbShape *makeShape(QWidget *parent, const QString &name, const QColor &color, int width)
{
    auto *s = new VbShape(parent, name);
    s->setBorderColor(color);
    s->setBorderWidth(width);
    s->hide();
    return s;
}

void underneath(QWidget *above, const std::function<void()> &make)
{
    QWidget *parent = above->parentWidget();
    const qsizetype first = parent->children().size();
    make();
    const QObjectList made = parent->children().mid(first);
    for (QObject *o : made)
        if (auto *w = qobject_cast<QWidget *>(o)) w->stackUnder(above);
}

}  // namespace answerscreen

namespace {

const QColor kListFrame(127, 157, 185);

}  // namespace

void AnswerScreen::buildAnswerScreen(QWidget *sheet, const answerscreen::Profile &profile)
{
    using answerscreen::Part;
    using answerscreen::makeShape;
    const auto shownOnly = [&profile](QWidget *w) {
        if (profile.inert) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        return w;
    };
    const auto picture = [&](QWidget *parent, const QString &name, bool inert = true) {
        auto *p = new VbPicture(parent, name);
        if (inert) shownOnly(p);
        return p;
    };
    const auto label = [&](QWidget *parent, const QString &name) {
        auto *l = new VbLabel(parent, name);
        shownOnly(l);
        return l;
    };
    const auto box = [&](const QString &name) {
        auto *t = new VbTextBox(sheet, name);
        t->setBorderStyle(0);
        t->setFontName(QStringLiteral("宋体"));
        if (profile.inert) t->setReadOnly(true);
        shownOnly(t)->hide();
        return t;
    };
    const auto strip = [&](const QString &name) {
        auto *p = new VbPicture(sheet, name, VbPicture::Fit::Clip);
        p->setBackColor(kListFrame);
        shownOnly(p)->hide();
        return p;
    };

    for (Part part : profile.order) {
        switch (part) {
        case Part::Image1: Image1 = picture(sheet, QStringLiteral("Image1"), false); break;
        case Part::Image2: Image2 = picture(sheet, QStringLiteral("Image2"), false); break;
        case Part::Image3: Image3 = picture(sheet, QStringLiteral("Image3"), false); break;
        case Part::Image4: Image4 = picture(sheet, QStringLiteral("Image4"), false); break;
        case Part::Image5: Image5 = picture(sheet, QStringLiteral("Image5"), false); break;
        case Part::Image6: Image6 = picture(sheet, QStringLiteral("Image6")); break;
        case Part::Label1: Label1 = label(sheet, QStringLiteral("Label1")); break;
        case Part::Label4: Label4 = label(sheet, QStringLiteral("Label4")); break;
        case Part::Shape1: Shape1 = makeShape(sheet, QStringLiteral("Shape1"), QColor(255, 0, 0)); break;
        case Part::Shape2: Shape2 = makeShape(sheet, QStringLiteral("Shape2"), QColor(255, 255, 0)); break;
        case Part::Shape4: Shape4 = makeShape(sheet, QStringLiteral("Shape4"), QColor(0, 255, 0)); break;
        case Part::Shape6:
            Shape6 = makeShape(sheet, QStringLiteral("Shape6"), Qt::black, 1);
            Shape6->setDotted(true);
            break;
        case Part::LblXXK:
            for (int i = 0; i <= 13; ++i) LblXXK.set(i, label(sheet, QStringLiteral("LblXXK_%1").arg(i)));
            break;
        case Part::LHelp:
            LHelp = label(sheet, QStringLiteral("LHelp"));
            LHelp->setAutoSize(true);
            LHelp->setBackStyle(1);
            LHelp->setBackColor(QColor(255, 255, 192));
            LHelp->setForeColor(QColor(255, 0, 0));
            LHelp->setFontName(QStringLiteral("宋体"));
            LHelp->setFontBold(true);
            LHelp->hide();
            break;
        case Part::Text1: Text1 = box(QStringLiteral("Text1")); break;
        case Part::Text2:
            Text2 = box(QStringLiteral("Text2"));
            Text2->setEchoMode(QLineEdit::Password);
            break;
        case Part::Text4: Text4 = box(QStringLiteral("Text4")); break;
        case Part::LstLA:
            LstLA = new VbListBox(sheet, QStringLiteral("LstLA"));
            if (profile.inert) LstLA->setFocusPolicy(Qt::NoFocus);
            shownOnly(LstLA)->hide();
            break;
        case Part::ListFrame:
            PicLeft = strip(QStringLiteral("PicLeft"));
            PicRight = strip(QStringLiteral("PicRight"));
            PicTop = strip(QStringLiteral("PicTop"));
            PicBottom = strip(QStringLiteral("PicBottom"));
            break;
        case Part::PicMenu:
            PicMenu = picture(sheet, QStringLiteral("PicMenu"));
            for (int i = 0; i <= ribbon::kLastHotspot; ++i)
                LblZHU.set(i, label(PicMenu, QStringLiteral("LblZHU_%1").arg(i)));
            break;
        case Part::ImgMenu: ImgMenu = picture(profile.nested ? PicMenu : sheet, QStringLiteral("ImgMenu")); break;
        case Part::Pic1J:
            Pic1J = picture(sheet, QStringLiteral("Pic1J"));
            Pic1J->hide();
            break;
        case Part::Pic2J:
            Pic2J = picture(sheet, QStringLiteral("Pic2J"));
            Pic2J->hide();
            break;
        case Part::ImgElse: ImgElse = picture(sheet, QStringLiteral("ImgElse")); break;
        case Part::Img1J: Img1J = picture(profile.nested ? Pic1J : sheet, QStringLiteral("Img1J")); break;
        }
    }
}

VbPicture *AnswerScreen::overlayImage(int index) const
{
    switch (index) {
    case 1: return Image1;
    case 2: return Image2;
    case 3: return Image3;
    case 4: return Image4;
    case 5: return Image5;
    case 6: return Image6;
    default: return nullptr;
    }
}

planapply::Controls AnswerScreen::layoutControls() const
{
    return {{nullptr, Image1, Image2, Image3, Image4, Image5, Image6}, Text1, Text2, Text4, LHelp, Label1, Label4,
            Shape1, Shape2, Shape4, &LblXXK, LstLA, {PicLeft, PicRight, PicTop, PicBottom}, PicMenu, ImgElse};
}

void AnswerScreen::scaleFonts()
{
    LHelp->setFontSize(scaledFontSize(11));
    QFont lf = LstLA->font();
    lf.setPointSizeF(scaledFontSize(9));
    LstLA->setFont(lf);
    LblXXK(0)->setFontSize(scaledFontSize(9));
}

ribbon::TwipRect AnswerScreen::hotspot(int index) const { return planapply::twipRect(LblZHU(index)); }

void AnswerScreen::setHotspot(int index, const ribbon::TwipRect &rect)
{
    if (VbLabel *l = LblZHU(index)) placeWindowTwips(l, rect.left, rect.top, rect.width, rect.height);
}

bool AnswerScreen::showTabPicture(const QString &path) { return showPicture(PicMenu, path); }

void AnswerScreen::clearTabPicture() { PicMenu->clearPicture(); }

void AnswerScreen::clearImgMenu() { ImgMenu->clearPicture(); }

void AnswerScreen::hideDropDowns()
{
    Pic1J->hide();
    Pic2J->hide();
}

bool AnswerScreen::showPicture(VbPicture *control, const QString &path)
{
    if (!control || path.isEmpty()) return false;
    const QImage image = PictureStore::instance().load(path);
    if (image.isNull()) return false;
    control->setPicture(image);
    return true;
}

bool AnswerScreen::showDataPicture(VbPicture *control, const QString &code)
{
    if (!vb::isPictureCode(code)) return false;
    return showPicture(control, bankfiles::dataFile(code));
}
