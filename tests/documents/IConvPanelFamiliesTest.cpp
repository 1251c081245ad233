// What both conventional families share: access codes from settings, text getters that never fail,
// loaders that cannot tell the families apart, new texts that are fixed points of load and save, the
// exact new texts, and clear failures on damaged files.
#include "documents/DefaultConvPanels.h"
#include "FailureOf.h"
#include "documents/IBromPanel.h"
#include "documents/IConvPanel.h"
#include "documents/ITovraPanel.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "foundation/UsFormat.h"
#include "foundation/IniFile.h"
#include "foundation/Now.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace qorv {
namespace {

using test::ReadBytes;

// Runs the same checks over the new texts of both panel families. NewTexts lists twelve models
// with a build function and, for some, a reference fixture; Load picks the loader by family, Shape
// flattens a document into comparable lines, and ReadEverything walks a descriptor tree through
// its getters. Each build reads the clock and enciphers the access codes anew, so two builds of
// one model differ and a test must keep the bytes it wants to compare. The builders take the
// access codes from the global RegIniObj when a test has set it.
enum class Family { Kelm, Brom };

struct NewText
{
    const char *Model;
    Family Of;
    // Takes no argument, so the second family's functions, which need a model name, are wrapped in
    // lambdas in the table below.
    std::function<QByteArray()> Build;
    const char *Reference; // fixture holding the text with its clock and cipher values masked, or null
};

const NewText NewTexts[] = {
    {"KelmA", Family::Kelm, DefaultKelmAPanelXml, "NewKelmA.xml"},
    {"KelmB", Family::Kelm, DefaultKelmBPanelXml, "NewKelmB.xml"},
    {"KelmC", Family::Kelm, DefaultKelmCPanelXml, "NewKelmC.xml"},
    {"BromA", Family::Brom, [] { return DefaultBromAPanelXml("BromA"); }, "NewBromA.xml"},
    {"TarnA", Family::Brom, [] { return DefaultBromAPanelXml("TarnA"); }, nullptr},
    {"DuntA", Family::Brom, [] { return DefaultBromAPanelXml("DuntA"); }, nullptr},
    {"BromB", Family::Brom, [] { return DefaultBromBPanelXml("BromB"); }, nullptr},
    {"TarnB", Family::Brom, [] { return DefaultBromBPanelXml("TarnB"); }, nullptr},
    {"DuntB", Family::Brom, [] { return DefaultBromBPanelXml("DuntB"); }, "NewBromB.xml"},
    {"BromC", Family::Brom, [] { return DefaultBromCPanelXml("BromC"); }, nullptr},
    {"TarnC", Family::Brom, [] { return DefaultBromCPanelXml("TarnC"); }, "NewBromC.xml"},
    {"DuntC", Family::Brom, [] { return DefaultBromCPanelXml("DuntC"); }, nullptr},
};

// The family's own loader, seen as a plain element.
XmlElement Load(Family of, const QString &fileName)
{
    if (of == Family::Kelm)
        return IConvPanel::LoadConvPanel(fileName);
    return IBromPanel::LoadBromPanel(fileName);
}

// Every element with its attributes, in document order: what a save must keep.
void Shape(const XmlElement &element, const QString &path, QStringList &out)
{
    // Gives one line per element, its path followed by name=value pairs: a root with A="1" and an
    // empty child X yields "Panel A=1" and "Panel/X". Attribute order counts, while white space
    // between elements and the form of the markup do not show.
    QString line = path;
    for (const QString &name : element.AttributeNames())
        line += QLatin1Char(' ') + name + QLatin1Char('=') + element.AttributeValue(name);
    out << line;
    for (const XmlElement &child : element.ChildElements())
        Shape(child, path + QLatin1Char('/') + child.NodeName(), out);
}

QStringList Shape(const QByteArray &text)
{
    QStringList out;
    // The root's path is the fixed word "Panel", not its node name, so a differing root tag would
    // not show in the lines.
    Shape(XmlDocument::LoadFromText(text)->DocumentElement(), QStringLiteral("Panel"), out);
    return out;
}

// Reads every attribute of an element, its children and one item of each collection through the
// bindings' own getters, on an element that has none of them.
void ReadEverything(const XmlElement &element, const ElementDescriptor &binding, int &read)
{
    for (const MemberDescriptor &member : binding.Members) {
        if (member.Kind == MemberKind::Child) {
            // The bare element has no such child, so Child() has to supply an element that can be
            // read; its own descriptor then drives the next level.
            ReadEverything(element.Child(member.Name), member.Child(), read);
            continue;
        }
        SCOPED_TRACE(std::string(binding.ClassName) + "." + member.Name);
        // All attributes in both families use the plain text getter; one with another rule would
        // fail here by name, through the trace above.
        EXPECT_EQ(member.Getter, GetterKind::Text);
        // The order of these checks matters: absent first, then an empty value without an
        // exception, then present because the read added it.
        EXPECT_FALSE(element.HasAttribute(member.Name));
        EXPECT_EQ(FailureOf([&] { EXPECT_EQ(member.Get(element, member.Name), ""); }), "no failure");
        EXPECT_TRUE(element.HasAttribute(member.Name));
        // Passed by reference through the recursion, so the caller gets the total over the whole
        // tree.
        ++read;
    }
    // A null ItemTag means the element is not a collection. One appended item is enough, so each
    // collection adds its item's attributes to the total once.
    if (binding.ItemTag)
        ReadEverything(element.AppendElement(binding.ItemTag), binding.Item(), read);
}

QString DefaultCode(Family of)
{
    return of == Family::Kelm ? QStringLiteral("7304586") : QStringLiteral("4076");
}

TEST(ConvPanelFamilies, AccessCodesAreEncipheredOneByOne)
{
    for (const NewText &t : NewTexts) {
        SCOPED_TRACE(t.Model);
        const XmlElement root = XmlDocument::LoadFromText(t.Build())->DocumentElement();
        const QString code = root.AttributeValue("AccessCode");
        const QString oldCode = root.AttributeValue("OldAccessCode");
        EXPECT_EQ(DecryptString(code), DefaultCode(t.Of));
        EXPECT_EQ(DecryptString(oldCode), DefaultCode(t.Of));
        // Both attributes hold the same code, yet their enciphered texts differ. Codes can
        // therefore be compared only after DecryptString, never as stored.
        EXPECT_NE(code, oldCode);
    }
}

// The exact-text comparison masks the two clock readings, so their form is checked here.
TEST(ConvPanelFamilies, StartDateAndLastModifiedAreTheMomentOfBuilding)
{
    for (const NewText &t : NewTexts) {
        SCOPED_TRACE(t.Model);
        // The window is a second wider on each side than the build itself, which leaves room for a
        // stamp that loses precision on its way through text and back.
        const QDateTime before = CurrentDateTime().addSecs(-1);
        const XmlElement root = XmlDocument::LoadFromText(t.Build())->DocumentElement();
        const QDateTime after = CurrentDateTime().addSecs(1);
        for (const char *name : {"StartDate", "LastModified"}) {
            const QString text = root.AttributeValue(name);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?$")).match(text).hasMatch())
                << name << " " << text.toStdString();
            const QDateTime stamp = DayCountToDateTime(text.toDouble());
            EXPECT_GE(stamp, before) << name;
            EXPECT_LE(stamp, after) << name;
        }
    }
}

TEST(ConvPanelFamilies, DefaultAccessCodesAreSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvane.ini");
    IniFile ini(path);
    ini.WriteString("Settings", KelmAccessCodeSetting, "1234567");
    ini.WriteString("Settings", BromAccessCodeSetting, "9999");
    // The settings object below is given only the path, so the values have to be in the file
    // before it is created.
    ASSERT_TRUE(ini.UpdateFile());
    TRegIniObj settings(path);
    RegIniObj = &settings;
    // Both texts are built while RegIniObj points at the settings; the checks further down work on
    // the parsed results alone.
    const XmlElement kelm = XmlDocument::LoadFromText(DefaultKelmAPanelXml())->DocumentElement();
    const XmlElement brom = XmlDocument::LoadFromText(DefaultBromCPanelXml("DuntC"))->DocumentElement();
    // settings is local to this test, so the global must be cleared before it goes out of scope.
    // Otherwise later builds would look up their codes through a dead object.
    RegIniObj = nullptr;
    EXPECT_EQ(DecryptString(kelm.AttributeValue("AccessCode")), "1234567");
    EXPECT_EQ(DecryptString(kelm.AttributeValue("OldAccessCode")), "1234567");
    EXPECT_EQ(DecryptString(brom.AttributeValue("AccessCode")), "9999");
    EXPECT_EQ(DecryptString(brom.AttributeValue("OldAccessCode")), "9999");
}

QStringList AttributeNames(const ElementDescriptor &binding)
{
    QStringList names;
    for (const MemberDescriptor &member : binding.Members) {
        // Child members are skipped and descriptor order is kept. This is the order of the
        // accessors, not that of the attributes in a document.
        if (member.Kind == MemberKind::Attribute)
            names << QLatin1String(member.Name);
    }
    return names;
}

// The roots are the one place where the accessor order is not the order of the new texts, so no
// text comparison would notice a root accessor moved or misspelt.
TEST(ConvPanelFamilies, RootAccessorsKeepTheirOwnOrder)
{
    // 19 names, with PanelName and LastModified at the end, although the new texts put PanelName
    // first.
    EXPECT_EQ(AttributeNames(IConvPanel::TXMLPanelType::Descriptor()),
              QStringLiteral("Model StartDate Phone ResetInhibit autoSignalSilenceTimer auxPowerReset Version "
                             "Dialer_Version Revision_Level LCDMessage1 LCDMessage2 MarketCode Validated DST "
                             "AccessCode OldAccessCode Dialer_Model PanelName LastModified")
                  .split(' '));
    EXPECT_EQ(AttributeNames(IBromPanel::TXMLPanelType::Descriptor()),
              QStringLiteral("PanelName Model StartDate LastModified Phone ResetInhibit autoSignalSilenceTimer "
                             "auxPowerReset Version Dialer_Version Revision_Level LCDMessage1 LCDMessage2 "
                             "MarketCode Validated DST AccessCode OldAccessCode ACFailDelay PanelOperatingMode "
                             "EnablePasscode AutoNACSilence HolvoCommonMode WaterFlowDelay DisableLockOut")
                  .split(' '));
}

TEST(ConvPanelFamilies, NoGetterFailsOnAMissingAttribute)
{
    struct Case
    {
        const ElementDescriptor &Root;
        int Attributes;
    };
    // 19 + 10 + 1 + 14+4+8 + 28+4+8 + 6 + 10 + 5+4+4+3+7+6+6 + 14 in the first family;
    // 25 + 10 + 1 + 28+4+8 + 6 + 17 + 7+6+6 + 14 in the second.
    const Case cases[] = {{IConvPanel::TXMLPanelType::Descriptor(), 161},
                          {IBromPanel::TXMLPanelType::Descriptor(), 132}};
    for (const Case &c : cases) {
        // Each family needs its own bare root, since ReadEverything leaves every attribute it has
        // read behind and expects to find none.
        const XmlElement root = XmlDocument::LoadFromText("<Panel/>")->DocumentElement();
        int read = 0;
        ReadEverything(root, c.Root, read);
        // Guards the descriptors themselves: an attribute dropped from a table would otherwise
        // just go unread. A new attribute means a new total and a new term in the sums above.
        EXPECT_EQ(read, c.Attributes);
    }
}

TEST(ConvPanelFamilies, LoadersCannotTellTheFamiliesApart)
{
    QTemporaryDir dir;
    const QString kelm = dir.filePath("Kelm.XML");
    const QString brom = dir.filePath("Brom.XML");
    WriteDocumentFile(kelm, DefaultKelmBPanelXml());
    WriteDocumentFile(brom, DefaultBromBPanelXml("DuntB"));

    // A second-family file through the first family's loader: what only the first family has reads
    // as empty and is added on first access.
    const IConvPanel::IXMLConvPanel asKelm = IConvPanel::LoadConvPanel(brom);
    EXPECT_EQ(asKelm.Model(), "DuntB");
    EXPECT_EQ(asKelm.Dialer_Model(), "");
    // True only because Dialer_Model() was read on the line before; the file itself does not have
    // the attribute.
    EXPECT_TRUE(asKelm.HasAttribute("Dialer_Model"));
    // A missing child and the collection inside it read as empty instead of failing.
    EXPECT_EQ(asKelm.BromDialer().BromAccounts().Count(), 0);

    const IBromPanel::IXMLBromPanel asBrom = IBromPanel::LoadBromPanel(kelm);
    EXPECT_EQ(asBrom.Model(), "KelmB");
    EXPECT_EQ(asBrom.ACFailDelay(), "");

    // Both families share the root tag Panel, which is why their loaders accept each other's
    // files. The Tovra loader expects another root and refuses them.
    for (const QString &file : {kelm, brom})
        EXPECT_EQ(FailureOf([&] { ITovraPanel::LoadTovraPanel(file); }), "Interface not supported");

    const QString other = dir.filePath("Other.XML");
    WriteDocumentFile(other, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanel/>");
    EXPECT_EQ(FailureOf([&] { IConvPanel::LoadConvPanel(other); }), "Interface not supported");
    EXPECT_EQ(FailureOf([&] { IBromPanel::LoadBromPanel(other); }), "Interface not supported");
}

TEST(ConvPanelFamilies, NewTextsAreFixedPointsOfLoadAndSave)
{
    QTemporaryDir dir;
    for (const NewText &t : NewTexts) {
        SCOPED_TRACE(t.Model);
        const QString path = dir.filePath(QStringLiteral("%1.XML").arg(t.Model));
        // Built once and kept, because a second call would bring new clock and cipher values and
        // the shapes below could not match.
        const QByteArray built = t.Build();
        WriteDocumentFile(path, built);

        // SaveToFile() has no argument and writes back to the file the document was loaded from,
        // so the second round reads what the first one saved.
        Load(t.Of, path).OwnerDocument()->SaveToFile();
        const QByteArray first = ReadBytes(path);
        Load(t.Of, path).OwnerDocument()->SaveToFile();
        // Byte equality is asked of the two saves. The first save is compared with the built text
        // by shape alone, so its layout may differ.
        EXPECT_EQ(ReadBytes(path), first);

        EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        EXPECT_EQ(Shape(first), Shape(built));
    }
}

TEST(ConvPanelFamilies, NewTextsAreExactly)
{
    // The leading space keeps AccessCode from matching inside OldAccessCode, and [^"]* stops at
    // the closing quote. The value of each of the four attributes becomes "~", whatever its
    // length.
    const QRegularExpression changing(QStringLiteral(" (StartDate|LastModified|AccessCode|OldAccessCode)=\"[^\"]*\""));
    for (const NewText &t : NewTexts) {
        SCOPED_TRACE(t.Model);
        const QByteArray built = t.Build();
        EXPECT_TRUE(built.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Panel "));
        EXPECT_TRUE(built.endsWith("\r\n</Panel>"));
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(built.count('\n'), built.count("\r\n"));
        // Models without a fixture still get the checks above.
        if (!t.Reference)
            continue;
        QString masked = QString::fromLatin1(built);
        masked.replace(changing, QStringLiteral(" \\1=\"~\""));
        // The fixtures are compared with plain line feeds, and trimmed() below drops the line
        // break a fixture may end with.
        masked.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QByteArray reference = ReadBytes(QStringLiteral(QORV_TEST_FIXTURES "/conv/") + t.Reference);
        EXPECT_EQ(masked, QString::fromLatin1(reference).trimmed());
    }
}

TEST(ConvPanelFamilies, DamagedFilesFailWithTheLine)
{
    QTemporaryDir dir;
    const QByteArray kelm = DefaultKelmCPanelXml();
    const QByteArray brom = DefaultBromCPanelXml("BromC");
    // In order: a text cut in half, one whose closing tag has lost its last three characters, one
    // that ends inside the root's start tag (the declaration and its line break take 45 of the 60
    // bytes), a closing tag that does not fit the open element, binary data and an empty file. The
    // binary entry gives its length because its first byte is zero.
    const QByteArray damaged[] = {
        kelm.left(kelm.size() / 2),
        brom.left(brom.size() - 3),
        brom.left(60),
        kelm.left(kelm.indexOf("<Events>")) + "<Events><System></Events>",
        QByteArray("\x00\x01\x02\xff\xfe binary", 13),
        QByteArray(),
    };
    int n = 0;
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(n);
        // The increment comes after the trace has taken n, so the trace and the file name carry
        // the same number.
        const QString path = dir.filePath(QStringLiteral("Damaged%1.XML").arg(n++));
        WriteDocumentFile(path, bytes);
        for (Family family : {Family::Kelm, Family::Brom})
            EXPECT_TRUE(FailureOf([&] { Load(family, path); }).contains("\nLine: "));
    }
    // A file that does not exist is reported in the same form, with a line.
    EXPECT_TRUE(FailureOf([&] { Load(Family::Kelm, dir.filePath("Missing.XML")); }).contains("\nLine: "));
}

} // namespace
} // namespace qorv
