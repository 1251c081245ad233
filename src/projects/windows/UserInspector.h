#pragma once
// What the user manager needs of an object inspector of its own. The main window hands in an adapter
// over the object inspector (TFormObjectInspector), which this target does not link; it should show
// the "Password" row masked (the account objects already read it empty while they are edited).
#include <QString>

#include <functional>

class QWidget;

namespace qorv {

class TPropBase;

class IUserInspector
{
public:
    virtual ~IUserInspector() = default;
    // The inspector's window, docked into the user manager.
    virtual QWidget *Widget() = 0;
    // Shows one object; null empties the inspector.
    virtual void Inspect(TPropBase *Object) = 0;
    // Re-reads every row.
    virtual void Refresh() = 0;
    virtual void HideHeader() = 0;
    // Tab and Shift+Tab step through the rows.
    virtual void SetNavigation() = 0;
    // Whether the inspector may take the focus; empty detaches the query.
    virtual void SetFocusQuery(std::function<bool()> Query) = 0;
    virtual void SetHelpPaneEnabled(bool Enabled) = 0;
    // The name editor's check when it is left with a changed value: false restores the old text.
    virtual void SetNameCheck(std::function<bool(const QString &OldName, const QString &NewName)> Check) = 0;
    // The row of property Name becomes current and its editor takes the keyboard.
    virtual void EditProperty(const QString &Name) = 0;
};

} // namespace qorv
