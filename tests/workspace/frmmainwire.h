#pragma once
// The workspace driven by real events: a question whose first step is the
// step under test, then plain left-click steps 2-7 with Label1 at the same
// place (so a second judgement of the same action would show as one step
// too many), then the last step.
#include "frmmainfixture.h"

#include <QTest>

class FrmMainWire : public FrmMainFixture {
protected:
    // Label1 of every step: 100, 200 px, 40 x 20 px at scale 1.
    static StepRecordBuilder at(const char16_t *code, QChar jump = u'0')
    {
        StepRecordBuilder b;
        b.stepCode(QString::fromUtf16(code)).label1(1500, 3000, 600, 300, jump);
        return b;
    }
    static QString filler() { return at(u"0001").build(); }

    // The question: the given steps, fillers up to step 7, the last step.
    FrmMain *play(QStringList steps)
    {
        while (steps.size() < 7) steps << filler();
        steps << StepRecordBuilder().stepCode(QStringLiteral("9999")).build();
        writeSet({steps});
        return open();
    }
    FrmMain *play(const StepRecordBuilder &first) { return play(QStringList{first.build()}); }

    static int stepNo() { return ModData::CurStepNo; }

    // A double click as the window system delivers it: press, release, the
    // double-click press, release (QTest's mouseDClick sends the third alone).
    static void doubleClick(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
    {
        QTest::mousePress(w, button, mods, pos);
        QTest::mouseRelease(w, button, mods, pos);
        QTest::mouseDClick(w, button, mods, pos);
        QTest::mouseRelease(w, button, mods, pos);
    }
    // A pointer movement with no button held, delivered to the control.
    static void hover(QWidget *w, QPoint pos) { sendMouse(w, QEvent::MouseMove, Qt::NoButton, pos); }
};
