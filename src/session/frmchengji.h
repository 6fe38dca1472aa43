#pragma once
// FrmChengji: the score report after a hand-in. Its load scores the paper at
// 2.5 points a question done correctly and records it (examrecord), then
// shows the score line Label1 and the grid CmTNO(1..40) with a correct or a
// wrong face; a number shows its requirement text in LblTiMuYQ. Command1
// reviews this exam, Command3 its wrong questions (both as a practice on the
// question panel), Command2 returns to the paper page of the home screen.
// A record that could not be written was told to the candidate; the score
// is shown all the same. Borderless, maximised, Picture1 centred by Timer1.

#include "platform/skinnedwindow.h"
#include "platform/vbcontrols.h"
#include "platform/vbtimer.h"
#include "shell/qhyfbutton.h"

#include <QStringList>

class FrmChengji : public SkinnedWindow, public DefaultInstance<FrmChengji> {
    Q_OBJECT
public:
    explicit FrmChengji(QWidget *parent = nullptr);

    static constexpr int kCentreMs = 100;   // Timer1's interval, in milliseconds

    VbPicture *Picture1;
    qhyfButton *Command1;
    qhyfButton *Command2;
    qhyfButton *Command3;
    VbLabel *Label1;
    VbPicture *Frame1;
    VbArray<qhyfButton> CmTNO;   // 1..40
    VbLabel *LblTiMuYQ;
    VbTimer *Timer1;

    double score() const { return m_score; }
    bool recordsSaved() const { return m_saved; }
    // Builds the review set of the paper's wrong questions and starts it;
    // an exam without wrong questions is refused with a message.
    void InitShiTi();

protected:
    void Form_Load() override;
    // Return.
    void Form_CloseRequest() override;

private:
    void Command1_Click();
    void Command2_Click();
    void CmTNO_Click(int n);
    void Timer1_Timer();
    // The panel and the workspace take over a review; the report goes.
    void openReview();

    QStringList ReqText;   // questions 1..40 at 0..39
    double m_score = 0;
    bool m_saved = true;
    QString m_paperWrong;   // the codes of the questions not done correctly
};
