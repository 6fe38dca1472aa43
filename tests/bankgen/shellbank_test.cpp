// The shell's part of the sample bank reads back through the program's own
// readers: the coded files decode, and readInfo gives the configured values.
#include "bank.h"
#include "questions.h"
#include "platform/registry.h"
#include "shell/codedline.h"
#include "base/errorhook.h"
#include "base/moddata.h"
#include "shell/readinfo.h"
#include "base/textfile.h"
#include "testutil.h"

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
    const auto raw = textfile::readLines(bank.programDir + QStringLiteral("/ver.txt"));
    ASSERT_TRUE(raw);
    QStringList lines;
    for (const QString &l : *raw) {
        EXPECT_EQ(l.size() % 6, 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d*$")).match(l).hasMatch());
        lines << codedline::decode(l, QStringLiteral("readInfo"));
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
    EXPECT_EQ(ModData::MakerInfo[0], QStringLiteral("青禾远帆"));
    EXPECT_EQ(ModData::MakerInfo[7], QStringLiteral("青禾远帆教育科技有限公司"));
    EXPECT_EQ(ModData::MakerInfo[8], QStringLiteral("青禾1"));
    EXPECT_EQ(ModData::MakerInfo[12], QStringLiteral("qhyf"));
    EXPECT_EQ(ModData::MakerInfo[15], QStringLiteral("qhyf"));
    EXPECT_EQ(ModData::MakerInfo[26], QStringLiteral("2015"));
    EXPECT_EQ(ModData::MakerInfo[29], QStringLiteral("&H666666"));
    EXPECT_EQ(ModData::MakerInfo[34], QStringLiteral("2"));
    EXPECT_EQ(ModData::AppTitle, QStringLiteral("青禾远帆") + ModData::MakerInfo[9] + QStringLiteral("——Excel 2007模块"));

    // First run: the registry values are written and the flag turns to "1".
    EXPECT_TRUE(registry::readValue(registry::HKEY_CURRENT_USER_, QStringLiteral("Software\\qhyf"),
                                    QStringLiteral("ProPath07")).isValid());
    EXPECT_EQ(textfile::readFirstLine(bank.dataFile(QStringLiteral("288892"))), QStringLiteral("1"));
    EXPECT_EQ(textfile::readFirstLine(bank.dataFile(QStringLiteral("288899"))), QStringLiteral("7"));
    EXPECT_FALSE(textfile::readFirstLine(bank.dataFile(QStringLiteral("288895"))).value_or(QString()).isEmpty());
}

TEST_F(ShellBankTest, ShellPicturesHaveTheirWindowsSizes)
{
    const struct {
        const char *name;
        QSize size;
    } pictures[] = {{"l20059", {400, 200}}, {"l20069", {370, 250}}, {"l20000", {360, 30}},
                    {"l20001", {360, 30}},  {"l20002", {88, 22}},   {"l20003", {88, 22}},
                    {"l20060", {800, 600}}, {"l62011", {32, 32}},   {"l20067", {24, 24}},
                    {"l20071", {40, 40}},   {"l20072", {40, 40}}};
    for (const auto &p : pictures) {
        QImageReader reader(bank.dataFile(QString::fromLatin1(p.name)));
        reader.setDecideFormatFromContent(true);
        const QImage img = reader.read();
        EXPECT_EQ(img.size(), p.size) << p.name;
    }
}
