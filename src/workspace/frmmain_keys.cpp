// The keystroke checker: keys pressed on the window and its picture boxes.
#include "workspace/frmmain.h"

void FrmMain::KeyClick(int KeyCode, int Shift)
{
    // The matching of key presses with the step's keystrokes comes with the
    // keystroke rules; until then a key changes nothing.
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
}
