/*
 * Lets the training controller work the real main window. Help menu choices and clicks on the
 * panel fronts go to the controller, which calls back through the host methods to switch projects,
 * select nodes and show the narrator. Project and Commands are set after construction, so the
 * methods that act on the project check for them at each call and throw when one is missing. The
 * methods that only show or find something manage without them, returning null or skipping what is
 * absent.
 */
#include "ui/windows/MainWindowTraining.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include "ui/tree/ProjectTreeModel.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/controls/LomisALed.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The narrator as a small figure: head and shoulders.
QPixmap NarratorPicture()
{
    // A new pixmap holds undefined pixels, so it is filled before painting; the transparent ground
    // lets the window show around the figure.
    QPixmap picture(64, 80);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 120), 2));
    painter.setBrush(QColor(240, 210, 180));
    // Head and shoulders share the middle line x = 32, half the width: the head runs from 18 to 46
    // and the shoulders from 4 to 60. The shoulder curve peaks at about y = 52, below the head's
    // lower edge at 36. Another picture size needs all these numbers changed together.
    painter.drawEllipse(QRect(18, 4, 28, 32));
    QPainterPath shoulders;
    shoulders.moveTo(4, 78);
    shoulders.cubicTo(4, 44, 60, 44, 60, 78);
    shoulders.closeSubpath();
    painter.setBrush(QColor(60, 90, 160));
    painter.drawPath(shoulders);
    return picture;
}

// The conventional fronts' Panel sheets are what a macro is recorded from: the Disable buttons of
// the Kelm fronts and every LED of the six fronts; each front's Alarm LED dings while it blinks.
// Those controls have no other click handling, so a recorded click does nothing else.
void ConnectFrontRecording(const TReplicaRegistry &Replicas, TTrainingController &Controller)
{
    // The control names are put together from the model: for a model X they are pcX, tsXPanel and
    // LEDXAlarm. Renaming one in the replica builders silently ends its recording here, as a
    // missing control is skipped.
    for (const TConvReplicaSpec &spec : ConvReplicaSpecs()) {
        const QString model = QLatin1String(spec.Model);
        TReplicaPageControl *page = Replicas.Page(QStringLiteral("pc") + model);
        QWidget *sheet = page ? page->Sheet(QStringLiteral("ts%1Panel").arg(model)) : nullptr;
        if (!sheet)
            continue;
        if (spec.Kelm)
            for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>())
                Controller.ConnectFrontButton(button);
        for (TLomisALed *led : sheet->findChildren<TLomisALed *>())
            Controller.ConnectFrontLed(led);
        // This LED was also among those connected just above, so it is recorded like the others
        // and has its sound besides.
        if (auto *alarm = sheet->findChild<TLomisALed *>(QStringLiteral("LED%1Alarm").arg(model)))
            Controller.ConnectAlarmLed(alarm);
    }
}

} // namespace

// The player, voice and sleeper are handed to the controller, so they must stay declared before it
// in the class: members are made in that order and destroyed in reverse, which keeps them alive
// for as long as the controller.
TMainWindowTraining::TMainWindowTraining(QMainWindow &Window, TMainWindowProject *View, TFormObjectInspector *Inspector)
    : FWindow(Window), FView(View), FInspector(Inspector),
      FController(std::make_unique<TTrainingController>(*this, TTrainingServices{FMedia, FVoice, FSleeper})),
      FFrontHandlers(std::make_unique<TFrontHandlers>())
{
    // The Help menu's training commands (Training Demo does nothing: it stays hidden).
    TCommandActions &actions = TCommandActions::Of(Window);
    TTrainingController *controller = FController.get();
    // The list works only while every pair has the same type, so a handler added here must be a
    // controller method with the same signature as the others.
    for (const auto &[name, handler] :
         {std::pair{"mnuTrainingSpeed", &TTrainingController::mnuTrainingSpeedClick},
          std::pair{"mnuNewMacro", &TTrainingController::mnuNewMacroClick},
          std::pair{"mnuExistingMacro", &TTrainingController::mnuExistingMacroClick},
          std::pair{"mnuShowMeHelp", &TTrainingController::mnuShowMeHelpClick},
          std::pair{"mnuStopMacro", &TTrainingController::mnuStopMacroClick}})
        actions.On(QLatin1String(name), *controller, [controller, handler] { (controller->*handler)(); });
    if (FView) {
        TMainWindowProject *view = FView;
        TFrontHandlers *handlers = FFrontHandlers.get();
        TTrainingController *controller = FController.get();
        // The fronts' controls can be found only after they are built. Without a view this is left
        // out, and the menu commands above still stand.
        FView->Replicas().WhenBuilt(FController.get(), [view, handlers, controller] {
            if (auto *map = view->Replicas().Find<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesMap")))
                handlers->ConnectDevicesMapButton(map);
            ConnectFrontRecording(view->Replicas(), *controller);
        });
    }
}

TMainWindowTraining::~TMainWindowTraining() = default;

// Called first in every step that acts on the project, so a missing piece stops the step before
// anything has been changed.
void TMainWindowTraining::RequirePlugged() const
{
    if (!Project || !Commands || !FView)
        throw Exception(Tx("The training project needs an open project store"));
}

void TMainWindowTraining::RecordDisplayLine(QLabel &Label)
{
    // A label without a Tag property is recorded as 0, as an invalid QVariant converts to that.
    FController->RecordDisplayLine(Label.property("Tag").toInt(), Label.objectName());
}

QWidget *TMainWindowTraining::Window() { return &FWindow; }

void TMainWindowTraining::SetProjectName(const QString &Name)
{
    RequirePlugged();
    Commands->SetOpenProjectName(Name);
}

void TMainWindowTraining::SetProjectFolder(const QString &Folder)
{
    RequirePlugged();
    Project->SetFolder(Folder);
}

void TMainWindowTraining::CloseProjectView()
{
    RequirePlugged();
    // The panels of the project left behind keep their changes; the inspector lets them go first.
    if (FInspector)
        FInspector->Inspect(nullptr);
    // The panels are saved while they are still open; once the view is closed they could no longer
    // be reached.
    Commands->SaveOpenPanels(false);
    Commands->CloseProjectView();
}

void TMainWindowTraining::OpenProjectFile(const QString &FileName)
{
    RequirePlugged();
    // The store reports failure by its result. It is turned into an exception so that the steps
    // after it do not run on a project that was not opened.
    if (!Project->OpenProjectFile(FileName))
        throw Exception(Tx("Cannot open the training project: ") + FileName);
}

void TMainWindowTraining::BuildProjectTree(const QString &RootCaption)
{
    RequirePlugged();
    FView->BuildProjectTree(RootCaption);
}

void TMainWindowTraining::ShowProject()
{
    RequirePlugged();
    Commands->ShowProject();
}

void TMainWindowTraining::ActivateFirstChildNode()
{
    RequirePlugged();
    TMainWindowProject &view = *FView;
    // With no node selected the parent index is invalid, which means the root, so the first
    // top-level node is taken. A node without children gives an invalid index and nothing happens.
    const QModelIndex first = view.TreeModel()->index(0, 0, view.SelectedNode());
    if (!first.isValid())
        return;
    // As a click on the node: the selection runs the node view, then the click's own handling.
    view.SelectNode(first);
    view.fcTVProjectClick();
}

void TMainWindowTraining::HideInspectorAndModem()
{
    if (FInspector)
        FInspector->hide();
    if (auto *modem = FWindow.findChild<QWidget *>(QStringLiteral("imgModem")))
        modem->hide();
}

// Places the picture anew at each call, since the window may have been resized. In a client area
// of 800 by 600 the 64 by 80 picture goes to 726, 510; in one too small for it, the position stops
// at 0 and does not turn negative.
void TMainWindowTraining::ShowNarratorImage()
{
    // Made when first shown: most sessions never enter the training mode.
    if (!FNarratorImage) {
        // The parent widget owns the label and deletes it; this class only keeps the pointer to
        // show the same one again.
        FNarratorImage = new QLabel(FView ? FView->Client() : static_cast<QWidget *>(&FWindow));
        FNarratorImage->setObjectName(QStringLiteral("imgNarrator"));
        FNarratorImage->setPixmap(NarratorPicture());
        FNarratorImage->resize(FNarratorImage->pixmap().size());
    }
    // Bottom right of the client area, clear of the front at its left.
    if (QWidget *client = FNarratorImage->parentWidget())
        FNarratorImage->move(qMax(0, client->width() - FNarratorImage->width() - 10),
                             qMax(0, client->height() - FNarratorImage->height() - 10));
    FNarratorImage->show();
    // Widgets added to the parent after the label would otherwise lie over it.
    FNarratorImage->raise();
}

QTabWidget *TMainWindowTraining::CurrentFront()
{
    if (!FView || FView->VisiblePages.isEmpty() || !FView->Panels().CurrentPanel())
        return nullptr;
    TReplicaPageControl *page = FView->Replicas().Page(FView->VisiblePages);
    // isHidden is true only for a page hidden on purpose. A front whose window is minimised or not
    // yet shown still counts as the current one.
    return page && !page->isHidden() ? page : nullptr;
}

QLabel *TMainWindowTraining::DisplayLine(int Line)
{
    if (!FView)
        return nullptr;
    // Lines count from 1; a number other than 1 or 2 gives null, so callers must test the result.
    return Line == 1 ? FView->DisplayLine1Label : Line == 2 ? FView->DisplayLine2Label : nullptr;
}

} // namespace qorv
