// Program entry: the application object, the start-up steps, the main window.
#include <QApplication>
#include <QMessageBox>

#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/GuardedApplication.h"
#include "ui/windows/MessageBoxPrompter.h"

int main(int argc, char **argv)
{
    qorv::TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Configuration Utility"));
    QApplication::setOrganizationName(QStringLiteral("Orvel"));
    qorv::TMessageBoxPrompter prompter;
    qorv::SetPrompter(&prompter);
    int result = 1;
    try {
        // The catalogue and its translator come first: a language file that cannot be loaded ends
        // the start before any window exists.
        qorv::CreateTovraFiles();
        qorv::TFormQORV mainWindow;
        mainWindow.show();
        result = app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Configuration Utility: Error"),
                              QString::fromUtf8(e.what()));
    }
    qorv::SetPrompter(nullptr);
    qorv::FreeTovraFiles();
    return result;
}
