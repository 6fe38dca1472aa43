/*
 * Loads Qt's qtbase_zh_CN translation from Qt's translations folder and installs it on the
 * application, at most once; the application object owns the translator.
 */
#include "base/qtchinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcQtChinese, "base.qtchinese")

namespace qtchinese {

bool install()
{
    static QTranslator *translator = nullptr;
    // After a success, later calls return true at once; after a failure, the next call tries
    // again.
    if (translator) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QStringLiteral("qtbase_zh_CN"), dir) || !QCoreApplication::installTranslator(t)) {
        qCWarning(lcQtChinese).noquote() << "Qt's Chinese translation cannot be loaded from" << dir;
        delete t;
        return false;
    }
    translator = t;
    return true;
}

}  // namespace qtchinese
