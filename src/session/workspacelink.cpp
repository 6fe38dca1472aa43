#include "session/workspacelink.h"

#include "base/moddata.h"

#include "session/frmtm.h"
#include "session/panelworkspace.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"

#include <QPointer>

namespace {

class FrmMainLink final : public PanelWorkspace {
public:
    QWidget *window() override { return FrmMain::isLoaded() ? FrmMain::instance() : nullptr; }
    void restorePictures(int tm) override { workspace()->restorePictures(tm); }
    void layoutStep() override
    {
        FrmMain *w = workspace();
        w->questionLoading();   // no late 8888 tick or earlier action answers the new question
        w->Timer2->setEnabled(true);
        w->prefetchStep(ModData::CurTmNo, ModData::CurStepNo);
    }
    void showWorkspace() override { workspace()->showInFront(); }
    void hideWorkspace() override
    {
        if (FrmMain::isLoaded()) FrmMain::instance()->hide();
    }
    void showTeaching() override { workspace()->showTeaching(); }
    void focusAnswerBox() override
    {
        FrmMain *w = workspace();
        if (w->Text1->isVisible() && w->Text1->isEnabled()) w->Text1->setFocus();
    }
    void closeWorkspace() override
    {
        if (FrmMain::isLoaded()) FrmMain::unloadInstance();
        // The session's screenshots would only add to the home screen's
        // memory, which decodes its own pictures next.
        PictureStore::instance().release();
    }

private:
    // The window, loaded on first use; each new window is told where the
    // panel is and reports completed questions to it.
    FrmMain *workspace()
    {
        // The panel is registered before the window's first reference, so
        // the load that places the window docks the panel too.
        if (FrmTm::isLoaded()) FrmMain::setQuestionPanel(FrmTm::instance());
        FrmMain *w = FrmMain::instance();
        if (w != m_connected) {
            m_connected = w;
            QObject::connect(w, &FrmMain::questionDone, w, [](int tm) {
                if (FrmTm::isLoaded()) FrmTm::instance()->questionCompleted(tm);
            });
        }
        return w;
    }

    QPointer<FrmMain> m_connected;
};

}  // namespace

namespace session {

void linkWorkspace()
{
    static FrmMainLink link;
    FrmTm::setWorkspace(&link);
}

}  // namespace session
