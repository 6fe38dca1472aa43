// The ribbon press in the demonstration when the tab it switches to has no
// picture: the tab's hotspots are still laid out and the button is pressed
// where it stands, as the workspace lays the same tab out.
#include "demopractice.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "demo/frmyanshi.h"
#include "ribbon/ribbonhotspots.h"

#include <QFile>

namespace {

using Act = bankgen::sample::Act;

}  // namespace

class DemoRibbonPlay : public DemoPractice {};

TEST_F(DemoRibbonPlay, ASwitchToATabWithoutItsPictureStillPressesTheButtonWhereItStands)
{
    // The first sample question whose first step presses a button of another main tab.
    const auto &units = bankgen::sample::units();
    int unit = -1, question = -1, tab = 0, index = 0;
    for (size_t u = 0; u < units.size() && unit < 0; ++u)
        for (size_t q = 0; q < units[u].questions.size(); ++q) {
            const bankgen::sample::Step &s = units[u].questions[q].steps.front();
            if (s.act == Act::Ribbon && s.menuId >= 100 && s.menuId / 100 != s.ribbonTab && s.item1 == 0) {
                unit = int(u);
                question = int(q + 1);
                tab = s.menuId / 100;
                index = s.menuId % 100;
                break;
            }
        }
    ASSERT_GE(unit, 0) << "the sample bank has a ribbon step on another tab";
    const QString picture = bankfiles::examDataDir(ModData::AppPath) + ribbon::tabPictureName(tab) + QStringLiteral(".mxy");
    ASSERT_TRUE(QFile::rename(picture, picture + QStringLiteral(".away")));
    startUnit(unit);
    nextUntil(question);
    std::vector<DemoAction> actions;
    clickPanelButton(QStringLiteral("CmdGN_7"));
    clock.clock.advance(200);
    ASSERT_TRUE(FrmYanShi::isLoaded());
    QObject::connect(FrmYanShi::instance(), &FrmYanShi::performed,
                     [&actions](const DemoAction &a) { actions.push_back(a); });
    for (int i = 0; i < 400 && FrmYanShi::isLoaded(); ++i) clock.clock.advance(100);
    QFile::rename(picture + QStringLiteral(".away"), picture);
    EXPECT_FALSE(FrmYanShi::isLoaded()) << "the demonstration ended";

    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[0].part, DemoAction::Part::TabHeader);
    const DemoAction &press = actions[1];
    EXPECT_EQ(press.part, DemoAction::Part::Press);
    EXPECT_FALSE(press.paused);
    const auto row = ribbon::findRow(tab, index);
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(ribbon::scaledRect(*row).contains(press.at.x(), press.at.y()))
        << "pressed at " << press.at.x() << ", " << press.at.y();
}
