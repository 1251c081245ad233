#pragma once
// An addressable panel with the built-in device database (plus the Wexo_M78 zone-interface output
// and input models, which the built-in tables do not offer), a scripted prompter and the loop
// device window's rules over it.
#include "ScopedBuiltinFolder.h"
#include "TovraDevicePanel.h"

#include "projects/ProjectUser.h"
#include "ui/ScriptedPrompter.h"
#include "ui/loopdevices/DeviceChangeRules.h"
#include "ui/loopdevices/LoopDevicePlacement.h"

#include <memory>

namespace qorv::test {

// Adds the zone-interface rows to the models table of the built-in folder and reloads it.
inline void AddZoneInterfaceModels(const TScopedBuiltinFolder &Builtin)
{
    QFile models(Builtin.Path(QStringLiteral("devicedb/tblModels.XML")));
    models.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!models.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open the models table");
    QByteArray text = models.readAll();
    for (const char *row : {R"(<Model ModelID="78" PanelModelID="78" SlideSwitch="0" Brand="2" Name="M78" Detector="0" NumberAddresses="1" FamilyType="12" HardwareType="0" ModelName="Wexo_M78_OPT_MODEL" />)",
                            R"(<Model ModelID="85" PanelModelID="85" SlideSwitch="0" Brand="2" Name="M78I" Detector="0" NumberAddresses="1" FamilyType="12" HardwareType="0" ModelName="Wexo_M78_IPT_MODEL" />)"})
        text.replace("</Models>", QByteArray("  ") + row + "\r\n</Models>");
    models.resize(0);
    models.write(text);
    models.close();
    DefaultDevices->LoadDatabase();
}

class LoopDeviceFixture
{
public:
    explicit LoopDeviceFixture(TPanelType Model = TPanelType::TarnE, TAuthority Level = TAuthority::Editor,
                               quint8 Edition = 4)
        : Db(QStringLiteral("16"), Edition, Model), User(Level), FSaved(Prompter())
    {
        AddZoneInterfaceModels(Builtin);
        SetPrompter(&Prompts);
        Tabs = std::make_unique<TLoopDeviceTabs>(Db.Panel());
        Placement = std::make_unique<TLoopDevicePlacement>(Db.Panel(), *DefaultDevices, *Tabs, Selection, &User);
        Rules = std::make_unique<TDeviceChangeRules>(Db.Panel(), *DefaultDevices, &User);
        QObject::connect(Placement.get(), &TLoopDevicePlacement::DeviceCreated,
                         [this](TPropDevice &Device) { Rules->Attach(Device); });
    }
    ~LoopDeviceFixture() { SetPrompter(FSaved); }

    TPropDevice *At(int Address, int Loop = 1) { return Db.Panel().Devices().DeviceByAddress(Loop, Address); }
    TPropDevice *Add(int Address, TDeviceModel Model, int Quantity = 1)
    {
        Placement->SetQuantityText(QString::number(Quantity));
        int selected = 0;
        return Placement->AddFromList(Address, Ord(Model), selected);
    }

    // Before the database, which it holds the tables of.
    TScopedBuiltinFolder Builtin;
    TTovraDevicePanel Db;
    TProjectUserStandIn User;
    TScriptedPrompter Prompts;
    TLoopSelection Selection;
    std::unique_ptr<TLoopDeviceTabs> Tabs;
    std::unique_ptr<TLoopDevicePlacement> Placement;
    std::unique_ptr<TDeviceChangeRules> Rules;

private:
    IPrompter *FSaved;
};

} // namespace qorv::test
