// The built-in transforms: every one parses and reads only what its own layout declares; paths are
// taken exactly in the written form.
#include "reportengine/DataSetReader.h"
#include "reportengine/Transform.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

using namespace qorv;

namespace {

// Parses transforms from text or by built-in name and checks the layout they yield, the values
// read through it and the exact message of each refusal. The lookup helpers walk a parsed row
// selection by name and throw when the name is missing, so a misspelt name fails the test instead
// of comparing against a default. They return references into the selection they are given, which
// must outlive the result. The refusal tests build a small transform around one path, or damage
// that text by replacement, and compare the failure as a string.
const TRowSelection &Level(const TRowSelection &Top, const QString &Name)
{
    for (const TRowSelection &nested : Top.Nested) {
        if (nested.Name == Name)
            return nested;
    }
    throw Exception(QStringLiteral("no nested level ") + Name);
}

// Fields and Sources are parallel: the path at index i belongs to the field at index i. The loop
// runs to the size of Fields, so Sources must be at least as long.
const TValuePath &Source(const TRowSelection &Rows, const QString &Field)
{
    for (size_t i = 0; i < Rows.Fields.size(); ++i) {
        if (Rows.Fields[i].Name == Field)
            return Rows.Sources[i];
    }
    throw Exception(QStringLiteral("no field ") + Field);
}

// Gives the parse error as text. The fixed name Test.xtr is why each expected message starts with
// it, and a parse that succeeds yields "(no failure)", which then shows up in the comparison.
QString Failure(const QByteArray &Text)
{
    try {
        TTransform::Parse(QStringLiteral("Test.xtr"), Text);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(no failure)");
}

// A small reading transform with one select whose path is given.
QByteArray TestTransform(const QByteArray &From)
{
    // From goes into an XML attribute unescaped, so it must hold no quote, ampersand or less-than
    // sign. Tests later replace the literal pieces "string", dest="@Phone" and ToCds in this text;
    // rewording them here would leave those replacements without effect.
    return "<XmlTransformation Version=\"1.0\"><Transform Direction=\"ToCds\">"
           "<SelectEach dest=\"DATAPACKET\\ROWDATA\\ROW\" from=\"\\TovraPanel\">"
           "<Select dest=\"@Phone\" from=\"" + From + "\"/></SelectEach></Transform>"
           "<XmlSchema RootName=\"TovraPanel\"/><CdsSkeleton/><XslTransform/>"
           "<Skeleton><![CDATA[<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"Phone\" fieldtype=\"string\" WIDTH=\"15\"/></FIELDS><PARAMS/></METADATA>"
           "<ROWDATA/></DATAPACKET>]]></Skeleton></XmlTransformation>";
}

} // namespace

TEST(TransformTest, EveryBuiltinTransformParsesAndEveryPathResolves)
{
    const QStringList names = BuiltinTransformNames();
    // The count is pinned, so adding or removing a built-in transform means changing it here too.
    EXPECT_EQ(names.size(), 28);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const TTransform &transform = BuiltinTransform(name);
        EXPECT_FALSE(transform.Rows().Fields.empty());
        // Comparing with an empty list, rather than asking whether it is empty, prints the
        // offending paths on failure.
        EXPECT_EQ(transform.UnresolvedPaths(), QStringList());
    }
}

TEST(TransformTest, ValuePathsAreTakenAsWritten)
{
    const TTransform &tovra = BuiltinTransform(QStringLiteral("TovraPanel.xtr"));
    EXPECT_EQ(Source(tovra.Rows(), QStringLiteral("Modem_PhoneNumber")).Elements, QStringList{QStringLiteral("Modem")});
    EXPECT_EQ(Source(tovra.Rows(), QStringLiteral("Modem_PhoneNumber")).Attribute, QStringLiteral("PhoneNumber"));
    // No elements means the attribute sits on the row's own element.
    EXPECT_TRUE(Source(tovra.Rows(), QStringLiteral("PanelVersion")).Elements.isEmpty());
    EXPECT_EQ(Source(tovra.Rows(), QStringLiteral("PanelVersion")).Attribute, QStringLiteral("Version"));
    const TTransform &conv = BuiltinTransform(QStringLiteral("ConvPanel.xtr"));
    // The field ends in an extra 1 that the attribute lacks, so a source cannot be worked out from
    // the field's name.
    EXPECT_EQ(Source(conv.Rows(), QStringLiteral("LineCut1Duration1")).Elements,
              (QStringList{QStringLiteral("Dialer"), QStringLiteral("AdvancedConfiguration")}));
    EXPECT_EQ(Source(conv.Rows(), QStringLiteral("LineCut1Duration1")).Attribute, QStringLiteral("LineCut1Duration"));
    // The one level whose rows are written under another name is still found by its field.
    EXPECT_EQ(Level(tovra.Rows(), QStringLiteral("OPDEvent")).From,
              (QStringList{QStringLiteral("OffPremisesDefault"), QStringLiteral("Events"), QStringLiteral("Event")}));
}

TEST(TransformTest, PathsOfTheWrittenFormReadTheirValues)
{
    const TDataSet panel = ReadDataSetFromText(
        "<TovraPanel Version=\"16\"><Modem PhoneNumber=\"5551234\"/></TovraPanel>", QStringLiteral("TovraPanel.xtr"));
    // The reads below need row 0, so the test stops here when there is none.
    ASSERT_EQ(panel.RowCount(), 1);
    EXPECT_EQ(panel.Value(0, QStringLiteral("Modem_PhoneNumber")), QStringLiteral("5551234"));
    EXPECT_EQ(panel.Value(0, QStringLiteral("PanelVersion")), QStringLiteral("16"));
    const TDataSet conv = ReadDataSetFromText(
        "<Panel><Dialer><AdvancedConfiguration LineCut1Duration=\"7\"/></Dialer></Panel>", QStringLiteral("ConvPanel.xtr"));
    EXPECT_EQ(conv.Value(0, QStringLiteral("LineCut1Duration1")), QStringLiteral("7"));
}

TEST(TransformTest, OtherFormsAndDamagedTransformsAreRefusedByName)
{
    // This path and the accepted one below differ only in the backslash before the @.
    EXPECT_EQ(Failure(TestTransform("\\Modem\\@PhoneNumber")),
              QStringLiteral("Transform \"Test.xtr\": path \"\\Modem\\@PhoneNumber\" is not of the written form"));
    EXPECT_NO_THROW(TTransform::Parse(QStringLiteral("Test.xtr"), TestTransform("\\Modem@PhoneNumber")));
    // The refused forms are a missing leading backslash, a forward slash, an empty attribute name,
    // a doubled backslash, a second @ and no attribute at all. Path is what the message must
    // quote, unchanged from what was written.
    const struct
    {
        QByteArray From;
        const char *Path;
    } paths[] = {{"Modem@PhoneNumber", "Modem@PhoneNumber"},
                 {"/Modem@PhoneNumber", "/Modem@PhoneNumber"},
                 {"\\Modem@", "\\Modem@"},
                 {"\\\\Modem@PhoneNumber", "\\\\Modem@PhoneNumber"},
                 {"@A@B", "@A@B"},
                 {"\\Modem", "\\Modem"}};
    for (const auto &path : paths) {
        EXPECT_EQ(Failure(TestTransform(path.From)),
                  QStringLiteral("Transform \"Test.xtr\": path \"%1\" is not of the written form").arg(QLatin1String(path.Path)));
    }
    // An attribute alone is well formed. Each case below changes a copy, because replace works in
    // place and good is used again.
    const QByteArray good = TestTransform("@Phone");
    // Only the start is compared, as the parser's own detail follows it.
    EXPECT_TRUE(Failure(good.left(good.size() / 2)).startsWith(QStringLiteral("Transform \"Test.xtr\": not a transformation file")));
    EXPECT_EQ(Failure(""), QStringLiteral("Transform \"Test.xtr\": not a transformation file (No document element found)"));
    EXPECT_EQ(Failure(QByteArray(good).replace("\"string\"", "\"blob\"")),
              QStringLiteral("Transform \"Test.xtr\": field \"Phone\" has the unknown type \"blob\""));
    // A value for a field the packet does not declare is dropped; its path must still be well formed.
    EXPECT_NO_THROW(TTransform::Parse(QStringLiteral("Test.xtr"), QByteArray(good).replace("dest=\"@Phone\"", "dest=\"@Fax\"")));
    // Both conditions at once: the field is undeclared and the path malformed. The path must be
    // checked before the value is dropped.
    EXPECT_EQ(Failure(QByteArray(TestTransform("\\Fax\\@Number")).replace("dest=\"@Phone\"", "dest=\"@Fax\"")),
              QStringLiteral("Transform \"Test.xtr\": path \"\\Fax\\@Number\" is not of the written form"));
    EXPECT_EQ(Failure(QByteArray(good).replace("ToCds", "Sideways")),
              QStringLiteral("Transform \"Test.xtr\": unknown direction \"Sideways\""));
}

TEST(TransformTest, AWriterCannotReadADocument)
{
    const TTransform &writer = BuiltinTransform(QStringLiteral("DeviceStatus_ToXML.XTR"));
    EXPECT_FALSE(writer.ReadsDocument());
    EXPECT_THROW(ReadDataSet(writer, XmlDocument::LoadFromText("<DeviceStatus/>")), Exception);
    // An unknown name throws; it does not give an empty transform.
    EXPECT_THROW(BuiltinTransform(QStringLiteral("Nothing.xtr")), Exception);
}
