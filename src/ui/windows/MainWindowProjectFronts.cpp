/*
 * Ties the tree, the modem picture and the panel fronts to their handlers. ConnectReplicas needs
 * the widgets made by BuildLayout, and leaves the hooks on the fronts' pages to
 * ConnectReplicaPages, which runs once the registry reports them built. From then on a tab change
 * on the Tovra front selects the matching tree node, and a click on a display line is recorded or
 * inspects the panel's banner.
 */
#include "ui/windows/MainWindowProject.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTreeView>

#include "foundation/Exception.h"
#include "panels/PanelBase.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/replicas/ReplicaDragging.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

void TMainWindowProject::ConnectReplicas()
{
    FDragger = new TReplicaDragger(
        [this] {
            return TDragLimits{FClient->width(), FClient->height()};
        },
        this);
    FPictureDragger = new TPictureDragger(this);
    FPictureDragger->Watch(FModem);
    FReplicas->WhenBuilt(this, [this] { ConnectReplicaPages(); });
    // In a Qt item view the mouse presses reach the viewport and the keys reach the view itself,
    // so eventFilter needs both to tell a press on the selected node from a walk by keys.
    FTree->viewport()->installEventFilter(this);
    FTree->installEventFilter(this);
    connect(FTree, &QTreeView::clicked, this, [this] { fcTVProjectClick(); });
    connect(FTree, &QWidget::customContextMenuRequested, this, &TMainWindowProject::fcTVProjectMouseUp);
    // setModel gives a view a new selection model, so this must follow the call in BuildLayout; a
    // model set later would leave NodeChanged without calls.
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { NodeChanged(); });
}

void TMainWindowProject::ConnectReplicaPages()
{
    // The fronts stop a drag when their tabs are drawn.
    const auto stopDragOnDrawTab = [this](TReplicaPageControl *Page) {
        connect(Page->ReplicaTabBar(), &TReplicaTabBar::TabDrawn, this, [this] { FDragger->StopDrag(); }, Qt::DirectConnection);
    };
    for (TReplicaPageControl *page : FReplicas->Pages()) {
        FDragger->Watch(page);
        stopDragOnDrawTab(page);
        for (int i = 0; i < page->count(); ++i)
            if (QWidget *back = page->widget(i)->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                FDragger->Watch(back);
        for (auto *dialer : page->findChildren<TReplicaPageControl *>())
            stopDragOnDrawTab(dialer);
        // The display lines of the addressable fronts navigate with the other parts of their pages.
        if (page != FReplicas->Tovra())
            for (auto *label : page->findChildren<QLabel *>())
                if (label->objectName().startsWith(QLatin1String("fcLabel")) && label->objectName() != QLatin1String("fcLabelKelmBDisplay2"))
                    label->installEventFilter(this);
    }
    for (int n = 1; n <= 4; ++n)
        if (QWidget *holvo = FReplicas->Control(QStringLiteral("imgKelmAHolvo%1").arg(n)))
            FPictureDragger->Watch(holvo);
    connect(FReplicas->Tovra(), &QTabWidget::currentChanged, this, &TMainWindowProject::pcTovraChange);
    if (auto *configure = FReplicas->Find<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure")))
        connect(configure, &QAbstractButton::clicked, this, [this] { fcBtnTovraDevicesConfigureClick(); });
}

void TMainWindowProject::pcTovraChange(int Index)
{
    FDragger->StopDrag();
    // RunPlan turns tabs itself through ShowSheet while ShowNodeView has this flag set; going on
    // here would change the tree selection in the middle of showing a node.
    if (FDispatching)
        return;
    guarded(QString(), [&] {
        if (EventNotifications)
            EventNotifications->hide();
        const int tag = SheetTag(FReplicas->Tovra()->widget(Index));
        if (tag >= 0)
            SelectPanelNode(tag, false);
        RefreshTovraPage();
    });
}

void TMainWindowProject::fcLabelDisplayClick(QLabel *Label)
{
    guarded(QString(), [&] {
        // While a macro is being recorded the click goes to the recorder alone and the inspector
        // keeps its object.
        if (FRecorder && FRecorder->MacroRecording()) {
            FRecorder->RecordDisplayLine(*Label);
            return;
        }
        if (TPanelBase *panel = FPanels.CurrentPanel())
            InspectObject(false, nullptr, &panel->Banner());
    });
}

void TMainWindowProject::fcBtnTovraDevicesConfigureClick()
{
    guarded(QString(), [this] { NodeWindowsFor("The loop device window").OpenLoopDeviceWindow(); });
}

} // namespace qorv
