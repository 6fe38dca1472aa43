/*
 * Creates the controls of an answer screen on a sheet in the order a Profile lists its parts, then
 * offers lookups, layout and picture helpers over them. buildAnswerScreen walks profile.order and
 * asks Maker for each part. On an inert profile, Maker's shownOnly makes every control
 * mouse-inert, except the Image1 to Image5 overlays; boxes become read-only and the list cannot
 * take the focus. Creation order matters. Later siblings are drawn above earlier ones, and ImgMenu
 * and Img1J need their panels to exist first on a nested profile. Pictures load through
 * PictureStore.
 */
#include "workspace/answerscreen.h"

#include "base/bankfiles.h"
#include "base/vbtext.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/picturestore.h"

namespace answerscreen {

VbShape *makeShape(QWidget *parent, const QString &name, const QColor &color, int width)
{
    // The shape starts hidden, and the layout shows it when a step needs it.
    auto *s = new VbShape(parent, name);
    s->setBorderColor(color);
    s->setBorderWidth(width);
    s->hide();
    return s;
}

void underneath(QWidget *above, const std::function<void()> &make)
{
    QWidget *parent = above->parentWidget();
    // Qt appends new children to the end of the parent's list, so the slice from this index holds
    // exactly the widgets that make created on the same parent.
    const qsizetype first = parent->children().size();
    make();
    const QObjectList made = parent->children().mid(first);
    // Each widget is placed directly under above in turn, so the new widgets keep their order
    // among themselves and all sit below above.
    for (QObject *o : made)
        if (auto *w = qobject_cast<QWidget *>(o)) w->stackUnder(above);
}

}  // namespace answerscreen

namespace {

using answerscreen::Part;

// Makes the screen's controls on the sheet as a profile wants them.
class Maker {
public:
    // Only a reference to the profile is kept, so the profile must outlive this Maker. Within
    // buildAnswerScreen it does.
    Maker(QWidget *sheet, const answerscreen::Profile &profile) : m_sheet(sheet), m_profile(profile) {}

    // The overlays Image1..Image5 hear the pointer in every profile.
    VbPicture *overlay(const char *name) { return new VbPicture(m_sheet, QLatin1String(name)); }
    VbPicture *picture(const char *name, QWidget *parent = nullptr)
    {
        // With no parent given, the picture goes on the sheet.
        return shownOnly(new VbPicture(parent ? parent : m_sheet, QLatin1String(name)));
    }
    VbPicture *panel(const char *name)
    {
        VbPicture *p = picture(name);
        p->hide();
        return p;
    }
    VbLabel *label(const QString &name, QWidget *parent = nullptr)
    {
        return shownOnly(new VbLabel(parent ? parent : m_sheet, name));
    }
    VbShape *frame(const char *name, const QColor &color, int width = 2)
    {
        return answerscreen::makeShape(m_sheet, QLatin1String(name), color, width);
    }
    VbTextBox *box(const char *name, QLineEdit::EchoMode echo = QLineEdit::Normal)
    {
        auto *t = shownOnly(new VbTextBox(m_sheet, QLatin1String(name)));
        t->setBorderStyle(0);
        t->setFontName(QStringLiteral("宋体"));
        // On an inert profile the box still shows its text but cannot be edited.
        if (m_profile.inert) t->setReadOnly(true);
        t->setEchoMode(echo);
        // A password shows one "*" per character, whatever the style's own mask.
        if (echo == QLineEdit::Password) t->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        // Every box starts hidden until the layout places and shows it.
        t->hide();
        return t;
    }
    VbListBox *list()
    {
        auto *l = shownOnly(new VbListBox(m_sheet, QStringLiteral("LstLA")));
        // An inert list cannot take the focus, so keys cannot move its selection.
        if (m_profile.inert) l->setFocusPolicy(Qt::NoFocus);
        l->hide();
        return l;
    }
    VbPicture *strip(const char *name)
    {
        // The four strips are clipped pictures in one fixed colour that form the list's frame.
        auto *p = shownOnly(new VbPicture(m_sheet, QLatin1String(name), VbPicture::Fit::Clip));
        p->setBackColor(QColor(127, 157, 185));
        p->hide();
        return p;
    }
    VbLabel *hint()
    {
        VbLabel *l = label(QStringLiteral("LHelp"));
        l->setAutoSize(true);
        l->setBackStyle(1);
        l->setBackColor(QColor(255, 255, 192));
        l->setForeColor(QColor(255, 0, 0));
        l->setFontName(QStringLiteral("宋体"));
        l->setFontBold(true);
        // The hint only tells: it has no action of its own, so on the
        // workspace a press on it reaches what it lies over, as it would were
        // the hint hidden; on the demonstration it is shown only, as the rest.
        if (!m_profile.inert) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        return l;
    }
    // Where ImgMenu and Img1J lie: in their panel, or on the sheet.
    QWidget *inside(QWidget *panel) const { return m_profile.nested ? panel : m_sheet; }

private:
    template <class W>
    W *shownOnly(W *w)
    {
        // Only the inert profile changes the widget; the workspace keeps normal mouse handling.
        if (m_profile.inert) keepMouseInert(w);
        return w;
    }

    QWidget *m_sheet;
    const answerscreen::Profile &m_profile;
};

}  // namespace

void AnswerScreen::buildAnswerScreen(QWidget *sheet, const answerscreen::Profile &profile)
{
    Maker make(sheet, profile);
    // Parts are made in the profile's order, which also sets their stacking. A part the profile
    // does not list is never created here.
    for (Part part : profile.order) {
        switch (part) {
        case Part::Image1: Image1 = make.overlay("Image1"); break;
        case Part::Image2: Image2 = make.overlay("Image2"); break;
        case Part::Image3: Image3 = make.overlay("Image3"); break;
        case Part::Image4: Image4 = make.overlay("Image4"); break;
        case Part::Image5: Image5 = make.overlay("Image5"); break;
        case Part::Image6: Image6 = make.picture("Image6"); break;
        case Part::Label1: Label1 = make.label(QStringLiteral("Label1")); break;
        case Part::Label4: Label4 = make.label(QStringLiteral("Label4")); break;
        case Part::Shape1: Shape1 = make.frame("Shape1", QColor(255, 0, 0)); break;
        case Part::Shape2: Shape2 = make.frame("Shape2", QColor(255, 255, 0)); break;
        case Part::Shape4: Shape4 = make.frame("Shape4", QColor(0, 255, 0)); break;
        case Part::Shape6:
            Shape6 = make.frame("Shape6", Qt::black, 1);
            Shape6->setDotted(true);
            break;
        case Part::LblXXK:
            // These are fourteen labels, indexes 0 to 13.
            for (int i = 0; i <= 13; ++i) LblXXK.set(i, make.label(QStringLiteral("LblXXK_%1").arg(i)));
            break;
        case Part::LHelp: LHelp = make.hint(); break;
        case Part::Text1: Text1 = make.box("Text1"); break;
        case Part::Text2: Text2 = make.box("Text2", QLineEdit::Password); break;
        case Part::Text4: Text4 = make.box("Text4"); break;
        case Part::LstLA: LstLA = make.list(); break;
        case Part::ListFrame:
            PicLeft = make.strip("PicLeft");
            PicRight = make.strip("PicRight");
            PicTop = make.strip("PicTop");
            PicBottom = make.strip("PicBottom");
            break;
        case Part::PicMenu:
            PicMenu = make.picture("PicMenu");
            // The hotspot labels are children of PicMenu, so they move and hide with it.
            for (int i = 0; i <= ribbon::kLastHotspot; ++i)
                LblZHU.set(i, make.label(QStringLiteral("LblZHU_%1").arg(i), PicMenu));
            break;
        // If PicMenu was not made before this part, inside() yields null and picture() falls back
        // to the sheet.
        case Part::ImgMenu: ImgMenu = make.picture("ImgMenu", make.inside(PicMenu)); break;
        case Part::Pic1J: Pic1J = make.panel("Pic1J"); break;
        case Part::Pic2J: Pic2J = make.panel("Pic2J"); break;
        case Part::ImgElse: ImgElse = make.picture("ImgElse"); break;
        case Part::Img1J: Img1J = make.picture("Img1J", make.inside(Pic1J)); break;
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
    // The leading nullptr makes each image's array index equal its number, so Image1 sits at index
    // 1.
    return {{nullptr, Image1, Image2, Image3, Image4, Image5, Image6}, Text1, Text2, Text4, LHelp, Label1, Label4,
            Shape1, Shape2, Shape4, &LblXXK, LstLA, {PicLeft, PicRight, PicTop, PicBottom}, PicMenu, ImgElse};
}

void AnswerScreen::scaleFonts()
{
    // LHelp, LstLA and LblXXK(0) are used without a check, so the profile must have built them.
    // Only element 0 of LblXXK is rescaled.
    LHelp->setFontSize(scaledFontSize(11));
    QFont lf = LstLA->font();
    lf.setPointSizeF(scaledFontSize(9));
    LstLA->setFont(lf);
    LblXXK(0)->setFontSize(scaledFontSize(9));
}

ribbon::TwipRect AnswerScreen::hotspot(int index) const { return planapply::twipRect(LblZHU(index)); }

void AnswerScreen::setHotspot(int index, const ribbon::TwipRect &rect)
{
    // An index with no label is skipped silently.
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
    // On a null control, an empty path or an image that fails to load, the method returns false
    // and the control keeps its current picture.
    if (!control || path.isEmpty()) return false;
    const QImage image = PictureStore::instance().load(path);
    if (image.isNull()) return false;
    control->setPicture(image);
    return true;
}

bool AnswerScreen::showDataPicture(VbPicture *control, const QString &code)
{
    // The code must pass vb::isPictureCode before bankfiles::dataFile turns it into a path.
    if (!vb::isPictureCode(code)) return false;
    return showPicture(control, bankfiles::dataFile(code));
}
