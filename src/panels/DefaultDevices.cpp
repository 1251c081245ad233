/*
 * Keeps the device tables in memory and turns their rows into configured device objects. The table
 * files are read into one shared set and indexed; Adopt makes that set current and builds one
 * prototype per offered model from it. Callers then find or copy prototypes, or have the defaults
 * of a model, address or device type applied to devices of their own. TDeviceDatabaseRead runs the
 * same build on another thread and hands the result over once. Offers and captions kept for reuse
 * are tied to the table set they came from and are rebuilt on the next use after another set takes
 * over.
 */
#include "panels/DefaultDevices.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "documents/XmlDocument.h"
#include "foundation/TovraFiles.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qorv {

TDefaultDevices *DefaultDevices = nullptr;

namespace {

// A table number outside the enumeration gives no value instead of a cast to an enumerator that
// does not exist. With a Count of 3, the ordinals 0 to 2 convert while -1 and 3 give nothing;
// callers then skip the row or leave the device's value alone.
template <class E>
std::optional<E> EnumOfOrdinal(int ordinal)
{
    if (ordinal < 0 || ordinal >= EnumInfoOf<E>().Count())
        return std::nullopt;
    return E(ordinal);
}

// The value name of the enumeration value with this ordinal; none for an ordinal outside it.
std::optional<QString> EnumValueName(const TEnumInfo &values, int ordinal)
{
    if (ordinal < 0 || ordinal >= values.Count())
        return std::nullopt;
    return values.Name(ordinal);
}

// The value name of the enumeration value with this ordinal of the device's property Name; none
// when the property is no enumeration or the ordinal lies outside it.
std::optional<QString> GetEnumValueName(const TPropDevice &device, int ordinal, const QString &name)
{
    // Both the property and its Enum can be null, so the two tests must come before the
    // dereference.
    const TPropInfo *info = device.FindProperty(name);
    return info && info->Enum ? EnumValueName(*info->Enum, ordinal) : std::nullopt;
}

// The rows of Index under key; none for a key no row has.
template <class Map, class K>
const TDeviceDatabaseIndex::TRows &IndexedRows(const Map &Index, const K &key)
{
    // The empty list is static because the function returns a reference: a local one would be gone
    // by the time the caller loops over it. Callers can therefore iterate without testing for a
    // missing key.
    static const TDeviceDatabaseIndex::TRows none;
    const auto found = Index.find(key);
    return found == Index.end() ? none : found->second;
}

// The row of Rows that Index gives for key; null for a key no row has.
template <class Map, class K, class Table>
const typename Table::value_type *IndexedRow(const Map &Index, const K &key, const Table &Rows)
{
    const auto found = Index.find(key);
    // The pointer leads into the table's own rows, so it is good only while that table set is
    // alive and unchanged.
    return found == Index.end() ? nullptr : &Rows[std::size_t(found->second)];
}

} // namespace

// Works out the lookups from the loaded rows. The index stores row positions, so it has to be
// built after the tables are filled and again after a table changes; otherwise a position could
// name the wrong row.
void IndexTables(TDeviceDatabaseTables &Tables)
{
    using I = TDeviceDatabaseIndex;
    I &index = Tables.Index;
    // Starting from an empty index makes a second run harmless: otherwise the lists would hold
    // each row twice and emplace would keep positions from the earlier run.
    index = I();
    // emplace keeps the first row of a key; push_back keeps the order.
    for (int i = 0; i < int(Tables.ModelProperties.size()); ++i) {
        const TModelPropertyRow &row = Tables.ModelProperties[std::size_t(i)];
        index.ModelProperty.emplace(I::Pair(row.PanelModelID, row.DeviceTypeID), i);
    }
    for (int i = 0; i < int(Tables.ModelAddress.size()); ++i) {
        const TModelAddressRow &row = Tables.ModelAddress[std::size_t(i)];
        index.ModelAddress.emplace(I::Pair(row.ModelID, row.Address), i);
        // The same row is filed twice: by exact address for FindModelAddress, and under its model
        // alone for FindPanelModelID, which has to visit all addresses of a model.
        index.AddressesOfModel[row.ModelID].push_back(i);
    }
    for (int i = 0; i < int(Tables.DevTypeLists.size()); ++i) {
        const TDevTypeListRow &row = Tables.DevTypeLists[std::size_t(i)];
        index.DevTypeList[row.DevTypeListID].push_back(i);
        // Rows with the same list and type can differ in their market, so a pair leads to a list
        // of rows and the lookups pick the first one whose market fits.
        index.DevTypeOfList[I::Pair(row.DevTypeListID, row.DeviceTypeID)].push_back(i);
    }
    for (int i = 0; i < int(Tables.DeviceTypes.size()); ++i)
        index.DeviceType.emplace(Tables.DeviceTypes[std::size_t(i)].DeviceTypeID, i);
    for (int i = 0; i < int(Tables.PropertyLists.size()); ++i)
        index.PropertyList[Tables.PropertyLists[std::size_t(i)].PropertyListID].push_back(i);
    for (int i = 0; i < int(Tables.PropertyTypes.size()); ++i)
        index.PropertyType.emplace(Tables.PropertyTypes[std::size_t(i)].PropertyTypeID, i);
    for (int i = 0; i < int(Tables.PropertyValues.size()); ++i) {
        const TPropertyValueRow &row = Tables.PropertyValues[std::size_t(i)];
        // The property type comes first in this pair and the set second. PropertyValueOffer takes
        // its parameters the other way round and swaps them for the lookup, so both places must
        // change together.
        index.PropertyValue[I::Pair(row.PropertyTypeID, row.PropertySetID)].push_back(i);
    }
}

// Beginning with an empty table set instead of a null pointer lets lookups made before a load
// simply find nothing.
TDefaultDevices::TDefaultDevices() : FTables(std::make_shared<TDeviceDatabaseTables>()) {}

TDefaultDevices::~TDefaultDevices() = default;

// Editions 3 and 6 belong to family 1, the others to family 2. Existing prototypes are not rebuilt
// here, so the family has to be set before Adopt or be followed by BuildPrototypes.
void TDefaultDevices::SetFamily(quint8 Edition)
{
    FEdition = Edition;
    FFamily = Edition == 3 || Edition == 6 ? 1 : 2;
}

// Follows the switch as it stood when the tables were adopted, so lookups keep using the model
// table the prototypes were built from even if UseLutreSensors changes later.
const TModels &TDefaultDevices::Models() const
{
    return FLutreLoaded ? FTables->LutreModels : FTables->StandardModels;
}

// Follows UseLutreSensors at once, so it can name a different table than Models until the next
// Adopt.
const TModels &TDefaultDevices::CurrentModels() const
{
    return UseLutreSensors ? FTables->LutreModels : FTables->StandardModels;
}

namespace {

// The files of the tables, named by the catalogue where the read begins.
struct TDeviceTablePaths
{
    // The paths are copied into strings up front so that a read on another thread needs no access
    // to the catalogue.
    explicit TDeviceTablePaths(const TTovraFiles &Files)
        : Models(Files.ModelsTablePath()), LutreModels(Files.LutreModelsTablePath()),
          ModelAddress(Files.ModelAddressTablePath()), ModelProperties(Files.ModelPropertiesTablePath()),
          DevTypeLists(Files.DevTypeListsTablePath()), DeviceTypes(Files.DeviceTypesTablePath()),
          PropertyLists(Files.PropertyListsTablePath()), PropertyTypes(Files.PropertyTypesTablePath()),
          PropertyValues(Files.PropertyValuesTablePath())
    {
    }
    QString Models, LutreModels, ModelAddress, ModelProperties, DevTypeLists, DeviceTypes, PropertyLists,
        PropertyTypes, PropertyValues;
};

std::shared_ptr<TDeviceDatabaseTables> ReadTables(const TDeviceTablePaths &Paths)
{
    auto tables = std::make_shared<TDeviceDatabaseTables>();
    tables->StandardModels = LoadModels(Paths.Models);
    tables->LutreModels = LoadModels(Paths.LutreModels);
    tables->ModelAddress = LoadModelAddress(Paths.ModelAddress);
    tables->ModelProperties = LoadModelProperties(Paths.ModelProperties);
    tables->DevTypeLists = LoadDevTypeLists(Paths.DevTypeLists);
    tables->DeviceTypes = LoadDeviceTypes(Paths.DeviceTypes);
    tables->PropertyLists = LoadPropertyLists(Paths.PropertyLists);
    tables->PropertyTypes = LoadPropertyTypes(Paths.PropertyTypes);
    tables->PropertyValues = LoadPropertyValues(Paths.PropertyValues);
    // Indexing comes last because it needs the finished rows. If a load throws before this, the
    // half-filled set is discarded and the caller's current tables are not affected.
    IndexTables(*tables);
    return tables;
}

const TTovraFiles &DatabaseFiles()
{
    // The catalogue is a global pointer that must be set before a database is loaded; a clear
    // error is raised here instead of a null dereference.
    if (!TovraFiles)
        throw Exception(QStringLiteral("The device database needs the file catalogue"));
    return *TovraFiles;
}

std::unique_ptr<TDefaultDevices> BuildDatabase(quint8 Edition, const TDeviceTablePaths &Paths)
{
    auto database = std::make_unique<TDefaultDevices>();
    // The family must be in place before Adopt, because Adopt builds the prototypes and the family
    // decides which model rows are offered.
    database->SetFamily(Edition);
    database->CurrentMarket = 0;
    database->Adopt(ReadTables(Paths));
    return database;
}

} // namespace

TDeviceDatabaseRead::TDeviceDatabaseRead(const TTovraFiles &Files, quint8 Edition)
{
    // The check of files beside the program runs libxml2 on this thread and the reader's at once.
    XmlDocument::PrepareForThreads();
    // The capture is evaluated on the calling thread, so the catalogue is read here and not by the
    // reader. The async policy starts the work right away; without it the build could be put off
    // until Take. An exception of the build is kept in the future.
    FRead = std::async(std::launch::async,
                       [Edition, paths = TDeviceTablePaths(Files)] { return BuildDatabase(Edition, paths); });
}

TDeviceDatabaseRead::~TDeviceDatabaseRead()
{
    // Uses wait and not get, since get would rethrow a failed read out of the destructor. After
    // Take the future is no longer valid and there is nothing to wait for.
    if (FRead.valid())
        FRead.wait();
}

std::unique_ptr<TDefaultDevices> TDeviceDatabaseRead::Take()
{
    if (!FRead.valid())
        throw Exception(QStringLiteral("The device database was taken already"));
    // Blocks until the build has ended and rethrows its exception if it failed. It also
    // invalidates the future, which is how a second call ends in the exception above.
    return FRead.get();
}

void TDefaultDevices::LoadDatabase()
{
    Adopt(ReadTables(TDeviceTablePaths(DatabaseFiles())));
}

std::unique_ptr<TDefaultDevices> TDefaultDevices::ForEdition(quint8 Edition)
{
    return BuildDatabase(Edition, TDeviceTablePaths(DatabaseFiles()));
}

void TDefaultDevices::Adopt(std::shared_ptr<const TDeviceDatabaseTables> Loaded)
{
    // Nothing changes until every table has loaded and the prototypes are built.
    std::shared_ptr<const TDeviceDatabaseTables> previous = std::exchange(FTables, std::move(Loaded));
    // MakePrototypes works through lookups that read FTables and FLutreLoaded, so both are
    // switched before the build and put back if it throws.
    const bool previousLutre = std::exchange(FLutreLoaded, UseLutreSensors);
    try {
        // The old prototypes are replaced only once the new map is complete. From then on,
        // pointers obtained earlier from FindPrototype or the model lists are dangling.
        FPrototypes = MakePrototypes();
    } catch (...) {
        FTables = std::move(previous);
        FLutreLoaded = previousLutre;
        throw;
    }
}

void TDefaultDevices::BuildPrototypes()
{
    // Rebuilds from the tables already held, for example after a change of family. As in Adopt,
    // earlier prototype pointers end here.
    FPrototypes = MakePrototypes();
}

template <class F>
void TDefaultDevices::ForOfferedModels(F f) const
{
    // A row is offered when its Brand equals the family or is 4: family 1 gets brands 1 and 4,
    // family 2 gets 2 and 4. An empty table is fine, as the loop starts at 1 and ends at once.
    const TModels &models = Models();
    // The first row is the placeholder of no model.
    for (std::size_t i = 1; i < models.size(); ++i)
        if (models[i].Brand == FFamily || models[i].Brand == 4)
            f(models[i]);
}

TDefaultDevices::TPrototypes TDefaultDevices::MakePrototypes()
{
    TPrototypes prototypes;
    ForOfferedModels([&](const TModelRow &row) {
        const std::optional<TDeviceModel> model = EnumOfOrdinal<TDeviceModel>(row.PanelModelID);
        // Several rows can share a PanelModelID; the first offered one makes the prototype and
        // later ones are passed over.
        if (!model || prototypes.contains(row.PanelModelID))
            return;
        std::unique_ptr<TPropDevice> device;
        if (row.Detector == 1)
            device = std::make_unique<TPropDetector>();
        else
            device = std::make_unique<TPropModule>();
        // Model, ModelID and Device_Type all have to be set before ApplyDefaults, which finds the
        // type list by ModelID and the property row by model and type.
        device->SetModel(*model);
        device->SetModelID(row.ModelID);
        device->SetFamily_Type(row.FamilyType);
        device->SetHardware_Type(row.HardwareType);
        // The starting type is the default of the model's address 1. Without such a row, or with a
        // number outside the enumeration, the type from construction stays.
        if (const std::optional<int> type = GetDefaultDeviceType(row.ModelID, 1)) {
            if (const std::optional<TDeviceTypes> value = EnumOfOrdinal<TDeviceTypes>(*type)) {
                device->SetDevice_Type(*value);
                device->SetOperation(*value);
            }
        }
        if (row.Detector != 1) {
            if (const TModelAddressRow *address = FindModelAddress(row.ModelID, 1))
                device->SetDependentAddress(address->DependentAddress);
        }
        device->SetNumberAddresses(row.NumberAddresses);
        // The reference is taken before the move because the smart pointer is null afterwards. The
        // object itself stays where it is; only its ownership goes to the map.
        TPropDevice &prototype = *device;
        prototypes.emplace(row.PanelModelID, std::move(device));
        // A detector that already has a parent address takes the type list of address 2; other
        // devices take that of address 1.
        ApplyDefaults(prototype, row.Detector == 1 && prototype.Parent_Address() != 0 ? 2 : 1);
    });
    return prototypes;
}

TPropDevice *TDefaultDevices::FindPrototype(int Model) const
{
    // The map keeps ownership of what is returned, and an unknown model gives null.
    const auto it = FPrototypes.find(Model);
    return it == FPrototypes.end() ? nullptr : it->second.get();
}

std::unique_ptr<TPropDevice> TDefaultDevices::CopyPrototype(int Model) const
{
    // Stays null when the number has no prototype, so callers must test the result. The casts pick
    // the concrete class, so the copy is built with the same class as its prototype.
    std::unique_ptr<TPropDevice> device;
    if (TPropDetector *detector = FindDetectorPrototype(Model)) {
        device = std::make_unique<TPropDetector>(*detector, TPropDevice::TPrototypeTag{});
        device->AssignWhileMade(*detector);
    } else if (TPropModule *module = FindModulePrototype(Model)) {
        device = std::make_unique<TPropModule>(*module, TPropDevice::TPrototypeTag{});
        device->AssignWhileMade(*module);
    }
    return device;
}

TPropDetector *TDefaultDevices::FindDetectorPrototype(int Model) const
{
    // The cast of a null pointer is null as well, so an unknown model and a model of the other
    // kind look the same to the caller.
    return dynamic_cast<TPropDetector *>(FindPrototype(Model));
}

TPropModule *TDefaultDevices::FindModulePrototype(int Model) const
{
    return dynamic_cast<TPropModule *>(FindPrototype(Model));
}

void TDefaultDevices::ListDetectorModels(TModelList &List) const
{
    // The list entries borrow the prototypes; they must not be used after the next Adopt or
    // BuildPrototypes.
    for (const auto &[key, prototype] : FPrototypes)
        if (prototype->IsDetector())
            List.append({prototype->GetEnumCaption("Model", EnumName(prototype->Model())), prototype.get()});
}

void TDefaultDevices::ListModuleModels(TModelList &List) const
{
    for (const auto &[key, prototype] : FPrototypes) {
        if (!prototype->IsModule())
            continue;
        QString caption = prototype->GetEnumCaption("Model", EnumName(prototype->Model()));
        // The edition 5 range sells this model under another name.
        if (FEdition == 5 && caption == QLatin1String("M87"))
            caption = QStringLiteral("P87");
        // Only the listed caption can differ; the pointer still leads to the unchanged prototype.
        List.append({caption, prototype.get()});
    }
}

// ---- Defaults of a device ----

void TDefaultDevices::SetCodes(TPropDevice &Device, const TModelPropertyRow &Row)
{
    Device.SetInput_Type(Row.ActiveType);
    Device.SetInput_2_Type(Row.Active2Type);
    Device.SetInput_3_Type(Row.Active3Type);
    Device.SetTrouble_Type(Row.TroubleType);
    Device.SetMod_Timers(Row.ModTimer);
    Device.SetAlt_Personality(Row.AltPersonality);
    Device.SetAlt_Input_Type(Row.AltActiveType);
    Device.SetAlt_Input_3_Type(Row.AltActive3Type);
}

void TDefaultDevices::SetDirections(TPropDevice &Device, const TModelPropertyRow &Row)
{
    // OutputInput 0 means output, 1 input and 3 both; another number, such as 2, sets neither.
    // Both flags are written each time so that nothing is left over from the previous device type.
    Device.SetIsInput(Row.OutputInput == 1 || Row.OutputInput == 3);
    Device.SetIs_output(Row.OutputInput == 0 || Row.OutputInput == 3);
}

void TDefaultDevices::ApplyDefaults(TPropDevice &Device, int Address)
{
    // The device's rows change many times here; its inspector hears of it once, from the caller.
    TPropBase::TNotifyEvent listChanged = std::exchange(Device.OnPropertyListChanged, nullptr);
    // The guard gives the handler back on every way out, including an exception from one of the
    // setters below.
    const auto restore = qScopeGuard([&] { Device.OnPropertyListChanged = std::move(listChanged); });

    // Hiding everything first means that only properties marked by the property list, plus the
    // address at the end, are visible afterwards.
    Device.HideAllProperties();
    RestrictModels(Device);
    if (const std::optional<int> list = GetDevTypeListID(Device.ModelID(), Address)) {
        Device.SetDevTypeListID(*list);
        RestrictTypes(Device, QStringLiteral("Device_Type"), *list);
        RestrictTypes(Device, QStringLiteral("Operation"), *list);
    }
    // Read once, before SetModel below can change the model: the row and the variant are both
    // looked up under the number the device came with.
    const int model = Ord(Device.Model());
    const int type = Ord(Device.Device_Type());
    if (const TModelPropertyRow *row = FindModelProperty(model, type)) {
        const std::optional<int> variant = FindPanelModelID(model, type);
        // Without a matching variant the model number itself serves as the variant.
        Device.SetPanelModelID(variant.value_or(model));
        Device.SetPersonality(row->Personality);
        // The interface modules take the variant of their device type as their model.
        static constexpr int InterfaceModules[] = {72, 73, 75, 76, 78, 79, 85, 86};
        // If model 72 has variant 73 for its device type, the device becomes model 73 with the
        // hardware type of 73. A model outside the array keeps its Model, and just PanelModelID
        // carries the variant. A variant of 0 never replaces the model.
        if (variant && *variant != 0 && std::ranges::find(InterfaceModules, model) != std::end(InterfaceModules)) {
            if (const std::optional<TDeviceModel> value = EnumOfOrdinal<TDeviceModel>(*variant))
                Device.SetModel(*value);
            if (const std::optional<int> hardware = GetHardwareType(*variant))
                Device.SetHardware_Type(*hardware);
        }
        SetDirections(Device, *row);
        SetCodes(Device, *row);
        // The property list is that of the variant, not of the model under which the row was
        // found, so this must follow SetPanelModelID.
        if (const std::optional<int> list = GetPropertyListID(Device.PanelModelID(), Ord(Device.Device_Type())))
            ApplyPropertyList(Device, *list, true);
        // The list's defaults are set by property name and could include the device type, so
        // Operation is copied only after they have been applied.
        Device.SetOperation(Device.Device_Type());
    }
    // This runs even when no property row was found: the address was hidden with the rest above
    // and must be shown for every device, but not edited.
    Device.SetPropertyVisible("Device_Address", true);
    Device.SetReadOnly("Device_Address");
}

bool TDefaultDevices::ApplyModelAddress(int ModelID, TPropDevice &Device, int Address)
{
    // The row is looked up before anything is changed, so a false result means the device is
    // untouched.
    const TModelAddressRow *row = FindModelAddress(ModelID, Address);
    if (!row)
        return false;
    Device.HideAllProperties();
    if (const std::optional<TDeviceModel> model = EnumOfOrdinal<TDeviceModel>(row->ModelID))
        Device.SetModel(*model);
    RestrictModels(Device);
    // The default type has to be set before ApplyDefaults, which uses the model and type to find
    // the property row.
    if (const std::optional<TDeviceTypes> type = EnumOfOrdinal<TDeviceTypes>(row->DefaultDeviceTypeID))
        Device.SetDevice_Type(*type);
    ApplyDefaults(Device, Address);
    Device.SetPropertyVisible("Device_Address", true);
    Device.SetReadOnly("Device_Address");
    Device.SetReadOnly("Serial_Number");
    return true;
}

bool TDefaultDevices::ApplyAddressDefaults(TPropDevice &Device, TPropDevice &SubDevice)
{
    // Turns the sub device's place into the address number used by the table. A start of 10 and a
    // device address of 12 give 3. A device with exactly two addresses takes row 2 whatever the
    // distance.
    const int offset = Device.NumberAddresses() == 2
                           ? 2
                           : std::abs(SubDevice.Start_Address() - SubDevice.Device_Address()) + 1;
    const TModelAddressRow *address = FindModelAddress(Device.ModelID(), offset);
    // A missing row counts as nothing to apply and not as a failure: the sub device keeps its
    // values and the result is still true.
    if (!address)
        return true;
    // With DependentAddress 0 the row names the type list itself; with 1 the list follows from the
    // main device's current type through FindMatchKey. For other values the sub device keeps the
    // list and types it has.
    std::optional<int> list;
    if (address->DependentAddress == 0)
        list = address->DevTypeListID;
    else if (address->DependentAddress == 1)
        list = FindMatchKey(Device);
    if (list) {
        RestrictTypes(SubDevice, QStringLiteral("Device_Type"), *list);
        SubDevice.SetDevTypeListID(*list);
    }
    SubDevice.SetDependentAddress(address->DependentAddress);
    const int model = Ord(SubDevice.Model());
    const int type = Ord(SubDevice.Device_Type());
    if (const TModelPropertyRow *row = FindModelProperty(model, type)) {
        // If the sub device's own model and type lead to no variant, the main device's variant
        // stands in, and likewise its ModelID when the variant is not among the offered models.
        const int variant = FindPanelModelID(model, type).value_or(Device.PanelModelID());
        SubDevice.SetPanelModelID(variant);
        SubDevice.SetModelID(FindModelID(variant).value_or(Device.ModelID()));
        SubDevice.SetPersonality(row->Personality);
        SetCodes(SubDevice, *row);
        SetDirections(SubDevice, *row);
        if (const std::optional<int> properties = GetPropertyListID(variant, Ord(SubDevice.Device_Type())))
            ApplyPropertyList(SubDevice, *properties, true);
    }
    return true;
}

void TDefaultDevices::ApplyDeviceTypeDefaults(TPropDevice &Device, bool SetDefaults)
{
    // Goes by the stored variant, not by Model, so PanelModelID must already be right. With
    // SetDefaults false the property marks are renewed while the values stay.
    const int variant = Device.PanelModelID();
    const int type = Ord(Device.Device_Type());
    if (const std::optional<int> list = GetPropertyListID(variant, type))
        ApplyPropertyList(Device, *list, SetDefaults);
    if (const TModelPropertyRow *row = FindModelProperty(variant, type))
        SetDirections(Device, *row);
}

std::unique_ptr<TPropModule> TDefaultDevices::CreateSubDevice(TPropDevice &Device, int Offset)
{
    // Offset is the table's address number, counted from 1. Null means the model has no such
    // address, and the caller must be ready for it.
    const TModelAddressRow *address = FindModelAddress(Device.ModelID(), Offset);
    if (!address)
        return nullptr;
    auto sub = std::make_unique<TPropModule>();
    sub->SetStart_Address(Device.Start_Address());
    // A start of 20 and an Offset of 3 give address 22. ApplyAddressDefaults works the offset back
    // out of these two addresses, so they and the number of addresses must be set before it is
    // called.
    sub->SetDevice_Address(Device.Start_Address() + Offset - 1);
    sub->SetNumberAddresses(Device.NumberAddresses());
    sub->HideAllProperties();
    if (const std::optional<TDeviceModel> model = EnumOfOrdinal<TDeviceModel>(address->ModelID))
        sub->SetModel(*model);
    RestrictModels(*sub);
    if (const std::optional<TDeviceTypes> type = EnumOfOrdinal<TDeviceTypes>(address->DefaultDeviceTypeID))
        sub->SetDevice_Type(*type);
    sub->SetOperation(sub->Device_Type());
    ApplyAddressDefaults(Device, *sub);
    sub->SetPropertyVisible("Device_Address", true);
    sub->SetReadOnly("Device_Address");
    sub->SetReadOnly("Serial_Number");
    return sub;
}

const TDefaultDevices::TValueOffer &TDefaultDevices::ModelOffer(bool Detector) const
{
    const TModels *models = &Models();
    // The offers depend on the chosen model table, the table set and the family, so a change in
    // any of the three rebuilds them. The cache holds the table set itself, which keeps its
    // address from being reused by a new set and fooling the comparison.
    if (FModelOffersOf != models || FModelOffersTables != FTables || FModelOffersFamily != FFamily) {
        QList<std::pair<QString, QString>> captions[2];
        for (TValueOffer &offer : FModelOffers)
            offer = TValueOffer();
        ForOfferedModels([&](const TModelRow &row) {
            const std::optional<TDeviceModel> model = EnumOfOrdinal<TDeviceModel>(row.PanelModelID);
            // Slot 0 collects the detectors and slot 1 the modules; a row with another Detector
            // number goes into neither.
            if (!model || (row.Detector != 0 && row.Detector != 1))
                return;
            const QString value = EnumName(*model);
            FModelOffers[row.Detector == 1 ? 0 : 1].Values.append(TKeyedName{PropNameKey(value), value});
            captions[row.Detector == 1 ? 0 : 1].append({value, row.Name});
        });
        for (int i = 0; i < 2; ++i)
            FModelOffers[i].Captions = MakeEnumCaptions(captions[i]);
        FModelOffersOf = models;
        FModelOffersTables = FTables;
        FModelOffersFamily = FFamily;
    }
    return FModelOffers[Detector ? 0 : 1];
}

void TDefaultDevices::RestrictModels(TPropDevice &Device) const
{
    // A device that is neither kind has no slot in the offers, so it is left with no model to
    // choose.
    if (!Device.IsDetector() && !Device.IsModule()) {
        Device.ExcludeAllEnumValues("Model");
        return;
    }
    // As including each offered model and giving it its caption, one after the other.
    const TValueOffer &offer = ModelOffer(Device.IsDetector());
    Device.OfferOnlyEnumValues("Model", offer.Values);
    Device.SetEnumCaptions("Model", offer.Captions);
}

QStringList TDefaultDevices::OfferedModelNames() const
{
    QStringList names;
    ForOfferedModels([&names](const TModelRow &Row) { names.append(Row.Name); });
    return names;
}

const QList<TEnumCaption> &TDefaultDevices::TypeCaptions() const
{
    // Comparing the shared pointers is enough: a set is indexed before it is adopted and is held
    // as const from then on, so the same pointer means the same rows.
    if (FTypeCaptionsOf == FTables)
        return FTypeCaptions;
    const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
    const TDeviceTypesTable &rows = FTables->DeviceTypes;
    QList<std::pair<QString, QString>> captions;
    // Captions are paired by position: row 5 of the device types captions the enumeration value 5.
    // The table must therefore keep the order of the enumeration. The shorter of the two ends the
    // loop.
    for (int i = 0; i < int(rows.size()) && i < types.Count(); ++i)
        captions.append({types.Name(i), rows[std::size_t(i)].UserDeviceType});
    FTypeCaptions = MakeEnumCaptions(captions);
    FTypeCaptionsOf = FTables;
    return FTypeCaptions;
}

void TDefaultDevices::RestrictTypes(TPropDevice &Device, const QString &Name, int List) const
{
    Device.SetEnumCaptions(Name, TypeCaptions());
    Device.OfferOnlyEnumValues(Name, TypeOffer(List));
}

const QList<TKeyedName> &TDefaultDevices::TypeOffer(int List) const
{
    // Must come before the search, or an entry made from the previous tables could be returned
    // under the same list number.
    ForgetListsOfOtherTables();
    if (const auto found = FTypeOffers.find(List); found != FTypeOffers.end())
        return found->second;
    const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
    const TDeviceDatabaseIndex &index = FTables->Index;
    // Every marketplace's types are offered; the marketplace only picks the variant.
    QList<TKeyedName> offered;
    for (const int i : IndexedRows(index.DevTypeList, List)) {
        // What the index gives is a row position, and that position serves as the ordinal: a type
        // ID found in row 7 takes the name of value 7. IDs without a row, and rows beyond the
        // enumeration, are left out.
        const auto type = index.DeviceType.find(FTables->DevTypeLists[std::size_t(i)].DeviceTypeID);
        if (type != index.DeviceType.end() && type->second < types.Count()) {
            QString value = types.Name(type->second);
            // The key is computed before the value is moved into the entry, since the string's
            // content is gone after that.
            const std::size_t key = PropNameKey(value);
            offered.append(TKeyedName{key, std::move(value)});
        }
    }
    // A list without rows is stored as an empty offer too, so it is not searched again. The
    // returned reference ends when the lists are forgotten for another table set.
    return FTypeOffers.emplace(List, std::move(offered)).first->second;
}

void TDefaultDevices::ApplyPropertyList(TPropDevice &Device, int List, bool SetDefaults) const
{
    const auto &rows = IndexedRows(FTables->Index.PropertyList, List);
    const auto entry = [this](int i) -> const TPropertyListRow & { return FTables->PropertyLists[std::size_t(i)]; };
    if (!SetDefaults) {
        // Here only visibility, offers and captions are touched; the values the device holds stay
        // as they are. The recipe identifies the list within the current tables.
        Device.ChangeMarks(PropertyListRecipe(List), [&] {
            for (const int i : rows)
                MarkListedProperty(Device, entry(i));
        });
        return;
    }
    // A default value's setter may show or hide rows itself: each row's default follows its marks.
    for (const int i : rows) {
        const TPropertyListRow &listed = entry(i);
        // A default is written only if the device has the property, it is an enumeration and
        // DefaultIndex lies within it; otherwise the present value stays.
        if (const std::optional<QString> name = MarkListedProperty(Device, listed))
            if (const std::optional<QString> value = GetEnumValueName(Device, listed.DefaultIndex, *name))
                Device.SetPropText(*name, *value);
    }
}

std::optional<QString> TDefaultDevices::MarkListedProperty(TPropDevice &Device, const TPropertyListRow &Entry) const
{
    std::optional<QString> name = GetPropertyTypeName(Entry.PropertyTypeID);
    if (!name)
        return std::nullopt;
    // The tables write names with spaces while properties use underscores: "Input Type" becomes
    // "Input_Type". The changed name is returned, so the caller can set the default with it.
    name->replace(QLatin1Char(' '), QLatin1Char('_'));
    const TPropInfo *info = Device.FindProperty(*name);
    // A list may name properties this class of device lacks; such entries are skipped without an
    // error.
    if (!info)
        return std::nullopt;
    const TValueOffer *offer = info->Enum ? &PropertyValueOffer(Entry.PropertySetID, Entry.PropertyTypeID, *info->Enum) : nullptr;
    if (offer)
        Device.OfferOnlyEnumValues(*info, offer->Values);
    Device.SetPropertyVisible(*info, true);
    if (offer)
        Device.SetEnumCaptions(*info, offer->Captions);
    return name;
}

void TDefaultDevices::ForgetListsOfOtherTables() const
{
    // All three caches below are filled from rows of one table set and are cleared together. Each
    // function that reads one of them has to call this first.
    if (FListsOf == FTables)
        return;
    FPropertyValueOffers.clear();
    FListRecipes.clear();
    FTypeOffers.clear();
    FListsOf = FTables;
}

std::shared_ptr<const void> TDefaultDevices::PropertyListRecipe(int List) const
{
    ForgetListsOfOtherTables();
    // The brackets insert a null entry for a new list, and the reference lets the lines below fill
    // it in place. While the tables stay, calls for list 7 return the same pointer; after a change
    // of tables a new one is made.
    std::shared_ptr<const int> &recipe = FListRecipes[List];
    if (!recipe)
        recipe = std::make_shared<const int>(List);
    return recipe;
}

const TDefaultDevices::TValueOffer &TDefaultDevices::PropertyValueOffer(int SetID, int TypeID, const TEnumInfo &Enum) const
{
    ForgetListsOfOtherTables();
    // The enumeration is part of the key because the value names come from it: the same set and
    // type read against another enumeration would give other names.
    const auto key = std::make_tuple(SetID, TypeID, &Enum);
    if (const auto found = FPropertyValueOffers.find(key); found != FPropertyValueOffers.end())
        return found->second;
    TValueOffer offer;
    QList<std::pair<QString, QString>> captions;
    for (const int i : IndexedRows(FTables->Index.PropertyValue, TDeviceDatabaseIndex::Pair(TypeID, SetID))) {
        const TPropertyValueRow &entry = FTables->PropertyValues[std::size_t(i)];
        // An index outside the enumeration drops the row from values and captions alike, so the
        // two stay in step.
        if (const std::optional<QString> value = EnumValueName(Enum, entry.Index)) {
            offer.Values.append(TKeyedName{PropNameKey(*value), *value});
            captions.append({*value, entry.Name});
        }
    }
    offer.Captions = MakeEnumCaptions(captions);
    return FPropertyValueOffers.emplace(key, std::move(offer)).first->second;
}

// ---- Lookups ----

std::optional<int> TDefaultDevices::FindMatchKey(TPropDevice &Device) const
{
    // The match is always made through the list of the main device's address 1, whichever sub
    // device is being set up.
    const std::optional<int> list = GetDevTypeListID(Device.ModelID(), 1);
    if (!list)
        return std::nullopt;
    const int type = Ord(Device.Device_Type());
    // The first row that fits both the type and the market wins. Its MatchKeyID is what
    // ApplyAddressDefaults then uses as the sub device's type list.
    for (const int i : IndexedRows(FTables->Index.DevTypeOfList, TDeviceDatabaseIndex::Pair(*list, type)))
        if (const TDevTypeListRow &entry = FTables->DevTypeLists[std::size_t(i)]; InMarket(entry.Market))
            return entry.MatchKeyID;
    return std::nullopt;
}

std::optional<int> TDefaultDevices::GetDefaultDeviceType(int ModelID, int Address) const
{
    if (const TModelAddressRow *row = FindModelAddress(ModelID, Address))
        return row->DefaultDeviceTypeID;
    return std::nullopt;
}

bool TDefaultDevices::IsInputType(int PanelModelID, int DeviceTypeID) const
{
    // A type with OutputInput 3 answers true here and in IsOutputType; a pair without a row
    // answers false in both.
    const TModelPropertyRow *row = FindModelProperty(PanelModelID, DeviceTypeID);
    return row && (row->OutputInput == 1 || row->OutputInput == 3);
}

bool TDefaultDevices::IsOutputType(int PanelModelID, int DeviceTypeID) const
{
    const TModelPropertyRow *row = FindModelProperty(PanelModelID, DeviceTypeID);
    return row && (row->OutputInput == 0 || row->OutputInput == 3);
}

bool TDefaultDevices::HasModelProperty(int PanelModelID, int DeviceTypeID) const
{
    return FindModelProperty(PanelModelID, DeviceTypeID) != nullptr;
}

int TDefaultDevices::GetNumberAddresses(int Model) const
{
    // Unlike FindModelID, this looks at rows of every brand, not just the offered ones. A model
    // that is not found counts as having one address.
    const TModels &models = Models();
    for (std::size_t i = 1; i < models.size(); ++i)
        if (models[i].PanelModelID == Model)
            return models[i].NumberAddresses;
    return 1;
}

const TModelPropertyRow *TDefaultDevices::FindModelProperty(int PanelModelID, int DeviceTypeID) const
{
    return IndexedRow(FTables->Index.ModelProperty, TDeviceDatabaseIndex::Pair(PanelModelID, DeviceTypeID),
                 FTables->ModelProperties);
}

std::optional<int> TDefaultDevices::GetPropertyListID(int PanelModelID, int DeviceTypeID) const
{
    if (const TModelPropertyRow *row = FindModelProperty(PanelModelID, DeviceTypeID))
        return row->PropertyListID;
    return std::nullopt;
}

const TModelAddressRow *TDefaultDevices::FindModelAddress(int ModelID, int Address) const
{
    return IndexedRow(FTables->Index.ModelAddress, TDeviceDatabaseIndex::Pair(ModelID, Address), FTables->ModelAddress);
}

std::optional<int> TDefaultDevices::GetDevTypeListID(int ModelID, int Address) const
{
    if (const TModelAddressRow *row = FindModelAddress(ModelID, Address))
        return row->DevTypeListID;
    return std::nullopt;
}

std::optional<int> TDefaultDevices::FindModelID(int PanelModelID) const
{
    // The walk over the offered models cannot be stopped early, so the test on found keeps the
    // first match and ignores later ones.
    std::optional<int> found;
    ForOfferedModels([&](const TModelRow &row) {
        if (!found && row.PanelModelID == PanelModelID)
            found = row.ModelID;
    });
    return found;
}

std::optional<int> TDefaultDevices::GetHardwareType(int PanelModelID) const
{
    std::optional<int> found;
    ForOfferedModels([&](const TModelRow &row) {
        if (!found && row.PanelModelID == PanelModelID)
            found = row.HardwareType;
    });
    return found;
}

std::optional<int> TDefaultDevices::FindPanelModelID(int ModelID, int DeviceTypeID) const
{
    // Every address of the model is searched; the last hit wins.
    const TDeviceDatabaseIndex &index = FTables->Index;
    // If address 1 leads to variant 73 and address 2 to 75, the result is 75. An address without a
    // fitting row leaves the earlier hit in place.
    std::optional<int> found;
    for (const int a : IndexedRows(index.AddressesOfModel, ModelID)) {
        const int list = FTables->ModelAddress[std::size_t(a)].DevTypeListID;
        for (const int i : IndexedRows(index.DevTypeOfList, TDeviceDatabaseIndex::Pair(list, DeviceTypeID))) {
            if (const TDevTypeListRow &entry = FTables->DevTypeLists[std::size_t(i)]; InMarket(entry.Market)) {
                found = entry.PanelModelID;
                // Leaves only the inner loop: within one address the first row of the market
                // counts, and the search goes on with the next address.
                break;
            }
        }
    }
    return found;
}

std::optional<QString> TDefaultDevices::GetPropertyTypeName(int PropertyTypeID) const
{
    // The name is handed out as a copy, so MarkListedProperty can replace its spaces without
    // changing the table.
    if (const TPropertyTypeRow *row = IndexedRow(FTables->Index.PropertyType, PropertyTypeID, FTables->PropertyTypes))
        return row->Name;
    return std::nullopt;
}

} // namespace qorv
