// The question part of the sample bank: the units' question and steps files,
// the numbered text file, the paper table and the fixed papers' set files,
// all made from the description in questions.cpp.
#include "bank.h"
#include "questions.h"

#include "base/bankfiles.h"
#include "session/questionline.h"
#include "session/questionset.h"
#include "workspace/steprecordbuilder.h"

#include <QDebug>

namespace bankgen {

namespace {

using sample::Act;

// Collects the numbered text lines; a text's line number is its place.
class Texts {
public:
    int add(const QString &text)
    {
        m_lines.append(QString::number(m_lines.size() + 1).rightJustified(3, u'0') + text);
        return int(m_lines.size());
    }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

QString stepRecord(const sample::Step &step, const QString &screenshot, Texts &texts)
{
    StepRecordBuilder b;
    b.mainPic(screenshot);
    const sample::Rect &r = step.place;
    switch (step.act) {
    case Act::Click: b.stepCode(QStringLiteral("0001")).label1(r.left, r.top, r.width, r.height); break;
    case Act::DoubleClick: b.stepCode(QStringLiteral("0002")).label1(r.left, r.top, r.width, r.height); break;
    case Act::RightClick: b.stepCode(QStringLiteral("0003")).label1(r.left, r.top, r.width, r.height); break;
    case Act::Type:
    case Act::TypeEnter:
        b.stepCode(step.act == Act::Type ? QStringLiteral("0020") : QStringLiteral("0024"))
            .answerBox(r.left, r.top, r.width, r.height)
            .answer(texts.add(step.answer));
        break;
    case Act::Ribbon:
        b.stepCode(QStringLiteral("7000"))
            .ribbonTab(step.ribbonTab)
            .answerSlot(1, StepRecordBuilder::ribbonAction(step.menuId, step.item1));
        break;
    case Act::Key: b.stepCode(step.key); break;
    case Act::Done: b.stepCode(QStringLiteral("9999")); break;
    }
    if (!step.hint.isEmpty()) {
        // Below the hotspot, or mid-screen for steps without one.
        const bool placed = r.width > 0;
        b.hint(placed ? r.left : 6000, placed ? r.top + r.height + 90 : 4200, texts.add(step.hint));
    }
    return b.build();
}

QString questionLine(int unit, int number, const sample::Question &q)
{
    QString line = question::codeText(unit * 100 + number) + QString::number(q.steps.size()).rightJustified(2, u'0');
    if (!q.picture.isEmpty()) line += QStringLiteral("picture") + q.picture;
    return line + q.text;
}

}  // namespace

bool writeQuestionPart(const Bank &bank)
{
    const auto &units = sample::units();
    Texts texts;
    bool ok = true;

    QString unitCounts;
    for (size_t u = 0; u < units.size(); ++u) {
        QStringList tm, steps;
        const auto &questions = units[u].questions;
        for (size_t q = 0; q < questions.size(); ++q) {
            tm.append(questionLine(int(u), int(q + 1), questions[q]));
            for (size_t s = 0; s < questions[q].steps.size(); ++s)
                steps.append(stepRecord(questions[q].steps[s],
                                        sample::screenshot(int(u), int(q + 1), int(s + 1)), texts));
        }
        ok = bank.writeText(bankfiles::unitTmFile(bank.dataDir(), int(u)), tm) && ok;
        ok = bank.writeText(bankfiles::unitStepFile(bank.dataDir(), int(u)), steps) && ok;
        unitCounts += QString::number(questions.size()).rightJustified(2, u'0');
    }
    ok = bank.writeText(bankfiles::commonFile(bank.dataDir()), texts.lines()) && ok;

    const auto &papers = sample::papers();
    QStringList table{QString::number(papers.size()).rightJustified(2, u'0')
                          + QString::number(units.size()).rightJustified(2, u'0'),
                      unitCounts};
    for (const auto &p : papers) table.append(p.codes);
    ok = bank.writeText(bankfiles::paperTableFile(bank.dataDir()), table) && ok;

    // The fixed papers' set files, as a start of each paper writes them.
    for (size_t p = 0; p < papers.size(); ++p) {
        const auto set = questionset::assemble(bank.dataDir(), papers[p].codes, int(p), int(units.size()));
        if (!set.written || !set.leftOut.isEmpty()) {
            qWarning() << "bankgen: fixed paper" << p << "is incomplete";
            ok = false;
        }
    }
    return ok;
}

}  // namespace bankgen
