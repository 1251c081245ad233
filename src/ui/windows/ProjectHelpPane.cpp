/*
 * Moves the inspector's help window between floating and a panel inside the splitter by giving it
 * a new parent. Dock keeps the window's bounds and sets FDocked, which Undock needs to float it
 * again and the destructor to hand it back. Help topics go through the inspector, so they work in
 * either state.
 */
#include "ui/windows/ProjectHelpPane.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"

namespace qorv {

TProjectHelpPane::TProjectHelpPane(QWidget &Viewer, QSplitter &Splitter, TFormObjectInspector *Inspector,
                                   QObject *Parent)
    : QObject(Parent), FViewer(Viewer), FSplitter(Splitter), FInspector(Inspector)
{
    FPanel = new QWidget(&FSplitter);
    FPanel->setObjectName(QStringLiteral("pnlHelp"));
    auto *help = new QVBoxLayout(FPanel);
    help->setContentsMargins(0, 0, 0, 0);
    FDescription = new QLabel(FPanel);
    FDescription->setObjectName(QStringLiteral("pnlHelpDesc"));
    // QLabel has no clicked signal, so eventFilter catches the mouse release on the title.
    FDescription->installEventFilter(this);
    help->addWidget(FDescription);
    FDockPanel = new QWidget(FPanel);
    FDockPanel->setObjectName(QStringLiteral("pnlDock"));
    new QVBoxLayout(FDockPanel);
    FDockPanel->layout()->setContentsMargins(0, 0, 0, 0);
    help->addWidget(FDockPanel, 1);
    FPanel->hide();
}

// Left under FDockPanel, the window would be deleted along with the splitter's widgets.
TProjectHelpPane::~TProjectHelpPane()
{
    // The docked help window belongs to the inspector.
    if (FDocked && FInspector)
        FDocked->setParent(FInspector);
}

bool TProjectHelpPane::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FDescription && Event->type() == QEvent::MouseButtonRelease) {
        Undock();
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

void TProjectHelpPane::ShowTopic(const QString &Topic)
{
    if (!FInspector || Topic.isEmpty())
        return;
    const QString prefix = TovraFiles ? TovraFiles->LanguagePrefix() : QString();
    FInspector->ShowHelpTopic(QStringLiteral("its:") + BuiltinFolder + prefix +
                              QStringLiteral("Tovra_QORV_EMBED.chm::\\Embedded_Topics\\") + Topic + QStringLiteral(".HTM"));
}

void TProjectHelpPane::Dock(TFormWebHelp *Pane)
{
    if (FDocked || !Pane)
        return;
    FDescription->clear();
    // Both sides are compared in screen coordinates: with the viewer at x 100 and 300 wide, a pane
    // whose left edge is at 399 docks, one at 400 does not.
    const int splitterRight = FViewer.mapToGlobal(QPoint(FViewer.width(), 0)).x();
    const QRect pane = Pane->isWindow() ? Pane->frameGeometry() : QRect(Pane->mapToGlobal(QPoint(0, 0)), Pane->size());
    if (pane.left() >= splitterRight) {
        FPanel->hide();
        return;
    }
    FPaneBounds = pane;
    FPanel->show();
    // For a viewer and splitter 800 high and a title of 20, the tree gets 380 and the help 420.
    const int treeHeight = FViewer.height() / 2 - FDescription->height();
    FSplitter.setSizes({treeHeight, FSplitter.height() - treeHeight});
    Pane->setParent(FDockPanel);
    FDockPanel->layout()->addWidget(Pane);
    Pane->show();
    FDescription->setText(Pane->windowTitle());
    FDocked = Pane;
}

void TProjectHelpPane::Undock()
{
    if (!FDocked)
        return;
    TFormWebHelp *pane = FDocked;
    FDocked = nullptr;
    FDockPanel->layout()->removeWidget(pane);
    // Qt::Tool makes it a window again; setParent also hides it, hence the show() below.
    pane->setParent(FInspector, Qt::Tool);
    pane->setGeometry(FPaneBounds);
    // Keeps the remembered left edge, but the top goes to the viewer's mid-height.
    pane->move(FPaneBounds.left(), FViewer.mapToGlobal(QPoint(0, FViewer.height() / 2)).y());
    pane->show();
    FPanel->hide();
}

} // namespace qorv

#include "moc_ProjectHelpPane.cpp"
