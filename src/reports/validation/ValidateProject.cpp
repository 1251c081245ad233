/*
 * Sorts a panel's objects into alarm inputs, signaling outputs and active alarm zones, then runs
 * rules over them that report what is not connected. OpenResults or Bind must come before
 * RunRules, which calls Collect first because the rules read the lists, the zone set and the
 * stripped masks it leaves behind. Problems go through AddFinding, which keeps one finding per
 * object, so the order of the rules decides which code an object gets. ValidateProject wraps one
 * run and shows the report when there are findings; CheckProjectBeforeWrite turns the outcome into
 * a yes or no for the caller.
 */
#include "reports/validation/ValidateProject.h"

#include "diagnostics/mapping/LoopDevices.h"
#include "documents/XmlDocument.h"
#include "foundation/BitArrayHelper.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/PropDetector.h"
#include "panels/TovraPanel.h"
#include "reports/validation/ValidationTables.h"

#include <QHash>

#include <bit>

namespace qorv {

namespace {

// Masks are compared with this as text, so a mask of several zeros would count as set; Collect
// strips the device and NAC masks before the rules compare them.
const QString None = QStringLiteral("0");

QString Number(int Value)
{
    return QStringLiteral(" %1 ").arg(Value);
}

// A relay or sounder base following its head or the riser: its alarms are its head's.
bool IsFollower(TPropBase *Object)
{
    auto *detector = dynamic_cast<TPropDetector *>(Object);
    if (!detector)
        return false;
    const TWexoBaseType base = detector->Base();
    const TWexoBaseFollowOption follow = detector->Follow_Option();
    return (base == TWexoBaseType::Relay || base == TWexoBaseType::Sounder)
           && (follow == TWexoBaseFollowOption::foFollow_Head || follow == TWexoBaseFollowOption::foFollow_Riser);
}

bool IsAlarmZoneType(TTovraZoneType Type)
{
    return Type == TTovraZoneType::szAlarm || Type == TTovraZoneType::szWaterFlow;
}

// Stores the mask back without its leading zeros (through its setter, so the document holds it).
template <class Getter, class Setter>
void StripMask(TPropRelation &Object, Getter Get, Setter Set)
{
    const QString mask = (Object.*Get)();
    const QString stripped = StripLeadingZeros(mask);
    // An unchanged mask is not written back, so the setter runs only where there is something to
    // strip.
    if (stripped != mask)
        (Object.*Set)(stripped);
}

void StripIn1(TPropRelation &Object)
{
    StripMask(Object, &TPropRelation::Correlation_IN1, &TPropRelation::SetCorrelation_IN1);
}

void StripOut(TPropRelation &Object)
{
    StripMask(Object, &TPropRelation::Correlation_OUT, &TPropRelation::SetCorrelation_OUT);
}

bool AnyBitSet(const QString &Hex)
{
    // Judges digit by digit, so masks of any length and with leading zeros will do; an empty
    // string has no bit set.
    for (const QChar c : Hex)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}

// Whether some object of List has a Mask other than "0" (the list is walked from its start).
template <class List, class Getter>
bool AnyHolds(const List &Objects, Getter Mask)
{
    for (auto *object : Objects)
        if ((object->*Mask)() != None)
            return true;
    return false;
}

// The installed or configured device that stands for a device on a loop of Other: by device address
// in editions 3 and 6, by serial number in 4 and 5 (the first in list order holding it); none in
// the others. The serial numbers of a loop are indexed once, on the first look into it.
class TCounterparts
{
public:
    explicit TCounterparts(TTovraPanel &Other) : FOther(Other) {}

    TPropDevice *Find(int Loop, TPropDevice &Device)
    {
        if (EditionCode == 3 || EditionCode == 6)
            return FOther.Devices().DeviceByAddress(Loop, Device.Device_Address());
        // The loop check also guards the index into the two-element arrays below.
        if ((EditionCode != 4 && EditionCode != 5) || Loop < 1 || Loop > 2)
            return nullptr;
        QHash<QString, TPropDevice *> &serials = FSerials[Loop - 1];
        if (!FIndexed[Loop - 1]) {
            // Set before the walk, so a loop without devices is not walked again on each call.
            FIndexed[Loop - 1] = true;
            const TTovraDevices &devices = FOther.Devices();
            for (int i = 0; i < devices.DeviceCount(Loop); ++i)
                if (TPropDevice *device = devices.DeviceAt(Loop, i)) {
                    const QString serial = device->Serial_Number();
                    // With a serial number held twice, insert alone would replace the first device
                    // by the later one.
                    if (!serials.contains(serial))
                        serials.insert(serial, device);
                }
        }
        return serials.value(Device.Serial_Number(), nullptr);
    }

private:
    TTovraPanel &FOther;
    QHash<QString, TPropDevice *> FSerials[2];
    bool FIndexed[2] = {false, false};
};

} // namespace

TValidateProject::TValidateProject() = default;

TValidateProject::~TValidateProject()
{
    // Only the copy in memory: the file keeps what was saved.
    if (!FResults.IsNull())
        FResults.Clear();
}

void TValidateProject::OpenResults(TTovraPanel &Panel)
{
    FPanel = &Panel;
    if (!TovraFiles)
        throw Exception(QStringLiteral("No project folder is open"));
    FResultsPath = TovraFiles->PanelValidationPath(Panel.GetPanelName());
    WriteTextFileIfMissing(FResultsPath, DefaultProjectValidationXml());
    if (FResults.IsNull())
        FResults = IProjectValidation::LoadProjectValidation(FResultsPath);
    FResults.Clear();
    FFindings.clear();
    // Saved while empty, so a run that breaks off does not leave the findings of an earlier run in
    // the file.
    SaveResults();
}

int TValidateProject::FindingCount() const
{
    return int(FFindings.size());
}

void TValidateProject::SaveResults()
{
    // After Bind alone there is no document, and RunRules can still call this.
    if (!FResults.IsNull())
        FResults.OwnerDocument()->SaveToFile(FResultsPath);
}

void TValidateProject::AddFinding(int Code, TPropBase *Object)
{
    // The pointer identifies the object: two inputs in the same inactive zone give that zone one
    // finding, not two.
    if (!FReported.insert(Object).second)
        return;
    const std::optional<QString> text = FindingText(Code);
    TValidationFinding finding{Code, Subject(Object).trimmed(), text ? TranslateText(*text) : Tx("No definition")};
    if (!FResults.IsNull()) {
        const IProjectValidation::IXMLRecordType record = FResults.Add();
        IProjectValidation::SetErrorTypeValue(record, Code);
        // The sentence needs the subject's trailing blank, which finding.Object has lost: "Device
        // at address 5 on loop 1 " and then the text.
        record.SetDescription(text ? Subject(Object) + finding.Text : finding.Text);
    }
    FFindings.push_back(std::move(finding));
}

QString TValidateProject::Subject(TPropBase *Object) const
{
    const auto number = [&] {
        const auto found = FNumbers.find(Object);
        // Zones and NACs have a number only once Collect has run; an object it has not numbered
        // shows 0.
        return found == FNumbers.end() ? 0 : found->second;
    };
    if (auto *device = dynamic_cast<TPropDevice *>(Object))
        return Tx("Device at address") + Number(device->Device_Address()) + Tx("on loop") + Number(device->LoopNumber());
    if (dynamic_cast<TPropTovraZone *>(Object))
        return Tx("Alarm Zone") + Number(number());
    if (dynamic_cast<TPropTovraNACZone *>(Object))
        return Tx("NAC") + Number(number());
    return QString();
}

void TValidateProject::RunRules()
{
    Collect();
    switch (FPanel->Panel().Event_Notification()) {
    case TEventNotification::enZone:
        InputZoneRule();
        DeviceZoneRule();
        OutputsRule(5, false, true);
        break;
    case TEventNotification::enZoneDevice:
        InputZoneOrOutputRule();
        DeviceZoneRule();
        OutputsRule(6, true, true);
        break;
    case TEventNotification::enDevice:
        InputOutputRule();
        OutputsRule(4, true, false);
        break;
    }
    InstallationRules();
    SaveResults();
}

void TValidateProject::Collect()
{
    TTovraPanel &panel = *FPanel;
    ForEachLoopDevice(panel, [&](int, TPropDevice &Device) {
        StripIn1(Device);
        StripOut(Device);
        const TDeviceTypes type = Device.Device_Type();
        if (IsAlarmInputType(type))
            FInputs.push_back(&Device);
        else if (IsSignalingOutputType(type))
            FOutputs.push_back(&Device);
    });

    // A class A NAC takes the next pair's circuit: NAC 3 belongs to NAC 1, NAC 4 to NAC 2.
    const auto isClassA = [&](int Nac) {
        return Nac <= panel.NACZoneCount() && panel.TovraNACZoneAt(Nac).NAC_Class() == TClassType::A;
    };
    for (int n = 1; n <= panel.NACZoneCount(); ++n) {
        TPropTovraNACZone &nac = panel.TovraNACZoneAt(n);
        FNumbers[&nac] = n;
        StripOut(nac);
        // A NAC passed over here keeps its number and stripped mask but is no output, so
        // OutputsRule does not ask what drives it.
        if ((n == 3 && isClassA(1)) || (n == 4 && isClassA(2)))
            continue;
        FOutputs.push_back(&nac);
    }

    std::vector<TBitArrayHelper> driven;
    driven.reserve(FOutputs.size());
    // Parsed once here, since the masks are needed again for each zone below.
    for (TPropRelation *output : FOutputs)
        driven.emplace_back(output->Correlation_OUT(), CorrelationMaskBits);
    for (int z = 1; z <= panel.ZoneCount(); ++z) {
        TPropTovraZone &zone = panel.ZoneAt(z);
        FNumbers[&zone] = z;
        const TBitArrayHelper activates(zone.Correlation_IN1(), CorrelationMaskBits);
        bool active = false;
        for (const TBitArrayHelper &mask : driven) {
            // A fresh copy for each output, so that the zone's own mask stays as it is for the
            // next one.
            TBitArrayHelper both = activates;
            if (AnyBitSet(both.Combine(mask, 1))) {
                active = true;
                break;
            }
        }
        // Zones of other types stay out of the set, so IsActive is false for them even when active
        // is true here.
        if (active && IsAlarmZoneType(zone.Zone_Type()))
            FActiveZones.insert(&zone);
    }
}

// The input's masks are not compared with the outputs': any correlation on the input together with
// any driven output counts.
bool TValidateProject::ActivatesOutput(TPropRelation &Input)
{
    return Input.Correlation_IN1() != None && AnyHolds(FOutputs, &TPropRelation::Correlation_OUT);
}

bool TValidateProject::InActiveZone(TPropRelation &Input)
{
    return IsActive(FirstZone(Input));
}

bool TValidateProject::ActivatedByInput(TPropRelation &Output)
{
    // As in ActivatesOutput, one input with a mask is enough for every output that has one; which
    // bits the two hold is not looked at.
    return Output.Correlation_OUT() != None && AnyHolds(FInputs, &TPropRelation::Correlation_IN1);
}

bool TValidateProject::ActivatedByZone(TPropRelation &Output)
{
    // The zones in the set were matched with the outputs in Collect; here one of them is enough,
    // whether or not it is the one that drives this output.
    return Output.CombineCorrelations(0, CorrelationMaskBits) != None
           && AnyHolds(FActiveZones, &TPropRelation::Correlation_IN1);
}

TPropTovraZone *TValidateProject::FirstZone(TPropRelation &Object)
{
    const quint64 mask = quint64(Object.Zone());
    if (mask == 0)
        return nullptr;
    // Mask 0b0110 has one trailing zero, so zone 2 is taken and zone 3 is not looked at. A mask of
    // 0 would count 64 zeros, hence the test above.
    const int number = std::countr_zero(mask) + 1;
    return number <= FPanel->ZoneCount() ? &FPanel->ZoneAt(number) : nullptr;
}

bool TValidateProject::IsActive(TPropTovraZone *Zone) const
{
    return Zone && FActiveZones.contains(Zone);
}

void TValidateProject::InputOutputRule()
{
    for (TPropRelation *input : FInputs)
        if (!IsFollower(input) && !ActivatesOutput(*input))
            AddFinding(0, input);
}

void TValidateProject::InputZoneRule()
{
    for (TPropRelation *input : FInputs) {
        if (IsFollower(input))
            continue;
        if (input->Zone() == 0)
            AddFinding(1, input);
        else if (TPropTovraZone *zone = FirstZone(*input); zone && !IsActive(zone))
            AddFinding(3, zone);
    }
}

void TValidateProject::InputZoneOrOutputRule()
{
    for (TPropRelation *input : FInputs)
        if (!IsFollower(input) && !ActivatesOutput(*input) && !InActiveZone(*input))
            AddFinding(2, input);
}

void TValidateProject::DeviceZoneRule()
{
    // Walks all loop devices and not only FInputs, so a zone that holds no alarm input is checked
    // too.
    ForEachLoopDevice(*FPanel, [&](int, TPropDevice &Device) {
        if (IsFollower(&Device) || Device.Zone() == 0)
            return;
        TPropTovraZone *zone = FirstZone(Device);
        if (zone && IsAlarmZoneType(zone->Zone_Type()) && !IsActive(zone))
            AddFinding(3, zone);
    });
}

void TValidateProject::OutputsRule(int Code, bool ByInputs, bool ByZones)
{
    for (TPropRelation *output : FOutputs) {
        if (IsFollower(output))
            continue;
        // A way that is switched off counts as failed, so the other one decides: with ByInputs
        // false, the output is reported as soon as no zone activates it. With both on, it is
        // reported only when both fail.
        if ((!ByInputs || !ActivatedByInput(*output)) && (!ByZones || !ActivatedByZone(*output)))
            AddFinding(Code, output);
    }
}

void TValidateProject::InstallationRules()
{
    if (!FCopy)
        return;
    TCounterparts installed(*FCopy);
    ForEachLoopDevice(*FPanel, [&](int Loop, TPropDevice &Device) {
        if (installed.Find(Loop, Device))
            return;
        // A finding of its own, even when the project's device already carries another one.
        auto proxy = std::make_unique<TPropDevice>();
        proxy->SetLoopNumber(Loop);
        proxy->SetDevice_Address(Device.Device_Address());
        AddFinding(7, proxy.get());
        // Kept until the validator goes: FReported holds the proxy's address, and a freed address
        // could be given to the next proxy, whose finding would then be dropped.
        FProxies.push_back(std::move(proxy));
    });
    TCounterparts configured(*FPanel);
    ForEachLoopDevice(*FCopy, [&](int Loop, TPropDevice &Device) {
        // These are the copy's own objects, so findings on the project's devices do not hide them.
        if (!configured.Find(Loop, Device))
            AddFinding(8, &Device);
    });
}

bool ValidateProject(TTovraPanel *Panel, TTovraPanel *MappingCopy)
{
    if (!Panel)
        return false;
    bool clean = false;
    {
        // The scope ends before the report is shown. Destroying the validator empties only its
        // document in memory; RunRules has already saved the findings to the file.
        TValidateProject validator;
        validator.OpenResults(*Panel);
        validator.SetMappingCopy(MappingCopy);
        validator.RunRules();
        clean = validator.FindingCount() == 0;
    }
    if (clean)
        return true;
    Panel->PrintValidationReport();
    return false;
}

QString ValidationErrorsText()
{
    return Tx("Input/Output Correlation Errors found in project!") + QStringLiteral("\r\r")
           + Tx("Writing to the Panel is not allowed until these errors are addressed.");
}

QString ValidationWarningsText()
{
    return Tx("Input/Output Correlation Warnings found in project.") + QStringLiteral("\r\r")
           + Tx("Would you like to continue writing to panel?");
}

bool CheckProjectBeforeWrite(TTovraPanel *Panel, TTovraPanel *MappingCopy, IPrompter &Prompter)
{
    // Needed although ValidateProject tests it too: a false from there also stands for findings,
    // and Panel is dereferenced after it.
    if (!Panel)
        return false;
    if (ValidateProject(Panel, MappingCopy))
        return true;
    if (Panel->Panel().Marketplace() == TCountry::Canada) {
        Prompter.Information(MessageCaption(), ValidationErrorsText());
        return false;
    }
    return Prompter.YesNo(MessageCaption(), ValidationWarningsText());
}

} // namespace qorv
