#pragma once
// The main window.
#include <QMainWindow>

#include <memory>

#include "foundation/TovraFiles.h"

namespace qorv {

class TRegIniObj;

class TFormQORV : public QMainWindow
{
    Q_OBJECT
public:
    // Runs the start-up: edition, settings, string cipher, application folder, the folders and the
    // report transforms, the project object, then the addressable editions' fixed files. Expects the
    // catalogue (CreateTovraFiles) to exist. Throws qorv::Exception when a start-up step fails.
    explicit TFormQORV(QWidget *parent = nullptr);
    ~TFormQORV() override;

private:
    // Withdraws the process-wide pointers to what this window owns.
    void Unpublish();

    std::unique_ptr<TRegIniObj> FRegIniObj;
    // Stands in for the project object until the projects subsystem provides it.
    TProjectFolder FProject;
};

} // namespace qorv
