#include "base/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

TEST(TextFile, WritesGbkWithCrlfAndReadsItBack)
{
    testutil::TempDir tmp;
    const QString p = tmp.path(QStringLiteral("a.mxy"));
    ASSERT_TRUE(textfile::writeLines(p, {QStringLiteral("中文|x"), QString()}));
    EXPECT_EQ(testutil::readAll(p), QByteArray("\xD6\xD0\xCE\xC4|x\r\n\r\n"));
    auto lines = textfile::readLines(p);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("中文|x"), QString()}));
}

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(textfile::splitLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(textfile::splitLines(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(textfile::splitLines(QString()).isEmpty());
}

TEST(TextFile, MissingFileReadsNothing)
{
    EXPECT_FALSE(textfile::readLines(QStringLiteral("/nonexistent/x.mxy")).has_value());
    EXPECT_FALSE(textfile::readFirstLine(QStringLiteral("/nonexistent/x.mxy")).has_value());
}
