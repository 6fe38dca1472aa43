#pragma once
// A suite that plays on one copy of the sample bank the build generated: the
// copy is made once in the suite's set-up, in a temporary folder, and goes
// with the suite. A copy that failed fails every test of the suite (a
// failure in the suite's set-up would only skip them).

#include "bank.h"
#include "testutil.h"

#include "base/bankfiles.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "session/questionline.h"
#include "workspace/commonfileindex.h"
#include "workspace/picturestore.h"
#include "workspace/steprecord.h"

#include <gtest/gtest.h>
#include <vector>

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

    // A fresh shared state on the copy: every variable reset, the design
    // scale, the copy's program and data folders, and no picture or line
    // index left from an earlier test.
    static void useBank()
    {
        ModData::resetAll();
        ModData::ScaleX = ModData::ScaleY = 1;
        ModData::AppPath = bank->programDir;
        ModData::DataDir = bank->dataDir();
        PictureStore::instance().clear();
        lineindex::clear();
    }

    // Unit u's records (from 0), question by question, checked against its question file.
    static std::vector<std::vector<StepRecord>> unitRecords(int u)
    {
        const auto tm = textfile::readLines(bankfiles::unitTmFile(bank->dataDir(), u));
        const auto steps = textfile::readLines(bankfiles::unitStepFile(bank->dataDir(), u));
        std::vector<std::vector<StepRecord>> out;
        if (!tm || !steps) return out;
        int line = 0;
        for (const QString &q : *tm) {
            out.emplace_back();
            for (int s = 0; s < QuestionLine::parse(q).stepCount && line < steps->size(); ++s)
                out.back().emplace_back(steps->at(line++));
        }
        EXPECT_EQ(line, steps->size()) << "unit " << u << ": question file and steps file disagree";
        return out;
    }

    static inline testutil::TempDir *tmp = nullptr;
    static inline bankgen::Bank *bank = nullptr;   // its programDir is the copy
    static inline bool written = false;
    static inline QString why;
};
