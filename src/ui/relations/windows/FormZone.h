#pragma once
// "Zones": the zone editor of an addressable panel, with the zone's properties (message lines, type,
// coder) and its event notifications under the lists.
#include "ui/relations/ZoneRelationModel.h"
#include "ui/relations/windows/FormBaseRelation.h"

class QComboBox;

namespace qorv {

class IProjectUser;
class TFormEventNotification;
class TPropFrameCoder;

class TFormZone : public TFormBaseRelation
{
    Q_OBJECT
public:
    TFormZone(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent = nullptr);
    ~TFormZone() override;

    void PrepareEditor() override;
    void SetReadOnly(bool ReadOnly) override;

    QLineEdit *MessageLine(int Line) const { return Line == 1 ? FLine1 : FLine2; }
    QComboBox *ZoneType() const { return FType; }
    TFormEventNotification *Notifications() const { return FNotifications; }
    TPropFrameCoder *Coder() const { return FCoder; }

protected:
    void RelationSelected() override;

private:
    TZoneRelationModel &FZoneModel;
    QLabel *FNumber;
    QLineEdit *FLine1, *FLine2;
    QComboBox *FType;
    TPropFrameCoder *FCoder;
    TFormEventNotification *FNotifications;
    QWidget *FProperties;
};

// Opens the zone editor for the panel modally; the placement and the last zone are kept. The help of
// its notification cells goes to OnHelp.
void ShowZoneEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent = nullptr,
                    const std::function<void(const QString &Address)> &OnHelp = {});

} // namespace qorv
