/*
 * Puts every ModData global back to its start value: strings and string arrays emptied, numbers
 * and flags zeroed. Tests start a clean run with it.
 */
#include "base/moddata.h"

namespace ModData {

void resetAll()
{
    AppPath.clear(); DataDir.clear(); SubjectName.clear(); ModuleTitle.clear();
    ModuleNo = 0;
    for (auto &s : MakerInfo) s.clear();
    for (auto &row : UnitTable) for (auto &s : row) s.clear();
    ScaleX = ScaleY = 0;
    OsVersion.clear(); SessionLog.clear(); AppTitle.clear();
    HeldLogEntries.clear(); HeldLogDropped = 0;
    ErrProcTag.clear(); ErrNumber = 0; ErrDescription.clear();
    BankVersion.clear(); UpdateVisible = PaperCount = UnitCount = ReturnPage = 0;
    SetKind = SetIndex = CurPaper = TmCount = CurTmNo = 0;
    StepFile.clear(); TmFile.clear(); CommonFile.clear(); TmLine.clear();
    // fill zeroes each array in place, index 0 included, so each keeps its fixed size of kMaxTm +
    // 1 entries.
    TmCode.fill(0); TmState.fill(0); TmStepStart.fill(0); TmStepNo.fill(0);
    for (auto &s : TmDone) s.clear();
    for (auto &row : TmPic) for (auto &s : row) s.clear();
    CurStepNo = 0; StepLine.clear();
    // Flags return to 0, which is kFalse, not kTrue (-1).
    KsModel = LeftMinutes = TmCanClose = DemoRunning = 0;
    ExamStartTime.clear(); KsName.clear(); KsZwh.clear(); KsCC.clear(); KsDah.clear(); KsSfz.clear();
    ImeEnabled = 0; ImeLayout = 0; MsgResult = 0;
}

}  // namespace ModData
