// The program starts by loading and showing its splash window.
#include "app/appstart.h"
#include "shell/frmstart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    startup::markProcessStart();
    QApplication app(argc, argv);
    appstart::wire(QCoreApplication::applicationDirPath());
    if (!appstart::showSplash()) return 0;
    return appstart::finish(app.exec());
}
