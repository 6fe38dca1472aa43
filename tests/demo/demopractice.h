#pragma once
// A whole-unit practice on the sample bank with the demonstration wired as
// the program wires it: the panel's hook starts the window, the window
// hands the question back to the panel. demonstrate() starts the current
// question's demonstration from the panel's "操作演示" as the candidate
// starts it and plays it to its end on the fake clock, recording what a
// watching candidate sees.
#include "samplepractice.h"

#include "base/twips.h"
#include "demo/frmyanshi.h"
#include "platform/vbpicture.h"
#include "session/frmczts.h"

#include <map>

class DemoPractice : public SamplePractice {
protected:
    void SetUp() override
    {
        SamplePractice::SetUp();
        session::setDemoHandOff(&FrmYanShi::start);
        FrmYanShi::setHandBack([] { FrmTm::instance()->takeQuestionBack(); });
    }
    void TearDown() override
    {
        FrmCZTS::unloadInstance();
        FrmYanShi::unloadInstance();
        FrmYanShi::setHandBack(nullptr);
        session::setDemoHandOff(nullptr);
        SamplePractice::TearDown();
    }

    // The drawn pointer's hot spot (the arrow's tip, or the drag cursor
    // picture's own hot spot), in the demonstration window's pixels, and
    // whether it is seen there: the screen round it changes when the
    // pointer is taken away, so no control hides it.
    struct Drawn {
        QPoint at;
        bool seen = false;
    };
    static Drawn drawnPointer(FrmYanShi *demo)
    {
        QPoint at;
        std::vector<QWidget *> pointer;
        if (demo->ImgICO->isVisible()) {
            const StepRecord r(ModData::StepLine);
            const QString number = r.pointerKind() == u'S' ? QStringLiteral("00") : r.pointerNumberText();
            QCursor cursor;
            EXPECT_TRUE(vbpic::cursorFromFile(ModData::AppPath + QStringLiteral("/ico") + number + QStringLiteral(".CUR"), &cursor))
                << "cursor " << number.toStdString();
            at = demo->ImgICO->pos() + cursor.hotSpot();
            pointer.push_back(demo->ImgICO);
        } else {
            const QLineF tip = demo->LPoint(0)->ends();
            at = QPoint(twips::pxX(tip.x1()), twips::pxY(tip.y1()));
            for (int i = 0; i <= 7; ++i) pointer.push_back(demo->LPoint(i));
            for (int i = 0; i <= 5; ++i) pointer.push_back(demo->LPoinB(i));
        }
        const QRect around(at - QPoint(2, 2), QSize(5, 5));
        const QImage with = demo->grab(around).toImage();
        for (QWidget *w : pointer) w->setVisible(false);
        const QImage without = demo->grab(around).toImage();
        for (QWidget *w : pointer) w->setVisible(true);
        return {at, with != without};
    }
    // The answer box's selected text, and whether the window shows any pixel
    // of the box in the selection's colour.
    struct Selection {
        QString text;
        bool drawn = false;
    };
    static Selection selectionShown(FrmYanShi *demo)
    {
        VbTextBox *box = demo->Text1;
        const QColor highlight = box->palette().color(box->isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                                                      QPalette::Highlight);
        const QImage drawn = demo->grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        bool seen = false;
        for (int y = 0; y < drawn.height() && !seen; ++y)
            for (int x = 0; x < drawn.width() && !seen; ++x) seen = drawn.pixelColor(x, y) == highlight;
        return {box->selectedText(), seen};
    }
    static QPoint pixelsOf(QPoint windowTwips) { return {twips::pxX(windowTwips.x()), twips::pxY(windowTwips.y())}; }

    // A blinking click marker, with the drawn pointer at that tick
    // (demonstration window pixels).
    struct Sighting {
        int step = 0;
        QPoint marker;
        Drawn pointer;
        QColor colour;   // green marks a double click
    };
    struct Demonstrated {
        QPoint origin;                           // the demonstration window's corner on the screen
        std::vector<int> steps;                  // laid out, in order
        std::vector<DemoAction> actions;
        // By action: the pointer as drawn when the action was performed, and
        // where the player holds it (window pixels); nothing for a pause.
        std::vector<Drawn> drawnAt;
        std::vector<QPoint> heldAt;
        std::vector<Sighting> sightings;
        std::map<int, Drawn> typedAt;            // by step: the pointer while the answer was typed
        std::map<int, Selection> selectedAt;     // by step: the answer box's selection as the typing starts
        std::map<int, QPoint> carriedAt;         // by step: the pointer last seen carrying the picture
        std::map<size_t, QPoint> picturesSeen;   // by action: a dragged picture's corner as drawn at the release
        std::map<size_t, QPoint> headersSeen;    // by action: the pointer (window twips) as a submenu opened
        int ticks = 0;
        int dragsWithoutLook = 0;                // rubber-band drags that showed no cursor picture
        int highlights = 0;                      // first-level items clicked on the way to a second level
        int highlightsMissing = 0;               // of them, those whose highlight picture the bank lacks
    };

    // The panel's demonstration button, then the clock until the window has
    // closed and the panel has reloaded the question.
    Demonstrated demonstrate(int stepCount)
    {
        Demonstrated out;
        clickPanelButton(QStringLiteral("CmdGN_7"));
        clock.clock.advance(200);
        EXPECT_TRUE(FrmYanShi::isLoaded()) << "the demonstration window opened";
        if (!FrmYanShi::isLoaded()) return out;
        FrmYanShi *demo = FrmYanShi::instance();
        out.origin = demo->mapToGlobal(QPoint(0, 0));
        out.steps.push_back(demo->demoStep());   // step 1 was laid out by the load
        QObject::connect(demo, &FrmYanShi::stepLaidOut, [&out](int s) { out.steps.push_back(s); });
        bool clickedItem = false;
        QObject::connect(demo, &FrmYanShi::performed, [&out, &clickedItem, demo](const DemoAction &a) {
            out.actions.push_back(a);
            if (a.kind == demostep::Kind::DragPicture) out.picturesSeen[out.actions.size() - 1] = demo->Image5->pos();
            // Its highlight is laid over the item right after this.
            clickedItem = a.part == DemoAction::Part::FirstItem && a.partial;
            if ((a.kind == demostep::Kind::Band || a.kind == demostep::Kind::DragOnto) && !demo->ImgICO->hasPicture())
                ++out.dragsWithoutLook;
            if (a.paused) {   // nothing is done at a point
                out.drawnAt.emplace_back();
                out.heldAt.emplace_back();
                return;
            }
            out.drawnAt.push_back(drawnPointer(demo));
            out.heldAt.push_back(pixelsOf(demo->pointerPos()));
        });
        // A generous bound: a drag of 16 one-second ticks, typing, two legs.
        const int bound = 400 * stepCount;
        while (FrmYanShi::isLoaded() && out.ticks < bound) {
            clock.clock.advance(100);
            ++out.ticks;
            if (!FrmYanShi::isLoaded()) break;
            // A marker seen in the window (the last step puts it out of sight).
            if (demo->Shape5->isVisible() && demo->rect().contains(demo->Shape5->geometry().center()))
                {
                const QRect m = demo->Shape5->geometry();
                out.sightings.push_back({demo->demoStep(), m.topLeft() + QPoint(m.width() / 2, m.height() / 2), drawnPointer(demo),
                                         demo->Shape5->borderColor()});
            }
            // The tick that lets the picture go lays out the next screen: the
            // drag's last frame on the screen is the one a hand copies.
            if (demo->phase() == FrmYanShi::Phase::Drag) out.carriedAt[demo->demoStep()] = drawnPointer(demo).at;
            if (demo->phase() == FrmYanShi::Phase::Typing && !out.typedAt.count(demo->demoStep())) {
                out.typedAt[demo->demoStep()] = drawnPointer(demo);
                out.selectedAt[demo->demoStep()] = selectionShown(demo);
            }
            if (demo->LRightSub->isVisible() && !out.headersSeen.count(out.actions.size()))
                out.headersSeen[out.actions.size()] = demo->pointerPos();
            if (clickedItem) {
                clickedItem = false;
                ++out.highlights;
                if (!demo->Img1J->isVisible() || !demo->Img1J->hasPicture()) ++out.highlightsMissing;
            }
        }
        EXPECT_FALSE(FrmYanShi::isLoaded()) << "the demonstration ended within " << bound << " ticks";
        clock.clock.advance(100);   // the panel's TimerREDO
        clock.clock.advance(100);   // the workspace lays the step out again, StepLine with it
        return out;
    }

    // The workspace at step s of the current question.
    void layOut(int s)
    {
        ModData::CurStepNo = int16_t(s);
        ws->setData();
    }
};
