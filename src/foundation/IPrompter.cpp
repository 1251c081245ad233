/*
 * Asks Qt for the application name on each call, keeping no copy.
 */
#include "foundation/IPrompter.h"

#include <QCoreApplication>

namespace qorv {

QString MessageCaption() { return QCoreApplication::applicationName(); }

} // namespace qorv
