#include "ui/windows/FormQORV.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/MainMessageBus.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainWindowTraining.h"

namespace qorv {

TFormQORV::TFormQORV(std::optional<quint8> Edition, QWidget *parent)
    : QMainWindow(parent), FBus(new MainMessageBus(this))
{
    setWindowTitle(QStringLiteral("Quorvane Configuration Utility"));
    resize(1024, 720);

    try {
        EditionCode = Edition ? *Edition : EditionFromProgramName(QCoreApplication::arguments().value(0));
        FRegIniObj = std::make_unique<TRegIniObj>();
        RegIniObj = FRegIniObj.get();
        // The pass phrase is a setting: keyed again now that the settings can be read.
        InitStringCipher();
        HelpTopicFolder.clear();
        // Dates are written with "/" by the US-format helpers whatever the user's settings; nothing
        // to set here.
        // The catalogue was started before the window (CreateTovraFiles): its folder is the one.
        if (!TovraFiles)
            throw Exception(QStringLiteral("The file-name catalogue has not been started"));
        TTovraFiles *files = TovraFiles;
        AppFolder = files->AppDir();
        const quint32 stamp = ExecutableFileStamp();
        WriteStartupFilesA(AppFolder, stamp);
        // Per-panel file names exist from here on.
        files->SetProject(&FProject);
        // The device database's files, after the session manager and before the device database.
        WriteStartupFilesB(AppFolder, EditionCode, stamp);
        CreateInspector();
        CreateTraining();
        FProjectView = std::make_unique<TMainWindowProject>(*this, FInspector);
    } catch (...) {
        Unpublish();
        throw;
    }
}

void TFormQORV::CreateInspector()
{
    // The inspector fills the client area; its messages wait until its edit has ended.
    FInspector = new TFormObjectInspector(RegIniObj->ReadHelpLinks(), this);
    setCentralWidget(FInspector);
    FInspector->SetErrorHandler([this](QWidget *, const QString &Text) { ShowPanelMessageLater(Text); });
    FBus->RefreshInspector = [this] { FInspector->Refresh(); };
    InstallHelpViewer();
}

void TFormQORV::CreateTraining()
{
    QMenu *help = menuBar()->findChild<QMenu *>(QStringLiteral("mnuHelp"));
    if (!help) {
        help = menuBar()->addMenu(TranslateText(QStringLiteral("&Help")));
        help->setObjectName(QStringLiteral("mnuHelp"));
    }
    FTraining = std::make_unique<TMainWindowTraining>(*this, FProject, FInspector, help);
}

void TFormQORV::ShowPanelMessageLater(const QString &Text) { FBus->ShowPanelMessageLater(Text); }
void TFormQORV::ShowStoredMessageLater(const QString &Text) { FBus->ShowStoredMessageLater(Text); }
void TFormQORV::ShowMessageLater(const QString &Text) { FBus->ShowMessageLater(Text); }
void TFormQORV::RefreshInspectorLater() { FBus->RefreshInspectorLater(); }

TFormQORV::~TFormQORV()
{
    Unpublish();
}

void TFormQORV::Unpublish()
{
    if (TovraFiles && TovraFiles->Project() == &FProject)
        TovraFiles->SetProject(nullptr);
    if (RegIniObj == FRegIniObj.get())
        RegIniObj = nullptr;
}

} // namespace qorv
