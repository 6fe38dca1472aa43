#pragma once
// FrmFengmian: the home screen, shown at the end of start-up and after every
// practice. The start picture with the home buttons; the top bar and five
// pages (units, papers, favourites, wrong-question book, help) in one page
// rectangle; the banner box. Every button is ClickBotn(i), i = 0-99, and runs
// the dispatcher ClickBotn_Click(i). The load ends with the refresh
// FengMainCsh, which rebuilds every page from the bank and the progress files.
//
// Files: frmfengmian.cpp (controls, load, banner, links, dragging, TimFH),
// frmfengmian_refresh.cpp (FengMainCsh and the home page layout),
// frmfengmian_units.cpp, frmfengmian_papers.cpp (the two pages, the new
// random paper and the paper rows' links), frmfengmian_lists.cpp (the
// favourites and the wrong-question book), dispatcher.cpp
// (ClickBotn_Click). The rules are in homerules.h.

#include "home/homerules.h"
#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "shell/qhyfbutton.h"

#include <array>
#include <functional>

class HelpBrowser;
class QUrl;
class VbTimer;

class FrmFengmian : public SkinnedWindow, public DefaultInstance<FrmFengmian> {
    Q_OBJECT
public:
    explicit FrmFengmian(QWidget *parent = nullptr);

    // Window
    VbPicture *picShouYe;
    VbPicture *PicTOP;
    VbLabel *lblMove;
    VbLabel *LblCaption;
    VbPicture *PicTiKu;
    VbPicture *PicKaCH;
    VbPicture *PicBiaoZhi;
    VbPicture *PicCuoTi;
    VbPicture *PicHelp;
    VbPicture *PicAd;
    VbLabel *LblAD;
    VbArray<VbLabel> LblInfo;          // 0-3 the info line, 17-21 link areas
    VbArray<qhyfButton> ClickBotn;     // 0-99
    VbTimer *TimFH;

    // Unit page
    VbPicture *PicUnitLeft;
    VbPicture *imgPicIII;              // the icon at the top of the unit page's question-bank panel
    VbPicture *ImgUnitGezi;
    VbPicture *ImgUnitD;
    VbPicture *ImgUnitC;
    VbArray<VbLabel> LblUnitDQCAP;     // 0-4

    // Paper page
    VbPicture *PicKaCHLeft;
    VbPicture *ImgSuiJi;
    VbLabel *LblNoHis;
    VbArray<VbPicture> ImgShiJuan;     // rows 0-29
    VbArray<VbLabel> LblShiJuanBiao;
    VbArray<VbLabel> LblShiJuanTime;
    VbArray<VbLabel> LblShiJuanSSSS;   // a row's "最好成绩：    分" frame around its best score
    VbArray<VbLabel> LblShiJuanScore;
    VbArray<VbLabel> LblShiJuanCCC;    // a row's "错题复习" link: practise the paper's wrong questions
    VbArray<VbLabel> LblShiJuanCuoTi;
    VbArray<VbLabel> LblShiJuanDel;

    // Favourites and wrong-question pages
    VbPicture *ImgBiaoZhiBack;
    VbLabel *LblBiaoZhiWei;
    VbLabel *LblBiaoZhiYI;
    VbPicture *ImgCuoTiBack;
    VbLabel *LblCuoTiWei;
    VbLabel *LblCuoTiYI;

    // Help page
    VbPicture *PicHelpLeft;
    HelpBrowser *WebHelpCON;
    VbLabel *LlbHelpCAP;

    // Rebuilds the whole screen from the files (see homerules.h).
    void FengMainCsh();
    // The dispatcher of the 100 buttons; TimFH and the refresh call it too.
    void ClickBotn_Click(int index);

    // Window-level state shared by the refresh and the dispatcher.
    int CurUnit = -1;
    int UnitFilter = 0;
    // The favourites' and the wrong-question book's filter bits
    // (home::kNotReviewed, home::kReviewed).
    int FavFilter = 0;
    int WrongFilter = 0;
    int LastSprintRow = 0;
    int RandomPaperCount = 0;
    progress::PaperHistory PaperHistory;     // the paper history as the refresh read it
    QString AdLink;
    // The refresh's unit rows (UnitTable columns 2-4 as numbers).
    const std::vector<home::UnitRow> &unitRows() const { return m_units; }

    // Hooks of the session: a set starts (the home screen closes) and a
    // practice ends (the home screen shows again; a page other than 0 is
    // reopened by TimFH).
    static void closeHome();
    static void returnHome(int returnPage);

    // How the program ends when the bank cannot be used (after the
    // candidate has read why). Tests record it instead.
    using ProgramEnd = std::function<void()>;
    static void setProgramEnd(ProgramEnd end);
    bool bankRefused() const { return m_bankRefused; }
    // How the program ends after the exit confirmation (tests record it).
    static void setExitHook(ProgramEnd end);
    // The program's normal end: the exit hook, else the end of the run's loop.
    static void quitProgram();

protected:
    void Form_Load() override;
    // The exit button's confirmation.
    void Form_CloseRequest() override;
    void showEvent(QShowEvent *e) override;

private:
    // Construction of each page's controls.
    void createUnitPage();
    void createPaperPage();
    void createListPages();

    // Refresh sections.
    bool refreshBank();
    void layoutHomePage();
    void refreshUnits();
    void layoutUnitPage();
    void layoutPaperPage();
    void layoutListPages();
    void layoutHelpPage();
    void refuseBank(const home::BankCheck &check);

    // Dispatcher commands.
    void runCommand(int index);
    void saveWaitingBeforeAStart();
    void openPage(home::Page page, int index);
    void backHome();
    void exitProgram();
    void selectAllUnits();
    void selectUnit(int unit);
    void showListPage(int page);
    void showProgress(int count, int notLearned, int pressed);
    void chooseUnitFilter(int filter);
    void startUnit();
    void showCategory(int category);
    void startPaper(int row);
    void newRandomPaper();
    void showHelpTopic(int topic);
    void openUpdate();
    // The favourites (wrongBook false) and the wrong-question book.
    void toggleListFilter(bool wrongBook, int bit);
    void startListPractice(bool wrongBook);
    void clearListEntries(bool wrongBook);

    // Opens a web address; where the desktop opens nothing, the candidate
    // is told so, with the address. False for no web address: nothing opens.
    bool openWebLink(const QString &address);

    // Handlers.
    void LblInfo_Click(int index);
    void LblAD_Click();
    void LblShiJuanCCC_Click(int row);
    void LblShiJuanDel_Click(int row);
    void TimFH_Timer();
    void WebHelpCON_LinkClicked(const QUrl &link);

    // Refreshes run while one lives do not tell a failed tidy-up of the unit
    // progress (see refreshUnits).
    struct QuietTidyUp {
        QuietTidyUp() { ++quietTidyUps(); }
        ~QuietTidyUp() { --quietTidyUps(); }
        QuietTidyUp(const QuietTidyUp &) = delete;
        QuietTidyUp &operator=(const QuietTidyUp &) = delete;
    };
    static int &quietTidyUps();

    // The banner box at its place, or where it hides no control (homerules).
    void placeBanner();
    void loadFace(qhyfButton *button, int face, const QString &tag);
    // The report of a file the procedure tagged `tag` did not find.
    static void reportMissing(const QString &tag, const QString &name);
    QWidget *pageBox(home::Page page) const;

    std::vector<home::UnitRow> m_units;
    home::TableHead m_head;
    bool m_centred = false;
    bool m_bankRefused = false;
};
