#include "platform/sysmsgbox.h"

#include "platform/modalseam.h"
#include "base/moddata.h"

#include <QMessageBox>

namespace sysmsgbox {

namespace {
Handler &testHandler()
{
    static Handler h;
    return h;
}
}  // namespace

void setTestHandler(Handler handler)
{
    testHandler() = std::move(handler);
}

void information(const QString &title, const QString &text, QWidget *parent)
{
    const QString caption = title.isEmpty() ? ModData::AppTitle : title;
    if (testHandler()) {
        testHandler()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("SysMsgBox"));
    box.show();
    if (modalseam::intercept(&box)) return;   // a test answers it
    box.exec();
}

}  // namespace sysmsgbox
