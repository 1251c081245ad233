#include "panels/ConvPanel.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvTables.h"

#include <QFile>
#include <QScopeGuard>

namespace qorv {

namespace {

// Item Index (1-based) among the children of List named ItemTag.
XmlElement ItemOf(const XmlElement &List, const char *ItemTag, int Index)
{
    int position = 0;
    for (const XmlElement &item : List.ChildElements())
        if (item.NodeName() == QLatin1String(ItemTag) && ++position == Index)
            return item;
    throw XmlIndexError(Index - 1);
}

template <class T, class Bound>
void SetAll(const std::vector<std::unique_ptr<T>> &List, Bound &&Apply)
{
    for (const auto &object : List)
        Apply(*object);
}

} // namespace

TConvPanel::TConvPanel() = default;

TConvPanel::~TConvPanel() = default;

XmlElement TConvPanel::Root() const
{
    if (FDocument.IsNull())
        throw Exception(QStringLiteral("No panel document is loaded"));
    return FDocument;
}

bool TConvPanel::IsBromDialerModel() const
{
    const QString model = FPanel ? FPanel->GetPropText(QStringLiteral("Dialer_Model")) : Root().GetText("Dialer_Model");
    return model.compare(QLatin1String("BromDACT"), Qt::CaseInsensitive) == 0;
}

XmlElement TConvPanel::DialerSection() const
{
    return Root().Child(IsBromDialerModel() ? "BromDialer" : "Dialer");
}

QString TConvPanel::GetPanelName()
{
    return FPanel ? FPanel->Panel_Name() : QString();
}

void TConvPanel::SetPanelName(const QString &Name)
{
    if (FPanel)
        FPanel->SetPanel_Name(Name);
}

QString TConvPanel::PanelVersion()
{
    return FPanel ? FPanel->Version() : QString();
}

TPanelType TConvPanel::GetModel()
{
    return FPanel ? FPanel->Model() : TPanelType(0);
}

// ---- Creation ----

void TConvPanel::CreateProperties()
{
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
    FBromAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto account = std::make_unique<TPropConvBromDialerAccount>();
        BindIndexed(*account, n, QStringLiteral("Brom_Account_%1").arg(n), &TPanelBase::BromAccountChanged,
                    &TPanelBase::BromAccountGetValue);
        FBromAccounts.push_back(std::move(account));
    }
}

void TConvPanel::CreateDialerConfig()
{
    TPanelBase::CreateDialerConfig();
    FBromDialerConfig = std::make_unique<TPropConvBromDialerConfig>();
    BindPair(*FBromDialerConfig, &TConvPanel::BromDialerConfigChanged, &TConvPanel::BromDialerConfigGetValue);
    FBromDialerConfig->SetName(QStringLiteral("Brom_Dialer_Advanced_Configuration"));
}

void TConvPanel::CreateDialer()
{
    TPanelBase::CreateDialer();
    FBromDialer = std::make_unique<TPropConvBromDialer>();
    BindPair(*FBromDialer, &TPanelBase::BromDialerChanged, &TPanelBase::BromDialerGetValue);
    for (const char *name : {"Addr_Transmission_Test_Frequency", "Addr_AC_Fail_Delay", "AC_Fail_Delay"})
        FBromDialer->HideProperty(name);
    FBromDialer->SetName(QStringLiteral("Brom_Dialer_Basic_Configuration"));
}

void TConvPanel::CreatePanelProperties()
{
    FPanel = std::make_unique<TPropPanel>();
    BindPair(*FPanel, &TPanelBase::PanelChanged, &TPanelBase::PanelGetValue);
    FPanel->SetName(QStringLiteral("PANEL"));
}

void TConvPanel::BuildIDCZones(int Count, const std::function<void(TPropIDCZone &, int)> &Marks)
{
    FIDCZones.clear();
    for (int n = 1; n <= Count; ++n) {
        auto zone = std::make_unique<TPropIDCZone>();
        zone->OnIndexChange = IndexChange(&TConvPanel::IDCZoneChanged);
        zone->OnIndexGetValue = IndexGetValue(&TConvPanel::IDCZoneGetValue);
        Marks(*zone, n);
        zone->SetIndex(n);
        zone->SetName(QStringLiteral("IDC_Zone_%1").arg(n));
        FIDCZones.push_back(std::move(zone));
    }
}

namespace {

// Creates one event object per name: bound, numbered, named Prefix + name, its Event set (which the
// bound handler writes into the document).
template <class Event, class Names, class Bind>
void BuildEvents(std::vector<std::unique_ptr<Event>> &List, const Names &EventNames, const char *Prefix, Bind &&BindPair)
{
    List.clear();
    int index = 0;
    for (const char *name : EventNames) {
        auto event = std::make_unique<Event>();
        BindPair(*event);
        event->SetIndex(++index);
        event->SetName(QLatin1String(Prefix) + QLatin1String(name));
        event->SetEvent(QLatin1String(name));
        List.push_back(std::move(event));
    }
}

} // namespace

void TConvPanel::CreateSystemEvents()
{
    BuildEvents(FSystemEvents, ConvTables::KelmSystemEvents, "Event_System_", [this](TPropSystemEvent &e) {
        e.OnSystemEventChange = IndexChange(&TConvPanel::SystemEventChanged);
        e.OnSystemEventGetValue = IndexGetValue(&TConvPanel::SystemEventGetValue);
    });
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
    static constexpr const char *restore[] = {"Restore"};
    BuildEvents(FRestoreEvents, restore, "Event_Restore_", [this](TPropRestoreEvent &e) {
        e.OnIndexChange = IndexChange(&TConvPanel::RestoreEventChanged);
        e.OnIndexGetValue = IndexGetValue(&TConvPanel::RestoreEventGetValue);
    });
}

void TConvPanel::CreateRemoteModule()
{
    FRemoteModule = std::make_unique<TPropRemoteModule>();
    FRemoteModule->OnModuleChange = [this](TPropBase *s, const QString &n, const QString &t) {
        return RemoteModuleChanged(s, n, t);
    };
    FRemoteModule->OnModuleGetValue = [this](TPropBase *s, const QString &n, QString &t) { RemoteModuleGetValue(s, n, t); };
    FRemoteModule->SetName(QStringLiteral("Remote_Module"));
}

void TPanelKelmA::CreateIDCZones()
{
    BuildIDCZones(3, [](TPropIDCZone &zone, int) {
        zone.SetAlwaysReadOnly(QStringLiteral("IDC_Class"));
        zone.HideProperty(QStringLiteral("NAC_Zone_3"));
        zone.HideProperty(QStringLiteral("NAC_Zone_4"));
    });
}

void TPanelKelmA::CreateNACZones()
{
    BuildNACZones<TPropNAC3Zone>(2);
}

void TPanelKelmB::CreateIDCZones()
{
    BuildIDCZones(5, [](TPropIDCZone &zone, int n) {
        zone.HideProperty(QStringLiteral("NAC_Zone_3"));
        zone.HideProperty(QStringLiteral("NAC_Zone_4"));
        if (n == 5)
            zone.SetReadOnly(QStringLiteral("IDC_Class"));
    });
}

void TPanelKelmC::CreateIDCZones()
{
    BuildIDCZones(10, [](TPropIDCZone &, int) {});
}

void TPanelKelmC::CreateNACZones()
{
    BuildNACZones<TPropNACZone>(4);
}

// ---- Lists ----

TPropIDCZone &TConvPanel::IDCZoneAt(int Index) { return ItemAt(FIDCZones, Index, "IDC zone"); }
TPropSystemEvent &TConvPanel::SystemEventAt(int Index) { return ItemAt(FSystemEvents, Index, "System event"); }
TPropIDCEvent &TConvPanel::IDCEventAt(int Index) { return ItemAt(FIDCEvents, Index, "IDC event"); }
TPropNACEvent &TConvPanel::NACEventAt(int Index) { return ItemAt(FNACEvents, Index, "NAC event"); }
TPropRestoreEvent &TConvPanel::RestoreEventAt(int Index) { return ItemAt(FRestoreEvents, Index, "Restore event"); }
TPropBromSystemEvent &TConvPanel::BromSystemEventAt(int Index)
{
    return ItemAt(FBromSystemEvents, Index, "System event");
}
TPropBromIDCEvent &TConvPanel::BromIDCEventAt(int Index) { return ItemAt(FBromIDCEvents, Index, "IDC event"); }
TPropBromNACEvent &TConvPanel::BromNACEventAt(int Index) { return ItemAt(FBromNACEvents, Index, "NAC event"); }
TPropConvBromDialerAccount &TConvPanel::BromAccountAt(int Index) { return ItemAt(FBromAccounts, Index, "Account"); }

void TConvPanel::SetIDCZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    const int paired = IDCZoneCount() / 2 * 2;
    for (int n = 1; n <= paired; ++n)
        IDCZoneAt(n).OnValidate = Handler;
}

void TConvPanel::SetNACZoneValidateHandler(const TPropBase::TValidateEvent &Handler)
{
    SetAll(FNACZones, [&](TPropNACZone &zone) { zone.OnValidate = Handler; });
}

void TConvPanel::SetValidateOnChange(bool Enabled)
{
    TPanelBase::SetValidateOnChange(Enabled);
    const auto set = [Enabled](TPropBase &object) { object.SetValidateOnChange(Enabled); };
    SetAll(FBromAccounts, set);
    if (FBromDialer)
        set(*FBromDialer);
    if (FBromDialerConfig)
        set(*FBromDialerConfig);
    SetAll(FIDCEvents, set);
    SetAll(FBromIDCEvents, set);
    SetAll(FNACEvents, set);
    SetAll(FBromNACEvents, set);
    if (FRemoteModule)
        set(*FRemoteModule);
    SetAll(FRestoreEvents, set);
    SetAll(FSystemEvents, set);
    SetAll(FBromSystemEvents, set);
    // The model's own zones and NACs; the panel settings keep their flag.
    SetAll(FIDCZones, set);
    SetAll(FNACZones, set);
}

// ---- Files ----

bool TConvPanel::LoadFromFile(const QString &FileName)
{
    if (!QFile::exists(FileName)) {
        FLastErrorText = TranslateText(QStringLiteral(" File does not exist!"));
        return false;
    }
    try {
        IConvPanel::IXMLConvPanel document = IConvPanel::LoadConvPanel(FileName);
        document.OwnerDocument()->SetFileName(FileName);
        FDocument = document;
        return true;
    } catch (...) {
        FLastErrorText = TranslateText(QStringLiteral("Cannot parse data"));
        return false;
    }
}

void TConvPanel::StampLastModified()
{
    FDocument.SetLastModified(FloatToStrUS(DateTimeToDayCount(QDateTime::currentDateTime())));
}

bool TConvPanel::Save()
{
    return SaveAs(QString());
}

bool TConvPanel::SaveAs(const QString &FileName)
{
    if (FDocument.IsNull())
        return false;
    StampLastModified();
    try {
        FDocument.OwnerDocument()->SaveToFile(FileName);
        return true;
    } catch (const Exception &e) {
        FLastErrorText = QString::fromUtf8(e.what());
        return false;
    }
}

bool TConvPanel::Rename(const QString &OldName, const QString &NewName)
{
    if (!TovraFiles)
        return false;
    if (TovraFiles->PanelXmlExists(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name must be unique")));
        return false;
    }
    if (!IsValidPathName(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name is not valid")));
        return false;
    }
    // Saved first, so that the renamed document holds every change.
    if (!Save() || !TovraFiles->RenamePanelXml(OldName, NewName))
        return false;

    TPropBase::TValidateEvent validate = FPanel ? std::exchange(FPanel->OnValidate, nullptr) : nullptr;
    const auto reattach = qScopeGuard([&] {
        if (FPanel)
            FPanel->OnValidate = std::move(validate);
    });
    const QString path = TovraFiles->PanelXmlPath(NewName);
    FDocument = IConvPanel::LoadConvPanel(path);
    FDocument.OwnerDocument()->SetFileName(path);
    QFile::rename(TovraFiles->PanelHistoryPath(OldName), TovraFiles->PanelHistoryPath(NewName));
    SetPanelName(NewName);
    return true;
}

bool TConvPanel::LoadStatus(const QString &FileName)
{
    const bool result = TPanelBase::LoadStatus(FileName);
    const IStatus::IXMLStatus &status = StatusDocument();
    const auto zones = FDocument.IDCZones();
    const auto statusZones = status.StatusIDCs();
    for (int i = 0; i < zones.Count() && i < statusZones.Count(); ++i)
        statusZones.item(i).SetIDCName(zones.item(i).IDCName());
    const auto nacs = FDocument.NACZones();
    const auto statusNacs = status.StatusNACs();
    for (int i = 0; i < nacs.Count() && i < statusNacs.Count(); ++i)
        statusNacs.item(i).SetNACName(nacs.item(i).NACName());
    status.Resync();
    return result;
}

// ---- Reports ----

void TConvPanel::PrintPanelReport(const QString &FileName)
{
    TReportRequest request;
    request.Kind = TReportKind::ConvPanel;
    request.ProjectName = ProjectObjectName();
    request.DataFile = FileName;
    PreviewReport(std::move(request), true);
}

void TConvPanel::PrintStatusReport(const QString &FileName)
{
    TReportRequest request;
    request.Kind = TReportKind::PanelStatus;
    request.ProjectName = CurrentProjectName();
    request.DataFile = FileName;
    request.NACCount = NACZoneCount();
    request.IDCCount = IDCZoneCount();
    PreviewReport(std::move(request), false);
}

void TConvPanel::PrintDiffReport(const QString &PanelName)
{
    IPanelUi &ui = PanelUi();
    ui.SetBusyCursor();
    bool cursorRestored = false;
    ui.ShowWaitingNotice();
    const auto cleanUp = qScopeGuard([&] {
        if (!cursorRestored)
            ui.RestoreCursor();
        ui.CloseWaitingNotice();
    });
    TReportRequest request;
    request.Kind = TReportKind::ConvDiff;
    request.ProjectName = CurrentProjectName();
    request.DataFile = PanelName;
    TReportRequest saved = request;
    saved.OnReady = [this] { CloseWaitingNotice(); };
    ReportService().PrepareAndSave(saved, TovraFiles ? TovraFiles->PanelDiffReportPath(PanelName) : QString());
    ui.RestoreCursor();
    cursorRestored = true;
    ReportService().Preview(request);
}

// ---- Handlers ----

bool TConvPanel::PanelChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return WriteMapped(Root(), ConvTables::KelmPanel, Name, Text);
}

void TConvPanel::PanelGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root(), ConvTables::KelmPanel, Name, Text);
}

bool TConvPanel::ContactChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return WriteMapped(Root().Child("Contact"), ConvTables::Contact, Name, Text)
           || WriteMapped(Root().Child("Comment"), ConvTables::Comment, Name, Text);
}

void TConvPanel::ContactGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Child("Contact"), ConvTables::Contact, Name, Text);
    ReadMapped(Root().Child("Comment"), ConvTables::Comment, Name, Text);
}

bool TConvPanel::DialerConfigChanged(TPropBase *, const QString &Name, const QString &Text)
{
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
    return WriteMapped(Root().Child("BromDialer").Child("BromAdvancedConfiguration"), ConvTables::DialerConfig,
                       Name, Text);
}

void TConvPanel::BromDialerConfigGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Child("BromDialer").Child("BromAdvancedConfiguration"), ConvTables::DialerConfig, Name, Text);
}

bool TConvPanel::DialerChanged(TPropBase *, const QString &Name, const QString &Text)
{
    const bool brom = IsBromDialerModel();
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
    return WriteMapped(Root().Child("BromDialer"), ConvTables::BromDialer, Name, Text);
}

void TConvPanel::BromDialerGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Child("BromDialer"), ConvTables::BromDialer, Name, Text);
}

bool TConvPanel::AccountChanged(int Index, const QString &Name, const QString &Text)
{
    const bool brom = IsBromDialerModel();
    const XmlElement list = DialerSection().Child(brom ? "BromAccounts" : "Accounts");
    return WriteMapped(ItemOf(list, brom ? "BromAccount" : "Account", Index), ConvTables::Account, Name, Text);
}

void TConvPanel::AccountGetValue(int Index, const QString &Name, QString &Text)
{
    const bool brom = IsBromDialerModel();
    const XmlElement list = DialerSection().Child(brom ? "BromAccounts" : "Accounts");
    ReadMapped(ItemOf(list, brom ? "BromAccount" : "Account", Index), ConvTables::Account, Name, Text);
}

bool TConvPanel::BromAccountChanged(int Index, const QString &Name, const QString &Text)
{
    const XmlElement list = Root().Child("BromDialer").Child("BromAccounts");
    return WriteMapped(ItemOf(list, "BromAccount", Index), ConvTables::Account, Name, Text);
}

void TConvPanel::BromAccountGetValue(int Index, const QString &Name, QString &Text)
{
    const XmlElement list = Root().Child("BromDialer").Child("BromAccounts");
    ReadMapped(ItemOf(list, "BromAccount", Index), ConvTables::Account, Name, Text);
}

bool TConvPanel::IDCZoneChanged(int Index, const QString &Name, const QString &Text)
{
    return WriteMapped(ItemOf(Root().Child("IDCZones"), "IDCZone", Index), ConvTables::KelmIDCZone, Name, Text);
}

void TConvPanel::IDCZoneGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(ItemOf(Root().Child("IDCZones"), "IDCZone", Index), ConvTables::KelmIDCZone, Name, Text);
}

bool TConvPanel::NACZoneChanged(int Index, const QString &Name, const QString &Text)
{
    return WriteMapped(ItemOf(Root().Child("NACZones"), "NACZone", Index), ConvTables::KelmNACZone, Name, Text);
}

void TConvPanel::NACZoneGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(ItemOf(Root().Child("NACZones"), "NACZone", Index), ConvTables::KelmNACZone, Name, Text);
}

namespace {
const char *BannerAttribute(int Index)
{
    return Index == 1 ? "LCDMessage1" : Index == 2 ? "LCDMessage2" : nullptr;
}
} // namespace

bool TConvPanel::BannerChanged(int Index, const QString &, const QString &Text)
{
    const char *attribute = BannerAttribute(Index);
    if (attribute)
        Root().SetText(attribute, Text);
    return attribute != nullptr;
}

void TConvPanel::BannerGetValue(int Index, const QString &, QString &Text)
{
    if (const char *attribute = BannerAttribute(Index))
        Text = Root().GetText(attribute);
}

#define QORV_CONV_EVENT_HANDLERS(Kind, List, Item, Table)                                            \
    bool TConvPanel::Kind##Changed(int Index, const QString &Name, const QString &Text)                \
    {                                                                                                  \
        return WriteMapped(ItemOf(Root().Child("Events").Child(List), Item, Index), ConvTables::Table, \
                           Name, Text);                                                                \
    }                                                                                                  \
    void TConvPanel::Kind##GetValue(int Index, const QString &Name, QString &Text)                     \
    {                                                                                                  \
        ReadMapped(ItemOf(Root().Child("Events").Child(List), Item, Index), ConvTables::Table, Name,   \
                   Text);                                                                              \
    }

QORV_CONV_EVENT_HANDLERS(SystemEvent, "System", "SystemEvent", KelmEvent)
QORV_CONV_EVENT_HANDLERS(IDCEvent, "IDC", "IDCEvent", KelmEvent)
QORV_CONV_EVENT_HANDLERS(BromSystemEvent, "BromSystem", "BromSystemEvent", BromEvent)
QORV_CONV_EVENT_HANDLERS(BromIDCEvent, "BromIDC", "BromIDCEvent", BromEvent)
QORV_CONV_EVENT_HANDLERS(BromNACEvent, "BromNAC", "BromNACEvent", BromEvent)
#undef QORV_CONV_EVENT_HANDLERS

// The one NACEvent element serves the NAC event whatever its index.
bool TConvPanel::NACEventChanged(int, const QString &Name, const QString &Text)
{
    return WriteMapped(Root().Child("Events").Child("NAC").Child("NACEvent"), ConvTables::KelmEvent, Name, Text);
}

void TConvPanel::NACEventGetValue(int, const QString &Name, QString &Text)
{
    ReadMapped(Root().Child("Events").Child("NAC").Child("NACEvent"), ConvTables::KelmEvent, Name, Text);
}

bool TConvPanel::RestoreEventChanged(int, const QString &Name, const QString &Text)
{
    return WriteMapped(Root().Child("Events").Child("Restore"), ConvTables::RestoreEvent, Name, Text);
}

void TConvPanel::RestoreEventGetValue(int, const QString &Name, QString &Text)
{
    const XmlElement restore = Root().Child("Events").Child("Restore");
    if (Name == QLatin1String("Event"))
        Text = restore.NodeName();
    else
        ReadMapped(restore, ConvTables::RestoreEvent, Name, Text);
}

bool TConvPanel::RemoteModuleChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return WriteMapped(Root().Child("Peripherals"), ConvTables::RemoteModule, Name, Text);
}

void TConvPanel::RemoteModuleGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Child("Peripherals"), ConvTables::RemoteModule, Name, Text);
}

} // namespace qorv
