/*
 * Sets the main window's title and starting size.
 */
#include "ui/FormQORV.h"

namespace qorv {

TFormQORV::TFormQORV(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quorvane Configuration Utility"));
    resize(1024, 720);
}

} // namespace qorv
