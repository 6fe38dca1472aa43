#pragma once
// A whole-unit practice on the sample bank with the demonstration wired as
// the program wires it: the panel's hook starts the window, the window
// hands the question back to the panel.
#include "samplepractice.h"

#include "demo/frmyanshi.h"
#include "session/frmczts.h"

class DemoPractice : public SamplePractice {
protected:
    void SetUp() override
    {
        SamplePractice::SetUp();
        session::setDemoHandOff(&FrmYanShi::start);
        FrmYanShi::setHandBack([] { FrmTm::instance()->takeQuestionBack(); });
    }
    void TearDown() override
    {
        FrmCZTS::unloadInstance();
        FrmYanShi::unloadInstance();
        FrmYanShi::setHandBack(nullptr);
        session::setDemoHandOff(nullptr);
        SamplePractice::TearDown();
    }
};
