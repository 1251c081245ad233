#pragma once
// The user store: the one owner of Users.XML. It shows every account and every project assignment as
// an inspector object, checks logons, keeps the logged-on user and saves the file after every change.
// Values are enciphered on their way to the file and deciphered on their way back, so the rest of the
// system sees plain text only.
//
// Account objects are bound by position: the object at i reads whatever account stands at i. The
// logged-on user is bound by its identifier: deleting an account before it does not move it onto
// another account, and when its own account is deleted it keeps its values and writes nothing.
//
// The store is shared: the window, the commands and other users' windows change Users.XML. Every
// change is made under the file's lock to the store as the file holds it at that moment (an account
// found again by its identifier), never by writing a copy read earlier over it.
//
// This class applies no rights; the user commands above it do (UserCommands.h).
#include "projects/IUsers.h"
#include "projects/ProjectUser.h"
#include "projects/PropUser.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorv {

// Names and passwords are compared with the letters a to z taken as capitals; every other character
// must match exactly.
QString UpperCaseAZ(const QString &Text);
bool SameTextAZ(const QString &A, const QString &B);

class TUsers : public QObject
{
    Q_OBJECT
public:
    TUsers();
    TUsers(const TUsers &) = delete;
    TUsers &operator=(const TUsers &) = delete;

    // Loads the file when it exists, else starts a new document that saves to it. A file that is not
    // a users document fails with the loader's message. Always true otherwise.
    bool LoadFromFile(const QString &FileName);
    // Rebuilds one account object per User element.
    void Reload();
    // Reads the file again when others changed it since; true when it did (ChangedOnDisk is said).
    bool Refresh();
    // Whether the open project is open to read only; the logged-on user may then change nothing of
    // it (ProjectUser.h). The program sets it.
    std::function<bool()> OpenProjectReadOnly;

    int UserCount() const;
    // The account object at Position; null at or beyond UserCount().
    TPropUser *GetUser(int Position) const;
    // Property names (as the account objects have them) with their plain texts.
    using TUserValues = QList<std::pair<QString, QString>>;

    // Appends an account named "User <id>" of the level, with Values set on it, and saves once; on
    // failure nothing is added, LastError() is "Cannot add user" and the result false.
    bool AddUser(TAuthority Level, const TUserValues &Values = {});
    // Removes the account and saves; the account objects are not rebuilt. False outside the list
    // or when the file cannot be written.
    bool DeleteUser(int Position);
    int AdministratorCount() const;

    // ---- Project assignments ----
    int ProjectCount(int Position) const;
    // Rebuilds the project objects of one account.
    void LoadProjects(int Position);
    // The project object at Project of the list the last LoadProjects made (Position is not asked).
    TPropUserProj *GetProject(int Position, int Project) const;
    // False with "Duplicate project name" when the account has the name already (case-blind a-z).
    bool AddProject(int Position, const QString &ProjectName);
    // False when Project is not below the account's project count.
    bool RemoveProject(int Position, int Project);
    bool RemoveAllProjects(int Position);
    // Removes the name (exact letter case) from every account; true when any had it.
    bool RemoveProjectFromAll(const QString &ProjectName);
    // Renames the project (case-blind a-z) in every account, saving once; true when any had it.
    bool RenameProject(const QString &OldName, const QString &NewName);
    bool UserHasProject(int UserID, const QString &ProjectName);
    // Whether any account has the project (case-blind a-z).
    bool AnyoneHasProject(const QString &ProjectName) const;

    // ---- Logon ----
    // The first account whose name matches decides: its password must match too.
    bool Logon(const QString &UserName, const QString &Password);
    bool IsLoggedOn() const { return FLoggedID.has_value(); }
    // The logged-on user (only meaningful after a successful Logon).
    TPropUser &LoggedInUser() { return FLoggedIn; }
    // The logged-on user as the project store and the other subsystems ask for it.
    const IProjectUser &LoggedOnUser() const { return FLoggedOnView; }
    // The logged-on user's account position; none when not logged on or the account is gone.
    std::optional<int> LoggedInPosition() const;

    // Every change is saved at once. One that cannot be made or written (a text beyond ISO-8859-1,
    // a file that cannot be written) changes nothing, in memory either: the operation answers
    // false, LastError() holds the reason and LastChangeFailed() is true until the next change.
    const QString &LastError() const { return FLastError; }
    bool LastChangeFailed() const { return FLastChangeFailed; }
    // Writes the document to its file; false on any failure.
    bool Save();
    QString FileName() const;

    // ---- Values by position, deciphered (what the account objects read and write) ----
    // User_Type reads as a level name always: a level that is missing or unreadable as the weakest.
    bool ReadUserValue(int Position, const QString &Name, QString &Text) const;
    // False, with nothing changed, for an unknown name, a position outside the list or a failed
    // change.
    bool WriteUserValue(int Position, const QString &Name, const QString &Text);
    // Several values of one account in one change: all of them or none.
    bool WriteUserValues(int Position, const TUserValues &Values);

signals:
    // The store held here changed because others changed the file (a window showing it refills).
    void ChangedOnDisk();
    // A refused logon, with the name tried and the reason (the activity log records it).
    void LogonRefused(const QString &UserName, const QString &Reason);

private:
    class TLoggedOnView : public IProjectUser
    {
    public:
        explicit TLoggedOnView(TUsers &Users) : FUsers(Users) {}
        TAuthority Authority() const override;
        bool HasProject(const QString &ProjectName) const override;
        bool ProjectReadOnly() const override { return FUsers.OpenProjectReadOnly && FUsers.OpenProjectReadOnly(); }
        QString Name() const override;

    private:
        TUsers &FUsers;
    };

    IUsers::IXMLUser UserAt(int Position) const;
    QList<IUsers::IXMLUser> Accounts() const;
    std::optional<int> PositionOfID(int UserID) const;
    bool ReadProjectValue(int Position, int Project, QString &Text, const QString &Name) const;
    void WriteProjectValue(int Position, int Project, const QString &Text, const QString &Name);
    void RefreshLoggedIn();
    void BindLoggedIn();
    // Throws for an unknown name or a text the cipher refuses.
    static void SetUserAttribute(const IUsers::IXMLUser &User, const QString &Name, const QString &Text);
    // Under the file's lock: takes the store as the file holds it now, runs Apply on it and writes
    // it. Apply answers false for a change that is not to be made (nothing is written; no failure).
    // On any failure memory goes back to what the file holds.
    bool Change(const std::function<bool()> &Apply);
    // Change of the account at Position (as this store held it), found again by its identifier.
    bool ChangeAccount(int Position, const std::function<bool(const IUsers::IXMLUser &)> &Apply);
    QString IdAt(int Position) const;
    // The account of that identifier in the store held now; throws when it is gone.
    IUsers::IXMLUser AccountWithId(const QString &ID) const;
    void TakeDocument(const IUsers::IXMLUsers &Document, const QByteArray &Text);
    std::unique_ptr<TPropUser> MakeUserObject(int Position);

    std::optional<IUsers::IXMLUsers> FDocument;
    // The file's bytes as last read or written here.
    QByteArray FLoadedText;
    std::vector<std::unique_ptr<TPropUser>> FUserObjects;
    std::vector<std::unique_ptr<TPropUserProj>> FProjectObjects;
    TPropUser FLoggedIn;
    std::optional<int> FLoggedID;
    TLoggedOnView FLoggedOnView{*this};
    QString FLastError;
    bool FLastChangeFailed = false;
};

} // namespace qorv
