#include "base/qtchinese.h"
#include "childprocess.h"
#include "testhooks.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

// The layers without windows are tested without a GUI application, so a
// test of theirs cannot reach one either.
#ifdef KS_TEST_CORE_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

#if defined(__SANITIZE_ADDRESS__)
// The system's font configuration keeps caches of its own that it never
// frees; only leaks of the program count.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

namespace {

// Nothing a test installs or leaves behind reaches the next one.
class HookReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { testhooks::betweenTests(); }
    void OnTestEnd(const ::testing::TestInfo &) override { testhooks::betweenTests(); }
};

}  // namespace

int main(int argc, char **argv)
{
    // Headless, and never touch the real user's settings or runtime folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    qtchinese::install();   // the system's message boxes speak Chinese, as in the program
    // Started to run one part of a test (childprocess.h), not the tests.
    if (const int rc = testutil::runChildIfAsked(); rc >= 0) return rc;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookReset);
    return RUN_ALL_TESTS();
}
