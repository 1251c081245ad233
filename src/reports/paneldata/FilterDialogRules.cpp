/*
 * Supplies the captions of the filter dialogs and guards the choices made in them. Captions go
 * through Tx each time they are asked for. The setters ignore an unacceptable value and keep the
 * previous one, so the stored state needs no further checking and the caller gets no error.
 */
#include "reports/paneldata/FilterDialogRules.h"

#include "foundation/Common.h"

namespace qorv {

namespace {

// Keeps the order given, so a caption's position in the list can serve as its index.
QStringList TrAll(std::initializer_list<const char *> Texts)
{
    QStringList translated;
    for (const char *text : Texts)
        translated << Tx(text);
    return translated;
}

} // namespace

QString TFilterDialogTexts::HistoryCaption() { return Tx("Select History Filter"); }
QString TFilterDialogTexts::WalkTestCaption() { return Tx("Select Walk Test Filter"); }
QString TFilterDialogTexts::SensitivityCaption() { return Tx("Select Device Filter"); }
QString TFilterDialogTexts::DeviceStatusCaption() { return Tx("Select Device Status Filters"); }
QString TFilterDialogTexts::Ok() { return Tx("OK"); }
QString TFilterDialogTexts::Cancel() { return Tx("Cancel"); }

// Today is passed in rather than read from the clock, and stays the date until a valid one
// replaces it.
TDateFilterRules::TDateFilterRules(bool TypesShown, const QDate &Today) : FTypesShown(TypesShown), FDate(Today) {}

QString TDateFilterRules::TypesTitle() { return Tx(" History Filter Types "); }
QStringList TDateFilterRules::TypeCaptions() { return TrAll({"All Events", "All Alarms", "All Troubles"}); }
QString TDateFilterRules::FromDateCaption() { return Tx("From Date"); }

void TDateFilterRules::SetFilterType(int Type)
{
    // The type can change only if the types are shown; the range 0 to 2 matches the three entries
    // of TypeCaptions.
    if (FTypesShown && Type >= 0 && Type <= 2)
        FFilterType = Type;
}

void TDateFilterRules::SetDate(const QDate &Date)
{
    if (Date.isValid())
        FDate = Date;
}

QString TSensitivityFilterRules::TypesTitle() { return Tx(" Sensitivity Filter Types "); }

QStringList TSensitivityFilterRules::TypeCaptions()
{
    return TrAll({"All Devices", "Devices >= 20% Dirty", "Devices >= 80% Dirty"});
}

void TSensitivityFilterRules::SetChoice(int Choice)
{
    // 0 to 2 again fits the three captions: 2 is accepted, while 3 or -1 leaves the earlier
    // choice.
    if (Choice >= 0 && Choice <= 2)
        FChoice = Choice;
}

QString TDeviceStatusFilterRules::TypesTitle() { return Tx(" Status Filter Types "); }

QStringList TDeviceStatusFilterRules::BoxCaptions()
{
    return TrAll({"Devices in MONITOR condition", "Devices in ALARM condition", "Devices in SUPERVISORY condition",
                  "Devices in TROUBLE condition", "Devices in DISABLED condition",
                  "Devices in conditions other than above", "Devices in LATCHED OUTPUTS condition",
                  "Groups in DISABLED condition"});
}

QString TDeviceStatusFilterRules::SelectAllCaption() { return Tx("Select ALL"); }
QString TDeviceStatusFilterRules::SelectNoneCaption() { return Tx("Select NONE"); }

} // namespace qorv
