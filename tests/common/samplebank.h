#pragma once
// A suite that plays on one copy of the sample bank the build generated: the
// copy is made once in the suite's set-up, in a temporary folder, and goes
// with the suite. A copy that failed fails every test of the suite (a
// failure in the suite's set-up would only skip them).

#include "bank.h"
#include "testutil.h"

#include <gtest/gtest.h>

class SampleBankSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmp = new testutil::TempDir;
        bank = new bankgen::Bank;
        bank->programDir = tmp->path(QStringLiteral("prog"));
        written = testutil::copySampleBank(bank->programDir, &why);
    }
    static void TearDownTestSuite()
    {
        delete bank;
        delete tmp;
        bank = nullptr;
        tmp = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(written) << why.toStdString(); }

    static inline testutil::TempDir *tmp = nullptr;
    static inline bankgen::Bank *bank = nullptr;   // its programDir is the copy
    static inline bool written = false;
    static inline QString why;
};
