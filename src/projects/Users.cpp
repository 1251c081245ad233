/*
 * Keeps the user store, an XML document with mostly enciphered attributes, and serves reads,
 * changes and logons on it. Reads use the document in memory. Saved changes pass through Change,
 * which takes in what others have written, applies the change to that and writes the file under a
 * lock, or returns memory to the file's state. A reload can move accounts, so a change notes the
 * account's id beforehand and looks it up again inside. LoadFromFile comes first, then Reload to
 * make the account objects, without which Logon finds nobody.
 */
#include "projects/Users.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/FileLock.h"
#include "foundation/StringCipher.h"
#include "projects/UserRights.h"
#include "properties/Conversions.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace qorv {

namespace {

// Pairs an inspector property with its XML attribute; both point to string literals, so the
// pointers stay valid.
struct TUserField
{
    const char *Property;
    const char *Attribute;
};

// The account properties and the attributes that hold them.
constexpr std::array<TUserField, 9> UserFields{{
    {"User_ID", "id"},
    {"User_Name", "UserName"},
    {"Last_Name", "LastName"},
    {"First_Name", "FirstName"},
    {"Phone", "Phone"},
    {"E_Mail", "EMail"},
    {"Password", "Password"},
    {"Change_Password", "ChangePassword"},
    {"User_Type", "Authority"},
}};

const char *UserAttributeOf(const QString &Property)
{
    // The match is exact, and a null answer marks a property that the store does not know;
    // ReadUserValue and the write methods test for it.
    for (const TUserField &field : UserFields)
        if (Property == QLatin1String(field.Property))
            return field.Attribute;
    return nullptr;
}

const QString ProjectNameProperty = QStringLiteral("Project_Name");

QString Decipher(const XmlElement &Element, const char *Attribute)
{
    return DecryptString(Element.AttributeValue(QLatin1String(Attribute)));
}

// The items of a collection in one walk (item(i) walks from the first child each time).
template <class Item>
QList<Item> ItemsOf(const XmlElement &Collection, const QString &Tag)
{
    QList<Item> items;
    // Children with another tag are skipped, so an index into the result counts the wanted
    // elements only.
    for (const XmlElement &child : Collection.ChildElements())
        if (child.NodeName() == Tag)
            items.append(child.As<Item>());
    return items;
}

QList<IUsers::IXMLUserProj> ProjectsOf(const IUsers::IXMLUser &User)
{
    return ItemsOf<IUsers::IXMLUserProj>(User.UserProjs(), QStringLiteral("UserProj"));
}

int ToInteger(const QString &Text)
{
    bool ok = false;
    const int value = Text.toInt(&ok);
    // Text that is no integer, or lies outside the range of int, counts as 0; an empty text does
    // too.
    return ok ? value : 0;
}

} // namespace

QString UpperCaseAZ(const QString &Text)
{
    QString result = Text;
    // Only the 26 ASCII letters change, so the result does not depend on the locale: "Zoë" becomes
    // "ZOë".
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

bool SameTextAZ(const QString &A, const QString &B)
{
    // Raising letters keeps the length, so texts of different size cannot match and the
    // conversions are spared.
    return A.size() == B.size() && UpperCaseAZ(A) == UpperCaseAZ(B);
}

TUsers::TUsers()
{
    BindLoggedIn();
}

bool TUsers::LoadFromFile(const QString &FileName)
{
    QByteArray text;
    if (QFile file(FileName); file.open(QIODevice::ReadOnly))
        text = file.readAll();
    // A missing file starts a new store in memory, which reaches the disk with the first saved
    // change. A file that exists but gave no text goes to the parser instead of being taken for a
    // new store.
    FDocument = text.isEmpty() && !QFileInfo::exists(FileName) ? IUsers::NewUsers(FileName)
                                                                 : IUsers::LoadUsersFromText(text, FileName);
    // Kept byte for byte: Refresh and Change compare it with the file to see whether others have
    // saved.
    FLoadedText = text;
    // Pointers from GetUser and GetProject end here, and Reload has to follow to make account
    // objects for the new document.
    FProjectObjects.clear();
    FUserObjects.clear();
    return true;
}

// Answers true only when the file's bytes differ from those last seen and the new text could be
// read. On every other path the document held so far stays in use.
bool TUsers::Refresh()
{
    if (!FDocument)
        return false;
    QFile file(FileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (text == FLoadedText)
        return false;
    try {
        TakeDocument(IUsers::LoadUsersFromText(text, FileName()), text);
    } catch (const std::exception &) {
        return false; // a store that no longer reads is left to the next change to say so
    }
    // Sent after the new document is in place, so a listener reads the new values.
    emit ChangedOnDisk();
    return true;
}

// Document and text are replaced together, because comparing the file with FLoadedText makes sense
// only while both match. Objects are added only if some exist already: with 3 objects and 5
// accounts, positions 3 and 4 get one, while an empty list waits for Reload.
void TUsers::TakeDocument(const IUsers::IXMLUsers &Document, const QByteArray &Text)
{
    FDocument = Document;
    FLoadedText = Text;
    // Objects are bound by position: one is made for each new position; none is taken away, since a
    // window may still show it (beyond UserCount() it reads nothing).
    for (int i = int(FUserObjects.size()); i < UserCount() && !FUserObjects.empty(); ++i)
        FUserObjects.push_back(MakeUserObject(i));
}

std::unique_ptr<TPropUser> TUsers::MakeUserObject(int Position)
{
    auto user = std::make_unique<TPropUser>();
    user->SetPosition(Position);
    // The callbacks capture this store, so the object must not be used after it. They write
    // straight to the store; TUserCommands::BindForEditing replaces them where the rights have to
    // be tested at each write.
    user->Bind([this](int Position, const QString &Name, QString &Text) { return ReadUserValue(Position, Name, Text); },
               [this](int Position, const QString &Name, const QString &Text) { WriteUserValue(Position, Name, Text); });
    return user;
}

void TUsers::Reload()
{
    // Destroys the existing account objects, so pointers from GetUser must be fetched again, also
    // after a successful AddUser, which calls this.
    FUserObjects.clear();
    for (int i = 0; i < UserCount(); ++i)
        FUserObjects.push_back(MakeUserObject(i));
}

int TUsers::UserCount() const
{
    return FDocument ? FDocument->Count() : 0;
}

TPropUser *TUsers::GetUser(int Position) const
{
    // Both limits matter: there are more objects than accounts after others have deleted some, and
    // fewer before Reload has run.
    if (Position < 0 || Position >= UserCount() || Position >= int(FUserObjects.size()))
        return nullptr;
    return FUserObjects[std::size_t(Position)].get();
}

IUsers::IXMLUser TUsers::UserAt(int Position) const
{
    // Does no range check; callers test Position against UserCount() first, which also covers a
    // store without a document, as the count is then 0.
    return FDocument->item(Position);
}

QList<IUsers::IXMLUser> TUsers::Accounts() const
{
    return FDocument ? ItemsOf<IUsers::IXMLUser>(*FDocument, QStringLiteral("User")) : QList<IUsers::IXMLUser>();
}

bool TUsers::AddUser(TAuthority Level, const TUserValues &Values)
{
    // Reset on entry, so that after a false answer the flag tells a failed save from a plain
    // refusal.
    FLastChangeFailed = false;
    const bool added = FDocument && Change([&] {
        const IUsers::IXMLUser user = FDocument->Add();
        // The counter is read inside Change, from the store as the file holds it now, so two
        // stations adding accounts get different ids. With a counter of "7", both the account and
        // the counter become 8; an unreadable counter counts as 0 and gives 1.
        const int id = ToInteger(FDocument->NextID()) + 1;
        FDocument->SetNextID(QString::number(id));
        user.Setid(QString::number(id));
        user.SetUserName(EncryptString(TranslateText(QStringLiteral("User ")) + QString::number(id)));
        user.SetLastName(QString());
        user.SetFirstName(QString());
        user.SetPhone(QString());
        user.SetEMail(QString());
        user.SetPassword(QString());
        user.SetResetPassword(EncryptString(NoYesToStr(TNoYes::No)));
        user.SetChangePassword(EncryptString(NoYesToStr(TNoYes::No)));
        user.SetAuthority(EncryptString(AuthorityName(Level)));
        // The caller's values come last and override the defaults above, the level included. An
        // unknown name throws, and Change then takes the whole account back.
        for (const auto &[name, text] : Values)
            SetUserAttribute(user, name, text);
        return true;
    });
    if (!added) {
        FLastError = QStringLiteral("Cannot add user");
        return false;
    }
    Reload();
    return true;
}

bool TUsers::DeleteUser(int Position)
{
    FLastChangeFailed = false;
    if (Position < 0 || Position >= UserCount())
        return false;
    // Pulls the logged-on user's values into their object while the account still exists, in case
    // it is the one being deleted.
    RefreshLoggedIn();
    // Noted before Change, whose reload can move accounts: after someone else has deleted position
    // 0, the account that was at 2 is at 1.
    const QString id = IdAt(Position);
    return Change([&] {
        FDocument->Remove(AccountWithId(id));
        return true;
    });
}

int TUsers::AdministratorCount() const
{
    int count = 0;
    for (const IUsers::IXMLUser &user : Accounts())
        if (AuthorityFromName(Decipher(user, "Authority")) == TAuthority::Administrator)
            ++count;
    return count;
}

bool TUsers::ReadUserValue(int Position, const QString &Name, QString &Text) const
{
    const char *attribute = UserAttributeOf(Name);
    // On a false answer Text stays as the caller passed it.
    if (!attribute || Position < 0 || Position >= UserCount())
        return false;
    const IUsers::IXMLUser user = UserAt(Position);
    // The id is the one account property stored in plain text; the others are deciphered.
    Text = Name == QLatin1String("User_ID") ? user.AttributeValue(QStringLiteral("id")) : Decipher(user, attribute);
    // A level that is missing or cannot be read grants nothing: the account counts as the weakest.
    if (Name == QLatin1String("User_Type"))
        Text = AuthorityName(AuthorityFromName(Text).value_or(TAuthority::Visitor));
    return true;
}

bool TUsers::WriteUserValue(int Position, const QString &Name, const QString &Text)
{
    return WriteUserValues(Position, {{Name, Text}});
}

bool TUsers::WriteUserValues(int Position, const TUserValues &Values)
{
    FLastChangeFailed = false;
    // All names are tested before anything is touched, so one unknown name refuses the whole set.
    // The values then go out in a single save, so either all of them are stored or none.
    for (const auto &value : Values)
        if (!UserAttributeOf(value.first))
            return false;
    return ChangeAccount(Position, [&](const IUsers::IXMLUser &user) {
        for (const auto &[name, text] : Values)
            SetUserAttribute(user, name, text);
        return true;
    });
}

void TUsers::SetUserAttribute(const IUsers::IXMLUser &User, const QString &Name, const QString &Text)
{
    const char *attribute = UserAttributeOf(Name);
    if (!attribute)
        throw Exception(QStringLiteral("Unknown user property %1").arg(Name));
    // The id is normalized to a plain integer, so a text such as "abc" is stored as 0.
    if (Name == QLatin1String("User_ID"))
        User.SetText(attribute, QString::number(ToInteger(Text)));
    else
        User.SetText(attribute, EncryptString(Text));
}

bool TUsers::ChangeAccount(int Position, const std::function<bool(const IUsers::IXMLUser &)> &Apply)
{
    FLastChangeFailed = false;
    if (Position < 0 || Position >= UserCount())
        return false;
    const QString id = IdAt(Position);
    // Apply receives the account looked up by id in the current document, which may no longer be
    // at Position. It answers false to refuse without a save.
    return Change([&] { return Apply(AccountWithId(id)); });
}

QString TUsers::IdAt(int Position) const
{
    return UserAt(Position).AttributeValue(QStringLiteral("id"));
}

IUsers::IXMLUser TUsers::AccountWithId(const QString &ID) const
{
    for (const IUsers::IXMLUser &user : Accounts())
        if (user.AttributeValue(QStringLiteral("id")) == ID)
            return user;
    // DeleteUser and ChangeAccount call this inside Change, which catches the exception and makes
    // its text the error of the failed change.
    throw Exception(QStringLiteral("The account was deleted meanwhile"));
}

// Apply must look up its elements itself, since those fetched before the call may belong to a
// document that is replaced here. There are three outcomes: a written file gives true; an Apply
// that answers false gives false without the failure flag; an exception or a failed write gives
// false with FLastError and FLastChangeFailed set.
bool TUsers::Change(const std::function<bool()> &Apply)
{
    const QString fileName = FileName();
    // What the file held when the change began: memory goes back to it when the change fails.
    std::optional<QByteArray> current;
    QByteArray writtenText;
    bool changed = false;
    bool refused = false;
    QString error;
    const bool written = UpdateFileUnderLock(
        fileName,
        [&](QByteArray &Contents) {
            // Set only when this callback runs; if it never does, the document was not touched and
            // nothing has to be taken back.
            current = Contents;
            try {
                // Others may have changed the store since it was read: the change is made to what the
                // file holds now (a missing file: the new store held here).
                if (!Contents.isEmpty() && Contents != FLoadedText) {
                    // If another station has added an account since the last load, the bytes
                    // differ and its document is taken in first, so that account survives this
                    // save.
                    TakeDocument(IUsers::LoadUsersFromText(Contents, fileName), Contents);
                    changed = true;
                }
                if (!Apply()) {
                    // Kept apart from an error, so that a refusal such as a duplicate project name
                    // does not count as a failed save.
                    refused = true;
                    return false;
                }
                Contents = FDocument->OwnerDocument()->SaveToText();
                // Kept aside, because FLoadedText may take the new text only once the file has
                // really been written.
                writtenText = Contents;
                return true;
            } catch (const std::exception &e) {
                // Exceptions stop here instead of passing through the locked update; false leaves
                // the file unwritten.
                error = QString::fromUtf8(e.what());
                return false;
            }
        },
        &error);
    if (written) {
        FLoadedText = writtenText;
    } else if (current) {
        // What could not be written is taken back, so that memory holds what the file holds and the
        // next save does not write it after all.
        const QByteArray text = current->isEmpty() ? FLoadedText : *current;
        try {
            // When the file was missing or empty, the text loaded last is used, and if that is
            // empty too, a new store begins. This also runs after a refusal, since Apply may have
            // altered the document before it answered false.
            TakeDocument(text.isEmpty() ? IUsers::NewUsers(fileName) : IUsers::LoadUsersFromText(text, fileName), text);
        } catch (const std::exception &) {
        }
    }
    // Sent after the locked update has returned and memory is settled, so listeners see the final
    // state. It goes out even when the change itself failed, as the store taken in from the file
    // is new to them either way.
    if (changed)
        emit ChangedOnDisk();
    if (written || refused)
        return written;
    FLastError = error;
    FLastChangeFailed = true;
    return false;
}

// ---- Project assignments ----

int TUsers::ProjectCount(int Position) const
{
    if (Position < 0 || Position >= UserCount())
        return 0;
    return UserAt(Position).UserProjs().Count();
}

void TUsers::LoadProjects(int Position)
{
    // Drops the objects of whichever account was loaded before, so pointers from GetProject end
    // here. The new objects hold a fixed position and index and have to be loaded again when the
    // assignments change.
    FProjectObjects.clear();
    for (int j = 0; j < ProjectCount(Position); ++j)
        FProjectObjects.push_back(std::make_unique<TPropUserProj>(
            Position, j,
            [this](int User, int Project, QString &Text, const QString &Name) {
                return ReadProjectValue(User, Project, Text, Name);
            },
            [this](int User, int Project, const QString &Text, const QString &Name) {
                WriteProjectValue(User, Project, Text, Name);
            }));
}

TPropUserProj *TUsers::GetProject(int, int Project) const
{
    // The account argument is unused: the objects belong to the account of the last LoadProjects
    // call, which must therefore come first.
    if (Project < 0 || Project >= int(FProjectObjects.size()))
        return nullptr;
    return FProjectObjects[std::size_t(Project)].get();
}

bool TUsers::ReadProjectValue(int Position, int Project, QString &Text, const QString &Name) const
{
    // ProjectCount is 0 for a position out of range, so the index test covers a wrong position
    // too.
    if (Name != ProjectNameProperty || Project < 0 || Project >= ProjectCount(Position))
        return false;
    Text = DecryptString(UserAt(Position).UserProjs().item(Project).Name());
    return true;
}

void TUsers::WriteProjectValue(int Position, int Project, const QString &Text, const QString &Name)
{
    if (Name != ProjectNameProperty || Project < 0 || Project >= ProjectCount(Position))
        return;
    UserAt(Position).UserProjs().item(Project).SetName(EncryptString(Text));
}

bool TUsers::AddProject(int Position, const QString &ProjectName)
{
    return ChangeAccount(Position, [&](const IUsers::IXMLUser &user) {
        for (const IUsers::IXMLUserProj &project : ProjectsOf(user)) {
            // A name that differs only in a to z capitals is the same project. The refusal sets
            // FLastError but leaves FLastChangeFailed false, which is how callers tell a duplicate
            // from a failed save.
            if (SameTextAZ(DecryptString(project.Name()), ProjectName)) {
                FLastError = QStringLiteral("Duplicate project name");
                return false;
            }
        }
        const QString name = EncryptString(ProjectName);
        user.UserProjs().Add().SetName(name);
        return true;
    });
}

bool TUsers::RemoveProject(int Position, int Project)
{
    FLastChangeFailed = false;
    if (Project < 0 || Project >= ProjectCount(Position))
        return false;
    // The entry is found again by its name in the store as it is now.
    const QString name = DecryptString(UserAt(Position).UserProjs().item(Project).Name());
    return ChangeAccount(Position, [&](const IUsers::IXMLUser &user) {
        for (const IUsers::IXMLUserProj &project : ProjectsOf(user)) {
            if (DecryptString(project.Name()) == name) {
                user.UserProjs().Remove(project);
                return true;
            }
        }
        return false; // removed meanwhile
    });
}

bool TUsers::RemoveAllProjects(int Position)
{
    return ChangeAccount(Position, [](const IUsers::IXMLUser &user) {
        // ProjectsOf returns a list of its own, so entries can be removed from the account while
        // it is walked. An account without projects is saved all the same and answers true.
        for (const IUsers::IXMLUserProj &project : ProjectsOf(user))
            user.UserProjs().Remove(project);
        return true;
    });
}

bool TUsers::RemoveProjectFromAll(const QString &ProjectName)
{
    FLastChangeFailed = false;
    return Change([&] {
        // Entries are collected with their collections first and removed after the walk, at most
        // one for each account.
        QList<std::pair<IUsers::IXMLUserProjs, IUsers::IXMLUserProj>> removed;
        for (const IUsers::IXMLUser &user : Accounts()) {
            for (const IUsers::IXMLUserProj &project : ProjectsOf(user)) {
                if (DecryptString(project.Name()) == ProjectName) {
                    removed.append({user.UserProjs(), project});
                    break;
                }
            }
        }
        for (const auto &[projects, project] : removed)
            projects.Remove(project);
        // With no match the change counts as refused, so the file is not written and no failure is
        // flagged.
        return !removed.isEmpty();
    });
}

bool TUsers::RenameProject(const QString &OldName, const QString &NewName)
{
    FLastChangeFailed = false;
    return Change([&] {
        QList<IUsers::IXMLUserProj> renamed;
        for (const IUsers::IXMLUser &user : Accounts()) {
            for (const IUsers::IXMLUserProj &project : ProjectsOf(user)) {
                // Finds the old name whatever its a to z capitals and stops at the first match in
                // each account.
                if (SameTextAZ(DecryptString(project.Name()), OldName)) {
                    renamed.append(project);
                    break;
                }
            }
        }
        const QString name = EncryptString(NewName);
        for (const IUsers::IXMLUserProj &project : renamed)
            project.SetName(name);
        return !renamed.isEmpty();
    });
}

bool TUsers::UserHasProject(int UserID, const QString &ProjectName)
{
    const std::optional<int> position = PositionOfID(UserID);
    // An id that is no longer in the store has no projects.
    if (!position)
        return false;
    for (const IUsers::IXMLUserProj &project : ProjectsOf(UserAt(*position)))
        if (SameTextAZ(DecryptString(project.Name()), ProjectName))
            return true;
    return false;
}

bool TUsers::AnyoneHasProject(const QString &ProjectName) const
{
    for (const IUsers::IXMLUser &account : Accounts())
        for (const IUsers::IXMLUserProj &project : ProjectsOf(account))
            if (SameTextAZ(DecryptString(project.Name()), ProjectName))
                return true;
    return false;
}

std::optional<int> TUsers::PositionOfID(int UserID) const
{
    const QString id = QString::number(UserID);
    const QList<IUsers::IXMLUser> accounts = Accounts();
    // AddUser and SetUserAttribute write ids with QString::number, so comparing the texts is
    // enough. The first match wins.
    for (int i = 0; i < accounts.size(); ++i)
        if (accounts[i].AttributeValue(QStringLiteral("id")) == id)
            return i;
    return std::nullopt;
}

// ---- Logon ----

bool TUsers::Logon(const QString &UserName, const QString &Password)
{
    // An account another administrator made meanwhile logs on too.
    Refresh();
    FLastError.clear();
    const QString name = UpperCaseAZ(UserName);
    const QList<IUsers::IXMLUser> accounts = Accounts();
    // Accounts without an object are left out of the search, so nobody can log on before Reload
    // has made the objects.
    for (int i = 0; i < int(FUserObjects.size()) && i < accounts.size(); ++i) {
        const IUsers::IXMLUser &user = accounts[i];
        if (UpperCaseAZ(Decipher(user, "UserName")) != name)
            continue;
        // The first account with the name decides: a wrong password ends the search, and later
        // accounts with the same name are not tried.
        if (UpperCaseAZ(Decipher(user, "Password")) != UpperCaseAZ(Password)) {
            FLastError = QStringLiteral("Invalid Password");
            emit LogonRefused(UserName, FLastError);
            return false;
        }
        // Set before RefreshLoggedIn, whose reads find the account through this id.
        FLoggedID = ToInteger(user.AttributeValue(QStringLiteral("id")));
        FLoggedIn.SetPosition(i);
        RefreshLoggedIn();
        return true;
    }
    // A refused logon leaves FLoggedID alone, so whoever was logged on before stays logged on.
    FLastError = QStringLiteral("Invalid User Name!");
    emit LogonRefused(UserName, FLastError);
    return false;
}

std::optional<int> TUsers::LoggedInPosition() const
{
    // Empty both when nobody is logged on and when the logged-on account has been deleted.
    return FLoggedID ? PositionOfID(*FLoggedID) : std::nullopt;
}

void TUsers::BindLoggedIn()
{
    // The logged-on object finds its account by identifier at every read and write.
    FLoggedIn.Bind(
        [this](int, const QString &Name, QString &Text) {
            const std::optional<int> position = LoggedInPosition();
            return position && ReadUserValue(*position, Name, Text);
        },
        [this](int, const QString &Name, const QString &Text) {
            if (const std::optional<int> position = LoggedInPosition())
                WriteUserValue(*position, Name, Text);
        });
}

// Pulls every value into the logged-on object, so it keeps them if its account goes.
void TUsers::RefreshLoggedIn()
{
    if (!FLoggedID)
        return;
    for (const TUserField &field : UserFields)
        FLoggedIn.Refresh(QLatin1String(field.Property));
}

TAuthority TUsers::TLoggedOnView::Authority() const
{
    // Nobody logged on (or the account gone and never read): the weakest level.
    return FUsers.IsLoggedOn() ? FUsers.FLoggedIn.User_Type() : TAuthority::Visitor;
}

QString TUsers::TLoggedOnView::Name() const
{
    return FUsers.IsLoggedOn() ? FUsers.FLoggedIn.User_Name() : QString();
}

bool TUsers::TLoggedOnView::HasProject(const QString &ProjectName) const
{
    // Looks the id up in the store, so a deleted account has no projects, although its object
    // still keeps its last values.
    return FUsers.FLoggedID && FUsers.UserHasProject(*FUsers.FLoggedID, ProjectName);
}

bool TUsers::Save()
{
    // Never the copy held here over the file: the store as the file holds it now is written again
    // (a missing file gets the store held here).
    FLastChangeFailed = false;
    // An Apply that alters nothing still makes Change take in the file, serialize the document and
    // write it.
    return FDocument && Change([] { return true; });
}

QString TUsers::FileName() const
{
    // The document carries the path, so the name is empty until LoadFromFile has run.
    return FDocument ? FDocument->OwnerDocument()->FileName() : QString();
}

} // namespace qorv

#include "moc_Users.cpp"
