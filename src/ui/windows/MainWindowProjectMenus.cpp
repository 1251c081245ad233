/*
 * Connects three menu commands by item name to their handlers. The two that open a window run
 * inside guarded, so a fault raised while opening it is caught there.
 */
#include "ui/windows/MainWindowProject.h"

#include <QMainWindow>

#include "foundation/Exception.h"
#include "ui/windows/AboutBox.h"
#include "ui/windows/CommandActions.h"

namespace qorv {

void TMainWindowProject::ConnectMenus()
{
    TCommandActions &actions = TCommandActions::Of(FWindow);
    actions.On(QStringLiteral("mnuUsers"), *this, [this] { mnuUsersClick(); });
    actions.On(QStringLiteral("mnuExit"), *this, [this] { mnuExitClick(); });
    actions.On(QStringLiteral("mnuAbout"), *this, [this] { mnuAboutClick(); });
}

void TMainWindowProject::mnuUsersClick()
{
    guarded(QString(), [this] {
        if (!FUserManager)
            NotAvailable("The user manager");
        FUserManager->OpenUserManager();
    });
}

// close() sends a close event that the window can refuse, so the program may go on after this.
void TMainWindowProject::mnuExitClick() { FWindow.close(); }

void TMainWindowProject::mnuAboutClick()
{
    guarded(QString(), [this] {
        TAboutBox box(&FWindow);
        box.exec();
    });
}

} // namespace qorv
