/*
 * Builds a system Yes/No box, names the box and its buttons so a test can find them, and returns
 * whether Yes was chosen, either through a test handler that modalseam hands the shown box to or
 * through the box's own modal loop.
 */
#include "session/sysquestion.h"

#include "platform/modalseam.h"
#include "platform/sysmsgbox.h"

#include <QAbstractButton>

namespace sysquestion {

bool ask(const QString &title, const QString &text, Icon icon, bool defaultYes, QWidget *parent)
{
    sysmsgbox::SystemBox box(icon == Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon, title, text,
                             QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("SysQuestion"));
    box.button(QMessageBox::Yes)->setObjectName(QStringLiteral("Yes"));
    box.button(QMessageBox::No)->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    sysmsgbox::fitCaption(box);
    box.show();
    // Without a handler, exec() runs the modal loop, and only the Yes result counts as true.
    if (!modalseam::intercept(&box)) return box.exec() == QMessageBox::Yes;
    // A test's handler answered by a click; a box it left open counts as No.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

}  // namespace sysquestion
