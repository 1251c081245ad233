/*
 * Reads the device database tables from XML into vectors of plain records. Each Load function
 * names the root element, the row element and a list pairing attributes with record members, and
 * LoadTable does the work for all of them. For each row it first collects the attribute values in
 * one walk, then converts them column by column, with ColumnNumber for the integers. An error
 * anywhere ends the load with an exception, so a caller never gets part of a table.
 */
#include "panels/DeviceTables.h"

#include "documents/XmlDocument.h"
#include "foundation/Exception.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <variant>

namespace qorv {

namespace {

// One column: its attribute and the member it fills.
template <class Row>
struct TColumn
{
    const char *Name;
    // The kind of member also picks the conversion: an int member demands a valid number, while a
    // QString member takes the text as it is.
    std::variant<int Row::*, QString Row::*> Member;
};

// A column's number. Table values are plain ASCII digits: they are read from the document's bytes,
// and anything else is read as the text QString reads (other white space, other digits), so that both
// read alike.
std::optional<int> ColumnNumber(const char *Value)
{
    // Most are a few digits alone, too few to overflow.
    int digits = 0, plain = 0;
    for (; digits < 9 && Value[digits] >= '0' && Value[digits] <= '9'; ++digits)
        plain = plain * 10 + (Value[digits] - '0');
    // The digits must run up to the terminating zero. "42" returns 42 here, while "-1", " 42",
    // "42x", an empty text and a number of ten or more digits go on to the conversions below,
    // which also check for overflow.
    if (digits > 0 && Value[digits] == 0)
        return plain;
    bool ok = false;
    const int number = QByteArrayView(Value).trimmed().toInt(&ok, 10);
    if (ok)
        return number;
    const int text = QString::fromUtf8(Value).trimmed().toInt(&ok, 10);
    // No value means that neither reading gave a number; LoadTable turns that into an error naming
    // the row and column.
    return ok ? std::optional<int>(text) : std::nullopt;
}

// The values vector runs parallel to columns: values[i] holds the text found for column i in the
// current row, or null. It is allocated once and cleared for each row.
template <class Row>
std::vector<Row> LoadTable(const QString &fileName, const char *rootName, const char *rowName,
                           std::initializer_list<TColumn<Row>> columns)
{
    std::vector<Row> rows;
    std::vector<const char *> values(columns.size());
    try {
        const XmlDocumentPtr document = XmlDocument::LoadFromFile(fileName);
        const XmlElement root = document->BindRoot(rootName);
        for (const XmlElement &element : root.ChildElements()) {
            // Child elements of another name are skipped and do not count in the row numbers of
            // error messages.
            if (element.NodeName() != QLatin1String(rowName))
                continue;
            // The row is added before its values are converted, so rows.size() in the error below
            // is the number of the failing row, counted from 1.
            Row &row = rows.emplace_back();
            // One walk of the row's attributes. A row names its columns in the table's order, so the
            // column after the last one found is tried first; the first of two equal names counts.
            std::ranges::fill(values, nullptr);
            std::size_t next = 0;
            // Just the pointers to the value texts are kept, and they are read after the walk has
            // ended, so the document must stay alive and unchanged until the row is converted.
            element.ForEachAttribute([&](const char *name, const char *value) {
                for (std::size_t tried = 0; tried < values.size(); ++tried) {
                    // The search wraps round. With 5 columns and next at 2 the order tried is 2,
                    // 3, 4, 0, 1; after a match on the last column next is 5, which the remainder
                    // takes back to 0.
                    const std::size_t i = (next + tried) % values.size();
                    if (std::strcmp(columns.begin()[i].Name, name) == 0) {
                        if (!values[i])
                            values[i] = value;
                        next = i + 1;
                        // This leaves the callback for one attribute, not the walk. An attribute
                        // that matches no column is ignored and leaves next unchanged.
                        return;
                    }
                }
            });
            for (std::size_t i = 0; i < values.size(); ++i) {
                const TColumn<Row> &column = columns.begin()[i];
                // An absent attribute is treated as an empty text: a QString member becomes empty,
                // an int member fails the conversion below.
                const char *value = values[i] ? values[i] : "";
                if (auto *text = std::get_if<QString Row::*>(&column.Member)) {
                    row.*(*text) = QString::fromUtf8(value);
                    continue;
                }
                const std::optional<int> number = ColumnNumber(value);
                if (!number)
                    throw Exception(QStringLiteral("row %1: %2 \"%3\" is not a valid integer value")
                                        .arg(rows.size())
                                        .arg(QString::fromLatin1(column.Name), QString::fromUtf8(value)));
                row.*std::get<int Row::*>(column.Member) = *number;
            }
        }
    } catch (const std::exception &error) {
        throw Exception(QStringLiteral("%1: %2").arg(fileName, QString::fromUtf8(error.what())));
    }
    return rows;
}

} // namespace

TModels LoadModels(const QString &FileName)
{
    using R = TModelRow;
    // The order of the columns in this list affects speed alone: an attribute that stands
    // elsewhere in the row is still found by the wrapping search.
    return LoadTable<R>(FileName, "Models", "Model",
                        {{"ModelID", &R::ModelID}, {"PanelModelID", &R::PanelModelID},
                         {"SlideSwitch", &R::SlideSwitch}, {"Brand", &R::Brand}, {"Name", &R::Name},
                         {"Detector", &R::Detector}, {"NumberAddresses", &R::NumberAddresses},
                         {"FamilyType", &R::FamilyType}, {"HardwareType", &R::HardwareType},
                         {"ModelName", &R::ModelName}});
}

TModelAddressTable LoadModelAddress(const QString &FileName)
{
    using R = TModelAddressRow;
    return LoadTable<R>(FileName, "ModelAddress", "Model",
                        {{"ModelID", &R::ModelID}, {"Address", &R::Address}, {"DevTypeListID", &R::DevTypeListID},
                         {"DependentAddress", &R::DependentAddress},
                         {"DefaultDeviceTypeID", &R::DefaultDeviceTypeID}});
}

TModelProperties LoadModelProperties(const QString &FileName)
{
    using R = TModelPropertyRow;
    return LoadTable<R>(FileName, "ModelProperties", "ModelProperty",
                        {{"PanelModelID", &R::PanelModelID}, {"DeviceTypeID", &R::DeviceTypeID},
                         {"PropertyListID", &R::PropertyListID}, {"OutputInput", &R::OutputInput},
                         {"Personality", &R::Personality}, {"ActiveType", &R::ActiveType},
                         {"Active2Type", &R::Active2Type}, {"Active3Type", &R::Active3Type},
                         {"TroubleType", &R::TroubleType}, {"ModTimer", &R::ModTimer},
                         {"AltActiveType", &R::AltActiveType}, {"AltActive3Type", &R::AltActive3Type},
                         {"AltPersonality", &R::AltPersonality}});
}

TDeviceTypesTable LoadDeviceTypes(const QString &FileName)
{
    using R = TDeviceTypeRow;
    return LoadTable<R>(FileName, "DeviceTypes", "DeviceType",
                        {{"DeviceTypeID", &R::DeviceTypeID}, {"DeviceType", &R::DeviceType},
                         {"UserDeviceType", &R::UserDeviceType}});
}

TDevTypeLists LoadDevTypeLists(const QString &FileName)
{
    using R = TDevTypeListRow;
    return LoadTable<R>(FileName, "DevTypeLists", "DevTypeList",
                        {{"DevTypeListID", &R::DevTypeListID}, {"DeviceTypeID", &R::DeviceTypeID},
                         {"Market", &R::Market}, {"MatchKeyID", &R::MatchKeyID}, {"PanelModelID", &R::PanelModelID}});
}

TPropertyLists LoadPropertyLists(const QString &FileName)
{
    using R = TPropertyListRow;
    return LoadTable<R>(FileName, "PropertyLists", "PropertyList",
                        {{"PropertyListID", &R::PropertyListID}, {"PropertyTypeID", &R::PropertyTypeID},
                         {"PropertySetID", &R::PropertySetID}, {"DefaultIndex", &R::DefaultIndex}});
}

TPropertyTypes LoadPropertyTypes(const QString &FileName)
{
    using R = TPropertyTypeRow;
    return LoadTable<R>(FileName, "PropertyTypes", "PropertyType",
                        {{"PropertyTypeID", &R::PropertyTypeID}, {"Name", &R::Name}});
}

TPropertyValues LoadPropertyValues(const QString &FileName)
{
    using R = TPropertyValueRow;
    return LoadTable<R>(FileName, "PropertyValues", "PropertyValue",
                        {{"PropertyTypeID", &R::PropertyTypeID}, {"PropertySetID", &R::PropertySetID},
                         {"Index", &R::Index}, {"Name", &R::Name}, {"Value", &R::Value}});
}

QString StripModelPrefix(const QString &Model)
{
    QString name = Model;
    for (const char *prefix : {"Wexo_", "Wexo2_", "Tarn_"}) {
        // The search is not tied to the start of the name: "A_Wexo_B" gives "A_B". The loop goes
        // on after a match, so one name can lose several of these texts, each search working on
        // what the earlier ones left.
        const qsizetype at = name.indexOf(QLatin1String(prefix), 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.remove(at, qsizetype(qstrlen(prefix)));
    }
    return name;
}

} // namespace qorv
