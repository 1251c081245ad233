// The yardstick of the start-up benchmark: an empty Qt Widgets window, ended by the same switch as
// the program when it shows.
#include <QApplication>
#include <QWidget>

#include "ui/windows/FirstWindowProbe.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qorv::InstallFirstWindowProbe(app);
    QWidget window;
    window.show();
    return app.exec();
}
