// Qt's Chinese translation for its own dialogs and buttons.
#include "platform/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {

// No application means nothing to install the translator on and no parent to own it.
QTranslator* installQtTranslation() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    // Parented to the application, which deletes it; until release() the unique_ptr deletes it on
    // each early return.
    auto translator = std::make_unique<QTranslator>(app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator.release();
}

}  // namespace platform
