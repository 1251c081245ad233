/*
 * Maps named status properties onto attributes of one XML status document. For a read or a write
 * the base class asks the subclass for its element, looks the name up in that subclass's table and
 * then reads or sets the attribute. The element is searched for anew on each access, so the
 * objects hold only the document and, for list items, their index. TStatus creates the objects and
 * hands them the document; until BindStatusDocument has run, reads and writes throw.
 */
#include "properties/PropStatus.h"

#include "foundation/Exception.h"

namespace qorv {

namespace {


// The names the accessors pass (compared exactly) and the attributes of the status document.
constexpr TPropStatusObject::TStatusAttribute PanelAttributes[] = {
    {"Version", "Version"},
    {"Dialer_Version", "DialerVersion"},
    {"Revision_Level", "RevisionLevel"},
    {"Jumper", "Jumper"},
    {"Unattended_Download", "UnattendedDownload"},
    {"Download_Date", "DownLoadDate"},
    {"Download_Time", "DownLoadTime"},
};

constexpr TPropStatusObject::TStatusAttribute SystemAttributes[] = {
    {"XFRMR2_Trouble", "XFRMR2Trouble"},
    {"AC_Failure", "ACFailure"},
    {"Annunciator_Supervision_Trouble", "AnnunciatorSupervisionTrouble"},
    {"Internal_Comm_Failure", "InternalCommFailure"},
    {"Drill", "Drill"},
    {"Panel_Silenced", "PanelSilenced"},
    {"Ground_Fault", "GroundFault"},
    {"Battery_Missing", "BatteryMissing"},
    {"Annunciator_Communication_Trouble", "AnnunciatorCommunicationTrouble"},
    {"Aux_Power_Trouble", "AuxPowerTrouble"},
    {"Reset", "Reset"},
    {"Charger_Trouble", "ChargerTrouble"},
    {"Battery_Bad", "BatteryBad"},
    {"Annunciator_Disabled", "AnnunciatorDisabled"},
    {"Walk_Test", "WalkTest"},
    {"Signal_Silenced", "SignalSilenced"},
    {"Trouble_Silenced", "TroubleSilenced"},
    {"Lamp_Test", "LampTest"},
    {"Remote_Disconnect", "RemoteDisconnect"},
};

constexpr TPropStatusObject::TStatusAttribute NACAttributes[] = {
    {"Disabled", "Disabled"},
    {"Over_Current", "OverCurrent"},
    {"Shorted", "Shorted"},
    {"Trouble", "Trouble"},
};

constexpr TPropStatusObject::TStatusAttribute IDCAttributes[] = {
    {"Disabled", "Disabled"},       {"Trouble", "Trouble"}, {"WaterFlow", "WaterFlow"},
    {"Supervisory", "Supervisory"}, {"Monitor", "Monitor"}, {"Alarm", "Alarm"},
    {"Service_Detector", "ServiceDetector"},
};

// Turns the null element of a failed search into an exception, so callers need no null test of
// their own.
XmlElement RequireChild(const XmlElement &Parent, const char *Name)
{
    const XmlElement child = Parent.FindChild(QLatin1String(Name));
    if (child.IsNull())
        throw Exception(QStringLiteral("Status document has no %1").arg(QLatin1String(Name)));
    return child;
}

// Item Index (1-based) of a list element of the status document.
XmlElement ListItem(const XmlElement &Root, const char *ListName, const char *ItemName, int Index)
{
    const XmlElement list = RequireChild(Root, ListName);
    // The name test comes first and short-circuits the increment, so only children named ItemName
    // are counted. With Index 2 and the children StatusNAC, Other, StatusNAC, the third child is
    // returned.
    int position = 0;
    for (const XmlElement &item : list.ChildElements())
        if (item.NodeName() == QLatin1String(ItemName) && ++position == Index)
            return item;
    // Reached when the list is too short or Index is below 1. The error carries the zero-based
    // number: a missing item 3 reports 2.
    throw XmlIndexError(Index - 1);
}

QString OutOfBounds(int Index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(Index);
}

} // namespace

const IStatus::IXMLStatus &TPropStatusObject::Document() const
{
    if (FDocument.IsNull())
        throw Exception(QStringLiteral("No status document is loaded"));
    return FDocument;
}

// An exact, case-sensitive search. For an unknown name it returns nullptr, which DoGetValue
// answers with an empty text and DoChange by setting no attribute.
const char *TPropStatusObject::AttributeOf(const QString &Name) const
{
    for (const TStatusAttribute &entry : FAttributes)
        if (Name == QLatin1String(entry.Name))
            return entry.Attribute;
    return nullptr;
}

bool TPropStatusObject::DoGetValue(const QString &Name, QString &ValueText)
{
    ValueText.clear();
    // Resolved before the name is looked up, so even a name without attribute throws when the
    // document or the element is missing.
    const XmlElement element = Element();
    if (const char *attribute = AttributeOf(Name)) {
        // Keeps an absent attribute apart from an empty one: the first throws, the second reads as
        // an empty text.
        if (!element.HasAttribute(QLatin1String(attribute)))
            throw XmlConversionError();
        ValueText = element.AttributeValue(QLatin1String(attribute));
    }
    return true;
}

void TPropStatusObject::DoChange(const QString &Name)
{
    const QString text = GetPropText(Name);
    const XmlElement element = Element();
    if (const char *attribute = AttributeOf(Name))
        element.SetText(attribute, text);
    Document().Resync();
}

TPropStatusPanel::TPropStatusPanel(const TPropClass &cls) : TPropStatusObject(cls, PanelAttributes) {}

XmlElement TPropStatusPanel::Element() const
{
    return RequireChild(Document(), "StatusPanel");
}

TPropStatusSystem::TPropStatusSystem(const TPropClass &cls) : TPropStatusObject(cls, SystemAttributes) {}

XmlElement TPropStatusSystem::Element() const
{
    return RequireChild(Document(), "StatusSystem");
}

// Index is not checked here; one that the document does not hold shows up as an exception from
// ListItem on the first access.
TPropStatusNAC::TPropStatusNAC(int Index, const TPropClass &cls)
    : TPropStatusObject(cls, NACAttributes), FIndex(Index)
{
}

XmlElement TPropStatusNAC::Element() const
{
    return ListItem(Document(), "StatusNACs", "StatusNAC", FIndex);
}

TPropStatusIDC::TPropStatusIDC(int Index, const TPropClass &cls)
    : TPropStatusObject(cls, IDCAttributes), FIndex(Index)
{
}

XmlElement TPropStatusIDC::Element() const
{
    return ListItem(Document(), "StatusIDCs", "StatusIDC", FIndex);
}

TStatus::TStatus() : FPanel(std::make_unique<TPropStatusPanel>()), FSystem(std::make_unique<TPropStatusSystem>())
{
    // The objects count from 1, as ListItem does, and the arrays from 0: slot 0 holds zone 1.
    for (int i = 0; i < IStatus::IDCCount; ++i)
        FIDCs[size_t(i)] = std::make_unique<TPropStatusIDC>(i + 1);
    for (int i = 0; i < IStatus::NACCount; ++i)
        FNACs[size_t(i)] = std::make_unique<TPropStatusNAC>(i + 1);
}

TStatus::~TStatus() = default;

// The check is on the one-based number but the message shows the zero-based one: GetIDC(11)
// reports 10 and GetIDC(0) reports -1. The object belongs to this TStatus, so the reference must
// not outlive it.
TPropStatusIDC &TStatus::GetIDC(int Index)
{
    if (Index < 1 || Index > IStatus::IDCCount)
        throw Exception(OutOfBounds(Index - 1));
    return *FIDCs[size_t(Index - 1)];
}

TPropStatusNAC &TStatus::GetNAC(int Index)
{
    if (Index < 1 || Index > IStatus::NACCount)
        throw Exception(OutOfBounds(Index - 1));
    return *FNACs[size_t(Index - 1)];
}

// Each object reads through its own FDocument, so a new document has to reach all of them; one
// left out would go on using the former document.
void TStatus::BindStatusDocument(const IStatus::IXMLStatus &Document)
{
    FDocument = Document;
    FPanel->BindStatusDocument(Document);
    FSystem->BindStatusDocument(Document);
    for (auto &nac : FNACs)
        nac->BindStatusDocument(Document);
    for (auto &idc : FIDCs)
        idc->BindStatusDocument(Document);
}

} // namespace qorv
