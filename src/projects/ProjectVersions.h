#pragma once
// Project versions: version names, the latest version of a project, the project name rule, the
// description of changes as stored, and the steps that write a new version (Save As).
#include <QString>
#include <QStringList>

#include <optional>

namespace qorv {

class IProjectUser;
class TPropProject;

struct TVersionNumbers
{
    int Major = 1;
    int Minor = 0;
    int Build = 0;
    bool operator==(const TVersionNumbers &) const = default;
};

// "01_00_00": each number with two digits, joined by "_".
QString VersionName(const TVersionNumbers &Numbers);
// The numbers of a version name of exactly that form; none for any other text.
std::optional<TVersionNumbers> ParseVersionName(const QString &Name);
// The latest version folder of a project folder: the folders with a version name, sorted by name
// without regard to letter case; the last one. Empty when there is none. Links are not followed.
QString LatestVersion(const QString &ProjectFolder);

// ---- Project names ----
inline constexpr int MaxProjectNameLength = 32;
// The ASCII punctuation a project name may not hold: all of it but "-", "=", "[", "]", "_" and "`".
bool IsRefusedProjectNameChar(QChar C);
// A typed or pasted text under the name rule: blanks become "_", refused characters are left out,
// at most 32 characters are kept.
QString FilterProjectName(const QString &Text);
// What FilterProjectName does to Text, in words for the user; empty when it takes Text as it stands.
QString ProjectNameFilterNote(const QString &Text);
// The message for a name that may not be used ("Please enter project name", "Invalid file name",
// NotLatin1ProjectNameMessage), empty for a good name.
QString ProjectNameError(const QString &Name);
// A name beyond ISO-8859-1: the user store, which keeps each user's project names, could not hold it.
inline constexpr const char *NotLatin1ProjectNameMessage =
    "A project name can only hold characters of ISO-8859-1 (Latin-1)";

// ---- The description of changes ----
// Each line break (CR LF, or LF as a text edit gives it) as the seven characters "&#13;&#10;".
QString ChangesToStored(const QString &Text);
// Each "&#13;&#10;" back to CR LF.
QString StoredToChanges(const QString &Stored);

// ---- Save As ----
struct TSaveAsResult
{
    bool Done = false;      // the new version was written; the window closes with OK
    QString Message;        // shown to the user (also when Done: the files not copied)
    QString NewVersion;     // when Done
};

// The OK steps of Save As: checks the name and the version, creates the project folder when it is
// new, copies the open version folder's files into the new version folder, sets the project's
// Folder, Project_Name, Version and Changes, and writes the open document as the new folder's
// Project.XML. ProjectsDir ends with "/". The open version's own files are not changed.
TSaveAsResult SaveNewVersion(TPropProject &Project, const IProjectUser *User, const QString &ProjectsDir,
                             const QString &ProjectName, const TVersionNumbers &Numbers,
                             const QString &Description);

// The rules of the three version spin edits of the Save As window: none goes below the latest
// version while the higher-order numbers equal the latest ones.
class TSaveAsSpins
{
public:
    struct TSpin
    {
        int Value = 0;
        int Minimum = 0;
    };

    // The latest version's numbers become the values and the minimums.
    void SetLatest(const TVersionNumbers &Latest);
    void MajorChanged(int Value);
    void MinorChanged(int Value);
    void BuildChanged(int Value) { FBuild.Value = Value; }

    const TVersionNumbers &Latest() const { return FLatest; }
    TSpin Major() const { return FMajor; }
    TSpin Minor() const { return FMinor; }
    TSpin Build() const { return FBuild; }
    TVersionNumbers Numbers() const { return {FMajor.Value, FMinor.Value, FBuild.Value}; }

private:
    TVersionNumbers FLatest;
    TSpin FMajor{1, 0};
    TSpin FMinor{0, 0};
    TSpin FBuild{0, 0};
};

} // namespace qorv
