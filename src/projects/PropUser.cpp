/*
 * Connects the inspector's account and project-assignment objects to the user store through
 * callbacks that the owner supplies. A read asks the read callback for the object's position; an
 * edit takes the property's text with GetPropText and hands it to the write callback. With no
 * callback bound, reads answer false and edits go nowhere.
 */
#include "projects/PropUser.h"

namespace qorv {

namespace {

constexpr int FieldLength = 32;

const QString PasswordName = QStringLiteral("Password");

} // namespace

TPropUser::TPropUser() : TPropBase(Class())
{
    SetName(QStringLiteral("User"));
    FHelpFolder = QStringLiteral("COMMON\\");
    FHelpTopicPrefix = QStringLiteral("User_Manager_");
    HideProperty(QStringLiteral("User_ID"));
    HideProperty(QStringLiteral("User_Type"));
    SetEditorKind(QStringLiteral("User_Name"), EditorKind::ObjectName);
    SetPropCaption(QStringLiteral("E_Mail"), QStringLiteral("E-Mail Address"));
    for (const char *name : {"User_Name", "First_Name", "Last_Name", "Phone", "E_Mail", "Password"})
        SetMaxLength(QLatin1String(name), FieldLength);
    SetSecret(PasswordName, TSecretTyping::Unseen);
}

void TPropUser::DoChange(const QString &Name)
{
    if (!FWrite)
        return;
    const QString text = GetPropText(Name);
    // A masked password reads empty, so an empty text means that nothing was typed; passing it on
    // would erase the stored password.
    if (FPasswordMasked && Name == PasswordName && text.isEmpty())
        return;
    FWrite(FPosition, Name, text);
}

bool TPropUser::IsSecretEmpty(const QString &Name)
{
    QString text;
    // DoGetValue answers empty here whatever is stored, so the store is asked directly; a failed
    // read counts as not empty.
    if (FPasswordMasked && Name == PasswordName)
        return FRead && FRead(FPosition, Name, text) && text.isEmpty();
    return TPropBase::IsSecretEmpty(Name);
}

bool TPropUser::DoGetValue(const QString &Name, QString &ValueText)
{
    if (FPasswordMasked && Name == PasswordName) {
        ValueText.clear();
        return true;
    }
    return FRead && FRead(FPosition, Name, ValueText);
}

TPropUserProj::TPropUserProj(int User, int Project, TReadValue Read, TWriteValue Write)
    : TPropBase(Class()), FUser(User), FProject(Project), FRead(std::move(Read)), FWrite(std::move(Write))
{
    SetName(QStringLiteral("Project"));
    SetReadOnly(QStringLiteral("Project_Name"));
}

void TPropUserProj::DoChange(const QString &Name)
{
    // These callbacks take the text before the property name, the reverse of TPropUser's; both are
    // QString, so a swap would still compile.
    if (FWrite)
        FWrite(FUser, FProject, GetPropText(Name), Name);
}

bool TPropUserProj::DoGetValue(const QString &Name, QString &ValueText)
{
    return FRead && FRead(FUser, FProject, ValueText, Name);
}

} // namespace qorv
