#pragma once
// What the question panel shows, derived from the shared session state: the
// title, the list of unfinished questions, the marks and the number grid's
// pages. The panel window only puts these texts and faces on its controls.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace panelrules {

// ---- the function buttons CmdGN(0..11) -------------------------------------------

enum class FunctionButton : unsigned char {
    Previous, Next, Redo, Mark, Grid, EndPractice, Teaching, Demonstration, HandIn, CandidateInfo, ExamNotice,
    Unmark,
};
// Which set a button belongs to: the practice set and the examination set
// take turns at the same places.
enum class ButtonSet : unsigned char { Always, Practice, Examination };
struct FunctionButtonRow {
    FunctionButton role;
    ButtonSet set;
    int16_t left;       // design twips
    bool bottomRow;     // top 2355, else 15
    bool narrow;        // 720 wide, else 870
};
constexpr int kFunctionButtons = 12;
// Row i is CmdGN(i).
const std::array<FunctionButtonRow, kFunctionButtons> &functionButtons();
// The index of a role's button.
int indexOf(FunctionButton role);
// The role of CmdGN(index); nullopt for an index outside 0-11.
std::optional<FunctionButton> roleOf(int index);
// The face of a button: "l010" and the two digits of its index.
QString functionFace(FunctionButton role);

constexpr int kGridButtons = 40;   // numbers on one grid page

// Marked: the mark bit set in a value of the state bits alone; unmarked: it
// clear; any other value is neither.
bool isMarked(int state);
bool isUnmarked(int state);
// Done correctly: state 4 or more.
bool isDone(int state);

// "(未完成)" while TmDone(q) is "F", else "(已完成)".
QString doneMark(int q);
// The title of question q by SetKind; nullopt-like empty result means "leave
// the title as it is" (a kind without a title), signalled by *keep = true.
QString title(int q, bool *keep);
// "未完成的题目" and " " + i for every question 1..TmCount with state below 4.
QString unfinishedList();

// Index of the grid's last page for a set of count questions.
int gridLastPage(int count);
// How many numbers page `page` shows.
int gridNumbersOn(int page, int count);
// The face of a grid number for a question state.
QString gridFace(int state);

// The question line q of TmFile (the file's last line when it is shorter);
// false when the file cannot be read or is empty (TmLine stays as it was).
bool readTmLine(int q, QString *line);

}  // namespace panelrules
