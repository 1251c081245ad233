#pragma once
// What the three relation editors of an addressable panel share: the available objects (source
// lists), the members of the current relation (destination lists), the list of relations with their
// marks, and moving objects in and out of the current relation.
//
// Membership lives only in the panel's objects: each member keeps a bit mask per kind of membership
// (bit n-1 for relation n), and every add and remove writes the masks at once. A user who may not
// edit (Operator, Visitor, nobody logged on) gets every change refused here, whatever the window
// lets through. Questions and messages go through the prompter.
#include "foundation/BitArrayHelper.h"
#include "ui/relations/RelationRows.h"

#include <QList>
#include <QSet>

#include <functional>
#include <vector>

namespace qorv {

class IProjectUser;
class TTovraPanel;

// One row of the relation list: a relation's number and name, the names of the objects that are its
// members (which only decide the row's picture), and the picture.
struct TRelationEntry
{
    QString Number;
    QString Description;
    QSet<QString> Members;
    int Picture = rpNone;
};

// The filter boxes over the source lists; all start checked.
struct TRelationFilters
{
    bool Detector = true, Module = true, Event = true, Zone = true;
    bool OutputModule = true, NAC = true, RelaySounders = true;
};

// Which mask of a member object a membership uses.
enum class TMemberMask { Primary, Secondary, Output };

// The relation to select at show from the stored last one: that one while it exists, else the first.
int InitialRelation(int Stored, int Count);

// The editor's rule that a user may change membership and settings: not Operators, Visitors or nobody.
bool MayEditRelations(const IProjectUser *User);

class TRelationModel
{
public:
    TRelationModel(TTovraPanel &Panel, const IProjectUser *User);
    virtual ~TRelationModel();
    TRelationModel(const TRelationModel &) = delete;
    TRelationModel &operator=(const TRelationModel &) = delete;

    TTovraPanel &Panel() const { return FPanel; }
    const IProjectUser *User() const { return FUser; }
    bool MayEdit() const;
    // Sets the caption of M87 devices from the edition ("P87" in edition 5, "M87" otherwise).
    void SetEdition(quint8 Edition);
    const QString &Model87Caption() const { return FModel87Caption; }

    // ---- Setting up ----
    virtual int GetRelationCount() const = 0;
    // The base preparation: the panel's reporting mode (device reporting drops the zone filter) and
    // the relation list. Subclasses add their own steps.
    virtual void PrepareEditor();
    // "Zone", "Zone/Device" or "Device " for the "Panel reporting:" label.
    QString PanelReportingText() const;
    TRelationFilters Filters;
    bool ZoneFilterVisible = true;
    bool EventFilterVisible = true;

    // ---- Lists ----
    virtual void FillRelationList() = 0;
    virtual void FillSourceLists(bool Inputs, bool Outputs);
    virtual void FillMemberLists();
    const std::vector<TRelationRow> &Rows(TRelationList List) const { return FLists[int(List)]; }
    // Changes whenever the rows of the list change (not their selection).
    int Revision(TRelationList List) const { return FRevisions[int(List)]; }
    // The selected rows, in the order the list shows them.
    void SetSelection(TRelationList List, const QList<int> &Rows);
    const QList<int> &Selection(TRelationList List) const { return FSelections[int(List)]; }
    void SelectAll(TRelationList List, bool Select);

    // ---- Relations ----
    const std::vector<TRelationEntry> &Relations() const { return FRelations; }
    int CurrentRelation() const { return FCurrent; }
    // Makes relation n current (below 1: none; the destination lists are then disabled).
    virtual void SelectRelation(int n);
    bool DestinationEnabled() const { return FCurrent >= 1; }
    // The relation shown in row Index of the relation list in the given order.
    int RelationOfRow(int Index, bool Ascending) const;
    // Renames the current relation; false (with the editor's message) when refused.
    virtual bool RenameRelation(const QString &Name);
    // The picture of the current-relation bar.
    int BarPicture() const;

    // ---- Membership ----
    virtual void AddSelectedItems(TRelationList Source);
    virtual void RemoveSelectedItems(TRelationList Destination);
    // Every relation's members and picture from the masks of all objects.
    virtual void RebuildRelationMarks();
    // Marks the relations that hold the member name with picture 8 (empty: none marked).
    void MarkRelationsOf(const QString &MemberName);

    // Lets the window repaint during long walks.
    std::function<void()> OnProcessEvents;

protected:
    // The masks of a member object; mask texts are handled through TBitArrayHelper by the
    // correlation editor, as integers by the zone editor.
    virtual TBitArrayHelper MaskOf(TPropRelation &Object, TMemberMask Mask) const;
    bool HasMember(TPropRelation &Object, TMemberMask Mask, int n) const;
    virtual void SetMember(TPropRelation &Object, TMemberMask Mask, int n, bool On);
    // The source row as it goes into a destination list; false when it goes nowhere.
    virtual bool DestinationOf(const TRelationRow &Row, TRelationList Source, TRelationList &Destination) const;
    // Adds Row unless the list already holds the same object and element; the new row's index or -1.
    virtual int AddObjectRow(TRelationList List, const TRelationRow &Row);
    // Adds the rows of Object to the destination lists where it is a member of the current relation.
    virtual void ShowIfMember(TPropRelation &Object, bool ToInputs, bool ToOutputs);
    // The base source walk with the hook for the zone editor's excluded modules.
    virtual bool OffersInputModule(TPropDevice &Device) const;

    // An entry of the relation list: the number with Digits digits and the name.
    void AddRelationEntry(int Number, const QString &Description, int Digits = 3);
    void AppendRow(TRelationList List, TRelationRow Row);
    // A row to change in place; the list counts as changed.
    TRelationRow &RowAt(TRelationList List, int Row)
    {
        BumpRevision(List);
        return FLists[int(List)][size_t(Row)];
    }
    void ClearList(TRelationList List);
    void RemoveRows(TRelationList List, QList<int> Rows);
    void Deselect(TRelationList List, int Row);
    // The current relation's members are the objects of the destination lists.
    void UpdateRelationMark();
    void SetRelationPicturesFromMembers();
    // The relation list's entry of the current relation; none without one.
    TRelationEntry *CurrentEntry();
    void AddMark(int Relation, const QString &Name);
    // Events that the lists offer (by their 1-based number in the panel's event list).
    bool OffersEvent(int Number) const;
    bool OffersNAC(int Number) const;
    void BumpRevision(TRelationList List) { ++FRevisions[int(List)]; }
    void ProcessEvents() const;

    std::vector<TRelationEntry> FRelations;
    int FCurrent = 0;
    const IProjectUser *FUser;

private:
    TTovraPanel &FPanel;
    QString FModel87Caption = QStringLiteral("M87");
    std::vector<TRelationRow> FLists[4];
    QList<int> FSelections[4];
    int FRevisions[4] = {};
};

// The releasing-device rules shared by the zone and correlation editors.
// Whether some user key controls correlation c (Correlation_Devices or Correlation_Groups, 199 bits).
bool IsKeyControlled(TTovraPanel &Panel, int Correlation);
// The first correlation (ascending) that zone z is an input of and a user key controls; 0 for none.
int KeyControlledCorrelationOfZone(TTovraPanel &Panel, int Zone);

} // namespace qorv
