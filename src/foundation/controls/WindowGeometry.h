#pragma once
// Where the program's windows open and how wide: centred on their owner, and never narrower than
// their title, which the window manager would otherwise cut.
#include <QMessageBox>

#include <functional>

class QApplication;
class QLineEdit;
class QString;
class QWidget;

namespace qorv {

// Moves Window so that it stands centred on Owner's window, or on the free area of its screen when
// there is no owner, and kept on that screen. The position is handed to the window system itself, so
// that a window manager puts the window there also when it is shown again after being hidden.
void CentreOn(QWidget &Window, const QWidget *Owner);

// The title the window system shows for Window.
QString ShownTitle(const QWidget &Window);
// The width a window needs for its title bar to show the title whole: the title in the title bar's
// font, and room for the window's icon and buttons.
int TitleBarWidth(const QWidget &Window);
// Widens a window that has a title bar to TitleBarWidth, no wider than its screen's free area; a
// message box as it next lays itself out.
void WidenToTitle(QWidget &Window);
// Applies WidenToTitle to every window the application shows.
void InstallTitleWidthRule(QApplication &App);

// Stands Window, shown already and asked for again, over the window that asks for it now, as the
// program's owner of window stacking stands every window as it shows (Rule, set by that owner;
// nothing while none is set).
void StandOverAsker(QWidget &Window);
void SetStandOverAsker(std::function<void(QWidget &)> Rule);

// The width a line edit needs to show Text whole.
int LineEditWidthFor(const QLineEdit &Edit, const QString &Text);

// A message box centred on its owner window every time it shows.
class TCentredMessageBox : public QMessageBox
{
public:
    TCentredMessageBox(Icon BoxIcon, const QString &Caption, const QString &Text, StandardButtons Buttons,
                       QWidget *Owner);

protected:
    void showEvent(QShowEvent *Event) override;
};

} // namespace qorv
