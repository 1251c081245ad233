/*
 * Keeps the open project's document in memory and turns reads and changes, given by property name
 * or tree position, into XML attributes of its nodes. Value setters and counters change the
 * document only; insertions and deletions go on to WriteDocument, which Save and SaveOpenedVersion
 * share. The pair FSavedDigest and FSavedEdits, taken on opening and after a successful write,
 * decides whether there is anything to write. Rights come from FUser, and a read-only reason stops
 * document writes whatever the rights. Without an open document, reads by name give empty text,
 * while RequireDocument throws.
 */
#include "projects/PropProject.h"
#include "foundation/FolderFiles.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"
#include "foundation/DayCountText.h"
#include "projects/DocumentSave.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectNames.h"

#include <QFileInfo>

namespace qorv {

namespace {


// The lookups give a null Attribute for a property name that has no attribute; it reads as empty
// text here, so callers need no check of their own.
QString AttributeOf(const XmlElement &Element, const char *Attribute)
{
    return Attribute ? Element.AttributeValue(QLatin1String(Attribute)) : QString();
}

} // namespace

TPropProject::TPropProject() : TPropStorageItem(Class(), QStringLiteral("Project Name"), QStringLiteral("Project_"))
{
    SetName(QStringLiteral("Project"));
    SetEditorKind(QStringLiteral("ItemName"), EditorKind::ObjectName);
    SetReadOnly(QStringLiteral("ItemName"));
    SetPropCaption(QStringLiteral("Version"), QStringLiteral("Version"));
    SetReadOnly(QStringLiteral("Version"));
    // Project_Name carries the same value as ItemName, so showing both would list the name twice.
    for (const char *name : {"Project_Name", "Folder", "Changes"})
        HideProperty(QLatin1String(name));
}

// Project_Name is ItemName under another name.
QString TPropProject::Project_Name()
{
    return ItemName();
}

void TPropProject::SetProject_Name(QString value)
{
    SetItemName(std::move(value));
}

// Folder is a plain field: no document stands behind it.
QString TPropProject::Folder()
{
    return FFolder;
}

// The value is kept as given: the closing "/" that panel file names rely on has to be part of it.
void TPropProject::SetFolder(QString value)
{
    FFolder = std::move(value);
}

// The new value reaches the document in memory only; the file keeps the old one until the next
// save.
void TPropProject::DoChange(const QString &Name)
{
    SetProjectProperty(Name, GetPropText(Name));
}

// Reports true even for a name without an attribute or with no project open; ValueText is then
// empty.
bool TPropProject::DoGetValue(const QString &Name, QString &ValueText)
{
    ValueText = GetProjectProperty(Name);
    return true;
}

// ---- The document ----

bool TPropProject::OpenProjectFile(const QString &FileName,
                                   const std::function<IProject::IXMLProject(const QString &)> &Load)
{
    FOpenError.clear();
    try {
        // When Load throws, the assignment does not happen, so the former document stays open
        // together with its digest and edit count. Only errors derived from std::exception are
        // turned into a false result.
        FDocument = Load(FileName);
        // Both marks now describe the file as just read, so a save straight after opening finds
        // nothing to write.
        FSavedDigest = FDocument->OwnerDocument()->SourceDigest();
        FSavedEdits = FDocument->OwnerDocument()->EditCount();
        return true;
    } catch (const std::exception &e) {
        FOpenError = QString::fromUtf8(e.what());
        return false;
    }
}

void TPropProject::Close()
{
    FOwnership.reset();
    // A reason left standing would make the next project opened in this store read-only too.
    FReadOnlyReason.clear();
    FDocument.reset();
    FSavedDigest = 0;
    FSavedEdits = 0;
    FFolder.clear();
}

void TPropProject::SetOwnership(std::unique_ptr<TOwnershipLock> Lock)
{
    FOwnership = std::move(Lock);
}

// The names are compared as plain text, letter case included, so LockFile must be spelled as it
// was when the lock was made.
bool TPropProject::Owns(const QString &LockFile) const
{
    return FOwnership && FOwnership->IsTaken() && FOwnership->FileName() == LockFile;
}

bool TPropProject::Save()
{
    FSaveError.clear();
    return MayChangeProject(FUser) && WriteDocument();
}

// Leaves out the check of the user's rights and nothing else: WriteDocument still refuses while
// the project is open read-only.
bool TPropProject::SaveOpenedVersion()
{
    FSaveError.clear();
    return WriteDocument();
}

bool TPropProject::SaveAs(const QString &FileName)
{
    FSaveError.clear();
    // The digest and edit count stay as they are, because they describe the project's own file and
    // not the copy written here.
    return FDocument && !IsOpenReadOnly() && MayChangeProject(FUser) && TrySaveDocument(*FDocument, FileName, &FSaveError);
}

// Writes the document to its own file if it differs. The callers check the user's rights; this
// method checks the file, the read-only state and the content, in that order.
bool TPropProject::WriteDocument()
{
    // A version folder whose Project.XML was deleted is not brought back to life; something else in
    // its place is tried, so that the failure says what is in the way.
    if (!FDocument || !QFileInfo::exists(FDocument->OwnerDocument()->FileName()))
        return false;
    // Another has the project open: what they write is theirs to write.
    if (IsOpenReadOnly()) {
        FSaveError = FReadOnlyReason;
        return false;
    }
    // Opening or viewing a project changes nothing: only a document that differs from what its
    // file holds is written. One that was not touched since is not even turned into text, which
    // every change of node asks for.
    const XmlDocumentPtr document = FDocument->OwnerDocument();
    // Two tests, the cheap one first. Say the file matched at edit count 4, and a value is then
    // changed and changed back, giving 6: the counts differ, so the text is built, but its digest
    // equals the saved one and nothing is written. The count 6 is kept, and the next call returns
    // at once.
    const quint64 edits = document->EditCount();
    if (edits == FSavedEdits)
        return true;
    const quint64 digest = TextDigest(document->SaveToText());
    if (digest != FSavedDigest && !TrySaveDocument(*FDocument, QString(), &FSaveError))
        return false;
    // Reached only when the file holds this text. After a failed write the old marks remain, so
    // the next save tries again.
    FSavedDigest = digest;
    FSavedEdits = edits;
    return true;
}

// RegionAt and SiteAt go through here, so reaching for an item with no project open throws instead
// of reading an empty optional. Methods that should fail quietly test FDocument first.
IProject::IXMLProject TPropProject::RequireDocument() const
{
    if (!FDocument)
        throw Exception(QStringLiteral("No project is open"));
    return *FDocument;
}

// The text is translated here, so callers pass it untranslated.
void TPropProject::Message(const QString &Text) const
{
    if (FPrompter)
        FPrompter->TellLater(TranslateText(Text));
}

// ---- Values by name ----

QString TPropProject::GetProjectProperty(const QString &Name) const
{
    return FDocument ? AttributeOf(*FDocument, ProjectAttributeOf(Name)) : QString();
}

bool TPropProject::SetProjectProperty(const QString &Name, const QString &Value)
{
    const char *attribute = ProjectAttributeOf(Name);
    if (!FDocument || !attribute)
        return true;
    // A counter goes through CounterValue and back to text, so a text that is no integer throws
    // before the attribute is touched. Other values are stored as given.
    FDocument->SetText(attribute, IsCounterName(Name) ? QString::number(CounterValue(Value)) : Value);
    return true;
}

QString TPropProject::GetRegionProperty(int Region, const QString &Name) const
{
    // FDocument is tested before RegionAt is called, since that would throw with nothing open.
    return FDocument ? AttributeOf(RegionAt(Region), ItemAttributeOf(Name)) : QString();
}

bool TPropProject::SetRegionProperty(int Region, const QString &Name, const QString &Value)
{
    return !FDocument || SetItemProperty(RegionAt(Region), Name, Value, "Region cannot be blank");
}

QString TPropProject::GetSiteProperty(int Region, int Site, const QString &Name) const
{
    return FDocument ? AttributeOf(SiteAt(Region, Site), ItemAttributeOf(Name)) : QString();
}

bool TPropProject::SetSiteProperty(int Region, int Site, const QString &Name, const QString &Value)
{
    return !FDocument || SetItemProperty(SiteAt(Region, Site), Name, Value, "Site cannot be blank");
}

// The common part of the region and site setters, which differ only in the message for an empty
// name. A name without an attribute changes nothing and still gives true.
bool TPropProject::SetItemProperty(const XmlElement &Item, const QString &Name, const QString &Value,
                                   const char *BlankMessage)
{
    const char *attribute = ItemAttributeOf(Name);
    if (!attribute)
        return true;
    if (Name == QLatin1String("ItemName") && !IsValidPathName(Value)) {
        // Names of the tree may become parts of paths: the same rule as where they are created.
        Message(QString::fromLatin1(Value.isEmpty() ? BlankMessage : InvalidPathNameMessage));
        // The old name stays in the document. The result is true here as well, so the refusal
        // shows only in the message.
        return true;
    }
    Item.SetText(attribute, Value);
    return true;
}

QString TPropProject::GetPanelProperty(int Region, int Site, int Panel, const QString &Name) const
{
    return FDocument ? AttributeOf(SiteAt(Region, Site).item(Panel), PanelAttributeOf(Name)) : QString();
}

// Unlike SetItemProperty, a refused name gives false and no message, so telling the user is left
// to the caller. The test looks at the attribute and not at the property name, so it holds for
// whichever property is stored as "Name".
bool TPropProject::SetPanelProperty(int Region, int Site, int Panel, const QString &Name, const QString &Value)
{
    const char *attribute = PanelAttributeOf(Name);
    if (!FDocument || !attribute)
        return true;
    // The panel's name names its files.
    if (qstrcmp(attribute, "Name") == 0 && !IsValidPathName(Value))
        return false;
    SiteAt(Region, Site).item(Panel).SetText(attribute, Value);
    return true;
}

std::vector<TProjectRegionEntry> TPropProject::Outline() const
{
    std::vector<TProjectRegionEntry> regions;
    // WalkOutline tells a region before its sites and a site before its panels, so back() is the
    // parent of the entry being added.
    WalkOutline({[&](int, const QString &Name) { regions.push_back({Name, {}}); },
                 [&](int, int, const QString &Name) { regions.back().Sites.push_back({Name, {}}); },
                 [&](int, int, int, const QString &Name, const QString &PanelType) {
                     regions.back().Sites.back().Panels.push_back({Name, PanelType});
                 }});
    return regions;
}

void TPropProject::WalkOutline(const TOutlineVisitor &Visitor) const
{
    if (!FDocument)
        return;
    const QString itemName = QStringLiteral("ItemName");
    // The attribute names are the same for the whole walk, so they are looked up once and not for
    // each node.
    const char *itemAttribute = ItemAttributeOf(itemName);
    const char *panelName = PanelAttributeOf(itemName);
    const char *panelType = PanelAttributeOf(QStringLiteral("PANELTYPE"));
    int r = 0;
    // An entry is told before its children, and s and p start again at 0 under each parent. A
    // visitor needs a function for each kind of entry the document holds: calling an empty
    // std::function throws.
    for (const IProject::IXMLRegion &region : FDocument->Items()) {
        Visitor.Region(r, AttributeOf(region, itemAttribute));
        int s = 0;
        for (const IProject::IXMLSite &site : region.Items()) {
            Visitor.Site(r, s, AttributeOf(site, itemAttribute));
            int p = 0;
            for (const IProject::IXMLPanel &panel : site.Items())
                Visitor.Panel(r, s, p++, AttributeOf(panel, panelName), AttributeOf(panel, panelType));
            ++s;
        }
        ++r;
    }
}

int TPropProject::RegionCount() const
{
    return FDocument ? FDocument->Count() : 0;
}

int TPropProject::SiteCount(int Region) const
{
    return FDocument ? RegionAt(Region).Count() : 0;
}

int TPropProject::PanelCount(int Region, int Site) const
{
    return FDocument ? SiteAt(Region, Site).Count() : 0;
}

// A counter holding "7" returns 7 and is left at "8". The raised value reaches the file with the
// next write of the document. A text that is no integer throws before anything is stored.
int TPropProject::NextCounter(const char *Attribute)
{
    const IProject::IXMLProject document = RequireDocument();
    const int value = CounterValue(document.AttributeValue(QLatin1String(Attribute)));
    document.SetText(Attribute, QString::number(value + 1));
    return value;
}

int TPropProject::NextRegionCounter()
{
    return NextCounter("RegionCounter");
}

int TPropProject::NextSiteCounter()
{
    return NextCounter("SiteCounter");
}

int TPropProject::NextPanelCounter()
{
    return NextCounter("PanelCounter");
}

// ---- Insertions and deletions ----

bool TPropProject::MayInsert(const QString &Name) const
{
    // A refusal here is silent, unlike the missing right in MayDelete.
    return FDocument && MayChangeProject(FUser) && IsValidPathName(Name);
}

bool TPropProject::MayDelete() const
{
    // The right is tested first, so a user without it gets the message even when no project is
    // open.
    if (MayDeleteNodes(FUser))
        return FDocument.has_value();
    Message(QStringLiteral("Insufficient privilege to delete node"));
    return false;
}

void TPropProject::FillNewItem(const XmlElement &Item, const QString &Name) const
{
    // The start date is written with "." whatever the user's settings, as in a new project, so that
    // every locale reads it back.
    Item.SetText("Name", Name);
    Item.SetText("StartDate", NowDayCountText());
    for (const char *attribute : {"ContactName", "Address1", "Address2", "City", "State", "PostalCode"})
        Item.SetText(attribute, QString());
    // A new region or site starts with the project's country; the contact fields start empty.
    Item.SetText("Country", FDocument->Country());
    for (const char *attribute : {"Phone", "FAX", "EMail", "Comment"})
        Item.SetText(attribute, QString());
}

void TPropProject::FillNewPanel(const IProject::IXMLPanel &Panel, const QString &Name, TPanelType Type,
                                const QString &Status)
{
    Panel.SetName(Name);
    Panel.SetPanelType(EnumName(Type));
    Panel.SetStatus(Status);
}

// The pattern of the insertions: check first, so that a refusal leaves the document untouched,
// then add and fill the node, then write the file.
bool TPropProject::InsertRegion(int Position, const QString &Name)
{
    if (!MayInsert(Name))
        return false;
    FillNewItem(FDocument->Insert(Position), Name);
    return WriteDocument();
}

bool TPropProject::InsertSite(int Region, int Position, const QString &Name)
{
    if (!MayInsert(Name))
        return false;
    FillNewItem(RegionAt(Region).Insert(Position), Name);
    return WriteDocument();
}

bool TPropProject::InsertSiteInNewRegion(int Position, const QString &Name)
{
    if (!MayInsert(Name))
        return false;
    const IProject::IXMLRegion region = FDocument->Insert(Position);
    // The blank name is set on the node directly, because SetRegionProperty would refuse it. This
    // region gets just a name and a country; the full set of fields goes to the site.
    region.SetName(QString());
    region.SetCountry(FDocument->Country());
    FillNewItem(region.Add(), Name);
    return WriteDocument();
}

bool TPropProject::InsertPanel(int Region, int Site, TPanelType Type, const QString &Name, int Position)
{
    if (!MayInsert(Name))
        return false;
    FillNewPanel(SiteAt(Region, Site).Insert(Position), Name, Type, TranslateText(QStringLiteral("Draft")));
    return WriteDocument();
}

bool TPropProject::InsertPanelInNewSite(int Region, int Position, TPanelType Type, const QString &Name)
{
    if (!MayInsert(Name))
        return false;
    const IProject::IXMLSite site = RegionAt(Region).Insert(Position);
    site.SetName(QString());
    FillNewPanel(site.Add(), Name, Type, QStringLiteral("Draft"));
    return WriteDocument();
}

// Position places the region alone. The site and the panel are added to parents that are still
// empty, so both end up at position 0.
bool TPropProject::InsertPanelInNewRegion(int Position, const QString &Name, TPanelType Type)
{
    if (!MayInsert(Name))
        return false;
    const IProject::IXMLRegion region = FDocument->Insert(Position);
    region.SetName(QString());
    const IProject::IXMLSite site = region.Add();
    site.SetName(QString());
    FillNewPanel(site.Add(), Name, Type, QStringLiteral("Draft"));
    return WriteDocument();
}

// Takes the panel names from the nodes, so it has to run before the site is removed from the
// document.
void TPropProject::DeleteFilesOfSite(const IProject::IXMLSite &Site) const
{
    for (int panel = 0; panel < Site.Count(); ++panel)
        DeletePanelFiles(FFolder, Site.item(panel).Name());
}

bool TPropProject::DeletePanel(int Region, int Site, int Panel)
{
    if (!MayDelete())
        return false;
    const IProject::IXMLSite site = SiteAt(Region, Site);
    // The files are found by folder and panel name, and the name is gone once the node is deleted:
    // files first, node second.
    DeletePanelFiles(FFolder, site.item(Panel).Name());
    site.Delete(Panel);
    return WriteDocument();
}

bool TPropProject::DeleteSite(int Region, int Site)
{
    if (!MayDelete())
        return false;
    const IProject::IXMLRegion region = RegionAt(Region);
    DeleteFilesOfSite(region.item(Site));
    region.Delete(Site);
    return WriteDocument();
}

bool TPropProject::DeleteRegion(int Region)
{
    if (!MayDelete())
        return false;
    const IProject::IXMLRegion region = RegionAt(Region);
    // The files of every site go first; the region's node, which holds their names, is deleted
    // after the loop.
    for (int site = 0; site < region.Count(); ++site)
        DeleteFilesOfSite(region.item(site));
    FDocument->Delete(Region);
    return WriteDocument();
}

// Writes files only. The panel's entry in the document comes from InsertPanel or one of its
// variants.
bool TPropProject::CreatePanelFiles(TPanelType Type, const QString &Name)
{
    return !IsOpenReadOnly() && MayChangeProject(FUser) && WritePanelFiles(FFolder, Type, Name);
}

QDateTime StartDateValue(const QString &Text)
{
    bool ok = false;
    QString number = Text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    const double dayCount = number.toDouble(&ok);
    return ok ? DayCountToDateTime(dayCount) : QDateTime();
}

} // namespace qorv
