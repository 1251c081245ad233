/*
 * Holds the editing state of the chosen correlation and applies its rules on top of
 * TRelationModel. SelectRelation copies the panel's values into the F fields and limits them; the
 * edit functions then change those fields and write to the panel at once, provided the user may
 * edit and a correlation is chosen. The limit of the activation count depends on the number of
 * input rows and on the reset option, so it is worked out again when either changes. Membership is
 * kept as bits in the masks of the member objects, which SetMember changes.
 */
#include "ui/relations/CorrelationRelationModel.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "ui/Prompter.h"

#include <QSet>

namespace qorv {

namespace {

void Inform(const QString &Text)
{
    Prompter()->Information(MessageCaption(), TranslateText(Text));
}

// Whether a releasing module on any loop has zone Zone in its Zone mask.
bool ZoneHoldsReleasingDevice(TTovraPanel &Panel, int Zone)
{
    TTovraDevices &devices = Panel.Devices();
    for (int loop = 1; loop <= Panel.LoopCount(); ++loop) {
        for (int i = 0; i < devices.DeviceCount(loop); ++i) {
            TPropDevice &device = *devices.DeviceAt(loop, i);
            // Zone 1 is bit 0, so zone 5 tests the value 16. The shift is done in 64 bits because
            // from zone 32 on it would overflow an int.
            if (IsReleasingModule(device) && (device.Zone() & (qint64(1) << (Zone - 1))))
                return true;
        }
    }
    return false;
}

} // namespace

TCorrelationRelationModel::TCorrelationRelationModel(TTovraPanel &Panel, const IProjectUser *User)
    : TRelationModel(Panel, User)
{
}

int TCorrelationRelationModel::GetRelationCount() const
{
    return Panel().MaxCorrelationIndex();
}

void TCorrelationRelationModel::PrepareEditor()
{
    TRelationModel::PrepareEditor();
    FillSourceLists(true, true);
    RebuildRelationMarks();
}

void TCorrelationRelationModel::FillRelationList()
{
    FRelations.clear();
    for (int c = 1; c <= GetRelationCount(); ++c)
        AddRelationEntry(c, Panel().CorrelationAt(c - 1).Correlation_Name());
}

// Fails without a message if the user may not edit or nothing is chosen, and with one if the name
// is blank. The trimmed name goes to both the list entry and the panel, which must agree; "  Lobby
// " becomes "Lobby".
bool TCorrelationRelationModel::RenameRelation(const QString &Name)
{
    if (!MayEdit() || FCurrent < 1)
        return false;
    const QString name = Name.trimmed();
    if (name.isEmpty()) {
        Inform(QStringLiteral("Invalid Correlation Name"));
        return false;
    }
    CurrentEntry()->Description = name;
    CurrentCorrelation()->SetCorrelation_Name(name);
    return true;
}

TPropTovraCorrelation *TCorrelationRelationModel::CurrentCorrelation() const
{
    return FCurrent >= 1 ? &Panel().CorrelationAt(FCurrent - 1) : nullptr;
}

// Null on a panel with fewer events than ResetEventNumber, which callers have to test.
TPropTovraEvent *TCorrelationRelationModel::ResetEvent() const
{
    return Panel().EventCount() >= ResetEventNumber ? &Panel().EventAt(ResetEventNumber) : nullptr;
}

bool TCorrelationRelationModel::ResetIsMember() const
{
    const TPropTovraEvent *reset = ResetEvent();
    for (const TRelationRow &row : Rows(TRelationList::DestInputs)) {
        // Compared by identity. Without the null test, a row that has no event would match a
        // missing reset event.
        if (reset && row.Event == reset)
            return true;
    }
    return false;
}

// The limit is the number of inputs, kept within 1 to 99, and one less under Restore. Three inputs
// give 3, or 2 under Restore; 120 give 99, or 98; none gives 1. One input is not lowered, so the
// result stays at least 1.
int TCorrelationRelationModel::MaxActivationCount() const
{
    const int inputs = int(Rows(TRelationList::DestInputs).size());
    int max = qBound(1, inputs, 99);
    if (FResetOption == TResetOption::Restore && inputs > 1)
        --max;
    return max;
}

bool TCorrelationRelationModel::InSuiteAvailable() const
{
    return Panel().Panel().In_Suite_Auto_Signal_Silence_Timer() != TTovraInSuiteAutoSignalSilenceTimer::isssOff;
}

// The base class runs first, since the rows and FCurrent are needed below, and the option is
// settled before the limit that depends on it. The limited values are not written back here: a
// stored count of 5 with 3 inputs and no reset option shows as 3, while the panel keeps 5 until an
// edit writes the count.
void TCorrelationRelationModel::SelectRelation(int n)
{
    TRelationModel::SelectRelation(n);
    TPropTovraCorrelation *correlation = CurrentCorrelation();
    FResetGroupVisible = ResetIsMember();
    FResetOption = TResetOption::None;
    if (TPropTovraEvent *reset = ResetEvent(); reset && correlation) {
        if (HasMember(*reset, TMemberMask::Primary, n))
            FResetOption = TResetOption::Activate;
        else if (HasMember(*reset, TMemberMask::Secondary, n))
            FResetOption = TResetOption::Restore;
    }
    FActivationMax = MaxActivationCount();
    FActivationCount = correlation ? qBound(1, correlation->Activation_Count(), FActivationMax) : 1;
    FDelay = correlation ? qBound(0, int(correlation->Delay()), MaxDelay) : 0;
    FInSuite = correlation && correlation->InSuite_Signal_Silence();
}

// Goes through the whole selection before anything is added, so a refusal leaves the correlation
// as it was. The first offending row ends the check with one message. A correlation must be
// chosen, because its entry is dereferenced.
bool TCorrelationRelationModel::CheckSelection(TRelationList Source)
{
    const bool keyed = IsKeyControlled(Panel(), FCurrent);
    const QString keyedText =
        FormatNumbers(TranslateText(QStringLiteral("Correlation %d is a member of a User Key. REL devices can not be added.")),
                      {FCurrent});
    const QSet<QString> &members = CurrentEntry()->Members;
    QSet<QString> accepted;
    for (int r : Selection(Source)) {
        const TRelationRow &row = Rows(Source)[size_t(r)];
        if (row.Device && IsReleasingModule(*row.Device)) {
            const int start = row.Device->Start_Address();
            const int point = row.Device->Device_Address() - start + 1;
            // Points 3 and 5 of a module exclude each other. With start address 10, address 12 is
            // point 3 and its partner is 14; address 14 is point 5 and its partner is 12. Other
            // points get 0, meaning no partner.
            const int partner = point == 3 ? start + 4 : point == 5 ? start + 2 : 0;
            const QString partnerName = QStringLiteral("Device_%1_%2").arg(row.Device->LoopNumber()).arg(partner);
            // The first set finds a partner that already belongs to the correlation, the second
            // one met earlier in this same selection.
            if (partner && (members.contains(partnerName) || accepted.contains(partnerName))) {
                Inform(QStringLiteral("REL Pre-Release and Release devices can't be in the same correlation"));
                return false;
            }
            accepted.insert(row.MemberName);
            if (keyed) {
                Prompter()->Information(MessageCaption(), keyedText);
                return false;
            }
        } else if (row.Kind == TRowKind::Zone && keyed && ZoneHoldsReleasingDevice(Panel(), row.Number)) {
            // Under a User Key a zone is refused as well if a releasing module belongs to it;
            // other zones pass.
            Prompter()->Information(MessageCaption(), keyedText);
            return false;
        }
    }
    return true;
}

void TCorrelationRelationModel::AddSelectedItems(TRelationList Source)
{
    // CheckSelection comes last because it needs a chosen correlation and may show a message.
    if (!MayEdit() || FCurrent < 1 || !CheckSelection(Source))
        return;
    TRelationModel::AddSelectedItems(Source);
    FActivationMax = MaxActivationCount();
    if (FResetGroupVisible) {
        // Sets the reset event's two mask bits to the chosen option again after the base class has
        // added members, and fits the count to the new limit.
        SetResetOption(FResetOption);
    } else if (ResetIsMember()) {
        SetResetOption(TResetOption::Activate);
        FResetGroupVisible = true;
    }
}

void TCorrelationRelationModel::RemoveSelectedItems(TRelationList Destination)
{
    if (!MayEdit() || FCurrent < 1)
        return;
    TRelationModel::RemoveSelectedItems(Destination);
    TPropTovraCorrelation &correlation = *CurrentCorrelation();
    const int inputs = int(Rows(TRelationList::DestInputs).size());
    if (inputs > 0) {
        // Example with Restore and a count of 4: if 3 inputs remain, the reset event among them,
        // the count becomes 3 here and 2 in SetResetOption below, where the limit is one lower.
        if (inputs < FActivationCount) {
            FActivationMax = MaxActivationCount();
            FActivationCount = qMax(1, inputs);
            WriteActivationCount();
        }
    } else {
        FActivationMax = 1;
        FActivationCount = 1;
        WriteActivationCount();
        FDelay = 0;
        correlation.SetDelay(0);
        FInSuite = false;
        correlation.SetInSuite_Signal_Silence(false);
    }
    if (!ResetIsMember()) {
        FResetOption = TResetOption::None;
        FResetGroupVisible = false;
    }
    if (FResetGroupVisible)
        SetResetOption(FResetOption);
    // Needed again, since the steps above may have ended Restore or left a smaller number of
    // inputs without renewing the limit.
    FActivationMax = MaxActivationCount();
}

void TCorrelationRelationModel::WarnInSuite() const
{
    Prompter()->Warning(MessageCaption(),
                        TranslateText(QStringLiteral("In Suite Signal Silence may not work as intended when the "
                                                     "Activation Count is greater than 1")));
}

void TCorrelationRelationModel::WriteActivationCount()
{
    if (TPropTovraCorrelation *correlation = CurrentCorrelation())
        correlation->SetActivation_Count(FActivationCount);
}

void TCorrelationRelationModel::SetActivationCount(int Value)
{
    if (!CurrentCorrelation() || !MayEdit())
        return;
    if (Value > 1 && FInSuite)
        WarnInSuite();
    FActivationMax = MaxActivationCount();
    FActivationCount = qBound(1, Value, FActivationMax);
    WriteActivationCount();
}

void TCorrelationRelationModel::SetDelay(int Value)
{
    TPropTovraCorrelation *correlation = CurrentCorrelation();
    if (!correlation || !MayEdit())
        return;
    // Limited before the cast to quint16, so -1 becomes 0 instead of wrapping to 65535.
    FDelay = qBound(0, Value, MaxDelay);
    correlation->SetDelay(quint16(FDelay));
}

void TCorrelationRelationModel::SetInSuite(bool Checked)
{
    TPropTovraCorrelation *correlation = CurrentCorrelation();
    if (!correlation || !MayEdit())
        return;
    if (Checked && FActivationCount > 1)
        WarnInSuite();
    FInSuite = Checked;
    correlation->SetInSuite_Signal_Silence(Checked);
}

void TCorrelationRelationModel::SetResetOption(TResetOption Option)
{
    if (!CurrentCorrelation() || !MayEdit())
        return;
    // Must be stored before the limit is worked out, because MaxActivationCount reads it.
    FResetOption = Option;
    FActivationMax = MaxActivationCount();
    if (TPropTovraEvent *reset = ResetEvent()) {
        // At most one of the two bits ends up set; None clears both.
        SetMember(*reset, TMemberMask::Primary, FCurrent, Option == TResetOption::Activate);
        SetMember(*reset, TMemberMask::Secondary, FCurrent, Option == TResetOption::Restore);
    }
    if (FActivationCount > FActivationMax)
        FActivationCount = FActivationMax;
    WriteActivationCount();
}

TBitArrayHelper TCorrelationRelationModel::MaskOf(TPropRelation &Object, TMemberMask Mask) const
{
    switch (Mask) {
    case TMemberMask::Primary:
        return TBitArrayHelper(Object.Correlation_IN1(), CorrelationMaskBits);
    case TMemberMask::Secondary:
        return TBitArrayHelper(Object.Correlation_IN2(), CorrelationMaskBits);
    case TMemberMask::Output:
        break;
    }
    return TBitArrayHelper(Object.Correlation_OUT(), CorrelationMaskBits + 1);
}

void TCorrelationRelationModel::SetMember(TPropRelation &Object, TMemberMask Mask, int n, bool On)
{
    TBitArrayHelper mask = MaskOf(Object, Mask);
    // Correlation 1 is bit 0. The mask is read, changed in one bit and written back whole, so the
    // bits of the other correlations stay as they were.
    mask.SetBit(n - 1, On ? 1 : 0);
    switch (Mask) {
    case TMemberMask::Primary:
        Object.SetCorrelation_IN1(mask.GetHex());
        break;
    case TMemberMask::Secondary:
        Object.SetCorrelation_IN2(mask.GetHex());
        break;
    case TMemberMask::Output:
        Object.SetCorrelation_OUT(mask.GetHex());
        break;
    }
}

} // namespace qorv
