#pragma once
// The correlation editor's rules: inputs (loop input devices or their elements, zones, system
// events) and outputs (output modules, relay and sounder bases, NAC zones) of the correlation
// groups; the group's activation count, delay, in-suite signal silence and the Reset option; and the
// refusals for releasing devices (their two points in one group, or a group a user key controls).
#include "ui/relations/RelationModel.h"

namespace qorv {

class TPropTovraCorrelation;
class TPropTovraEvent;

enum class TResetOption { None, Activate, Restore };

class TCorrelationRelationModel : public TRelationModel
{
public:
    // The group of the panel's reset event: its number in the panel's event list.
    static constexpr int ResetEventNumber = 23;
    static constexpr int MaxDelay = 300;

    TCorrelationRelationModel(TTovraPanel &Panel, const IProjectUser *User);

    int GetRelationCount() const override;
    void PrepareEditor() override;
    void FillRelationList() override;
    bool RenameRelation(const QString &Name) override;
    void SelectRelation(int n) override;
    void AddSelectedItems(TRelationList Source) override;
    void RemoveSelectedItems(TRelationList Destination) override;

    TPropTovraCorrelation *CurrentCorrelation() const;
    TPropTovraEvent *ResetEvent() const;
    // The Reset event is an input of the current correlation.
    bool ResetIsMember() const;
    // The number of inputs limited to 1..99, one less with "Restore" and more than one input.
    int MaxActivationCount() const;

    // What the property controls show.
    int ActivationCount() const { return FActivationCount; }
    int ActivationMax() const { return FActivationMax; }
    int Delay() const { return FDelay; }
    bool InSuite() const { return FInSuite; }
    TResetOption ResetOption() const { return FResetOption; }
    bool ResetGroupVisible() const { return FResetGroupVisible; }
    // The in-suite box may be used only while the panel's in-suite timer is on.
    bool InSuiteAvailable() const;

    // Each writes into the current correlation at once.
    void SetActivationCount(int Value);
    void SetDelay(int Value);
    void SetInSuite(bool Checked);
    void SetResetOption(TResetOption Option);

protected:
    TBitArrayHelper MaskOf(TPropRelation &Object, TMemberMask Mask) const override;
    void SetMember(TPropRelation &Object, TMemberMask Mask, int n, bool On) override;

private:
    // False, with the refusal shown, when the selection may not join the current correlation.
    bool CheckSelection(TRelationList Source);
    void WarnInSuite() const;
    void WriteActivationCount();

    int FActivationCount = 1;
    int FActivationMax = 1;
    int FDelay = 0;
    bool FInSuite = false;
    TResetOption FResetOption = TResetOption::None;
    bool FResetGroupVisible = false;
};

} // namespace qorv
