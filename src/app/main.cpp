// Program entry: the application object, the start-up steps, the main window.
#include <QApplication>
#include <QMessageBox>

#include "foundation/Exception.h"
#include "ui/FormQORV.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Configuration Utility"));
    QApplication::setOrganizationName(QStringLiteral("Orvel"));
    try {
        qorv::TFormQORV mainWindow;
        mainWindow.show();
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Configuration Utility: Error"),
                              QString::fromUtf8(e.what()));
        return 1;
    }
}
