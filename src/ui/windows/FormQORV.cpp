#include "ui/windows/FormQORV.h"

#include <QCoreApplication>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"

namespace qorv {

TFormQORV::TFormQORV(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quorvane Configuration Utility"));
    resize(1024, 720);

    try {
        EditionCode = EditionFromProgramName(QCoreApplication::arguments().value(0));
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
    } catch (...) {
        Unpublish();
        throw;
    }
}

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
