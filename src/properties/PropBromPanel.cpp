/*
 * Configures a panel's settings object and adds a check to two of its setters. The constructor
 * registers limits and captions, fills the start values and ends by fixing the row order. Later, a
 * change of either mode is stored and then validated by name, while the other added properties use
 * generated accessors.
 */
#include "properties/PropBromPanel.h"

#include "properties/PropConvSupport.h"
#include "properties/TextFormat.h"

namespace qorv {

TPropBromPanel::TPropBromPanel(const TPropClass &cls) : TPropPanel(cls)
{
    FHelpFolder = QStringLiteral("Kelm_PLUS\\");
    FHelpTopicPrefix = QStringLiteral("Panel_");

    SetFixedLength(*this, "Passcode", 4, Tx("Access code must be 4 digits long"));
    SetDigitsOnly("Passcode");
    HideProperty("Dialer_Model");
    HideProperty("Auto_Signal_Silence");

    SetRange(*this, "AC_Fail_Delay", 0, 15, "AC Fail Delay value must be between %d and %d");
    FAC_Fail_Delay = 3;
    FPanel_Operating_Mode = TPanelOperatingMode::FACP;
    FEnable_Passcode = TNoYes::No;
    // Takes over the caption of the inherited Auto_Signal_Silence, which is hidden above so that
    // the two do not appear side by side.
    SetPropCaption("Auto_NAC_Silence", Tx("Auto Signal Silence"));
    SetRange(*this, "Auto_NAC_Silence", 0, 30, "Auto Signal Silence value must be between %d and %d");
    FAuto_NAC_Silence = 0;
    FHolvo_Mode = THolvoCommonMode::Common_Alarm;

    SetEnumCaption("WaterFlow_Delay", "wd0", FormatText(Tx("%d Second"), {0}));
    const QString seconds = Tx("%d Seconds");
    // Value n stands for 5 * n seconds: n = 1 gives 5 and n = 2 gives 10. This holds only while
    // the enumeration runs in steps of five from wd0; wd0 has its own singular text above.
    for (int n = 1; n <= int(TppWaterFlowDelay::wd150); ++n)
        SetEnumCaption("WaterFlow_Delay", EnumName(TppWaterFlowDelay(n)), FormatText(seconds, {5 * n}));
    FWaterFlow_Delay = TppWaterFlowDelay::wd0;

    SetEnumCaption("Disable_Lockout", "loNone", Tx("None"));
    SetEnumCaption("Disable_Lockout", "loAll", Tx("All"));
    SetEnumCaption("Disable_Lockout", "loIDC_NAC", Tx("IDC/NAC"));
    SetEnumCaption("Disable_Lockout", "loRemote_Disconnect", Tx("Remote Disconnect"));
    FDisable_Lockout = TDisableLockOut::loNone;

    // The position in this list is the position in the order. Hidden properties such as
    // Dialer_Model are listed too, so listing a name does not replace hiding it.
    for (const char *name : {"Panel_Name", "Model", "Version", "Dialer_Version", "Revision_Level",
                             "Panel_Operating_Mode", "Marketplace", "Daylight_Saving_Time", "Auto_Signal_Silence",
                             "Start_Date", "Last_Modified", "Enable_Passcode", "Passcode", "Reset_Inhibit",
                             "Dialer_Model", "AC_Fail_Delay", "Auto_NAC_Silence", "Holvo_Mode", "WaterFlow_Delay",
                             "Disable_Lockout"})
        AddPropertyOrder(name);
    // Comes after the loop so that the rebuilt list takes in the complete order.
    RebuildPropertyList();
}

// The two modes change what the other settings may hold: the owner's check runs on every change, also
// while validation after each change is off.
TPanelOperatingMode TPropBromPanel::Panel_Operating_Mode()
{
    return Read(FPanel_Operating_Mode, QStringLiteral("Panel_Operating_Mode"));
}

void TPropBromPanel::SetPanel_Operating_Mode(TPanelOperatingMode value)
{
    // Store comes first so that the check sees the new mode.
    Store(FPanel_Operating_Mode, value, QStringLiteral("Panel_Operating_Mode"));
    Validate(QStringLiteral("Panel_Operating_Mode"));
}

THolvoCommonMode TPropBromPanel::Holvo_Mode()
{
    return Read(FHolvo_Mode, QStringLiteral("Holvo_Mode"));
}

void TPropBromPanel::SetHolvo_Mode(THolvoCommonMode value)
{
    Store(FHolvo_Mode, value, QStringLiteral("Holvo_Mode"));
    Validate(QStringLiteral("Holvo_Mode"));
}

} // namespace qorv
