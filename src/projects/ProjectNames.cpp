/*
 * Translates property names into attribute names of the project document through two constant
 * tables, and turns counter text into integers. Project and item lookups share one exact search
 * over the same rows and differ only in the column they return, while panel lookups have their own
 * table and ignore letter case. An unknown name gives null; bad counter text throws.
 */
#include "projects/ProjectNames.h"

#include "properties/EnumInfo.h"

#include <array>

namespace qorv {

namespace {

struct TNameRow
{
    const char *Property;
    const char *ProjectAttribute;
    const char *ItemAttribute; // of Region and Site; null: none
};

// A null last column makes ItemAttributeOf answer as for an unknown name, so "Version" has an
// attribute on the project and none on a region or site. The array size is written out: raise it
// with each added row.
constexpr std::array<TNameRow, 18> Names{{
    {"ItemName", "Name", "Name"},
    {"Version", "Version", nullptr},
    {"Start_Date", "StartDate", "StartDate"},
    {"Contact_Name", "ContactName", "ContactName"},
    {"Address_Line_1", "Address1", "Address1"},
    {"Address_Line_2", "Address2", "Address2"},
    {"City", "City", "City"},
    {"State", "State", "State"},
    {"Postal_Code", "PostalCode", "PostalCode"},
    {"Country", "Country", "Country"},
    {"Phone", "Phone", "Phone"},
    {"Fax", "FAX", "FAX"},
    {"E_Mail_Address", "EMail", "EMail"},
    {"Comment", "Comment", "Comment"},
    {"Changes", "Changes", nullptr},
    {"RegionCounter", "RegionCounter", nullptr},
    {"SiteCounter", "SiteCounter", nullptr},
    {"PanelCounter", "PanelCounter", nullptr},
}};

// Keys must stay in upper case, because PanelAttributeOf upper-cases the name it is asked for
// before comparing.
constexpr std::array<std::pair<const char *, const char *>, 3> PanelNames{{
    {"ITEMNAME", "Name"},
    {"PANELTYPE", "PanelType"},
    {"STATUS", "Status"},
}};

const TNameRow *FindRow(const QString &PropertyName)
{
    for (const TNameRow &row : Names)
        if (PropertyName == QLatin1String(row.Property))
            return &row;
    return nullptr;
}

} // namespace

const char *ProjectAttributeOf(const QString &PropertyName)
{
    const TNameRow *row = FindRow(PropertyName);
    return row ? row->ProjectAttribute : nullptr;
}

const char *ItemAttributeOf(const QString &PropertyName)
{
    const TNameRow *row = FindRow(PropertyName);
    return row ? row->ItemAttribute : nullptr;
}

bool IsCounterName(const QString &PropertyName)
{
    return PropertyName == QLatin1String("RegionCounter") || PropertyName == QLatin1String("SiteCounter")
           || PropertyName == QLatin1String("PanelCounter");
}

const char *PanelAttributeOf(const QString &PropertyName)
{
    const QString upper = PropertyName.toUpper();
    for (const auto &[name, attribute] : PanelNames)
        if (upper == QLatin1String(name))
            return attribute;
    return nullptr;
}

int CounterValue(const QString &Text)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. Empty text, "1x" or a number
    // beyond the range of int clears ok and throws, and the message quotes the text untrimmed.
    const int value = Text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return value;
}

} // namespace qorv
