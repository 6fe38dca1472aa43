#pragma once
// Question sets: the assembly of a set from a list of question codes out of
// the units' bank files, and the set's questions on the shared state.
//
// A set plays from the two files of its slot (SetKind + SetIndex, see
// base/codes.h and base/bankfiles.h). Slots 0-19 are assembled; slot 20 + u
// is unit u's own bank files.

#include "base/moddata.h"

#include <QString>
#include <QList>
#include <cstdint>

namespace questionset {

constexpr int kMaxQuestions = ModData::kMaxTm;

// Why a code contributed nothing to a set.
enum class LeftOut {
    NoSuchUnit,       // unit not below the bank's unit count
    NoSuchQuestion,   // past the unit's last question (question 00 is the first)
    EmptyQuestion,    // blank question line or a step count of 0
    MissingFile,      // the unit's question or steps file cannot be read
    ShortSteps,       // the unit's steps file ends inside the question's steps
};

struct Assembly {
    QList<int16_t> codes;            // the set's questions, in order
    QList<QString> leftOut;          // codes that were left out
    bool written = false;            // both set files were written
    QString failedFile;              // when not: the file that stopped it, if known
    QByteArray stepBytes;            // the set files' contents
    QByteArray tmBytes;
};

// Builds slot `slot` (0-19) of the bank in dataDir from a code list. Every
// code whose question can be copied whole goes into both files, in order;
// any other code is left out of both, so the files stay in step. A code
// whose question number is 00 copies the unit's first question and keeps its
// own number in TmCode. At most 500
// questions. Both files are rewritten atomically (GBK lines copied byte for
// byte, CRLF), both or neither (progress::writeBoth). Problems are handed to
// report(number, text).
using Reporter = void (*)(int32_t number, const QString &text);
Assembly assemble(const QString &dataDir, const QString &codeList, int slot, int unitCount,
                  Reporter report = nullptr);

// The set assembly on the shared state: rewrites the slot's set files and
// sets TmCount and TmCode(1..TmCount). Failures are reported as "initshiti".
// When the files could not both be written (they stay as they were) the set
// has no questions, the candidate is told and the result is false;
// startLianXi does not start such a set. A set file that is no plain file
// (a folder, a FIFO, a link), one far too large or one that cannot be opened
// for reading is told as a damaged bank (bankDamagedText), anything else as
// a full disk (progress::noticeWriteFailed).
bool InitShiTi(const QString &btShuJu, int16_t nBTTS);

// What the candidate is told when a file of the bank is damaged and nothing
// can start: the file's name and what to do.
QString bankDamagedText(const QString &path);

// The list entry (1-based) that each question 1..TmCount of the current set
// came from. The assembly leaves out codes it cannot copy, so question k is
// entry k only when nothing was left out; writers that pair flags or wrong
// lists with questions by position map them through this. A code is left out
// for what it names, so every occurrence of it goes and the in-order match is
// exact. 0 for a question whose code the list does not hold.
QList<int> setEntries(const QString &codeList);

// A whole unit u as the current set (no assembly): TmCount = count (at most
// 500), TmCode(i) = u * 100 + i.
void setWholeUnit(int unit, int count);

// Presets the states of questions 1..TmCount: "T" at character i of
// doneFlags counts question i as done before this session (state
// tmstate::kDone, TmDone "T"); anything else gives state 0 and "F".
void presetStates(const QString &doneFlags);

}  // namespace questionset
