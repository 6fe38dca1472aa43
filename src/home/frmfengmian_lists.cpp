// The favourites page and the wrong-question page: one layout, one practice
// and one clear for both, each with its own files, filter, buttons, labels,
// set kinds and texts.
#include "home/frmfengmian.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "session/listclear.h"
#include "session/progress.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "session/sessionstart.h"
#include "shell/frmqhmsgbox.h"

#include <QFileInfo>

namespace {

const QString kTag = QStringLiteral("fengmaincsh");
const QString kClickTag = QStringLiteral("clickbotn");
const QString kBreaks = QStringLiteral("\r\n\r\n\r\n");

// What differs between the two pages.
struct ListTexts {
    const char16_t *practiceTitle;
    const char16_t *noEntries;
    const char16_t *noneNotReviewed;
    const char16_t *noneReviewed;
    const char16_t *clearTitle;
    const char16_t *clearPrompts[3];   // filter 1, 2, 3
};

constexpr ListTexts kFavouriteTexts{
    u"收藏题目练习", u"您还没有已收藏题目！", u"您没有未复习的收藏题目！", u"您没有已复习的收藏题目！",
    u"清除收藏的题目",
    {u"您确实要清除未复习的收藏题目吗？", u"您确实要清除已复习的收藏题目吗？", u"您确实要清除全部收藏题目吗？"},
};

constexpr ListTexts kWrongBookTexts{
    u"错题复习", u"您还没有错题记录！", u"您还没有未复习的错题记录！", u"您还没有已复习的错题记录！",
    u"清除我的错题",
    {u"您确实要清除未学习的我的错题题目吗？", u"您确实要清除已学习的我的错题题目吗？",
     u"您确实要清除全部我的错题题目吗？"},
};

const ListTexts &textsOf(bool wrongBook)
{
    return wrongBook ? kWrongBookTexts : kFavouriteTexts;
}

progress::ListFiles filesOf(bool wrongBook)
{
    return wrongBook ? progress::wrongBook(ModData::AppPath) : progress::favourites(ModData::AppPath);
}

// The first of a page's two filter buttons (the second follows it).
int firstFilterButton(bool wrongBook)
{
    return wrongBook ? 42 : 40;
}

void tellPractice(const ListTexts &t, const char16_t *prompt)
{
    FrmQHMSGBOX::ask(QString::fromUtf16(t.practiceTitle), FrmQHMSGBOX::informationIcon(),
                     kBreaks + QString::fromUtf16(prompt));
}

}  // namespace

void FrmFengmian::layoutListPages()
{
    using namespace ModData;
    // The favourites page, then the wrong-question page: background, the two
    // counts, the two filters with the faces of filter 1.
    struct ListPage {
        VbPicture *back;
        const QString &picture;
        VbLabel *notReviewed;
        VbLabel *reviewed;
        bool wrongBook;
    };
    const ListPage pages[] = {
        {ImgBiaoZhiBack, homepic::kFavouritesBack, LblBiaoZhiWei, LblBiaoZhiYI, false},
        {ImgCuoTiBack, homepic::kWrongBookBack, LblCuoTiWei, LblCuoTiYI, true},
    };
    for (const ListPage &p : pages) {
        moveTwips(p.back, 0, 0);
        if (!p.back->loadPicture(bankfiles::dataFile(p.picture)))
            reportMissing(kTag, p.picture);
        const progress::ListFiles files = filesOf(p.wrongBook);
        const progress::ListState state = progress::readList(files);
        // A flags file that is there but cannot be read (a folder in its
        // place, no permission) reads as no flags; it is reported once.
        textfile::ReadError flagsError = textfile::ReadError::None;
        if (QFileInfo::exists(files.flagsPath) && !textfile::readBytes(files.flagsPath, &flagsError))
            errorhook::raise(kTag, errorhook::kPathAccess, QStringLiteral("无法读取: ") + files.flagsPath);
        const home::ListCounts counts = home::countFlags(state.flags);
        const auto place = [](VbLabel *l, double top, int count) {
            l->setFontSize(scaledFontSize(10));
            l->setCaption(QString::number(count));
            moveTwips(l, 7140, top);
        };
        place(p.notReviewed, 2385, counts.notReviewed);
        place(p.reviewed, 2835, counts.reviewed);
        const int first = firstFilterButton(p.wrongBook);
        ClickBotn(first)->placeTwips(5775, 2235, 1200, 450);
        ClickBotn(first + 1)->placeTwips(5775, 2685, 1200, 450);
        loadFace(ClickBotn(first), first + homepic::kChosenOffset, kTag);
        loadFace(ClickBotn(first + 1), first + 1, kTag);
    }
    FavFilter = home::kNotReviewed;
    WrongFilter = home::kNotReviewed;
}

void FrmFengmian::toggleListFilter(bool wrongBook, int bit)
{
    int &filter = wrongBook ? WrongFilter : FavFilter;
    filter ^= bit;
    const int button = firstFilterButton(wrongBook) + (bit == home::kReviewed ? 1 : 0);
    loadFace(ClickBotn(button), (filter & bit) ? button + homepic::kChosenOffset : button, kClickTag);
}

void FrmFengmian::startListPractice(bool wrongBook)
{
    using namespace ModData;
    if (!wrongBook) PicAd->show();   // the banner, as for the other start buttons of 20-22
    const int filter = wrongBook ? WrongFilter : FavFilter;
    if (filter == 0) return;
    const ListTexts &t = textsOf(wrongBook);
    CurTmNo = 1;
    // The flags decide the groups: without them the list has no entry to practise.
    const progress::ListState state = progress::readList(filesOf(wrongBook));
    if (question::codeCount(state.list) == 0 || state.flags.isEmpty()) {
        tellPractice(t, t.noEntries);
        return;
    }
    const home::ListSelection chosen = home::selectEntries(state.list, state.flags, filter);
    if (chosen.codes.isEmpty()) {
        tellPractice(t, filter == home::kNotReviewed ? t.noneNotReviewed : t.noneReviewed);
        return;
    }
    if (!questionset::InitShiTi(chosen.codes, setslot::kShared)) return;
    if (TmCount < 1) {
        tellPractice(t, u"这些题目在当前题库中已不存在，请更新题库。");
        return;
    }
    const home::ListSetKind kind = home::listSetKind(wrongBook, filter);
    SetKind = kind.kind;
    SetIndex = kind.index;
    // Each question's state from its own entry: the assembly may have left
    // codes out, so question k is not always entry k.
    const QList<int> entries = questionset::setEntries(chosen.codes);
    for (int q = 1; q <= TmCount; ++q) {
        const int e = entries.value(q - 1);
        TmDone[size_t(q)] = e >= 1 ? chosen.done.value(e - 1) : QString();
        TmState[size_t(q)] = TmDone[size_t(q)] == u"T" ? tmstate::kDone : int16_t(0);
    }
    KsModel = ksmodel::kPractice;
    session::startLianXi();
}

void FrmFengmian::clearListEntries(bool wrongBook)
{
    const int filter = wrongBook ? WrongFilter : FavFilter;
    if (filter < 1 || filter > 3) return;
    const ListTexts &t = textsOf(wrongBook);
    if (FrmQHMSGBOX::ask(QString::fromUtf16(t.clearTitle), FrmQHMSGBOX::questionIcon(),
                         kBreaks + QString::fromUtf16(t.clearPrompts[filter - 1])) == 0)
        return;
    const listclear::Entries which = filter == 3 ? listclear::Entries::All
                                     : filter == home::kNotReviewed ? listclear::Entries::NotReviewed
                                                                    : listclear::Entries::Reviewed;
    // What the saves of the records met is told before the clear's own write.
    const listclear::Result r = listclear::clear(wrongBook, which, [](const QString &text) { progress::notice(text); });
    if (!r.cleared) return;   // a failed write was told by the writer; both files are as before
    if (filter & home::kNotReviewed) (wrongBook ? LblCuoTiWei : LblBiaoZhiWei)->setCaption(QStringLiteral("0"));
    if (filter & home::kReviewed) (wrongBook ? LblCuoTiYI : LblBiaoZhiYI)->setCaption(QStringLiteral("0"));
}
