#include "projects/IUsers.h"

#include "foundation/BuiltinFiles.h"

namespace qorv::IUsers {

IXMLUsers LoadUsers(const QString &FileName)
{
    return LoadDocument<IXMLUsers>(FileName, RootName);
}

IXMLUsers NewUsers(const QString &FileName)
{
    // The default document's text, so a new store is written like the one the start-up writes.
    return LoadUsersFromText(DefaultUsersXml(), FileName);
}

IXMLUsers LoadUsersFromText(const QByteArray &Text, const QString &FileName)
{
    return LoadDocumentFromText<IXMLUsers>(Text, RootName, FileName);
}

} // namespace qorv::IUsers
