// ClickBotn_Click: the dispatcher of the home screen's 100 buttons, by the
// table in homerules.cpp, and the switching between the start picture and
// the pages.
#include "home/frmfengmian.h"

#include "base/codes.h"
#include "base/moddata.h"
#include "home/frmupdata.h"
#include "session/practicerecord.h"
#include "session/progress.h"
#include "platform/vbpicture.h"
#include "shell/frmqhmsgbox.h"

#include <QCoreApplication>

using home::Command;
using home::Page;

namespace {
// How the program ends after the exit confirmation: the run's loop ends.
FrmFengmian::ProgramEnd &exitHook()
{
    static FrmFengmian::ProgramEnd end;
    return end;
}
}  // namespace

void FrmFengmian::ClickBotn_Click(int index)
{
    runCommand(index);
    // Every change of a page comes through here; the banner makes room.
    placeBanner();
}

void FrmFengmian::runCommand(int index)
{
    const home::Dispatch d = home::dispatchOf(index);
    // The update ends the program: no practice or paper starts under it.
    const bool starts = d.command == Command::StartUnit || d.command == Command::NewRandomPaper
                        || d.command == Command::StartFavourites || d.command == Command::StartWrongBook
                        || d.command == Command::StartPaper;
    if (starts && FrmUpdata::refuseWhileUpdating()) return;
    if (starts) saveWaitingBeforeAStart();
    switch (d.command) {
    case Command::None: return;
    case Command::Minimise: showMinimized(); return;
    case Command::Exit: exitProgram(); return;
    case Command::OpenPage: openPage(d.page, index); return;
    case Command::Update: openUpdate(); return;
    case Command::WebLink: openWebLink(ModData::MakerInfo[makerinfo::kSecondWebAddress]); return;
    case Command::Home: backHome(); return;
    case Command::StartUnit: startUnit(); return;
    case Command::NewRandomPaper: newRandomPaper(); return;
    case Command::StartFavourites: startListPractice(false); return;
    case Command::ClearFavourites: clearListEntries(false); return;
    case Command::StartWrongBook: startListPractice(true); return;
    case Command::ClearWrongBook: clearListEntries(true); return;
    case Command::FavouriteFilter: toggleListFilter(false, d.arg + 1); return;
    case Command::WrongBookFilter: toggleListFilter(true, d.arg + 1); return;
    case Command::PaperCategory: showCategory(home::kSprintCategory + d.arg); return;
    case Command::HelpTopic: showHelpTopic(d.arg); return;
    case Command::UnitFilter: chooseUnitFilter(d.arg); return;
    case Command::UnitListPage:
        ClickBotn_Click(home::kFirstUnitButton + 10 * d.arg);
        showListPage(d.arg);
        return;
    case Command::AllUnits: selectAllUnits(); return;
    case Command::SelectUnit: selectUnit(d.arg); return;
    case Command::StartPaper: startPaper(d.arg); return;
    }
}

QWidget *FrmFengmian::pageBox(Page page) const
{
    switch (page) {
    case Page::Units: return PicTiKu;
    case Page::Papers: return PicKaCH;
    case Page::Favourites: return PicBiaoZhi;
    case Page::WrongBook: return PicCuoTi;
    case Page::Help: return PicHelp;
    case Page::None: break;
    }
    return nullptr;
}

// A practice starts on what waits from earlier ones, wherever it can be
// saved now; the candidate heard of it when it could not be.
void FrmFengmian::saveWaitingBeforeAStart()
{
    bool applied = false;
    QStringList heard;
    {
        const progress::NoticeCapture quiet;
        applied = practicerecord::applyWaiting();
        heard = quiet.texts();
    }
    if (applied) refreshUnits();
    // What else the saves met (a damaged file kept aside).
    for (const QString &text : heard) progress::notice(text);
}

void FrmFengmian::openPage(Page page, int)
{
    PicTOP->show();
    for (Page p : {Page::Units, Page::Papers, Page::Favourites, Page::WrongBook, Page::Help})
        pageBox(p)->setVisible(p == page);
    if (page != Page::Help) {
        for (int i = homepage::kHome; i <= homepage::kWrongBook; ++i) ClickBotn(i)->setButtonEnabled(true);
        const int tab = page == Page::Units        ? homepage::kUnits
                        : page == Page::Papers     ? homepage::kPapers
                        : page == Page::Favourites ? homepage::kFavourites
                                                   : homepage::kWrongBook;
        ClickBotn(tab)->setButtonEnabled(false);
    }
    if (page == Page::Units) ClickBotn_Click(home::preselectButton(m_units));
    if (page == Page::Papers) ClickBotn_Click(home::openingCategory(PaperHistory, LastSprintRow));
    PicAd->show();
    // With the top bar shown its other pages are a click away: their
    // pictures are decoded in the background now rather than when they open.
    if (page != Page::Help)
        vbpic::prefetch(pendingPictureFiles(PicKaCH) + pendingPictureFiles(PicBiaoZhi) + pendingPictureFiles(PicCuoTi));
}

void FrmFengmian::backHome()
{
    PicTOP->hide();
    for (Page p : {Page::Units, Page::Papers, Page::Favourites, Page::WrongBook, Page::Help}) pageBox(p)->hide();
    for (int i = homepage::kHome; i <= homepage::kWrongBook; ++i) ClickBotn(i)->setButtonEnabled(true);
    PicAd->hide();
}

void FrmFengmian::exitProgram()
{
    if (FrmQHMSGBOX::ask(QStringLiteral("退出系统"), FrmQHMSGBOX::questionIcon(),
                         QStringLiteral("\r\n\r\n\r\n您确实要退出学习软件吗？")) != 1)
        return;
    quitProgram();
}

void FrmFengmian::quitProgram()
{
    if (exitHook()) exitHook()();
    else QCoreApplication::exit(0);
}

void FrmFengmian::openUpdate()
{
    // A window still open is shown again; its check ran when it loaded.
    ModData::UpdateVisible = 1;
    FrmUpdata *w = FrmUpdata::instance();
    w->show();
    w->raise();
}

void FrmFengmian::setExitHook(ProgramEnd end)
{
    exitHook() = std::move(end);
}

void FrmFengmian::Form_CloseRequest()
{
    exitProgram();
}
