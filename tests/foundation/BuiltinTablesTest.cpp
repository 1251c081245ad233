// The nine built-in device database tables: their text form, their row counts, and the rules by which
// the condensed tables were expanded.
#include <gtest/gtest.h>

#include "BuiltinTablesTest.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace qorv::test;

namespace {

// What one device table must look like. The row element need not follow from the root: the rows of
// ModelAddress are called Model.
struct TableShape {
    const char *file;
    const char *root;
    const char *row;
    QStringList columns;
    size_t rows;
    // The blanks before each row; tblPropertyValues.XML has none, which is why this is kept per
    // table.
    QByteArray indent;
};

const std::vector<TableShape> &Tables()
{
    // Shared by both model tables, which must have the same columns in the same order. It stands
    // before the table list because that list copies it while being built.
    static const QStringList modelColumns{"ModelID", "PanelModelID", "SlideSwitch", "Brand", "Name",
                                          "Detector", "NumberAddresses", "FamilyType", "HardwareType",
                                          "ModelName"};
    static const std::vector<TableShape> tables{
        {"tblModels.XML", "Models", "Model", modelColumns, 71, "  "},
        {"tblModelsLutre.XML", "Models", "Model", modelColumns, 63, "  "},
        {"tblDeviceTypes.XML", "DeviceTypes", "DeviceType", {"DeviceTypeID", "DeviceType", "UserDeviceType"},
         149, "  "},
        {"tblDeviceTypeLists.XML", "DevTypeLists", "DevTypeList",
         {"DevTypeListID", "DeviceTypeID", "Market", "MatchKeyID", "PanelModelID"}, 384, "  "},
        {"tblModelAddress.XML", "ModelAddress", "Model",
         {"ModelID", "Address", "DevTypeListID", "DependentAddress", "DefaultDeviceTypeID"}, 77, "  "},
        {"tblModelProperties.XML", "ModelProperties", "ModelProperty",
         {"PanelModelID", "DeviceTypeID", "PropertyListID", "OutputInput", "Personality", "ActiveType",
          "Active2Type", "Active3Type", "TroubleType", "ModTimer", "AltActiveType", "AltActive3Type",
          "AltPersonality"},
         378, "  "},
        {"tblPropertyLists.XML", "PropertyLists", "PropertyList",
         {"PropertyListID", "PropertyTypeID", "PropertySetID", "DefaultIndex"}, 82, "  "},
        {"tblPropertyTypes.XML", "PropertyTypes", "PropertyType", {"PropertyTypeID", "Name"}, 9, "  "},
        {"tblPropertyValues.XML", "PropertyValues", "PropertyValue",
         {"PropertyTypeID", "PropertySetID", "Index", "Name", "Value"}, 49, ""},
    };
    return tables;
}

std::vector<XmlRow> DeviceDbRows(const char *file)
{
    return ReadTable(BuiltinDataText(QStringLiteral("devicedb/") + file)).rows;
}

// Both ends are included, so Span(17, 22) holds six numbers. If from is greater than to, the set
// is empty.
std::set<int> Span(int from, int to)
{
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

// Builds the union of the parts; a number that occurs in several of them is kept once.
std::set<int> Join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> s;
    for (const auto &p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

bool In(const std::set<int> &s, int v)
{
    return s.count(v) != 0;
}

} // namespace

TEST(BuiltinDeviceTables, KeepTheirTextFormAndRowCounts)
{
    for (const auto &t : Tables()) {
        SCOPED_TRACE(t.file);
        const QByteArray text = BuiltinDataText(QStringLiteral("devicedb/") + t.file);
        ASSERT_FALSE(text.isEmpty());
        const QList<QByteArray> lines = ExpectTableText(text, t.root, t.rows);
        // Skips the declaration, the opening root tag and the closing tag. Rows here end with a
        // blank before the slash, unlike those of the lookup tables.
        for (qsizetype i = 2; i < lines.size() - 1; ++i) {
            EXPECT_TRUE(lines[i].startsWith(t.indent + "<" + t.row + " ")) << lines[i].constData();
            EXPECT_TRUE(lines[i].endsWith(" />")) << lines[i].constData();
        }

        const XmlTable table = ReadTable(text);
        EXPECT_TRUE(table.error.isEmpty()) << table.error.toStdString();
        EXPECT_EQ(table.root, t.root);
        ASSERT_EQ(table.rows.size(), t.rows);
        for (const auto &row : table.rows) {
            EXPECT_EQ(row.element, t.row);
            // Compares ordered lists, so a missing, extra or moved column fails even if all values
            // are right.
            EXPECT_EQ(row.names(), t.columns);
        }
    }
}

TEST(BuiltinDeviceTables, ModelsTableOffersEachFamilyItsRows)
{
    const auto models = DeviceDbRows("tblModels.XML");
    ASSERT_EQ(models.size(), 71u);
    EXPECT_EQ(models[0].text("Name"), "Illegal Model");
    EXPECT_EQ(models[0].text("ModelName"), "ILLEGAL_MODEL");
    std::map<int, int> byBrand;
    std::set<int> panelModels;
    int noHardwareType = 0;
    // Starts at 1 because row 0 is the "Illegal Model" placeholder, which would distort the
    // counts. The other 70 rows split by brand into 44, 24 and 2.
    for (size_t i = 1; i < models.size(); ++i) {
        ++byBrand[models[i].number("Brand")];
        // insert() reports false for a number already present, so this proves PanelModelID unique
        // among these rows. ModelID is not: several panel models may share one, as 49 and 50 do.
        EXPECT_TRUE(panelModels.insert(models[i].number("PanelModelID")).second);
        if (models[i].number("HardwareType") == 255) {
            ++noHardwareType;
            EXPECT_EQ(models[i].number("Detector"), 1);
        }
    }
    EXPECT_EQ(byBrand[2], 44);
    EXPECT_EQ(byBrand[1], 24);
    EXPECT_EQ(byBrand[0], 2);
    EXPECT_EQ(noHardwareType, 6);

    // Finds a row by PanelModelID and returns a copy. The number has to be in the table, because
    // the search result is dereferenced without comparing it with end().
    const auto row = [&](int panelModel) {
        return *std::find_if(models.begin(), models.end(),
                             [&](const XmlRow &r) { return r.number("PanelModelID") == panelModel; });
    };
    EXPECT_EQ(row(50).number("ModelID"), 49);
    EXPECT_EQ(row(50).number("SlideSwitch"), 1);
    EXPECT_EQ(row(50).text("ModelName"), "Tarn_M49_ACT_MODEL");
    EXPECT_EQ(row(43).number("NumberAddresses"), 6);
    EXPECT_EQ(row(87).text("ModelName"), "Wexo_M87_MODEL");
    EXPECT_EQ(row(61).text("Name"), "M59");
}

TEST(BuiltinDeviceTables, LutreTableIsTheModelsTableLessEightRowsWithFourRenamed)
{
    // PanelModelID of the rows the second table leaves out. Eight fewer than 71 gives the 63 rows
    // listed in Tables().
    const std::set<int> dropped{1, 3, 43, 71, 80, 82, 83, 84};
    const std::map<int, std::pair<QString, QString>> renamed{{2, {"L02", "Lutre_L02_MODEL"}},
                                                             {4, {"L04", "Lutre_L04_MODEL"}},
                                                             {6, {"L06", "Lutre_L06_MODEL"}},
                                                             {7, {"L07", "Lutre_L07_MODEL"}}};
    std::vector<XmlRow> expected;
    // Each row is taken by value, so the new names are put into a copy. The expected table grows
    // in the order of the models table, and the rows are compared by position, so order matters
    // too.
    for (XmlRow row : DeviceDbRows("tblModels.XML")) {
        const int panelModel = row.number("PanelModelID");
        if (In(dropped, panelModel))
            continue;
        // Just Name and ModelName are replaced. All other attributes must equal those of the
        // models table, including the ModelID.
        if (auto r = renamed.find(panelModel); r != renamed.end()) {
            for (auto &a : row.attributes) {
                if (a.first == "Name")
                    a.second = r->second.first;
                if (a.first == "ModelName")
                    a.second = r->second.second;
            }
        }
        expected.push_back(row);
    }
    const auto lutre = DeviceDbRows("tblModelsLutre.XML");
    ASSERT_EQ(lutre.size(), expected.size());
    // Compares names and values of all attributes in their order, not merely the columns that were
    // renamed.
    for (size_t i = 0; i < lutre.size(); ++i)
        EXPECT_EQ(lutre[i].attributes, expected[i].attributes) << "row " << i;
}

TEST(BuiltinDeviceTables, DeviceTypesStandAtTheirOwnPosition)
{
    const auto types = DeviceDbRows("tblDeviceTypes.XML");
    ASSERT_EQ(types.size(), 149u);
    // Up to 147 a type's ID equals its row position, so the rows can be indexed by type. The last
    // row breaks this: position 148 holds ID 255.
    for (int i = 0; i <= 147; ++i)
        EXPECT_EQ(types[i].number("DeviceTypeID"), i);
    EXPECT_EQ(types[148].number("DeviceTypeID"), 255);
    EXPECT_EQ(types[148].text("DeviceType"), "devInvalidDevice");
    EXPECT_EQ(types[148].text("UserDeviceType"), "Invalid Device");
    EXPECT_EQ(types[147].text("DeviceType"), "MAX_DEVICE_TYPES");
    // The asterisk and the trailing blank belong to the stored text; the user's form of the name
    // has neither.
    EXPECT_EQ(types[79].text("DeviceType"), "devPanelEventSupervisory* ");
    EXPECT_EQ(types[79].text("UserDeviceType"), "Panel Event Supervisory");
    for (int i = 90; i <= 101; ++i) {
        // The numbering of the placeholders starts at 3: type 90 gives devOutputFutureUse3 and
        // type 101 gives devOutputFutureUse14.
        const QString placeholder = QStringLiteral("devOutputFutureUse%1").arg(i - 87);
        EXPECT_EQ(types[i].text("DeviceType"), placeholder);
        EXPECT_EQ(types[i].text("UserDeviceType"), placeholder);
    }
    EXPECT_EQ(types[0].text("UserDeviceType"), "Zone Alarm");
    EXPECT_EQ(types[103].text("UserDeviceType"), "Heat+Supv Smoke Latching");
    EXPECT_EQ(types[146].text("DeviceType"), "devInputSmokeVerified_COMonitorNonLatch");
    EXPECT_EQ(types[146].text("UserDeviceType"), "Smoke Verified + CO Monitor Non Latching");
}

TEST(BuiltinDeviceTables, ModelAddressesFollowTheirRule)
{
    // Single-address models: the list of the model's own number, dependent 0, these default types.
    const std::map<int, int> defaults{
        {1, 4},    {2, 5},   {3, 4},   {4, 4},   {5, 9},   {6, 8},   {7, 7},    {8, 17},   {9, 43},
        {10, 43},  {11, 22}, {12, 9},  {13, 17}, {14, 12}, {15, 12}, {16, 12},  {17, 12},  {18, 12},
        {25, 49},  {26, 49}, {27, 51}, {28, 51}, {36, 38}, {37, 38}, {38, 38},  {39, 38},  {40, 38},
        {46, 17},  {47, 17}, {48, 4},  {49, 9},  {51, 5},  {52, 7},  {53, 17},  {54, 22},  {55, 12},
        {56, 12},  {57, 12}, {58, 12}, {59, 22}, {62, 23}, {70, 49}, {71, 38},  {80, 106}, {82, 113},
        {83, 118}, {84, 120}};
    using Address = std::tuple<int, int, int>; // DevTypeListID, DependentAddress, DefaultDeviceTypeID
    // Models with more than one address. The position in the vector plus 1 is the address, so the
    // order of entries matters and equal entries must be repeated.
    const std::map<int, std::vector<Address>> multi{
        {19, {{19, 0, 22}, {19, 0, 22}}},
        {20, {{20, 0, 22}, {20, 0, 22}}},
        {22, {{22, 0, 13}, {1022, 0, 15}}},
        {23, {{23, 0, 12}, {1023, 0, 22}}},
        {24, {{24, 0, 12}, {1024, 0, 22}}},
        {29, {{29, 0, 49}, {29, 0, 49}}},
        {33, {{33, 0, 49}, {33, 0, 49}}},
        {41, {{41, 2, 23}, {0, 1, 36}}},
        {42, {{42, 0, 23}, {1042, 0, 36}}},
        {43, {{4301, 0, 17}, {4302, 0, 12}, {4303, 0, 44}, {4304, 0, 36}, {4303, 0, 44}, {4304, 0, 36}}},
        {65, {{65, 0, 22}, {1065, 0, 22}}},
        {68, {{68, 0, 13}, {1068, 0, 15}}},
        {87, {{87, 0, 88}, {87, 0, 88}}},
    };

    // Holds ModelID, address and the three values of each row, in the order in which the table
    // must list them: models as they first appear, then addresses from 1 up.
    std::vector<std::tuple<int, int, Address>> expected;
    std::set<int> seen;
    for (const auto &model : DeviceDbRows("tblModels.XML")) {
        const int id = model.number("ModelID");
        // Variants of one product share a ModelID, and insert() lets just the first of them
        // through, so addresses are not expected twice. The models 0, 34 and 35 have no address
        // rows.
        if (id == 0 || id == 34 || id == 35 || !seen.insert(id).second)
            continue;
        if (auto m = multi.find(id); m != multi.end()) {
            ASSERT_EQ(int(m->second.size()), model.number("NumberAddresses")) << id;
            // For model 43 the third entry becomes address 3 with list 4303, dependent address 0
            // and default type 44.
            for (size_t a = 0; a < m->second.size(); ++a)
                expected.emplace_back(id, int(a) + 1, m->second[a]);
        } else {
            ASSERT_EQ(model.number("NumberAddresses"), 1) << id;
            // A model in neither map stops the test here by its number, before at() could throw. A
            // new model must therefore be added to one of the two maps.
            ASSERT_TRUE(defaults.count(id)) << id;
            // Model 62, for example, gives address 1 with list 62, dependent address 0 and default
            // type 23.
            expected.emplace_back(id, 1, Address{id, 0, defaults.at(id)});
        }
    }
    const auto rows = DeviceDbRows("tblModelAddress.XML");
    // The models of both maps add up to 77 rows: 47 with a single address and 30 from the others.
    // The assertion also keeps the indexing of expected below in range.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &[model, address, values] = expected[i];
        EXPECT_EQ(rows[i].number("ModelID"), model) << i;
        EXPECT_EQ(rows[i].number("Address"), address) << i;
        EXPECT_EQ(rows[i].number("DevTypeListID"), std::get<0>(values)) << i;
        EXPECT_EQ(rows[i].number("DependentAddress"), std::get<1>(values)) << i;
        EXPECT_EQ(rows[i].number("DefaultDeviceTypeID"), std::get<2>(values)) << i;
    }
}

namespace {

// The device-type-list lookups that the device database makes (first match, market-filtered).
class DeviceLists
{
public:
    DeviceLists() : lists(DeviceDbRows("tblDeviceTypeLists.XML")), addresses(DeviceDbRows("tblModelAddress.XML")) {}

    static bool MarketMatches(const XmlRow &r, int market)
    {
        // The market argument counts from 0 and the column from 1, so market 0 finds rows with 1.
        // Rows with 3 match any market.
        return r.number("Market") == 3 || r.number("Market") == market + 1;
    }

    std::optional<int> MatchKey(int listId, int type, int market) const
    {
        // The first matching row decides, even if its key is 0. A result of 0 thus means that the
        // type is listed without a further list, while nullopt means that no row fits this type
        // and market.
        for (const auto &r : lists)
            if (r.number("DevTypeListID") == listId && r.number("DeviceTypeID") == type && MarketMatches(r, market))
                return r.number("MatchKeyID");
        return std::nullopt;
    }

    // Over every model-address row of the model, the last list that yields a variant wins.
    std::optional<int> Variant(int modelId, int type, int market) const
    {
        // Starts empty and stays so if the model has no address or none of its lists offers the
        // type in this market.
        std::optional<int> hit;
        for (const auto &a : addresses) {
            if (a.number("ModelID") != modelId)
                continue;
            for (const auto &r : lists) {
                if (r.number("DevTypeListID") == a.number("DevTypeListID") && r.number("DeviceTypeID") == type &&
                    MarketMatches(r, market)) {
                    hit = r.number("PanelModelID");
                    // Leaves the inner loop only. The first row decides within a list, but the
                    // outer loop goes on, so a later address can replace the hit.
                    break;
                }
            }
        }
        return hit;
    }

    // Ignores the market, so it can include a type for which MatchKey and Variant find nothing in
    // some markets.
    std::set<int> Types(int listId) const
    {
        std::set<int> s;
        for (const auto &r : lists)
            if (r.number("DevTypeListID") == listId)
                s.insert(r.number("DeviceTypeID"));
        return s;
    }

    // Both tables keep their file order, which the first-match and last-list rules above depend
    // on.
    std::vector<XmlRow> lists;
    std::vector<XmlRow> addresses;
};

} // namespace

TEST(BuiltinDeviceTables, DeviceTypeListsHangTogether)
{
    const DeviceLists db;
    const auto models = DeviceDbRows("tblModels.XML");
    std::map<int, int> modelOfVariant;
    // Maps each variant to its product; several variants may lead to the same ModelID, as 49 and
    // 50 both do.
    for (const auto &m : models)
        modelOfVariant[m.number("PanelModelID")] = m.number("ModelID");

    // Rows of one list stand together; every list is an address's list or a match key.
    std::set<int> reached, matchKeys;
    for (const auto &a : db.addresses)
        reached.insert(a.number("DevTypeListID"));
    std::vector<int> order;
    for (const auto &r : db.lists) {
        const int list = r.number("DevTypeListID");
        // order collects the list numbers as they first appear. With rows of lists 1, 1, 2, 1 the
        // fourth row differs from the last entry, 2, and list 1 is already in order, so it is
        // reported as split.
        if (order.empty() || order.back() != list) {
            EXPECT_EQ(std::count(order.begin(), order.end(), list), 0) << "list " << list << " is split";
            order.push_back(list);
        }
        EXPECT_TRUE(r.number("Market") == 1 || r.number("Market") == 3);
        if (r.number("MatchKeyID") != 0)
            matchKeys.insert(r.number("MatchKeyID"));
        // Uses count() because reading with [] would add a missing variant with model 0. Once this
        // holds for the rows, the [] further down finds existing entries.
        EXPECT_TRUE(modelOfVariant.count(r.number("PanelModelID"))) << r.number("PanelModelID");
    }
    EXPECT_EQ(order.size(), 71u);
    for (int list : order)
        EXPECT_TRUE(reached.count(list) || matchKeys.count(list)) << list;
    // Lists 1041 and 2041 are reached through a match key alone: the second address of model 41
    // carries list 0, and the type chosen for the first address picks the real one.
    EXPECT_EQ(matchKeys, (std::set<int>{1022, 1023, 1024, 1041, 1042, 1065, 1068, 2041}));

    // A list's variants are variants of the model whose address uses the list.
    for (const auto &a : db.addresses)
        for (const auto &r : db.lists)
            if (r.number("DevTypeListID") == a.number("DevTypeListID")) {
                EXPECT_EQ(modelOfVariant[r.number("PanelModelID")], a.number("ModelID"));
            }

    // The second address of model 41 follows the type of its first address.
    const std::set<int> toInputs = Join({{4, 7, 12, 13, 15}, Span(17, 22)});
    // Types of the first address that lead to list 2041; type 33 joins them in market 0 alone.
    const std::set<int> toNone = Join({Span(23, 32), {34, 35, 38, 39}, Span(44, 49), Span(80, 85)});
    for (int type = 0; type <= 146; ++type) {
        for (int market = 0; market <= 2; ++market) {
            // Begins as nullopt, so a type in neither set must find no row at all. Running over
            // all types and markets catches surplus rows as well as missing ones.
            std::optional<int> expected;
            if (In(toInputs, type) || (type == 16 && market == 0))
                expected = 1041;
            if (In(toNone, type) || (type == 33 && market == 0))
                expected = 2041;
            EXPECT_EQ(db.MatchKey(41, type, market), expected) << type << " " << market;
        }
    }
    // Type 16 is in this set because Types() does not look at the market. Type 36 is what both
    // lists have in common, and it is all that 2041 offers.
    EXPECT_EQ(db.Types(1041), Join({toInputs, {16, 36}}));
    EXPECT_EQ(db.Types(2041), std::set<int>{36});

    // The variant of product 49 follows the device type.
    for (int market = 0; market <= 2; ++market) {
        EXPECT_EQ(db.Variant(49, 9, market), 49);
        EXPECT_EQ(db.Variant(49, 10, market), 50);
        // Type 11 exists in market 0 alone, where it goes with type 10 to variant 50. In the other
        // markets no row fits.
        EXPECT_EQ(db.Variant(49, 11, market), market == 0 ? std::optional<int>(50) : std::nullopt);
        EXPECT_EQ(db.Variant(49, 4, market), std::nullopt);
    }
    // Product 59: alarm types stay on the base variant, supervisory and monitor types go to 61.
    EXPECT_EQ(db.Variant(59, 13, 1), 59);
    EXPECT_EQ(db.Variant(59, 17, 1), 61);
    EXPECT_EQ(db.Variant(59, 16, 1), std::nullopt);
    EXPECT_EQ(db.Variant(59, 16, 0), 61);

    // Type 16 is offered on model 1 everywhere, but only the first marketplace finds its row.
    EXPECT_TRUE(In(db.Types(1), 16));
    EXPECT_EQ(db.MatchKey(1, 16, 0), 0);
    EXPECT_EQ(db.MatchKey(1, 16, 1), std::nullopt);
    EXPECT_EQ(db.Variant(1, 16, 0), 1);
    EXPECT_EQ(db.Variant(1, 16, 2), std::nullopt);

    // The list that MatchKey leads to as 1022 is also the one used by the second address of model
    // 22.
    EXPECT_EQ(db.Types(1022), (std::set<int>{15, 16}));
    EXPECT_EQ(db.Variant(68, 15, 0), 69);
}

namespace {

struct Codes {
    int list, outputInput, personality, active, active2, active3, trouble, timer, altActive, altActive3,
        altPersonality;
};

// Fixes the order of the eleven codes. The number lists in the test of telling rows are written in
// this order, so a change here has to be made there too.
const QStringList &CodeColumns()
{
    static const QStringList columns{"PropertyListID", "OutputInput", "Personality",   "ActiveType",
                                     "Active2Type",    "Active3Type", "TroubleType",   "ModTimer",
                                     "AltActiveType",  "AltActive3Type", "AltPersonality"};
    return columns;
}

// Turns a properties row into plain numbers in the order of CodeColumns(), leaving out the two key
// columns, PanelModelID and DeviceTypeID.
std::vector<int> CodesOf(const XmlRow &row)
{
    std::vector<int> v;
    for (const auto &c : CodeColumns())
        v.push_back(row.number(c));
    return v;
}

// The list of settings that a model and device type use.
int ExpectedPropertyList(int model, int type, bool detector)
{
    // For models that are not detectors the answer is list 7, except that types 24 and 26 on
    // models 41, 42, 62 and 64 use list 8.
    if (!detector)
        return (type == 24 || type == 26) && In({41, 42, 62, 64}, model) ? 8 : 7;
    switch (model) {
    case 1: case 3: case 4: case 48: case 51:
        return type == 6 ? 1 : 2;
    case 2:
        // Model 2 has lists of its own: type 6 uses 11, type 102 uses 12, types 103 and 104 use 9,
        // and the remaining types use 10.
        if (type == 6)
            return 11;
        if (type == 102)
            return 12;
        return type == 103 || type == 104 ? 9 : 10;
    case 5: case 49: case 50:
        return 3;
    case 6: case 7: case 52: case 80: case 84:
        return 5;
    case 8: case 53:
        return 6;
    case 82: case 83:
        return type >= 142 && type <= 146 ? 1 : 2;
    }
    // No list has this number, so a detector not handled above fails the comparison instead of
    // passing unnoticed.
    return -1;
}

} // namespace

TEST(BuiltinDeviceTables, ModelPropertiesHaveAKeyForEveryListedPairAndTheVariants)
{
    const DeviceLists db;
    std::set<std::pair<int, int>> expected;
    // Pairs repeated in several lists or markets collapse into one, because the properties table
    // has a single row for a variant and type.
    for (const auto &r : db.lists)
        expected.emplace(r.number("PanelModelID"), r.number("DeviceTypeID"));
    // Pairs of variant and device type that have properties although no list offers them. The
    // insertion below must succeed for each, so a pair that later enters a list has to be taken
    // out here.
    const std::set<std::pair<int, int>> variants{
        {46, 80}, {47, 80}, {53, 80}, {61, 22}, {64, 23}, {65, 10}, {65, 11}, {65, 15}, {65, 16}, {65, 17}, {65, 18},
        {65, 19}, {65, 20}, {65, 21}, {65, 80}, {67, 4},  {67, 7},  {67, 9},  {67, 12}, {67, 13}, {67, 22}, {68, 15},
        {70, 80}};
    for (const auto &p : variants)
        EXPECT_TRUE(expected.insert(p).second) << p.first << "," << p.second;

    const auto rows = DeviceDbRows("tblModelProperties.XML");
    std::set<std::pair<int, int>> keys;
    std::set<int> models;
    for (const auto &r : rows) {
        // The pair is the key of the table; a second row with the same pair makes insert report
        // false.
        EXPECT_TRUE(keys.emplace(r.number("PanelModelID"), r.number("DeviceTypeID")).second);
        models.insert(r.number("PanelModelID"));
    }
    // Comparing whole sets catches both a listed pair without properties and a properties row that
    // nothing asks for.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(rows.front().number("PanelModelID"), 1);
    EXPECT_EQ(rows.front().number("DeviceTypeID"), 4);

    // Panel models that must own at least one properties row. Six are excluded, which leaves 65 of
    // the 71 in the models table.
    std::set<int> expectedModels;
    for (const auto &m : DeviceDbRows("tblModels.XML"))
        if (!In({0, 34, 35, 60, 63, 66}, m.number("PanelModelID")))
            expectedModels.insert(m.number("PanelModelID"));
    EXPECT_EQ(models, expectedModels);
    EXPECT_EQ(models.size(), 65u);
}

TEST(BuiltinDeviceTables, ModelPropertiesTellingRowsAreExact)
{
    // Maps PanelModelID and DeviceTypeID to the codes in CodeColumns() order. For model 2 with
    // type 102 that reads list 12, OutputInput 1, Personality 50, ActiveType 3, Active2Type 17,
    // Active3Type 84, TroubleType 29, ModTimer 0, and then the three Alt values.
    const std::map<std::pair<int, int>, std::vector<int>> telling{
        {{1, 4}, {2, 1, 1, 1, 17, 0, 29, 0, 1, 0, 1}},
        {{2, 102}, {12, 1, 50, 3, 17, 84, 29, 0, 3, 84, 50}},
        {{9, 40}, {7, 0, 32, 11, 7, 0, 29, 30, 11, 0, 32}},
        {{27, 50}, {7, 0, 25, 19, 7, 0, 29, 10, 19, 0, 25}},
        {{43, 36}, {7, 1, 0, 11, 7, 0, 29, 0, 11, 0, 0}},
        {{54, 13}, {7, 1, 2, 4, 7, 0, 29, 768, 4, 0, 2}},
        {{80, 105}, {5, 1, 64, 1, 17, 80, 29, 0, 1, 80, 64}},
        {{87, 88}, {7, 0, 70, 19, 7, 0, 29, 20561, 19, 0, 70}},
        // The examples given with the value ranges.
        {{61, 17}, {7, 1, 56, 11, 7, 0, 29, 0, 11, 0, 56}},
    };
    size_t found = 0;
    for (const auto &r : DeviceDbRows("tblModelProperties.XML")) {
        const auto t = telling.find({r.number("PanelModelID"), r.number("DeviceTypeID")});
        if (t == telling.end())
            continue;
        ++found;
        EXPECT_EQ(CodesOf(r), t->second) << t->first.first << "," << t->first.second;
    }
    // A telling row absent from the table would merely be skipped by the loop, so the count has to
    // show that all nine were met.
    EXPECT_EQ(found, telling.size());
}

// Derives what each row should hold from its model and type. Some rules give an exact value and
// others just limit the range; the exact rows of the test before cover part of what the limits
// leave open.
TEST(BuiltinDeviceTables, ModelPropertiesFollowTheirRulesInEveryRow)
{
    // PanelModelID of the models marked as detectors. ExpectedPropertyList needs this to choose
    // between its two halves.
    std::set<int> detectors;
    for (const auto &m : DeviceDbRows("tblModels.XML"))
        if (m.number("Detector") == 1)
            detectors.insert(m.number("PanelModelID"));

    const std::set<int> inputTypes = Join({Span(4, 13), Span(15, 36), {80}, Span(102, 146)});
    const std::set<int> outputTypes = Join({Span(38, 52), {59}, Span(81, 89)});
    const std::set<int> coTypes = Join({Span(105, 129), Span(132, 146)});
    // Maps a timer value to the panel models that may carry it. The rule runs one way: such a
    // model can also have rows with timer 0.
    const std::map<int, std::set<int>> timerModels{
        {30, {9, 10, 46, 47}}, {10, {27, 28, 70}}, {768, {54, 59, 65, 67, 68, 69}}, {20561, {87}}};

    int active2Of17 = 0;
    for (const auto &r : DeviceDbRows("tblModelProperties.XML")) {
        const int model = r.number("PanelModelID");
        const int type = r.number("DeviceTypeID");
        // Names the model and type in each failure message, without which a failing rule would not
        // tell which of the 378 rows broke it.
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(model).arg(type).toStdString());
        const bool detector = In(detectors, model);

        EXPECT_EQ(r.number("PropertyListID"), ExpectedPropertyList(model, type, detector));
        // A type in neither set gives an expected -1, so a row with a new type fails until the
        // type is put into one of the sets.
        EXPECT_EQ(r.number("OutputInput"), In(inputTypes, type) ? 1 : In(outputTypes, type) ? 0 : -1);
        EXPECT_EQ(r.number("TroubleType"), 29);
        EXPECT_GE(r.number("Personality"), 0);
        EXPECT_LE(r.number("Personality"), 72);
        EXPECT_TRUE(In({1, 2, 3, 4, 7, 11, 19, 37}, r.number("ActiveType")));

        const int active2 = r.number("Active2Type");
        EXPECT_TRUE(active2 == 7 || active2 == 17);
        // Adds 1 when the comparison is true. The total is checked after the loop.
        active2Of17 += active2 == 17;
        // These types must have 17, but the reverse does not hold: model 1 with type 4 has 17 as
        // well. The total of 80 below limits how many such rows there can be.
        if (In(Join({{5, 6, 8}, Span(102, 146)}), type)) {
            EXPECT_EQ(active2, 17);
        }

        const int active3 = r.number("Active3Type");
        // On model 2 type 102 has 84, while 103 and 104 have 79. The next branch allows a range
        // for four other models, and everywhere else the value must be 0.
        if (model == 2 && In({102, 103, 104}, type)) {
            EXPECT_EQ(active3, type == 102 ? 84 : 79);
        } else if (In({80, 82, 83, 84}, model) && In(coTypes, type)) {
            EXPECT_TRUE(active3 >= 80 && active3 <= 82);
        } else {
            EXPECT_EQ(active3, 0);
        }

        const int timer = r.number("ModTimer");
        if (timer != 0) {
            // Stops at an unknown timer value before at() in the next line could throw.
            ASSERT_TRUE(timerModels.count(timer)) << timer;
            EXPECT_TRUE(In(timerModels.at(timer), model));
        }

        EXPECT_EQ(r.number("AltActiveType"), r.number("ActiveType"));
        EXPECT_EQ(r.number("AltActive3Type"), active3);
        // The Alt values repeat the normal ones, except here: types 103 and 104 on model 2 have
        // Personality 50 and 51 but the alternative 1.
        if (model == 2 && (type == 103 || type == 104)) {
            EXPECT_EQ(r.number("Personality"), type == 103 ? 50 : 51);
            EXPECT_EQ(r.number("AltPersonality"), 1);
        } else {
            EXPECT_EQ(r.number("AltPersonality"), r.number("Personality"));
        }
    }
    EXPECT_EQ(active2Of17, 80);
}

TEST(BuiltinDeviceTables, PropertyListsTypesAndValues)
{
    const auto lists = DeviceDbRows("tblPropertyLists.XML");
    // Maps a list number to its entries in file order, each as property type, property set and
    // default index.
    std::map<int, std::vector<std::vector<int>>> byList;
    for (const auto &r : lists)
        byList[r.number("PropertyListID")].push_back(
            {r.number("PropertyTypeID"), r.number("PropertySetID"), r.number("DefaultIndex")});
    // Six lists of 7 entries, four of 9 and two of 2 make the 82 rows of the table. The size is
    // taken before [] is used, since [] would add a missing list.
    ASSERT_EQ(byList.size(), 12u);
    for (int list : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(byList[list].size(), 7u);
    for (int list : {9, 10, 11, 12})
        EXPECT_EQ(byList[list].size(), 9u);
    // List 7 gives property types 5 and 6 set 2 with default index 0; list 8 gives the same types
    // set 1 with default 1.
    EXPECT_EQ(byList[7], (std::vector<std::vector<int>>{{5, 2, 0}, {6, 2, 0}}));
    EXPECT_EQ(byList[8], (std::vector<std::vector<int>>{{5, 1, 1}, {6, 1, 1}}));
    EXPECT_EQ(byList[6].back(), (std::vector<int>{7, 3, 2}));
    EXPECT_EQ(byList[9].back(), (std::vector<int>{9, 1, 1}));
    EXPECT_EQ(byList[4].front(), (std::vector<int>{1, 1, 2}));

    const auto types = DeviceDbRows("tblPropertyTypes.XML");
    const QStringList names{"Sensitivity",      "Alt Sensitivity", "Pre Alarm", "Alt Pre Alarm", "Verification",
                            "Alt Verification", "Base",            "Operation", "AltOperation"};
    ASSERT_EQ(types.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(types[i].number("PropertyTypeID"), i + 1);
        EXPECT_EQ(types[i].text("Name"), names[i]);
    }

    const auto values = DeviceDbRows("tblPropertyValues.XML");
    // Maps property type and set to their entries, each joined as index, name and value, so that a
    // whole set can be compared at once.
    std::map<std::pair<int, int>, QStringList> sets;
    for (const auto &r : values) {
        sets[{r.number("PropertyTypeID"), r.number("PropertySetID")}]
            << QStringLiteral("%1 %2 %3").arg(r.text("Index"), r.text("Name"), r.text("Value"));
        // Property type 8 appears in the names above but has no values of its own here.
        EXPECT_NE(r.number("PropertyTypeID"), 8);
        // Index 8 is left out for types 3 and 4. That is how set 1 of type 4 can have nine entries
        // and still end at index 9.
        if (r.number("PropertyTypeID") == 3 || r.number("PropertyTypeID") == 4) {
            EXPECT_NE(r.number("Index"), 8);
        }
    }
    EXPECT_EQ(sets.size(), 19u);
    EXPECT_EQ(sets[std::make_pair(1, 1)], (QStringList{"0 Most 1", "1 More 2", "2 Normal 3", "3 Less 4", "4 Least 5"}));
    // A set may hold a single entry whose index is not 0, so an index is a stored value and not a
    // position in the set.
    EXPECT_EQ(sets[std::make_pair(2, 2)], QStringList{"4 N/A 0"});
    EXPECT_EQ(sets[std::make_pair(4, 1)].size(), 9);
    EXPECT_EQ(sets[std::make_pair(4, 1)].last(), "9 90% 9");
    EXPECT_EQ(sets[std::make_pair(7, 1)], (QStringList{"0 Standard 0", "1 Relay 1", "2 Isolator 2", "3 Sounder 3"}));
    EXPECT_EQ(sets[std::make_pair(7, 3)], QStringList{"2 Isolator 2"});
    EXPECT_EQ(sets[std::make_pair(9, 2)], QStringList{"0 N/A 0"});
}
