#pragma once
// The main window.
#include <QMainWindow>

namespace qorv {

class TFormQORV : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormQORV(QWidget *parent = nullptr);
};

} // namespace qorv
