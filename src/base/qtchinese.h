#pragma once
// Qt's own texts in Chinese, from the translations Qt ships with (Debian's
// qt6-translations-l10n): the buttons of the system's message boxes read
// 是, 否, 确定, 取消 like the rest of the program.

namespace qtchinese {

// Installs Qt's Chinese translation on the running application, once.
// False (logged) when it cannot be loaded: the buttons keep Qt's texts.
bool install();

}  // namespace qtchinese
