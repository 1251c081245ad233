#pragma once
// The device database: the loaded tables, the edition and marketplace they are read for, and one
// prototype device per model variant that the edition offers. It decides which properties a device
// shows, which values its enumerations offer and under which captions, which defaults it takes and
// which panel-side codes it carries.
//
// Every lookup answers as a scan of the tables in document order would: the first matching row wins
// (the last one in FindPanelModelID). A lookup that finds nothing gives no value, and the step that
// needs it is skipped. The rows are found through an index made once per load, keyed as the lookups
// ask, that keeps each key's rows in document order.
#include "panels/DeviceTables.h"
#include "properties/PropMetadata.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qorv {

struct TEnumInfo;
class TTovraFiles;
class TPropDevice;
class TPropDetector;
class TPropModule;

// Positions of rows in their table by the keys the lookups ask with, each key's rows in document
// order (the first one only where a lookup takes the first).
struct TDeviceDatabaseIndex
{
    using TRows = std::vector<int>;
    // Two keys as one.
    static quint64 Pair(int First, int Second) { return quint64(quint32(First)) << 32 | quint32(Second); }

    std::unordered_map<quint64, int> ModelProperty;   // (PanelModelID, DeviceTypeID): the first row
    std::unordered_map<quint64, int> ModelAddress;    // (ModelID, Address): the first row
    std::unordered_map<int, TRows> AddressesOfModel;  // ModelID
    std::unordered_map<int, TRows> DevTypeList;       // DevTypeListID
    std::unordered_map<quint64, TRows> DevTypeOfList; // (DevTypeListID, DeviceTypeID)
    std::unordered_map<int, int> DeviceType;          // DeviceTypeID: the first row
    std::unordered_map<int, TRows> PropertyList;      // PropertyListID
    std::unordered_map<int, int> PropertyType;        // PropertyTypeID: the first row
    std::unordered_map<quint64, TRows> PropertyValue; // (PropertyTypeID, PropertySetID)
};

// The eight tables, with both models tables.
struct TDeviceDatabaseTables
{
    TModels StandardModels;
    TModels LutreModels;
    TModelAddressTable ModelAddress;
    TModelProperties ModelProperties;
    TDevTypeLists DevTypeLists;
    TDeviceTypesTable DeviceTypes;
    TPropertyLists PropertyLists;
    TPropertyTypes PropertyTypes;
    TPropertyValues PropertyValues;
    // Made from the rows above once they are read (IndexTables).
    TDeviceDatabaseIndex Index;
};

// Fills Tables.Index from its rows.
void IndexTables(TDeviceDatabaseTables &Tables);

class TDefaultDevices;

// The device database of an edition read and built on a thread of its own, so that the program's
// start goes on meanwhile: the tables read from the catalogue's files, then the edition's prototypes
// (market 0) built from them. The thread touches nothing but the database it makes, the read-only
// tables of the program and the texts' catalogue; CreateDeviceDatabase's step takes the database.
class TDeviceDatabaseRead
{
public:
    // Begins reading the files the catalogue names now.
    TDeviceDatabaseRead(const TTovraFiles &Files, quint8 Edition);
    // Waits for the read; a failure nobody took is dropped.
    ~TDeviceDatabaseRead();
    TDeviceDatabaseRead(const TDeviceDatabaseRead &) = delete;
    TDeviceDatabaseRead &operator=(const TDeviceDatabaseRead &) = delete;

    // Waits for the database and gives it, or throws its failure; once.
    std::unique_ptr<TDefaultDevices> Take();

private:
    std::future<std::unique_ptr<TDefaultDevices>> FRead;
};

class TDefaultDevices
{
public:
    using TModelList = QList<QPair<QString, TPropDevice *>>;

    TDefaultDevices();
    ~TDefaultDevices();
    TDefaultDevices(const TDefaultDevices &) = delete;
    TDefaultDevices &operator=(const TDefaultDevices &) = delete;

    // Edition 3 and 6 offer the models of brand 1, the others those of brand 2.
    void SetFamily(quint8 Edition);
    quint8 Edition() const { return FEdition; }
    int Family() const { return FFamily; }
    // The marketplace (a TCountry ordinal) of the market-filtered lookups; set by the panels.
    quint8 CurrentMarket = 0;

    // Loads the tables from the catalogue's paths (the models table that UseLutreSensors names now),
    // then builds the prototypes. On failure the previous tables and prototypes stay and the error,
    // naming the file, passes on.
    void LoadDatabase();
    // The database of Edition (market 0) from the catalogue's tables, read now: what
    // TDeviceDatabaseRead gives, failures and their texts included.
    static std::unique_ptr<TDefaultDevices> ForEdition(quint8 Edition);
    // Takes tables read elsewhere, which stay unchanged and may be shared, and builds the prototypes;
    // on failure as LoadDatabase.
    void Adopt(std::shared_ptr<const TDeviceDatabaseTables> Loaded);
    // Rebuilds the prototypes from the loaded tables, the family and the marketplace.
    void BuildPrototypes();

    // ---- Tables ----
    const TDeviceDatabaseTables &Tables() const { return *FTables; }
    // The models table the last LoadDatabase chose; the standard one; the one the switch names now.
    const TModels &Models() const;
    const TModels &StandardModels() const { return FTables->StandardModels; }
    const TModels &CurrentModels() const;

    // ---- Prototypes ----
    TPropDevice *FindPrototype(int Model) const;
    TPropDetector *FindDetectorPrototype(int Model) const;
    TPropModule *FindModulePrototype(int Model) const;
    int PrototypeCount() const { return int(FPrototypes.size()); }
    // A new device of the prototype's class copied from the prototype of Model; none without one.
    std::unique_ptr<TPropDevice> CopyPrototype(int Model) const;
    // (caption, prototype) of every detector (module) prototype in model order.
    void ListDetectorModels(TModelList &List) const;
    void ListModuleModels(TModelList &List) const;

    // ---- Defaults of a device ----
    void ApplyDefaults(TPropDevice &Device, int Address);
    bool ApplyModelAddress(int ModelID, TPropDevice &Device, int Address);
    bool ApplyAddressDefaults(TPropDevice &Device, TPropDevice &SubDevice);
    void ApplyDeviceTypeDefaults(TPropDevice &Device, bool SetDefaults);
    // The module of a further address of a multi-address device; none when the model has no such
    // address.
    std::unique_ptr<TPropModule> CreateSubDevice(TPropDevice &Device, int Offset);

    // The device types' captions, made once per tables and shared by every device.
    const QList<TEnumCaption> &TypeCaptions() const;
    // The names of the models the edition offers, which name the devices' models.
    QStringList OfferedModelNames() const;

    // ---- Lookups ----
    std::optional<int> FindMatchKey(TPropDevice &Device) const;
    std::optional<int> GetDefaultDeviceType(int ModelID, int Address) const;
    bool IsInputType(int PanelModelID, int DeviceTypeID) const;
    bool IsOutputType(int PanelModelID, int DeviceTypeID) const;
    bool HasModelProperty(int PanelModelID, int DeviceTypeID) const;
    // NumberAddresses of the model's row, whatever its brand; 1 for a model without one.
    int GetNumberAddresses(int Model) const;
    const TModelPropertyRow *FindModelProperty(int PanelModelID, int DeviceTypeID) const;
    std::optional<int> GetPropertyListID(int PanelModelID, int DeviceTypeID) const;
    const TModelAddressRow *FindModelAddress(int ModelID, int Address) const;
    std::optional<int> GetDevTypeListID(int ModelID, int Address) const;
    std::optional<int> FindModelID(int PanelModelID) const;
    std::optional<int> GetHardwareType(int PanelModelID) const;
    std::optional<int> FindPanelModelID(int ModelID, int DeviceTypeID) const;
    std::optional<QString> GetPropertyTypeName(int PropertyTypeID) const;

private:
    using TPrototypes = std::map<int, std::unique_ptr<TPropDevice>>;

    // The rows of the models table from the second on that the family offers.
    template <class F>
    void ForOfferedModels(F f) const;
    bool InMarket(int market) const { return market == 3 || market == CurrentMarket + 1; }
    TPrototypes MakePrototypes();
    void RestrictModels(TPropDevice &Device) const;
    void RestrictTypes(TPropDevice &Device, const QString &Name, int List) const;
    void ApplyPropertyList(TPropDevice &Device, int List, bool SetDefaults) const;
    // Offers, shows and captions the property Entry lists; its name, or none when the device has no
    // such property.
    std::optional<QString> MarkListedProperty(TPropDevice &Device, const TPropertyListRow &Entry) const;
    // What stands for a list's marks while these tables are read (TPropBase::ChangeMarks).
    std::shared_ptr<const void> PropertyListRecipe(int List) const;
    // Empties what the lists gave when the tables were read again.
    void ForgetListsOfOtherTables() const;
    static void SetCodes(TPropDevice &Device, const TModelPropertyRow &Row);
    static void SetDirections(TPropDevice &Device, const TModelPropertyRow &Row);

    // Values an enumerated property is offered, as names and captions, applied to one device after
    // another: every object given them shares the one list of captions.
    struct TValueOffer
    {
        QList<TKeyedName> Values;
        QList<TEnumCaption> Captions;
    };
    // The models a detector (0) or a module (1) may become, made once for the models table, family
    // and tables they were made from.
    const TValueOffer &ModelOffer(bool Detector) const;
    // The values of a property set for a property type, in an enumeration, made once for the tables:
    // a panel's hundreds of devices apply the same few sets when it loads.
    const TValueOffer &PropertyValueOffer(int SetID, int TypeID, const TEnumInfo &Enum) const;
    // The device types a device type list offers, made once for the tables.
    const QList<TKeyedName> &TypeOffer(int List) const;

    std::shared_ptr<const TDeviceDatabaseTables> FTables;
    mutable TValueOffer FModelOffers[2];
    mutable const TModels *FModelOffersOf = nullptr;
    mutable std::shared_ptr<const TDeviceDatabaseTables> FModelOffersTables;
    mutable int FModelOffersFamily = 0;
    mutable QList<TEnumCaption> FTypeCaptions;
    mutable std::shared_ptr<const TDeviceDatabaseTables> FTypeCaptionsOf;
    // What the property lists and value sets of the tables FListsOf gave.
    mutable std::map<std::tuple<int, int, const TEnumInfo *>, TValueOffer> FPropertyValueOffers;
    mutable std::map<int, std::shared_ptr<const int>> FListRecipes;
    mutable std::map<int, QList<TKeyedName>> FTypeOffers;
    mutable std::shared_ptr<const TDeviceDatabaseTables> FListsOf;
    bool FLutreLoaded = false;
    TPrototypes FPrototypes;
    quint8 FEdition = 0;
    int FFamily = 2;
};

// The process-wide device database; null in the conventional edition.
extern TDefaultDevices *DefaultDevices;

} // namespace qorv
