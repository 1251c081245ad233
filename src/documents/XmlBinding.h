#pragma once
// What a binding unit needs: the element wrapper, the getter policies, the descriptors that every
// binding class publishes, and the generic loaders. A unit declares its classes from a table; see
// README.md and BindingTable.inc.
#include "documents/XmlDocument.h"
#include "documents/XmlElement.h"
#include "documents/XmlGetters.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qorv {

struct ElementDescriptor;

enum class MemberKind { Attribute, Child };

// One accessor of a binding class, in accessor order.
struct MemberDescriptor
{
    MemberKind Kind;
    const char *Name;                                   // attribute or child element name
    GetterKind Getter;                                  // attributes only
    const char *Default;                                // the policy's default or substitute, else nullptr
    QString (*Get)(const XmlElement &, const char *);   // attributes: the getter with its policy
    void (*Set)(const XmlElement &, const char *, const QString &);
    const ElementDescriptor &(*Child)();                // children: the child's binding class
};

// A binding class as data: walked by tests and by code that handles every attribute alike.
struct ElementDescriptor
{
    const char *ClassName;                   // "TXMLZoneType"
    const char *Tag;                         // "Zone"
    const char *ItemTag;                     // collections: the item tag, else nullptr
    const ElementDescriptor &(*Item)();      // collections: the item's binding class, else nullptr
    std::vector<MemberDescriptor> Members;

    int AttributeCount() const
    {
        int count = 0;
        for (const MemberDescriptor &member : Members)
            count += member.Kind == MemberKind::Attribute ? 1 : 0;
        return count;
    }
    const MemberDescriptor *Find(const char *name) const
    {
        for (const MemberDescriptor &member : Members) {
            if (qstrcmp(member.Name, name) == 0)
                return &member;
        }
        return nullptr;
    }
};

// The generic loader: the file's document element bound as Root. A malformed or missing file fails
// with the parser's reason and position, a root of another name with "Interface not supported".
template <class Root>
Root LoadDocument(const QString &fileName, const char *rootName)
{
    return XmlDocument::LoadFromFile(fileName)->BindRoot(rootName).template As<Root>();
}

// The same from a text in memory (a new-document text, a test input).
template <class Root>
Root LoadDocumentFromText(const QByteArray &text, const char *rootName, const QString &fileName = QString())
{
    return XmlDocument::LoadFromText(text, fileName)->BindRoot(rootName).template As<Root>();
}

} // namespace qorv
