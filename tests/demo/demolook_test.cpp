// What the candidate sees of a demonstration on the sample bank, frame by
// frame, against what the practice shows: the finished frame shows the
// screen the practice finishes on; a right click on a chart lands on its
// bare chart area; an entry's arrow stands inside the drawn menu and the
// drawn menu's captions where the practice's menu draws them; a selection is
// drawn before its step ends.
#include "demopractice.h"
#include "questions.h"

#include "base/twips.h"
#include "demo/frmyanshi.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <climits>
#include <map>
#include <optional>

namespace {

// What the window shows under its drawn pointer and click marker.
QImage underPointer(FrmYanShi *demo, const QRect &area)
{
    std::vector<QWidget *> pointer{demo->Shape5, demo->ImgICO};
    for (int i = 0; i <= 7; ++i) pointer.push_back(demo->LPoint(i));
    for (int i = 0; i <= 5; ++i) pointer.push_back(demo->LPoinB(i));
    std::vector<QWidget *> hidden;
    for (QWidget *w : pointer)
        if (w->isVisible()) {
            w->hide();
            hidden.push_back(w);
        }
    const QImage image = demo->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget *w : hidden) w->show();
    return image;
}

// Where a row's text starts: the first column from the left holding a
// pixel of the caption's black (the menus' frames are grey, the demonstration's
// frame round the chosen row red).
int inkLeft(const QImage &image, const QRect &row)
{
    const QRect r = row & image.rect();
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100) return x;
        }
    return -1;
}

}  // namespace

class DemoLook : public DemoPractice {
protected:
    // The panel's demonstration button; the window once it has opened.
    FrmYanShi *openDemo()
    {
        clickPanelButton(QStringLiteral("CmdGN_7"));
        clock.clock.advance(200);
        return FrmYanShi::isLoaded() ? FrmYanShi::instance() : nullptr;
    }
    // The demonstration of a question, started from its unit's page as a
    // candidate does: the unit button, 下一题 up to it, the panel's button.
    FrmYanShi *demoOf(int unitButton, int question)
    {
        startUnit(unitButton);
        if (HasFatalFailure()) return nullptr;
        nextUntil(question);
        if (HasFatalFailure()) return nullptr;
        return openDemo();
    }
    // The clock in 100 ms ticks while the window plays and `until` is false.
    template <class F>
    bool playUntil(FrmYanShi *demo, F until)
    {
        for (int i = 0; i < 2000 && FrmYanShi::isLoaded(); ++i) {
            if (until(demo)) return true;
            clock.clock.advance(100);
        }
        return false;
    }
    void playToEnd()
    {
        for (int i = 0; i < 2000 && FrmYanShi::isLoaded(); ++i) clock.clock.advance(100);
        ASSERT_FALSE(FrmYanShi::isLoaded());
        clock.clock.advance(200);   // the panel's reload lays the candidate's step out again
    }
};

// Unit 6 question 12 types 黑体 into the font box and presses Enter: its
// finished frame shows the font box as the practice's finished screen
// shows it, 黑体, not the 宋体 of the ribbon before.
TEST_F(DemoLook, TheFinishedFrameShowsTheFontBoxThePracticeFinishesWith)
{
    FrmYanShi *demo = demoOf(5, 12);
    ASSERT_NE(demo, nullptr);
    const QRect fontBox = demo->Text1->geometry();
    ASSERT_TRUE(demo->Text1->isVisible()) << "step 1 types into the font box";
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->isClosing(); }));
    EXPECT_EQ(demo->LHelp->caption(), QStringLiteral("操作成功！"));
    const QImage shown = underPointer(demo, fontBox);
    playToEnd();
    if (HasFatalFailure()) return;

    // The practice: 黑体 typed over the selected 宋体, then Enter.
    ASSERT_EQ(ModData::CurStepNo, 1);
    ASSERT_EQ(ws->Text1->geometry(), fontBox);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("黑体"));
    QCoreApplication::sendEvent(ws->Text1, &commit);
    QTest::keyClick(ws->Text1, Qt::Key_Return);
    clock.clock.advance(200);
    ASSERT_EQ(ModData::CurStepNo, 2) << "the practice took 黑体";
    const QImage finished = ws->PicMain->grab(fontBox).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, finished) << "the demonstration's finished frame shows another font box than the practice's";
}

// Unit 4 question 7 right-clicks the chart for the chart's own menu: the
// demonstration right-clicks its bare chart area, where the practice's
// screen shows neither a bar nor the legend, not a bar (a series' menu).
TEST_F(DemoLook, TheChartIsRightClickedOnItsChartArea)
{
    FrmYanShi *demo = demoOf(3, 7);
    ASSERT_NE(demo, nullptr);
    std::optional<QPoint> rightClick;
    QObject::connect(demo, &FrmYanShi::performed, [&](const DemoAction &a) {
        if (a.step == 1 && a.kind == demostep::Kind::ContextMenu) rightClick = a.from;
    });
    playToEnd();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(rightClick.has_value()) << "step 1 chose from the chart's menu";
    ASSERT_EQ(ModData::CurStepNo, 1);
    const QPoint at(twips::pxX(rightClick->x()), twips::pxY(rightClick->y()));
    ASSERT_TRUE(ws->Image2->isVisible() && ws->Image2->geometry().contains(at)) << "the right click is off the chart";
    // Around the pointer's tip, as far as the click marker reaches.
    const QImage around = ws->PicMain->grab(QRect(at - QPoint(12, 12), QSize(25, 25))).toImage();
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x)
            ASSERT_EQ(around.pixelColor(x, y), QColor(Qt::white)) << "something is drawn " << x - 12 << ", " << y - 12
                                                                 << " px from the right click";
}

// Unit 2 question 2's menu holds 工作表标签颜色 with its "→" after a tab:
// the drawn menu shows the arrow inside its body, after the caption, where
// a menu draws an entry's shortcut, and nothing beside the menu.
TEST_F(DemoLook, AnEntrysArrowStandsInsideTheDrawnMenuAtTheRowsEnd)
{
    FrmYanShi *demo = demoOf(1, 2);
    ASSERT_NE(demo, nullptr);
    const QImage before = underPointer(demo, demo->rect());
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->phase() == FrmYanShi::Phase::Menu; }));
    const QRect body = demo->LRightMMenu->geometry();
    const VbLabel *caption = nullptr;
    for (const VbLabel *l : demo->findChildren<VbLabel *>())
        if (l->isVisible() && l->caption().startsWith(QStringLiteral("工作表标签颜色"))) caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->caption(), QStringLiteral("工作表标签颜色")) << "the caption shows the arrow's tab";
    const QImage shown = underPointer(demo, demo->rect());
    const QRect row(body.left(), caption->y(), body.width(), caption->height());
    // Beside the menu, the row shows the sheet as before.
    for (int x = body.right() + 1; x < std::min(body.right() + 80, shown.width()); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            ASSERT_EQ(shown.pixel(x, y), before.pixel(x, y)) << "drawn " << x - body.right() << " px right of the menu";
    // Inside it, the arrow's ink stands after the caption, at the row's end.
    int first = -1, last = -1;
    for (int x = caption->geometry().right() + 1; x < body.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qGray(shown.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0) << "no arrow in the row";
    EXPECT_GT(first, caption->geometry().right() + 4) << "the arrow runs into the caption";
    EXPECT_LE(last, body.right() - 8);
    EXPECT_GE(last, body.right() - 24) << "the arrow stands off the row's end, " << body.right() - last << " px in";
}

// Unit 2 question 2's tab menu: each caption of the drawn menu starts, from
// the menu's left edge, where the practice's menu popped up for the same
// right click starts the same caption.
TEST_F(DemoLook, TheDrawnMenusCaptionsStartWhereThePracticesMenuDrawsThem)
{
    FrmYanShi *demo = demoOf(1, 2);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->phase() == FrmYanShi::Phase::Menu; }));
    const QRect body = demo->LRightMMenu->geometry();
    const QImage shown = underPointer(demo, demo->rect());
    std::map<QString, int> drawn;   // by caption, px from the menu's left edge
    for (const VbLabel *l : demo->findChildren<VbLabel *>())
        if (l != demo->LRightMMenu && l->isVisible() && !l->caption().isEmpty() && body.contains(l->geometry())
            && !l->objectName().startsWith(QStringLiteral("LRMKey")))
            drawn[l->caption()] = inkLeft(shown, QRect(body.left() + 2, l->y(), body.width() - 4, l->height())) - body.left();
    ASSERT_GE(drawn.size(), 5u);
    playToEnd();
    if (HasFatalFailure()) return;

    // The practice's menu for the step's right click, as it pops up.
    std::map<QString, int> practice;
    FrmMain::setMenuPicker([&](QMenu *menu) -> QAction * {
        menu->resize(menu->sizeHint());
        const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QAction *a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                practice[a->text().section(u'\t', 0, 0)] = inkLeft(image, menu->actionGeometry(a).adjusted(2, 0, -2, 0));
        return nullptr;
    });
    QTest::mouseClick(ws->Label1, Qt::RightButton, {}, ws->Label1->rect().center());
    FrmMain::setMenuPicker(nullptr);
    for (const auto &[caption, x] : drawn) {
        SCOPED_TRACE(caption.toStdString());
        ASSERT_TRUE(practice.count(caption)) << "the practice's menu has no such entry";
        EXPECT_GE(x, 0) << "no text in the drawn row";
        EXPECT_LE(std::abs(x - practice[caption]), 1)
            << "drawn from " << x << " px, the practice's menu draws it from " << practice[caption] << " px";
    }
}

// Unit 3 question 8 selects 销售 in the cell being edited: the pointer drags
// across it, and before the step ends the box shows 销售 selected, drawn in
// the selection's colour from its first character to its last.
TEST_F(DemoLook, ASelectionIsDrawnBeforeTheStepEnds)
{
    FrmYanShi *demo = demoOf(2, 8);
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->stepRecord().stepCode(), QStringLiteral("0023"));
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->phase() == FrmYanShi::Phase::Typing; }));
    ASSERT_EQ(demo->demoStep(), 1);
    VbTextBox *box = demo->Text1;
    EXPECT_EQ(box->text(), QStringLiteral("2023年销售报表")) << "nothing typed";
    ASSERT_EQ(box->selectedText(), QStringLiteral("销售"));
    const int from = box->selectionStart(), to = from + 2;
    // A character's left edge lies midway between the points where the caret
    // turns to it and past it (of these wide characters, both inside the box).
    const auto turnsTo = [box](int position) {
        for (int x = 0; x < box->width(); ++x)
            if (box->cursorPositionAt(QPoint(x, box->height() / 2)) >= position) return x;
        return box->width();
    };
    const auto xOf = [&](int position) { return (turnsTo(position) + turnsTo(position + 1)) / 2; };
    // What the window shows there, under the pointer.
    const QImage drawn = underPointer(demo, box->geometry());
    const QColor highlight = box->palette().color(box->isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                                                  QPalette::Highlight);
    int left = INT_MAX, right = -1, count = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) == highlight) {
                left = std::min(left, x);
                right = std::max(right, x);
                ++count;
            }
    ASSERT_GT(count, 0) << "the selection is not drawn";
    EXPECT_LE(std::abs(left - xOf(from)), 2) << "drawn from " << left << ", the selection starts at " << xOf(from);
    EXPECT_LE(std::abs(right + 1 - xOf(to)), 2) << "drawn to " << right << ", the selection ends at " << xOf(to);
}

// Unit 4 question 7: the chart type dialog opens in the demonstration as in
// the practice, 柱形图 chosen in its list and nothing framed there (a frame
// round 折线图 reads as that entry chosen); the double click on the line
// chart shows its green ring while the dialog still stands.
TEST_F(DemoLook, TheChartTypeDialogOpensAsInThePracticeAndTheDoubleClickIsSeenOnIt)
{
    FrmYanShi *demo = demoOf(3, 7);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->demoStep() == 2; }));
    // The category list as the bank draws it, a pixel round it.
    QRect list;
    for (const bankgen::sample::Widget &w : bankgen::sample::units()[3].questions[6].steps[1].dialog->widgets)
        if (w.kind == bankgen::sample::Widget::List)
            list = QRect(twips::pxX(twips::sx(w.place.left)), twips::pxY(twips::sy(w.place.top)), twips::pxX(twips::sx(w.place.width)),
                         twips::pxY(twips::sy(w.place.height)))
                       .adjusted(-2, -2, 2, 2);
    ASSERT_FALSE(list.isEmpty());
    const QImage shown = underPointer(demo, list);
    bool greenOnDialog = false;
    ASSERT_TRUE(playUntil(demo, [&](FrmYanShi *d) {
        if (d->demoStep() == 3 && d->Shape5->isVisible() && d->Shape5->borderColor() == QColor(0, 255, 0)) greenOnDialog = true;
        return d->demoStep() > 3 || d->isClosing();
    }));
    EXPECT_TRUE(greenOnDialog) << "the double click's ring showed after the dialog had closed";
    playToEnd();
    if (HasFatalFailure()) return;
    // The practice's dialog, opened by the chart's menu.
    ASSERT_EQ(ModData::CurStepNo, 1);
    layOut(2);
    const QImage practice = ws->PicMain->grab(list).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, practice) << "the demonstration's category list differs from the practice's";
}

// Unit 4 question 7 chooses 更改图表类型… from the chart's drawn menu, and
// the dialog it opens asks for the line chart: no ring of the menu's click
// is seen over the dialog, where it would mark a click on its pie.
TEST_F(DemoLook, TheMenuEntrysRingIsNotSeenOverTheDialogItOpens)
{
    FrmYanShi *demo = demoOf(3, 7);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->demoStep() == 2; }));
    int offTarget = 0;
    ASSERT_TRUE(playUntil(demo, [&](FrmYanShi *d) {
        if (d->demoStep() != 2) return true;
        if (d->Shape5->isVisible() && !d->Label1->geometry().contains(d->Shape5->geometry().center())) ++offTarget;
        return false;
    }));
    EXPECT_EQ(offTarget, 0) << "a ring showed on the dialog off the line chart it asks for";
    playToEnd();
}

// Unit 5 question 5 drags C's right border: the demonstration drags it under
// the sizing pointer the practice shows over that border, never the arrow.
TEST_F(DemoLook, TheColumnBorderIsDraggedUnderTheSizingPointer)
{
    startUnit(4);
    if (HasFatalFailure()) return;
    nextUntil(5);
    if (HasFatalFailure()) return;
    const QCursor practice = ws->Image5->cursor();
    ASSERT_EQ(practice.shape(), Qt::BitmapCursor) << "the practice shows no cursor file over the border";
    FrmYanShi *demo = openDemo();
    ASSERT_NE(demo, nullptr);
    int dragging = 0;
    ASSERT_TRUE(playUntil(demo, [&](FrmYanShi *d) {
        if (d->phase() == FrmYanShi::Phase::Drag) {
            ++dragging;
            EXPECT_TRUE(d->ImgICO->isVisible()) << "the arrow drags the border";
            EXPECT_FALSE(d->LPoint(0)->isVisible() && d->LPoint(0)->ends().x1() > 0) << "the arrow shows beside the cursor";
            if (d->ImgICO->isVisible()) {
                EXPECT_EQ(d->ImgICO->picture(), practice.pixmap().toImage()) << "another pointer than the practice's";
            }
        }
        return d->isClosing();
    }));
    EXPECT_GT(dragging, 3);
    playToEnd();
}

// Unit 3 question 6 types the formula in the formula bar: the demonstration
// shows it growing in B7 as well, as the spreadsheet mirrors the two.
TEST_F(DemoLook, AFormulaTypedInTheFormulaBarShowsInItsCell)
{
    FrmYanShi *demo = demoOf(2, 6);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(playUntil(demo, [](FrmYanShi *d) { return d->phase() == FrmYanShi::Phase::Typing; }));
    const bankgen::sample::Rect b7 = bankgen::sample::screen::cell(1, 7);
    const QRect cell(twips::pxX(twips::sx(b7.left)), twips::pxY(twips::sy(b7.top)), twips::pxX(twips::sx(b7.width)),
                     twips::pxY(twips::sy(b7.height)));
    QString longest;
    ASSERT_TRUE(playUntil(demo, [&](FrmYanShi *d) {
        if (d->phase() != FrmYanShi::Phase::Typing) return true;
        if (!d->Text4->isVisible() || d->Text4->text().isEmpty()) return false;
        EXPECT_TRUE(d->Text1->isVisible() && cell.contains(d->Text1->geometry())) << "no box in B7";
        EXPECT_EQ(d->Text1->text(), d->Text4->text()) << "B7 does not show what the formula bar shows";
        if (d->Text4->text().size() > longest.size()) longest = d->Text4->text();
        return false;
    }));
    EXPECT_GE(longest.size(), 5);
    playToEnd();
}
