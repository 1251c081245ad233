#pragma once
// The project store: the one gateway to the open project version's Project.XML and to the activity
// log. Every read and change of regions, sites, panel entries and counters goes through here; so do
// the creation and deletion of a panel's files and every save.
//
// Changes are refused in the logic, whatever the menus show: saving, Save As and adding items need an
// Editor or stronger, deleting items an Owner or stronger (see ProjectUser.h). Positions count from 0
// and come from the project tree.
#include "foundation/FileLock.h"
#include "foundation/IPrompter.h"
#include "foundation/TovraFiles.h"
#include "projects/ActivityLog.h"
#include "projects/IProject.h"
#include "projects/ProjectUser.h"
#include "projects/PropStorageItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorv {

#define QORV_PROPERTIES_TPropProject(P, C, R) \
    C(QString, Project_Name)                  \
    P(QString, Version)                       \
    C(QString, Folder)                        \
    P(QString, Changes)

// The entries of the project tree: each region, site and panel entry with the values the tree shows.
struct TProjectPanelEntry
{
    QString Name;
    QString PanelType;
};
struct TProjectSiteEntry
{
    QString Name;
    std::vector<TProjectPanelEntry> Panels;
};
struct TProjectRegionEntry
{
    QString Name;
    std::vector<TProjectSiteEntry> Sites;
};

class TPropProject : public TPropStorageItem, public IProjectFolder
{
    QORV_PUBLISHED(TPropProject, TPropStorageItem)
public:
    TPropProject();

    // The logged-in user, asked before every change; with none, every change is refused.
    void SetUser(const IProjectUser *User) { FUser = User; }
    const IProjectUser *User() const { return FUser; }
    // Where a refusal is told ("Region cannot be blank"), once the event at hand is done; the main
    // window hands in its teller. None: nothing is said.
    void SetPrompter(IPrompter *Prompter) { FPrompter = Prompter; }
    IPrompter *Prompter() const { return FPrompter; }

    // The open version folder, ending with "/"; per-panel file names follow it.
    QString Folder() const override { return FFolder; }

    // ---- The document ----
    bool IsOpen() const { return FDocument.has_value(); }
    // Loads the file and makes it the open document; false on any error (the former one stays open).
    // Load reads the file into a document (on a thread of its own, say); what it throws is the error.
    bool OpenProjectFile(const QString &FileName,
                         const std::function<IProject::IXMLProject(const QString &)> &Load = IProject::LoadProject);
    // Why the last OpenProjectFile failed; empty after one that succeeded.
    QString OpenError() const { return FOpenError; }
    // Lets the open document go (the project was closed): nothing of it is read or written after.
    // The project's lock is given back.
    void Close();

    // ---- Who has it open ----
    // The lock of the project this window opened (replacing, and so giving back, the one held).
    void SetOwnership(std::unique_ptr<TOwnershipLock> Lock);
    // Whether this store holds the lock of that file.
    bool Owns(const QString &LockFile) const;
    // The project is open to read only (another has it open; Reason says who): nothing of it is
    // written, whatever the user's rights. An empty reason makes it writable again.
    void SetOpenReadOnly(const QString &Reason) { FReadOnlyReason = Reason; }
    bool IsOpenReadOnly() const { return !FReadOnlyReason.isEmpty(); }
    QString ReadOnlyReason() const { return FReadOnlyReason; }
    // Writes the document to the file it was loaded from, when that file still exists. False when
    // nothing is open, the file is gone (nothing is written then), the user may not save, or writing
    // fails.
    bool Save();
    // Why the last Save, SaveOpenedVersion or SaveAs failed (the file and the system's reason);
    // empty when it failed without writing (nothing open, the file gone, no right to save).
    QString SaveError() const { return FSaveError; }
    // Whether the logged-in user may change, and so save, the project.
    bool MaySave() const { return MayChangeProject(FUser); }
    // The save that opening a version makes (its name and version written into the file, when they
    // differ from what it holds): no change of the user's, so allowed for every level.
    bool SaveOpenedVersion();
    // Writes the document under another name; it stays bound to its own file. False on any error.
    bool SaveAs(const QString &FileName);
    // The open document; only while IsOpen().
    IProject::IXMLProject Document() const { return *FDocument; }

    // ---- Values by name ----
    QString GetProjectProperty(const QString &Name) const;
    bool SetProjectProperty(const QString &Name, const QString &Value);
    QString GetRegionProperty(int Region, const QString &Name) const;
    bool SetRegionProperty(int Region, const QString &Name, const QString &Value);
    QString GetSiteProperty(int Region, int Site, const QString &Name) const;
    bool SetSiteProperty(int Region, int Site, const QString &Name, const QString &Value);
    QString GetPanelProperty(int Region, int Site, int Panel, const QString &Name) const;
    bool SetPanelProperty(int Region, int Site, int Panel, const QString &Name, const QString &Value);

    // Every region, its sites and their panel entries in document order, read in one walk of the
    // document: reached by position one at a time, each would be found from the first again. Empty
    // when nothing is open.
    std::vector<TProjectRegionEntry> Outline() const;
    // The same walk, each entry told as it is reached and kept by none: a large project's outline
    // costs no memory of its own. Positions count from 0 within their parent.
    struct TOutlineVisitor
    {
        std::function<void(int Region, const QString &Name)> Region;
        std::function<void(int Region, int Site, const QString &Name)> Site;
        std::function<void(int Region, int Site, int Panel, const QString &Name, const QString &PanelType)> Panel;
    };
    void WalkOutline(const TOutlineVisitor &Visitor) const;

    int RegionCount() const;
    int SiteCount(int Region) const;
    int PanelCount(int Region, int Site) const;

    // The counter's value; it is stored raised by one (in memory). A counter that holds no integer
    // fails with EConvertError.
    int NextRegionCounter();
    int NextSiteCounter();
    int NextPanelCounter();

    // ---- Insertions and deletions (each saves the document) ----
    bool InsertRegion(int Position, const QString &Name);
    bool InsertSite(int Region, int Position, const QString &Name);
    bool InsertSiteInNewRegion(int Position, const QString &Name);
    bool InsertPanel(int Region, int Site, TPanelType Type, const QString &Name, int Position);
    bool InsertPanelInNewSite(int Region, int Position, TPanelType Type, const QString &Name);
    bool InsertPanelInNewRegion(int Position, const QString &Name, TPanelType Type);
    bool DeletePanel(int Region, int Site, int Panel);
    bool DeleteSite(int Region, int Site);
    bool DeleteRegion(int Region);
    // Writes a new panel's documents into the open version folder (see PanelFiles.h).
    bool CreatePanelFiles(TPanelType Type, const QString &Name);

    // ---- The activity log ----
    bool OpenActivityLog(const QString &FileName) { return FActivities.Open(FileName); }
    bool AddActivity(const QString &UserName, const QString &Action) { return FActivities.Add(UserName, Action); }
    void AddActivityInBackground(const QString &UserName, const QString &Action)
    {
        FActivities.AddInBackground(UserName, Action);
    }
    TActivityLog &ActivityLog() { return FActivities; }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;

private:
    IProject::IXMLProject RequireDocument() const;
    IProject::IXMLRegion RegionAt(int Region) const { return RequireDocument().item(Region); }
    IProject::IXMLSite SiteAt(int Region, int Site) const { return RegionAt(Region).item(Site); }
    bool SetItemProperty(const XmlElement &Item, const QString &Name, const QString &Value, const char *BlankMessage);
    int NextCounter(const char *Attribute);
    void FillNewItem(const XmlElement &Item, const QString &Name) const;
    static void FillNewPanel(const IProject::IXMLPanel &Panel, const QString &Name, TPanelType Type,
                             const QString &Status);
    // Checks the user's right to change the project and the name of a new item.
    bool MayInsert(const QString &Name) const;
    bool MayDelete() const;
    void DeleteFilesOfSite(const IProject::IXMLSite &Site) const;
    bool WriteDocument();
    void Message(const QString &Text) const;

    std::optional<IProject::IXMLProject> FDocument;
    QString FOpenError;
    QString FSaveError;
    quint64 FSavedDigest = 0; // the digest of what the file holds (as opened or last written)
    quint64 FSavedEdits = 0; // the document's edit count when it last matched the file
    TActivityLog FActivities;
    const IProjectUser *FUser = nullptr;
    IPrompter *FPrompter = nullptr;
    std::unique_ptr<TOwnershipLock> FOwnership;
    QString FReadOnlyReason;
};

// A StartDate text as a date-time: a day count with "." or "," as decimal separator (older files
// used the user's separator). Invalid when the text is no number.
QDateTime StartDateValue(const QString &Text);

} // namespace qorv
