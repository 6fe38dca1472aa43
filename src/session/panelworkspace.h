#pragma once
// What the question panel needs of the answer workspace. The workspace lies
// in a lower layer and knows nothing of the panel; the program sets an
// adapter to its window with FrmTm::setWorkspace. Tests set a fake.

class QWidget;

class PanelWorkspace {
public:
    virtual ~PanelWorkspace() = default;

    // The workspace's top-level window (docking and minimising read its
    // geometry); nullptr when it is not loaded.
    virtual QWidget *window() = 0;
    // Puts back the screenshot and the overlay pictures question tm showed
    // last (TmPic); a picture that cannot be loaded leaves its control as it is.
    virtual void restorePictures(int tm) = 0;
    // Enables Timer2: shortly after, the current step is laid out.
    virtual void layoutStep() = 0;
    // Normal window state, shown and in front with the keyboard focus.
    virtual void showWorkspace() = 0;
    virtual void hideWorkspace() = 0;
    // Teaching mode: the hint label and the hint frames shown, TimerDisFK
    // enabled, and the window shown as showWorkspace shows it.
    virtual void showTeaching() = 0;
    // Gives the answer box Text1 the focus (which switches the input method);
    // nothing when it cannot take it on this step.
    virtual void focusAnswerBox() = 0;
    // Unloads the workspace at the end of a practice.
    virtual void closeWorkspace() = 0;
};
