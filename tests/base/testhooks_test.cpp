// The reset the test main runs around every test.
#include "base/textfile.h"
#include "testhooks.h"
#include "testutil.h"

#include <gtest/gtest.h>

// Run in one process, in this order: the first leaves a hook behind that
// would make every write of the second fail.
TEST(TestHooks, ATestLeavesAFailingWriteHookBehind)
{
    textfile::setWriteHook([](const QString &) { return false; });
    testutil::TempDir tmp;
    EXPECT_FALSE(textfile::writeLines(tmp.path(QStringLiteral("a.txt")), {QStringLiteral("x")}));
}

TEST(TestHooks, TheNextTestWritesAgain)
{
    testutil::TempDir tmp;
    EXPECT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("a.txt")), {QStringLiteral("x")}));
    textfile::setWriteHook([](const QString &) { return false; });
    testhooks::resetAll();
    EXPECT_TRUE(textfile::writeLines(tmp.path(QStringLiteral("b.txt")), {QStringLiteral("x")}));
}
