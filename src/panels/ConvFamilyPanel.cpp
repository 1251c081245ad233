/*
 * Holds one XML document, through its root element FRoot, as the state behind a conventional
 * panel, and loads, saves, renames and reports on it. LoadFromFile and Rename replace FRoot with
 * what the family's LoadDocument returns; from then on the handlers read and write attributes
 * directly in that document by way of Root() and ElementAt. MarkContentSaved records the state
 * that matches the file, and SaveAs relies on it to skip a needless write. The flags in FFamily
 * choose the report kinds and whether notices and load messages appear.
 */
#include "panels/ConvFamilyPanel.h"
#include "foundation/FolderFiles.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvTables.h"
#include "panels/PanelBlocks.h"
#include "foundation/Now.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace qorv {

XmlElement ItemOf(const XmlElement &List, const char *ItemTag, int Index)
{
    const QList<XmlElement> items = ItemsOf(List, ItemTag);
    // The index is 1-based, while the error carries the 0-based position. In a list of 4, Index 4
    // returns items.at(3), Index 5 throws XmlIndexError(4) and Index 0 throws XmlIndexError(-1).
    // The check has to come first, because QList::at requires a valid position.
    if (Index < 1 || Index > items.size())
        throw XmlIndexError(Index - 1);
    return items.at(Index - 1);
}

XmlElement TConvFamilyPanel::Root() const
{
    // Throwing here spares the handlers a null check of their own: one that runs before a load
    // ends in an exception instead of working on a null element.
    if (FRoot.IsNull())
        throw Exception(QStringLiteral("No panel document is loaded"));
    return FRoot;
}

XmlElement TConvFamilyPanel::ElementAt(const char *Path, const char *ItemTag, int Index) const
{
    // For "Events/System" with the tag "SystemEvent" and Index 3, this goes from the root to
    // Events, then to System, and returns the third SystemEvent. Empty parts are skipped, so an
    // empty path stays at the root.
    XmlElement element = Root();
    for (const QString &name : QString::fromLatin1(Path).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        element = element.Child(name.toLatin1().constData());
    return ItemTag ? ItemOf(element, ItemTag, Index) : element;
}

bool TConvFamilyPanel::WriteItem(const char *Path, const char *ItemTag, int Index, TAttributeTable Table,
                                 const QString &Name, const QString &Text)
{
    // The element is looked up before the name, so a bad index throws even when the table lacks
    // Name.
    return WriteMapped(ElementAt(Path, ItemTag, Index), Table, Name, Text);
}

void TConvFamilyPanel::ReadItem(const char *Path, const char *ItemTag, int Index, TAttributeTable Table,
                                const QString &Name, QString &Text)
{
    ReadMapped(ElementAt(Path, ItemTag, Index), Table, Name, Text);
}

// The derived panel creates FPanel. Until then the getters here return empty text or
// TPanelType(0), and SetPanelName does nothing.
QString TConvFamilyPanel::GetPanelName()
{
    return FPanel ? FPanel->Panel_Name() : QString();
}

void TConvFamilyPanel::SetPanelName(const QString &Name)
{
    if (FPanel)
        FPanel->SetPanel_Name(Name);
}

QString TConvFamilyPanel::PanelVersion()
{
    return FPanel ? FPanel->Version() : QString();
}

TPanelType TConvFamilyPanel::GetModel()
{
    return FPanel ? FPanel->Model() : TPanelType(0);
}

void TConvFamilyPanel::CreateRemoteModule()
{
    // Has to run before RemoteModule() is used, which dereferences the pointer unchecked. The
    // callbacks call virtual methods, so a derived panel can override the handling. They capture
    // this, which holds because the panel owns the module.
    FRemoteModule = std::make_unique<TPropRemoteModule>();
    FRemoteModule->OnModuleChange = [this](TPropBase *s, const QString &n, const QString &t) {
        return RemoteModuleChanged(s, n, t);
    };
    FRemoteModule->OnModuleGetValue = [this](TPropBase *s, const QString &n, QString &t) { RemoteModuleGetValue(s, n, t); };
    FRemoteModule->SetName(QStringLiteral("Remote_Module"));
}

// ---- Files ----

bool TConvFamilyPanel::LoadFromFile(const QString &FileName)
{
    // Starts with a space because the message puts it right after the file name. FLastErrorText
    // receives it without the name.
    const QString missing = TranslateText(QStringLiteral(" File does not exist!"));
    if (!QFile::exists(FileName)) {
        if (FFamily.ShowLoadFailures)
            LoadPrompter().Tell(FileName + missing);
        FLastErrorText = missing;
        return false;
    }
    try {
        // Kept in a local until loading has succeeded, so a document that cannot be parsed leaves
        // the previous FRoot in place.
        XmlElement root = LoadDocument(FileName);
        root.OwnerDocument()->SetFileName(FileName);
        FRoot = root;
        // Sets the point of comparison for HasUnsavedChanges, so a panel just loaded counts as
        // unchanged.
        FRoot.OwnerDocument()->MarkContentSaved();
        return true;
    } catch (const std::exception &e) {
        if (FFamily.ShowLoadFailures)
            LoadPrompter().Tell(QString::fromUtf8(e.what()));
        // Where the parser stopped and why: the line number and its text.
        FLastErrorText = TranslateText(QStringLiteral("Cannot parse data")) + QLatin1Char('\n') + QString::fromUtf8(e.what());
        return false;
    }
}

bool TConvFamilyPanel::Save()
{
    // An empty name stands for the panel's own file.
    return SaveAs(QString());
}

bool TConvFamilyPanel::SaveAs(const QString &FileName)
{
    if (FRoot.IsNull())
        return false;
    // Viewing a panel changes nothing: its own file is written only when the document differs
    // from what the file holds, and only then is the panel marked modified.
    const bool ownFile = FileName.isEmpty();
    // Success without a write: the time stamp stays as it was and neither save hook is called.
    if (ownFile && !HasUnsavedChanges())
        return true;
    if (ownFile && BeforeOwnSave)
        BeforeOwnSave();
    // A copy written elsewhere (a read's backup or its working copy) carries the time it was
    // written, while the document in memory keeps its own stamp: writing a copy is no change of it.
    const bool hadStamp = FRoot.HasAttribute(QStringLiteral("LastModified"));
    // Must be read before the next line overwrites it. The separate hadStamp tells a missing
    // attribute from an empty one, so a copy's save can remove the attribute again instead of
    // leaving it blank.
    const QString stamp = FRoot.AttributeValue(QStringLiteral("LastModified"));
    FRoot.SetText("LastModified", FloatToStrUS(DateTimeToDayCount(CurrentDateTime())));
    bool written = true;
    try {
        FRoot.OwnerDocument()->SaveToFile(FileName);
        if (ownFile) {
            // Reached only when SaveToFile did not throw. After a failed write the document
            // therefore still counts as changed, and the next save tries again.
            FRoot.OwnerDocument()->MarkContentSaved();
            if (AfterOwnSave)
                AfterOwnSave();
        }
    } catch (const Exception &e) {
        FLastErrorText = QString::fromUtf8(e.what());
        written = false;
    }
    // Runs after a failed copy as well as a successful one. A save to the panel's own file keeps
    // the new stamp.
    if (!ownFile) {
        if (hadStamp)
            FRoot.SetText("LastModified", stamp);
        else
            FRoot.DeleteAttribute(QStringLiteral("LastModified"));
    }
    return written;
}

bool TConvFamilyPanel::HasUnsavedChanges() const
{
    // A panel without a document counts as unchanged, and the null test keeps OwnerDocument from
    // being called on a null root.
    return !FRoot.IsNull() && FRoot.OwnerDocument()->ContentChanged();
}

std::vector<XmlDocumentPtr> TConvFamilyPanel::EditedDocuments() const
{
    if (FRoot.IsNull())
        return {};
    return {FRoot.OwnerDocument()};
}

bool TConvFamilyPanel::RestoreDocuments(const std::vector<XmlDocumentPtr> &Documents, const std::function<void()> &Move)
{
    // The comparison is made after Move has run. When the lists differ, FRoot is exchanged for the
    // root in the first given document, so Documents needs at least one entry while a document is
    // loaded.
    Move();
    if (Documents != EditedDocuments())
        FRoot = ReplacingDocument(Root(), Documents.at(0));
    return false;
}

bool TConvFamilyPanel::Rename(const QString &OldName, const QString &NewName)
{
    if (!TovraFiles)
        return false;
    if (TovraFiles->PanelXmlExists(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name must be unique")));
        return false;
    }
    if (!IsValidPathName(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name is not valid")));
        return false;
    }
    // Saved first, so that the renamed document holds every change.
    if (!Save() || !TovraFiles->RenamePanelXml(OldName, NewName))
        return false;

    // Takes the validate handler off the panel object so that setting the new name below does not
    // call it. The guard puts it back on every way out, including an exception from LoadDocument,
    // and checks FPanel again before doing so.
    TPropBase::TValidateEvent validate = FPanel ? std::exchange(FPanel->OnValidate, nullptr) : nullptr;
    const auto reattach = qScopeGuard([&] {
        if (FPanel)
            FPanel->OnValidate = std::move(validate);
    });
    const QString path = TovraFiles->PanelXmlPath(NewName);
    XmlElement root = LoadDocument(path);
    root.OwnerDocument()->SetFileName(path);
    FRoot = root;
    FRoot.OwnerDocument()->MarkContentSaved();
    SetPanelName(NewName);
    // Every companion file goes with the document (history, status, the copy before a read, the
    // difference report), so that none is left behind under the old name.
    RenamePanelFiles(QFileInfo(path).absolutePath(), OldName, NewName);
    // Only a status document that belongs to the old name is pointed to the new path. One loaded
    // from another file keeps its file name. The paths are compared as text, so it does not matter
    // that the files have already been renamed.
    if (!FStatusDocument.IsNull() && FStatusDocument.OwnerDocument()->FileName() == TovraFiles->PanelStatusPath(OldName))
        FStatusDocument.OwnerDocument()->SetFileName(TovraFiles->PanelStatusPath(NewName));
    return true;
}

void TConvFamilyPanel::CopyNamesToStatus(bool IDCNames)
{
    const IStatus::IXMLStatus &status = StatusDocument();
    // Names are matched by position, not by any identifier: the first zone's name goes to the
    // first status item. Both lists therefore have to be in the same order.
    const auto copy = [&](const char *List, const char *Item, const XmlElement &StatusList, const char *StatusItem,
                          const char *Name) {
        CopyNamesByPosition(ItemsOf(Root().Child(List), Item), ItemsOf(StatusList, StatusItem), Name);
    };
    if (IDCNames)
        copy("IDCZones", "IDCZone", status.StatusIDCs(), "StatusIDC", "IDCName");
    copy("NACZones", "NACZone", status.StatusNACs(), "StatusNAC", "NACName");
    status.Resync();
}

// ---- Reports ----

void TConvFamilyPanel::PrintPanelReport(const QString &FileName)
{
    TPanelReportRequest request;
    request.Kind = FFamily.PanelReport;
    // Takes the name from ProjectObjectName(), whereas the status and difference reports use
    // CurrentProjectName().
    request.ProjectName = ProjectObjectName();
    request.DataFile = FileName;
    PreviewReport(std::move(request), true);
}

void TConvFamilyPanel::PrintStatusReport(const QString &FileName)
{
    TPanelReportRequest request;
    request.Kind = TReportKind::PanelStatus;
    request.ProjectName = CurrentProjectName();
    request.DataFile = FileName;
    // In TBromPanel these counts are the sizes of the built object lists, not of lists in the
    // document, so the zones and NACs must have been created before a status report is printed.
    request.NACCount = NACZoneCount();
    request.IDCCount = IDCZoneCount();
    PreviewReport(std::move(request), FFamily.StatusReportNotice);
}

void TConvFamilyPanel::PrintDiffReport(const QString &PanelName)
{
    IPanelUi &ui = PanelUi();
    const bool notice = FFamily.DiffReportNotice;
    ui.SetBusyCursor();
    // Tells the guard whether the cursor is still busy. If preparing the report throws, the guard
    // restores it; on the normal path that happens before the preview, and the guard must not do
    // it a second time.
    bool cursorRestored = false;
    if (notice)
        ui.ShowWaitingNotice();
    const auto cleanUp = qScopeGuard([&] {
        if (!cursorRestored)
            ui.RestoreCursor();
        if (notice)
            ui.CloseWaitingNotice();
    });
    TPanelReportRequest request;
    request.Kind = FFamily.DiffReport;
    request.ProjectName = CurrentProjectName();
    // Here the request carries the panel name, while the other two reports put a file name in this
    // field.
    request.DataFile = PanelName;
    request.OnReady = [this] { CloseWaitingNotice(); };
    // Without TovraFiles the target path is an empty string.
    ReportService().PrepareAndSave(request, TovraFiles ? TovraFiles->PanelDiffReportPath(PanelName) : QString());
    ui.RestoreCursor();
    cursorRestored = true;
    if (notice) // the first family's second window has no ready callback
        request.OnReady = nullptr;
    ReportService().Preview(request);
}

// ---- Handlers ----

bool TConvFamilyPanel::ContactChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return WriteContact(Root(), Name, Text);
}

void TConvFamilyPanel::ContactGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadContact(Root(), Name, Text);
}

namespace {
constexpr TBannerAttributes ConvBannerLines{"LCDMessage1", "LCDMessage2"};
} // namespace

bool TConvFamilyPanel::BannerChanged(int Index, const QString &, const QString &Text)
{
    // Both lines are attributes of the root element. The property name is ignored, so the index
    // alone decides which one is written.
    return WriteBannerLine(Root(), ConvBannerLines, Index, Text);
}

void TConvFamilyPanel::BannerGetValue(int Index, const QString &, QString &Text)
{
    ReadBannerLine(Root(), ConvBannerLines, Index, Text);
}

bool TConvFamilyPanel::RemoteModuleChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // The settings sit as attributes on the Peripherals child of the root, so there is a single
    // set per document and no index. An unknown name returns false.
    return WriteMapped(Root().Child("Peripherals"), ConvTables::RemoteModule, Name, Text);
}

void TConvFamilyPanel::RemoteModuleGetValue(TPropBase *, const QString &Name, QString &Text)
{
    // Text keeps the caller's value when the table has no entry for Name.
    ReadMapped(Root().Child("Peripherals"), ConvTables::RemoteModule, Name, Text);
}

} // namespace qorv
