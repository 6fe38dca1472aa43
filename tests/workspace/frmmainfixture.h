/*
 * Gives each workspace test a fresh practice-mode bank in a temporary folder under a fake clock,
 * with helpers that write the set's steps and question files, the numbered common text file and
 * one-colour pictures, and then open the FrmMain window on a chosen question and step. Tests write
 * their files first and then call open(). TearDown unloads the window instance and clears the
 * question panel and the screen-size override, so no window state carries into the next test.
 */
#pragma once
// A small bank in a temporary folder and the workspace on it: steps file and
// question file of set slot 20, the numbered text file, generated pictures.
#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/moddata.h"
#include "base/textfile.h"
#include "workspace/commonfileindex.h"
#include "workspace/frmmain.h"
#include "workspace/picturestore.h"
#include "workspace/steprecordbuilder.h"

#include "fakeclock.h"
#include "tempbank.h"
#include "testutil.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

class FrmMainFixture : public ::testing::Test {
protected:
    FakeClockScope clockScope;
    testutil::TempDir tmp;

    void SetUp() override
    {
        testutil::useTempBank(tmp);
        ModData::SetIndex = 0;
        ModData::KsModel = ksmodel::kPractice;
    }

    void TearDown() override
    {
        FrmMain::unloadInstance();
        FrmMain::setQuestionPanel(nullptr);
        FrmMain::setScreenSizeOverride({});
    }

    QString data(const QString &name) const { return ModData::DataDir + name + QStringLiteral(".mxy"); }

    // The set: one list of step records per question.
    void writeSet(const QList<QStringList> &questions)
    {
        QStringList steps, lines;
        int start = 1;
        for (int q = 0; q < questions.size(); ++q) {
            // TmStepStart is indexed from question 1 and holds each question's first line in the
            // shared steps file. For example, questions of 3 and 2 records give TmStepStart[1] = 1
            // and TmStepStart[2] = 4 over a five-line file.
            ModData::TmStepStart[std::size_t(q + 1)] = start;
            start += int(questions[q].size());
            steps += questions[q];
            // Each question line is the question number in four digits, its step count in two,
            // then its text, so question 1 with 5 steps gives 000105题目1.
            lines << QStringLiteral("%1%2题目%3").arg(q + 1, 4, 10, QLatin1Char('0'))
                         .arg(questions[q].size(), 2, 10, QLatin1Char('0')).arg(q + 1);
        }
        ModData::TmCount = int16_t(questions.size());
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitStepFile(ModData::DataDir, 0), steps));
        ASSERT_TRUE(textfile::writeLines(bankfiles::unitTmFile(ModData::DataDir, 0), lines));
    }

    // Numbered text lines 1..n.
    void writeCommon(const QStringList &texts)
    {
        QStringList lines;
        // Each line is its 1-based number in three digits followed by the text, so a first entry x
        // is written as 001x.
        for (int i = 0; i < texts.size(); ++i) lines << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + texts[i];
        ASSERT_TRUE(textfile::writeLines(ModData::CommonFile, lines));
    }

    // A one-colour picture file named by its code.
    void picture(const QString &code, const QColor &color, QSize size = QSize(8, 6))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        // The file gets data()'s .mxy name but holds PNG data, so the format is named explicitly.
        ASSERT_TRUE(image.save(data(code), "PNG"));
    }

    static QColor colorOf(const VbPicture *p)
    {
        // Reads only the top-left pixel, which is enough for these one-colour pictures; an empty
        // control gives an invalid QColor, which never equals a real colour.
        return p->hasPicture() ? p->picture().pixelColor(0, 0) : QColor();
    }

    FrmMain *open(int tm = 1, int step = 1)
    {
        ModData::CurTmNo = int16_t(tm);
        ModData::CurStepNo = int16_t(step);
        FrmMain *w = FrmMain::instance();
        w->show();
        w->setData();
        return w;
    }

    static StepRecordBuilder step() { return StepRecordBuilder(); }
};
