#pragma once
// The file-name catalogue: the one place that names every data file and folder of the system.
//
// Paths are texts; no operation touches the disk unless its comment says so. Folder texts end with
// "/", so file names are simply appended. The user's files lie in the application folder (AppDir), the
// built-in read-only tables and transformation files in the built-in folder (BuiltinFolder),
// per-panel files in the folder of the open project version (the project object's Folder()) and are
// that folder + panel name + a fixed extension; names keep their exact letter case.
#include <QString>

#include <memory>

#include "foundation/ResStrings.h"

namespace qorv {

// What the catalogue needs of the project object: the folder of the open project version, ending
// with "/", or empty while no version is open.
class IProjectFolder
{
public:
    virtual ~IProjectFolder() = default;
    virtual QString Folder() const = 0;
};

// A project object that only holds its folder; stands in until a real project object is assigned.
class TProjectFolder : public IProjectFolder
{
public:
    QString Folder() const override { return FFolder; }
    void SetFolder(const QString &folder) { FFolder = folder; }

private:
    QString FFolder;
};

class TTovraFiles
{
public:
    // appDir: the application folder ("/" is added when missing). Creates the translator from
    // `language` (which may throw, see TResStrings) and decides the help-file language: when the help
    // file of the translated language is not in helpFolder (the current folder when empty), English
    // help is used for the rest of the run.
    explicit TTovraFiles(const QString &appDir,
                         const TResStrings::TSources &language = TResStrings::ProgramSources(),
                         const QString &helpFolder = QString());
    TTovraFiles(const TTovraFiles &) = delete;
    TTovraFiles &operator=(const TTovraFiles &) = delete;

    QString AppDir() const { return FAppDir; }
    QString LanguagePrefix() const { return FLanguagePrefix; }
    TResStrings *Translator() const { return FTranslator.get(); }

    // The project object (not owned); per-panel names follow its Folder() at each call.
    void SetProject(const IProjectFolder *project) { FProject = project; }
    const IProjectFolder *Project() const { return FProject; }

    // Application folder and installation files
    QString UsersXmlPath() const;
    QString ActivityXmlPath() const;
    QString InternalPointsPath() const;
    QString TemplateDir() const;
    // Empty when name is not IsValidPathName (it would lead out of the template folder).
    QString TemplatePath(const QString &name, bool isExtension) const;
    QString TrainingDir() const;
    QString TrainingMacroPath(const QString &name) const;
    QString SoundDir() const;
    QString HelpFilePath() const; // from the process-wide AppFolder
    QString EmbeddedHelpPrefix() const;

    // Device database tables
    QString ModelsTablePath() const;
    QString LutreModelsTablePath() const;
    QString DeviceTypesTablePath() const;
    QString DevTypeListsTablePath() const;
    QString ModelAddressTablePath() const;
    QString ModelPropertiesTablePath() const;
    QString PropertyListsTablePath() const;
    QString PropertyTypesTablePath() const;
    QString PropertyValuesTablePath() const;

    // Lookup tables of the diagnostics
    QString DeviceStateBitsLookupPath() const;
    QString InternalSensorTroubleBitsLookupPath() const;
    QString InternalModuleTroubleBitsLookupPath() const;
    QString LoopStatusLookupPath() const;
    QString MappingErrorsLookupPath() const;
    QString MessageCountersLookupPath() const;
    QString SystemStatusLookupPath() const;

    // Dataset transformation files (".XTR")
    QString DeviceStateBitsLookupFromXmlXtrPath() const;
    QString DeviceStatusFromXmlXtrPath() const;
    QString DeviceStatusToXmlXtrPath() const;
    QString InternalModuleTroubleBitsLookupFromXmlXtrPath() const;
    QString InternalSensorTroubleBitsLookupFromXmlXtrPath() const;
    QString LoopStatusHistoryFromXmlXtrPath() const;
    QString LoopStatusHistoryToXmlXtrPath() const;
    QString LoopStatusLookupFromXmlXtrPath() const;
    QString MappingErrorsLookupFromXmlXtrPath() const;
    QString MessageCountersLookupFromXmlXtrPath() const;
    QString SystemStatusLookupFromXmlXtrPath() const;

    // Report transformation files (".xtr")
    QString ActivityXtrPath() const;
    QString ConvPanelXtrPath() const;
    QString BromPanelXtrPath() const;
    QString DeviceXtrPath() const;
    QString DiffDeviceXtrPath() const; // the same file as DeviceXtrPath
    QString HistoryXtrPath() const;
    QString HistoryTovraXtrPath() const;
    QString ProjectXtrPath() const;
    QString ProjectValidationTovraXtrPath() const;
    QString SensitivityTovraXtrPath() const;
    QString PanelStatusXtrPath() const;
    QString DeviceStatusTovraXtrPath() const;
    QString TovraPanelXtrPath() const;
    QString UserXtrPath() const;
    QString UserKeysXtrPath() const;
    QString CorrelationsXtrPath() const;
    QString WalkTestXtrPath() const;
    QString WalkTestTovraXtrPath() const;

    // Projects and their versions
    QString ProjectsDir() const;
    QString ProjectDir(const QString &name) const;
    QString ProjectVersionDir(const QString &name, const QString &version) const;
    QString ProjectXmlPath(const QString &name, const QString &version) const;
    // Disk: creates the project folder and then its version folder, each when missing (one level
    // each). Nothing is created when either name is not IsValidPathName or a part of the path below
    // the Projects folder is a link. True when both folders are there.
    bool CreateProjectDirs(const QString &name, const QString &version) const;
    // Disk: deletes the project folder (or one version folder) with everything in it. Nothing is
    // deleted when a name is not IsValidPathName, nor through a project folder that is a link (a
    // project folder that is a link is itself removed). True when nothing is left.
    bool DeleteProjectDir(const QString &name) const;
    bool DeleteProjectVersion(const QString &name, const QString &version) const;

    // Files of one panel in the open project version; empty when the panel's name is not
    // IsValidPathName (it would lead out of the version folder).
    QString PanelXmlPath(const QString &panel) const;
    QString PanelOriginalPath(const QString &panel) const;
    QString PanelExtensionPath(const QString &panel) const;
    QString PanelActualPath(const QString &panel) const;
    QString PanelMappingCopyPath(const QString &panel) const;
    QString PanelDiagnosticsCopyPath(const QString &panel) const;
    QString PanelHistoryPath(const QString &panel) const;
    QString PanelStatusPath(const QString &panel) const;
    QString PanelSensitivityPath(const QString &panel) const;
    QString PanelDeviceStatusPath(const QString &panel) const;
    QString PanelWalkTestPath(const QString &panel) const;
    QString PanelValidationPath(const QString &panel) const;
    QString PanelDiffReportPath(const QString &panel) const;
    QString PanelAnalogStatusPath(const QString &panel) const;
    QString PanelDeviceStatusHistoryPath(const QString &panel) const;
    QString PanelLoopProgressPath(const QString &panel) const;
    QString PanelLoopStatusPath(const QString &panel) const;
    QString PanelMappingErrorsPath(const QString &panel) const;
    QString PanelMessageCountersPath(const QString &panel) const;
    QString PanelActualDevicesPath(const QString &panel) const;
    QString PanelExpectedDevicesPath(const QString &panel) const;
    QString PanelActualUserKeysPath(const QString &panel) const;
    QString PanelExpectedUserKeysPath(const QString &panel) const;
    QString PanelCorrelationsPath(const QString &panel) const;
    bool PanelXmlExists(const QString &panel) const; // disk; false for a name that is not IsValidPathName
    // Disk: renames only the ".XML" file; false when a name is not IsValidPathName, a part of either
    // path below the Projects or Template folder is a link, the source is missing, the target exists
    // or the rename fails.
    bool RenamePanelXml(const QString &oldName, const QString &newName) const;

    // Names without a folder
    static QString CsvFileName(const QString &name);
    static QString ExportFileName(const QString &name);

private:
    QString App(const char *fileName) const;
    // A built-in read-only file, by its path below the built-in folder (BuiltinFolder).
    static QString Builtin(const char *dataPath);
    // False when a part of Path below the Projects or Template folder is a symbolic link.
    bool IsSafeUnderProjects(const QString &path) const;
    QString PanelFile(const QString &panel, const char *extension) const;

    QString FAppDir;
    QString FLanguagePrefix;
    const IProjectFolder *FProject = nullptr;
    std::unique_ptr<TResStrings> FTranslator;
};

// The process-wide catalogue; null until the foundation has started.
extern TTovraFiles *TovraFiles;
// The published catalogue; throws qorv::Exception while none is started.
TTovraFiles &StartedTovraFiles();

// Starts the catalogue of the running program (application folder appDir, or when empty the data
// folder ChooseDataFolder gives for the executable's folder; the translator of the current locale) and
// publishes it and its translator as TovraFiles and ResStrings. A second call keeps the first
// catalogue. Throws what the translator throws.
TTovraFiles *CreateTovraFiles(const QString &appDir = QString());
// Clears TovraFiles and ResStrings, then releases the catalogue and its translator.
void FreeTovraFiles();

} // namespace qorv
