// The answer boxes: Text1 (answer), Text2 (password), Text3 (multi-line) and
// the formula bar Text4. Their checks are answerrules'; a wrong answer
// confirmed with Enter is emptied.
#include "workspace/frmmain.h"

#include "base/stepcodes.h"
#include "platform/ime.h"

#include "base/moddata.h"
#include "workspace/answerrules.h"

#include <QEvent>

namespace {

// Focus-in of a box as a signal (the boxes have no GotFocus of their own).
class FocusWatch : public QObject {
public:
    FocusWatch(QWidget *box, std::function<void()> gotFocus)
        : QObject(box), m_gotFocus(std::move(gotFocus))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) m_gotFocus();
        return false;
    }

private:
    std::function<void()> m_gotFocus;
};

}  // namespace

void FrmMain::connectTexts()
{
    connect(Text1, &VbTextBox::Change, this, &FrmMain::Text1_Change);
    connect(Text2, &VbTextBox::Change, this, &FrmMain::Text2_Change);
    connect(Text3, &VbMultiTextBox::Change, this, &FrmMain::Text3_Change);
    connect(Text4, &VbTextBox::Change, this, &FrmMain::Text4_Change);
    // A key or a press in a box starts an action; its Enter belongs to it.
    // A change the candidate made is an action of its own: an input
    // method's commit or a paste comes with no key of the box.
    const auto userChange = [this] {
        if (m_layoutDepth == 0) beginAction();
    };
    for (VbTextBox *t : {Text1, Text2, Text4}) {
        connect(t->events(), &VbEvents::KeyDown, this, [this](int, int) { beginAction(); });
        connect(t->events(), &VbEvents::MouseDown, this, [this](int, int, double, double) { beginAction(); });
        connect(t, &VbTextBox::Edited, this, userChange);
    }
    connect(Text1, &VbTextBox::Edited, this, [this] {
        if (m_layoutDepth == 0) m_text1Opening.clear();
    });
    connect(Text3->events(), &VbEvents::KeyDown, this, [this](int, int) { beginAction(); });
    connect(Text3, &VbMultiTextBox::Edited, this, userChange);
    connect(Text1->events(), &VbEvents::KeyUp, this, [this](int key, int) { Text1_KeyUp(key); });
    connect(Text4->events(), &VbEvents::KeyUp, this, [this](int key, int) { Text4_KeyUp(key); });
    connect(Text1->events(), &VbEvents::MouseUp, this, [this](int button, int, double, double) { Text1_MouseUp(button); });
    new FocusWatch(Text1, [this]() { Text1_GotFocus(); });
    new FocusWatch(Text3, [this]() { Text3_GotFocus(); });
}

// A change made while the step layout runs is judged once the layout is done
// (judgeLayoutChanges), against the record it laid out.
void FrmMain::Text1_Change()
{
    const StepRecord rec(ModData::StepLine);
    StepCodeValue = rec.stepCodeValue();
    if (answerrules::mirrorsFormulaBar(rec) && Text4->text() != Text1->text()) Text4->setText(Text1->text());
    if (m_layoutDepth > 0) {
        m_layoutChanged[1] = true;
        return;
    }
    judge(answerrules::text1Changed(rec, ModData::CommonFile, Text1->text()));
}

void FrmMain::Text2_Change()
{
    if (m_layoutDepth > 0) {
        m_layoutChanged[2] = true;
        return;
    }
    judge(answerrules::text2Changed(StepRecord(ModData::StepLine), ModData::CommonFile, Text2->text()));
}

void FrmMain::Text3_Change()
{
    if (m_layoutDepth > 0) {
        m_layoutChanged[3] = true;
        return;
    }
    judge(answerrules::text3Changed(StepRecord(ModData::StepLine), ModData::CommonFile, Text3->text()));
}

void FrmMain::Text4_Change()
{
    // The cell follows the formula bar; the mirror stops after one exchange.
    if (answerrules::mirrorsFormulaBar(StepRecord(ModData::StepLine)) && Text1->text() != Text4->text())
        Text1->setText(Text4->text());
}

void FrmMain::judgeLayoutChanges()
{
    const StepRecord rec(ModData::StepLine);
    const QString &cf = ModData::CommonFile;
    bool changed[4];
    std::copy(std::begin(m_layoutChanged), std::end(m_layoutChanged), changed);
    std::fill(std::begin(m_layoutChanged), std::end(m_layoutChanged), false);
    // A layout answers its own step at most once, whatever boxes it filled.
    Verdict v;
    if (changed[1]) v = answerrules::text1Changed(rec, cf, Text1->text());
    if (v.isNone() && changed[2] && !Text2->isHidden()) v = answerrules::text2Changed(rec, cf, Text2->text());
    if (v.isNone() && changed[3] && !Text3->isHidden()) v = answerrules::text3Changed(rec, cf, Text3->text());
    carryOut(v);
}

void FrmMain::Text1_KeyUp(int keyCode)
{
    judge(answerrules::enterPressed(StepRecord(ModData::StepLine), ModData::CommonFile, keyCode, Text1->text()));
}

void FrmMain::Text4_KeyUp(int keyCode)
{
    judge(answerrules::enterPressed(StepRecord(ModData::StepLine), ModData::CommonFile, keyCode, Text1->text(),
                                    true));
}

void FrmMain::Text1_MouseUp(int button)
{
    // A click into a box still showing its opening value selects it whole,
    // as the spreadsheet's boxes do, so typing replaces it rather than
    // joining it; a drag keeps what it selected.
    if (button == 1 && !m_text1Opening.isEmpty() && Text1->text() == m_text1Opening && !Text1->hasSelectedText())
        Text1->selectAll();
    const StepRecord rec(ModData::StepLine);
    if (rec.stepCode() != stepcode::kSelectText) return;
    judge(answerrules::selectionReleased(rec, ModData::CommonFile, Text1->selectedText()));
}

// Chinese answers: a box that takes the focus switches to the chosen input
// method when the candidate asked for it (a failure is ignored).
static void activateChosenLayout()
{
    if (ModData::ImeEnabled && ModData::ImeLayout != 0) ime::service()->activate(ModData::ImeLayout);
}

void FrmMain::Text1_GotFocus()
{
    activateChosenLayout();
    if (answerrules::focusGoesToText3(StepRecord(ModData::StepLine))) Text3->setFocus();
}

void FrmMain::Text3_GotFocus() { activateChosenLayout(); }
