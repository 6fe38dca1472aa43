#pragma once
// The shared session state: one set of globals that every window reads and
// writes directly. Everything starts at zero or empty; flags hold -1 / 0.
// Arrays keep their fixed bounds (index 0 unused where numbering starts at 1)
// and are never cleared as a whole.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace ModData {

constexpr int kMaxTm = 500;       // per-question arrays run 1..500
constexpr int kMakerInfo = 41;    // MakerInfo 0..40
constexpr int kUnitRows = 41;     // UnitTable 0..40
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// Configuration and environment
inline QString AppPath;           // program folder, without a trailing separator
inline QString DataDir;           // AppPath + "/" + data folder name + "/"
inline QString SubjectName;
inline QString ModuleTitle;
inline int16_t ModuleNo = 0;
inline std::array<QString, kMakerInfo> MakerInfo;
inline std::array<std::array<QString, 5>, kUnitRows> UnitTable;   // columns 1..4
inline double ScaleX = 0;
inline double ScaleY = 0;
inline QString OsVersion;
inline QString SessionLog;
// Log entries of reports raised before SessionLog is named, whole and in
// order, written to the log once it is; those past the held limit are counted.
inline QStringList HeldLogEntries;
inline int32_t HeldLogDropped = 0;
inline QString AppTitle;          // the application title shown by system message boxes

// Error hand-over
inline QString ErrProcTag;
inline int32_t ErrNumber = 0;
inline QString ErrDescription;

// Home-screen values
inline QString BankVersion;
inline int16_t UpdateVisible = 0;
inline int16_t PaperCount = 0;
inline int16_t UnitCount = 0;
inline int16_t ReturnPage = 0;

// The current question set
inline int16_t SetKind = 0;
inline int16_t SetIndex = 0;
inline int16_t CurPaper = 0;
inline int16_t TmCount = 0;
inline int16_t CurTmNo = 0;
inline QString StepFile;
inline QString TmFile;
inline QString CommonFile;
inline QString TmLine;
inline std::array<int16_t, kMaxTm + 1> TmCode{};
inline std::array<int16_t, kMaxTm + 1> TmState{};
inline std::array<QString, kMaxTm + 1> TmDone;
// 32-bit: a full set of long questions runs past 32767 step lines.
inline std::array<int32_t, kMaxTm + 1> TmStepStart{};
inline std::array<int16_t, kMaxTm + 1> TmStepNo{};
inline std::array<std::array<QString, 7>, kMaxTm + 1> TmPic;

// The current step
inline int16_t CurStepNo = 0;
inline QString StepLine;

// Session mode, examination and candidate
inline int16_t KsModel = 0;
inline int16_t LeftMinutes = 0;
inline QString ExamStartTime;
inline int16_t TmCanClose = 0;
inline QString KsName;
inline QString KsZwh;
inline QString KsCC;
inline QString KsDah;
inline QString KsSfz;
inline int16_t DemoRunning = 0;

// Input method and message box
inline int16_t ImeEnabled = 0;
inline int32_t ImeLayout = 0;
inline int16_t MsgResult = 0;

// Puts every variable back to its start value (tests start from a clean run).
void resetAll();

}  // namespace ModData
