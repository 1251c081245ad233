#include "ui/windows/ProgramIdentity.h"

#include <QGuiApplication>

namespace qorv {

QIcon ProgramIcon()
{
    // The same image the package installs into the icon theme, embedded: a program started from
    // its build folder or another prefix shows it too.
    return QIcon(QStringLiteral(":/icons/org.orvel.qorv.svg"));
}

void ApplyProgramIdentity(QGuiApplication &App)
{
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopEntryName));
    App.setWindowIcon(ProgramIcon());
}

} // namespace qorv
