#include "platform/sysmsgbox.h"

#include "platform/modalseam.h"
#include "base/moddata.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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

void fitCaption(QMessageBox &box)
{
    // Room for the caption's text and the title bar's icon and buttons.
    constexpr int kTitleBarExtras = 140;
    const int wanted = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
    fitCaption(box);
    box.show();
    if (modalseam::intercept(&box)) return;   // a test answers it
    box.exec();
}

}  // namespace sysmsgbox
