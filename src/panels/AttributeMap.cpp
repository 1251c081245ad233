#include "panels/AttributeMap.h"

#include "foundation/StringCipher.h"

namespace qorv {

const TAttributeMap *FindAttribute(TAttributeTable Table, const QString &Name)
{
    for (const TAttributeMap &map : Table)
        if (Name == QLatin1String(map.Property))
            return &map;
    return nullptr;
}

QString ToStored(const TAttributeMap &Map, const QString &Text)
{
    switch (Map.Form) {
    case TStoredForm::Prefixed:
        // The prefix's own length: most are two letters, a few are longer ("isss").
        return Text.mid(Map.Prefix ? qsizetype(qstrlen(Map.Prefix)) : 2);
    case TStoredForm::Enciphered:
        return EncryptString(Text);
    case TStoredForm::AsIs:
    case TStoredForm::LineEnds:
        break;
    }
    return Text;
}

QString FromStored(const TAttributeMap &Map, const QString &Stored)
{
    switch (Map.Form) {
    case TStoredForm::Prefixed:
        return QLatin1String(Map.Prefix) + Stored;
    case TStoredForm::Enciphered:
        return DecryptString(Stored);
    case TStoredForm::LineEnds: {
        // Only bare line feeds: a CR LF that the document kept stays one line end.
        QString text;
        text.reserve(Stored.size());
        for (qsizetype i = 0; i < Stored.size(); ++i) {
            if (Stored.at(i) == QLatin1Char('\n') && (i == 0 || Stored.at(i - 1) != QLatin1Char('\r')))
                text += QLatin1Char('\r');
            text += Stored.at(i);
        }
        return text;
    }
    case TStoredForm::AsIs:
        break;
    }
    return Stored;
}

bool WriteMapped(const XmlElement &Element, TAttributeTable Table, const QString &Name, const QString &Text)
{
    const TAttributeMap *map = FindAttribute(Table, Name);
    if (!map)
        return false;
    // A secret enciphers differently each time: the same secret written again keeps its stored
    // form, so that a document nobody changed stays as its file holds it.
    if (map->Form == TStoredForm::Enciphered && DecryptString(Element.GetText(map->Attribute)) == Text)
        return true;
    Element.SetText(map->Attribute, ToStored(*map, Text));
    return true;
}

void ReadMapped(const XmlElement &Element, TAttributeTable Table, const QString &Name, QString &Text)
{
    if (const TAttributeMap *map = FindAttribute(Table, Name))
        Text = FromStored(*map, Element.GetText(map->Attribute));
}

} // namespace qorv
