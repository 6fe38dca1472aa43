#pragma once
// The program's fixed codes, each named once: question states, set kinds and
// slots, the file numbers of the bank and of the progress folder, the shell's
// picture names, the positions of the program-information table and the
// examination time. The program, its tests and the bank generator use these
// names; the functions that turn them into paths are in base/bankfiles.h.

#include <QString>
#include <cstdint>

// Bits of a question's state (TmState), summed: the value stays within 0-7.
namespace tmstate {
constexpr int16_t kVisited = 1;   // the question was shown
constexpr int16_t kMarked = 2;    // marked by the candidate, or a favourite at the start
constexpr int16_t kDone = 4;      // done correctly, or learned / reviewed before the session
}  // namespace tmstate

// Session modes (KsModel).
namespace ksmodel {
constexpr int16_t kTeaching = 1;      // hints and frames shown; the demonstration plays in it
constexpr int16_t kPractice = 2;
constexpr int16_t kExamination = 3;
}  // namespace ksmodel

// Kinds of question set (SetKind).
namespace setkind {
constexpr int16_t kFixedPaper = 0;              // a mock or sprint paper of the paper table
constexpr int16_t kPaperWrong = 2;              // the questions wrong in a paper's last exam
constexpr int16_t kUnitLearned = 5;
constexpr int16_t kUnitNotLearned = 6;
constexpr int16_t kRandomPaper = 8;
constexpr int16_t kFavourites = 9;              // all favourites
constexpr int16_t kFavouritesNotReviewed = 10;
constexpr int16_t kFavouritesReviewed = 11;
constexpr int16_t kWrongBook = 12;              // the whole wrong-question book
constexpr int16_t kWrongBookNotReviewed = 13;
constexpr int16_t kWrongBookReviewed = 14;
constexpr int16_t kWholeUnit = 20;              // a unit played from its own bank files

// Papers run under examination conditions, behind the mock login.
constexpr bool isPaper(int kind) { return kind == kFixedPaper || kind == kRandomPaper; }
}  // namespace setkind

// The home screen's top-bar buttons, left to right after the two window
// buttons. Those that open a page are the ones a finished session has the
// home screen press again (ReturnPage; 0 presses none).
namespace homepage {
constexpr int16_t kNone = 0;
constexpr int16_t kMinimise = 13;
constexpr int16_t kExit = 14;
constexpr int16_t kHome = 15;       // back to the start picture: the first tab
constexpr int16_t kUnits = 16;
constexpr int16_t kPapers = 17;
constexpr int16_t kFavourites = 18;
constexpr int16_t kWrongBook = 19;   // the last tab
}  // namespace homepage

// Set slots (SetKind + SetIndex): each slot plays from its own pair of files.
namespace setslot {
constexpr int kAssembled = 20;      // slots 0-19 are written by the set assembly
constexpr int kShared = 19;         // every assembled set but a fixed paper lands here
constexpr int kFirstUnit = 20;      // slot 20 + u is unit u's own bank files
constexpr int kLast = 39;
constexpr int kMaxUnits = kLast - kFirstUnit + 1;   // the file numbers cap the bank at 20 units
constexpr int kQuestionFileOffset = 50;   // a slot's question file is numbered 50 above its steps file
}  // namespace setslot

// File numbers; a file is its folder + number + ".mxy". The data folder and
// the progress folder ksdata use some of the same numbers for different files.
namespace filenum {
// Data folder: the set and unit files are "2888" + two digits (see setslot).
inline const QString kSetFilePrefix = QStringLiteral("2888");
inline const QString kCommonFile = QStringLiteral("288890");      // numbered texts of answers, hints, lists
inline const QString kPaperTable = QStringLiteral("288891");
inline const QString kFirstRun = QStringLiteral("288892");        // "0" until the registry values are written
inline const QString kBankVersion = QStringLiteral("288895");     // the installed update list; line 1 the version
inline const QString kModuleNo = QStringLiteral("288899");
inline const QString kMakerInfo = QStringLiteral("288901");       // the information file, coded lines
inline const QString kFontColourTable = QStringLiteral("288905");
inline const QString kTabStripTable = QStringLiteral("288906");

// Progress folder ksdata.
inline const QString kImeFlag = QStringLiteral("288890");
inline const QString kRandomPapers = QStringLiteral("288891");
inline const QString kPaperHistory = QStringLiteral("288892");
inline const QString kUnitProgress = QStringLiteral("288893");
inline const QString kUpdateList = QStringLiteral("288895");      // the downloaded update list
inline const QString kFavouriteList = QStringLiteral("288862");
inline const QString kFavouriteFlags = QStringLiteral("288872");
inline const QString kWrongBookList = QStringLiteral("288863");
inline const QString kWrongBookFlags = QStringLiteral("288873");
inline const QString kBanner = QStringLiteral("170100");
inline const QString kPaperWrongPrefix = QStringLiteral("1824");  // + the paper slot in two digits
// The program's own recovery records: the running practice, and a paper
// being sat. Each lives only while its session runs.
inline const QString kPracticeRecord = QStringLiteral("288897");
inline const QString kPaperSitting = QStringLiteral("288898");
}  // namespace filenum

// Pictures of the data folder that the shell's windows show.
namespace picture {
inline const QString kSplash = QStringLiteral("l20059");
inline const QString kHomeBackground = QStringLiteral("l20060");
inline const QString kAppIcon = QStringLiteral("l62011");
inline const QString kWorkspaceLogo = QStringLiteral("l62009");
inline const QString kLogo = QStringLiteral("l20067");
inline const QString kMessageBoxBackground = QStringLiteral("l20069");
inline const QString kQuestionIcon = QStringLiteral("l20071");
inline const QString kInformationIcon = QStringLiteral("l20072");
// The message box's button strips: prefix + button index (0 cancel, 1 OK,
// 2 minimise, 3 close).
inline const QString kMessageBoxButtonPrefix = QStringLiteral("l2000");
inline const QString kMinimiseButton = QStringLiteral("l20002");
inline const QString kCloseButton = QStringLiteral("l20003");
inline const QString kOkButton = QStringLiteral("l20001");

// The question panel.
inline const QString kPanelBackground = QStringLiteral("l01046");
// Function button i's face: prefix + i in two digits (l01000 .. l01011).
inline const QString kFunctionButtonPrefix = QStringLiteral("l010");
inline const QString kExamMarkButton = QStringLiteral("l01053");     // mark, examination face
inline const QString kExamUnmarkButton = QStringLiteral("l01054");   // unmark, examination face
inline const QString kPictureToggle = QStringLiteral("l01044");
inline const QString kImeButton = QStringLiteral("l01043");
inline const QString kGridClose = QStringLiteral("l01045");          // also the candidate page's close
inline const QString kGridPreviousPage = QStringLiteral("l01047");
inline const QString kGridNextPage = QStringLiteral("l01048");
// Number faces of the grid by question state.
inline const QString kGridNotVisited = QStringLiteral("l01030");
inline const QString kGridVisited = QStringLiteral("l01031");
inline const QString kGridMarked = QStringLiteral("l01032");

// The input-method setting.
inline const QString kImeBackground = QStringLiteral("l20070");

// The examination: the mock login's two pages, the hand-in confirmations,
// the examination notice and the score report.
inline const QString kLoginPage = QStringLiteral("9l0056");
inline const QString kLoginConfirmPage = QStringLiteral("9l0057");
inline const QString kHandInButton = QStringLiteral("l01041");
inline const QString kBackToQuestionsButton = QStringLiteral("l01042");
inline const QString kNoticeCloseButton = QStringLiteral("l01038");
inline const QString kSeeAnswerButton = QStringLiteral("l01039");
inline const QString kScoreSheet = QStringLiteral("9l0058");
inline const QString kGridCorrect = QStringLiteral("l01033");
inline const QString kGridWrong = QStringLiteral("l01034");
inline const QString kReviewExamButton = QStringLiteral("l01035");
inline const QString kReviewWrongButton = QStringLiteral("l01036");
inline const QString kReturnButton = QStringLiteral("l01037");
}  // namespace picture

// Pictures of the home screen (data folder).
namespace homepic {
inline const QString kStart = QStringLiteral("l20051");          // the start picture
inline const QString kTopBar = QStringLiteral("l20052");
inline const QString kPage = QStringLiteral("l20053");           // every page's background
inline const QString kUnitLeft = QStringLiteral("l20054");       // the unit list's column
inline const QString kChartGrid = QStringLiteral("l20055");
inline const QString kFavouritesBack = QStringLiteral("l20057");
inline const QString kWrongBookBack = QStringLiteral("l20058");
inline const QString kPanelIcon = QStringLiteral("l20064");
inline const QString kPaperCard = QStringLiteral("l20065");
inline const QString kRandomPaper = QStringLiteral("l20066");
inline const QString kHandCursor = QStringLiteral("9l0015");
// Button faces are "l200" + two digits: l20000-l20048 the buttons' own, the
// chosen faces of the filters (l20087-l20089, l20090-l20093) and these.
inline const QString kButtonPrefix = QStringLiteral("l200");
constexpr int kAllUnitsFace = 44;
constexpr int kUnitFace = 45;
constexpr int kOtherListPageFace = 46;
constexpr int kSprintStartFace = 47;
constexpr int kPaperStartFace = 48;
constexpr int kCurrentListPageFace = 86;
constexpr int kChosenOffset = 50;        // a chosen filter's face: its index + 50
inline QString buttonFace(int n)
{
    return kButtonPrefix + QString::number(n).rightJustified(2, QLatin1Char('0'));
}
}  // namespace homepic

// Positions in the program-information table MakerInfo (0-40).
namespace makerinfo {
// While start-up reads ver.txt, its line k sits in entry k: these entries
// hold the module values until the information file replaces them.
constexpr int kVerSubject = 1;
constexpr int kVerModuleTitle = 2;
constexpr int kVerDataFolder = 3;
constexpr int kVerModuleNo = 4;
constexpr int kVerFirstUnit = 5;   // unit u's name in entry 5 + u

// The entries' final roles.
constexpr int kBrand = 0;             // first part of the application title and captions
constexpr int kWebAddress = 1;
constexpr int kSecondWebAddress = 2;
constexpr int kChatLink = 3;
constexpr int kSecondChatLink = 4;
constexpr int kPaymentAddress = 5;
constexpr int kShopAddress = 6;
constexpr int kCompany = 7;
constexpr int kCandidateName = 8;     // the mock login's default candidate
constexpr int kLongTitle = 9;         // second part of the application title and captions
constexpr int kServicePhone = 10;
constexpr int kServiceChat = 11;
constexpr int kBannerTag = 12;        // path tag of the banner download
constexpr int kRegistryKey = 15;      // key name under Software for the first-run values
constexpr int kWebHost = 16;
constexpr int kLinkSwitch = 26;       // "2099..." sends the links to built-in addresses
constexpr int kInfoLabelColour = 29;
constexpr int kFirstInfoLabelLeft = 30;   // 30-33: left of information labels 0-3, twips
constexpr int kHomeButtonLayout = 34;
}  // namespace makerinfo

// Fixed times.
namespace examtime {
constexpr int kMinutes = 50;            // the examination clock's start
constexpr int kClockTickMs = 60000;     // the clock counts whole minutes
}  // namespace examtime
