// Bad input never crashes a loader: it gives a message with the reason and position.
#include "documents/IStatus.h"
#include "documents/ITovraPanelExtension.h"
#include "documents/XmlContent.h"
#include "QStringPrinter.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorv {
namespace {

// The failure text of loading Text as a status document; empty when it loads.
QString LoadFailure(const QByteArray &text)
{
    try {
        // The loaded root is dropped at once; what counts is whether the call throws. An exception
        // of a type other than Exception is not caught below and fails the calling test.
        LoadDocumentFromText<IStatus::IXMLStatus>(text, IStatus::RootName);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// One row of the table below. Name becomes part of the test's name, so it has to be unique and
// made of letters and digits; Line is the line the message must report, counted from one.
struct BadInput
{
    const char *Name;
    QByteArray Text;
    int Line;
};

// GoogleTest finds this function through the namespace of BadInput, so the two must stay together.
// Without it a failure would print the raw bytes of the input.
void PrintTo(const BadInput &input, std::ostream *out)
{
    *out << input.Name;
}

// Serves the TEST_P below. The plain TEST cases that share its name derive from testing::Test and
// take no parameter.
class BadDocuments : public testing::TestWithParam<BadInput>
{
};

// The message must have exactly three parts separated by line feeds: the reason, "Line: n" and an
// excerpt of the input. The excerpt therefore may not hold a line feed itself, and it is cut to at
// most 40 characters.
TEST_P(BadDocuments, FailWithReasonAndLine)
{
    const QString message = LoadFailure(GetParam().Text);
    ASSERT_FALSE(message.isEmpty());
    const QStringList parts = message.split('\n');
    ASSERT_EQ(parts.size(), 3) << message.toStdString();
    EXPECT_FALSE(parts[0].isEmpty());
    EXPECT_EQ(parts[1], QStringLiteral("Line: %1").arg(GetParam().Line)) << message.toStdString();
    EXPECT_LE(parts[2].size(), 40);
}

// Truncated has two line breaks before the cut, so its line is 3; Unclosed ends with a break, and
// the line reported is still 2, the last one holding text. NulByte and Utf16WithoutMark pass their
// length (20 and 8 bytes) because a plain literal would end at the first NUL. Of the references,
// 55296 is 0xD800, the first surrogate, and 2097152 is 0x200000, beyond the last code point
// 0x10FFFF. A new row needs the line where the parser notices the error.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDocuments,
    testing::Values(BadInput{"Empty", "", 1},
                    BadInput{"OnlyDeclaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n", 1},
                    BadInput{"Truncated", "<?xml version=\"1.0\"?>\r\n<Status>\r\n   <StatusPanel Vers", 3},
                    BadInput{"Unclosed", "<Status>\r\n<StatusNACs>\r\n", 2},
                    BadInput{"Mismatched", "<Status>\r\n</Statos>", 2},
                    BadInput{"UnquotedValue", "<Status a=1/>", 1},
                    BadInput{"TwoRoots", "<Status/>\r\n<Status/>", 2},
                    BadInput{"DuplicateAttribute", "<Status>\r\n<StatusPanel a=\"1\" a=\"2\"/></Status>", 2},
                    BadInput{"NulByte", QByteArray("<Status>\r\n\0</Status>", 20), 2},
                    BadInput{"ControlCharacter", "<Status>\x01</Status>", 1},
                    BadInput{"ControlAtTheStart", "\x01<Status>\r\n</Status>\r\n", 1},
                    BadInput{"ControlInComment", "<Status><!-- \x02 --></Status>", 1},
                    BadInput{"NulReference", "<Status>\r\n&#0;</Status>", 2},
                    BadInput{"ControlReference", "<Status a=\"&#x1;\"/>", 1},
                    BadInput{"SurrogateReference", "<Status a=\"&#55296;\"/>", 1},
                    BadInput{"ReferenceBeyondUnicode", "<Status>&#2097152;</Status>", 1},
                    BadInput{"HugeReference", "<Status>&#99999999999999999999;</Status>", 1},
                    BadInput{"Utf16WithoutMark", QByteArray("<\0S\0/\0>\0", 8), 1},
                    BadInput{"TextOnly", "just some words", 1},
                    BadInput{"Latin1WithoutDeclaration", "<Status><Caf\xE9 x=\"\xFF\"/></Status>", 1},
                    BadInput{"DeclarationInCapitals", "<?XML version='1.0'?><Status/>", 1},
                    BadInput{"BlanksBeforeTheDeclaration", "  <?xml version=\"1.0\"?><Status/>", 1},
                    BadInput{"IncompleteReferences", "<Status a=\"&#; &#x; &#12\"/>", 1},
                    BadInput{"UndefinedEntityInText", "<Status>\r\n&x;</Status>", 2},
                    BadInput{"UndefinedEntityInAttribute", "<Status a=\"&x;\"/>", 1},
                    BadInput{"CdataEndInText", "<Status>a]]>b</Status>", 1},
                    BadInput{"DoubleHyphenInComment", "<Status><!-- a -- b --></Status>", 1},
                    BadInput{"ReferenceWithoutSemicolon", "<Status>&amp x</Status>", 1},
                    BadInput{"LessThanInAttribute", "<Status a=\"<\"/>", 1},
                    BadInput{"TextAfterTheRoot", "<Status/>\r\ntext", 2},
                    BadInput{"DeclarationWithoutVersion", "<?xml encoding=\"UTF-8\"?><Status/>", 1},
                    BadInput{"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"no-such\"?><Status/>", 1},
                    BadInput{"EncodingTheSaverCannotKeep", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Status/>", 1},
                    BadInput{"EntityDeclarations", "<!DOCTYPE Status [<!ENTITY x \"y\">]>\r\n<Status>&x;</Status>", 1}),
    [](const testing::TestParamInfo<BadInput> &info) { return std::string(info.param.Name); });

// A UTF-16 file loads and is saved in UTF-8; one that declares UTF-16 would then be saved under
// a declaration that no longer holds, so it is refused.
TEST(BadDocuments, Utf16LoadsOnlyWithoutADeclaration)
{
    // Puts the mark FF FE, which announces little-endian order, before the code units as they lie
    // in memory. A QString counts 16-bit units, hence two bytes for each.
    const auto utf16 = [](const QString &Text) {
        const QByteArray bytes(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
        return QByteArray("\xFF\xFE", 2) + bytes;
    };
    // The euro sign is one 16-bit unit here and three bytes, E2 82 AC, in the saved text. The save
    // adds neither a mark nor a declaration, but it does end the text with a line break.
    const XmlDocumentPtr document = XmlDocument::LoadFromText(utf16(QStringLiteral("<Status a=\"\u20ac\"/>")));
    EXPECT_EQ(document->SaveToText(), "<Status a=\"\xE2\x82\xAC\"/>\r\n");
    // The excerpt is the first 40 characters of the input, which is why it stops at the opening
    // bracket of the root.
    EXPECT_EQ(LoadFailure(utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Status/>"))),
              "Unsupported encoding UTF-16\nLine: 1\n<?xml version=\"1.0\" encoding=\"UTF-16\"?><");
}

TEST(BadDocuments, EveryTruncationOfAValidDocumentFailsCleanly)
{
    const QByteArray text = IStatus::DefaultStatusXml();
    // Starts with the empty text and stops one byte short of the whole document.
    for (qsizetype size = 0; size < text.size(); ++size) {
        const QByteArray prefix = text.left(size);
        // The document ends with the root's end tag and CR LF, so the two longest prefixes, cut
        // before and after the CR, are complete documents and would load.
        if (prefix.trimmed().endsWith("</Status>"))
            continue;
        EXPECT_TRUE(LoadFailure(prefix).contains("\nLine: ")) << "size " << size;
    }
}

TEST(BadDocuments, RandomBinaryGivesAMessage)
{
    // A fixed seed gives the same bytes on each run, so the round number in a failure is enough to
    // reproduce it.
    QRandomGenerator random(4711);
    for (int round = 0; round < 300; ++round) {
        // The upper bound is exclusive: 1 to 399 bytes. The buffer starts uninitialized because
        // the loop below writes each byte.
        QByteArray bytes(static_cast<qsizetype>(random.bounded(1, 400)), Qt::Uninitialized);
        for (char &c : bytes)
            c = static_cast<char>(random.bounded(256));
        // Odd rounds get a valid beginning, so the noise reaches the parser as content of an open
        // element; even rounds are noise from the first byte.
        if (round % 2)
            bytes.prepend("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Status>");
        EXPECT_FALSE(LoadFailure(bytes).isEmpty()) << "round " << round;
    }
}

TEST(BadDocuments, MutatedDocumentsLoadOrFailButNeverCrash)
{
    QRandomGenerator random(815);
    const QByteArray text = IStatus::DefaultStatusXml();
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = text;
        // Replaces one to five bytes. A position may be hit twice and a new byte may equal the old
        // one, so a round can also leave the document as it was. Writing through the index
        // detaches the copy, so text itself stays intact for the next round.
        for (int flips = random.bounded(1, 6); flips > 0; --flips)
            bytes[random.bounded(static_cast<int>(bytes.size()))] = static_cast<char>(random.bounded(256));
        const QString failure = LoadFailure(bytes);
        if (failure.isEmpty()) {
            // Whatever loaded can be read and saved.
            IStatus::IXMLStatus root = LoadDocumentFromText<IStatus::IXMLStatus>(bytes, IStatus::RootName);
            // The count is not checked, since a mutation may change it; the call is there to walk
            // the list.
            root.StatusIDCs().Count();
            EXPECT_FALSE(root.OwnerDocument()->SaveToText().isEmpty());
        } else {
            EXPECT_TRUE(failure.contains("\nLine: "));
        }
    }
}

TEST(BadDocuments, DeepNestingNeitherCrashesLoadNorSave)
{
    // With one stack frame per level, a recursive walk of this depth would be likely to exhaust
    // the stack.
    const int depth = 200000;
    QByteArray open;
    open.reserve(depth * 10);
    open += "<Status>";
    for (int i = 0; i < depth; ++i)
        open += "<a>";
    // Unclosed: an error on the last line.
    EXPECT_TRUE(LoadFailure(open).contains("\nLine: 1\n"));
    // Closed: loads, walks and saves.
    QByteArray closed = open;
    for (int i = 0; i < depth; ++i)
        closed += "</a>";
    closed += "</Status>";
    ASSERT_EQ(LoadFailure(closed), QString());
    IStatus::IXMLStatus root = LoadDocumentFromText<IStatus::IXMLStatus>(closed, IStatus::RootName);
    // Reading the list has a side effect: the document has no StatusNACs element, and the call
    // adds an empty one, which the expected text below contains. The count is 0 rather than 4
    // because LoadDocumentFromText does not complete missing items as LoadStatus does.
    EXPECT_EQ(root.StatusNACs().Count(), 0);
    QByteArray expected = closed;
    // The innermost pair is the one place where a start tag is directly followed by its end tag,
    // so a single element is shortened and the rest of the chain stays.
    expected.replace("<a></a>", "<a/>");
    expected.replace("</Status>", "<StatusNACs/></Status>\r\n");
    EXPECT_EQ(root.OwnerDocument()->SaveToText(), expected);
}

// A file decides how deep its elements nest: loading, telling whether it changed and saving walk the
// whole tree without recursion, also where a chain of elements left empty is dropped level by level.
TEST(BadDocuments, DeepTreesLoadCompareAndSaveWithoutRecursion)
{
    for (const int depth : {1, 2, 1000, 50000, 200000}) {
        for (const bool emptyChain : {true, false}) {
            QByteArray text;
            // Seven bytes per level for the two tags; the root tags and the b element take 27
            // more, within the 40.
            text.reserve(depth * 7 + 40);
            text += "<Status>";
            for (int i = 0; i < depth; ++i)
                text += "<a>";
            // An attribute at the bottom gives the whole chain something to hold, so no level of
            // it may be dropped from the content.
            if (!emptyChain)
                text += "<b x=\"1\"/>";
            for (int i = 0; i < depth; ++i)
                text += "</a>";
            text += "</Status>";
            SCOPED_TRACE(testing::Message() << "depth " << depth << (emptyChain ? ", empty" : ", holding a value"));
            IStatus::IXMLStatus root = LoadDocumentFromText<IStatus::IXMLStatus>(text, IStatus::RootName);
            const XmlDocumentPtr document = root.OwnerDocument();
            root.SetText("Probe", QStringLiteral("1"));
            EXPECT_TRUE(document->ContentChanged());
            // A null string takes the value back. ContentChanged then answers false, so it
            // compares contents and does not merely remember that a setter was called.
            root.SetText("Probe", QString());
            EXPECT_FALSE(document->ContentChanged());
            const QByteArray content = XmlContentText(document->SaveToText());
            EXPECT_EQ(content, XmlContentText(text));
            // SaveToText keeps empty elements, whereas XmlContentText drops them: with an empty
            // chain no level is left, and with the b element the source text appears unaltered.
            EXPECT_EQ(content.contains("<a>"), !emptyChain);
            EXPECT_EQ(content.contains(text), !emptyChain);
        }
    }
}

// Inputs the parser accepts although they are odd: whatever loads must save to a text that loads
// again with the same content.
TEST(BadDocuments, OddButAcceptedInputSavesToALoadableText)
{
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    // The first input mixes real references with look-alikes in a comment and a CDATA section,
    // where they are plain text. The others use the bytes C3 A9 under different encodings: two
    // characters as ISO-8859-1, a single é as UTF-8, which also applies when there is no
    // declaration.
    const QByteArray inputs[] = {
        latin1 + "<Status a=\"&#9;&#x10FFFF;\"><!-- &#65; --><![CDATA[&#66; <>]]></Status>",
        "<?xml version='1.0' encoding='iso-8859-1'?><Status a='\xC3\xA9'/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Status a=\"\xC3\xA9\"/>",
        "<Status><Caf\xC3\xA9 x=\"\xC3\xBF\"/></Status>",
    };
    for (const QByteArray &input : inputs) {
        const IStatus::IXMLStatus root = LoadDocumentFromText<IStatus::IXMLStatus>(input, IStatus::RootName);
        const QByteArray saved = root.OwnerDocument()->SaveToText();
        // The first save may differ from the input in form, so it is compared with a second save,
        // not with the input.
        const QByteArray again = XmlDocument::LoadFromText(saved)->SaveToText();
        EXPECT_EQ(again, saved) << input.constData();
        EXPECT_EQ(XmlDocument::LoadFromText(saved)->DocumentElement().AttributeValue("a"), root.AttributeValue("a"))
            << input.constData();
    }
}

TEST(BadDocuments, NamedLoadersReportMissingAndBadFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.EXT");
    EXPECT_THROW(ITovraPanelExtension::LoadTovraPanelExtension(missing), Exception);
    EXPECT_THROW(IStatus::LoadStatus(missing), Exception);
    // The length is given because the first byte is NUL.
    WriteDocumentFile(dir.filePath("bin.EXT"), QByteArray("\x00\xFF\xFE\x01", 4));
    EXPECT_THROW(ITovraPanelExtension::LoadTovraPanelExtension(dir.filePath("bin.EXT")), Exception);
    EXPECT_THROW(ITovraPanelExtension::LoadTovraPanelExtension(dir.path()), Exception); // a folder
}

} // namespace
} // namespace qorv
