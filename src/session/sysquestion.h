#pragma once
// The system's Yes/No message box (是/否): the exit of the mock login, the
// examination notice's "see the answer" and the end of a practice of a
// paper's wrong questions (ui). Shown modally through modalseam, so a test
// answers it with a real click on the button named "Yes" or "No" (the
// buttons' objectNames). The box is as wide as its caption needs and opens in
// the middle of the screen, wherever the window that asks stands.

#include <QString>

class QWidget;

namespace sysquestion {

enum class Icon { None, Question };

// True when Yes was chosen. defaultYes: the default button.
bool ask(const QString &title, const QString &text, Icon icon, bool defaultYes, QWidget *parent = nullptr);

}  // namespace sysquestion
