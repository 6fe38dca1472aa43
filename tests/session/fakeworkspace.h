#pragma once
// A workspace for the question panel's tests: a plain window whose geometry
// the panel docks to, and a record of what the panel asked of it.

#include "session/panelworkspace.h"

#include <QList>
#include <QWidget>

class FakeWorkspace final : public PanelWorkspace {
public:
    FakeWorkspace()
    {
        win.setObjectName(QStringLiteral("FakeWorkspace"));
        win.setWindowFlags(Qt::FramelessWindowHint);   // like the workspace: no frame
        win.setGeometry(100, 40, 800, 560);
    }
    QWidget *window() override { return &win; }
    void restorePictures(int tm) override { restored.append(tm); }
    void layoutStep() override { ++layouts; }
    void showWorkspace() override
    {
        ++shown;
        win.showNormal();
    }
    void hideWorkspace() override
    {
        ++hidden;
        win.hide();
    }
    void showTeaching() override { ++teaching; }
    void focusAnswerBox() override { ++focused; }
    void closeWorkspace() override
    {
        ++closed;
        win.hide();
    }

    QWidget win;
    QList<int> restored;
    int layouts = 0, shown = 0, hidden = 0, teaching = 0, focused = 0, closed = 0;
};
