#pragma once
// "User Keys": the user-key editor of an addressable panel. The panel's correlations on the left, the
// items of the chosen key on the right with the key's function and, for Disable, each item's option.
#include "ui/relations/UserKeyRelationModel.h"
#include "ui/relations/windows/FormBaseRelation.h"

class QComboBox;

namespace qorv {

class IProjectUser;

class TFormUserKeys : public TFormBaseRelation
{
    Q_OBJECT
public:
    TFormUserKeys(TTovraPanel &Panel, const IProjectUser *User, QWidget *parent = nullptr);
    ~TFormUserKeys() override;

    void PrepareEditor() override;
    void SetReadOnly(bool ReadOnly) override;
    TUserKeyRelationModel &KeyModel() const { return FKeyModel; }

    QToolButton *KeyButton(int Key) const { return Key == 1 ? FKey1 : FKey2; }
    QComboBox *Function() const { return FFunction; }
    QComboBox *OptionSelector() const { return FOption; }
    // The key buttons (tags 1 and 2).
    void KeyClicked(int Key);
    void FunctionChosen(int Index);
    void ItemSelected();
    void OptionChosen(const QString &Option);

protected:
    void RelationSelected() override;
    void MembersChanged() override;
    void FillItem(QTreeWidgetItem *Item, const TRelationRow &Row) const override;
    void Closing() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowKey();
    void HideOptionSelector();
    // Leaving the Items list ends the choice of the row's option.
    void FocusMoved(QWidget *Now);

    TUserKeyRelationModel &FKeyModel;
    QToolButton *FKey1, *FKey2;
    QComboBox *FFunction;
    QComboBox *FOption;
    int FOptionRow = -1;
    bool FReadOnly = false;
    QMetaObject::Connection FFocusWatch;
};

void ShowUserKeyEditor(TTovraPanel &Panel, const IProjectUser *User, QWidget *Parent = nullptr);

} // namespace qorv
