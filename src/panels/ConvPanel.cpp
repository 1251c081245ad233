/*
 * Builds the property objects of a first-family panel and moves their values to and from its XML
 * document. The Create methods make the objects and bind each to a pair of handlers: a Changed
 * handler that writes a value and a GetValue handler that reads it. A handler finds the element
 * for its object, then hands it with a table from ConvTables to the mapping helpers, which turn
 * the property name into an attribute. The dialer, timing and account objects follow the current
 * dialer model, while their Brom twins address the BromDialer section by fixed path. The model
 * classes at the end of the creation part differ in the zones and NACs they build.
 */
#include "panels/ConvPanel.h"

#include "panels/ConvTables.h"

namespace qorv {

TConvPanel::TConvPanel()
    : TConvFamilyPanel({TReportKind::ConvPanel, TReportKind::ConvDiff, false, true, false})
{
}

TConvPanel::~TConvPanel() = default;

// Asks the settings object once CreatePanelProperties has made it and reads the root attribute
// before that, so handlers can run while the panel is still being built. Case is ignored, so
// "bromdact" also matches; any other text, an empty one included, selects the first-family
// section.
bool TConvPanel::IsBromDialerModel() const
{
    const QString model = FPanel ? FPanel->GetPropText(QStringLiteral("Dialer_Model")) : Root().GetText("Dialer_Model");
    return model.compare(QLatin1String("BromDACT"), Qt::CaseInsensitive) == 0;
}

XmlElement TConvPanel::DialerSection() const
{
    // Resolved again on each call, so a change of Dialer_Model redirects the next read or write
    // without rebuilding the dialer objects.
    return Root().Child(IsBromDialerModel() ? "BromDialer" : "Dialer");
}

// ---- Creation ----

void TConvPanel::CreateProperties()
{
    // CreateIDCZones is pure virtual in this class and answered by the model classes, so this
    // sequence must run on a fully constructed panel. During construction a virtual call would not
    // reach the model's override.
    TPanelBase::CreateProperties();
    CreatePanelProperties();
    CreateIDCZones();
    CreateSystemEvents();
    CreateIDCEvents();
    CreateNACEvents();
    CreateRestoreEvents();
    CreateRemoteModule();
}

void TConvPanel::CreateAccounts()
{
    TPanelBase::CreateAccounts();
    // Emptied first, so that a second call leaves two accounts and not four.
    FBromAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        // n is both the number in the object's name and the index its handlers receive.
        // Brom_Account_1 gets index 1 and stands at position 0 of the list, where BromAccountAt(1)
        // finds it.
        auto account = std::make_unique<TPropConvBromDialerAccount>();
        // The member pointers name TPanelBase, but the methods are virtual, so the calls arrive in
        // the overrides of this class.
        BindIndexed(*account, n, QStringLiteral("Brom_Account_%1").arg(n), &TPanelBase::BromAccountChanged,
                    &TPanelBase::BromAccountGetValue);
        FBromAccounts.push_back(std::move(account));
    }
}

void TConvPanel::CreateDialerConfig()
{
    TPanelBase::CreateDialerConfig();
    FBromDialerConfig = std::make_unique<TPropConvBromDialerConfig>();
    // Unlike the dialer and account handlers, this pair is first declared in TConvPanel, so the
    // pointers must name this class.
    BindPair(*FBromDialerConfig, &TConvPanel::BromDialerConfigChanged, &TConvPanel::BromDialerConfigGetValue);
    FBromDialerConfig->SetName(QStringLiteral("Brom_Dialer_Advanced_Configuration"));
}

void TConvPanel::CreateDialer()
{
    TPanelBase::CreateDialer();
    FBromDialer = std::make_unique<TPropConvBromDialer>();
    BindPair(*FBromDialer, &TPanelBase::BromDialerChanged, &TPanelBase::BromDialerGetValue);
    // Addr_Transmission_Test_Frequency reaches the same attribute as Transmission_Test_Frequency,
    // and Addr_AC_Fail_Delay the same one as Conv_Brom_AC_Fail_Delay, so showing them would offer
    // one value twice. Plain AC_Fail_Delay has no row in the BromDialer table and could be neither
    // read nor written here.
    for (const char *name : {"Addr_Transmission_Test_Frequency", "Addr_AC_Fail_Delay", "AC_Fail_Delay"})
        FBromDialer->HideProperty(name);
    FBromDialer->SetName(QStringLiteral("Brom_Dialer_Basic_Configuration"));
}

void TConvPanel::CreatePanelProperties()
{
    // From here on IsBromDialerModel asks this object instead of the root attribute.
    FPanel = std::make_unique<TPropPanel>();
    BindPair(*FPanel, &TPanelBase::PanelChanged, &TPanelBase::PanelGetValue);
    FPanel->SetName(QStringLiteral("PANEL"));
}

void TConvPanel::CreateSystemEvents()
{
    // The order of the table ties objects to elements: AC_Failure is first, so it has index 1 and
    // edits the first SystemEvent of Events/System. Reordering the names would attach objects to
    // the wrong elements.
    BuildEvents(FSystemEvents, ConvTables::KelmSystemEvents, "Event_System_", [this](TPropSystemEvent &e) {
        e.OnSystemEventChange = IndexChange(&TConvPanel::SystemEventChanged);
        e.OnSystemEventGetValue = IndexGetValue(&TConvPanel::SystemEventGetValue);
    });
    // Built whatever the current dialer model is, so both sets of events exist side by side and
    // each keeps its own part of the document.
    BuildEvents(FBromSystemEvents, ConvTables::BromSystemEvents, "Brom_Event_System_", [this](TPropBromSystemEvent &e) {
        e.OnSystemEventChange = IndexChange(&TConvPanel::BromSystemEventChanged);
        e.OnSystemEventGetValue = IndexGetValue(&TConvPanel::BromSystemEventGetValue);
    });
}

void TConvPanel::CreateIDCEvents()
{
    BuildEvents(FIDCEvents, ConvTables::KelmIDCEvents, "Event_IDC_", [this](TPropIDCEvent &e) {
        e.OnIndexChange = IndexChange(&TConvPanel::IDCEventChanged);
        e.OnIndexGetValue = IndexGetValue(&TConvPanel::IDCEventGetValue);
    });
    BuildEvents(FBromIDCEvents, ConvTables::BromIDCEvents, "Brom_Event_IDC_", [this](TPropBromIDCEvent &e) {
        e.OnIndexChange = IndexChange(&TConvPanel::BromIDCEventChanged);
        e.OnIndexGetValue = IndexGetValue(&TConvPanel::BromIDCEventGetValue);
    });
}

void TConvPanel::CreateNACEvents()
{
    // A list of one name, because the document holds one NACEvent element for this dialer model.
    // The second-family list below has two names and is addressed by index.
    static constexpr const char *trouble[] = {"Trouble"};
    BuildEvents(FNACEvents, trouble, "Event_NAC_", [this](TPropNACEvent &e) {
        e.OnNACEventChange = IndexChange(&TConvPanel::NACEventChanged);
        e.OnNACEventGetValue = IndexGetValue(&TConvPanel::NACEventGetValue);
    });
    BuildEvents(FBromNACEvents, ConvTables::BromNACEvents, "Brom_Event_NAC_", [this](TPropBromNACEvent &e) {
        e.OnNACEventChange = IndexChange(&TConvPanel::BromNACEventChanged);
        e.OnNACEventGetValue = IndexGetValue(&TConvPanel::BromNACEventGetValue);
    });
}

void TConvPanel::CreateRestoreEvents()
{
    // One object stands for the whole Events/Restore element, so its handlers ignore the index
    // they are given.
    static constexpr const char *restore[] = {"Restore"};
    BuildEvents(FRestoreEvents, restore, "Event_Restore_", [this](TPropRestoreEvent &e) {
        e.OnIndexChange = IndexChange(&TConvPanel::RestoreEventChanged);
        e.OnIndexGetValue = IndexGetValue(&TConvPanel::RestoreEventGetValue);
    });
}

void TPanelKelmA::CreateIDCZones()
{
    // This model has two NACs, so the assignments to a third and fourth NAC are hidden in each
    // zone.
    BuildItems<TPropIDCZone>(FIDCZones, 3, "IDC_Zone_", &TConvPanel::IDCZoneChanged, &TConvPanel::IDCZoneGetValue,
                             [](TPropIDCZone &zone, int) {
        zone.SetAlwaysReadOnly(QStringLiteral("IDC_Class"));
        zone.HideProperty(QStringLiteral("NAC_Zone_3"));
        zone.HideProperty(QStringLiteral("NAC_Zone_4"));
    });
}

void TPanelKelmA::CreateNACZones()
{
    // The objects are of type TPropNAC3Zone but live in the common NAC list, so the shared NAC
    // handlers and the validation loops treat them like those of the other models.
    BuildItems<TPropNAC3Zone>(FNACZones, 2, "NAC_Zone_", &TPanelBase::NACZoneChanged, &TPanelBase::NACZoneGetValue);
}

void TPanelKelmB::CreateIDCZones()
{
    // Here n is the 1-based zone number: zones 1 to 4 keep an editable class and zone 5 alone is
    // made read-only. The NACs are not built here, as the class leaves CreateNACZones to its base.
    BuildItems<TPropIDCZone>(FIDCZones, 5, "IDC_Zone_", &TConvPanel::IDCZoneChanged, &TConvPanel::IDCZoneGetValue,
                             [](TPropIDCZone &zone, int n) {
        zone.HideProperty(QStringLiteral("NAC_Zone_3"));
        zone.HideProperty(QStringLiteral("NAC_Zone_4"));
        if (n == 5)
            zone.SetReadOnly(QStringLiteral("IDC_Class"));
    });
}

void TPanelKelmC::CreateIDCZones()
{
    // No adjustment is passed: the model has four NACs, so each of the properties NAC_Zone_1 to
    // NAC_Zone_4 has a NAC to refer to.
    BuildItems<TPropIDCZone>(FIDCZones, 10, "IDC_Zone_", &TConvPanel::IDCZoneChanged, &TConvPanel::IDCZoneGetValue);
}

void TPanelKelmC::CreateNACZones()
{
    BuildItems<TPropNACZone>(FNACZones, 4, "NAC_Zone_", &TPanelBase::NACZoneChanged, &TPanelBase::NACZoneGetValue);
}

// ---- Lists ----

TPropIDCZone &TConvPanel::IDCZoneAt(int Index) { return ItemAt(FIDCZones, Index, "IDC zone"); }
TPropSystemEvent &TConvPanel::SystemEventAt(int Index) { return ItemAt(FSystemEvents, Index, "System event"); }
TPropIDCEvent &TConvPanel::IDCEventAt(int Index) { return ItemAt(FIDCEvents, Index, "IDC event"); }
TPropNACEvent &TConvPanel::NACEventAt(int Index) { return ItemAt(FNACEvents, Index, "NAC event"); }
TPropRestoreEvent &TConvPanel::RestoreEventAt(int Index) { return ItemAt(FRestoreEvents, Index, "Restore event"); }
TPropBromSystemEvent &TConvPanel::BromSystemEventAt(int Index)
{
    // The label is the same as in SystemEventAt, so it does not tell which of the two event lists
    // was asked.
    return ItemAt(FBromSystemEvents, Index, "System event");
}
TPropBromIDCEvent &TConvPanel::BromIDCEventAt(int Index) { return ItemAt(FBromIDCEvents, Index, "IDC event"); }
TPropBromNACEvent &TConvPanel::BromNACEventAt(int Index) { return ItemAt(FBromNACEvents, Index, "NAC event"); }
TPropConvBromDialerAccount &TConvPanel::BromAccountAt(int Index) { return ItemAt(FBromAccounts, Index, "Account"); }

void TConvPanel::SetIDCZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    // Integer division drops the odd zone: 3 zones give 2, 5 give 4 and 10 stay 10. The zone left
    // over keeps whatever handler it had.
    const int paired = IDCZoneCount() / 2 * 2;
    for (int n = 1; n <= paired; ++n)
        IDCZoneAt(n).OnValidate = Handler;
}

void TConvPanel::SetNACZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    ForEach(FNACZones, [&](TPropNACZone &zone) { zone.OnValidate = Handler; });
}

void TConvPanel::SetValidateOnChange(bool Enabled)
{
    TPanelBase::SetValidateOnChange(Enabled);
    // Takes the common base type, so one function serves the lists of every object type below.
    const auto set = [Enabled](TPropBase &object) { object.SetValidateOnChange(Enabled); };
    ForEach(FBromAccounts, set);
    // The single objects are null until their Create method has run, so they need a test; a list
    // not yet filled is just empty.
    if (FBromDialer)
        set(*FBromDialer);
    if (FBromDialerConfig)
        set(*FBromDialerConfig);
    ForEach(FIDCEvents, set);
    ForEach(FBromIDCEvents, set);
    ForEach(FNACEvents, set);
    ForEach(FBromNACEvents, set);
    if (FRemoteModule)
        set(*FRemoteModule);
    ForEach(FRestoreEvents, set);
    ForEach(FSystemEvents, set);
    ForEach(FBromSystemEvents, set);
    // The model's own zones and NACs; the panel settings keep their flag.
    ForEach(FIDCZones, set);
    ForEach(FNACZones, set);
}

// ---- Files ----

XmlElement TConvPanel::LoadDocument(const QString &FileName)
{
    return IConvPanel::LoadConvPanel(FileName);
}

bool TConvPanel::LoadStatus(const QString &FileName)
{
    // The names are copied after the load so that they land in the newly loaded status document.
    // This happens whatever the load returned, and the caller still receives that result.
    const bool result = TPanelBase::LoadStatus(FileName);
    CopyNamesToStatus(true);
    return result;
}

// ---- Handlers ----

bool TConvPanel::PanelChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // Writing and reading use the same table, so a value is stored and shown in one form. A change
    // of Dialer_Model passes through here too and thereby moves the dialer objects to the other
    // section.
    return WriteMapped(Root(), ConvTables::KelmPanel, Name, Text);
}

void TConvPanel::PanelGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root(), ConvTables::KelmPanel, Name, Text);
}

bool TConvPanel::DialerConfigChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // The section and its child must follow the same answer: Dialer goes with
    // AdvancedConfiguration and BromDialer with BromAdvancedConfiguration. One table serves both,
    // as their attributes have the same names.
    const bool brom = IsBromDialerModel();
    return WriteMapped(DialerSection().Child(brom ? "BromAdvancedConfiguration" : "AdvancedConfiguration"),
                       ConvTables::DialerConfig, Name, Text);
}

void TConvPanel::DialerConfigGetValue(TPropBase *, const QString &Name, QString &Text)
{
    const bool brom = IsBromDialerModel();
    ReadMapped(DialerSection().Child(brom ? "BromAdvancedConfiguration" : "AdvancedConfiguration"),
               ConvTables::DialerConfig, Name, Text);
}

bool TConvPanel::BromDialerConfigChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // The path is fixed and the dialer model is not asked, so this object edits the second section
    // even while the other is in use. The null item name and index 0 mean that the path itself is
    // the element. With the BromDACT model, DialerConfigChanged writes to this same element.
    return WriteItem("BromDialer/BromAdvancedConfiguration", nullptr, 0, ConvTables::DialerConfig, Name, Text);
}

void TConvPanel::BromDialerConfigGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadItem("BromDialer/BromAdvancedConfiguration", nullptr, 0, ConvTables::DialerConfig, Name, Text);
}

bool TConvPanel::DialerChanged(TPropBase *, const QString &Name, const QString &Text)
{
    const bool brom = IsBromDialerModel();
    // The two tables are arrays of different length. Converting one to TAttributeTable gives the
    // choice a common type; without it both would decay to bare pointers and lose their lengths.
    return WriteMapped(DialerSection(), brom ? TAttributeTable(ConvTables::BromDialer) : ConvTables::KelmDialer,
                       Name, Text);
}

void TConvPanel::DialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    const bool brom = IsBromDialerModel();
    ReadMapped(DialerSection(), brom ? TAttributeTable(ConvTables::BromDialer) : ConvTables::KelmDialer, Name, Text);
}

bool TConvPanel::BromDialerChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return WriteItem("BromDialer", nullptr, 0, ConvTables::BromDialer, Name, Text);
}

void TConvPanel::BromDialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadItem("BromDialer", nullptr, 0, ConvTables::BromDialer, Name, Text);
}

bool TConvPanel::AccountChanged(int Index, const QString &Name, const QString &Text)
{
    const bool brom = IsBromDialerModel();
    // The list and its items are named differently in the two sections, so both names depend on
    // the model: Dialer/Accounts/Account or BromDialer/BromAccounts/BromAccount. The index then
    // picks the item.
    const XmlElement list = DialerSection().Child(brom ? "BromAccounts" : "Accounts");
    return WriteMapped(ItemOf(list, brom ? "BromAccount" : "Account", Index), ConvTables::Account, Name, Text);
}

void TConvPanel::AccountGetValue(int Index, const QString &Name, QString &Text)
{
    const bool brom = IsBromDialerModel();
    const XmlElement list = DialerSection().Child(brom ? "BromAccounts" : "Accounts");
    ReadMapped(ItemOf(list, brom ? "BromAccount" : "Account", Index), ConvTables::Account, Name, Text);
}

// The indexed objects: the item at their position.
QORV_CONV_ITEM_HANDLERS(TConvPanel, BromAccount, "BromDialer/BromAccounts", "BromAccount", Account)
QORV_CONV_ITEM_HANDLERS(TConvPanel, IDCZone, "IDCZones", "IDCZone", KelmIDCZone)
QORV_CONV_ITEM_HANDLERS(TConvPanel, NACZone, "NACZones", "NACZone", KelmNACZone)
QORV_CONV_ITEM_HANDLERS(TConvPanel, SystemEvent, "Events/System", "SystemEvent", KelmEvent)
QORV_CONV_ITEM_HANDLERS(TConvPanel, IDCEvent, "Events/IDC", "IDCEvent", KelmEvent)
QORV_CONV_ITEM_HANDLERS(TConvPanel, BromSystemEvent, "Events/BromSystem", "BromSystemEvent", BromEvent)
QORV_CONV_ITEM_HANDLERS(TConvPanel, BromIDCEvent, "Events/BromIDC", "BromIDCEvent", BromEvent)
QORV_CONV_ITEM_HANDLERS(TConvPanel, BromNACEvent, "Events/BromNAC", "BromNACEvent", BromEvent)

// The one NACEvent element serves the NAC event whatever its index.
bool TConvPanel::NACEventChanged(int, const QString &Name, const QString &Text)
{
    return WriteItem("Events/NAC/NACEvent", nullptr, 0, ConvTables::KelmEvent, Name, Text);
}

void TConvPanel::NACEventGetValue(int, const QString &Name, QString &Text)
{
    ReadItem("Events/NAC/NACEvent", nullptr, 0, ConvTables::KelmEvent, Name, Text);
}

bool TConvPanel::RestoreEventChanged(int, const QString &Name, const QString &Text)
{
    // The attributes sit on Events/Restore itself, so there is no item to pick. Event has no row
    // in this table, which leaves the name handled on reading but not on writing.
    return WriteItem("Events/Restore", nullptr, 0, ConvTables::RestoreEvent, Name, Text);
}

void TConvPanel::RestoreEventGetValue(int, const QString &Name, QString &Text)
{
    const XmlElement restore = ElementAt("Events/Restore");
    // The event's name is not stored in an attribute: the element's own tag, Restore, supplies it.
    if (Name == QLatin1String("Event"))
        Text = restore.NodeName();
    else
        ReadMapped(restore, ConvTables::RestoreEvent, Name, Text);
}

} // namespace qorv
