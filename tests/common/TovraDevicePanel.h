#pragma once
// An addressable panel for the device and internal-point records: two loops, the built-in device
// database (read from the built-in folder) loaded as the process-wide instance (put back
// when the panel goes), and devices made from the database's prototypes.
#include "TovraImagePanel.h"
#include "foundation/BuiltinFiles.h"
#include "panels/DefaultDevices.h"

#include <memory>

namespace qorv::test {

class TTovraDevicePanel : public TTovraImagePanel
{
public:
    explicit TTovraDevicePanel(const QString &DatabaseVersion = QStringLiteral("16"), quint8 Edition = 4,
                               TPanelType Model = TPanelType::TarnE)
        : TTovraImagePanel(Model, DatabaseVersion), FSavedDatabase(DefaultDevices)
    {
        EditionCode = Edition;
        FDatabase.SetFamily(Edition);
        FDatabase.LoadDatabase();
        DefaultDevices = &FDatabase;
        Panel().Panel().SetNumber_of_Loops(TNumLoop::nl2);
    }
    ~TTovraDevicePanel()
    {
        // The devices go before the database they were copied from.
        Panel().Devices().ClearAllDevices();
        DefaultDevices = FSavedDatabase;
    }

    // A device of Model at Address of Loop, its Card_Address the loop.
    TPropDevice &Create(int Loop, int Address, TDeviceModel Model)
    {
        TPropDevice *device = Panel().Devices().CreateDevice({Loop, Address, 1, true, Ord(Model)});
        if (!device)
            throw std::runtime_error("the model has no prototype");
        device->SetCard_Address(Loop);
        return *device;
    }

private:
    TDefaultDevices FDatabase;
    TDefaultDevices *FSavedDatabase;
};

} // namespace qorv::test
