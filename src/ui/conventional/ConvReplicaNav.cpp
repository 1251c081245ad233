/*
 * Maps the conventional panels' replica windows to project tree nodes and to the texts they show.
 * A model index from 0 to 5 selects a row of the model table, whose name and counts feed both the
 * control names and the node codes. ConvControlTable joins the two into one action for each
 * control name, and ConvControlAction looks a clicked control up there. Event lists and remote
 * module states are read from the panel's own objects and from built-in text tables, which are
 * loaded once and then kept.
 */
#include "ui/conventional/ConvReplicaNav.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "properties/PropRemoteModule.h"
#include "ui/tree/NodeViewObjects.h"

#include <iterator>

namespace qorv {

namespace {

// The row's position is the model index used throughout, and Zones and NACs are the upper limits
// for zone and circuit numbers. Reordering the rows would break the places that test an index
// directly, such as 5 for BromC.
struct TModelRow
{
    const char *Name;
    int Zones;
    int NACs;
};
constexpr TModelRow Models[ConvModelCount] = {{"KelmA", 3, 2}, {"KelmB", 5, 2}, {"KelmC", 10, 4},
                                              {"BromA", 3, 2}, {"BromB", 5, 2}, {"BromC", 10, 4}};

// Guards every lookup in Models, so that an unknown model gives an empty name, zero counts or no
// code instead of reading outside the array.
bool ValidModel(int Model) { return Model >= 0 && Model < ConvModelCount; }

// The returned word serves twice: as the end of an event list's control name and as the key of its
// rows in the Brom item table. Other view objects give an empty string.
const char *ListPart(TViewObject List)
{
    switch (List) {
    case TViewObject::SystemEvents: return "System";
    case TViewObject::IDCEvents: return "IDC";
    case TViewObject::NACEvents: return "NAC";
    case TViewObject::RestoreEvents: return "Restore";
    default: return "";
    }
}

} // namespace

QString ConvModelName(int Model) { return ValidModel(Model) ? QLatin1String(Models[Model].Name) : QString(); }

// The comparison is exact and case sensitive; -1 is rejected by ValidModel, so the result can be
// passed on unchecked.
int ConvModelIndex(const QString &Name)
{
    for (int m = 0; m < ConvModelCount; ++m)
        if (Name == QLatin1String(Models[m].Name))
            return m;
    return -1;
}

int ConvZoneCount(int Model) { return ValidModel(Model) ? Models[Model].Zones : 0; }
int ConvNACCount(int Model) { return ValidModel(Model) ? Models[Model].NACs : 0; }

// A code starts with the model's digit f, and in the dialer branch each level appends a digit to
// its parent's code. With f = 2 the dialer is 24, its configuration 241 and the basic
// configuration 2411. No value means that the model lacks the part or that Number is out of range.
std::optional<int> ConvNodeCode(int Model, TConvPart Part, int Number)
{
    if (!ValidModel(Model))
        return std::nullopt;
    const int f = ConvModelDigit(Model);
    const bool kelm = IsKelmModel(Model);
    switch (Part) {
    case TConvPart::Panel: return f;
    case TConvPart::Contact: return Model == 5 ? std::nullopt : std::optional<int>(f * 10);
    case TConvPart::Zone:
        // Zones 1 to 10 end in 20 to 29: with f = 2, zone 3 is 200 + 19 + 3 = 222. Ten is the
        // largest zone count in Models, so zones stay below the circuits, which start at 31.
        return Number >= 1 && Number <= ConvZoneCount(Model) ? std::optional<int>(f * 100 + 19 + Number) : std::nullopt;
    case TConvPart::Circuit:
        // Circuits 1 to 4 end in 31 to 34, so with f = 2 circuit 4 is 234.
        return Number >= 1 && Number <= ConvNACCount(Model) ? std::optional<int>(f * 100 + 30 + Number) : std::nullopt;
    case TConvPart::Dialer: return f * 10 + 4;
    case TConvPart::Configuration: return f * 100 + 41;
    case TConvPart::BasicConfiguration: return f * 1000 + 411;
    case TConvPart::AdvancedConfiguration: return f * 1000 + 412;
    case TConvPart::Accounts: return f * 100 + 42;
    case TConvPart::Account: return Number == 1 || Number == 2 ? std::optional<int>(f * 1000 + 420 + Number) : std::nullopt;
    case TConvPart::SystemEvents: return f * 1000 + 431;
    case TConvPart::IDCEvents: return f * 1000 + 432;
    case TConvPart::NACEvents: return f * 1000 + 433;
    // Only the Kelm models have a restore list, which matches the lists ConvControlTable adds.
    case TConvPart::RestoreEvents: return kelm ? std::optional<int>(f * 1000 + 434) : std::nullopt;
    case TConvPart::Peripherals: return f * 10 + 5;
    }
    return std::nullopt;
}

// Numbers are inserted without leading zeros: model 0 and zone 2 give "pnlKelmAIDC2".
QString ConvZoneWindowName(int Model, int Number) { return QStringLiteral("pnl%1IDC%2").arg(ConvModelName(Model)).arg(Number); }
QString ConvNACWindowName(int Model, int Number) { return QStringLiteral("pnl%1NAC%2").arg(ConvModelName(Model)).arg(Number); }
QString ConvLabelPanelName(const QString &Window) { return Window + QStringLiteral("Label"); }

QString ConvEventListName(int Model, TViewObject List)
{
    return QStringLiteral("lb%1Events%2").arg(ConvModelName(Model), QLatin1String(ListPart(List)));
}

// The table is built anew on each call, from names and codes derived from the model alone. Every
// name must match the control's real name exactly, because ConvControlAction finds actions by
// string comparison. An invalid model gives an empty table.
QList<QPair<QString, TConvControlAction>> ConvControlTable(int Model)
{
    QList<QPair<QString, TConvControlAction>> table;
    if (!ValidModel(Model))
        return table;
    using H = TConvHandler;
    const QString m = ConvModelName(Model);
    const bool kelmA = Model == 0, bromC = Model == 5, kelm = IsKelmModel(Model);
    const auto add = [&](const QString &Name, TConvControlAction Action) { table.append({Name, Action}); };
    const auto code = [&](TConvPart Part, int Number = 0) { return ConvNodeCode(Model, Part, Number); };

    // The panel window: the contact on KelmA, BromA and BromB; nothing on KelmB, KelmC and BromC.
    const bool windowIsContact = Model == 0 || Model == 3 || Model == 4;
    add(QStringLiteral("pnl") + m, windowIsContact ? TConvControlAction{H::ContactClick, code(TConvPart::Contact), false, {}, true}
                                                   : TConvControlAction{H::Ignore, {}, false, {}, true});
    // BromC has no contact node, so its red panel selects the panel node instead.
    add(QStringLiteral("pnl%1RedPanel").arg(m), bromC ? TConvControlAction{H::PanelClick, code(TConvPart::Panel)}
                                                      : TConvControlAction{H::ContactClick, code(TConvPart::Contact)});
    QStringList panelParts{QStringLiteral("pnl%1LED").arg(m), QStringLiteral("pnl%1Zones").arg(m)};
    // Only the Brom replicas add this button part to the areas that select the panel.
    if (!kelm)
        panelParts << QStringLiteral("pnl%1Btn").arg(m);
    for (const QString &name : panelParts)
        add(name, {H::PanelClick, code(TConvPart::Panel)});
    // The caption inside a zone or circuit window is part of it: a click on its text selects the
    // zone as a click beside it does, on every replica.
    for (int n = 1; n <= ConvZoneCount(Model); ++n) {
        const TConvControlAction zone{H::IDCZoneMouseDown, code(TConvPart::Zone, n)};
        add(ConvZoneWindowName(Model, n), zone);
        add(ConvLabelPanelName(ConvZoneWindowName(Model, n)), zone);
    }
    for (int n = 1; n <= ConvNACCount(Model); ++n) {
        const TConvControlAction nac{H::NACMouseDown, code(TConvPart::Circuit, n)};
        add(ConvNACWindowName(Model, n), nac);
        add(ConvLabelPanelName(ConvNACWindowName(Model, n)), nac);
    }
    for (int n = 1; n <= 2; ++n)
        add(QStringLiteral("img%1Account%2").arg(m).arg(n), {H::AccountMouseDown, code(TConvPart::Account, n), true});
    // A click on the dialer picture leads to the basic configuration node, not to the dialer node
    // itself.
    add(QStringLiteral("img%1Dialer").arg(m), {H::DialerMouseDown, code(TConvPart::BasicConfiguration)});
    add(QStringLiteral("img%1DialerAdvanceConfiguration").arg(m),
        {H::DialerAdvanceConfigurationMouseDown, code(TConvPart::AdvancedConfiguration)});
    // Event lists carry no node code; the action names the list instead, and the restore list is
    // left out for Brom models.
    for (TViewObject list : {TViewObject::SystemEvents, TViewObject::IDCEvents, TViewObject::NACEvents, TViewObject::RestoreEvents})
        if (kelm || list != TViewObject::RestoreEvents)
            add(ConvEventListName(Model, list), {H::EventsClick, {}, false, list});
    // The Peripherals tab's background: the panel node on KelmA, nothing elsewhere.
    add(QStringLiteral("pnl%1Peripherals").arg(m), kelmA ? TConvControlAction{H::PanelClick, 3, false, {}, true}
                                                          : TConvControlAction{H::Ignore, {}, false, {}, true});
    return table;
}

// The first match wins, and a control that is not in the table gets a default-constructed action.
TConvControlAction ConvControlAction(int Model, const QString &Control)
{
    for (const auto &[name, action] : ConvControlTable(Model))
        if (name == Control)
            return action;
    return {};
}

// Gives the name belonging to a handler for one model; List matters only for EventsClick, where
// model 0 and the system events give "lbKelmAEventsSystemClick". Ignore and None have no name, nor
// does any handler of an invalid model.
QString ConvHandlerName(int Model, TConvHandler Handler, TViewObject List)
{
    const QString m = ConvModelName(Model);
    if (m.isEmpty())
        return {};
    switch (Handler) {
    case TConvHandler::None:
    case TConvHandler::Ignore: return {};
    case TConvHandler::PageChange: return QStringLiteral("pc%1Change").arg(m);
    case TConvHandler::DialerPageChange: return QStringLiteral("pc%1DialerChange").arg(m);
    case TConvHandler::IDCZoneMouseDown:
        // KelmA's zone handler has "Zone" in its name and the other models' do not, so it cannot
        // come from the pattern.
        return Model == 0 ? QStringLiteral("pnlKelmAIDCZoneMouseDown") : QStringLiteral("pnl%1IDCMouseDown").arg(m);
    case TConvHandler::NACMouseDown: return QStringLiteral("pnl%1NACMouseDown").arg(m);
    case TConvHandler::AccountMouseDown: return QStringLiteral("img%1AccountMouseDown").arg(m);
    case TConvHandler::DialerMouseDown: return QStringLiteral("img%1DialerMouseDown").arg(m);
    case TConvHandler::DialerAdvanceConfigurationMouseDown: return QStringLiteral("img%1DialerAdvanceConfigurationMouseDown").arg(m);
    // KelmB's name lacks the "pnl" prefix that the pattern would add.
    case TConvHandler::PanelClick: return Model == 1 ? QStringLiteral("KelmBPanelClick") : QStringLiteral("pnl%1PanelClick").arg(m);
    case TConvHandler::ContactClick: return QStringLiteral("pnl%1ContactClick").arg(m);
    case TConvHandler::EventsClick: return ConvEventListName(Model, List) + QStringLiteral("Click");
    }
    return {};
}

QList<TRemoteModulePicture> RemoteModulePictures(int Model)
{
    // Loaded on the first call and kept for the rest of the run.
    static const QList<QStringList> rows = BuiltinTableRows(QStringLiteral("ui/ConvRemoteModulePictures.txt"));
    QList<TRemoteModulePicture> pictures;
    const QString m = ConvModelName(Model);
    for (const QStringList &row : rows)
        if (row.size() >= 4 && row[0] == m)
            pictures.append({row[1], row[2], row[3]});
    return pictures;
}

QString RemoteModuleStateName(const QString &Picture) { return Picture + QStringLiteral("State"); }

QList<TRemoteModuleState> RemoteModuleStates(int Model, TPropRemoteModule &Modules)
{
    QList<TRemoteModuleState> states;
    for (const TRemoteModulePicture &picture : RemoteModulePictures(Model)) {
        QString value = Modules.GetPropText(picture.Module);
        // Tested on the raw property text, before the next line changes value in place for
        // display.
        const bool present = value == QLatin1String("Present");
        // Underscores become spaces before translation, so "A_B" is looked up as "A B".
        states.append({picture.Picture, present, TranslateText(value.replace(u'_', u' '))});
    }
    return states;
}

// The items come back untranslated and in table order; a list without a part name of its own
// matches only rows whose first column is empty.
QStringList BromEventListItems(TViewObject List)
{
    static const QList<QStringList> rows = BuiltinTableRows(QStringLiteral("ui/BromEventListItems.txt"));
    QStringList items;
    const QLatin1String part(ListPart(List));
    for (const QStringList &row : rows)
        if (row.size() >= 2 && row[0] == part)
            items << row[1];
    return items;
}

// Gives the lines of an event list in the order of Objects, so that a line's index is also its
// object's index.
QStringList ConvEventListTexts(TPanelBase &Panel, TViewObject List, const std::vector<TPropBase *> &Objects)
{
    // Brom lists show fixed texts from the table, cut to the number of objects so that no line
    // lacks an object behind it.
    if (dynamic_cast<TBromPanel *>(&Panel))
        return BromEventListItems(List).mid(0, int(Objects.size()));
    QStringList texts;
    for (TPropBase *object : Objects) {
        // Objects without an "Event" property are shown by their own name.
        QString text = object->FindProperty(u"Event") ? object->GetPropText(QStringLiteral("Event")) : object->Name();
        // Only the system events of a TConvPanel have their underscores replaced; other texts go
        // to translation unchanged.
        if (List == TViewObject::SystemEvents && dynamic_cast<TConvPanel *>(&Panel))
            text.replace(u'_', u' ');
        texts << TranslateText(text);
    }
    return texts;
}

std::vector<TPropBase *> ConvEventListObjects(TPanelBase &Panel, TViewObject List)
{
    TNodeViewPlan plan;
    plan.Object = List;
    // The restore list alone is limited to the first dialer; the other lists leave the flag false.
    plan.FirstDialerOnly = List == TViewObject::RestoreEvents;
    return ViewObjects(Panel, plan);
}

} // namespace qorv
