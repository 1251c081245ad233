// Every text that the diagnostics window shows from its lookup tables comes through the translator
// from the display-text catalogue, so that a language file made from the catalogue translates it:
// each table is walked whole through the window's own rules, under a language of marked entries.
#include <gtest/gtest.h>

#include "../DiagnosticsFixture.h"
#include "CatalogueLanguage.h"
#include "diagnostics/DeviceStatusUnit.h"
#include "diagnostics/windows/DeviceFaultRules.h"
#include "diagnostics/windows/DeviceHistoryRules.h"
#include "diagnostics/windows/DiagnosticsRules.h"
#include "diagnostics/windows/LoopStatusRules.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// Feeds the keys of the lookup tables through the functions that build the window's rows, and
// checks that each resulting text is found in the catalogue. The fixture opens the managers and
// the device status lookups, and the marked language is there for the whole test. Tables keyed by
// ID or Value are walked key by key, while the bit tables are reached by setting all 32 bits at
// once. The last test covers the fallback texts for unknown keys, missing tables and values
// without a set bit.
class LookupTexts : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the managers and the lookup file are opened
        // on top of it.
        DiagnosticsFixture::SetUp();
        OpenAllManagers();
        OpenDeviceStatusLookups(Path("P.DSH"));
    }
    // The key of every row of a table.
    static QStringList Keys(const TDataSet &Table, const char *KeyField)
    {
        QStringList keys;
        for (int row = 0; row < Table.RowCount(); ++row)
            keys << Table.Value(row, QLatin1String(KeyField));
        return keys;
    }

    // Being a member, it is constructed before SetUp runs, so it exists before any lookup is
    // opened.
    TMarkedCatalogueLanguage Language;
};

TEST_F(LookupTexts, LoopStatesAreInTheCatalogue)
{
    const TDataSet *lookup = TPanelStatus::Instance().Lookup();
    ASSERT_TRUE(lookup);
    for (const QString &id : Keys(*lookup, "ID")) {
        // Loop 2 is passed as available, because otherwise rows of that loop would be withheld and
        // their texts would go unchecked.
        const auto row = MakeLoopStatusRow(lookup, id.toInt(), QStringLiteral("45000"), true);
        if (!row)
            continue; // a state that never shows
        EXPECT_TRUE(ShownFromCatalogue(row->Caption)) << id.toStdString();
        EXPECT_TRUE(ShownFromCatalogue(row->Description)) << id.toStdString();
    }
}

TEST_F(LookupTexts, MappingErrorsAreInTheCatalogue)
{
    TMappingError &errors = TMappingError::Instance();
    ASSERT_TRUE(errors.Lookup());
    const auto document = errors.Document();
    for (const QString &value : Keys(*errors.Lookup(), "Value")) {
        const auto element = document.Add();
        element.SetLoop(QStringLiteral("1"));
        element.SetError(value);
    }
    const auto rows = MappingErrorRows(document, errors.Lookup());
    // One element was added per key, so the counts must agree. Without this check a dropped row
    // would leave its text untested and the loop below would still pass.
    ASSERT_EQ(int(rows.size()), errors.Lookup()->RowCount());
    for (const TMappingErrorRow &row : rows) {
        EXPECT_TRUE(ShownFromCatalogue(row.Caption));
        // The window shows the description of the clicked row translated.
        EXPECT_TRUE(ShownFromCatalogue(TranslateText(errors.GetDescription(row.Element))));
    }
}

TEST_F(LookupTexts, MessageCountersAreInTheCatalogue)
{
    TMessageCounter &counters = TMessageCounter::Instance();
    ASSERT_TRUE(counters.Lookup());
    const auto document = counters.Document();
    for (const QString &value : Keys(*counters.Lookup(), "Value")) {
        const auto element = document.Add();
        element.SetID(value);
        element.SetLoop(QStringLiteral("1"));
        element.SetCount(QStringLiteral("1"));
        element.SetError(QStringLiteral("0"));
    }
    const auto rows = MessageCounterRows(document, counters.Lookup());
    // As with the mapping errors, a counter that yields no row has to fail here, as the loop below
    // sees just the rows that were made.
    ASSERT_EQ(int(rows.size()), counters.Lookup()->RowCount());
    for (const TCounterRow &row : rows)
        EXPECT_TRUE(ShownFromCatalogue(row.Caption));
}

TEST_F(LookupTexts, DeviceStatesAreInTheCatalogue)
{
    TDeviceFaultValues every;
    // With all 32 bits set, one call gives a row for each bit, which the count of 32 below
    // confirms.
    every.StateBits = 0xFFFFFFFFu;
    const auto rows = DeviceFaultRows(every, DiagnosticsRegistry().DeviceStatus.DeviceStateBitsLookup.get());
    ASSERT_EQ(rows.size(), 32u);
    for (const TDeviceFaultRow &row : rows) {
        EXPECT_TRUE(ShownFromCatalogue(row.Cells.value(0))) << "status";
        EXPECT_TRUE(ShownFromCatalogue(row.Cells.value(1))) << "condition";
    }
}

TEST_F(LookupTexts, InternalTroublesOfSensorsAndModulesAreInTheCatalogue)
{
    const TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    for (const char *isSensor : {"True", "False"}) {
        // 4294967295 is 2^32 - 1, so all 32 bits are set. It does not fit a signed 32-bit integer,
        // so the text has to be read as unsigned or wider. The second argument tells whether the
        // bits belong to a sensor or a module, and both tables are passed either way.
        const auto rows = TroubleBitRows(QStringLiteral("4294967295"), QLatin1String(isSensor),
                                         unit.SensorTroubleBitsLookup.get(), unit.ModuleTroubleBitsLookup.get());
        ASSERT_EQ(rows.size(), 32u) << isSensor;
        for (const TTroubleBitRow &row : rows) {
            EXPECT_TRUE(ShownFromCatalogue(row.Caption)) << isSensor;
            EXPECT_TRUE(ShownFromCatalogue(row.Description)) << isSensor;
        }
    }
}

// What the lists show where a table has no row, or a device nothing to report.
TEST_F(LookupTexts, TheTextsForWhatATableLacksAreInTheCatalogue)
{
    const QString unknown = QStringLiteral("9999");
    // The result is dereferenced at once, which relies on an ID without a lookup row still giving
    // a row, unlike a state that never shows.
    EXPECT_TRUE(ShownFromCatalogue(MakeLoopStatusRow(TPanelStatus::Instance().Lookup(), 9999, unknown, true)->Caption));

    const auto errors = TMappingError::Instance().Document();
    errors.Add().SetError(unknown);
    // Taking element 0 needs the unknown error to produce a row of its own instead of being
    // skipped.
    EXPECT_TRUE(ShownFromCatalogue(MappingErrorRows(errors, TMappingError::Instance().Lookup()).at(0).Caption));
    const auto counters = TMessageCounter::Instance().Document();
    counters.Add().SetID(unknown);
    EXPECT_TRUE(ShownFromCatalogue(MessageCounterRows(counters, TMessageCounter::Instance().Lookup()).at(0).Caption));

    const TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    EXPECT_TRUE(ShownFromCatalogue(DeviceStateBitStatus(unit.DeviceStateBitsLookup.get(), -1).Condition));
    // Bits run from 0 to 31, so -1 and 99 lie on either side of the range and both must still give
    // a condition text.
    EXPECT_TRUE(ShownFromCatalogue(DeviceStateBitStatus(unit.DeviceStateBitsLookup.get(), 99).Condition));
    // A value of 0 has no set bit but still gives one row, the text for nothing to report. The
    // next line sets bit 0 while both tables are null, so its caption has to come from the
    // fallback for a missing table.
    EXPECT_TRUE(ShownFromCatalogue(TroubleBitRows(QStringLiteral("0"), QStringLiteral("True"), nullptr, nullptr).at(0).Caption));
    EXPECT_TRUE(ShownFromCatalogue(TroubleBitRows(QStringLiteral("1"), QStringLiteral("True"), nullptr, nullptr).at(0).Caption));
}

} // namespace
