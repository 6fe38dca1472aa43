#include "base/bankfiles.h"
#include "base/textfile.h"
#include "workspace/commonfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/steprecord.h"
#include "testutil.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class CommonFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lineindex::clear();
        path = bankfiles::commonFile(tmp.path() + QLatin1Char('/'));
        ASSERT_TRUE(textfile::writeLines(path, {
            QStringLiteral("001甲|乙|丙"),
            QStringLiteral("002一|二||三"),
            QStringLiteral("003=SUM(A1:A3)"),
            QStringLiteral("004最后一行"),
        }));
    }
    testutil::TempDir tmp;
    QString path;
};

}  // namespace

TEST_F(CommonFileTest, LooksUpLinesByTheirNumberField)
{
    struct Case { const char16_t *field; const char16_t *text; };
    const Case cases[] = {
        {u"000", u""},                 // no line, file not needed
        {u"001", u"甲|乙|丙"},
        {u"003", u"=SUM(A1:A3)"},
        {u"004", u"最后一行"},
        {u"005", u"最后一行"},         // past the end: the last line
        {u"999", u"最后一行"},
        {u"00A", u"最后一行"},         // number 0: read to the end
        {u"", u"最后一行"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf16(c.field);
        EXPECT_EQ(commonfile::textFor(path, field), QString::fromUtf16(c.text)) << field.toStdString();
    }
    EXPECT_EQ(commonfile::lineFor(path, QStringLiteral("002")), u"002一|二||三");
    EXPECT_EQ(commonfile::textOfLine(path, 3), u"=SUM(A1:A3)");
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("001")), u"甲");
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("003")), u"=SUM(A1:A3)");
    EXPECT_EQ(commonfile::initialTextFor(path, QStringLiteral("000")), QString());
}

TEST_F(CommonFileTest, MissingOrEmptyFileGivesEmptyText)
{
    EXPECT_EQ(commonfile::textFor(tmp.path(QStringLiteral("none.mxy")), QStringLiteral("001")), QString());
    const QString empty = tmp.path(QStringLiteral("empty.mxy"));
    writeRaw(empty, {});
    EXPECT_EQ(commonfile::textFor(empty, QStringLiteral("001")), QString());
    EXPECT_EQ(commonfile::items(commonfile::textFor(empty, QStringLiteral("001"))), QStringList{QString()});
}

TEST(CommonFileText, AlternativesAndItems)
{
    const auto two = commonfile::alternatives(QStringLiteral("甲|乙|丙"));
    EXPECT_EQ(two.first, u"甲");
    EXPECT_EQ(two.second, u"乙|丙");
    const auto one = commonfile::alternatives(QStringLiteral("abc"));
    EXPECT_EQ(one.first, u"abc");
    EXPECT_EQ(one.second, u"abc");
    EXPECT_EQ(commonfile::items(QStringLiteral("甲|乙|丙")).size(), 3);
    EXPECT_EQ(commonfile::items(QStringLiteral("一|二||三")),
              (QStringList{QStringLiteral("一"), QStringLiteral("二"), QString(), QStringLiteral("三")}));
    EXPECT_EQ(commonfile::items(QStringLiteral("x")), QStringList{QStringLiteral("x")});
}

TEST(LineIndex, GivesTheSameLinesAsAFullRead)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("mixed.mxy"));
    // Every kind of line end, blank lines, Chinese text, invalid bytes next to
    // a line end and no final line end.
    const QByteArray bytes = QByteArray("001\xD6\xD0\xCE\xC4\r\n")
                           + "002plain\n"
                           + "\r\n"
                           + "004cr\r"
                           + "005bad\x81\r\n"
                           + "006\xFF|\xD6\xD0\n"
                           + "\n"
                           + "008last";
    writeRaw(path, bytes);
    const QStringList lines = textfile::splitLines(textfile::decodeGbk(bytes));
    ASSERT_EQ(lineindex::lineCount(path), lines.size());
    for (int n = -1; n <= lines.size() + 2; ++n) {
        const QString expected = (n >= 1 && n <= lines.size()) ? lines[n - 1] : lines.last();
        EXPECT_EQ(lineindex::lineUpTo(path, n).value_or(QStringLiteral("<none>")), expected) << n;
    }
    EXPECT_EQ(lineindex::splitRawLines(bytes).size(), lines.size());
}

TEST(LineIndex, SeesAFileThatChanged)
{
    lineindex::clear();
    testutil::TempDir tmp;
    const QString path = tmp.path(QStringLiteral("steps.mxy"));
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(steprecord::readStepLine(path, 3), u"b");
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ccc")}));
    EXPECT_EQ(steprecord::readStepLine(path, 3), u"ccc");
    // A writer that keeps the size tells the index itself.
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("zzz")}));
    lineindex::invalidate(path);
    EXPECT_EQ(steprecord::readStepLine(path, 1), u"x");
    QFile::remove(path);
    EXPECT_EQ(steprecord::readStepLine(path, 1), QString());
}
