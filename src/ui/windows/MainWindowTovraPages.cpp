/*
 * Ties the controls of the addressable panel pages to the current panel and shows what the logic
 * functions answer. Controls are found by name once the replicas are built. A click arrives
 * through the event filter or a signal, and its handler asks for the current panel again at that
 * moment, doing nothing to a panel that is not there. Changes made in the panel come back through
 * validate callbacks set on loading, each redrawing one picture, while LED states come from the
 * diagnostic status. What a look-only user may change is decided as a page or object is shown.
 */
#include "ui/windows/MainWindowTovraPages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include "ui/tree/ProjectTreeModel.h"
#include <QStatusBar>

#include <optional>

#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraPanel.h"
#include "projects/Users.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/Prompter.h"
#include "ui/addressable/TovraPagesLogic.h"
#include "ui/connection/LedLogic.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/CommandActions.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/PanelWindows.h"
#include "ui/windows/replicas/LedRenderer.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"
#include "ui/windows/replicas/TovraPageViews.h"

namespace qorv {

std::vector<TPropBase *> FillTovraEventsList(QListWidget *List, TTovraPanel &Panel)
{
    std::vector<TPropBase *> events;
    QStringList texts;
    for (const TTovraEventItem &item : TovraEventsList(Panel)) {
        events.push_back(item.Event);
        texts << item.Text;
    }
    if (List) {
        // The row is read before clear(), which drops it. Row 5 is kept while the new list has at
        // least 6 entries; with 3 entries the choice falls to row 0, and with none to -1.
        const int row = List->currentRow();
        List->clear();
        List->addItems(texts);
        List->setCurrentRow(row >= 0 && row < List->count() ? row : (List->count() > 0 ? 0 : -1));
    }
    return events;
}

TMainWindowTovraPages::TMainWindowTovraPages(QMainWindow &Window, TMainWindowProject &View, TAppContext &Context,
                                             TFormObjectInspector *Inspector)
    : FWindow(Window), FView(View), FContext(Context), FInspector(Inspector)
{
    // ConnectPages looks every control up by name, so it has to wait until the replicas are built.
    FView.Replicas().WhenBuilt(this, [this] { ConnectPages(); });
    TCommandActions::Of(FWindow).On(QStringLiteral("mnuExportSysEvents"), *this, [this] { mnuExportSysEventsClick(); });
    connect(&FView.Workspace(), &TWorkspace::TovraPanelLoaded, this, &TMainWindowTovraPages::TovraPanelReady);
    // The program may have no dispatcher; the LEDs then get no update from status answers through
    // this object.
    if (TDiagnosticDispatcher *dispatcher = FContext.Dispatcher())
        connect(dispatcher, &TDiagnosticDispatcher::StatusTaken, this, &TMainWindowTovraPages::ShowLedsFromStatusBits);
}

TMainWindowTovraPages::~TMainWindowTovraPages() = default;

TTovraPanel *TMainWindowTovraPages::Panel() const { return FView.Panels().CurrentTovraPanel(); }

// Asked from the view at each use and not kept, so a change of authority counts from the next page
// shown or picture clicked.
bool TMainWindowTovraPages::LookOnly() const
{
    return IsLookOnlyLevel(FView.CurrentAuthority());
}

// The body of this template is in the source, not the header, so only code in this source can use
// it. Callers test the result for null before touching the control.
template <class W>
W *TMainWindowTovraPages::Find(const QString &Name) const
{
    return FView.Replicas().Find<W>(Name);
}

void TMainWindowTovraPages::ConnectPages()
{
    TReplicaRegistry &replicas = FView.Replicas();
    for (const QString &name : TTovraNavigationTable::Builtin().Controls())
        if (QWidget *control = replicas.Control(name))
            control->installEventFilter(this);
    // Gives eight names, imgTovraNAC1 and pnlTovraNAC1 up to imgTovraNAC4 and pnlTovraNAC4. The
    // picture and the panel under it are both watched, so a click beside the picture counts too.
    for (int n = 1; n <= 4; ++n)
        for (const char *kind : {"img", "pnl"})
            if (QWidget *control = replicas.Control(QStringLiteral("%1TovraNAC%2").arg(QLatin1String(kind)).arg(n)))
                control->installEventFilter(this);
    connect(replicas.Tovra(), &QTabWidget::currentChanged, this, &TMainWindowTovraPages::PageChanged);

    // The signal is clicked, not toggled: it comes from the user and not from setChecked, so code
    // that refreshes a box is not taken for a change to the panel.
    for (int n = 1; n <= 8; ++n)
        if (auto *box = Find<QCheckBox>(QStringLiteral("cbAnnunciator%1").arg(n)))
            connect(box, &QAbstractButton::clicked, this, [this, n](bool Checked) { cbAnnunciatorClick(n, Checked); });
    // Connects one button to a function of the panel. The panel is looked up when the click comes,
    // not when the connection is made, so the same connection serves whichever panel is current.
    // The handler gets the state the button has after the click.
    const auto onClick = [this](const QString &Name, auto Handler) {
        if (auto *button = Find<QAbstractButton>(Name))
            connect(button, &QAbstractButton::clicked, this, [this, button, Handler] {
                guarded(QString(), [&] {
                    if (TTovraPanel *panel = Panel())
                        Handler(*panel, button->isChecked());
                });
            });
    };
    // Loops are numbered from 1 in both the control names and the panel functions. Of the two
    // class buttons only the clicked one sends clicked; the one that loses its mark does not, so
    // one handler runs per choice.
    for (int loop = 1; loop <= 2; ++loop) {
        onClick(QStringLiteral("cbTovraLoop%1EnableMapping").arg(loop),
                [loop](TTovraPanel &P, bool Checked) { SetLoopMapping(P, loop, Checked); });
        onClick(QStringLiteral("rbTovraLoop%1ClassA").arg(loop),
                [loop](TTovraPanel &P, bool Checked) { SetLoopClassA(P, loop, Checked); });
        onClick(QStringLiteral("rbTovraLoop%1ClassB").arg(loop),
                [loop](TTovraPanel &P, bool Checked) { SetLoopClassB(P, loop, Checked); });
    }
    if (auto *range = Find<QGroupBox>(QStringLiteral("rgTovraFastGroupRange"))) {
        // A button's place in this list is the range number that is stored: the first gives 0, the
        // second 1. Adding or reordering buttons in the group therefore changes what a click
        // means.
        const QList<QRadioButton *> items = range->findChildren<QRadioButton *>();
        for (int i = 0; i < items.size(); ++i)
            connect(items[i], &QAbstractButton::clicked, this, [this, i] {
                guarded(QString(), [&] {
                    if (TTovraPanel *panel = Panel())
                        SetFastGroupRange(*panel, i);
                });
            });
    }
    if (auto *list = Find<QListWidget>(QStringLiteral("lbTovraEvents"))) {
        connect(list, &QListWidget::itemClicked, this, [this] { lbTovraEventsClick(); });
        // The arrows choose an event as a click does; Return takes the keyboard to its rows.
        connect(list, &QListWidget::currentRowChanged, this, [this, list] {
            // A mouse press also changes the current row, and itemClicked already handles that, so
            // a held button is left out. The focus test leaves out rows set by code while the user
            // is elsewhere, such as when the list is filled.
            if (list->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
                lbTovraEventsClick();
        });
        connect(list, &QListWidget::itemActivated, this, [this] {
            // Shown again when Escape had closed it.
            lbTovraEventsClick();
            // The call above ends by giving the list the focus, so the window can take it only
            // afterwards.
            TFormEventNotification *window = FView.EventNotifications;
            if (window && window->isVisible()) {
                window->raise();
                window->activateWindow();
                window->Grid()->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    if (auto *multi = Find<QAbstractButton>(QStringLiteral("btnMultiSelectEvents")))
        connect(multi, &QAbstractButton::clicked, this, [this] { btnMultiSelectEventsClick(); });
}

// Handles the mouse presses of the watched controls; other events pass on. A NAC name goes to its
// zone, any other name to the navigation table. The press is used up even when the table has no
// entry for the name, so the control itself never sees it.
bool TMainWindowTovraPages::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseButtonPress) {
        const bool ctrl = static_cast<QMouseEvent *>(Event)->modifiers() & Qt::ControlModifier;
        const QString name = Watched->objectName();
        if (const std::optional<int> tag = NacPictureTag(name))
            imgTovraNACsMouseDown(*tag, ctrl);
        else
            PageClick(name, ctrl);
        // A picture lies on its panel: the panel must not take the same click again.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

void TMainWindowTovraPages::PageChanged(int Index)
{
    // With no page left the index is -1 and widget() gives null; the name is then empty and no
    // page handler runs.
    const QWidget *sheet = FView.Replicas().Tovra()->widget(Index);
    const QString name = sheet ? sheet->objectName() : QString();
    if (name == QLatin1String("tsTovraAnnunciators"))
        tsTovraAnnunciatorsShow();
    else if (name == QLatin1String("tsTovraDevices"))
        tsTovraDevicesShow();
    else if (name == QLatin1String("tsTovraEvents"))
        tsTovraEventsShow();
}

// Prepares a newly loaded panel: its eight IP accounts and eight annunciators report their changes
// here, and the pictures are drawn once from the start values. The drawing methods use the current
// panel, not the argument, so the loaded panel must already be the current one.
void TMainWindowTovraPages::TovraPanelReady(TTovraPanel &Panel)
{
    for (int n = 1; n <= 8; ++n) {
        // Each object detaches its callback while it runs (TPropBase::Validate).
        Panel.IPAccountAt(n).OnValidate = [this, n](const void *, const QString &Name) { return OnIPAccountChanged(n, Name); };
        Panel.AnnunciatorAt(n).OnValidate = [this, n](const void *, const QString &Name) {
            return OnAnnunciatorChanged(n, Name);
        };
        RefreshIPAccountPicture(n);
        RefreshAnnunciatorPicture(n);
    }
    RefreshTovraNacPictures();
    // Until the first status answer for this panel, the LEDs would go on showing the state of the
    // one before.
    ClearLeds();
}

// ---- Status LEDs ----

void TMainWindowTovraPages::ShowLedsFromStatusBits()
{
    TTovraPanel *panel = Panel();
    if (!panel)
        return;
    // The indicator word of the last status answer; none while there is no loop-status manager.
    if (const auto &status = DiagnosticsRegistry().PanelStatus)
        RenderLeds(FView.Replicas(), LedsFromStatusBits(status->LedBits(), EditionCode), int(panel->GetModel()));
}

// The counterpart of ShowLedsFromStatusBits for the other panels. Having an addressable panel
// current ends this method, and having none ends that one, so at most one of the two draws for a
// given panel.
void TMainWindowTovraPages::ShowConvStatusLeds()
{
    TPanelBase *panel = FView.Panels().CurrentPanel();
    TStatus *status = FContext.Status();
    if (!panel || Panel() || !status)
        return;
    const int model = int(panel->GetModel());
    RenderLeds(FView.Replicas(), ConvStatusLeds(ReadConvStatusTexts(*status), model, panel->IDCZoneCount(), panel->NACZoneCount()),
               model);
}

void TMainWindowTovraPages::ClearLeds()
{
    if (TTovraPanel *panel = Panel())
        RenderLeds(FView.Replicas(), qorv::ClearedLeds(EditionCode), int(panel->GetModel()));
}

// ---- Pictures ----

void TMainWindowTovraPages::RefreshTovraNacPictures()
{
    TTovraPanel *panel = Panel();
    if (!panel)
        return;
    ShowNacPictures(FView.Replicas(), RefreshNacPictures(*panel));
}

void TMainWindowTovraPages::RefreshIPAccountPicture(int Number)
{
    if (TTovraPanel *panel = Panel())
        ShowIPAccountPicture(FView.Replicas(), Number, IPAccountPicture(*panel, Number));
}

void TMainWindowTovraPages::RefreshAnnunciatorPicture(int Number)
{
    if (TTovraPanel *panel = Panel())
        ShowAnnunciator(FView.Replicas(), Number, AnnunciatorView(*panel, Number));
}

// The object detaches this callback while it runs (TPropBase::Validate).
bool TMainWindowTovraPages::OnIPAccountChanged(int Number, const QString &Name)
{
    // Other properties do not show in the picture and cause no redraw. The result does not depend
    // on the redraw: this callback refuses no value.
    if (SamePropName(Name, u"Account_ID"))
        guarded(QString(), [&] { RefreshIPAccountPicture(Number); });
    return true;
}

bool TMainWindowTovraPages::OnAnnunciatorChanged(int Number, const QString &Name)
{
    if (SamePropName(Name, u"Annunciator_Type"))
        guarded(QString(), [&] { RefreshAnnunciatorPicture(Number); });
    return true;
}

// ---- Handlers ----

void TMainWindowTovraPages::PageClick(const QString &Control, bool Ctrl)
{
    const std::optional<TPageNavigation> navigation = TTovraNavigationTable::Builtin().Find(Control);
    if (!navigation)
        return;
    guarded(QString(), [&] {
        // A plain entry ignores Ctrl and leaves the view's MultiSelect as it was. For the others a
        // click without Ctrl clears it, so an earlier multiple selection does not carry on.
        if (navigation->Plain) {
            FView.SelectPanelNode(navigation->Code, false);
            return;
        }
        FView.MultiSelect = Ctrl;
        FView.SelectPanelNode(navigation->Code, Ctrl);
    });
}

void TMainWindowTovraPages::imgTovraNACsMouseDown(int Tag, bool Ctrl)
{
    guarded(QString(), [&] {
        FView.MultiSelect = Ctrl;
        // The panel's view and the NAC page come to the front first; the panel is asked for after
        // that, so it is the one current once the activation is done.
        FView.ActivatePanel(FView.PanelModel);
        FView.Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraNACs"));
        TTovraPanel *panel = Panel();
        if (!panel)
            return;
        // One number picks both the zone and its picture: Tag 2 means NACZoneAt(2) and
        // imgTovraNAC2.
        TPropTovraNACZone &nac = panel->NACZoneAt(Tag);
        // Done before the zone is handed to the inspector, so a look-only user never gets it there
        // in an editable state.
        if (LookOnly())
            nac.SetAllReadOnly();
        FView.InspectObject(FView.MultiSelect, Find<QWidget>(QStringLiteral("imgTovraNAC%1").arg(Tag)), &nac);
        if (TFormObjectInspector *inspector = FInspector)
            inspector->show();
    });
}

// Redraws all eight when the page is shown and sets again whether the boxes may be clicked.
// Without a panel the pictures stay as they are, but the boxes still follow the user's level.
void TMainWindowTovraPages::tsTovraAnnunciatorsShow()
{
    guarded(QString(), [&] {
        for (int n = 1; n <= 8; ++n) {
            RefreshAnnunciatorPicture(n);
            if (auto *box = Find<QCheckBox>(QStringLiteral("cbAnnunciator%1").arg(n)))
                box->setEnabled(!LookOnly());
        }
    });
}

void TMainWindowTovraPages::cbAnnunciatorClick(int Tag, bool Checked)
{
    guarded(QString(), [&] {
        // The annunciator is changed first; the call returns the node to select, so the tree moves
        // to the object just switched. The selection is a single one.
        if (TTovraPanel *panel = Panel())
            FView.SelectPanelNode(SetAnnunciatorEnabled(*panel, Tag, Checked), false);
    });
}

void TMainWindowTovraPages::tsTovraDevicesShow()
{
    guarded(QString(), [&] {
        TTovraPanel *panel = Panel();
        if (!panel)
            return;
        ShowDevicesTab(FView.Replicas(),
                       DevicesTabView(*panel, EditionCode, FView.CurrentAuthority()));
    });
}

void TMainWindowTovraPages::tsTovraEventsShow()
{
    // Only the notification grid is locked for a look-only user; the events list stays usable, so
    // the events can still be looked through.
    if (TFormEventNotification *window = FView.EventNotifications)
        window->Grid()->setEnabled(!LookOnly());
}

// Shows the chosen events in the inspector and the notifications of the current one in their
// window. It also runs for arrow keys and Return, so it must be fit to run several times on the
// same row.
void TMainWindowTovraPages::lbTovraEventsClick()
{
    guarded(QString(), [&] {
        TTovraPanel *panel = Panel();
        auto *list = Find<QListWidget>(QStringLiteral("lbTovraEvents"));
        if (!panel || !list)
            return;
        // Built again by the same call that fills the list, so row n of the list stands for
        // events[n].
        std::vector<TPropBase *> events;
        for (const TTovraEventItem &item : TovraEventsList(*panel))
            events.push_back(item.Event);
        // Must come before the notifications are shown: whether exactly one object is selected is
        // read from the inspector further down.
        FView.InspectListSelection(list, events);
        const int row = list->currentRow();
        TFormObjectInspector *inspector = FInspector;
        // Row -1 means no current event. The upper limit covers a list that still has more rows
        // than the panel now has events.
        if (row >= 0 && row < int(events.size()) && FView.EventNotifications && inspector) {
            // The cast is not checked at run time, so TovraEventsList must go on returning
            // TPropTovraEvent objects only.
            auto *event = static_cast<TPropTovraEvent *>(events[size_t(row)]);
            TFormEventNotification::TRows rows;
            // Notifications count from 1 and rows from 0: with three of them, GetNotification(1)
            // to GetNotification(3) fill rows 0 to 2.
            for (int n = 1; n <= event->GetNotificationCount(); ++n)
                rows.push_back(&event->GetNotification(n));
            ShowEventNotifications(*FView.EventNotifications, rows, panel->Releasing(), QStringLiteral("System_Event"),
                                   inspector->Selection().size() == 1, FView.ClientArea()->geometry(),
                                   FWindow.statusBar()->geometry().top());
        }
        // The arrow keys act on an event only while the list has the focus, so it is given back
        // after the windows have been shown.
        list->setFocus();
    });
}

void TMainWindowTovraPages::btnMultiSelectEventsClick()
{
    guarded(QString(), [&] {
        TTovraPanel *panel = Panel();
        TUsers *users = FContext.Users();
        auto *list = Find<QListWidget>(QStringLiteral("lbTovraEvents"));
        if (!panel || !list)
            return;
        // Null stands for nobody logged on, and also for a program without a user store.
        const IProjectUser *user = users && users->IsLoggedOn() ? &users->LoggedOnUser() : nullptr;
        // On the answer 1 the grid is only painted again; its rows are not replaced, as they point
        // at the notifications of the same event.
        if (ShowEvNotificationMultiSelect(*panel, 0, list->currentRow(), user, HelpPaneOf(*FInspector), &FWindow)
                == 1
            && FView.EventNotifications)
            FView.EventNotifications->Grid()->viewport()->update();
    });
}

void TMainWindowTovraPages::mnuExportSysEventsClick()
{
    guarded(QString(), [&] {
        TTovraPanel *panel = Panel();
        if (!panel || !TovraFiles)
            return;
        // The export reads the panel's file: it holds everything first.
        if (!panel->SaveAsked())
            throw Exception(panel->GetLastErrorText());
        // Reached only when the save succeeded; a failed one throws the panel's own error text and
        // nothing is exported.
        const QString name = FView.Panels().CurrentPanelName;
        // The caption of the first top-level node of the tree; together with the panel's name it
        // makes the export's file name.
        const QString top = FView.TreeModel()->index(0, 0).data().toString();
        // Tested after the save, so the panel's changes are on file even when the export cannot
        // open.
        if (!FWindows)
            throw Exception(TranslateText(QStringLiteral("Export Dialer Events (CSV file)")) +
                            TranslateText(QStringLiteral(" is not available yet")));
        FWindows->OpenDialerEventsExport(*panel, TovraFiles->PanelXmlPath(name), DialerEventsFileName(top, name));
    });
}

} // namespace qorv

#include "moc_MainWindowTovraPages.cpp"
