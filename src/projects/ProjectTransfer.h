#pragma once
// The steps of the Export Project and Import Project windows over the project archives
// (ProjectArchive.h). Both need an Administrator, whatever the buttons show.
#include "projects/ProjectArchive.h"
#include "projects/ProjectManager.h"

#include <QString>
#include <QStringList>

namespace qorv {

class TProjectExport
{
public:
    // ProjectsDir ends with "/".
    TProjectExport(TUsers &Users, QString ProjectsDir) : FUsers(Users), FProjectsDir(std::move(ProjectsDir)) {}

    TProjectDialogs Dialogs;
    TArchiveProgress Progress;

    // Every project folder of the installation, sorted.
    QStringList Projects() const;
    // Exports the project into Folder + FileName after the checks and questions of the window; true
    // when the archive was written.
    bool Export(const QString &Project, const QString &Folder, const QString &FileName);

private:
    TUsers &FUsers;
    QString FProjectsDir;
};

class TProjectImport
{
public:
    TProjectImport(TUsers &Users, QString ProjectsDir) : FUsers(Users), FProjectsDir(std::move(ProjectsDir)) {}

    TProjectDialogs Dialogs;
    TArchiveProgress Progress;
    TImportLimits Limits = ImportLimitsFromSettings();

    // The project name an archive's file name gives: its name without folder, up to the first ".".
    static QString ProjectNameOf(const QString &FileName);

    enum class TResult { Stay, Close };
    // The OK button: imports the archive under Name or the name its file name gives (asking for another when
    // that name fails the name rule or the project exists and is not to be overwritten) and assigns
    // the project to the logged-on user. A failure changes nothing in the user store and shows
    // "Error: Unable to import <name>" with its reason on the next line. Stay only for an empty
    // field.
    TResult Import(const QString &FileName);
    // The name to import under, checked as a typed name is; empty: the name the file name gives.
    QString Name;
    // Whether a project the user agreed to overwrite is replaced whole (nothing of it stays) rather
    // than extracted into.
    bool ReplaceExisting = false;
    // The name of the last successful import.
    QString ImportedName;
    // The project open in the main window, if any: an archive is never imported over it, since the
    // window would write its own values back over the imported files.
    QString OpenProject;

private:
    TUsers &FUsers;
    QString FProjectsDir;
};

} // namespace qorv
