#pragma once
// The device database tables: one XML file per table, one empty element per row, every value an
// attribute. Rows are read into plain records in document order and never written.
//
// A missing or malformed file, or a missing or non-numeric integer attribute, fails with a
// qorv::Exception whose text names the file.
#include <QString>

#include <vector>

namespace qorv {

struct TModelRow // tblModels.XML, tblModelsLutre.XML: <Models><Model .../>
{
    int ModelID, PanelModelID, SlideSwitch, Brand;
    QString Name;
    int Detector, NumberAddresses, FamilyType, HardwareType;
    QString ModelName;
};
struct TModelAddressRow // tblModelAddress.XML: <ModelAddress><Model .../>
{
    int ModelID, Address, DevTypeListID, DependentAddress, DefaultDeviceTypeID;
};
struct TModelPropertyRow // tblModelProperties.XML: <ModelProperties><ModelProperty .../>
{
    int PanelModelID, DeviceTypeID, PropertyListID, OutputInput, Personality, ActiveType, Active2Type,
        Active3Type, TroubleType, ModTimer, AltActiveType, AltActive3Type, AltPersonality;
};
struct TDeviceTypeRow // tblDeviceTypes.XML: <DeviceTypes><DeviceType .../>
{
    int DeviceTypeID;
    QString DeviceType, UserDeviceType;
};
struct TDevTypeListRow // tblDeviceTypeLists.XML: <DevTypeLists><DevTypeList .../>
{
    int DevTypeListID, DeviceTypeID, Market, MatchKeyID, PanelModelID;
};
struct TPropertyListRow // tblPropertyLists.XML: <PropertyLists><PropertyList .../>
{
    int PropertyListID, PropertyTypeID, PropertySetID, DefaultIndex;
};
struct TPropertyTypeRow // tblPropertyTypes.XML: <PropertyTypes><PropertyType .../>
{
    int PropertyTypeID;
    QString Name;
};
struct TPropertyValueRow // tblPropertyValues.XML: <PropertyValues><PropertyValue .../>
{
    int PropertyTypeID, PropertySetID, Index;
    QString Name;
    int Value;
};

using TModels = std::vector<TModelRow>;
using TModelAddressTable = std::vector<TModelAddressRow>;
using TModelProperties = std::vector<TModelPropertyRow>;
using TDeviceTypesTable = std::vector<TDeviceTypeRow>;
using TDevTypeLists = std::vector<TDevTypeListRow>;
using TPropertyLists = std::vector<TPropertyListRow>;
using TPropertyTypes = std::vector<TPropertyTypeRow>;
using TPropertyValues = std::vector<TPropertyValueRow>;

TModels LoadModels(const QString &FileName);
TModelAddressTable LoadModelAddress(const QString &FileName);
TModelProperties LoadModelProperties(const QString &FileName);
TDeviceTypesTable LoadDeviceTypes(const QString &FileName);
TDevTypeLists LoadDevTypeLists(const QString &FileName);
TPropertyLists LoadPropertyLists(const QString &FileName);
TPropertyTypes LoadPropertyTypes(const QString &FileName);
TPropertyValues LoadPropertyValues(const QString &FileName);

// A loop device model's name without its family prefix: the first "Wexo_", then the first
// "Wexo2_", then the first "Tarn_" removed, each without regard to case ("Wexo2_M82" gives "M82").
QString StripModelPrefix(const QString &Model);

} // namespace qorv
