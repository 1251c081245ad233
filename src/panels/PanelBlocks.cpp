/*
 * Reads and writes the contact and banner parts of a panel document below its root element, and
 * works on lists of child items. Nothing is stored here: callers pass the elements in, and the
 * document holds the result.
 */
#include "panels/PanelBlocks.h"

#include "panels/ConvTables.h"

namespace qorv {

bool WriteContact(const XmlElement &Root, const QString &Name, const QString &Text)
{
    // The Comment table is tried only when the write through the Contact table returns false.
    return WriteMapped(Root.Child("Contact"), ConvTables::Contact, Name, Text)
           || WriteMapped(Root.Child("Comment"), ConvTables::Comment, Name, Text);
}

void ReadContact(const XmlElement &Root, const QString &Name, QString &Text)
{
    ReadMapped(Root.Child("Contact"), ConvTables::Contact, Name, Text);
    ReadMapped(Root.Child("Comment"), ConvTables::Comment, Name, Text);
}

namespace {
const char *BannerAttribute(TBannerAttributes Lines, int Line)
{
    return Line == 1 ? Lines.Line1 : Line == 2 ? Lines.Line2 : nullptr;
}
} // namespace

bool WriteBannerLine(const XmlElement &Root, TBannerAttributes Lines, int Line, const QString &Text)
{
    const char *attribute = BannerAttribute(Lines, Line);
    if (attribute)
        Root.SetText(attribute, Text);
    return attribute != nullptr;
}

void ReadBannerLine(const XmlElement &Root, TBannerAttributes Lines, int Line, QString &Text)
{
    if (const char *attribute = BannerAttribute(Lines, Line))
        Text = Root.GetText(attribute);
}

QList<XmlElement> ItemsOf(const XmlElement &List, const char *ItemTag)
{
    QList<XmlElement> items = List.ChildElements();
    // Only the local list is filtered; the document keeps its children.
    items.removeIf([&](const XmlElement &item) { return item.NodeName() != QLatin1String(ItemTag); });
    return items;
}

void CopyNamesByPosition(const QList<XmlElement> &From, const QList<XmlElement> &To, const char *Name)
{
    // With 3 items in From and 5 in To, items 0 to 2 are overwritten and the last two keep their
    // names.
    for (qsizetype i = 0; i < From.size() && i < To.size(); ++i)
        To.at(i).SetText(Name, From.at(i).GetText(Name));
}

} // namespace qorv
