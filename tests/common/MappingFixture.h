#pragma once
// A project panel of two loops made from the built-in device database, and beside it the panel's
// loop-mapping copy (the devices a mapping upload read), loaded from a new document of its own.
#include "TovraDevicePanel.h"

#include <gtest/gtest.h>

namespace qorv::test {

class MappingFixture : public ::testing::Test
{
protected:
    MappingFixture()
    {
        const QString path = Project.Files().PanelXmlPath(QStringLiteral("COPY"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("COPY"), EnumName(TPanelType::TarnE))) < 0)
            throw std::runtime_error("cannot write the copy's document");
        file.close();
        Copy = CreateTovraPanel(TPanelType::TarnE);
        if (!Copy->LoadFromFile(path))
            throw std::runtime_error("cannot load the copy's document");
        Copy->CreateProperties();
        Copy->Panel().SetNumber_of_Loops(TNumLoop::nl2);
    }
    ~MappingFixture() override { Copy->Devices().ClearAllDevices(); }

    TTovraPanel &Panel() { return Project.Panel(); }
    TPropDevice &Detector(int Loop, int Address) { return Project.Create(Loop, Address, TDeviceModel::Wexo_M01); }
    TPropDevice &Module(int Loop, int Address) { return Project.Create(Loop, Address, TDeviceModel::Wexo_M09); }
    TPropDevice &CopyDevice(int Loop, int Address, TDeviceModel Model = TDeviceModel::Wexo_M01)
    {
        TPropDevice *device = Copy->Devices().CreateDevice({Loop, Address, 1, true, Ord(Model)});
        if (!device)
            throw std::runtime_error("the model has no prototype");
        return *device;
    }

    TTovraDevicePanel Project;
    std::unique_ptr<TTovraPanel> Copy;
};

} // namespace qorv::test
