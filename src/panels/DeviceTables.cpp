#include "panels/DeviceTables.h"

#include "documents/XmlDocument.h"
#include "foundation/Exception.h"

#include <initializer_list>
#include <variant>

namespace qorv {

namespace {

// One column: its attribute and the member it fills.
template <class Row>
struct TColumn
{
    const char *Name;
    std::variant<int Row::*, QString Row::*> Member;
};

template <class Row>
std::vector<Row> LoadTable(const QString &fileName, const char *rootName, const char *rowName,
                           std::initializer_list<TColumn<Row>> columns)
{
    std::vector<Row> rows;
    try {
        const XmlDocumentPtr document = XmlDocument::LoadFromFile(fileName);
        const XmlElement root = document->BindRoot(rootName);
        for (const XmlElement &element : root.ChildElements()) {
            if (element.NodeName() != QLatin1String(rowName))
                continue;
            Row &row = rows.emplace_back();
            for (const TColumn<Row> &column : columns) {
                if (auto *text = std::get_if<QString Row::*>(&column.Member)) {
                    row.*(*text) = element.AttributeValue(column.Name);
                    continue;
                }
                const QString value = element.AttributeValue(column.Name);
                bool ok = false;
                const int number = value.trimmed().toInt(&ok, 10);
                if (!ok)
                    throw Exception(QStringLiteral("row %1: %2 \"%3\" is not a valid integer value")
                                        .arg(rows.size())
                                        .arg(QString::fromLatin1(column.Name), value));
                row.*std::get<int Row::*>(column.Member) = number;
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
        const qsizetype at = name.indexOf(QLatin1String(prefix), 0, Qt::CaseInsensitive);
        if (at >= 0)
            name.remove(at, qsizetype(qstrlen(prefix)));
    }
    return name;
}

} // namespace qorv
