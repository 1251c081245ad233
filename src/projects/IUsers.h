#pragma once
// The users document (Users.XML): the accounts, each with its enciphered details and projects.
#include "documents/XmlBinding.h"

namespace qorv::IUsers {

#define QORV_BINDING_TABLE "projects/IUsers.def"
#include "documents/BindingTable.inc"
#undef QORV_BINDING_TABLE

inline constexpr const char *RootName = "Users";

// Loads an existing Users.XML; a missing or malformed file fails with the loader's message.
IXMLUsers LoadUsers(const QString &FileName);
// A new document in memory with an empty Users root (NextID 0); nothing is written until the store
// saves. FileName is the file it will be saved to.
IXMLUsers NewUsers(const QString &FileName = QString());
// A document from its text, as SaveToText gave it; saved to FileName.
IXMLUsers LoadUsersFromText(const QByteArray &Text, const QString &FileName);

} // namespace qorv::IUsers
