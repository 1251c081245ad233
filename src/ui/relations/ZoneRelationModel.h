#pragma once
// The zone editor's rules: loop input devices (each sensing element of a multi-element detector on
// its own) are put into zones; an element belongs to at most one zone, so moving it asks first.
// Also the zone's own settings: name, type (whose notification preset goes into the first row),
// message lines and coder.
#include "ui/relations/RelationModel.h"

namespace qorv {

class TPropTovraZone;

class TZoneRelationModel : public TRelationModel
{
public:
    TZoneRelationModel(TTovraPanel &Panel, const IProjectUser *User);

    int GetRelationCount() const override;
    void PrepareEditor() override;
    void FillRelationList() override;
    bool RenameRelation(const QString &Name) override;
    void AddSelectedItems(TRelationList Source) override;

    // The current zone (none while no zone is chosen).
    TPropTovraZone *CurrentZone() const;
    // The zone-number label: the number, or "N/A" without a zone.
    QString ZoneNumberText() const;
    void SelectRelation(int n) override;

    // Zone settings; each writes into the current zone at once.
    static constexpr int MessageLineLength = 20;
    void SetMessageLine(int Line, const QString &Text);
    // The type by its list index (szAlarm .. szWaterFlow); the zone's first notification row takes
    // the type's preset.
    void SetZoneType(int Index);
    static QStringList ZoneTypeCaptions();

protected:
    TBitArrayHelper MaskOf(TPropRelation &Object, TMemberMask Mask) const override;
    void SetMember(TPropRelation &Object, TMemberMask Mask, int n, bool On) override;
    bool OffersInputModule(TPropDevice &Device) const override;
};

} // namespace qorv
