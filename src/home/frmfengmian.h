#pragma once
// FrmFengmian: the home screen. For now a frameless window with its
// background picture; its pages come later.

#include "platform/skinnedwindow.h"

class FrmFengmian : public SkinnedWindow, public DefaultInstance<FrmFengmian> {
    Q_OBJECT
public:
    explicit FrmFengmian(QWidget *parent = nullptr);

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_centred = false;
};
