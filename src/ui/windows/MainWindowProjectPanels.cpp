/*
 * Opens the panel chosen in the tree and brings the window in line with it: replica page, node
 * mark, status text, help topic, menus and display labels. ActivatePanel leads. It stores the page
 * type, loads the panel through FPanels if needed, picks the page name and shows that page.
 * FLoadingPageType has to be stored before the load, because CurrentPanelLoaded looks up the
 * display labels by it. A failed load either keeps the open panel or ends in MarkUnopenedPanel,
 * which leaves no page on screen.
 */
#include "ui/windows/MainWindowProject.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QStatusBar>

#include "foundation/Common.h"
#include "panels/ConvPanel.h"
#include "panels/TovraPanel.h"
#include "projects/Formatted.h"
#include "properties/Conversions.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/conventional/ConvReplicaNav.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeMenuRules.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"
#include "ui/windows/replicas/TovraPageViews.h"

namespace qorv {

namespace {

// Types 3 to 5, 9 to 11, negatives and anything from 20 up have no page here. ActivatePanel relies
// on these gaps: once this test has passed, a type up to 8 is a conventional one and the rest are
// 12 to 19.
bool IsPageControlType(int PageType)
{
    return (PageType >= 0 && PageType <= 2) || (PageType >= 6 && PageType <= 8) || (PageType >= 12 && PageType <= 19);
}

} // namespace

// False means the selection did not go through: the user declined to disconnect, or the failed
// load left the open panel current. True also covers a type without a page and a panel that could
// not be opened and was marked instead.
bool TMainWindowProject::ActivatePanel(int PageType)
{
    if (!IsPageControlType(PageType))
        return true;
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    const QString name = panelNode.isValid() ? panelNode.data().toString() : QString();
    ShowPanelStatus(name);
    FLoadingPageType = PageType;
    FPanelHelpTopic.clear();
    // Asked only when a load would replace a current panel; activating the panel already loaded
    // goes on without a question.
    if (FPanels.CurrentPanel() && FPanels.NeedsLoad(name) && !ConfirmDisconnect())
        return false;
    if (PageType <= 8) {
        // A panel whose save failed stays current; one that did not load is marked.
        if (FPanels.NeedsLoad(name) && !FPanels.LoadConvPanel(PageType, name))
            return StayedOnOpenPanel(name) ? false : MarkUnopenedPanel(panelNode);
        VisiblePages = PageControlName(PageType);
        FPanelHelpTopic = QStringLiteral("Kelm_CONV\\Panel");
        ShowHelpTopic(FPanelHelpTopic);
        if (PageType <= 2)
            ApplyRestoreRule(PageType);
    } else {
        if (FPanels.NeedsLoad(name) && !FPanels.LoadTovraPanel(TPanelType(PageType), name))
            return StayedOnOpenPanel(name) ? false : MarkUnopenedPanel(panelNode);
        VisiblePages = QStringLiteral("pcTovra");
        RefreshTovraPage();
    }
    // Takes away the gray color and tooltip that an earlier failed attempt may have left.
    MarkPanelNode(panelNode, true);
    TPanelBase *panel = FPanels.CurrentPanel();
    if (panel)
        panel->OnErrorMessage = [this](TPanelBase *, const QString &Text) { emit PanelMessage(Text); };
    if (!VisiblePages.isEmpty()) {
        UpdateReportMenus();
        TReplicaPageControl *page = FReplicas->Page(VisiblePages);
        // A page already on screen is left alone, so activating the same panel again keeps the
        // inspector's object. Otherwise the old pages must be hidden first, since HideAllPages
        // after show would take the new page away too.
        if (page && !page->isVisible()) {
            page->move(0, 0);
            HideAllPages();
            page->show();
            PlaceInspector();
            FInspector->Inspect(nullptr);
            if (EditionCode < 3) {
                // Sits 5 pixels above the client's bottom edge: with a client 600 high and a modem
                // 40 high, y is 555. It is raised afterwards so that the page just shown does not
                // cover it.
                FModem->move(0, FClient->height() - FModem->height() - 5);
                FModem->show();
                FModem->raise();
            }
        }
    }
    return true;
}

bool TMainWindowProject::MarkUnopenedPanel(const QModelIndex &PanelNode)
{
    // The other panels stay usable; nothing of another panel stays on screen as if it were this one.
    HideAllPages();
    VisiblePages.clear();
    FInspector->Inspect(nullptr);
    MarkPanelNode(PanelNode, false);
    StatusText(QStringLiteral(" ") + Formatted(QStringLiteral("Cannot open panel %s"), PanelNode.data().toString()));
    return true;
}

// Reacts only if the panel is current and the selected node belongs to a panel already loaded.
// Without the second test, ActivatePanel could start loading another panel just because a zone
// changed.
void TMainWindowProject::NacZoneChanged(TPanelBase &Panel)
{
    if (&Panel != FPanels.CurrentPanel())
        return;
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    if (!panelNode.isValid() || FPanels.NeedsLoad(panelNode.data().toString()))
        return;
    ActivatePanel(int(Panel.GetModel()));
}

void TMainWindowProject::MarkPanelNode(const QModelIndex &PanelNode, bool Opened)
{
    if (!PanelNode.isValid())
        return;
    FModel->setData(PanelNode, Opened ? QVariant() : QVariant(QColor(Qt::gray)), Qt::ForegroundRole);
    FModel->setData(PanelNode, Opened ? QVariant() : QVariant(Formatted(QStringLiteral("Cannot open panel %s"), PanelNode.data().toString())),
                    Qt::ToolTipRole);
}

void TMainWindowProject::RefreshTovraPage()
{
    TTovraPanel *panel = FPanels.CurrentTovraPanel();
    if (!panel)
        return;
    if (auto *group = FReplicas->Find<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"))) {
        // The connection type serves as an index into the buttons, so their order in the group
        // must match the type's values: 1 checks the second button. A value outside the list
        // leaves the choice as it was.
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        const int method = int(panel->Panel().Connection_Type());
        if (method >= 0 && method < buttons.size()) {
            // Keeps this button from signaling while the page is filled from the panel, as if the
            // user had clicked it.
            const QSignalBlocker block(buttons[method]);
            buttons[method]->setChecked(true);
        }
    }
    if (QWidget *loop2 = FReplicas->Control(QStringLiteral("gbTovraDeviceLoop2")))
        loop2->setVisible(panel->LoopCount() == 2);
    // A NAC class change activates the panel again: the NACs a class A pair takes over go.
    ShowNacPictures(*FReplicas, RefreshNacPictures(*panel));
}

// Dialer model 0 captions the restore node and shows its tab, model 1 blanks the caption and hides
// the tab, and other models change neither.
void TMainWindowProject::ApplyRestoreRule(int PageType)
{
    auto *kelm = dynamic_cast<TConvPanel *>(FPanels.CurrentPanel());
    if (!kelm)
        return;
    const int model = KelmDialerModel(*kelm);
    const QModelIndex panelNode = PanelNodeOf(SelectedNode());
    // Read from the inside out: the panel's fifth child, that node's third child, then its fourth.
    // The path goes by row alone, so a change in the order of the tree's nodes must be followed
    // here.
    const QModelIndex restore = FModel->index(3, 0, FModel->index(2, 0, FModel->index(4, 0, panelNode)));
    TReplicaPageControl *page = FReplicas->PageForType(PageType);
    auto *dialer = page ? page->findChild<TReplicaPageControl *>(page->objectName() + QStringLiteral("Dialer")) : nullptr;
    // Swaps the two-letter prefix: a page named pcAbc gives tsAbcDialerRestore, looked for in the
    // control pcAbcDialer.
    const QString restoreTab = page ? QStringLiteral("ts%1DialerRestore").arg(page->objectName().mid(2)) : QString();
    if (model == 0 || model == 1) {
        if (restore.isValid())
            FModel->setData(restore, model == 0 ? Tx("Restore") : QString());
        if (dialer && page->isVisible())
            dialer->SetSheetVisible(restoreTab, model == 0);
    }
}

void TMainWindowProject::ShowAllPages(bool Visible) { FReplicas->ShowAll(Visible); }

void TMainWindowProject::UpdateReportMenus()
{
    ApplyMenuState(FWindow, ReportMenusFor(FPanels.CurrentAddressable(), EditionCode));
}

void TMainWindowProject::StatusText(const QString &Text) { FWindow.statusBar()->showMessage(Text); }

void TMainWindowProject::ShowPanelStatus(const QString &Name)
{
    StatusText(QStringLiteral(" ") + Tx("PANEL") + QStringLiteral(":  ") + Name);
}

// Fills the display labels from the banner once, then keeps them current through OnLineChange.
// Either label may be null if the page type has none.
void TMainWindowProject::CurrentPanelLoaded(TPanelBase &Panel)
{
    const bool tovra = dynamic_cast<TTovraPanel *>(&Panel) != nullptr;
    HelpTopicFolder = tovra ? QStringLiteral("Tovra\\")
                      : dynamic_cast<TConvPanel *>(&Panel) ? QStringLiteral("Kelm_CONV\\")
                                                           : QStringLiteral("Kelm_PLUS\\");
    DisplayLine1Label = FReplicas->DisplayLabel(FLoadingPageType, EditionCode, 1);
    DisplayLine2Label = FReplicas->DisplayLabel(FLoadingPageType, EditionCode, 2);
    TPropBanner &banner = Panel.Banner();
    if (DisplayLine1Label)
        DisplayLine1Label->setText(banner.Line_1());
    if (DisplayLine2Label)
        DisplayLine2Label->setText(banner.Line_2());
    // The label members are read at each call, not captured, so a later load that changes them is
    // respected. Indexes other than 1 and 2 are ignored.
    banner.OnLineChange = [this](int Index, const QString &Text) {
        if (QLabel *label = Index == 1 ? DisplayLine1Label : Index == 2 ? DisplayLine2Label : nullptr)
            label->setText(Text);
    };
}

void TMainWindowProject::TovraPanelLoaded()
{
    if (QAction *tools = FindMenuItem(FWindow, QStringLiteral("mnuTool")))
        tools->setEnabled(true);
    if (auto *connect = FReplicas->Find<QAbstractButton>(QStringLiteral("btnConnect")))
        connect->setText(Tx("Connect"));
}

} // namespace qorv
