#pragma once
// The project's panel and its loop-mapping copy (MappingFixture) with helpers that make the copy's
// devices look as a mapping upload leaves them, a recording host and a fake session for the loop map
// window.
#include "MappingFixture.h"
#include "diagnostics/windows/MapServices.h"
#include "foundation/Common.h"

#include <QCoreApplication>

namespace qorv::test {

class TFakeMapSession : public IMapSession
{
public:
    int DeclinedHolds = 0;
    QStringList Lines;
    int Uploads = 0;
    // Refusing, the session never calls the completion (the panel is still mapping).
    bool Refuse = false;
    // What the upload does to the copy before it completes.
    std::function<void()> OnUpload;

    void UploadMapping(TTovraPanel &, TTovraPanel &, std::function<void()> Done) override
    {
        ++Uploads;
        if (Refuse)
            return;
        if (OnUpload)
            OnUpload();
        Done();
    }
    void HoldConnectDeclined(bool Hold) override { DeclinedHolds += Hold ? 1 : -1; }
    void AddCommStatusLine(const QString &Text) override { Lines << Text; }
};

class MapWindowFixture : public MappingFixture
{
protected:
    MapWindowFixture() { EditionCode = 4; }
    ~MapWindowFixture() override { EditionCode = 4; }

    // A device of the copy as the upload stores it: communicating, mapped, with its short address.
    TPropDevice &Reported(int Loop, int Address, TDeviceModel Model = TDeviceModel::Wexo_M01, int ShortAddress = 0)
    {
        TPropDevice &device = CopyDevice(Loop, Address, Model);
        device.SetCard_Address(Loop);
        device.SetCommunicating(true);
        device.SetMapped(true);
        device.SetShort_Address(ShortAddress ? ShortAddress : Address);
        return device;
    }
    // The project's device of the same model at the same address.
    TPropDevice &Configured(int Loop, int Address, TDeviceModel Model = TDeviceModel::Wexo_M01)
    {
        return Project.Create(Loop, Address, Model);
    }

    TMapHostStandIn Host;
    TFakeMapSession Session;
};

} // namespace qorv::test
