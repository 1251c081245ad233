/*
 * Turns the state of a panel into the plain values its pages display, and writes the pages' edits
 * straight into the panel's objects. The views are copies, so one taken before an edit does not
 * follow it and must be asked for again. RefreshNacPictures both reads and writes: it can clear a
 * correlation while it works out what is visible. The navigation table is independent of any
 * panel: it expands its text rows once, on construction, and lookups then compare complete control
 * names.
 */
#include "ui/addressable/TovraPagesLogic.h"

#include "foundation/BuiltinFiles.h"
#include "panels/TovraPanel.h"

#include <QRegularExpression>

namespace qorv {

// Relies on the order of TAuthority: Operator and every level ordered after it count as look-only.
bool IsLookOnlyLevel(TAuthority Level) { return Level >= TAuthority::Operator; }

int IPAccountPicture(TTovraPanel &Panel, int Number)
{
    return Panel.IPAccountAt(Number).Account_ID() == QLatin1String("FFFF") ? 0 : 1;
}

TAnnunciatorView AnnunciatorView(TTovraPanel &Panel, int Number)
{
    const bool on = int(Panel.AnnunciatorAt(Number).Annunciator_Type()) != 0;
    return TAnnunciatorView{on ? 0 : 1, on};
}

int SetAnnunciatorEnabled(TTovraPanel &Panel, int Number, bool Checked)
{
    Panel.AnnunciatorAt(Number).SetAnnunciator_Type(TOskelType(Checked ? 1 : 0));
    // The node code is derived from the number alone, whichever way the box went: annunciator 3
    // gives 983.
    return 980 + Number;
}

TNacPictures RefreshNacPictures(TTovraPanel &Panel)
{
    const int count = Panel.NACZoneCount();
    const auto classB = [&](int Number) { return Panel.NACZoneAt(Number).NAC_Class() == TClassType::B; };
    TNacPictures pictures;
    pictures.Nac3Visible = count >= 3 && classB(1);
    pictures.Nac4Visible = count >= 3 && classB(2);
    // A NAC without its picture cannot be reached: no correlation may drive it.
    if (count > 2 && !pictures.Nac3Visible)
        Panel.NACZoneAt(3).SetPropText(QStringLiteral("Correlation_OUT"), QStringLiteral("0"));
    // The count is tested before the zone is touched, so zone 4 is only asked for on a panel that
    // has more than three.
    if (count > 3 && !pictures.Nac4Visible)
        Panel.NACZoneAt(4).SetPropText(QStringLiteral("Correlation_OUT"), QStringLiteral("0"));
    return pictures;
}

TDevicesTabView DevicesTabView(TTovraPanel &Panel, int Edition, TAuthority Level)
{
    TDevicesTabView view;
    view.Loop2Visible = Panel.Panel().Number_of_Loops() == TNumLoop::nl2;
    const bool mappingShown = Edition != 3 && Edition != 6;
    for (int loop = 1; loop <= 2; ++loop) {
        TPropTovraLoop &settings = Panel.LoopAt(loop);
        TLoopView &out = view.Loops[loop - 1];
        out.Mapping = mappingShown && settings.Mapping() == TNoYes::Yes;
        // Loop 2 needs both conditions, while loop 1 depends on the edition alone. Its settings
        // are still read when its group is hidden.
        out.MappingVisible = mappingShown && (loop == 1 || view.Loop2Visible);
        out.ClassA = settings.Loop_Class() == TClassType::A;
        out.ClassB = settings.Loop_Class() == TClassType::B;
    }
    // Items count from 0 and the stored range from 1, so range 3 selects item 2; SetFastGroupRange
    // adds the 1 back. The range is always taken from loop 2.
    view.FastGroupIndex = int(Panel.LoopAt(2).Fast_Group_Range()) - 1;
    view.LoopGroupsEnabled = !IsLookOnlyLevel(Level);
    return view;
}

void SetLoopMapping(TTovraPanel &Panel, int Loop, bool Checked)
{
    Panel.LoopAt(Loop).SetMapping(Checked ? TNoYes::Yes : TNoYes::No);
}

void SetLoopClassA(TTovraPanel &Panel, int Loop, bool Checked)
{
    // The two class boxes are complements: clearing A stores class B, and clearing B stores class
    // A, so a loop is never left without a class by these edits.
    Panel.LoopAt(Loop).SetLoop_Class(Checked ? TClassType::A : TClassType::B);
}

void SetLoopClassB(TTovraPanel &Panel, int Loop, bool Checked)
{
    Panel.LoopAt(Loop).SetLoop_Class(Checked ? TClassType::B : TClassType::A);
}

void SetFastGroupRange(TTovraPanel &Panel, int Index)
{
    if (Index >= 0)
        Panel.LoopAt(2).SetFast_Group_Range(TLoopFastGroupRange(Index + 1));
}

const TTovraNavigationTable &TTovraNavigationTable::Builtin()
{
    static const TTovraNavigationTable table(BuiltinTableRows(QStringLiteral("ui/TovraNavigation.txt")));
    return table;
}

TTovraNavigationTable::TTovraNavigationTable(const QList<QStringList> &Rows)
{
    static const QRegularExpression Tags(QStringLiteral("^tags=(\\d+)-(\\d+)$"));
    for (const QStringList &row : Rows) {
        if (row.size() < 2)
            continue;
        TPageNavigation navigation{row[1].toInt(), false};
        int first = 0, last = 0;
        for (const QString &flag : row.mid(2)) {
            if (flag == QLatin1String("plain"))
                navigation.Plain = true;
            else if (const QRegularExpressionMatch match = Tags.match(flag); match.hasMatch()) {
                first = match.captured(1).toInt();
                last = match.captured(2).toInt();
            }
        }
        if (!row[0].contains(u'#')) {
            FEntries.push_back(TEntry{row[0], navigation});
            continue;
        }
        // A row "btn#" with code 100 and "tags=1-3" becomes btn1 with 101, btn2 with 102 and btn3
        // with 103. Without a tags flag both bounds stay 0 and the row adds nothing, as does a
        // range that starts at 0.
        for (int tag = first; tag <= last && tag > 0; ++tag) {
            QString control = row[0];
            FEntries.push_back(TEntry{control.replace(u'#', QString::number(tag)),
                                      TPageNavigation{navigation.Code + tag, navigation.Plain}});
        }
    }
}

std::optional<TPageNavigation> TTovraNavigationTable::Find(const QString &Control) const
{
    // The first entry wins when two rows yield the same control name.
    for (const TEntry &entry : FEntries)
        if (entry.Control == Control)
            return entry.Navigation;
    return std::nullopt;
}

QStringList TTovraNavigationTable::Controls() const
{
    QStringList names;
    for (const TEntry &entry : FEntries)
        names << entry.Control;
    return names;
}

std::optional<int> NacPictureTag(const QString &Control)
{
    static const QRegularExpression Nac(QStringLiteral("^(img|pnl)TovraNAC([1-4])$"));
    const QRegularExpressionMatch match = Nac.match(Control);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2).toInt();
}

QString DialerEventsFileName(const QString &TopNode, const QString &PanelName)
{
    return TopNode + u'_' + PanelName;
}

} // namespace qorv
