// The device database over the built-in tables and over small broken ones.
#include "DeviceDatabaseFixture.h"

#include "documents/XmlDocument.h"
#include "foundation/Exception.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>

namespace qorv::test {
namespace {

// A new device as the panel creates one.
std::unique_ptr<TPropDevice> NewDevice(const TDefaultDevices &database, TDeviceModel model)
{
    // The caller owns the copy. The tests assert that it is not null before they use it.
    return database.CopyPrototype(Ord(model));
}

// The captions of the values a property offers.
QStringList Offered(TPropDevice &device, const QString &name)
{
    // Walks the enumeration in its declared order and leaves out the values excluded for this
    // device, so the count is what a user could choose from. The property must exist and be an
    // enumeration.
    QStringList captions;
    const TEnumInfo *values = device.FindProperty(name)->Enum;
    for (int i = 0; i < values->Count(); ++i)
        if (!device.IsEnumValueExcluded(name, values->Name(i)))
            captions.append(device.GetEnumCaption(name, values->Name(i)));
    return captions;
}

// Translates the current value to its caption, so tests can compare with what is displayed and not
// with the enumeration's own names.
QString Shown(TPropDevice &device, const QString &name)
{
    return device.GetEnumCaption(name, device.GetPropText(name));
}

TEST(DefaultDevices, TheEditionChoosesTheFamilysPrototypes)
{
    {
        // The block ends the first database before the one for edition 3 is built.
        TBuiltinDatabase database(4);
        EXPECT_EQ(database.Database.PrototypeCount(), 44);
        EXPECT_EQ(database.Database.Family(), 2);
    }
    TBuiltinDatabase database(3);
    const TDefaultDevices &db = database.Database;
    EXPECT_EQ(db.PrototypeCount(), 24);
    for (const TModelRow &row : db.Models()) {
        // Rows with Brand 0 are in the table but must not lead to a prototype.
        if (row.Brand == 0) {
            EXPECT_EQ(db.FindPrototype(row.PanelModelID), nullptr) << row.PanelModelID;
        }
    }
    EXPECT_EQ(db.FindPrototype(0), nullptr);
    EXPECT_EQ(db.FindPrototype(Ord(TDeviceModel::Tarn_M72_OPT)), nullptr);
    EXPECT_EQ(db.FindPrototype(Ord(TDeviceModel::Wexo_21_NOT_USED)), nullptr);
    EXPECT_EQ(db.FindPrototype(Ord(TDeviceModel::Wexo_M01)), nullptr) << "a model of the other family";
    // No prototype is needed for this answer: the unknown model 200 counts as one address, and
    // Wexo_M43 gives 6 although edition 3 is loaded.
    EXPECT_EQ(db.GetNumberAddresses(200), 1);
    EXPECT_EQ(db.GetNumberAddresses(Ord(TDeviceModel::Wexo_M43)), 6);
}

TEST(DefaultDevices, ANewDeviceTakesItsModelsDefaults)
{
    TBuiltinDatabase database(4);
    const auto m01 = NewDevice(database.Database, TDeviceModel::Wexo_M01);
    ASSERT_TRUE(m01);
    EXPECT_EQ(Ord(m01->Device_Type()), 4);
    EXPECT_EQ(Shown(*m01, "Sensitivity"), "Least");
    EXPECT_EQ(Offered(*m01, "Sensitivity").size(), 5);
    EXPECT_EQ(Shown(*m01, "Pre_Alarm"), "None");
    EXPECT_EQ(Offered(*m01, "Pre_Alarm").size(), 9);
    EXPECT_EQ(Shown(*m01, "Verification"), "N/A");
    EXPECT_EQ(Shown(*m01, "Base"), "Standard");
    EXPECT_EQ(Offered(*m01, "Base").size(), 4);
    // Visible and read-only are separate marks: the address is shown but cannot be edited.
    EXPECT_FALSE(m01->IsHidden("Device_Address"));
    EXPECT_TRUE(m01->IsReadOnly("Device_Address"));
    EXPECT_EQ(m01->GetEnumCaption("Model", "Wexo_M01"), "M01");

    const auto m05 = NewDevice(database.Database, TDeviceModel::Wexo_M05);
    ASSERT_TRUE(m05);
    EXPECT_EQ(Shown(*m05, "Sensitivity"), "N/A");
    EXPECT_EQ(Shown(*m05, "Base"), "Relay");

    const auto m22 = NewDevice(database.Database, TDeviceModel::Wexo_M22);
    ASSERT_TRUE(m22);
    // The base addresses are set first because the sub-device's address follows from them:
    // sub-device 2 of a module at 20 gets 20 + 2 - 1 = 21.
    m22->SetStart_Address(20);
    m22->SetDevice_Address(20);
    const std::unique_ptr<TPropModule> second = database.Database.CreateSubDevice(*m22, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Device_Address(), 21);
    EXPECT_EQ(Ord(second->Device_Type()), 15);
    // Collects the ordinals of the device types that the sub-device still offers. Of the whole
    // enumeration only 15 and 16 may remain.
    QStringList offered;
    const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
    for (int i = 0; i < types.Count(); ++i)
        if (!second->IsEnumValueExcluded("Device_Type", types.Name(i)))
            offered.append(QString::number(i));
    EXPECT_EQ(offered, QStringList({"15", "16"}));
    EXPECT_TRUE(second->IsReadOnly("Serial_Number"));
    // There is no third sub-device, and asking for one gives null rather than an error.
    EXPECT_EQ(database.Database.CreateSubDevice(*m22, 3), nullptr);
}

TEST(DefaultDevices, VariantsAndMatchKeysFollowTheDeviceTypeAndMarket)
{
    TBuiltinDatabase database(3);
    TDefaultDevices &db = database.Database;
    // Each row holds a device type, the variant expected in market 0 and the one expected in
    // market 2. Only types 11 and 16 differ between the two: 61 in market 0 and 59 in market 2.
    const struct { int type, us, elsewhere; } variants[] = {
        {4, 59, 59},  {7, 59, 59},  {9, 59, 59},  {12, 59, 59}, {13, 59, 59}, {22, 59, 59}, {10, 61, 61},
        {15, 61, 61}, {17, 61, 61}, {18, 61, 61}, {21, 61, 61}, {80, 61, 61}, {11, 61, 59}, {16, 61, 59},
    };
    for (const auto &v : variants) {
        db.CurrentMarket = 0;
        // When the tables name no variant the result is empty, and value_or then keeps the model
        // itself, 59.
        EXPECT_EQ(db.FindPanelModelID(59, v.type).value_or(59), v.us) << v.type;
        db.CurrentMarket = 2;
        EXPECT_EQ(db.FindPanelModelID(59, v.type).value_or(59), v.elsewhere) << v.type;
    }
    // The loop above ends with market 2 selected, so the market is put back before the device is
    // made.
    db.CurrentMarket = 0;
    const auto m59 = NewDevice(db, TDeviceModel::Tarn_M59_ALM);
    ASSERT_TRUE(m59);
    m59->SetDevice_Type(TDeviceTypes::dtSmoke);
    db.ApplyDefaults(*m59, 1);
    EXPECT_EQ(m59->PanelModelID(), 59);

    TBuiltinDatabase wexo(4);
    const auto m41 = NewDevice(wexo.Database, TDeviceModel::Wexo_M41);
    ASSERT_TRUE(m41);
    // One model has two keys, chosen by the device type: for the types listed here it is 1041 or
    // 2041.
    const struct { TDeviceTypes type; int key; } keys[] = {
        {TDeviceTypes::dtSmoke, 1041},        {TDeviceTypes::dtAlarm, 1041},
        {TDeviceTypes::dt2Wire_Alarm, 2041},  {TDeviceTypes::dtAlarm_Class_A, 2041},
        {TDeviceTypes::dtSupervised_Output, 2041}, {TDeviceTypes::dtUnlatchOutputs, 2041},
    };
    for (const auto &k : keys) {
        m41->SetDevice_Type(k.type);
        EXPECT_EQ(wexo.Database.FindMatchKey(*m41), k.key) << EnumName(k.type).toStdString();
    }
}

TEST(DefaultDevices, TheSensorSeriesSwitchReloadsTheModels)
{
    // The switch is a global. The rollback sets it to false now and restores the old value on
    // leaving the test, also when an ASSERT ends it early. It must come before the database, which
    // is loaded under this setting.
    const QScopedValueRollback lutre(UseLutreSensors, false);
    TBuiltinDatabase database(5);
    TDefaultDevices &db = database.Database;

    TDefaultDevices::TModelList modules;
    db.ListModuleModels(modules);
    EXPECT_TRUE(std::ranges::any_of(modules, [](const auto &entry) { return entry.first == "P87"; }));

    // Setting the switch does not rebuild the prototypes; that takes the LoadDatabase call after
    // it.
    UseLutreSensors = true;
    db.LoadDatabase();
    const struct { int model; const char *caption; } captions[] = {{2, "L02"}, {4, "L04"}, {6, "L06"}, {7, "L07"}};
    for (const auto &c : captions) {
        TPropDevice *prototype = db.FindPrototype(c.model);
        ASSERT_TRUE(prototype) << c.model;
        EXPECT_EQ(prototype->GetEnumCaption("Model", EnumName(prototype->Model())), c.caption);
    }
    // These models have no prototype once the sensor series is switched.
    for (int model : {1, 3, 43, 71, 80, 82, 83, 84})
        EXPECT_EQ(db.FindPrototype(model), nullptr) << model;
    EXPECT_EQ(&db.CurrentModels(), &db.Tables().LutreModels);
    EXPECT_EQ(db.StandardModels().size(), 71u) << "the standard table stays loaded";
    UseLutreSensors = false;
    // CurrentModels follows the switch at once, while Models keeps the table of the last load.
    // Code that mixes the two between a switch and a reload would see different tables.
    EXPECT_EQ(&db.CurrentModels(), &db.StandardModels());
    EXPECT_EQ(&db.Models(), &db.Tables().LutreModels) << "until the next load";
}

// A copy of the built-in tables in which one file is replaced.
struct TBrokenTables
{
    // Copies all tables into a "devicedb" subfolder and then overwrites one of them, so a load
    // fails on that table alone. The folder is deleted with this object, which therefore has to
    // outlive any load from it.
    TBrokenTables(const QString &fileName, const QByteArray &contents)
    {
        QDir(Folder.path()).mkdir("devicedb");
        for (const QString &name : QDir(BuiltinTablesFolder).entryList(QDir::Files))
            QFile::copy(BuiltinTablesFolder + "/" + name, Folder.filePath("devicedb/" + name));
        QFile file(Folder.filePath("devicedb/" + fileName));
        // If the file could not be opened, the good table would stay in place, the load would
        // succeed and the test would stop at its FAIL line.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(contents);
    }
    QTemporaryDir Folder;
};

TEST(DefaultDevices, AFailedLoadKeepsThePreviousTablesAndPrototypes)
{
    TBuiltinDatabase database(4);
    TDefaultDevices &db = database.Database;
    TPropDevice *before = db.FindPrototype(1);
    ASSERT_TRUE(before);

    // The text breaks off inside a tag, so it is not well-formed XML.
    TBrokenTables broken("tblPropertyValues.XML", "<?xml version=\"1.0\"?><PropertyValues><PropertyValue");
    TTovraFiles files(broken.Folder.path());
    // Both globals must point to the broken folder during the load. The order of declaration
    // matters: the catalogue pointer is restored before files is destroyed, so it is not left
    // dangling.
    const QScopedValueRollback builtin(BuiltinFolder, broken.Folder.path() + u'/');
    const QScopedValueRollback catalogue(TovraFiles, &files);
    try {
        db.LoadDatabase();
        FAIL() << "a truncated table loaded";
    } catch (const Exception &error) {
        // The message must name the table that failed, so that a user can tell which file to
        // repair.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("tblPropertyValues.XML")) << error.what();
    }
    // Compares pointers: the prototype handed out before the failed load must still be the one in
    // use.
    EXPECT_EQ(db.FindPrototype(1), before);
    EXPECT_EQ(db.PrototypeCount(), 44);
}

// The built-in tables with rows added before the closing tag of some files.
struct TExtendedTables
{
    // Each addition pairs a table's file name with the rows to add to it. The table must already
    // exist among the copied files.
    TExtendedTables(std::initializer_list<std::pair<const char *, QByteArray>> additions)
    {
        QDir(Folder.path()).mkdir("devicedb");
        for (const QString &name : QDir(BuiltinTablesFolder).entryList(QDir::Files))
            QFile::copy(BuiltinTablesFolder + "/" + name, Folder.filePath("devicedb/" + name));
        for (const auto &[name, rows] : additions) {
            QFile file(Folder.filePath(QStringLiteral("devicedb/") + name));
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray text = file.readAll();
            // The last "</" starts the closing tag of the root, so the new rows become the last
            // ones in document order. The test of duplicate keys relies on this, because there the
            // first row has to win.
            const qsizetype end = text.lastIndexOf("</");
            text.insert(end, rows);
            // Empties the file, which also takes the position back to the start, so the longer
            // text replaces the old one instead of following it.
            file.resize(0);
            file.write(text);
        }
    }
    QTemporaryDir Folder;
};

// The added rows are linked by their numbers. Model 72 at address 1 names device type list 72 and
// default type 44. In that list type 44 leads to variant 72 and type 17 to variant 75, in every
// market. The variant then selects the model row (hardware type 7 or 9) and the property row
// (personality 3 or 8, output or input).
TEST(DefaultDevices, AnInterfaceModuleBecomesTheVariantOfItsDeviceType)
{
    // The built-in tables hold no rows for the interface modules; these give model 72 an output
    // type (variant 72) and an input type (variant 75).
    TExtendedTables tables({
        {"tblModels.XML",
         "<Model ModelID=\"72\" PanelModelID=\"72\" SlideSwitch=\"0\" Brand=\"1\" Name=\"M72\" Detector=\"0\" "
         "NumberAddresses=\"1\" FamilyType=\"30\" HardwareType=\"7\" ModelName=\"Tarn_M72_OPT_MODEL\" />\n"
         "<Model ModelID=\"72\" PanelModelID=\"75\" SlideSwitch=\"1\" Brand=\"1\" Name=\"M72\" Detector=\"0\" "
         "NumberAddresses=\"1\" FamilyType=\"30\" HardwareType=\"9\" ModelName=\"Tarn_M72_IPT_MODEL\" />\n"},
        {"tblModelAddress.XML",
         "<Model ModelID=\"72\" Address=\"1\" DevTypeListID=\"72\" DependentAddress=\"0\" DefaultDeviceTypeID=\"44\" />\n"},
        {"tblDeviceTypeLists.XML",
         "<DevTypeList DevTypeListID=\"72\" DeviceTypeID=\"44\" Market=\"3\" MatchKeyID=\"0\" PanelModelID=\"72\" />\n"
         "<DevTypeList DevTypeListID=\"72\" DeviceTypeID=\"17\" Market=\"3\" MatchKeyID=\"0\" PanelModelID=\"75\" />\n"},
        {"tblModelProperties.XML",
         "<ModelProperty PanelModelID=\"72\" DeviceTypeID=\"44\" PropertyListID=\"0\" OutputInput=\"0\" Personality=\"3\" "
         "ActiveType=\"0\" Active2Type=\"0\" Active3Type=\"0\" TroubleType=\"0\" ModTimer=\"0\" AltActiveType=\"0\" "
         "AltActive3Type=\"0\" AltPersonality=\"0\" />\n"
         "<ModelProperty PanelModelID=\"72\" DeviceTypeID=\"17\" PropertyListID=\"0\" OutputInput=\"1\" Personality=\"8\" "
         "ActiveType=\"0\" Active2Type=\"0\" Active3Type=\"0\" TroubleType=\"0\" ModTimer=\"0\" AltActiveType=\"0\" "
         "AltActive3Type=\"0\" AltPersonality=\"0\" />\n"},
    });
    TBuiltinDatabase database(3, tables.Folder.path());
    const auto module = NewDevice(database.Database, TDeviceModel::Tarn_M72_OPT);
    ASSERT_TRUE(module);
    // A new module starts with its default type 44 and so as variant 72: hardware type 7, and an
    // output because OutputInput is 0.
    EXPECT_EQ(module->Model(), TDeviceModel::Tarn_M72_OPT);
    EXPECT_EQ(module->Hardware_Type(), 7);
    EXPECT_TRUE(module->Is_output());

    // After the type is changed, ApplyDefaults turns the same object into the other variant.
    // Model, hardware type, personality and direction must all change together; the last check
    // makes sure that the old output mark is cleared.
    module->SetDevice_Type(TDeviceTypes::dtMonitor);
    database.Database.ApplyDefaults(*module, 1);
    EXPECT_EQ(module->Model(), TDeviceModel::Tarn_M72_IPT);
    EXPECT_EQ(module->PanelModelID(), 75);
    EXPECT_EQ(module->Hardware_Type(), 9);
    EXPECT_EQ(module->Personality(), 8);
    EXPECT_TRUE(module->IsInput());
    EXPECT_FALSE(module->Is_output());
}

TEST(DeviceTables, BrokenFilesGiveClearErrors)
{
    QTemporaryDir folder;
    // Writes a small file and returns its full path. The file is closed on return, before a loader
    // opens it.
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    // Each case pairs a file with the loader for that kind of table and the words its error must
    // contain. They cover a missing file, a truncated one, a number with letters in it, an absent
    // attribute, which is reported as an empty text, and a root element of another table.
    const struct { QString file; std::function<void(const QString &)> load; const char *words; } cases[] = {
        {folder.filePath("missing.XML"), [](const QString &f) { LoadModels(f); }, "missing.XML"},
        {write("truncated.XML", "<?xml version=\"1.0\"?>\n<DeviceTypes>\n<DeviceType DeviceTypeID=\"0"),
         [](const QString &f) { LoadDeviceTypes(f); }, "truncated.XML"},
        {write("letters.XML", "<ModelAddress><Model ModelID=\"x1\" Address=\"1\" DevTypeListID=\"1\" "
                              "DependentAddress=\"0\" DefaultDeviceTypeID=\"4\"/></ModelAddress>"),
         [](const QString &f) { LoadModelAddress(f); }, "ModelID \"x1\" is not a valid integer value"},
        {write("absent.XML", "<PropertyTypes><PropertyType Name=\"Base\"/></PropertyTypes>"),
         [](const QString &f) { LoadPropertyTypes(f); }, "PropertyTypeID \"\" is not a valid integer value"},
        {write("root.XML", "<Models/>"), [](const QString &f) { LoadPropertyLists(f); }, "root.XML"},
    };
    for (const auto &c : cases) {
        try {
            c.load(c.file);
            // Does not end the test, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.file.toStdString() << " loaded";
        } catch (const Exception &error) {
            const QString text = QString::fromUtf8(error.what());
            EXPECT_TRUE(text.contains(c.words)) << text.toStdString();
            // Every message starts with the path of the file, whatever went wrong in it.
            EXPECT_TRUE(text.startsWith(c.file)) << text.toStdString();
        }
    }
}

TEST(DeviceTables, NumbersReadAsTheirTextsReadInAnyColumnOrder)
{
    QTemporaryDir folder;
    // Writes a table of one row with the given Address text and loads it. Each call overwrites the
    // same file, and the other columns keep the fixed values that are checked below.
    const auto load = [&](const QByteArray &address) {
        QFile file(folder.filePath("ModelAddress.XML"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The columns in reverse order: a row may name them in any order.
        file.write("<ModelAddress><Model DefaultDeviceTypeID=\"4\" DependentAddress=\"0\" DevTypeListID=\"9\" "
                   "Address=\"" + address + "\" ModelID=\"12\"/></ModelAddress>");
        // Must come before the load: until the file is closed, its text may still be in the write
        // buffer.
        file.close();
        return LoadModelAddress(file.fileName());
    };
    // Signs, leading zeros and surrounding white space are accepted, up to both ends of the int
    // range. The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit
    // an int. The last literal is split in two, since the 7 would otherwise be read as part of the
    // hexadecimal escape.
    const struct { QByteArray text; int number; } numbers[] = {
        {"7", 7}, {"007", 7}, {" 7 ", 7}, {"+7", 7}, {"-7", -7}, {"123456789", 123456789},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"\xC2\xA0" "7", 7}, // a no-break space
    };
    for (const auto &c : numbers) {
        const TModelAddressTable rows = load(c.text);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Address, c.number) << c.text.toStdString();
        EXPECT_EQ(rows[0].ModelID, 12);
        EXPECT_EQ(rows[0].DevTypeListID, 9);
        EXPECT_EQ(rows[0].DefaultDeviceTypeID, 4);
    }
    // 2147483648 is one more than the largest int and must be refused, not wrapped to a negative
    // number. The others are trailing letters, a hexadecimal prefix, a space between digits and a
    // digit outside ASCII.
    for (const QByteArray text : {"2147483648", "7x", "0x7", "1 2", "\xD9\xA7" /* an Arabic-Indic seven */})
        EXPECT_THROW(load(text), Exception) << text.toStdString();
}

TEST(DeviceTables, TheBuiltInTablesReadInDocumentOrder)
{
    const TModels models = LoadModels(BuiltinTablesFolder + "/tblModels.XML");
    ASSERT_EQ(models.size(), 71u);
    EXPECT_EQ(models[0].ModelName, "ILLEGAL_MODEL");
    EXPECT_EQ(models[1].Name, "M01");
    const TModels lutre = LoadModels(BuiltinTablesFolder + "/tblModelsLutre.XML");
    EXPECT_EQ(lutre[1].Name, "L02");
    const TDeviceTypesTable types = LoadDeviceTypes(BuiltinTablesFolder + "/tblDeviceTypes.XML");
    // A device type's ID equals its position in the table for all of the first 147 rows, 0 to 146.
    // A row inserted or moved among them breaks this.
    for (int i = 0; i < 147; ++i)
        EXPECT_EQ(types[std::size_t(i)].DeviceTypeID, i);
}

TEST(DeviceTables, EachTableIsParsedOnceAndCheckedOnlyWhereItCanBeEdited)
{
    // Loads a whole database with the built-in folder set to Root and returns how many parses and
    // checks that took. The catalogue of files is the same for both calls, so only Root can make
    // the difference.
    const auto load = [](const QString &Root) {
        const QScopedValueRollback builtin(BuiltinFolder, Root);
        TTovraFiles files(BuiltinTablesRoot);
        const QScopedValueRollback catalogue(TovraFiles, &files);
        // The counters are static and already hold the work of earlier tests, so only the
        // difference to these starting values counts.
        const int parses = XmlDocument::ParseCount(), checks = XmlDocument::CheckCount();
        TDefaultDevices database;
        database.SetFamily(4);
        database.LoadDatabase();
        EXPECT_EQ(database.PrototypeCount(), 44);
        return std::pair(XmlDocument::ParseCount() - parses, XmlDocument::CheckCount() - checks);
    };
    // Built into the program, the nine tables are parsed once each (the check ran twice as many).
    EXPECT_EQ(load(QStringLiteral(":/data/")), std::pair(9, 0));
    // Files in a folder (an installed share folder) may have been edited: each is checked first.
    EXPECT_EQ(load(BuiltinTablesRoot + u'/'), std::pair(9, 9));
}

// The rows a scan of the tables in document order finds, as the lookups were first written.
struct TScan
{
    const TDeviceDatabaseTables &T;
    quint8 Market;
    // Rows marked 3 hold in every market; other rows hold in the market one below their mark. In
    // market 0 the marks 1 and 3 match, in market 1 the marks 2 and 3, and in market 2 only 3.
    bool InMarket(int market) const { return market == 3 || market == Market + 1; }
    const TModelPropertyRow *ModelProperty(int panelModel, int type) const
    {
        for (const TModelPropertyRow &row : T.ModelProperties)
            if (row.PanelModelID == panelModel && row.DeviceTypeID == type)
                return &row;
        return nullptr;
    }
    const TModelAddressRow *ModelAddress(int model, int address) const
    {
        for (const TModelAddressRow &row : T.ModelAddress)
            if (row.ModelID == model && row.Address == address)
                return &row;
        return nullptr;
    }
    // A model can have several addresses, each with its own type list. Within one list the first
    // matching entry wins because of the break, but the outer loop goes on, so a match at a later
    // address replaces an earlier one. The result is empty when no list has the type for this
    // market.
    std::optional<int> PanelModelID(int model, int type) const
    {
        std::optional<int> found;
        for (const TModelAddressRow &address : T.ModelAddress) {
            if (address.ModelID != model)
                continue;
            for (const TDevTypeListRow &entry : T.DevTypeLists)
                if (entry.DevTypeListID == address.DevTypeListID && entry.DeviceTypeID == type && InMarket(entry.Market)) {
                    found = entry.PanelModelID;
                    break;
                }
        }
        return found;
    }
    std::optional<QString> PropertyTypeName(int id) const
    {
        for (const TPropertyTypeRow &row : T.PropertyTypes)
            if (row.PropertyTypeID == id)
                return row.Name;
        return std::nullopt;
    }
};

TEST(DefaultDevices, LookupsFindTheRowsAScanInDocumentOrderFinds)
{
    // Keys given twice: the first row of a key wins, and a model's later address overrides the variant.
    TExtendedTables tables({
        {"tblModelProperties.XML",
         "<ModelProperty PanelModelID=\"1\" DeviceTypeID=\"4\" PropertyListID=\"9\" OutputInput=\"3\" Personality=\"99\" "
         "ActiveType=\"0\" Active2Type=\"0\" Active3Type=\"0\" TroubleType=\"0\" ModTimer=\"0\" AltActiveType=\"0\" "
         "AltActive3Type=\"0\" AltPersonality=\"0\" />\n"},
        {"tblModelAddress.XML",
         "<Model ModelID=\"1\" Address=\"1\" DevTypeListID=\"2\" DependentAddress=\"0\" DefaultDeviceTypeID=\"3\" />\n"
         "<Model ModelID=\"1\" Address=\"7\" DevTypeListID=\"2\" DependentAddress=\"0\" DefaultDeviceTypeID=\"3\" />\n"},
        {"tblPropertyTypes.XML", "<PropertyType PropertyTypeID=\"1\" Name=\"Second\" />\n"},
    });
    TBuiltinDatabase database(4, tables.Folder.path());
    TDefaultDevices &db = database.Database;
    const TDeviceDatabaseTables &t = db.Tables();
    // The sets start with keys such as -1 and 1000, so that lookups which should find nothing are
    // compared too. The loops below add each key that the tables use.
    std::set<int> models{-1, 0, 1000}, types{-1, 1000}, addresses{0, 9};
    for (const TModelAddressRow &row : t.ModelAddress) {
        models.insert(row.ModelID);
        addresses.insert(row.Address);
    }
    for (const TModelPropertyRow &row : t.ModelProperties) {
        models.insert(row.PanelModelID);
        types.insert(row.DeviceTypeID);
    }
    // Counts the variants found, so the check after the loops can tell real agreement from two
    // lookups that both find nothing.
    int found = 0;
    for (const quint8 market : {0, 1, 2}) {
        db.CurrentMarket = market;
        const TScan scan{t, market};
        for (const int model : models)
            for (const int type : types) {
                // These are pointers to rows, so both sides must find the very same row and not
                // just one with equal contents. This works because the scan reads the database's
                // own tables.
                ASSERT_EQ(db.FindModelProperty(model, type), scan.ModelProperty(model, type)) << model << " " << type;
                ASSERT_EQ(db.FindPanelModelID(model, type), scan.PanelModelID(model, type)) << model << " " << type;
                found += db.FindPanelModelID(model, type).has_value();
            }
    }
    // Address rows are not tied to a market, so one scan is enough here.
    const TScan scan{t, 0};
    for (const int model : models)
        for (const int address : addresses)
            ASSERT_EQ(db.FindModelAddress(model, address), scan.ModelAddress(model, address));
    for (int id = -1; id < 20; ++id)
        EXPECT_EQ(db.GetPropertyTypeName(id), scan.PropertyTypeName(id)) << id;
    EXPECT_GT(found, 100);
    // The added row for model 1 and type 4 has personality 99 but comes after the built-in one, so
    // the built-in 1 must be found. In the same way "Sensitivity" must win over the added
    // "Second".
    EXPECT_EQ(db.FindModelProperty(1, 4)->Personality, 1);
    EXPECT_EQ(db.GetPropertyTypeName(1), "Sensitivity");
}

// What an object shows of itself: its values, its rows in the inspector, and what the inspector and
// the editors read of each property.
QStringList Described(TPropBase &Object)
{
    // The result is plain text, so two objects are compared with one EXPECT_EQ, and a difference
    // names the property. The rows shown come first, in their order; after them come all published
    // properties, including the hidden ones.
    QStringList lines;
    for (int i = 0; i < Object.GetPropertyCount(); ++i)
        lines << "shown " + Object.GetPropertyName(i);
    QStringList names;
    Object.ListPublishedProperties(names);
    for (const QString &name : names) {
        // The value is joined with + and not passed through arg(), so a percent sign in it is not
        // taken for a place marker.
        QString line = name + "=" + Object.GetPropText(name);
        line += QStringLiteral(" hidden %1 read-only %2 %3 sorted %4 secret %5 %6 editor %7 length %8 %9")
                    .arg(Object.IsHidden(name))
                    .arg(Object.IsReadOnly(name))
                    .arg(Object.IsAlwaysReadOnly(name))
                    .arg(Object.IsEnumSorted(name))
                    .arg(Object.IsSecret(name))
                    .arg(Object.IsTypedUnseen(name))
                    .arg(Object.GetEditorKind(name))
                    .arg(Object.GetMaxLength(name, -1))
                    .arg(Object.GetMinLength(name));
        line += QStringLiteral(" range %1 %2 digits %3 caption %4")
                    .arg(Object.GetMinValue(name))
                    .arg(Object.GetMaxValue(name))
                    .arg(Object.IsDigitsOnly(name))
                    .arg(Object.GetPropCaption(name));
        for (int code = 0; code < 4; ++code)
            line += " error " + Object.GetErrorText(name, code);
        // Properties that are not enumerations have no Enum. For the others, excluded values are
        // listed too, with their mark and caption.
        if (const TEnumInfo *values = Object.FindProperty(name)->Enum)
            for (int v = 0; v < values->Count(); ++v)
                line += QStringLiteral(" %1 %2 %3")
                            .arg(values->Name(v))
                            .arg(Object.IsEnumValueExcluded(name, values->Name(v)))
                            .arg(Object.GetEnumCaption(name, values->Name(v)));
        lines << line;
    }
    return lines;
}

QStringList DescribedDevice(TPropDevice &Device)
{
    QStringList lines = Described(Device);
// The included file invokes this macro with a Kind and a Name, and each use becomes one
// "Name=value" line. A field added to that list is compared here with no change to this function.
#define QORV_DEVICE_FIELD(Kind, Name) lines << #Name "=" + device_field::Kind::Text(Device.Name());
#include "panels/DeviceFields.def"
#undef QORV_DEVICE_FIELD
    lines << QStringLiteral("input %1 loop %2 detector %3 module %4 option %5")
                 .arg(Device.IsInput())
                 .arg(Device.LoopNumber())
                 .arg(Device.IsDetector())
                 .arg(Device.IsModule())
                 .arg(Device.OptionByte);
    // Rows are counted from 1 up to and including the count. Reading a row here also makes it
    // exist, in case the device had not built its rows yet.
    for (int i = 1; i <= Device.GetNotificationCount(); ++i) {
        TPropNotification &row = Device.GetNotification(i);
        lines << Described(row);
        lines << QStringLiteral("row %1 %2 %3 warnings %4%5%6%7")
                     .arg(row.LoopNumber)
                     .arg(row.OwnerIndex)
                     .arg(row.RowIndex)
                     .arg(row.GetWarning(1))
                     .arg(row.GetWarning(2))
                     .arg(row.GetWarning(3))
                     .arg(row.GetWarning(4));
    }
    return lines;
}

TEST(DefaultDevices, ACopiedPrototypeIsTheDeviceThatAssigningThePrototypeMade)
{
    for (const quint8 edition : {3, 4}) {
        TBuiltinDatabase database(edition);
        TDefaultDevices::TModelList models;
        database.Database.ListDetectorModels(models);
        database.Database.ListModuleModels(models);
        // Both calls add to the same list, and together they must give every prototype, so none is
        // left out of the comparison.
        ASSERT_EQ(models.size(), database.Database.PrototypeCount());
        for (const auto &[caption, prototype] : models) {
            // Taken before any copying, so the last check can show that changes to the copy did
            // not reach the prototype.
            const QStringList before = DescribedDevice(*prototype);
            // A device made whole by its constructor, then given the prototype's values and marks.
            std::unique_ptr<TPropDevice> assigned;
            // The class has to match the prototype's, since detectors and modules are different
            // types.
            if (prototype->IsDetector())
                assigned = std::make_unique<TPropDetector>();
            else
                assigned = std::make_unique<TPropModule>();
            assigned->AssignFrom(*prototype);
            const std::unique_ptr<TPropDevice> copy = database.Database.CopyPrototype(Ord(prototype->Model()));
            ASSERT_TRUE(copy);
            EXPECT_EQ(DescribedDevice(*copy), DescribedDevice(*assigned)) << caption.toStdString();
            // Each keeps its own: a change to the copy is not the prototype's.
            copy->SetPropertyVisible("Serial_Number", !copy->IsHidden("Serial_Number"));
            copy->GetNotification(1).SetCID("999");
            EXPECT_EQ(DescribedDevice(*prototype), before) << caption.toStdString();
        }
    }
}

// A copy's rows are made when first asked for: as the prototype's rows stood when the copy was made,
// placed and bound as the rows of a device made whole at once would be.
TEST(DefaultDevices, ACopysRowsAreThePrototypesRowsAsTheyStoodWhenCopied)
{
    TBuiltinDatabase database(4);
    TPropDevice &prototype = *database.Database.FindPrototype(Ord(TDeviceModel::Wexo_M01));
    const QString cid = prototype.GetNotification(2).CID();
    const std::unique_ptr<TPropDevice> before = database.Database.CopyPrototype(Ord(TDeviceModel::Wexo_M01));
    ASSERT_TRUE(before);
    // The prototype is changed between the two copies and restored after the second, so that it is
    // left as it was found. Neither copy has been asked for a row yet.
    prototype.GetNotification(2).SetCID("777");
    const std::unique_ptr<TPropDevice> after = database.Database.CopyPrototype(Ord(TDeviceModel::Wexo_M01));
    prototype.GetNotification(2).SetCID(cid);
    ASSERT_EQ(before->GetNotificationCount(), 8);
    // By now the prototype has its old CID back. The second copy still has to show "777", so rows
    // built late must come from the state at the time of copying and not from the prototype as it
    // is now.
    EXPECT_EQ(before->GetNotification(2).CID(), cid);
    EXPECT_EQ(after->GetNotification(2).CID(), "777");

    // Placed, bound and moved before any row is made; then made.
    const std::unique_ptr<TPropDevice> device = database.Database.CopyPrototype(Ord(TDeviceModel::Wexo_M01));
    device->SetLoopNumber(2);
    device->SetDevice_Address(31);
    QStringList asked;
    // Notes which row asked for which property and leaves the value alone. The cast holds because
    // these getters are bound to rows only.
    device->BindRowGetters([&](TPropBase *Sender, const QString &Name, QString &) {
        asked << QStringLiteral("%1 %2").arg(static_cast<TPropNotification *>(Sender)->RowIndex).arg(Name);
    });
    device->BindRowSetters([](TPropBase *, const QString &, const QString &) { return true; });
    // Comes after SetDevice_Address, and the rows must take 40 from here as their OwnerIndex, not
    // the device's 31.
    device->SetRowsAddress(40);
    ASSERT_EQ(device->GetNotificationCount(), 8);
    for (int i = 1; i <= 8; ++i) {
        TPropNotification &row = device->GetNotification(i);
        EXPECT_EQ(row.LoopNumber, 2);
        EXPECT_EQ(row.OwnerIndex, 40);
        EXPECT_EQ(row.RowIndex, i);
        EXPECT_TRUE(row.OnChange);
    }
    // Reads one property of one row. The list then holds exactly one entry, so making the eight
    // rows and reading their plain fields must not have called the getter.
    device->GetNotification(8).CID();
    EXPECT_EQ(asked, QStringList{"8 CID"});
}

// How a device type's property list was applied before its value sets were kept: each value of a set
// included and captioned one after the other.
void ApplyValueByValue(const TDefaultDevices &Database, TPropDevice &Device, bool SetDefaults)
{
    const int variant = Device.PanelModelID();
    const int type = Ord(Device.Device_Type());
    const TDeviceDatabaseTables &tables = Database.Tables();
    // A type without a property list skips the whole loop, and only its input and output marks are
    // set at the end.
    if (const std::optional<int> list = Database.GetPropertyListID(variant, type))
        for (const TPropertyListRow &entry : tables.PropertyLists) {
            if (entry.PropertyListID != *list)
                continue;
            std::optional<QString> name = Database.GetPropertyTypeName(entry.PropertyTypeID);
            if (!name)
                continue;
            // The tables write property names with spaces and the classes with underscores, so
            // "Pre Alarm" would be looked up as "Pre_Alarm". Names that the device does not have
            // are skipped.
            name->replace(u' ', u'_');
            const TPropInfo *info = Device.FindProperty(*name);
            if (!info)
                continue;
            // Everything is excluded first, so only the values of this entry's set are offered
            // afterwards. Without it, values from a list applied earlier would remain.
            Device.ExcludeAllEnumValues(*name);
            Device.SetPropertyVisible(*name, true);
            // Turns a table index into the value's name. It is empty for a property that is no
            // enumeration and for an index outside its range, and such entries are passed over.
            const auto valueName = [&](int Ordinal) -> std::optional<QString> {
                if (!info->Enum || Ordinal < 0 || Ordinal >= info->Enum->Count())
                    return std::nullopt;
                return info->Enum->Name(Ordinal);
            };
            for (const TPropertyValueRow &value : tables.PropertyValues)
                if (value.PropertyTypeID == entry.PropertyTypeID && value.PropertySetID == entry.PropertySetID)
                    if (const std::optional<QString> text = valueName(value.Index)) {
                        Device.IncludeEnumValue(*name, *text);
                        Device.SetEnumCaption(*name, *text, value.Name);
                    }
            // Comes after the values are included, so the default is set on the finished set.
            // Without SetDefaults the device keeps its current value, even if the new set does not
            // offer it.
            if (SetDefaults)
                if (const std::optional<QString> text = valueName(entry.DefaultIndex))
                    Device.SetPropText(*name, *text);
        }
    if (const TModelPropertyRow *row = Database.FindModelProperty(variant, type)) {
        // OutputInput 0 marks an output, 1 an input and 3 both; any other number clears both
        // marks.
        Device.SetIsInput(row->OutputInput == 1 || row->OutputInput == 3);
        Device.SetIs_output(row->OutputInput == 0 || row->OutputInput == 3);
    }
}

// Every property list of a device type, applied to a fresh copy and then again
// over another type's list (captions already there), with and without the defaults.
TEST(DefaultDevices, ADeviceTypesValueSetsAreTheValuesAppliedOneByOne)
{
    TBuiltinDatabase database(4);
    TDefaultDevices &db = database.Database;
    TDefaultDevices::TModelList models;
    db.ListDetectorModels(models);
    db.ListModuleModels(models);
    const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
    // Each list once for each class of device: the prototypes share most of them.
    std::set<std::pair<bool, int>> seen;
    int compared = 0;
    for (const auto &[caption, prototype] : models) {
        std::vector<TDeviceTypes> listed;
        // insert reports true only the first time a pair of device class and list is seen, so a
        // list shared by many prototypes is tested once for detectors and once for modules.
        for (int t = 0; t < types.Count(); ++t)
            if (const std::optional<int> list = db.GetPropertyListID(prototype->PanelModelID(), t);
                list && seen.insert({prototype->IsDetector(), *list}).second)
                listed.push_back(TDeviceTypes(t));
        for (std::size_t i = 0; i < listed.size(); ++i)
            for (const bool defaults : {false, true}) {
                SCOPED_TRACE(caption.toStdString() + " " + EnumName(listed[i]).toStdString() + (defaults ? " defaults" : ""));
                const std::unique_ptr<TPropDevice> applied = db.CopyPrototype(Ord(prototype->Model()));
                const std::unique_ptr<TPropDevice> expected = db.CopyPrototype(Ord(prototype->Model()));
                // Applies the type's own list and then that of the next type, with the last one
                // wrapping round to the first. If a prototype adds only one type, that type is
                // applied twice.
                for (const TDeviceTypes type : {listed[i], listed[(i + 1) % listed.size()]}) {
                    applied->SetDevice_Type(type);
                    expected->SetDevice_Type(type);
                    db.ApplyDeviceTypeDefaults(*applied, defaults);
                    ApplyValueByValue(db, *expected, defaults);
                }
                ASSERT_EQ(DescribedDevice(*applied), DescribedDevice(*expected));
                ++compared;
            }
    }
    // Guards against a loop that compared nothing, which would otherwise pass.
    EXPECT_GT(compared, 10);
}

// A loading panel's devices apply their lists one after another from marks they share, and take the
// marks another device made of the same list from the same marks. Each must end as if it had applied
// its list alone: from its prototype's marks, or from marks of its own that it shares with devices
// given the same (here: every row hidden).
TEST(DefaultDevices, DevicesApplyingTheirListsFromSharedMarksEachEndAsIfAlone)
{
    TBuiltinDatabase database(4);
    TDefaultDevices &db = database.Database;
    TDefaultDevices::TModelList models;
    db.ListDetectorModels(models);
    db.ListModuleModels(models);
    // Made once for the whole test, so each hidden device passes the same pointer and counts as
    // starting from the same marks.
    const auto bare = std::make_shared<const int>(0);
    int compared = 0;
    // The second round finds every answer made in the first.
    for (int round = 0; round < 2; ++round)
        for (const auto &[caption, prototype] : models)
            for (const bool hidden : {false, true}) {
                SCOPED_TRACE(caption.toStdString() + (hidden ? " hidden" : "") + " round " + std::to_string(round));
                const std::unique_ptr<TPropDevice> applied = db.CopyPrototype(Ord(prototype->Model()));
                const std::unique_ptr<TPropDevice> expected = db.CopyPrototype(Ord(prototype->Model()));
                if (hidden) {
                    // The applied device hides its rows through ChangeMarks under the shared key,
                    // while the expected one hides them directly. Both start with the same marks,
                    // but only the first can take an answer kept from another device.
                    applied->ChangeMarks(bare, [&applied] { applied->HideAllProperties(); });
                    expected->HideAllProperties();
                }
                db.ApplyDeviceTypeDefaults(*applied, false);
                ApplyValueByValue(db, *expected, false);
                ASSERT_EQ(DescribedDevice(*applied), DescribedDevice(*expected));
                ++compared;
            }
    // The full run makes far more comparisons: 44 prototypes, each plain and hidden, in two
    // rounds, give 176.
    EXPECT_GT(compared, 40);
}

} // namespace
} // namespace qorv::test
