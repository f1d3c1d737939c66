// The folder the screenshot program writes its pictures to (its one argument).
#pragma once

#include <QString>

namespace screenshots {

const QString& shotFolder();

}  // namespace screenshots
