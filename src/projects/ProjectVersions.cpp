/*
 * Builds, reads and orders version names, filters and checks project names, and saves an open
 * project as a new version folder. The filter, its note to the user and the name check rest on one
 * character rule, so a change to that rule reaches all three. SaveNewVersion checks, takes the
 * lock if needed, copies the folder and only then points the open project at the copy.
 * TSaveAsSpins keeps three version numbers in step, comparing each change with the version last
 * given to SetLatest.
 */
#include "projects/ProjectVersions.h"
#include "foundation/FolderFiles.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"
#include "projects/Formatted.h"
#include "projects/ProjectUser.h"
#include "projects/ProjectOwnership.h"
#include "projects/PropProject.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace qorv {

namespace {

// Both directions of the Changes conversion use this one constant, so that stored text can be
// turned back.
const QString StoredLineBreak = QStringLiteral("&#13;&#10;");

TSaveAsResult Refused(const QString &Text)
{
    return {false, Text, QString()};
}

} // namespace

QString VersionName(const TVersionNumbers &Numbers)
{
    // Two is a minimum width: 1, 2, 3 gives "01_02_03", but 100 would take three digits and
    // ParseVersionName would no longer accept the name. Numbers must stay within 0 to 99.
    return QStringLiteral("%1_%2_%3")
        .arg(Numbers.Major, 2, 10, QLatin1Char('0'))
        .arg(Numbers.Minor, 2, 10, QLatin1Char('0'))
        .arg(Numbers.Build, 2, 10, QLatin1Char('0'));
}

std::optional<TVersionNumbers> ParseVersionName(const QString &Name)
{
    // The whole name must fit, so "1_02_03" and "01_02_03_old" are no versions.
    static const QRegularExpression Form(QStringLiteral("^(\\d\\d)_(\\d\\d)_(\\d\\d)$"));
    const QRegularExpressionMatch match = Form.match(Name);
    if (!match.hasMatch())
        return std::nullopt;
    return TVersionNumbers{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

QString LatestVersion(const QString &ProjectFolder)
{
    // An empty path would make QDir list the current directory.
    if (ProjectFolder.isEmpty())
        return {};
    QStringList versions;
    for (const QFileInfo &entry : QDir(ProjectFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Other entries of a project folder are ignored; a link is never taken for a version.
        if (!entry.isSymLink() && ParseVersionName(entry.fileName()))
            versions.append(entry.fileName());
    }
    // Two digits in each part make text order equal to number order: "01_10_00" sorts after
    // "01_09_99".
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return versions.isEmpty() ? QString() : versions.last();
}

bool IsRefusedProjectNameChar(QChar C)
{
    // The gaps between the ranges are deliberate parts of the rule: "-" (0x2D), the digits and "="
    // (0x3D) pass, as do "[", "]", "_" and the backquote. A blank is not refused here, because the
    // filter turns it into "_".
    const char16_t u = C.unicode();
    return (u >= 0x21 && u <= 0x2C) || u == 0x2E || u == 0x2F || (u >= 0x3A && u <= 0x3C)
           || (u >= 0x3E && u <= 0x40) || u == 0x5C || u == 0x5E || (u >= 0x7B && u <= 0x7E);
}

namespace {

bool IsLeftOutOfProjectName(QChar C)
{
    return IsRefusedProjectNameChar(C) || C.isNull() || C.unicode() < 0x20 || C.unicode() == 0x7F;
}

// The name rule without its length.
QString UncutProjectName(const QString &Text)
{
    QString name;
    for (QChar c : Text) {
        if (c == QLatin1Char(' '))
            name += QLatin1Char('_');
        else if (!IsLeftOutOfProjectName(c))
            name += c;
    }
    return name;
}

} // namespace

QString FilterProjectName(const QString &Text)
{
    // Cut after filtering, so characters that are dropped do not use up any of the permitted
    // length.
    return UncutProjectName(Text).left(MaxProjectNameLength);
}

QString ProjectNameFilterNote(const QString &Text)
{
    QStringList notes;
    if (Text.contains(QLatin1Char(' ')))
        notes << Tx("Blanks become \"_\".");
    QString leftOut;
    bool control = false;
    for (QChar c : Text) {
        // Blanks pass this test, as they are replaced and not left out.
        if (!IsLeftOutOfProjectName(c))
            continue;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            control = true;
        else if (!leftOut.contains(c))
            leftOut += c;
    }
    if (!leftOut.isEmpty())
        notes << Formatted(QStringLiteral("A name cannot hold %s: left out."), leftOut);
    if (control)
        notes << Tx("A name cannot hold control characters: left out.");
    // Measured on the filtered text before the cut, so a long text that filtering alone brings
    // within the limit gets no note about length.
    if (UncutProjectName(Text).size() > MaxProjectNameLength)
        notes << Formatted(QStringLiteral("A name holds at most %s characters: the rest was left out."),
                           QString::number(MaxProjectNameLength));
    return notes.join(QLatin1Char(' '));
}

QString ProjectNameError(const QString &Name)
{
    if (Name.isEmpty())
        return QStringLiteral("Please enter project name");
    // A valid name is one the filter returns unchanged: "Plant 1" would become "Plant_1" and is an
    // error here.
    if (Name.size() > MaxProjectNameLength || FilterProjectName(Name) != Name || !IsValidPathName(Name))
        return QStringLiteral("Invalid file name");
    // The user store keeps project names enciphered, and the cipher takes ISO-8859-1 only.
    if (!IsEncryptable(Name))
        return QLatin1String(NotLatin1ProjectNameMessage);
    return {};
}

QString ChangesToStored(const QString &Text)
{
    QString stored = Text;
    // Pairs are reduced to a single line feed first. Replacing line feeds directly would leave the
    // carriage return of each pair in front of the stored break.
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(QLatin1Char('\n'), StoredLineBreak);
    return stored;
}

QString StoredToChanges(const QString &Stored)
{
    QString text = Stored;
    // Each stored break becomes a pair, so text entered with bare line feeds comes back with
    // "\r\n".
    return text.replace(StoredLineBreak, QLatin1String("\r\n"));
}

TSaveAsResult SaveNewVersion(TPropProject &Project, const IProjectUser *User, const QString &ProjectsDir,
                             const QString &ProjectName, const TVersionNumbers &Numbers,
                             const QString &Description)
{
    // With no project open the refusal carries no text.
    if (!Project.IsOpen())
        return Refused(QString());
    // This also settles that User is not null, since MayChangeProject is false for null; the later
    // uses of User depend on it.
    if (!MayChangeProject(User))
        return Refused(TranslateText(QStringLiteral("Insufficient privilege to save project")));
    if (const QString error = ProjectNameError(ProjectName); !error.isEmpty())
        return Refused(TranslateText(error));
    const QString version = VersionName(Numbers);
    const QString projectFolder = ProjectsDir + ProjectName + QLatin1Char('/');
    const QString versionFolder = projectFolder + version + QLatin1Char('/');
    // Links are never followed under the projects folder.
    if (QFileInfo(ProjectsDir + ProjectName).isSymLink())
        return Refused(TranslateText(QStringLiteral("Invalid file operation")));
    const bool projectExists = QFileInfo(projectFolder).isDir();
    // Another user's project is not theirs to add versions to.
    if (projectExists && !IsAdministrator(User) && !User->HasProject(ProjectName))
        return Refused(Formatted(QStringLiteral("Duplicated Project: %s"), ProjectName));
    if (QFileInfo::exists(versionFolder))
        return Refused(TranslateText(QStringLiteral("Version already exists, please choose another version number")));
    // Saved as another project, the window has that one open from now on: it must be nobody else's.
    TProjectLockTry lock;
    // A new version of the project already owned needs no second lock, and lock stays empty. For
    // another project the new lock remains local until the copy is made, so a refusal before then
    // leaves the open project's ownership as it was.
    if (!Project.Owns(ProjectLockFile(ProjectsDir, ProjectName))) {
        lock = TakeProjectLock(ProjectsDir, ProjectName, User->Name());
        if (!lock.Lock)
            return Refused(lock.Refusal(ProjectName) + QLatin1Char('.'));
    }
    if (!projectExists && !QDir().mkdir(projectFolder))
        return Refused(TranslateText(QStringLiteral("Invalid file operation")));

    // An incomplete copy is tolerated as long as the version folder exists: the files missed are
    // gathered and named in the message of a successful result. Without the folder the save is
    // refused.
    QStringList notCopied;
    if (!CopyFolderFiles(Project.Folder(), versionFolder, &notCopied) && !QFileInfo(versionFolder).isDir())
        return Refused(TranslateText(QStringLiteral("Invalid file operation")));
    // From here on nothing is refused. The open project changes hands, folder and values only
    // after the copy.
    if (lock.Lock)
        Project.SetOwnership(std::move(lock.Lock));
    // Folder, name, version and changes are set before SaveAs, so that Project.XML is written from
    // the new values.
    Project.SetFolder(versionFolder);
    Project.SetProject_Name(ProjectName);
    Project.SetVersion(version);
    Project.SetChanges(ChangesToStored(Description));
    // The copy of the open version's Project.XML must not pass for the new version's.
    if (!Project.SaveAs(versionFolder + QLatin1String("Project.XML")) && !notCopied.contains(QLatin1String("Project.XML")))
        notCopied.append(QStringLiteral("Project.XML"));

    // True even if files were missed; a caller has to look at the message as well.
    TSaveAsResult result{true, QString(), version};
    if (!notCopied.isEmpty())
        result.Message = Formatted(QStringLiteral("Files not copied: %s"), notCopied.join(QLatin1String(", ")));
    return result;
}

void TSaveAsSpins::SetLatest(const TVersionNumbers &Latest)
{
    FLatest = Latest;
    FMajor = {Latest.Major, Latest.Major};
    FMinor = {Latest.Minor, Latest.Minor};
    FBuild = {Latest.Build, Latest.Build};
}

void TSaveAsSpins::MajorChanged(int Value)
{
    FMajor.Value = Value;
    // With 2, 5, 7 as the latest version, major 3 restarts minor and build at 0, and going back to
    // 2 brings back 5 and 7.
    if (Value != FLatest.Major) {
        FMinor = {0, 0};
        FBuild = {0, 0};
    } else {
        FMinor = {FLatest.Minor, FLatest.Minor};
        FBuild = {FLatest.Build, FLatest.Build};
    }
}

void TSaveAsSpins::MinorChanged(int Value)
{
    FMinor.Value = Value;
    // With the same latest version and major still 2, minor 6 sets the build to 0 and minor 5
    // returns it to 7.
    FBuild = Value != FLatest.Minor ? TSpin{0, 0} : TSpin{FLatest.Build, FLatest.Build};
}

} // namespace qorv
