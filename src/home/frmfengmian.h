#pragma once
// FrmFengmian: the home screen. For now a frameless window with its
// background picture; its pages come later.

#include "platform/skinnedwindow.h"

class FrmFengmian : public SkinnedWindow {
    Q_OBJECT
public:
    // The window, created (loaded) when it is not loaded.
    static FrmFengmian *instance();
    // Whether the window is loaded, without loading it.
    static bool isLoaded();

protected:
    explicit FrmFengmian(QWidget *parent = nullptr);
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    bool m_centred = false;
};
