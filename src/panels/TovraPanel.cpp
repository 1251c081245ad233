/*
 * Keeps an addressable panel as one or two XML documents with property objects laid over them.
 * Loading sets the panel document and, when its file exists, the extension beside it;
 * CreateProperties then makes the objects and binds each to handlers that read and write the
 * element at the same position. The objects look their element up through Root() at every access,
 * so the document can be exchanged under them. Saving compares the documents with the state last
 * marked as saved, and what opening itself added is tracked apart from the user's changes. A
 * document must be loaded before the property objects are created.
 */
#include "panels/TovraPanel.h"

#include "foundation/Common.h"
#include "foundation/FolderFiles.h"
#include "foundation/TovraFiles.h"
#include "foundation/UsFormat.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelBlocks.h"
#include "panels/TovraTables.h"
#include "foundation/Now.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace qorv {

namespace {

// The notification rows of a new zone element: every one goes to the LCD and the printer.
struct TZoneRow
{
    const char *Name;
    const char *IPAccount;
    const char *Account;
    const char *CID;
};

// The names stand here in English and are translated when a row is added, so the document holds
// them in the language in use at that moment.
constexpr TZoneRow ZoneRows[] = {
    {"Active", "255", "Account_1", "110"},
    {"Trouble", "255", "Account_1", "373"},
    {"Disable", "255", "Account_1", "570"},
    {"Pre Alarm", "0", "None", "118"},
    {"Alarm Verify", "0", "None", "118"},
    {"Maintenance Alert", "255", "Account_1", "393"},
    {"Test", "255", "Account_1", "614"},
};

// Name comes ready for the document: a caller that wants it translated does so first, as
// CreateZones does and CreateCorrelations does not.
void AddEventRow(const ITovraPanel::IXMLEvents &Events, const QString &Name, const char *IPAccount,
                 const char *Account, const char *CID)
{
    auto row = Events.Add();
    row.SetName(Name);
    row.SetLCD(QStringLiteral("Yes"));
    row.SetPrinter(QStringLiteral("Yes"));
    row.SetIPAccount(QLatin1String(IPAccount));
    row.SetAccount(QLatin1String(Account));
    row.SetCID(QLatin1String(CID));
}

// Only the word is translated; the number follows after a space, so Numbered("Zone", 3) gives
// "Zone 3" where the word stays as it is.
QString Numbered(const char *Word, int n)
{
    return TranslateText(QLatin1String(Word)) + QLatin1Char(' ') + QString::number(n);
}

// The moment is stored as a day count in text form, not as a written date.
void SetLastModified(const ITovraPanel::IXMLTovraPanel &Root)
{
    Root.SetLastModified(FloatToStrUS(DateTimeToDayCount(CurrentDateTime())));
}

} // namespace

// The test is exact about letter case: "Lobby.XML" gives "Lobby.EXT", while "Lobby.xml" gives an
// empty string. Callers take the empty answer to mean that this file can have no extension beside
// it.
QString TovraExtensionPath(const QString &FileName)
{
    static const QString xml = QStringLiteral(".XML");
    if (!FileName.endsWith(xml, Qt::CaseSensitive))
        return QString();
    return FileName.left(FileName.size() - xml.size()) + QStringLiteral(".EXT");
}

// One hook serves all panels of the program. It is handed out by reference so that a caller can
// assign it, and it stays empty until someone does, which is why its user tests it before calling.
std::function<void(TTovraPanel &)> &TTovraPanel::ActivatePanel()
{
    static std::function<void(TTovraPanel &)> activate;
    return activate;
}

// The handlers chain straight from this result without testing it, so a panel without a document
// ends in this exception and not in a null element.
ITovraPanel::IXMLTovraPanel TTovraPanel::Root() const
{
    if (FRoot.IsNull())
        throw Exception(QStringLiteral("No panel document is loaded"));
    return FRoot;
}

// Index is 0-based, as the groups in a mask are, while ItemAt counts from 1: index 0 gives the
// group numbered 1.
TPropTovraCorrelation &TTovraPanel::CorrelationAt(int Index)
{
    return ItemAt(FCorrelations, Index + 1, "Correlation");
}

QString TTovraPanel::GetPanelName()
{
    // The copies loaded without property objects (as read, mapping, diagnostics) have their name
    // in their document: the windows over them find the panel's files by it.
    if (FPanel)
        return FPanel->Panel_Name();
    return FRoot.IsNull() ? QString() : FRoot.PanelName();
}

void TTovraPanel::SetPanelName(const QString &Name)
{
    if (FPanel)
        FPanel->SetPanel_Name(Name);
    else if (!FRoot.IsNull())
        FRoot.SetPanelName(Name); // a copy without property objects keeps its name in its document
}

// Value 0 of the enumeration stands in until the property objects exist, so the answer tells
// nothing before CreateProperties.
TPanelType TTovraPanel::GetModel()
{
    return FPanel ? FPanel->Model() : TPanelType(0);
}

// ---- Files ----

bool TTovraPanel::LoadPanelFile(const QString &FileName, bool WithDevices, ITovraPanel::IXMLTovraPanel Read)
{
    // A document given as Read is taken over without parsing the file again, though the file must
    // still exist. The panel document is set first, because building the devices reads it, and the
    // extension is looked for last. A failure is told to the user and kept in FLastErrorText.
    const QString missing = TranslateText(QStringLiteral(" File does not exist!"));
    if (!QFile::exists(FileName)) {
        LoadPrompter().Tell(FileName + missing);
        FLastErrorText = missing;
        return false;
    }
    bool result = false;
    try {
        auto root = Read.IsNull() ? ITovraPanel::LoadTovraPanel(FileName) : Read;
        // The document remembers its file here, since a save without a name later writes to it.
        root.OwnerDocument()->SetFileName(FileName);
        FRoot = root;
        // The extension of a panel loaded earlier must not stay paired with the new document when
        // no extension file is found below.
        FExtension = {};
        result = true;
        if (WithDevices)
            BuildDevices();
        const QString extension = TovraExtensionPath(FileName);
        if (!extension.isEmpty() && QFile::exists(extension)) {
            auto ext = ITovraPanelExtension::LoadTovraPanelExtension(extension);
            ext.OwnerDocument()->SetFileName(extension);
            FExtension = ext;
        }
        FCompletedInMemory = false;
        // From here on only what is changed after loading counts as unsaved.
        RememberSavedTexts();
    } catch (const std::exception &e) {
        LoadPrompter().Tell(QString::fromUtf8(e.what()));
        // Where the parser stopped and why: the line number and its text.
        FLastErrorText = TranslateText(QStringLiteral("Cannot parse data")) + QLatin1Char('\n') + QString::fromUtf8(e.what());
    }
    return result;
}

// Writes only when a document was changed. Content that opening merely completed is left
// unwritten, which is where this differs from SaveAsked.
bool TTovraPanel::Save()
{
    if (FRoot.IsNull())
        return false;
    return WriteOwnFiles(false);
}

bool TTovraPanel::SaveAsked()
{
    if (FRoot.IsNull())
        return false;
    return WriteOwnFiles(true);
}

// An empty name saves the panel's own files under the rules of Save. With a name the documents are
// written there whether changed or not, the save hooks do not run, and the changes stay unsaved as
// far as the panel's own files are concerned.
bool TTovraPanel::SaveAs(const QString &FileName)
{
    if (FRoot.IsNull())
        return false;
    if (FileName.isEmpty())
        return WriteOwnFiles(false);
    return WriteFiles(FileName);
}

bool TTovraPanel::WriteOwnFiles(bool WithCompletion)
{
    // Viewing a panel changes nothing: its own files are written only when the user changed a
    // document (or asked for a save while opening had completed it), and only then is the panel
    // marked modified.
    if (!HasUnsavedChanges() && !(WithCompletion && FCompletedInMemory))
        return true;
    // The hooks surround only a write that really happens: the early return above skips both, and
    // a failed write skips the second.
    if (BeforeOwnSave)
        BeforeOwnSave();
    if (!WriteFiles(QString()))
        return false;
    // Reached only after both documents were written. After a failure the flag and the saved marks
    // stay as they were, so the next save tries again.
    FCompletedInMemory = false;
    RememberSavedTexts();
    if (AfterOwnSave)
        AfterOwnSave();
    return true;
}

bool TTovraPanel::WriteFiles(const QString &FileName)
{
    // Stamped before writing, so the file itself carries the moment of the save.
    SetLastModified(FRoot);
    const QString own = FRoot.OwnerDocument()->FileName();
    // The extension goes beside the target only when both are ".XML" documents: a copy under
    // another extension would otherwise overwrite the panel's own ".EXT".
    const QString target = FileName.isEmpty() ? own : FileName;
    // Saving "A.XML" as "B.XML" writes "B.EXT" as well, while saving it as "B.BAK" writes the
    // panel document alone.
    const bool withExtension = !FExtension.IsNull() && !TovraExtensionPath(own).isEmpty()
                               && !TovraExtensionPath(target).isEmpty();
    try {
        // An empty name is passed through as it is and stands for the document's own file, just as
        // target was worked out above.
        FRoot.OwnerDocument()->SaveToFile(FileName);
        if (withExtension)
            FExtension.OwnerDocument()->SaveToFile(FileName.isEmpty() ? QString() : TovraExtensionPath(FileName));
        return true;
    } catch (const Exception &e) {
        FLastErrorText = QString::fromUtf8(e.what());
        return false;
    }
}

// The checks run before anything is touched, so a refused name leaves files and documents alone.
// After them the files are renamed, the documents are loaded again from their new places, and only
// then is the new name set in the panel document. An exception from loading is not caught here and
// reaches the caller.
bool TTovraPanel::Rename(const QString &OldName, const QString &NewName)
{
    if (!TovraFiles)
        return false;
    // A name that already has a panel file is refused, and that includes the panel's own present
    // name.
    if (TovraFiles->PanelXmlExists(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name must be unique")));
        return false;
    }
    if (NewName.trimmed().isEmpty()) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel Name Cannot be Blank")));
        return false;
    }
    if (!IsValidPathName(NewName)) {
        DoErrorMessage(TranslateText(QStringLiteral("Panel name is not valid")));
        return false;
    }
    // The documents are read again from the renamed files below: what opening completed in memory
    // is written first, or it would be lost under the property objects bound to it.
    if (FCompletedInMemory && !SaveAsked())
        return false;
    if (!TovraFiles->RenamePanelXml(OldName, NewName))
        return false;
    const QString path = TovraFiles->PanelXmlPath(NewName);
    // Runs after the panel document has moved, because the folder is taken from the path of the
    // new file.
    RenamePanelFiles(QFileInfo(path).absolutePath(), OldName, NewName);

    // The document is read again from its new file, so the name written now reaches that file first.
    auto root = ITovraPanel::LoadTovraPanel(path);
    root.OwnerDocument()->SetFileName(path);
    FRoot = root;
    // Marked before the name is set: a name that differs from the one in the file then counts as
    // an unsaved change, and the next save writes it.
    FRoot.OwnerDocument()->MarkContentSaved();
    if (FPanel) {
        // The name has passed the checks above, so the object's own validation is taken off while
        // it is set. The guard puts it back on every way out, an exception included.
        TPropBase::TValidateEvent validate = std::exchange(FPanel->OnValidate, nullptr);
        const auto reattach = qScopeGuard([&] { FPanel->OnValidate = std::move(validate); });
        SetPanelName(NewName);
    } else {
        FRoot.SetPanelName(NewName);
    }
    // A panel without an extension file keeps none: no orphan extension is written later.
    FExtension = {};
    const QString extension = TovraFiles->PanelExtensionPath(NewName);
    if (QFile::exists(extension)) {
        auto ext = ITovraPanelExtension::LoadTovraPanelExtension(extension);
        ext.OwnerDocument()->SetFileName(extension);
        FExtension = ext;
        FExtension.OwnerDocument()->MarkContentSaved();
    }
    return true;
}

// Sets the point HasUnsavedChanges compares with. Call it only when memory and files agree, or
// when a difference is meant to be forgotten, as after completion in CreateProperties.
void TTovraPanel::RememberSavedTexts()
{
    if (!FRoot.IsNull())
        FRoot.OwnerDocument()->MarkContentSaved();
    if (!FExtension.IsNull())
        FExtension.OwnerDocument()->MarkContentSaved();
}

bool TTovraPanel::HasUnsavedChanges() const
{
    if (!FRoot.IsNull() && FRoot.OwnerDocument()->ContentChanged())
        return true;
    return !FExtension.IsNull() && FExtension.OwnerDocument()->ContentChanged();
}

// The order is fixed, panel document first and extension second, and the extension is left out
// when there is none. RestoreDocuments takes its list in the same order.
std::vector<XmlDocumentPtr> TTovraPanel::EditedDocuments() const
{
    std::vector<XmlDocumentPtr> documents;
    for (const XmlElement &root : {XmlElement(FRoot), XmlElement(FExtension)})
        if (!root.IsNull())
            documents.push_back(root.OwnerDocument());
    return documents;
}

// Move carries out the change of the documents, and Documents names those to be in use afterwards.
// The return value tells whether the device objects were built anew: false means that they were
// only bound again and pointers to them still hold, true that pointers taken before are no longer
// valid.
bool TTovraPanel::RestoreDocuments(const std::vector<XmlDocumentPtr> &Documents, const std::function<void()> &Move)
{
    // Must be read before Move, which may already alter the elements whose places are compared
    // afterwards.
    const TDevicePlaces places = FDevices->DevicePlaces();
    Move();
    if (Documents != EditedDocuments()) {
        // Both replacements are worked out before either member is set, so an exception in the
        // second leaves the panel and its extension a matching pair.
        const auto root = ReplacingDocument(Root(), Documents.at(0)).As<ITovraPanel::IXMLTovraPanel>();
        ITovraPanelExtension::IXMLTovraPanelExtensionType extension;
        if (Documents.size() > 1)
            extension = ReplacingDocument(FExtension, Documents[1]).As<ITovraPanelExtension::IXMLTovraPanelExtensionType>();
        FRoot = root;
        FExtension = extension;
    }
    // Rebinding works only when the device elements stand where they stood before; any difference
    // in place, model or address leads to a full rebuild.
    if (FDevices->RebindDevices(places))
        return false;
    BuildDevices();
    return true;
}

// ---- Status ----

bool TTovraPanel::LoadStatus(const QString &FileName)
{
    const bool loaded = TPanelBase::LoadStatus(FileName);
    const IStatus::IXMLStatus &status = StatusDocument();
    // Circuits are matched by position alone, the first of the panel with the first of the status,
    // so their order must agree in both documents.
    CopyNamesByPosition(ItemsOf(Root().NACZones(), "NACZone"), ItemsOf(status.StatusNACs(), "StatusNAC"), "NACName");
    status.Resync();
    return loaded;
}

// ---- Property objects ----

void TTovraPanel::CreateProperties()
{
    // Called for its exception alone: without a document the function stops here, before any
    // object is made.
    Root();
    // What opening completes where the files lack it is not the user's change: viewing the panel
    // writes nothing, and the user's next save writes it with the rest. A panel changed before
    // (a copy a read has filled) stays changed.
    const bool completes = LacksZonesOrCircuits();
    // Both conditions count: a document with changes of its own must not be marked as saved at the
    // end, or those changes would never be written.
    const bool unchanged = completes && !HasUnsavedChanges();
    const std::vector<XmlDocumentPtr> completed = unchanged ? EditedDocuments() : std::vector<XmlDocumentPtr>();
    bool whole = false;
    for (const XmlDocumentPtr &document : completed)
        document->BeginSavedCompletion();
    // Runs on every way out, so each completion begun above is also ended. If a creator throws,
    // whole is still false and the documents learn that the completion broke off.
    const auto endCompletion = qScopeGuard([&] {
        for (const XmlDocumentPtr &document : completed)
            document->EndSavedCompletion(whole);
    });
    TPanelBase::CreateProperties();
    CreatePanelProperties();
    CreateAnnunciators();
    CreatePrinter();
    CreateEvents();
    CreateCorrelations();
    CreateUserKeys();
    FTCPIP = std::make_unique<TPropTCPIP>();
    FTCPIP->SetName(QStringLiteral("TCPIP"));
    BindPair(*FTCPIP, &TTovraPanel::TCPIPChanged, &TTovraPanel::TCPIPGetValue);
    FComPort = std::make_unique<TPropTovraComPort>();
    FComPort->SetName(QStringLiteral("ComPort"));
    BindPair(*FComPort, &TTovraPanel::ComPortChanged, &TTovraPanel::ComPortGetValue);
    // Needs FPanel, made by CreatePanelProperties above, because the marketplace is read from it.
    RefreshDeviceDatabase();
    CreateLoops();
    CreateZones();
    CreateIPDialers();
    CreateIPAccounts();
    CreateOffPremiseDefaults();
    FModem = std::make_unique<TPropTovraQORVDialer>();
    FModem->SetName(QStringLiteral("Modem"));
    BindPair(*FModem, &TTovraPanel::ModemChanged, &TTovraPanel::ModemGetValue);
    FBanner->SetMaxLength(QStringLiteral("Line_1"), 20);
    FBanner->SetMaxLength(QStringLiteral("Line_2"), 20);
    // Set even when the user had changes before. A save the user asks for then writes the
    // completed parts, though HasUnsavedChanges may answer false.
    if (completes)
        FCompletedInMemory = true;
    whole = true;
    if (unchanged)
        RememberSavedTexts();
}

// The circuits are tested the other way round from the groups and zones: too many of them count,
// because CreateNACZones deletes the surplus. A model with two circuits and a document with four
// therefore answers true, and so does one zone too few in either document. The conditions must
// follow what the creators add or delete, or opening a panel would count as a user's change.
bool TTovraPanel::LacksZonesOrCircuits()
{
    const auto root = Root();
    const int groups = FMaxCorrelationIndex + 1;
    if (root.NACZones().Count() > FNACZoneCount || root.Correlations().Count() < groups || root.Zones().Count() < ZoneCount())
        return true;
    return !FExtension.IsNull() && (FExtension.Correlations().Count() < groups || FExtension.Zones().Count() < ZoneCount());
}

// A panel of another marketplace than the device database's rebuilds the database's prototypes for
// its own; without a database there is nothing to refresh.
void TTovraPanel::RefreshDeviceDatabase()
{
    if (!DefaultDevices || int(FPanel->Marketplace()) == DefaultDevices->CurrentMarket)
        return;
    // Family and market are set before the prototypes are built, since the build is to be made for
    // them. The database is shared, so the new prototypes apply from now on to whoever uses it.
    DefaultDevices->SetFamily(EditionCode);
    DefaultDevices->CurrentMarket = quint8(FPanel->Marketplace());
    DefaultDevices->BuildPrototypes();
}

void TTovraPanel::CreateOffPremiseDefaults()
{
    FOffPremise = std::make_unique<TPropTovraOffPremiseDefaults>();
    FOffPremise->SetName(QStringLiteral("Off_Premises_Defaults"));
    BindPair(*FOffPremise, &TTovraPanel::OffPremiseChanged, &TTovraPanel::OffPremiseGetValue);
    BindRows(*FOffPremise, &TTovraPanel::OffPremiseNotificationChanged, &TTovraPanel::OffPremiseNotificationGetValue);
}

void TTovraPanel::CreatePanelProperties()
{
    FPanel = std::make_unique<TPropTovraPanel>();
    FPanel->SetName(QStringLiteral("PANEL"));
    FPanel->SetCorrelations(this);
    BindPair(*FPanel, &TTovraPanel::PanelChanged, &TTovraPanel::PanelGetValue);
    // The object keeps the property; only its display is dropped, for models whose table row says
    // No.
    if (!FLoopsSelectable)
        FPanel->HideProperty(QStringLiteral("Number_of_Loops"));
    // The "DST" row follows the document's Daylight_Saving_Time, which its getter reads: read now,
    // the inspector's first paint already has the rows the panel shows, rather than a second one
    // taking the row away.
    FPanel->Daylight_Saving_Time();
}

void TTovraPanel::CreateAnnunciators()
{
    FAnnunciators.clear();
    for (int n = 1; n <= 8; ++n) {
        auto annunciator = std::make_unique<TPropTovraAnnunciator>();
        // The handlers are set before the index and the name, so whatever those two setters pass
        // on already reaches this panel.
        annunciator->OnIndexChange = IndexChange(&TTovraPanel::AnnunciatorChanged);
        annunciator->OnIndexGetValue = IndexGetValue(&TTovraPanel::AnnunciatorGetValue);
        annunciator->SetIndex(n);
        annunciator->SetName(QStringLiteral("Annunciator_%1").arg(n));
        FAnnunciators.push_back(std::move(annunciator));
    }
}

void TTovraPanel::CreatePrinter()
{
    FPrinter = std::make_unique<TPropTovraPrinter>();
    BindPair(*FPrinter, &TTovraPanel::PrinterChanged, &TTovraPanel::PrinterGetValue);
}

void TTovraPanel::CreateBanner()
{
    TPanelBase::CreateBanner();
    FBanner->SetHelpFolder(QStringLiteral("Tovra\\"));
}

void TTovraPanel::CreateLoops()
{
    FLoops.clear();
    // The first loop starts with no range and the second with addresses 1 to 25.
    const TLoopFastGroupRange ranges[] = {TLoopFastGroupRange::grNone, TLoopFastGroupRange::gr1To25};
    for (int n = 1; n <= 2; ++n) {
        auto loop = std::make_unique<TPropTovraLoop>();
        loop->SetName(QStringLiteral("Loop_%1").arg(n));
        loop->SetIndex(n);
        // Set while unbound, so only the object holds the range.
        loop->SetFast_Group_Range(ranges[n - 1]);
        // The number is captured by value, so each loop keeps its own n after the counter has
        // moved on.
        loop->OnChange = [this, n](TPropBase *, const QString &Name, const QString &Text) {
            return LoopChanged(n, Name, Text);
        };
        loop->OnGetValue = [this, n](TPropBase *, const QString &Name, QString &Text) { LoopGetValue(n, Name, Text); };
        FLoops.push_back(std::move(loop));
    }
}

// Number_of_Loops counts from 0, so its first value means one loop and its second means two. One
// loop is assumed before the property objects exist.
int TTovraPanel::LoopCount()
{
    return FPanel ? int(FPanel->Number_of_Loops()) + 1 : 1;
}

// The rate comes from the settings of the connection in use and is multiplied by 1000: a
// Refresh_Rate of 5 gives 5000. Where the objects are not made yet, 3000 is returned.
int TTovraPanel::RefreshRate()
{
    if (!FPanel)
        return 3000;
    switch (FPanel->Connection_Type()) {
    case TConnectionType::ctModem: return FModem ? FModem->Refresh_Rate() * 1000 : 3000;
    case TConnectionType::ctComPort: return FComPort ? FComPort->Refresh_Rate() * 1000 : 3000;
    case TConnectionType::ctTcpIp: return FTCPIP ? FTCPIP->Refresh_Rate() * 1000 : 3000;
    }
    return 3000;
}

void TTovraPanel::CreateNACZones()
{
    BuildNACZones(FNACZoneCount);
    // The default document carries four circuits; a two-circuit model drops the others.
    const auto circuits = Root().NACZones();
    // The surplus goes from the end, so the circuits that remain keep their positions and still
    // match the objects, which are found by index. The count is read again each round because
    // Delete changes it.
    while (circuits.Count() > FNACZoneCount)
        circuits.Delete(circuits.Count() - 1);
}

void TTovraPanel::SetValidateOnChange(bool Enabled)
{
    TPanelBase::SetValidateOnChange(Enabled);
    // A generic lambda, since the lists hold different object types; a list that is still empty is
    // simply passed over.
    const auto set = [Enabled](auto &List) {
        for (const auto &object : List)
            object->SetValidateOnChange(Enabled);
    };
    set(FTovraNACZones);
    set(FAnnunciators);
    set(FEvents);
    set(FIPDialers);
    set(FIPAccounts);
    // These objects may not have been made yet, hence the null test on each.
    for (TPropBase *object : std::initializer_list<TPropBase *>{FTelcoDialer.get(), FTCPIP.get(), FPanel.get(), FPrinter.get()})
        if (object)
            object->SetValidateOnChange(Enabled);
}

void TTovraPanel::BuildNACZones(int Count)
{
    FTovraNACZones.clear();
    for (int n = 1; n <= Count; ++n) {
        auto zone = std::make_unique<TPropTovraNACZone>();
        zone->OnIndexChange = IndexChange(&TTovraPanel::NACZoneChanged);
        zone->OnIndexGetValue = IndexGetValue(&TTovraPanel::NACZoneGetValue);
        zone->SetIndex(n);
        zone->SetName(QStringLiteral("NAC_Zone_%1").arg(n));
        zone->SetRowsAddress(n);
        BindRows(*zone, &TTovraPanel::NACZoneNotificationChanged, &TTovraPanel::NACZoneNotificationGetValue);
        // Validation here always passes; it serves as the moment to call the activation hook with
        // this panel, if one is set.
        zone->OnValidate = [this](const void *, const QString &) {
            if (ActivatePanel())
                ActivatePanel()(*this);
            return true;
        };
        FTovraNACZones.push_back(std::move(zone));
    }
}

void TTovraPanel::CreateEvents()
{
    // The objects follow the document one for one: unlike groups and zones, no system event is
    // added when the document has few.
    FEvents.clear();
    // Walked once in order: counting and indexing would each walk the events again.
    const auto systemEvents = Root().SystemEvents().Items();
    for (int i = 0; i < systemEvents.size(); ++i) {
        const auto &element = systemEvents[i];
        auto event = std::make_unique<TPropTovraEvent>();
        event->OnIndexChange = IndexChange(&TTovraPanel::EventChanged);
        event->OnIndexGetValue = IndexGetValue(&TTovraPanel::EventGetValue);
        event->SetIndex(i + 1);
        // Spaces become underscores to make a single word of it: an event called "AC Loss" gets
        // the object name "Event_AC_Loss".
        event->SetName(QStringLiteral("Event_") + element.Name().replace(QLatin1Char(' '), QLatin1Char('_')));
        // The object gets as many rows as the element has Events entries, so each row has an entry
        // to read.
        event->AddBlankNotifications(element.Events().Count());
        event->SetRowsAddress(i + 1);
        BindRows(*event, &TTovraPanel::EventNotificationChanged, &TTovraPanel::EventNotificationGetValue);
        FEvents.push_back(std::move(event));
    }
}

void TTovraPanel::CreateCorrelations()
{
    FCorrelations.clear();
    const auto groups = Root().Correlations();
    // Counted once: each count walks every group of the document.
    int groupCount = groups.Count();
    int extensionCount = FExtension.IsNull() ? 0 : FExtension.Correlations().Count();
    // FMaxCorrelationIndex is the highest 0-based index, hence the one added: a maximum of 98
    // gives groups 1 to 99. A document that holds 40 of them has 41 to 99 appended here, and
    // existing groups are not touched.
    for (int n = 1; n <= FMaxCorrelationIndex + 1; ++n) {
        if (groupCount < n) {
            // The count is carried along by hand with each Add. Without this the next round would
            // compare with a stale number.
            ++groupCount;
            auto group = groups.Add();
            group.SetNumber(QString::number(n));
            group.SetDescription(Numbered("Correlation", n));
            group.SetActivationCount(QStringLiteral("1"));
            group.SetDelay(QStringLiteral("0"));
            group.SetInSuiteSignalSilence(QStringLiteral("False"));
            AddEventRow(group.Events(), QStringLiteral("Disable"), "255", "Account_1", "570");
        }
        // The extension has a count of its own and is filled independently, so either document may
        // be the shorter one. Its groups carry only a number and a description.
        if (!FExtension.IsNull() && extensionCount < n) {
            ++extensionCount;
            auto group = FExtension.Correlations().Add();
            group.SetNumber(QString::number(n));
            group.SetDescription(Numbered("Correlation", n));
        }
        auto correlation = std::make_unique<TPropTovraCorrelation>();
        correlation->SetIndex(n);
        correlation->SetRowsAddress(n);
        correlation->OnChange = [this, n](TPropBase *, const QString &Name, const QString &Text) {
            return CorrelationChanged(n, Name, Text);
        };
        correlation->OnGetValue = [this, n](TPropBase *, const QString &Name, QString &Text) {
            CorrelationGetValue(n, Name, Text);
        };
        BindRows(*correlation, &TTovraPanel::CorrelationNotificationChanged,
                 &TTovraPanel::CorrelationNotificationGetValue);
        FCorrelations.push_back(std::move(correlation));
    }
}

void TTovraPanel::CreateZones()
{
    FZones.clear();
    const auto zones = Root().Zones();
    // Counted once: each count walks every zone of the document.
    int zoneCount = zones.Count();
    int extensionCount = FExtension.IsNull() ? 0 : FExtension.Zones().Count();
    // Brings both documents up to ZoneCount() zones and makes one object for each. New zones are
    // appended at the end and existing ones stay as they are, so position and number agree for
    // what is added here as long as the document had no gaps.
    for (int n = 1; n <= ZoneCount(); ++n) {
        if (!FExtension.IsNull() && extensionCount < n) {
            ++extensionCount;
            auto zone = FExtension.Zones().Add();
            zone.SetNumber(QString::number(n));
            zone.SetZoneName(Numbered("Zone", n));
        }
        if (zoneCount < n) {
            ++zoneCount;
            auto zone = zones.Add();
            const QString name = Numbered("Zone", n);
            zone.SetNumber(QString::number(n));
            zone.SetZoneName(name);
            zone.SetZoneType(QStringLiteral("Alarm"));
            const QString zero = QStringLiteral("0");
            zone.SetCorrelationIN1(zero);
            // Zero in these fields is the empty group mask, so a new zone takes part in no
            // correlation.
            zone.SetCorrelationIN2(zero);
            zone.SetCorrelationOUT(zero);
            zone.SetTroubleCorrelation(zero);
            zone.SetPreAlarmCorrelation(zero);
            zone.SetUserKey(zero);
            zone.SetUserKeyType(QStringLiteral("Devices"));
            zone.SetUserKeyFunction(zero);
            zone.SetCoder1(zero);
            zone.SetCoder2(zero);
            zone.SetCoder3(zero);
            zone.SetCoder4(zero);
            zone.SetMessageLine1(name);
            zone.SetMessageLine2(QString());
            // The pool is created at its full length of 96 characters, all of them the digit zero,
            // not as an empty string.
            zone.SetBytePool(QString(96, QLatin1Char('0')));
            for (const TZoneRow &row : ZoneRows)
                AddEventRow(zone.Events(), TranslateText(QLatin1String(row.Name)), row.IPAccount, row.Account, row.CID);
        }
        auto zone = std::make_unique<TPropTovraZone>();
        zone->SetIndex(n);
        zone->SetName(QStringLiteral("Zone_%1").arg(n));
        zone->SetRowsAddress(n);
        zone->OnChange = [this, n](TPropBase *, const QString &Name, const QString &Text) {
            return ZoneChanged(n, Name, Text);
        };
        zone->OnGetValue = [this, n](TPropBase *, const QString &Name, QString &Text) { ZoneGetValue(n, Name, Text); };
        BindRows(*zone, &TTovraPanel::ZoneNotificationChanged, &TTovraPanel::ZoneNotificationGetValue);
        FZones.push_back(std::move(zone));
    }
}

// The member-function pointers are captured by copy and called on this panel. The cast relies on
// the senders being notification rows, which holds because the handlers are bound to the rows of
// Owner and nothing else.
template <class Changed, class GetValue>
void TTovraPanel::BindRows(TPropTovraNotifications &Owner, Changed &&OnChanged, GetValue &&OnGetValue)
{
    // The row that asks is the sender: the rows are bound before they are made.
    Owner.NumberRowPositions();
    Owner.BindRowSetters([this, OnChanged](TPropBase *Row, const QString &Name, const QString &Text) {
        return (this->*OnChanged)(static_cast<TPropNotification &>(*Row), Name, Text);
    });
    Owner.BindRowGetters([this, OnGetValue](TPropBase *Row, const QString &Name, QString &Text) {
        (this->*OnGetValue)(static_cast<TPropNotification &>(*Row), Name, Text);
    });
}

void TTovraPanel::CreateUserKeys()
{
    FUserKeys.clear();
    for (int n = 1; n <= UserKeyCount(); ++n) {
        auto key = std::make_unique<TPropUserKey>();
        // The index is narrowed to eight bits, so UserKeyCount() must not exceed 255.
        key->SetIndex(quint8(n));
        key->OnChange = [this, n](TPropBase *, const QString &Name, const QString &Text) {
            return UserKeyChanged(n, Name, Text);
        };
        key->OnGetValue = [this, n](TPropBase *, const QString &Name, QString &Text) { UserKeyGetValue(n, Name, Text); };
        FUserKeys.push_back(std::move(key));
    }
}

// Takes a 0-based index like CorrelationAt: index 0 gives key 1.
TPropUserKey &TTovraPanel::UserKeyAt(int Index)
{
    return ItemAt(FUserKeys, Index + 1, "User key");
}

// ---- Handlers ----

bool TTovraPanel::Synced(bool Handled) const
{
    // By the time this runs the write has been done, as it was the argument. The resynchronisation
    // happens whether or not the name was handled, and the answer is passed on unchanged.
    Root().Resync();
    return Handled;
}

namespace {

const QLatin1String ZoneNameProperty("ZoneName");
const QLatin1String CorrelationNameProperty("Correlation_Name");

} // namespace

bool TTovraPanel::ZoneChanged(int Index, const QString &Name, const QString &Text)
{
    const auto zone = Root().Zones().item(Index - 1);
    // The name is compared before the table is consulted, because where it is stored depends on
    // whether the panel has an extension.
    if (Name == ZoneNameProperty) {
        // The long name lives in the extension when the panel has one; the panel keeps its short one.
        if (!FExtension.IsNull())
            FExtension.Zones().item(Index - 1).SetZoneName(Text);
        else
            zone.SetZoneName(Text);
        return Synced(true);
    }
    return Synced(WriteMapped(zone, TovraTables::Zone, Name, Text));
}

void TTovraPanel::ZoneGetValue(int Index, const QString &Name, QString &Text)
{
    const auto zone = Root().Zones().item(Index - 1);
    // This name has no element behind it: every zone answers "0".
    if (Name == QLatin1String("Zone"))
        Text = QStringLiteral("0");
    else if (Name == ZoneNameProperty)
        Text = FExtension.IsNull() ? zone.ZoneName() : FExtension.Zones().item(Index - 1).ZoneName();
    else
        ReadMapped(zone, TovraTables::Zone, Name, Text);
}

bool TTovraPanel::CorrelationChanged(int Index, const QString &Name, const QString &Text)
{
    const auto group = Root().Correlations().item(Index - 1);
    if (Name == CorrelationNameProperty) {
        group.SetDescription(Text);
        // The description goes to both documents, unlike a zone's name, which goes to one of them.
        if (!FExtension.IsNull())
            FExtension.Correlations().item(Index - 1).SetDescription(Text);
        return Synced(true);
    }
    return Synced(WriteMapped(group, TovraTables::Correlation, Name, Text));
}

void TTovraPanel::CorrelationGetValue(int Index, const QString &Name, QString &Text)
{
    const auto group = Root().Correlations().item(Index - 1);
    if (Name == CorrelationNameProperty) {
        if (!FExtension.IsNull())
            Text = FExtension.Correlations().item(Index - 1).Description();
        return;
    }
    ReadMapped(group, TovraTables::Correlation, Name, Text);
}

bool TTovraPanel::UserKeyChanged(int Index, const QString &Name, const QString &Text)
{
    // Id has no case of its own here as it has in the read below; whatever the table does not map
    // is not written.
    return Synced(WriteMapped(Root().UserKeys().item(Index - 1), TovraTables::UserKey, Name, Text));
}

void TTovraPanel::UserKeyGetValue(int Index, const QString &Name, QString &Text)
{
    const auto key = Root().UserKeys().item(Index - 1);
    if (Name == QLatin1String("Id"))
        Text = key.Id();
    else
        ReadMapped(key, TovraTables::UserKey, Name, Text);
}

bool TTovraPanel::NACZoneChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().NACZones().item(Index - 1), TovraTables::NACZone, Name, Text));
}

void TTovraPanel::NACZoneGetValue(int Index, const QString &Name, QString &Text)
{
    // The third and fourth circuits have no class to choose, whatever was asked and even when the
    // read fails.
    const auto hideClass = qScopeGuard([&] {
        if ((Index == 3 || Index == 4) && Index <= int(FTovraNACZones.size()))
            FTovraNACZones[size_t(Index - 1)]->HideProperty(QStringLiteral("NAC_Class"));
    });
    ReadMapped(Root().NACZones().item(Index - 1), TovraTables::NACZone, Name, Text);
}

bool TTovraPanel::EventChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().SystemEvents().item(Index - 1), TovraTables::Event, Name, Text));
}

void TTovraPanel::EventGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(Root().SystemEvents().item(Index - 1), TovraTables::Event, Name, Text);
}

bool TTovraPanel::ZoneNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text)
{
    // OwnerIndex is the 1-based position of the zone that owns the row, so one is taken off to
    // find the item. The row itself is then looked up among that zone's Events.
    return Synced(WriteNotificationRow(NotificationRow(Root().Zones().item(Row.OwnerIndex - 1).Events(), Row), Name, Text));
}

void TTovraPanel::ZoneNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().Zones().item(Row.OwnerIndex - 1).Events(), Row), Name, Text);
}

bool TTovraPanel::EventNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text)
{
    return Synced(WriteNotificationRow(NotificationRow(Root().SystemEvents().item(Row.OwnerIndex - 1).Events(), Row), Name, Text));
}

void TTovraPanel::EventNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().SystemEvents().item(Row.OwnerIndex - 1).Events(), Row), Name, Text);
}

bool TTovraPanel::NACZoneNotificationChanged(const TPropNotification &Row, const QString &Name, const QString &Text)
{
    return Synced(WriteNotificationRow(NotificationRow(Root().NACZones().item(Row.OwnerIndex - 1).Events(), Row),
                                       Name, Text));
}

void TTovraPanel::NACZoneNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().NACZones().item(Row.OwnerIndex - 1).Events(), Row), Name, Text);
}

bool TTovraPanel::CorrelationNotificationChanged(const TPropNotification &Row, const QString &Name,
                                                 const QString &Text)
{
    return Synced(WriteNotificationRow(NotificationRow(Root().Correlations().item(Row.OwnerIndex - 1).Events(), Row), Name, Text));
}

void TTovraPanel::CorrelationNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().Correlations().item(Row.OwnerIndex - 1).Events(), Row), Name, Text);
}

bool TTovraPanel::OffPremiseChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // A name with a fixed value counts as handled without being written, so an edit of it is
    // accepted and leaves no trace: the getter goes on giving the table's value.
    const bool fixed = FindFixed(TovraTables::OffPremiseFixed, Name) != nullptr;
    return Synced(fixed || WriteMapped(Root().OffPremisesDefault(), TovraTables::OffPremise, Name, Text));
}

void TTovraPanel::OffPremiseGetValue(TPropBase *, const QString &Name, QString &Text)
{
    if (const auto *fixed = FindFixed(TovraTables::OffPremiseFixed, Name))
        Text = QLatin1String(fixed->Value);
    else
        ReadMapped(Root().OffPremisesDefault(), TovraTables::OffPremise, Name, Text);
}

bool TTovraPanel::OffPremiseNotificationChanged(const TPropNotification &Row, const QString &Name,
                                                const QString &Text)
{
    return Synced(WriteNotificationRow(NotificationRow(Root().OffPremisesDefault().Events(), Row), Name, Text));
}

void TTovraPanel::OffPremiseNotificationGetValue(const TPropNotification &Row, const QString &Name, QString &Text)
{
    ReadNotificationRow(NotificationRow(Root().OffPremisesDefault().Events(), Row), Name, Text);
}

// Counts how often each group is named as an input by devices, zones and system events. Every mask
// counts for itself, so a zone that names the same group in CorrelationIN1 and CorrelationIN2 adds
// 2 to it. The result is put into the group objects and not into the document.
void TTovraPanel::RecountCorrelationInputs()
{
    // Starting from zero lets the count be repeated after any change without adding to the old
    // figures.
    for (const auto &group : FCorrelations)
        group->SetUsageCount(0);
    std::vector<QString> masks;
    FDevices->AppendInputMasks(masks);
    // Counted once: a count walks the list.
    const auto zones = Root().Zones();
    for (int i = 0, count = zones.Count(); i < count; ++i) {
        masks.push_back(zones.item(i).CorrelationIN1());
        masks.push_back(zones.item(i).CorrelationIN2());
    }
    const auto events = Root().SystemEvents();
    for (int i = 0, count = events.Count(); i < count; ++i) {
        masks.push_back(events.item(i).CorrelationIN1());
        masks.push_back(events.item(i).CorrelationIN2());
    }
    // Each mask is decoded once, and only the groups it sets are visited; none is decoded for a
    // panel without groups.
    if (FCorrelations.empty())
        return;
    for (const QString &mask : masks) {
        // Group g of a mask is 0-based and belongs to the object at index g, numbered g + 1. The
        // break relies on the groups coming in ascending order: once one lies beyond the model's
        // groups, so do all after it.
        for (const int g : THexGroupMask(mask).Groups()) {
            if (size_t(g) >= FCorrelations.size())
                break;
            FCorrelations[size_t(g)]->SetUsageCount(quint16(FCorrelations[size_t(g)]->UsageCount() + 1));
        }
    }
}

bool TTovraPanel::ContactChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return Synced(WriteContact(Root(), Name, Text));
}

void TTovraPanel::ContactGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadContact(Root(), Name, Text);
}

namespace {
constexpr TBannerAttributes TovraBannerLines{"BannerLine1", "BannerLine2"};
} // namespace

bool TTovraPanel::BannerChanged(int Index, const QString &, const QString &Text)
{
    // The property name is ignored; Index alone decides which of the two attributes is written.
    return Synced(WriteBannerLine(Root(), TovraBannerLines, Index, Text));
}

void TTovraPanel::BannerGetValue(int Index, const QString &, QString &Text)
{
    ReadBannerLine(Root(), TovraBannerLines, Index, Text);
}

bool TTovraPanel::PanelChanged(TPropBase *, const QString &Name, const QString &Text)
{
    // The four-part address properties are tried second, only when the plain table did not take
    // the name.
    return Synced(WriteMapped(Root(), TovraTables::Panel, Name, Text) || WriteOctet(Root(), TovraTables::PanelOctets, Name, Text));
}

void TTovraPanel::PanelGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root(), TovraTables::Panel, Name, Text);
    ReadOctet(Root(), TovraTables::PanelOctets, Name, Text);
}

bool TTovraPanel::AnnunciatorChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().Annunciators().Nodes(Index - 1), TovraTables::Annunciator, Name, Text));
}

void TTovraPanel::AnnunciatorGetValue(int Index, const QString &Name, QString &Text)
{
    ReadMapped(Root().Annunciators().Nodes(Index - 1), TovraTables::Annunciator, Name, Text);
}

bool TTovraPanel::LoopChanged(int Index, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().Devices().Loops().Nodes(Index - 1), TovraTables::Loop, Name, Text));
}

void TTovraPanel::LoopGetValue(int Index, const QString &Name, QString &Text)
{
    // Cleared first, so a name the table does not hold reads as empty and not as whatever the
    // caller left in Text.
    Text.clear();
    ReadMapped(Root().Devices().Loops().Nodes(Index - 1), TovraTables::Loop, Name, Text);
}

bool TTovraPanel::TCPIPChanged(TPropBase *, const QString &Name, const QString &Text)
{
    const XmlElement element = Root().TCPIP();
    return Synced(WriteMapped(element, TovraTables::TCPIP, Name, Text) || WriteOctet(element, TovraTables::TCPIPOctets, Name, Text));
}

void TTovraPanel::TCPIPGetValue(TPropBase *, const QString &Name, QString &Text)
{
    const XmlElement element = Root().TCPIP();
    ReadMapped(element, TovraTables::TCPIP, Name, Text);
    ReadOctet(element, TovraTables::TCPIPOctets, Name, Text);
}

bool TTovraPanel::ComPortChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().ComPort(), TovraTables::ComPort, Name, Text));
}

void TTovraPanel::ComPortGetValue(TPropBase *, const QString &Name, QString &Text)
{
    // Cleared before the read for the same reason as in LoopGetValue.
    Text.clear();
    ReadMapped(Root().ComPort(), TovraTables::ComPort, Name, Text);
}

bool TTovraPanel::PrinterChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().Printer(), TovraTables::Printer, Name, Text));
}

void TTovraPanel::PrinterGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Printer(), TovraTables::Printer, Name, Text);
}

bool TTovraPanel::ModemChanged(TPropBase *, const QString &Name, const QString &Text)
{
    return Synced(WriteMapped(Root().Modem(), TovraTables::Modem, Name, Text));
}

void TTovraPanel::ModemGetValue(TPropBase *, const QString &Name, QString &Text)
{
    ReadMapped(Root().Modem(), TovraTables::Modem, Name, Text);
}

// ---- The link's view ----

QString TTovraPanel::Password() const
{
    // This and the following getters may be asked before CreateProperties has made the objects,
    // and then answer with a neutral value instead of failing. A new password is dropped silently
    // in that state.
    return FPanel ? FPanel->Password() : QString();
}

void TTovraPanel::SetOld_Password(const QString &value)
{
    if (FPanel)
        FPanel->SetOld_Password(value);
}

TConnectionType TTovraPanel::Connection_Type() const
{
    // Without settings the connection counts as a COM port, and Com_Port_Number then answers 0,
    // which is COM1.
    return FPanel ? FPanel->Connection_Type() : TConnectionType::ctComPort;
}

int TTovraPanel::Com_Port_Number() const
{
    return FComPort ? int(FComPort->Com_Port_Number()) : 0;
}

std::array<int, 4> TTovraPanel::IP() const
{
    if (!FTCPIP)
        return {};
    return {FTCPIP->IP1(), FTCPIP->IP2(), FTCPIP->IP3(), FTCPIP->IP4()};
}

int TTovraPanel::TCP_IP_Port() const
{
    return FTCPIP ? FTCPIP->TCP_IP_Port() : 0;
}

QString TTovraPanel::Phone_Number() const
{
    return FModem ? FModem->Phone_Number() : QString();
}

} // namespace qorv
