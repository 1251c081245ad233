// The name tables and the stored forms of values.
#include "documents/XmlBinding.h"
#include "foundation/StringCipher.h"
#include "panels/ConvTables.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

// Checks how property names find their rows in the mapping tables and how values change shape on
// the way to and from the XML. FindAttribute turns a name into a row, and ToStored and FromStored
// convert a text by the form that row carries. WriteMapped and ReadMapped are then run on a real
// element with a table and a name, where a failed lookup must have no effect.
TEST(AttributeMap, TablesFindOnlyTheirOwnExactNames)
{
    const TAttributeTable tables[] = {
        ConvTables::KelmPanel,   ConvTables::BromPanel,    ConvTables::Contact,     ConvTables::Comment,
        ConvTables::DialerConfig, ConvTables::KelmDialer,  ConvTables::BromDialer,  ConvTables::BromFamilyDialer,
        ConvTables::Account,     ConvTables::KelmIDCZone,  ConvTables::BromIDCZone, ConvTables::KelmNACZone,
        ConvTables::BromNACZone, ConvTables::KelmEvent,    ConvTables::BromEvent,   ConvTables::RestoreEvent,
        ConvTables::RemoteModule,
    };
    for (const TAttributeTable table : tables) {
        for (const TAttributeMap &map : table) {
            // Comparing addresses also rejects a table that lists one property twice, because the
            // lookup can return just one of the two rows.
            EXPECT_EQ(FindAttribute(table, QLatin1String(map.Property)), &map);
            const QString other = QString::fromLatin1(map.Property).toLower();
            // A name that is already all lower case would rightly find its own row, so it is left
            // out of the case check.
            if (other != QLatin1String(map.Property)) {
                EXPECT_EQ(FindAttribute(table, other), nullptr) << map.Property;
            }
        }
        EXPECT_EQ(FindAttribute(table, "Unknown_Name"), nullptr);
        EXPECT_EQ(FindAttribute(table, ""), nullptr);
    }
    EXPECT_EQ(FindAttribute(ConvTables::BromPanel, "Dialer_Model"), nullptr);
    EXPECT_EQ(FindAttribute(ConvTables::KelmDialer, "Conv_Brom_AC_Fail_Delay"), nullptr);
    EXPECT_EQ(FindAttribute(ConvTables::BromFamilyDialer, "Conv_Brom_AC_Fail_Delay"), nullptr);
    EXPECT_NE(FindAttribute(ConvTables::BromDialer, "Conv_Brom_AC_Fail_Delay"), nullptr);
}

TEST(AttributeMap, StoredForms)
{
    const TAttributeMap prefixed{"P", "A", TStoredForm::Prefixed, "wd"};
    // The prefix lives only in the property text: wd30 is stored as 30 and gets its wd back when
    // read.
    EXPECT_EQ(ToStored(prefixed, "wd30"), "30");
    EXPECT_EQ(FromStored(prefixed, "30"), "wd30");
    const TAttributeMap secret{"P", "A", TStoredForm::Enciphered};
    EXPECT_NE(ToStored(secret, "4076"), "4076");
    EXPECT_EQ(FromStored(secret, ToStored(secret, "4076")), "4076");
    const TAttributeMap lines{"P", "A", TStoredForm::LineEnds};
    EXPECT_EQ(ToStored(lines, "a\nb"), "a\nb");
    // Bare line feeds gain a carriage return, while the pair already before c must not become a
    // doubled one.
    EXPECT_EQ(FromStored(lines, "\na\nb\r\nc"), "\r\na\r\nb\r\nc");
}

TEST(AttributeMap, UnknownNamesLeaveTheElementAndTheTextAlone)
{
    const XmlElement root = XmlDocument::LoadFromText("<Panel PanelName=\"P\"/>")->BindRoot("Panel");
    EXPECT_FALSE(WriteMapped(root, ConvTables::KelmPanel, "Nothing", "x"));
    EXPECT_EQ(root.AttributeNames(), QStringList({"PanelName"}));
    QString text = "kept";
    // A miss must leave the caller's text as it was, so the text is filled beforehand.
    ReadMapped(root, ConvTables::KelmPanel, "Nothing", text);
    EXPECT_EQ(text, "kept");
    ReadMapped(root, ConvTables::KelmPanel, "Panel_Name", text);
    EXPECT_EQ(text, "P");
}

} // namespace
} // namespace qorv
