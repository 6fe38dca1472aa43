// The shell's part of the sample bank reads back through the program's own
// readers: the coded files decode, and readInfo gives the configured values.
#include "bank.h"
#include "questions.h"
#include "platform/registry.h"
#include "shell/codedline.h"
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "session/progress.h"
#include "shell/readinfo.h"
#include "base/textfile.h"
#include "testutil.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ShellBankTest : public ::testing::Test {
protected:
    testutil::TempDir tmp;
    bankgen::Bank bank;
    QStringList reports;

    void SetUp() override
    {
        bank.programDir = tmp.path(QStringLiteral("prog"));
        ASSERT_TRUE(bank.prepare());
        ASSERT_TRUE(bankgen::writeShellPart(bank));
        errorhook::setReporter([this](const QString &tag, int32_t, const QString &text) { reports << tag + text; });
        registry::setStorePath(tmp.path(QStringLiteral("reg.ini")));
        ModData::resetAll();
    }
    void TearDown() override
    {
        errorhook::setReporter(nullptr);
        registry::setStorePath({});
        ModData::resetAll();
    }
};

}  // namespace

TEST_F(ShellBankTest, VerTxtDecodesToTheConfiguration)
{
    const auto raw = textfile::readLines(bankfiles::verFile(bank.programDir));
    ASSERT_TRUE(raw);
    QStringList lines;
    for (const QString &l : *raw) {
        EXPECT_EQ(l.size() % 6, 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d*$")).match(l).hasMatch());
        int bad = -1;
        lines << codedline::decode(l, &bad);
        EXPECT_EQ(bad, 0);
    }
    ASSERT_EQ(lines.size(), 4 + int(bankgen::sample::units().size()));
    EXPECT_EQ(lines.mid(0, 5), (QStringList{QStringLiteral("Excel 2007"), QStringLiteral("中文电子表格"),
                                            bank.dataFolder, QStringLiteral("7"), QStringLiteral("第1章 Excel 2007基础")}));
    EXPECT_LE(lines.size(), 25);
    EXPECT_TRUE(reports.isEmpty()) << qPrintable(reports.join(u'\n'));
}

TEST_F(ShellBankTest, ReadInfoOnTheBank)
{
    ModData::AppPath = bank.programDir;
    readInfo();
    EXPECT_TRUE(reports.isEmpty()) << qPrintable(reports.join(u'\n'));
    EXPECT_EQ(ModData::SubjectName, QStringLiteral("Excel 2007"));
    EXPECT_EQ(ModData::ModuleTitle, QStringLiteral("中文电子表格"));
    EXPECT_EQ(ModData::DataDir, bank.dataDir());
    EXPECT_EQ(ModData::ModuleNo, 7);
    EXPECT_EQ(ModData::UnitTable[0][1], QStringLiteral("第1章 Excel 2007基础"));
    EXPECT_EQ(ModData::UnitTable[2][1], QStringLiteral("第3章 数据输入与编辑"));
    // The information file restores what the unit names overwrote.
    using namespace makerinfo;
    const auto &info = ModData::MakerInfo;
    EXPECT_EQ(info[kBrand], QStringLiteral("青禾远帆"));
    EXPECT_EQ(info[kCompany], QStringLiteral("青禾远帆教育科技有限公司"));
    EXPECT_EQ(info[kCandidateName], QStringLiteral("青禾1"));
    EXPECT_EQ(info[kBannerTag], QStringLiteral("qhyf"));
    EXPECT_EQ(info[kRegistryKey], QStringLiteral("qhyf"));
    EXPECT_EQ(info[kLinkSwitch], QStringLiteral("2015"));
    EXPECT_EQ(info[kInfoLabelColour], QStringLiteral("&H666666"));
    EXPECT_EQ(info[kHomeButtonLayout], QStringLiteral("2"));
    EXPECT_EQ(ModData::AppTitle, QStringLiteral("青禾远帆") + info[kLongTitle] + QStringLiteral("——Excel 2007模块"));

    // First run: the registry values are written and the flag turns to "1".
    EXPECT_TRUE(registry::readValue(registry::HKEY_CURRENT_USER_, QStringLiteral("Software\\qhyf"),
                                    QStringLiteral("ProPath07")).isValid());
    EXPECT_EQ(textfile::readFirstLine(bankfiles::firstRunFile(bank.dataDir())), QStringLiteral("1"));
    // The home screen's module check passes.
    EXPECT_EQ(textfile::readFirstLine(bankfiles::moduleNoFile(bank.dataDir())), QString::number(ModData::ModuleNo));
    EXPECT_FALSE(textfile::readFirstLine(bankfiles::bankVersionFile(bank.dataDir())).value_or(QString()).isEmpty());
}

TEST_F(ShellBankTest, ShellPicturesHaveTheirWindowsSizes)
{
    using namespace picture;
    const auto button = [](int i) { return kMessageBoxButtonPrefix + QString::number(i); };
    const struct {
        QString name;
        QSize size;
    } pictures[] = {{kSplash, {400, 200}},        {kMessageBoxBackground, {370, 250}}, {button(0), {360, 30}},
                    {button(1), {360, 30}},       {button(2), {88, 22}},              {button(3), {88, 22}},
                    {kHomeBackground, {800, 600}}, {kAppIcon, {32, 32}},              {kLogo, {24, 24}},
                    {kQuestionIcon, {40, 40}},    {kInformationIcon, {40, 40}}};
    for (const auto &p : pictures) {
        QImageReader reader(bank.dataFile(p.name));
        reader.setDecideFormatFromContent(true);
        const QImage img = reader.read();
        EXPECT_EQ(img.size(), p.size) << qPrintable(p.name);
    }
}

// The workspace's corner mark lies over row 20 of the sample screens once
// the panel is minimised: the sample bank leaves it out, so the candidate
// sees the sheet there and nothing else.
TEST_F(ShellBankTest, NoMarkIsLaidOverTheSheet)
{
    bankgen::Bank built;
    built.programDir = testutil::sampleBankDir();
    ASSERT_TRUE(QFileInfo::exists(built.dataFile(picture::kHomeBackground)));
    EXPECT_FALSE(QFileInfo::exists(built.dataFile(QStringLiteral("l62009"))));
}

// The home screen's faces share the "l200" family with the message box's
// buttons: the parts written after the shell part leave these strips whole.
TEST_F(ShellBankTest, LaterPartsKeepTheMessageBoxStrips)
{
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    ASSERT_TRUE(bankgen::writePanelPart(bank));
    const QSize sizes[] = {{360, 30}, {360, 30}, {88, 22}, {88, 22}};
    for (int i = 0; i < 4; ++i) {
        QImageReader reader(bank.dataFile(picture::kMessageBoxButtonPrefix + QString::number(i)));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.read().size(), sizes[i]) << i;
    }
}

// A fresh install's paper history: every paper of rows 0-29 never examined,
// so the paper page finds the file it opens; one already there holds the
// user's scores and stays.
TEST_F(ShellBankTest, ANeverExaminedPaperHistoryOnlyWhereNoneIsYet)
{
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    const QString file = progress::PaperHistory::path(bank.programDir);
    const auto lines = textfile::readLines(file);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 91);
    for (int r = 0; r < 30; ++r) {
        EXPECT_EQ(lines->at(3 * r), QStringLiteral("您还未考试！")) << r;
        EXPECT_EQ(lines->at(3 * r + 1), QStringLiteral("0")) << r;
        EXPECT_EQ(lines->at(3 * r + 2), QStringLiteral("E")) << r;
    }
    EXPECT_TRUE(lines->last().isEmpty());
    EXPECT_FALSE(progress::PaperHistory::read(file).notOpened());

    progress::PaperHistory scores;
    scores.recordScore(3, 97.5);
    ASSERT_TRUE(scores.write(file));
    const QByteArray users = testutil::readAll(file);
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    EXPECT_EQ(testutil::readAll(file), users);
}

// The home part's sample banner is written in the home screen's format, but
// a banner already in ksdata (the update's) is the user's and stays.
TEST_F(ShellBankTest, SampleBannerOnlyWhereNoneIsYet)
{
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    const QString file = bankfiles::ksDataFile(bank.programDir, filenum::kBanner);
    const auto lines = textfile::readLines(file);
    ASSERT_TRUE(lines.has_value());
    ASSERT_GE(lines->size(), 3);
    EXPECT_TRUE(lines->at(0).contains(QStringLiteral("◎")));
    EXPECT_EQ(lines->at(1), QStringLiteral("&H446B1F"));
    EXPECT_EQ(lines->at(2), readinfo::makerInfoDefaults()[makerinfo::kWebAddress]);

    const QStringList users{QStringLiteral("新版上线"), QStringLiteral("255"), QStringLiteral("https://example.org/")};
    ASSERT_TRUE(textfile::writeLines(file, users));
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    EXPECT_EQ(textfile::readLines(file).value_or(QStringList()), users);
}

// With ten units or fewer the second list page's button is disabled and its
// caption emptied: its disabled frame is then the unit column under it, no
// blank button.
TEST_F(ShellBankTest, NoSecondListPageShowsNoButton)
{
    ASSERT_TRUE(bankgen::writeHomePart(bank));
    const auto read = [this](const QString &name) {
        QImageReader reader(bank.dataFile(name));
        reader.setDecideFormatFromContent(true);
        return reader.read().convertToFormat(QImage::Format_RGB32);
    };
    const QImage face = read(QStringLiteral("l20046"));
    const QImage column = read(QStringLiteral("l20054"));
    ASSERT_EQ(face.size(), QSize(4 * 79, 37));
    // Button 48 stands at (1365, 6270) twips in the page, the column at its top-left corner.
    const QImage under = column.copy(91, 418, 79, 37);
    EXPECT_EQ(face.copy(3 * 79, 0, 79, 37), under);
    EXPECT_NE(face.copy(0, 0, 79, 37), under);   // while enabled it is a button
}
