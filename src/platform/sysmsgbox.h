#pragma once
// The system's message box for the few notices that do not use the program's
// own box: an information icon, a title, a text and an OK button (ui).

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace sysmsgbox {

// Shows the box modally, through modalseam (a queued test handler answers
// it). An empty title gives the application title.
void information(const QString &title, const QString &text, QWidget *parent = nullptr);

// Widens a box so that its caption fits the window's title bar: a long
// program title is not cut to fit a short question.
void fitCaption(QMessageBox &box);

// Tests that only need the texts: when set, no box is shown; the handler gets
// (title, text) instead. Pass nullptr to show real boxes again.
using Handler = std::function<void(const QString &title, const QString &text)>;
void setTestHandler(Handler handler);

}  // namespace sysmsgbox
