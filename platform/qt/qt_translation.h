// Qt's own texts (standard buttons, the colour and file dialogs, context menus) in the game's
// language: Qt ships English and keeps its Chinese in a translation file of its own.
#pragma once

class QTranslator;

namespace platform {

// Loads Qt's Chinese translation from Qt's translations folder and installs it on the running
// application, which owns it. Nullptr when the file is missing: Qt's texts then stay English.
QTranslator* installQtTranslation();

}  // namespace platform
