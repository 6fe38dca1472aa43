// What lies over what on the two windows' common screen: the candidate
// clicks the hotspot over the screenshot's pictures and sees the hint, the
// drop-downs open over the sheet, and the demonstration's pointer is seen
// over its drop-downs, drawn menus, answer boxes and list.
#include "demo/frmyanshi.h"
#include "workspace/frmmain.h"

#include "base/moddata.h"

#include "fakeclock.h"

#include <gtest/gtest.h>

namespace {

struct Over {
    const char *lower;
    const char *upper;
};

void expectStacked(QWidget *window, std::initializer_list<Over> pairs)
{
    for (const Over &o : pairs) {
        SCOPED_TRACE(std::string(o.upper) + " over " + o.lower);
        auto *lower = window->findChild<QWidget *>(QLatin1String(o.lower));
        auto *upper = window->findChild<QWidget *>(QLatin1String(o.upper));
        ASSERT_TRUE(lower && upper);
        ASSERT_EQ(lower->parent(), upper->parent());
        const QObjectList &siblings = upper->parent()->children();
        EXPECT_GT(siblings.indexOf(upper), siblings.indexOf(lower));
    }
}

}  // namespace

TEST(ScreenStack, WhatLiesOverWhat)
{
    FakeClockScope clock;
    ModData::resetAll();
    {
        FrmMain workspace;
        expectStacked(&workspace, {{"Image1", "Label1"}, {"Image4", "Label1"}, {"Image5", "Label1"},
                                   {"Image6", "Label1"}, {"Label1", "LHelp"}, {"Image6", "Text1"},
                                   {"LHelp", "LblSuccess"}, {"LHelp", "Pic1J"}, {"Pic1J", "Pic2J"},
                                   {"Img1jBK", "Img1J"}});
    }
    {
        FrmYanShi demo;
        expectStacked(&demo, {{"PicMenu", "ImgMenu"}, {"ImgMenu", "Pic1J"}, {"Pic1J", "Pic2J"},
                              {"Pic2J", "LPoint_0"}, {"LRS_0", "LPoint_0"}, {"ImgICO", "LPoint_0"},
                              {"Shape5", "LPoinB_0"}, {"LPoinB_5", "LPoint_0"}, {"Image6", "ImgLogo"},
                              {"ImgLogo", "Text1"}, {"Text1", "LPoinB_0"}, {"Text2", "LPoinB_0"},
                              {"Text4", "LPoinB_0"}, {"LstLA", "LPoinB_0"}, {"ImgLogo", "LPoinB_0"},
                              {"Text1", "Shape5"}, {"Text1", "ImgICO"}});
    }
}
