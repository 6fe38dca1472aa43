#pragma once
// The system's Yes/No message box of the examination windows: the exit of
// the mock login and the examination notice's "see the answer" (ui). Shown
// modally through modalseam, so a test answers it with a real click on the
// button named "Yes" or "No" (the buttons' objectNames).

#include <QString>

class QWidget;

namespace sysquestion {

enum class Icon { None, Question };

// True when Yes was chosen. defaultYes: the default button.
bool ask(const QString &title, const QString &text, Icon icon, bool defaultYes, QWidget *parent = nullptr);

}  // namespace sysquestion
