#pragma once
// The rows of the relation editors' lists (available objects on the left, members of the current
// relation on the right) as plain values, and how a row is built from a panel object.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qorv {

class TPropDevice;
class TPropRelation;
class TPropTovraEvent;
class TPropTovraNACZone;
class TPropTovraZone;
class TTovraPanel;

// The four item lists of an editor.
enum class TRelationList { SourceInputs, SourceOutputs, DestInputs, DestOutputs };

enum class TRowKind { Detector, Module, Event, NAC, Zone, Correlation, Placeholder };

// Which sensing element of a device a row stands for. A single-element device's row is Single: it
// uses the primary mask and loses both bits when removed.
enum class TElement { Single, Primary, Secondary };

// The pictures of the editors' shared image list.
enum TRelationPicture {
    rpNone = -1,
    rpCollapsed = 0,
    rpExpanded = 1,
    rpDetector = 2,
    rpModule = 3,
    rpEvent = 4,
    rpNAC = 5,
    rpZone = 6,
    rpHasMembers = 7,
    rpHoldsSelected = 8,
    rpCorrelation = 17,
};

struct TRelationRow
{
    TRowKind Kind = TRowKind::Module;
    TElement Element = TElement::Single;
    // Exactly one of these is set, by Kind (none for a placeholder or a correlation).
    TPropDevice *Device = nullptr;
    TPropTovraEvent *Event = nullptr;
    TPropTovraNACZone *NAC = nullptr;
    TPropTovraZone *Zone = nullptr;
    // The correlation number of a user key's row; a zone's or NAC zone's number otherwise.
    int Number = 0;

    QString Group, Description, Loop, Address, Type, MessageLine1, MessageLine2;
    // The user-key editor's Option column.
    QString Option;
    int Picture = rpNone;
    // The object's component name: what a relation's member list holds.
    QString MemberName;

    // The object whose masks the row reads and writes; none for correlations and placeholders.
    TPropRelation *Relation() const;
    bool SameObject(const TRelationRow &Other) const;
    // The seven columns of the zone and correlation editors' lists.
    QStringList Columns() const;
    // The list's hint over the row: each column with its label, joined by carriage returns.
    QString Hint() const;
};

// The column captions and widths of the item lists (0 for a column sized by the list).
QStringList RelationListColumns();
QList<int> RelationListColumnWidths();

// The sensing elements of a detector as the lists show them: the short model name and a suffix per
// element. A device with one element has an empty pair.
struct TElementNames
{
    QString Primary, Secondary;
    bool IsPair() const { return !Primary.isEmpty() && !Secondary.isEmpty(); }
};
TElementNames ElementNamesOf(TPropDevice &Device);
// M80 has only its CO element: its single row is the secondary element.
bool IsSecondaryOnly(TPropDevice &Device);
// The model's value name without its family prefix ("Wexo2_M84" gives "M84").
QString ShortModelName(TPropDevice &Device);
bool IsReleasingModule(TPropDevice &Device);

// Row builders (Model87Caption names M87 devices: "P87" in edition 5, else "M87").
TRelationRow DeviceRow(TPropDevice &Device, TElement Element, bool WithBase, const QString &Model87Caption);
TRelationRow EventRow(TPropTovraEvent &Event, int Number);
TRelationRow NACRow(TPropTovraNACZone &NAC, int Number);
TRelationRow ZoneRow(TPropTovraZone &Zone, int Number);
TRelationRow CorrelationRow(TTovraPanel &Panel, int Number);
TRelationRow PlaceholderRow();

QString Model87Caption(quint8 Edition);
// Text with each "%d" in turn replaced by the next number (the messages' C-style placeholders).
QString FormatNumbers(QString Text, std::initializer_list<int> Numbers);
QString DeviceMemberName(TPropDevice &Device);

} // namespace qorv
