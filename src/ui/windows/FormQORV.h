#pragma once
// The main window.
#include <QMainWindow>

#include <memory>
#include <optional>

#include "foundation/TovraFiles.h"

namespace qorv {

class MainMessageBus;
class TMainWindowProject;
class TMainWindowTraining;
class TFormObjectInspector;
class TRegIniObj;

class TFormQORV : public QMainWindow
{
    Q_OBJECT
public:
    // Runs the start-up: edition, settings, string cipher, application folder, the folders and the
    // report transforms, the project object, then the addressable editions' fixed files. Expects the
    // catalogue (CreateTovraFiles) to exist. Throws qorv::Exception when a start-up step fails.
    // Edition: the edition code; none takes it from the name the program was started under.
    explicit TFormQORV(std::optional<quint8> Edition = std::nullopt, QWidget *parent = nullptr);
    ~TFormQORV() override;

    // The window's messages and deferred texts.
    MainMessageBus &Bus() const { return *FBus; }
    TFormObjectInspector *Inspector() const { return FInspector; }
    // Training: the hidden Help menu items, the training controller, the front handlers.
    TMainWindowTraining &Training() const { return *FTraining; }
    // The project tree, node views, panel activation and the panel front replicas.
    TMainWindowProject &ProjectView() const { return *FProjectView; }

    // Deferred texts (the inspector's and the panels' message callback is ShowPanelMessageLater).
    void ShowPanelMessageLater(const QString &Text);
    void ShowStoredMessageLater(const QString &Text);
    void ShowMessageLater(const QString &Text);
    void RefreshInspectorLater();

private:
    void CreateInspector();
    void CreateTraining();
    // Withdraws the process-wide pointers to what this window owns.
    void Unpublish();

    std::unique_ptr<TRegIniObj> FRegIniObj;
    MainMessageBus *FBus;
    TFormObjectInspector *FInspector = nullptr;
    // Stands in for the project object until the projects subsystem provides it.
    TProjectFolder FProject;
    std::unique_ptr<TMainWindowTraining> FTraining;
    std::unique_ptr<TMainWindowProject> FProjectView;
};

} // namespace qorv
