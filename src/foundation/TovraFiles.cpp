/*
 * Builds the paths of the program's files from four roots: the application folder, the built-in
 * files, the projects below the application folder, and the folder of the current project. Most
 * methods only join strings and never touch the disk; a small group creates, deletes and renames
 * project folders and panel documents, and checks names and links before it acts. The constructor
 * loads the translator and settles the language prefix that the help paths use from then on. One
 * catalogue serves the whole process: CreateTovraFiles has to run before StartedTovraFiles is
 * asked for it, and FreeTovraFiles ends both the catalogue and the translator it owns.
 */
#include "foundation/TovraFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/FolderFiles.h"
#include "foundation/ProgramFolders.h"

namespace qorv {

// Owned by the pair CreateTovraFiles and FreeTovraFiles; null before the first and after the
// second.
TTovraFiles *TovraFiles = nullptr;

// For callers that cannot go on without the catalogue: a call before CreateTovraFiles or after
// FreeTovraFiles ends in an exception instead of a null access. The reference is valid until
// FreeTovraFiles, so it must not be kept beyond that.
TTovraFiles &StartedTovraFiles()
{
    if (!TovraFiles)
        throw Exception(QStringLiteral("The file-name catalogue has not been started"));
    return *TovraFiles;
}

namespace {

// The name without its language prefix. The constructor's check and HelpFilePath both build on it,
// so the file tested and the file opened carry the same name.
const QLatin1String HelpFileName("Tovra_QORV.CHM");

// The prefix is part of file and folder names, so a changed value needs the help files renamed
// with it.
QString LanguagePrefixOf(TResStrings::TLanguage language)
{
    switch (language) {
    case TResStrings::lgFrench: return QStringLiteral("FR_CA_");
    case TResStrings::lgSpanish: return QStringLiteral("ES_CO_");
    case TResStrings::lgPortuguese: return QStringLiteral("PT_BR_");
    // Takes lgEnglish as well as a language without a case of its own, so a language added to
    // TLanguage shows the English help until it gets a case here.
    default: return QStringLiteral("EN_US_");
    }
}

} // namespace

// An exception from loading the translator's lists leaves the constructor, and no catalogue comes
// into being.
TTovraFiles::TTovraFiles(const QString &appDir, const TResStrings::TSources &language,
                         const QString &helpFolder)
    : FAppDir(WithSlash(appDir))
    , FTranslator(std::make_unique<TResStrings>(language))
{
    // Follows the language the translator really loaded, not the locale: under a French locale
    // without its language file Language() is lgEnglish, and the help is English along with the
    // texts.
    FLanguagePrefix = LanguagePrefixOf(FTranslator->Language());
    // Decided once: the help of the translated language only when its file is there (English is
    // the help either way).
    const QString english = LanguagePrefixOf(TResStrings::lgEnglish);
    if (FLanguagePrefix == english)
        return;
    // An empty helpFolder means the current folder at this moment; a later change of the current
    // folder does not alter the prefix. With lgFrench the file looked for is
    // "FR_CA_Tovra_QORV.CHM", and if it is absent the prefix goes back to "EN_US_".
    const QDir folder(helpFolder.isEmpty() ? QDir::currentPath() : helpFolder);
    if (!QFileInfo::exists(folder.filePath(FLanguagePrefix + HelpFileName)))
        FLanguagePrefix = english;
}

// FAppDir already ends in a slash through WithSlash, so fileName must not begin with one.
QString TTovraFiles::App(const char *fileName) const
{
    return FAppDir + QLatin1String(fileName);
}

// Independent of the application folder and of the project, so these paths are the same for every
// catalogue.
QString TTovraFiles::Builtin(const char *dataPath)
{
    return BuiltinFolder + QLatin1String(dataPath);
}

QString TTovraFiles::PanelFile(const QString &panel, const char *extension) const
{
    // A name read from a file ("../x") would otherwise lead out of the version folder: no path at
    // all, so that whatever is asked of it fails.
    if (!IsValidPathName(panel))
        return {};
    // Nothing is put between folder and name, so Folder() has to end in a slash. Without a project
    // the result is a bare file name such as "Panel1.ORG", which the system resolves against the
    // current folder.
    return (FProject ? FProject->Folder() : QString()) + panel + QLatin1String(extension);
}

// ---- Application folder and installation files ----

QString TTovraFiles::UsersXmlPath() const { return App("Users.XML"); }
QString TTovraFiles::ActivityXmlPath() const { return App("Activity.XML"); }
QString TTovraFiles::InternalPointsPath() const { return App("InternatlPoints.XML"); }
QString TTovraFiles::TemplateDir() const { return App("Template/"); }
// The name "Basic" gives "Template/Basic.XML" below the application folder, or
// "Template/Basic.EXT" when isExtension is set. A name that is no valid path name gives an empty
// path, so callers must expect one.
QString TTovraFiles::TemplatePath(const QString &name, bool isExtension) const
{
    if (!IsValidPathName(name))
        return {};
    return TemplateDir() + name + (isExtension ? QLatin1String(".EXT") : QLatin1String(".XML"));
}
QString TTovraFiles::TrainingDir() const { return App("Training/"); }
QString TTovraFiles::TrainingMacroPath(const QString &name) const { return TrainingDir() + name + QLatin1String(".MAC"); }
QString TTovraFiles::SoundDir() const { return App("Sound/"); }
// Starts from AppFolder and not from FAppDir, so an appDir handed to the constructor does not move
// the help file.
QString TTovraFiles::HelpFilePath() const { return AppFolder + FLanguagePrefix + HelpFileName; }
// The prefix is the one the constructor settled by looking for the .CHM file, so a missing French
// .CHM also turns the embedded pages to English.
QString TTovraFiles::EmbeddedHelpPrefix() const
{
    // The embedded help is a folder of HTML pages among the built-in files, one page per topic;
    // callers append the topic page and put "its:" in front.
    return BuiltinFolder + FLanguagePrefix + QLatin1String("Tovra_QORV_EMBED/Embedded_Topics/");
}

// ---- Device database tables ----

QString TTovraFiles::ModelsTablePath() const { return Builtin("devicedb/tblModels.XML"); }
QString TTovraFiles::LutreModelsTablePath() const { return Builtin("devicedb/tblModelsLutre.XML"); }
QString TTovraFiles::DeviceTypesTablePath() const { return Builtin("devicedb/tblDeviceTypes.XML"); }
QString TTovraFiles::DevTypeListsTablePath() const { return Builtin("devicedb/tblDeviceTypeLists.XML"); }
QString TTovraFiles::ModelAddressTablePath() const { return Builtin("devicedb/tblModelAddress.XML"); }
QString TTovraFiles::ModelPropertiesTablePath() const { return Builtin("devicedb/tblModelProperties.XML"); }
QString TTovraFiles::PropertyListsTablePath() const { return Builtin("devicedb/tblPropertyLists.XML"); }
QString TTovraFiles::PropertyTypesTablePath() const { return Builtin("devicedb/tblPropertyTypes.XML"); }
QString TTovraFiles::PropertyValuesTablePath() const { return Builtin("devicedb/tblPropertyValues.XML"); }

// ---- Lookup tables ----

QString TTovraFiles::DeviceStateBitsLookupPath() const { return Builtin("lookup/DeviceStateBits_Lookup.XML"); }
// Each lookup table in this group has a transformation below with the same stem:
// "LoopStatus_Lookup.XML" goes with "LoopStatus_Lookup_FromXML.XTR".
QString TTovraFiles::InternalSensorTroubleBitsLookupPath() const { return Builtin("lookup/InternalSensorTroubleBits_Lookup.XML"); }
QString TTovraFiles::InternalModuleTroubleBitsLookupPath() const { return Builtin("lookup/InternalModuleTroubleBits_Lookup.XML"); }
QString TTovraFiles::LoopStatusLookupPath() const { return Builtin("lookup/LoopStatus_Lookup.XML"); }
QString TTovraFiles::MappingErrorsLookupPath() const { return Builtin("lookup/MappingErrors_Lookup.XML"); }
QString TTovraFiles::MessageCountersLookupPath() const { return Builtin("lookup/MessageCounters_Lookup.XML"); }
QString TTovraFiles::SystemStatusLookupPath() const { return Builtin("lookup/SystemStatus_Lookup.XML"); }

// ---- Dataset transformation files ----

QString TTovraFiles::DeviceStateBitsLookupFromXmlXtrPath() const { return Builtin("transforms/DeviceStateBits_Lookup_FromXML.XTR"); }
// DeviceStatus and LoopStatus_History have a transformation for each direction, FromXML and ToXML;
// the lookup tables have FromXML alone.
QString TTovraFiles::DeviceStatusFromXmlXtrPath() const { return Builtin("transforms/DeviceStatus_FromXML.XTR"); }
QString TTovraFiles::DeviceStatusToXmlXtrPath() const { return Builtin("transforms/DeviceStatus_ToXML.XTR"); }
QString TTovraFiles::InternalModuleTroubleBitsLookupFromXmlXtrPath() const { return Builtin("transforms/InternalModuleTroubleBits_Lookup_FromXML.XTR"); }
QString TTovraFiles::InternalSensorTroubleBitsLookupFromXmlXtrPath() const { return Builtin("transforms/InternalSensorTroubleBits_Lookup_FromXML.XTR"); }
QString TTovraFiles::LoopStatusHistoryFromXmlXtrPath() const { return Builtin("transforms/LoopStatus_History_FromXML.XTR"); }
QString TTovraFiles::LoopStatusHistoryToXmlXtrPath() const { return Builtin("transforms/LoopStatus_History_ToXML.XTR"); }
QString TTovraFiles::LoopStatusLookupFromXmlXtrPath() const { return Builtin("transforms/LoopStatus_Lookup_FromXML.XTR"); }
QString TTovraFiles::MappingErrorsLookupFromXmlXtrPath() const { return Builtin("transforms/MappingErrors_Lookup_FromXML.XTR"); }
QString TTovraFiles::MessageCountersLookupFromXmlXtrPath() const { return Builtin("transforms/MessageCounters_Lookup_FromXML.XTR"); }
QString TTovraFiles::SystemStatusLookupFromXmlXtrPath() const { return Builtin("transforms/SystemStatus_Lookup_FromXML.XTR"); }

// ---- Report transformation files ----

QString TTovraFiles::ActivityXtrPath() const { return Builtin("transforms/Activity.xtr"); }
QString TTovraFiles::ConvPanelXtrPath() const { return Builtin("transforms/ConvPanel.xtr"); }
QString TTovraFiles::BromPanelXtrPath() const { return Builtin("transforms/BromPanel.xtr"); }
QString TTovraFiles::DeviceXtrPath() const { return Builtin("transforms/Device.xtr"); }
// Shares the device transformation, so a change to Device.xtr shows in both reports.
QString TTovraFiles::DiffDeviceXtrPath() const { return DeviceXtrPath(); }
QString TTovraFiles::HistoryXtrPath() const { return Builtin("transforms/History.xtr"); }
QString TTovraFiles::HistoryTovraXtrPath() const { return Builtin("transforms/HistoryTovra.xtr"); }
QString TTovraFiles::ProjectXtrPath() const { return Builtin("transforms/Project.xtr"); }
QString TTovraFiles::ProjectValidationTovraXtrPath() const { return Builtin("transforms/ProjectValidationTovra.xtr"); }
QString TTovraFiles::SensitivityTovraXtrPath() const { return Builtin("transforms/SensitivityTovra.xtr"); }
QString TTovraFiles::PanelStatusXtrPath() const { return Builtin("transforms/PanelStatus.xtr"); }
QString TTovraFiles::DeviceStatusTovraXtrPath() const { return Builtin("transforms/DeviceStatusTovra.xtr"); }
QString TTovraFiles::TovraPanelXtrPath() const { return Builtin("transforms/TovraPanel.xtr"); }
QString TTovraFiles::UserXtrPath() const { return Builtin("transforms/User.xtr"); }
// This one and Correlations.xtr are taken from the application folder, unlike the other report
// transformations, which are built in; they have to be present there as files.
QString TTovraFiles::UserKeysXtrPath() const { return App("UserKeys.xtr"); }
QString TTovraFiles::CorrelationsXtrPath() const { return App("Correlations.xtr"); }
QString TTovraFiles::WalkTestXtrPath() const { return Builtin("transforms/WalkTest.xtr"); }
QString TTovraFiles::WalkTestTovraXtrPath() const { return Builtin("transforms/WalkTestTovra.xtr"); }

// ---- Projects and their versions ----

QString TTovraFiles::ProjectsDir() const { return App("Projects/"); }
// Joins the name unchecked, as do the two methods after it. Whoever creates or deletes by such a
// path has to test the name with IsValidPathName first, as the methods below do.
QString TTovraFiles::ProjectDir(const QString &name) const { return ProjectsDir() + name + QLatin1Char('/'); }
QString TTovraFiles::ProjectVersionDir(const QString &name, const QString &version) const
{
    return ProjectDir(name) + version + QLatin1Char('/');
}
// Project "Alpha" in version "2" gives "Projects/Alpha/2/Project.XML" below the application
// folder.
QString TTovraFiles::ProjectXmlPath(const QString &name, const QString &version) const
{
    return ProjectVersionDir(name, version) + QLatin1String("Project.XML");
}

// Both tests must pass, although a path normally lies below just one of the two folders; this
// relies on IsLinkFreeBelow accepting a path outside the folder it is given.
bool TTovraFiles::IsSafeUnderProjects(const QString &path) const
{
    // A link anywhere below the projects or template folder would carry a create, delete or rename
    // outside them.
    return IsLinkFreeBelow(ProjectsDir(), path) && IsLinkFreeBelow(TemplateDir(), path);
}

// True when both folders exist at the end, whether made here or found. If the version folder
// cannot be made, a project folder made just before stays behind.
bool TTovraFiles::CreateProjectDirs(const QString &name, const QString &version) const
{
    // A name such as ".." or "a/b" would put the folder outside the Projects folder.
    if (!IsValidPathName(name) || !IsValidPathName(version) || !IsSafeUnderProjects(ProjectVersionDir(name, version)))
        return false;
    QDir dir;
    // mkdir makes a single level, so the project folder must come before the version folder, and
    // the Projects folder must already be there. Looking with isDir first lets a further version
    // be added to an existing project.
    if (!QFileInfo(ProjectDir(name)).isDir() && !dir.mkdir(ProjectDir(name)))
        return false;
    return QFileInfo(ProjectVersionDir(name, version)).isDir() || dir.mkdir(ProjectVersionDir(name, version));
}

bool TTovraFiles::DeleteProjectDir(const QString &name) const
{
    // An empty name or ".." would delete the Projects folder or the application folder. A project
    // folder that is a link is removed itself (DeleteFolderTree never follows it).
    return IsValidPathName(name) && DeleteFolderTree(ProjectDir(name));
}

// The link test covers the project folder, because a link there would have the version deleted in
// another place. The version folder itself needs no test: if it is a link, DeleteFolderTree
// removes the link and does not follow it.
bool TTovraFiles::DeleteProjectVersion(const QString &name, const QString &version) const
{
    return IsValidPathName(name) && IsValidPathName(version) && IsSafeUnderProjects(ProjectDir(name))
           && DeleteFolderTree(ProjectVersionDir(name, version));
}

// ---- Files of one panel ----

QString TTovraFiles::PanelXmlPath(const QString &panel) const { return PanelFile(panel, ".XML"); }
// The accessors of this group differ in the extension alone and leave the name check and the
// folder to PanelFile. Extensions must stay distinct, since nothing else tells one panel's files
// apart.
QString TTovraFiles::PanelOriginalPath(const QString &panel) const { return PanelFile(panel, ".ORG"); }
QString TTovraFiles::PanelExtensionPath(const QString &panel) const { return PanelFile(panel, ".EXT"); }
QString TTovraFiles::PanelActualPath(const QString &panel) const { return PanelFile(panel, ".ACT"); }
QString TTovraFiles::PanelMappingCopyPath(const QString &panel) const { return PanelFile(panel, ".AMP"); }
QString TTovraFiles::PanelDiagnosticsCopyPath(const QString &panel) const { return PanelFile(panel, ".DIA"); }
QString TTovraFiles::PanelHistoryPath(const QString &panel) const { return PanelFile(panel, ".HST"); }
QString TTovraFiles::PanelStatusPath(const QString &panel) const { return PanelFile(panel, ".STA"); }
QString TTovraFiles::PanelSensitivityPath(const QString &panel) const { return PanelFile(panel, ".SEN"); }
QString TTovraFiles::PanelDeviceStatusPath(const QString &panel) const { return PanelFile(panel, ".ADS"); }
QString TTovraFiles::PanelWalkTestPath(const QString &panel) const { return PanelFile(panel, ".WAT"); }
QString TTovraFiles::PanelValidationPath(const QString &panel) const { return PanelFile(panel, ".VAL"); }
QString TTovraFiles::PanelDiffReportPath(const QString &panel) const { return PanelFile(panel, ".QRP"); }
QString TTovraFiles::PanelAnalogStatusPath(const QString &panel) const { return PanelFile(panel, ".DAS"); }
QString TTovraFiles::PanelDeviceStatusHistoryPath(const QString &panel) const { return PanelFile(panel, ".DSH"); }
QString TTovraFiles::PanelLoopProgressPath(const QString &panel) const { return PanelFile(panel, ".DLP"); }
QString TTovraFiles::PanelLoopStatusPath(const QString &panel) const { return PanelFile(panel, ".DLS"); }
QString TTovraFiles::PanelMappingErrorsPath(const QString &panel) const { return PanelFile(panel, ".DME"); }
QString TTovraFiles::PanelMessageCountersPath(const QString &panel) const { return PanelFile(panel, ".DMC"); }
QString TTovraFiles::PanelActualDevicesPath(const QString &panel) const { return PanelFile(panel, ".ADV"); }
QString TTovraFiles::PanelExpectedDevicesPath(const QString &panel) const { return PanelFile(panel, ".EDV"); }
QString TTovraFiles::PanelActualUserKeysPath(const QString &panel) const { return PanelFile(panel, ".AUK"); }
QString TTovraFiles::PanelExpectedUserKeysPath(const QString &panel) const { return PanelFile(panel, ".EUK"); }
QString TTovraFiles::PanelCorrelationsPath(const QString &panel) const { return PanelFile(panel, ".COR"); }

// Answers for the current project's folder, so the same panel name can give another result once
// the project changes.
bool TTovraFiles::PanelXmlExists(const QString &panel) const
{
    return IsValidPathName(panel) && QFileInfo::exists(PanelXmlPath(panel));
}

// Moves the .XML document alone; the panel's other files, such as .ORG or .HST, keep the old name.
// Renaming a panel to its own name returns false, because the target then exists.
bool TTovraFiles::RenamePanelXml(const QString &oldName, const QString &newName) const
{
    // Both names stay inside the version folder, and nothing moves through a link.
    if (!IsValidPathName(oldName) || !IsValidPathName(newName))
        return false;
    const QString source = PanelXmlPath(oldName);
    const QString target = PanelXmlPath(newName);
    if (!IsSafeUnderProjects(source) || !IsSafeUnderProjects(target))
        return false;
    // Never replace another panel's document.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    return QFile::rename(source, target);
}

// ---- Names without a folder ----

QString TTovraFiles::CsvFileName(const QString &name) { return name + QLatin1String(".CSV"); }
// Gives a bare name with the extension appended; the folder is for the caller to put in front.
QString TTovraFiles::ExportFileName(const QString &name) { return name + QLatin1String(".Tovra"); }

// ---- The process-wide catalogue ----

TTovraFiles *CreateTovraFiles(const QString &appDir)
{
    // A second call returns the running catalogue and ignores appDir; another folder takes effect
    // only after FreeTovraFiles.
    if (TovraFiles)
        return TovraFiles;
    // Held by a local owner until complete: if the constructor throws, both globals stay null and
    // a later call can try again.
    auto files = std::make_unique<TTovraFiles>(
        appDir.isEmpty() ? ChooseDataFolder(QCoreApplication::applicationDirPath()).Folder : appDir);
    TovraFiles = files.release();
    // The translator belongs to the catalogue, so this pointer must be cleared whenever the
    // catalogue goes.
    ResStrings = TovraFiles->Translator();
    return TovraFiles;
}

// May be called when nothing was started, since deleting a null pointer does nothing.
void FreeTovraFiles()
{
    TTovraFiles *files = TovraFiles;
    // Both globals are cleared before the delete, so code reached during the destruction finds
    // null and not a half-destroyed object.
    TovraFiles = nullptr;
    ResStrings = nullptr;
    delete files;
}

} // namespace qorv
