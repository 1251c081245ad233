/*
 * Builds the property objects that edit a panel's XML document and ties them to their place in it.
 * An object hands its Changed handler a property name and a text; the handler finds the element by
 * path and position, and a ConvTables table turns the name into an attribute. GetValue takes the
 * same way back. The 1-based index given to an object when it is built is also the position of its
 * element, so building order decides what gets edited. The size classes differ only in their zone
 * and NAC lists. A document must be loaded before a handler runs, because Root() throws without
 * one.
 */
#include "panels/BromPanel.h"

#include "panels/ConvTables.h"

namespace qorv {

// The three flags follow the order of TFamily: the status report shows the waiting notice, the
// difference report does not, and a failed load is shown as a message.
TBromPanel::TBromPanel() : TConvFamilyPanel({TReportKind::BromPanel, TReportKind::BromDiff, true, false, true}) {}

TBromPanel::~TBromPanel() = default;

XmlElement TBromPanel::LoadDocument(const QString &FileName)
{
    return IBromPanel::LoadBromPanel(FileName);
}

bool TBromPanel::LoadStatus(const QString &FileName)
{
    const bool result = TPanelBase::LoadStatus(FileName);
    // Must follow the base load, which provides the status document the names go into. It also
    // reads the panel document through Root(), so it throws while no panel is loaded.
    CopyNamesToStatus(false);
    return result;
}

// ---- Creation ----

void TBromPanel::CreateProperties()
{
    TPanelBase::CreateProperties();
    CreatePanelProperties();
    // The size class decides how many zones this makes, and the loop below needs them. The loop
    // pairs 1 with 2, 3 with 4 and so on, and stops before a zone without a partner: with 5 zones
    // z takes 1 and 3, so zone 5 is never looked at and IDCZoneAt(z + 1) stays within the list.
    CreateIDCZones();
    CreateSystemEvents();
    CreateIDCEvents();
    CreateNACEvents();
    CreateRemoteModule();
    // Checked once here; later changes are the main window's validate handler's business.
    for (int z = 1; z < IDCZoneCount(); z += 2)
        if (IDCZoneAt(z).Zone_Type() == TBromZoneType::ppCross_Zone_Alarm)
            IDCZoneAt(z + 1).SetAllReadOnly();
}

void TBromPanel::CreateAccounts()
{
    FAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto account = std::make_unique<TPropBromAccount>();
        // A pointer to a virtual member calls the override of the actual object, so naming
        // TPanelBase::AccountChanged here still reaches the handler defined for TBromPanel below.
        BindIndexed(*account, n, QStringLiteral("Brom_Account_%1").arg(n), &TPanelBase::AccountChanged,
                    &TPanelBase::AccountGetValue);
        FAccounts.push_back(std::move(account));
    }
}

void TBromPanel::CreateDialerConfig()
{
    FDialerConfig = std::make_unique<TPropBromDialerConfig>();
    BindPair(*FDialerConfig, &TPanelBase::DialerConfigChanged, &TPanelBase::DialerConfigGetValue);
    FDialerConfig->SetName(QStringLiteral("Dialer_Advanced_Configuration"));
}

void TBromPanel::CreateDialer()
{
    FDialer = std::make_unique<TPropBromDialer>();
    BindPair(*FDialer, &TPanelBase::DialerChanged, &TPanelBase::DialerGetValue);
    for (const char *name : {"Addr_Transmission_Test_Frequency", "AC_Fail_Delay", "Addr_AC_Fail_Delay"})
        FDialer->HideProperty(name);
    FDialer->SetName(QStringLiteral("Dialer_Basic_Configuration"));
}

void TBromPanel::CreateBanner()
{
    FBanner = std::make_unique<TPropBromBanner>();
    // The banner is bound by index rather than by property name, since BannerChanged picks the
    // line from the index alone.
    FBanner->OnIndexChange = IndexChange(&TPanelBase::BannerChanged);
    FBanner->OnIndexGetValue = IndexGetValue(&TPanelBase::BannerGetValue);
    FBanner->SetName(QStringLiteral("Banner"));
}

void TBromPanel::CreatePanelProperties()
{
    // FPanel is declared as a pointer to the base type TPropPanel, but PanelSettings() casts it
    // statically to TPropBromPanel. Whatever is stored here must stay of that type.
    FPanel = std::make_unique<TPropBromPanel>();
    BindPair(*FPanel, &TPanelBase::PanelChanged, &TPanelBase::PanelGetValue);
    FPanel->SetName(QStringLiteral("PANEL"));
}

void TBromPanel::CreateSystemEvents()
{
    // The place of a name in the table becomes the event's index and so selects the SystemEvent
    // element it writes to. Reordering the table would send events to other elements. The handlers
    // are bound first because BuildEvents then sets the event name, which the bound handler writes
    // into the document.
    BuildEvents(FSystemEvents, ConvTables::BromSystemEvents, "Event_System_", [this](TPropBromSystemEvent &e) {
        e.OnSystemEventChange = IndexChange(&TBromPanel::SystemEventChanged);
        e.OnSystemEventGetValue = IndexGetValue(&TBromPanel::SystemEventGetValue);
    });
}

void TBromPanel::CreateIDCEvents()
{
    BuildEvents(FIDCEvents, ConvTables::BromIDCEvents, "Event_IDC_", [this](TPropBromIDCEvent &e) {
        e.OnIndexChange = IndexChange(&TBromPanel::IDCEventChanged);
        e.OnIndexGetValue = IndexGetValue(&TBromPanel::IDCEventGetValue);
    });
}

void TBromPanel::CreateNACEvents()
{
    BuildEvents(FNACEvents, ConvTables::BromNACEvents, "Event_NAC_", [this](TPropBromNACEvent &e) {
        e.OnNACEventChange = IndexChange(&TBromPanel::NACEventChanged);
        e.OnNACEventGetValue = IndexGetValue(&TBromPanel::NACEventGetValue);
    });
}

namespace {
// Called for the sizes that build two NACs. TPanelBromC builds four and leaves both properties
// visible.
void LockZoneBasics(TPropBromIDCZone &zone)
{
    zone.HideProperty(QStringLiteral("NAC_Zone_3"));
    zone.HideProperty(QStringLiteral("NAC_Zone_4"));
}
// Matched as text, so it has to be spelled like the enumerator that CreateProperties tests.
const QString CrossZone = QStringLiteral("ppCross_Zone_Alarm");
} // namespace

void TPanelBromA::CreateIDCZones()
{
    // With three zones, CreateProperties pairs only 1 and 2. Zone 3 has no partner to lock, so the
    // cross-zone value is taken out of its choices.
    BuildItems<TPropBromIDCZone>(FIDCZones, 3, "IDC_Zone_", &TBromPanel::IDCZoneChanged, &TBromPanel::IDCZoneGetValue,
                                 [](TPropBromIDCZone &zone, int n) {
                                     zone.SetAlwaysReadOnly(QStringLiteral("IDC_Class"));
                                     LockZoneBasics(zone);
                                     if (n == 3)
                                         zone.ExcludeEnumValue(QStringLiteral("Zone_Type"), CrossZone);
                                 });
}

void TPanelBromA::CreateNACZones()
{
    // The NAC handlers are named through TPanelBase and the zone handlers through TBromPanel,
    // because the zone pair is first declared there. BuildItems accepts either class.
    BuildItems<TPropBromNACZone>(FBromNACZones, 2, "NAC_Zone_", &TPanelBase::NACZoneChanged,
                                 &TPanelBase::NACZoneGetValue,
                                 [](TPropBromNACZone &nac, int) { nac.SetReadOnly(QStringLiteral("NAC_Class")); });
}

void TPanelBromB::CreateIDCZones()
{
    // Five zones give the pairs 1-2 and 3-4. The fifth stands alone, so it loses the cross-zone
    // value, as zone 3 does in the smaller size.
    BuildItems<TPropBromIDCZone>(FIDCZones, 5, "IDC_Zone_", &TBromPanel::IDCZoneChanged, &TBromPanel::IDCZoneGetValue,
                                 [](TPropBromIDCZone &zone, int n) {
                                     LockZoneBasics(zone);
                                     if (n == 5) {
                                         zone.SetReadOnly(QStringLiteral("IDC_Class"));
                                         zone.ExcludeEnumValue(QStringLiteral("Zone_Type"), CrossZone);
                                     }
                                 });
}

void TPanelBromB::CreateNACZones()
{
    // This override is needed although the count is the same: the class derives from TPanelBromA,
    // whose version would make NAC_Class read-only.
    BuildItems<TPropBromNACZone>(FBromNACZones, 2, "NAC_Zone_", &TPanelBase::NACZoneChanged,
                                 &TPanelBase::NACZoneGetValue);
}

void TPanelBromC::CreateIDCZones()
{
    // Ten zones form five full pairs, the last being 9-10, so every zone may keep the cross-zone
    // value and no adjustment is passed.
    BuildItems<TPropBromIDCZone>(FIDCZones, 10, "IDC_Zone_", &TBromPanel::IDCZoneChanged,
                                 &TBromPanel::IDCZoneGetValue);
}

void TPanelBromC::CreateNACZones()
{
    BuildItems<TPropBromNACZone>(FBromNACZones, 4, "NAC_Zone_", &TPanelBase::NACZoneChanged,
                                 &TPanelBase::NACZoneGetValue);
}

// ---- Lists ----

TPropBromIDCZone &TBromPanel::IDCZoneAt(int Index) { return ItemAt(FIDCZones, Index, "IDC zone"); }
TPropBromNACZone &TBromPanel::NACZoneAt(int Index) { return ItemAt(FBromNACZones, Index, "NAC zone"); }
TPropBromSystemEvent &TBromPanel::SystemEventAt(int Index) { return ItemAt(FSystemEvents, Index, "System event"); }
TPropBromIDCEvent &TBromPanel::IDCEventAt(int Index) { return ItemAt(FIDCEvents, Index, "IDC event"); }
TPropBromNACEvent &TBromPanel::NACEventAt(int Index) { return ItemAt(FNACEvents, Index, "NAC event"); }

void TBromPanel::SetIDCZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    // Reaches the zones that exist now. Building the list again creates new objects without this
    // handler, so it has to be set after CreateIDCZones and again after each rebuild.
    ForEach(FIDCZones, [&](TPropBase &zone) { zone.OnValidate = Handler; });
}

void TBromPanel::SetNACZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    ForEach(FBromNACZones, [&](TPropBase &nac) { nac.OnValidate = Handler; });
}

void TBromPanel::SetValidateOnChange(bool Enabled)
{
    TPanelBase::SetValidateOnChange(Enabled);
    const auto set = [Enabled](TPropBase &object) { object.SetValidateOnChange(Enabled); };
    ForEach(FIDCEvents, set);
    ForEach(FNACEvents, set);
    ForEach(FSystemEvents, set);
    // Both pointers are null until their Create methods have run, hence the check. The lists need
    // none, as an empty one is simply not walked.
    for (TPropBase *object : std::initializer_list<TPropBase *>{FPanel.get(), FRemoteModule.get()})
        if (object)
            set(*object);
    // The model's own zones and NACs.
    ForEach(FIDCZones, set);
    ForEach(FBromNACZones, set);
}

// ---- Handlers ----

bool TBromPanel::PanelChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // Panel settings are attributes of the root element itself, so no path is walked. A name
    // missing from the table gives false and leaves the document unchanged.
    return WriteMapped(Root(), ConvTables::BromPanel, Name, Text);
}

void TBromPanel::PanelGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root(), ConvTables::BromPanel, Name, Text);
}

bool TBromPanel::DialerConfigChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // A null item tag means the element at the end of the path is the target, and the index 0 is
    // then ignored.
    return WriteItem("Dialer/AdvancedConfiguration", nullptr, 0, ConvTables::DialerConfig, Name, Text);
}

void TBromPanel::DialerConfigGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadItem("Dialer/AdvancedConfiguration", nullptr, 0, ConvTables::DialerConfig, Name, Text);
}

bool TBromPanel::DialerChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // Writes to the Dialer element itself, the parent of the AdvancedConfiguration element used
    // above and of the Accounts list used below.
    return WriteItem("Dialer", nullptr, 0, ConvTables::BromFamilyDialer, Name, Text);
}

void TBromPanel::DialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadItem("Dialer", nullptr, 0, ConvTables::BromFamilyDialer, Name, Text);
}

// The indexed objects: the item at their position.
QORV_CONV_ITEM_HANDLERS(TBromPanel, Account, "Dialer/Accounts", "Account", Account)
QORV_CONV_ITEM_HANDLERS(TBromPanel, NACZone, "NACZones", "NACZone", BromNACZone)
QORV_CONV_ITEM_HANDLERS(TBromPanel, IDCZone, "IDCZones", "IDCZone", BromIDCZone)
QORV_CONV_ITEM_HANDLERS(TBromPanel, SystemEvent, "Events/System", "SystemEvent", BromEvent)
QORV_CONV_ITEM_HANDLERS(TBromPanel, IDCEvent, "Events/IDC", "IDCEvent", BromEvent)
QORV_CONV_ITEM_HANDLERS(TBromPanel, NACEvent, "Events/NAC", "NACEvent", BromEvent)

} // namespace qorv
