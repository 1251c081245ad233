#pragma once
// The blocks that every panel document lays out alike: the contact (the elements Contact and Comment
// below the root), the two banner lines (two root attributes, named by the family) and names copied
// by position from the panel document into the status document.
#include "documents/XmlElement.h"

#include <QList>
#include <QString>

namespace qorv {

// The contact's handler pair over the root of a panel document.
bool WriteContact(const XmlElement &Root, const QString &Name, const QString &Text);
void ReadContact(const XmlElement &Root, const QString &Name, QString &Text);

// The root attributes of banner lines 1 and 2. The line number selects the attribute; the property
// name is not looked at, and any other line is not handled.
struct TBannerAttributes
{
    const char *Line1;
    const char *Line2;
};
bool WriteBannerLine(const XmlElement &Root, TBannerAttributes Lines, int Line, const QString &Text);
void ReadBannerLine(const XmlElement &Root, TBannerAttributes Lines, int Line, QString &Text);

// The children of List named ItemTag, in document order.
QList<XmlElement> ItemsOf(const XmlElement &List, const char *ItemTag);
// Copies attribute Name from each item of From to the item at the same position of To, as far as
// both lists go.
void CopyNamesByPosition(const QList<XmlElement> &From, const QList<XmlElement> &To, const char *Name);

} // namespace qorv
