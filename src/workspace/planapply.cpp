/*
 * Carries out a stepplan::Plan on a window's controls, one stage per function, each showing,
 * hiding, moving and filling the controls the plan names, with rectangles in window twips.
 * readPlaces goes the other way, copying where controls stand now into a Carried record for the
 * next plan. applyPointer remembers a hotspot's last custom cursor in a hash the caller owns.
 * stepPicturePaths reads a step's record from the step file and lists the picture files it will
 * show, so prefetchStep can hand them to PictureStore before the step is applied.
 */
#include "workspace/planapply.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/twips.h"
#include "base/vbtext.h"
#include "ribbon/ribbonhotspots.h"
#include "workspace/commonfileindex.h"
#include "workspace/layoutrules.h"
#include "platform/vbpicture.h"
#include "workspace/picturestore.h"

namespace planapply {

void applyPointer(QWidget *hotspot, const PointerShape &shape, const QString &cursorNumber,
                  QHash<QWidget *, QCursor> &shown)
{
    if (!hotspot) return;
    // Any kind other than Cursor gets a standard shape; only Standard passes its own number, the
    // others get shape 0.
    if (shape.kind != PointerShape::Cursor) {
        hotspot->setCursor(vbpic::standardCursor(shape.kind == PointerShape::Standard ? shape.number : 0));
        return;
    }
    QCursor cursor;
    // The path is built only from a valid two-character number; a cursor that loads replaces the
    // one remembered for this hotspot.
    if (layoutrules::isCursorNumber(cursorNumber) &&
        vbpic::cursorFromFile(ModData::AppPath + QStringLiteral("/ico") + cursorNumber + QStringLiteral(".CUR"), &cursor))
        shown.insert(hotspot, cursor);
    // With no file loaded this time, the hotspot gets its remembered cursor, or standard shape 0
    // if none was ever stored.
    hotspot->setCursor(shown.value(hotspot, vbpic::standardCursor(0)));
}

namespace {

void applyLook(VbTextBox *box, const stepplan::TextLook &look)
{
    box->setVbAlignment(look.alignment);
    box->setFontSize(scaledFontSize(look.fontSize));
    // style is a bit set: 1 bold, 2 italic, 4 underline; 5 gives bold and underline. Without a
    // style the font keeps its current weight and slant.
    if (look.style) {
        QFont font = box->font();
        font.setBold(*look.style & 1);
        font.setItalic(*look.style & 2);
        font.setUnderline(*look.style & 4);
        box->setFont(font);
    }
    if (!look.fontName.isEmpty()) box->setFontName(look.fontName);
    box->setForeColor(QColor(look.fore.red, look.fore.green, look.fore.blue));
    box->setBackColor(QColor(look.back.red, look.back.green, look.back.blue));
}

}  // namespace

void place(QWidget *w, const stepplan::Rect &r) { placeWindowTwips(w, r.left, r.top, r.width, r.height); }

ribbon::TwipRect twipRect(const QWidget *w)
{
    if (!w) return {};
    return {leftTwips(w), topTwips(w), widthTwips(w), heightTwips(w)};
}

void readPlaces(stepplan::Carried &c, const Controls &controls)
{
    // Index 0 of images is unused; a null image keeps its earlier overlayPos.
    for (std::size_t i = 1; i < controls.images.size(); ++i)
        if (const QWidget *img = controls.images[i]) c.overlayPos[i] = {leftTwips(img), topTwips(img)};
    c.label1Pos = {leftTwips(controls.Label1), topTwips(controls.Label1)};
    c.label4Top = topTwips(controls.Label4);
    // Text1, Label1 and Label4 are read without null checks, so Controls must name them.
    const VbTextBox *t = controls.Text1;
    c.text1 = {leftTwips(t), topTwips(t), widthTwips(t), heightTwips(t)};
    c.text1Text = t->text();
}

void placeOverlays(const Controls &c, const stepplan::Plan &p, const PictureLoader &load)
{
    // Each of Image1 to Image6 must be set, since each is dereferenced; a shown overlay without a
    // picture code keeps the picture the control already holds.
    for (std::size_t i = 1; i <= 6; ++i) {
        VbPicture *img = c.images[i];
        const stepplan::Overlay &o = p.overlays[i];
        if (!o.shown) {
            img->hide();
            continue;
        }
        moveWindowTwips(img, o.pos.x(), o.pos.y());
        if (!o.picture.isEmpty()) load(img, o.picture);
        img->show();
    }
}

void placeAnswerBox(const Controls &c, const stepplan::Plan &p)
{
    if (!p.answerBox) {
        c.Text1->hide();
        c.Text2->hide();
        return;
    }
    VbTextBox *t = c.Text1;
    t->show();
    place(t, p.text1);
    t->setText(p.text1Text);
    t->setFocus();
    // len is measured after setText; selecting len characters back from the end covers the whole
    // text, otherwise the caret goes to the end.
    const int len = int(t->text().size());
    if (p.selectAll)
        t->setSelection(len, -len);
    else
        t->setCursorPosition(len);
    applyLook(t, p.look);
}

void placeHotspots(const Controls &c, const stepplan::Plan &p)
{
    // The hint moves only when the plan placed it, but its caption is always replaced.
    if (p.hintPlaced) moveWindowTwips(c.LHelp, p.hintPos.x(), p.hintPos.y());
    c.LHelp->setCaption(p.hintCaption);
    c.Label1->setAutoSize(false);
    c.Label1->setVisible(p.label1Shown);
    place(c.Label1, p.label1);
    place(c.Shape1, p.shape1);
    // This stage only ever shows Label4; hiding it is left to other code.
    if (p.label4Shown) c.Label4->show();
    place(c.Label4, p.label4);
    place(c.Shape4, p.shape4);
}

void showHintAndFrames(const Controls &c, const stepplan::Plan &p)
{
    c.LHelp->setVisible(p.hintShown);
    c.Shape1->setVisible(p.shape1Shown);
    c.Shape2->setVisible(p.shape2Shown);
    c.Shape4->setVisible(p.shape4Shown);
}

void placeTabLabels(const Controls &c, const stepplan::Plan &p)
{
    // LblXXK must be set; an index with no label is skipped.
    for (int k = 0; k <= 13; ++k)
        if (VbLabel *l = (*c.LblXXK)(k)) {
            place(l, p.tabLabels[std::size_t(k)]);
            l->setCaption(QString());
        }
}

void placePasswordBox(const Controls &c, const stepplan::Plan &p)
{
    if (!p.text2Shown) {
        c.Text2->hide();
        return;
    }
    c.Text2->setText(p.text2Text);
    place(c.Text2, p.text2);
    c.Text2->show();
    // Hiding Text1 here holds only if this stage runs after placeAnswerBox, which would otherwise
    // show it again.
    c.Text1->hide();
}

void placeFormulaBar(const Controls &c, const stepplan::Plan &p)
{
    if (!p.text4Shown) {
        c.Text4->hide();
        return;
    }
    place(c.Text4, p.text4);
    c.Text4->setFontSize(scaledFontSize(11));
    c.Text4->setText(p.text4Text);
    c.Text4->show();
}

void placeList(const Controls &c, const stepplan::Plan &p)
{
    // A list step hides Text1 the same way, so this stage also belongs after placeAnswerBox.
    if (p.list) c.Text1->hide();
    c.LstLA->setVisible(p.list);
    for (QWidget *w : c.listFrame) w->setVisible(p.list);
    if (p.list) {
        place(c.LstLA, p.listRect);
        for (std::size_t i = 0; i < c.listFrame.size(); ++i) place(c.listFrame[i], p.listFrame[i]);
        c.LstLA->clear();
        c.LstLA->addItems(p.listItems);
        // Rows where the dialog's picture draws them, whatever the font: a
        // row is where the candidate saw it on the step before.
        const stepplan::Rect row = stepplan::listRow(p.listRect, 0);
        // setRows takes the first row's height and its offset from the list top in pixels; the top
        // and the list top are converted separately before their difference.
        c.LstLA->setRows(twips::pxY(row.height), twips::pxY(row.top) - twips::pxY(p.listRect.top));
        c.LstLA->setListIndex(p.listIndex);
    }
    (*c.LblXXK)(0)->setCaption(p.tab0Caption);
}

void placeRibbon(const Controls &c, const stepplan::Plan &p, ribbon::RibbonTarget &target,
                 const ribbon::RibbonProfile &profile)
{
    // The ribbon layout runs before PicMenu shows; with no ribbon only PicMenu is hidden.
    switch (p.ribbon) {
    case stepplan::RibbonKind::Main:
        ribbon::ToolCSH(target, profile);
        c.PicMenu->show();
        break;
    case stepplan::RibbonKind::Contextual:
        ribbon::ToolCSHGeshi(target, profile);
        c.PicMenu->show();
        break;
    case stepplan::RibbonKind::None: c.PicMenu->hide(); break;
    }
    // Without a value Image6 keeps its current visibility.
    if (p.image6ByTab) c.images[6]->setVisible(*p.image6ByTab);
    place(c.ImgElse, p.imgElse);
    // ImgElse takes its rectangle but stays hidden.
    c.ImgElse->hide();
}

QStringList stepPicturePaths(int tm, int step)
{
    using namespace ModData;
    // No paths for a tm out of range or a step outside the question; a count of 0 accepts any step
    // from 1, and the line check below keeps it within the step file.
    if (tm < 1 || tm > kMaxTm || !layoutrules::insideQuestion(step, layoutrules::questionStepCount(tm))) return {};
    const int line = TmStepStart[std::size_t(tm)] + step - 1;
    if (line > lineindex::lineCount(StepFile)) return {};
    const StepRecord rec(steprecord::readStepLine(StepFile, line));
    QStringList paths;
    const auto add = [&](const QString &code) {
        // "888888" keeps a picture, "000000" shows none: neither is a file.
        if (code == u"888888" || code == u"000000" || !vb::isPictureCode(code)) return;
        paths << bankfiles::dataFile(code);
    };
    add(rec.mainPic());
    for (int i = 1; i <= 6; ++i) add(rec.overlay(i).picture);
    // The ribbon tab the step shows: a question on another tab than the one
    // before would otherwise decode it on Timer2's tick.
    if (const QString tab = ribbon::tabPictureName(rec.ribbonTab()); rec.ribbonTab() > 0 && !tab.isEmpty())
        paths << bankfiles::examDataDir(AppPath) + tab + bankfiles::kExtension;
    return paths;
}

void prefetchStep(int tm, int step) { PictureStore::instance().prefetch(stepPicturePaths(tm, step)); }

}  // namespace planapply
