#include "foundation/controls/WindowGeometry.h"

#include "foundation/controls/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qorv {

namespace {

// Room a title bar takes besides its text: the window's icon, its buttons and the margins between.
constexpr int TitleBarExtras = 140;
// What a line edit keeps beside its text: the cursor and the margins it draws the text within.
constexpr int LineEditTextRoom = 8;

QRect FreeArea(const QWidget &Window)
{
    const QScreen *screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool HasTitleBar(const QWidget &Window)
{
    const Qt::WindowType type = Window.windowType();
    return Window.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
           && !(Window.windowFlags() & Qt::FramelessWindowHint);
}

// A message box gives itself a fixed size as it shows, from what its layout needs, and would undo a
// resize: the title's room goes into that layout instead, as an empty row as wide as the title needs.
void ReserveTitleRoom(QMessageBox &Box, int Width)
{
    auto *grid = qobject_cast<QGridLayout *>(Box.layout());
    if (!grid)
        return;
    const QString name = QStringLiteral("titleRoom");
    auto *room = Box.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (!room) {
        room = new QWidget(&Box);
        room->setObjectName(name);
        room->setFixedHeight(0);
    }
    // The box lays itself out anew when its parts change, leaving the row out.
    if (grid->indexOf(room) < 0)
        grid->addWidget(room, grid->rowCount(), 0, 1, grid->columnCount());
    // Shown at once: the layout counts no hidden widget, and the box sizes itself before the
    // layout would show it.
    room->show();
    const QMargins margins = grid->contentsMargins();
    room->setMinimumWidth(std::max(0, Width - margins.left() - margins.right()));
}

class TTitleWidthRule : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // Before the window is placed and mapped, so that it opens at its width.
        if (Event->type() == QEvent::Show && Watched->isWidgetType())
            WidenToTitle(*static_cast<QWidget *>(Watched));
        return false;
    }
};

} // namespace

void CentreOn(QWidget &Window, const QWidget *Owner)
{
    const QRect area = Owner ? Owner->window()->frameGeometry() : FreeArea(Window);
    if (area.isEmpty())
        return;
    const QSize frame = Window.frameGeometry().size();
    const QRect placed = KeepOnScreen(QRect(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame));
    Window.move(placed.topLeft());
    // Also when the window system's own idea of the place differs from ours (a window that was
    // hidden may have been left anywhere), the window goes where we say.
    if (QWindow *native = Window.windowHandle())
        native->setFramePosition(placed.topLeft());
}

QString ShownTitle(const QWidget &Window)
{
    // A message box given no title shows the application's name in its title bar. (The program
    // titles every window of its own.)
    if (!Window.windowTitle().isEmpty() || !qobject_cast<const QMessageBox *>(&Window))
        return Window.windowTitle();
    return QGuiApplication::applicationDisplayName();
}

int TitleBarWidth(const QWidget &Window)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(ShownTitle(Window)) + TitleBarExtras;
}

void WidenToTitle(QWidget &Window)
{
    if (!HasTitleBar(Window) || Window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const int available = FreeArea(Window).width();
    const int wanted = std::min(TitleBarWidth(Window), available > 0 ? available : TitleBarWidth(Window));
    if (auto *box = qobject_cast<QMessageBox *>(&Window))
        ReserveTitleRoom(*box, wanted);
    else if (Window.width() < wanted)
        Window.resize(std::min(wanted, Window.maximumWidth()), Window.height());
}

int LineEditWidthFor(const QLineEdit &Edit, const QString &Text)
{
    // As the edit measures its own size, for this text instead of its default seventeen characters.
    QStyleOptionFrame option;
    option.initFrom(&Edit);
    option.lineWidth = Edit.hasFrame() ? Edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &Edit) : 0;
    const QMargins margins = Edit.textMargins() + Edit.contentsMargins();
    const int text = Edit.fontMetrics().horizontalAdvance(Text) + LineEditTextRoom + margins.left() + margins.right();
    return Edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, Edit.height()), &Edit).width();
}

namespace {

std::function<void(QWidget &)> &StackingRule()
{
    static std::function<void(QWidget &)> rule;
    return rule;
}

} // namespace

void StandOverAsker(QWidget &Window)
{
    if (StackingRule())
        StackingRule()(Window);
}

void SetStandOverAsker(std::function<void(QWidget &)> Rule) { StackingRule() = std::move(Rule); }

void InstallTitleWidthRule(QApplication &App)
{
    App.installEventFilter(new TTitleWidthRule(&App));
}

TCentredMessageBox::TCentredMessageBox(Icon BoxIcon, const QString &Caption, const QString &Text,
                                       StandardButtons Buttons, QWidget *Owner)
    : QMessageBox(BoxIcon, Caption, Text, Buttons, Owner)
{
}

void TCentredMessageBox::showEvent(QShowEvent *Event)
{
    // The box takes its size as it shows; it is placed once that size is known.
    QMessageBox::showEvent(Event);
    CentreOn(*this, parentWidget());
}

} // namespace qorv
