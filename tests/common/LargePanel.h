#pragma once
// An addressable panel grown to the size users wait on: its document filled with devices on each
// loop (the first half of each loop a detector model, the rest a module), copied over the read,
// mapping and diagnostics copies. The panel is one of the current project's, already on disk.
#include <QFile>
#include <QString>

#include <memory>

#include "foundation/TovraFiles.h"
#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"

namespace qorv::test {

// Empty when all went well, else what failed.
inline QString WriteLargePanel(const QString &Name, int Loops = 2, int DevicesPerLoop = 250)
{
    TTovraFiles &files = StartedTovraFiles();
    std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(TPanelType::RuvoB);
    if (!panel || !panel->LoadFromFile(files.PanelXmlPath(Name)))
        return QStringLiteral("cannot load the new panel document");
    panel->CreateProperties();
    panel->Panel().SetNumber_of_Loops(Loops == 1 ? TNumLoop::nl1 : TNumLoop::nl2);
    for (int loop = 1; loop <= Loops; ++loop)
        for (int address = 1; address <= DevicesPerLoop; ++address) {
            const TDeviceModel model = address <= DevicesPerLoop / 2 ? TDeviceModel::Wexo_M01 : TDeviceModel::Wexo_M09;
            TPropDevice *device = panel->Devices().CreateDevice({loop, address, 1, true, Ord(model)});
            if (!device)
                return QStringLiteral("the device database has no prototype");
            device->SetCard_Address(loop);
        }
    if (!panel->Save())
        return QStringLiteral("cannot save the panel document");
    for (const QString &copy : {files.PanelActualPath(Name), files.PanelMappingCopyPath(Name), files.PanelDiagnosticsCopyPath(Name)})
        if ((QFile::exists(copy) && !QFile::remove(copy)) || !QFile::copy(files.PanelXmlPath(Name), copy))
            return QStringLiteral("cannot copy the panel document to ") + copy;
    return {};
}

} // namespace qorv::test
