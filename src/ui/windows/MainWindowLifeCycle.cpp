#include "ui/windows/MainWindowLifeCycle.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMetaMethod>
#include <QTimer>

#include <functional>
#include <iostream>

#include "foundation/Common.h"
#include "foundation/controls/FormPlacement.h"
#include "panels/PanelBase.h"
#include "projects/PropProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/Prompter.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/ShownProject.h"

namespace qorv {

TMainWindowLifeCycle::TMainWindowLifeCycle(QMainWindow &Window, TMainWindowProject &View,
                                           TFormObjectInspector *Inspector, TAppContext &Context,
                                           TCommandActions &Actions, bool &FirstRun)
    : QObject(&Window), FWindow(Window), FView(View), FInspector(Inspector), FContext(Context), FFirstRun(FirstRun)
{
    FWindow.installEventFilter(this);
    // One shortcut for the whole window: F1 reaches it from every control.
    Actions.Action(QStringLiteral("mnuHelpTopic")).setShortcutContext(Qt::WindowShortcut);
    Actions.On(QStringLiteral("mnuHelpTopic"), *this, [this] { OpenHelp(); });
}

TMainWindowLifeCycle::~TMainWindowLifeCycle() { FWindow.removeEventFilter(this); }

bool TMainWindowLifeCycle::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != &FWindow)
        return false;
    if (Event->type() == QEvent::WindowActivate)
        guarded(QString(), [this] { FormActivate(); });
    else if (Event->type() == QEvent::Close) {
        // A save that failed keeps the user in the project, with nothing freed, unless they
        // chose to leave without saving.
        bool saved = true;
        IProjectLeaving *leaving = FView.Leaving();
        const bool saving = !FDestroyed && leaving;
        if (saving && !guarded(QString(), [&] { saved = leaving->SaveBeforeLeaving(); }))
            saved = false;
        if (!saved) {
            Event->ignore();
            return true;
        }
        FSavedBeforeClosing = FSavedBeforeClosing || saving;
        FormDestroy();
        EndProgram();
    } else if (Event->type() == QEvent::KeyPress)
        return FormKeyDown(*static_cast<QKeyEvent *>(Event));
    return false;
}

void TMainWindowLifeCycle::FormActivate()
{
    if (FFirstRun && isSignalConnected(QMetaMethod::fromSignal(&TMainWindowLifeCycle::FirstRunActivated))) {
        FFirstRun = false;
        // After the activation has finished: the project manager is modal.
        QTimer::singleShot(0, this, [this] { guarded(QString(), [this] { emit FirstRunActivated(); }); });
    }
    BringPreviewToFront();
    // The tree follows the project viewer's height, which follows the window's: it needs no
    // maximum of its own.
}

void TMainWindowLifeCycle::OpenHelp() { OpenHelpContents(); }

bool TMainWindowLifeCycle::FormKeyDown(const QKeyEvent &Event)
{
    if (Event.key() == Qt::Key_F1) {
        guarded(QString(), [this] { OpenHelp(); });
        return true;
    }
    if (!FInspector || !FInspector->isVisible())
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && (FInspector->isAncestorOf(focus) || qobject_cast<QAbstractItemView *>(focus)))
        return false;
    return FInspector->KeyDown(Event);
}

bool TMainWindowLifeCycle::BringPreviewToFront()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), "qorv::ReportPreviewDialog") == 0) {
            window->raise();
            window->activateWindow();
            return true;
        }
    }
    return false;
}

void TMainWindowLifeCycle::ReportSaveFailure(const QString &Text)
{
    // Nothing is lost silently: the window still shows, so the user sees it in a box.
    if (IPrompter *prompter = Prompter())
        prompter->Error(MessageCaption(), Text);
    else
        std::cerr << Text.toStdString() << std::endl;
}

void TMainWindowLifeCycle::SaveOpenPanelsHere()
{
    for (TPanelBase *panel : FView.Panels().PanelsToSave()) {
        bool saved = false;
        try {
            saved = panel->Save();
        } catch (const std::exception &) {
            saved = false;
        }
        if (!saved)
            ReportSaveFailure(TranslateText(QStringLiteral("Cannot save panel ")) + panel->GetPanelName());
    }
}

void TMainWindowLifeCycle::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    SaveFormPlacement(&FWindow, 0);
    if (FContext.Project())
        FContext.AddActivity(FContext.LoggedOnName(), QStringLiteral("Exiting Application"));
    // Each step goes on when the one before failed, so that everything is freed; each failure is said.
    const auto step = [this](const std::function<void()> &Work) {
        try {
            Work();
        } catch (const std::exception &e) {
            ReportSaveFailure(QString::fromUtf8(e.what()));
        }
    };
    // What is still being typed is kept like every other edit.
    step([&] {
        if (FInspector)
            FInspector->CommitEditors();
    });
    FView.TreeModel()->Clear();
    // A user who may not change the project changed nothing: nothing is written, nothing said.
    TPropProject *project = ShownProject(FView, FContext);
    const bool maySave = project && project->MaySave();
    // The close saved the project document with the panels (or the user left it unsaved): it is
    // not written again.
    step([&] {
        if (FSavedBeforeClosing || !maySave || !project->IsOpen() || project->Save())
            return;
        const QString reason = project->SaveError();
        ReportSaveFailure(TranslateText(QStringLiteral("Cannot save project "))
                          + project->GetProjectProperty(QStringLiteral("ItemName"))
                          + (reason.isEmpty() ? QString() : u'\n' + reason));
    });
    step([&] {
        // The close saved the panels (or the user left them unsaved): they are not written again.
        if (FSavedBeforeClosing)
            return;
        if (IProjectLeaving *leaving = FView.Leaving())
            leaving->LeaveOpenPanels();
        else if (maySave)
            SaveOpenPanelsHere();
    });
    // The inspector and the windows on the panels let go of them as they go.
    step([&] { FView.Panels().FreeAllPanels(); });
    step([&] {
        if (IProjectLeaving *leaving = FView.Leaving())
            leaving->LeaveProjectView();
    });
    step([&] {
        if (FInspector) {
            FInspector->Inspect(nullptr);
            FInspector->hide();
        }
    });
}

void TMainWindowLifeCycle::EndProgram()
{
    // A window left on show would keep the event loop alive once the main window has gone; hidden
    // ones do not count, and main quits the loop on Ended whatever is left.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &FWindow && window->isVisible())
            window->close();
    emit Ended();
}

} // namespace qorv

#include "moc_MainWindowLifeCycle.cpp"
