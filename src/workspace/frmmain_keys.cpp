// The keystroke checker: keys pressed on the window and its picture boxes
// (the key filter in frmmain.cpp starts the action and calls it).
#include "workspace/frmmain.h"

#include "base/moddata.h"
#include "workspace/keyrules.h"

void FrmMain::KeyClick(int KeyCode, int Shift)
{
    const StepRecord rec(ModData::StepLine);
    StepCodeValue = rec.stepCodeValue();
    judge(keyrules::keyClick(rec, KeyCode, Shift));
}
