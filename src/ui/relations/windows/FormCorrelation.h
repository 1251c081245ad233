#pragma once
// "Correlations": the correlation editor of an addressable panel, with the group's activation count,
// delay, in-suite signal silence, Reset option and event notifications.
#include "ui/relations/CorrelationRelationModel.h"
#include "ui/relations/windows/FormBaseRelation.h"

class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace qorv {

class IProjectUser;
class TFormEventNotification;

class TFormCorrelation : public TFormBaseRelation
{
    Q_OBJECT
public:
    TFormCorrelation(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent = nullptr);

    void PrepareEditor() override;
    void SetReadOnly(bool ReadOnly) override;
    void ShowRelationList(bool Show) override;

    QSpinBox *ActivationCount() const { return FActivation; }
    QSpinBox *Delay() const { return FDelay; }
    QCheckBox *InSuite() const { return FInSuite; }
    QGroupBox *ResetOption() const { return FResetGroup; }
    QRadioButton *ResetChoice(TResetOption Option) const;
    TFormEventNotification *Notifications() const { return FNotifications; }

protected:
    void RelationSelected() override;
    void MembersChanged() override;

private:
    // The controls show what the model holds, without their change handlers running.
    void ShowProperties();

    TCorrelationRelationModel &FCorrelationModel;
    QSpinBox *FActivation;
    QSpinBox *FDelay;
    QCheckBox *FInSuite;
    QGroupBox *FResetGroup;
    QRadioButton *FActivate, *FRestore;
    TFormEventNotification *FNotifications;
    bool FReadOnly = false;
};

// Opens the correlation editor for the panel modally; the help of its notification cells goes to
// OnHelp.
void ShowCorrelationEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent = nullptr,
                           const std::function<void(const QString &Address)> &OnHelp = {});

} // namespace qorv
