// The modem picture with its pop-up menu open beside it, as an Operator sees it (Write to Panel
// hidden in the menus, so in the pop-up too).
#include "ShotRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/conventional/ConvCommMenus.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {
namespace {

std::unique_ptr<QWidget> ModemPopup()
{
    auto window = std::make_unique<QMainWindow>();
    BuildMainMenus(*window);
    window->menuBar()->hide();
    FindMenuItem(*window, QStringLiteral("mnuWritePanelDialer"))->setVisible(false);
    auto *popup = window->findChild<QMenu *>(QLatin1String(ModemPopupName));
    ApplyMenuState(*popup, ModemPopupState([&](const QString &Name) {
        const QAction *action = FindMenuItem(*window, Name);
        return TMenuItemState{action->isVisible(), action->isEnabled(), {}};
    }));
    auto *client = new QWidget(window.get());
    auto *layout = new QHBoxLayout(client);
    auto *modem = new QLabel(client);
    new TModemLight(modem, client);
    layout->addWidget(modem, 0, Qt::AlignTop);
    // The pop-up drawn in place, as a plain child of the window.
    popup->setParent(client, Qt::Widget);
    layout->addWidget(popup, 0, Qt::AlignTop);
    layout->addStretch();
    window->setCentralWidget(client);
    window->resize(320, 260);
    return window;
}

const TShotRegistration ConvCommShotsRegistration({{"ModemPopup", ModemPopup}});

} // namespace
} // namespace qorv
