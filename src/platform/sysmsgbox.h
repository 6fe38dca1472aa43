#pragma once
// The system's message box for the few notices that do not use the program's
// own box: an icon, a title, a text and an OK button (ui); and
// the fixed dialog frame it shares with the framed confirmations.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace sysmsgbox {

// A fixed dialog frame: the system's caption bar without minimise and
// maximise boxes, and without a close box unless extra asks for one
// (Qt::WindowCloseButtonHint; Qt::WindowStaysOnTopHint may come too). Some
// window managers draw every box on every frame whatever the window asks: a
// window they minimise comes straight back, since a modal box out of sight
// would leave the program waiting for an answer nobody can give.
void setDialogFrame(QWidget *window, Qt::WindowFlags extra = {});

// The system's box: a dialog frame without a close box, centred on the
// screen whatever window it belongs to, as the system opens its own boxes.
// The system's close, and Alt+F4 where no window manager takes the keys,
// answers the box as Escape does: with its one button, or with No where it
// asks a question.
class SystemBox : public QMessageBox {
public:
    SystemBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// Shows the box modally, through modalseam (a queued test handler answers
// it). An empty title gives the application title.
void information(const QString &title, const QString &text, QWidget *parent = nullptr);
// The same box with another icon, or none (QMessageBox::NoIcon).
void notice(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *parent = nullptr);

// Widens a box so that its caption fits the window's title bar: a long
// program title is not cut to fit a short question.
void fitCaption(QMessageBox &box);

// Tests that only need the texts: when set, no box is shown; the handler gets
// (title, text) instead. Pass nullptr to show real boxes again.
using Handler = std::function<void(const QString &title, const QString &text)>;
void setTestHandler(Handler handler);

}  // namespace sysmsgbox
