#pragma once
// The rules of the panel-data reports' filter dialogs, without a screen: their captions and choices,
// what each starts with, and the choice each gives back. The walk-test, sensitivity and device-status
// dialogs live for the program, so their rules keep the user's last choices between reports.
#include "panels/TovraReportFilters.h"
#include "foundation/Now.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qorv {

// Every filter dialog's caption and buttons.
struct TFilterDialogTexts
{
    static QString HistoryCaption();      // "Select History Filter", also the base dialog's
    static QString WalkTestCaption();     // "Select Walk Test Filter"
    static QString SensitivityCaption();  // "Select Device Filter"
    static QString DeviceStatusCaption(); // "Select Device Status Filters"
    static QString Ok();                  // "OK"
    static QString Cancel();              // "Cancel"
};

// The history and walk-test dialogs: the event type (hidden in the walk-test dialog, where it stays
// at "All Events") and "From Date" with its date.
class TDateFilterRules
{
public:
    // TypesShown: the history dialog; false: the walk-test dialog. Today is the date picker's start.
    explicit TDateFilterRules(bool TypesShown, const QDate &Today = CurrentDate());

    static QString TypesTitle();       // " History Filter Types "
    static QStringList TypeCaptions(); // "All Events", "All Alarms", "All Troubles"
    static QString FromDateCaption();  // "From Date"

    bool TypesShown() const { return FTypesShown; }
    int FilterType() const { return FFilterType; }
    // Ignored while the types are hidden; a type outside 0 to 2 is refused.
    void SetFilterType(int Type);
    bool FromDate() const { return FFromDate; }
    void SetFromDate(bool Checked) { FFromDate = Checked; }
    QDate Date() const { return FDate; }
    void SetDate(const QDate &Date);

    TDateFilterChoice Choice() const { return {FFilterType, FFromDate, FDate}; }

private:
    bool FTypesShown;
    int FFilterType = 0;
    bool FFromDate = false;
    QDate FDate;
};

// The sensitivity dialog: 0 "All Devices", 1 "Devices >= 20% Dirty", 2 "Devices >= 80% Dirty".
class TSensitivityFilterRules
{
public:
    static QString TypesTitle();       // " Sensitivity Filter Types "
    static QStringList TypeCaptions();

    int Choice() const { return FChoice; }
    // A choice outside 0 to 2 is refused.
    void SetChoice(int Choice);

private:
    int FChoice = 0;
};

// The device-status dialog: eight condition boxes, all checked at first.
class TDeviceStatusFilterRules
{
public:
    TDeviceStatusFilterRules() { SelectAll(); }

    static QString TypesTitle();          // " Status Filter Types "
    static QStringList BoxCaptions();     // top to bottom, in the order of TDeviceStatusChoice
    static QString SelectAllCaption();    // "Select ALL"
    static QString SelectNoneCaption();   // "Select NONE"

    bool Checked(int Box) const { return FBoxes.at(size_t(Box)); }
    void SetChecked(int Box, bool Checked) { FBoxes.at(size_t(Box)) = Checked; }
    void SelectAll() { FBoxes.fill(true); }
    void SelectNone() { FBoxes.fill(false); }

    TDeviceStatusChoice Choice() const { return FBoxes; }

private:
    TDeviceStatusChoice FBoxes{};
};

} // namespace qorv
