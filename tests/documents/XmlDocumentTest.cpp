// Loading and saving documents: failure texts, root names, declaration, encoding and escapes.
#include "FailureOf.h"
#include "QStringPrinter.h"
#include "TestBindings.h"
#include "documents/XmlEncoding.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorv::TestShelf {
namespace {

const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

class XmlFiles : public testing::Test
{
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir Dir;
};

TEST_F(XmlFiles, MalformedFileGivesReasonLineAndSourceText)
{
    const QString path = Write("bad.XML", Declaration + "\r\n<Shelf>\r\n"
                                                        "  <Books><Book Title=\"a very long title that goes on and on\"></Books>\r\n"
                                                        "</Shelf>");
    const QString message = FailureOf([&] { LoadDocument<IXMLShelf>(path, "Shelf"); });
    const QStringList parts = message.split('\n');
    ASSERT_EQ(parts.size(), 3) << message.toStdString();
    EXPECT_EQ(parts[0], "Opening and ending tag mismatch: Book line 3 and Books");
    EXPECT_EQ(parts[1], "Line: 3");
    EXPECT_EQ(parts[2], "  <Books><Book Title=\"a very long title ");
    EXPECT_EQ(parts[2].size(), 40);
}

// A text that passed the well-formedness check lately passes again without being read; a text that
// differs in one byte, even of the same length, is read and refused.
TEST_F(XmlFiles, OnlyTheSameTextPassesTheCheckUnread)
{
    // A comment of its own makes the text new to the check, should the test run again in this process.
    static int runs = 0;
    const QByteArray good = Declaration + "<Shelf><Books><Book Title=\"a\"/></Books></Shelf><!-- run "
                            + QByteArray::number(++runs) + " -->";
    const QString path = Write("good.XML", good);
    const int reads = XmlDocument::CheckReadCount(), checks = XmlDocument::CheckCount();
    LoadDocument<IXMLShelf>(path, "Shelf");
    EXPECT_EQ(XmlDocument::CheckReadCount(), reads + 1);
    LoadDocument<IXMLShelf>(path, "Shelf");
    EXPECT_EQ(XmlDocument::LoadFromText(good)->SaveToText(), XmlDocument::LoadFromFile(path)->SaveToText());
    EXPECT_EQ(XmlDocument::CheckReadCount(), reads + 1);
    EXPECT_EQ(XmlDocument::CheckCount(), checks + 4);

    QByteArray broken = good;
    broken.replace("</Books>", "</Bookz>");
    ASSERT_EQ(broken.size(), good.size());
    const QString message = FailureOf([&] { LoadDocument<IXMLShelf>(Write("good.XML", broken), "Shelf"); });
    EXPECT_TRUE(message.startsWith("Opening and ending tag mismatch: Books")) << message.toStdString();
    EXPECT_EQ(XmlDocument::CheckReadCount(), reads + 2);
}

// A project of 40,000 regions is a file of 16 MB on one line; the well-formedness check once refused
// every file beyond 10 MB.
TEST_F(XmlFiles, AFileBeyondTenMegabytesLoads)
{
    const QByteArray book = "<Book Title=\"" + QByteArray(90, 'x') + "\" Pages=\"1\"/>";
    const int books = 11'000'000 / int(book.size()) + 1;
    const QByteArray text = Declaration + "\r\n<Shelf><Books>" + book.repeated(books) + "</Books></Shelf>\r\n";
    ASSERT_GT(text.size(), 11'000'000);
    const IXMLShelf shelf = LoadDocument<IXMLShelf>(Write("Large.xml", text), "Shelf");
    EXPECT_EQ(shelf.Books().Count(), books);
    EXPECT_EQ(shelf.OwnerDocument()->SaveToText(), text);
}

// A file built into the program is loaded without the well-formedness check: each one passes it.
// The check reads a large file a piece at a time: a fault far into it, in a value that spans the
// pieces, is still found on its line; the reading tells its progress now and then, up to the whole.
TEST_F(XmlFiles, AFaultFarIntoALargeFileIsFoundOnItsLineAndTheReadingTellsItsProgress)
{
    static int runs = 0; // a text of its own each time, so that the check reads it
    const QByteArray book = "<Book Title=\"" + QByteArray(5000, '\xe9') + "\"/>\r\n";
    const QByteArray good = Declaration + "\r\n<Shelf><!-- run " + QByteArray::number(++runs) + " --><Books>\r\n"
                            + book.repeated(600) + "</Books></Shelf>\r\n";
    std::vector<std::pair<qint64, qint64>> told;
    {
        const TXmlReadProgress reading([&](qint64 Done, qint64 Total) { told.emplace_back(Done, Total); });
        EXPECT_EQ(LoadDocument<IXMLShelf>(Write("Large.xml", good), "Shelf").Books().Count(), 600);
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().first, told.back().second);
    EXPECT_LE(told.size(), size_t(told.back().second >> 20) + 2); // a megabyte at a time, and the tree
    for (size_t i = 1; i < told.size(); ++i)
        EXPECT_LE(told[i - 1].first, told[i].first);

    QByteArray broken = good;
    broken.replace(broken.lastIndexOf("<Book "), 5, "<Book Title=\"x\" ");
    const QString message = FailureOf([&] { LoadDocument<IXMLShelf>(Write("Large.xml", broken), "Shelf"); });
    EXPECT_TRUE(message.startsWith("Attribute Title redefined")) << message.toStdString();
    EXPECT_TRUE(message.contains("Line: 602")) << message.toStdString();
}

TEST_F(XmlFiles, EveryXmlFileBuiltIntoTheProgramIsWellFormed)
{
    int files = 0;
    for (QDirIterator it(QStringLiteral(":/data"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QLatin1String("xml") && suffix != QLatin1String("xtr"))
            continue;
        ++files;
        const int checks = XmlDocument::CheckCount();
        EXPECT_NO_THROW(XmlDocument::LoadFromText(Read(path), path)) << path.toStdString();
        EXPECT_EQ(XmlDocument::CheckCount(), checks + 1);
        // Loaded as the program loads it, the same document.
        EXPECT_EQ(XmlDocument::LoadFromFile(path)->SaveToText(), XmlDocument::LoadFromText(Read(path))->SaveToText());
        EXPECT_EQ(XmlDocument::CheckCount(), checks + 2) << "only the text from memory was checked";
    }
    EXPECT_GE(files, 9);
}

TEST_F(XmlFiles, MissingFileFailsWithReasonAndLine)
{
    const QString message = FailureOf([&] { LoadDocument<IXMLShelf>(Path("none.XML"), "Shelf"); });
    EXPECT_TRUE(message.contains("none.XML")) << message.toStdString();
    EXPECT_TRUE(message.contains("\nLine: 0\n")) << message.toStdString();
}

TEST_F(XmlFiles, RootOfAnotherNameIsNotSupported)
{
    const QString path = Write("panel.XML", Declaration + "\r\n<TovraPanel PanelName=\"x\"/>");
    EXPECT_EQ(FailureOf([&] { LoadDocument<IXMLShelf>(path, "Shelf"); }), "Interface not supported");
}

// Two bindings of the same root name: the loader goes by the root name only, so a document of one
// family loads with the other family's loader.
TEST_F(XmlFiles, LoaderChoosesByRootNameOnly)
{
    const QString path = Write("conv.XML", Declaration + "\r\n<Panel Model=\"KelmA\"/>");
    struct FirstFamily : XmlElement
    {
    };
    struct SecondFamily : XmlElement
    {
    };
    EXPECT_EQ(LoadDocument<FirstFamily>(path, "Panel").AttributeValue("Model"), "KelmA");
    EXPECT_EQ(LoadDocument<SecondFamily>(path, "Panel").AttributeValue("Model"), "KelmA");
}

TEST_F(XmlFiles, SaveKeepsDeclarationOrderAndLatin1)
{
    const QString path = Write("s.XML", Declaration + "\r\n<Shelf Z=\"1\" A=\"caf\xE9\" M=\"3\">\r\n\t<Note Note=\"x\"/>\r\n</Shelf>");
    IXMLShelf shelf = LoadDocument<IXMLShelf>(path, "Shelf");
    EXPECT_EQ(shelf.AttributeValue("A"), QString::fromUtf8("café"));
    shelf.SetLabel(QString::fromUtf8("é € \xF0\x9F\x94\xA5"));
    shelf.OwnerDocument()->SaveToFile();
    const QByteArray saved = Read(path);
    EXPECT_EQ(saved, Declaration + "\r\n<Shelf Z=\"1\" A=\"caf\xE9\" M=\"3\" Label=\"\xE9 &#8364; &#128293;\"><Note Note=\"x\"/></Shelf>\r\n");
    EXPECT_FALSE(saved.contains('?' + QByteArray("\"")));

    IXMLShelf again = LoadDocument<IXMLShelf>(path, "Shelf");
    EXPECT_EQ(again.Label(), QString::fromUtf8("é € \xF0\x9F\x94\xA5"));
    EXPECT_EQ(again.AttributeNames(), QStringList({"Z", "A", "M", "Label"}));
}

// Every byte of a file that declares ISO-8859-1 is one character, wherever it stands among the
// plain ones (the file is looked through eight bytes at a time).
TEST(XmlBytes, EachLatin1ByteBecomesItsCharacterWhereverItStands)
{
    for (int size = 0; size <= 19; ++size)
        for (int at = 0; at < size; ++at) {
            QByteArray text(size, 'a');
            text[at] = '\xE9';
            text[size - 1] = '\xFF';
            const QByteArray bytes = Declaration + text;
            EXPECT_EQ(XmlBytesToUtf8(bytes), QString::fromLatin1(bytes).toUtf8()) << size << " " << at;
        }
    EXPECT_EQ(XmlBytesToUtf8(Declaration + "<Shelf/>"), Declaration + "<Shelf/>");
}

TEST_F(XmlFiles, LineBreaksAndTabsInAttributesRoundTrip)
{
    IXMLShelf shelf = LoadShelfText(Declaration + "<Shelf/>", Path("t.XML"));
    const QString value = QStringLiteral("line 1\r\nline 2\ttab  two blanks");
    shelf.SetLabel(value);
    shelf.Note().SetNote("<&\"'>");
    shelf.OwnerDocument()->SaveToFile();
    const QByteArray saved = Read(Path("t.XML"));
    EXPECT_TRUE(saved.contains("line 1&#13;&#10;line 2&#09;tab")) << saved.constData();
    IXMLShelf again = LoadDocument<IXMLShelf>(Path("t.XML"), "Shelf");
    EXPECT_EQ(again.Label(), value);
    EXPECT_EQ(again.Note().Note(), "<&\"'>");
    // A literal line break inside an attribute is whitespace to the parser, as XML says.
    EXPECT_EQ(LoadShelfText("<Shelf Label=\"a\r\nb\tc\"/>").Label(), "a b c");
}

// Control characters and U+FFFE/U+FFFF are XML nowhere, not even as references: a value keeps the
// rest of its text, and the saved file loads again.
TEST_F(XmlFiles, CharactersXmlForbidsAreDroppedFromValues)
{
    const QString value = QStringLiteral("a\x01" "b\x1F") + QChar(0xFFFE) + QStringLiteral("c\td") + QChar(0xFFFF);
    for (const QByteArray &declaration : {Declaration, QByteArray()}) {
        IXMLShelf shelf = LoadShelfText(declaration + "<Shelf/>");
        shelf.SetLabel(value);
        shelf.AddAttribute("Raw", value);
        const XmlDocumentPtr again = XmlDocument::LoadFromText(shelf.OwnerDocument()->SaveToText());
        EXPECT_EQ(again->DocumentElement().AttributeValue("Label"), "abc\td");
        EXPECT_EQ(again->DocumentElement().AttributeValue("Raw"), "abc\td");
    }
}

// Half of a character beyond the basic plane (a text cut in the middle of one) is dropped, not saved
// as "?": what the document holds is what it saves.
TEST_F(XmlFiles, HalvesOfCharactersAreDroppedFromValues)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA5");
    IXMLShelf shelf = LoadShelfText(Declaration + "<Shelf/>");
    shelf.SetLabel(QStringLiteral("a") + emoji + emoji.left(1));
    shelf.AddAttribute("Raw", emoji.right(1) + QStringLiteral("b"));
    EXPECT_EQ(shelf.Label(), QStringLiteral("a") + emoji);
    const XmlDocumentPtr again = XmlDocument::LoadFromText(shelf.OwnerDocument()->SaveToText());
    EXPECT_EQ(again->DocumentElement().AttributeValue("Label"), QStringLiteral("a") + emoji);
    EXPECT_EQ(again->DocumentElement().AttributeValue("Raw"), "b");
}

TEST_F(XmlFiles, SaveAsLeavesTheDocumentsOwnFileName)
{
    const QString path = Write("own.XML", Declaration + "\r\n<Shelf/>");
    IXMLShelf shelf = LoadDocument<IXMLShelf>(path, "Shelf");
    XmlDocumentPtr document = shelf.OwnerDocument();
    EXPECT_EQ(document->FileName(), path);
    shelf.SetLabel("copy");
    document->SaveToFile(Path("other.XML"));
    EXPECT_EQ(document->FileName(), path);
    EXPECT_TRUE(Read(Path("other.XML")).contains("Label=\"copy\""));
    EXPECT_FALSE(Read(path).contains("copy"));
    document->SaveToFile();
    EXPECT_TRUE(Read(path).contains("Label=\"copy\""));
}

TEST_F(XmlFiles, DocumentWithoutDeclarationIsSavedWithoutInUtf8)
{
    IXMLShelf shelf = LoadShelfText("<Shelf>\r\n   <Note Note=\"a\"/>\r\n</Shelf>\r\n", Path("n.STA"));
    shelf.SetLabel(QString::fromUtf8("é€"));
    shelf.OwnerDocument()->SaveToFile();
    const QByteArray saved = Read(Path("n.STA"));
    EXPECT_EQ(saved, "<Shelf Label=\"\xC3\xA9\xE2\x82\xAC\"><Note Note=\"a\"/></Shelf>\r\n");
    EXPECT_EQ(LoadDocument<IXMLShelf>(Path("n.STA"), "Shelf").Label(), QString::fromUtf8("é€"));
    // Names beyond ASCII survive too.
    IXMLShelf odd = LoadShelfText("<Shelf><Caf\xC3\xA9 x=\"\xC3\xBF\"/></Shelf>");
    const QByteArray again = odd.OwnerDocument()->SaveToText();
    EXPECT_EQ(again, "<Shelf><Caf\xC3\xA9 x=\"\xC3\xBF\"/></Shelf>\r\n");
    EXPECT_EQ(LoadShelfText(again).FindChild(QString::fromUtf8("Café")).AttributeValue("x"), QString::fromUtf8("ÿ"));
}

TEST_F(XmlFiles, EncodingsOfHandEditedFilesAreHonoured)
{
    // Declared UTF-8, undeclared UTF-8 and a UTF-8 byte-order mark; bytes that are not UTF-8 need
    // a declaration that says what they are.
    EXPECT_EQ(LoadShelfText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Shelf Label=\"caf\xC3\xA9\"/>").Label(),
              QString::fromUtf8("café"));
    EXPECT_EQ(LoadShelfText("<Shelf Label=\"caf\xC3\xA9\"/>").Label(), QString::fromUtf8("café"));
    EXPECT_THROW(LoadShelfText("<Shelf Label=\"caf\xE9\"/>"), Exception);
    EXPECT_EQ(LoadShelfText("\xEF\xBB\xBF<Shelf Label=\"caf\xC3\xA9\"/>").Label(), QString::fromUtf8("café"));
    EXPECT_EQ(LoadShelfText("<?xml version='1.0' encoding='latin1'?><Shelf Label=\"\xC3\xA9\"/>").Label(),
              QString::fromUtf8("Ã©"));
    // Declared UTF-8 stays UTF-8.
    IXMLShelf shelf = LoadShelfText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Shelf Label=\"caf\xC3\xA9\"/>");
    EXPECT_EQ(shelf.OwnerDocument()->SaveToText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Shelf Label=\"caf\xC3\xA9\"/>\r\n");
}

// A numeric reference is XML only in values and text: a name beyond ISO-8859-1 cannot be saved, and
// the file on disk stays as it was.
TEST_F(XmlFiles, NameBeyondLatin1FailsTheSaveInsteadOfBreakingTheFile)
{
    const QByteArray original = Declaration + "<Shelf/>";
    const QString path = Write("bom.XML", original);
    IXMLShelf shelf = LoadDocument<IXMLShelf>(path, "Shelf");
    shelf.AppendElement(QString::fromUtf8("Caf€"));
    const QString message = FailureOf([&] { shelf.OwnerDocument()->SaveToFile(); });
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Cannot write \"Caf€\" in ISO-8859-1"))) << message.toStdString();
    EXPECT_EQ(Read(path), original);
    shelf.FindChild(QString::fromUtf8("Caf€")).AddAttribute("v", QString::fromUtf8("€"));
    EXPECT_THROW(shelf.OwnerDocument()->SaveToText(), Exception);
    // Once the name is gone, the value alone is written as a reference.
    shelf.DeleteChild(shelf.FindChild(QString::fromUtf8("Caf€")));
    shelf.SetLabel(QString::fromUtf8("€"));
    EXPECT_EQ(shelf.OwnerDocument()->SaveToText(), Declaration + "\r\n<Shelf Label=\"&#8364;\"/>\r\n");
}

TEST_F(XmlFiles, CommentsAndProcessingInstructionsAreKept)
{
    IXMLShelf shelf = LoadShelfText(Declaration + "\r\n<!-- made by hand -->\r\n<Shelf><?keep me?><Note/></Shelf>");
    EXPECT_EQ(shelf.OwnerDocument()->SaveToText(),
              Declaration + "\r\n<!-- made by hand -->\r\n<Shelf><?keep me?><Note/></Shelf>\r\n");
}

TEST_F(XmlFiles, SaveToAMissingFolderFailsClearly)
{
    IXMLShelf shelf = LoadShelfText("<Shelf/>");
    const QString target = Path("no/such/folder/x.XML");
    const QString message = FailureOf([&] { shelf.OwnerDocument()->SaveToFile(target); });
    EXPECT_TRUE(message.startsWith("Cannot write the file \"" + target + "\"")) << message.toStdString();
    EXPECT_EQ(FailureOf([&] { shelf.OwnerDocument()->SaveToFile(); }), "Cannot save a document without a file name");
}

TEST_F(XmlFiles, SaveLoadSaveIsAFixedPoint)
{
    IXMLShelf shelf = LoadShelfText(Declaration + "\r\n<Shelf a=\"1\">\r\n  <Books>\r\n    <Book Title=\"x&amp;y\"/>\r\n  </Books>\r\n</Shelf>");
    const QByteArray first = shelf.OwnerDocument()->SaveToText();
    const QByteArray second = XmlDocument::LoadFromText(first)->SaveToText();
    EXPECT_EQ(first, second);
}

// A reader of a file whose document is held already reads that document while it is the file's
// content: unchanged since it was parsed from the file or written to it, and the file not written
// by anyone since. Otherwise the file is parsed.
TEST_F(XmlFiles, AHeldDocumentStandsForItsFileOnlyWhileBothAreUnchanged)
{
    const QString path = Write("held.XML", Declaration + "\r\n<Shelf Label=\"a\"/>");
    const XmlDocumentPtr held = LoadDocument<IXMLShelf>(path, "Shelf").OwnerDocument();
    const auto parsedAgain = [&](const QString &File) {
        const int parses = XmlDocument::ParseCount();
        const XmlDocumentPtr read = XmlDocument::LoadFromFile(File, held);
        EXPECT_EQ(read == held, XmlDocument::ParseCount() == parses);
        return read != held;
    };
    EXPECT_FALSE(parsedAgain(path));
    // The same bytes in another file are another file.
    EXPECT_TRUE(parsedAgain(Write("other.XML", Read(path))));
    // A read that adds an empty element is an edit of the tree, if not of what it says.
    IXMLShelf shelf = held->DocumentElement().As<IXMLShelf>();
    shelf.Books();
    EXPECT_TRUE(parsedAgain(path));
    held->SaveToFile();
    EXPECT_FALSE(parsedAgain(path));
    shelf.SetLabel("b");
    EXPECT_TRUE(parsedAgain(path));
    held->SaveToFile();
    EXPECT_FALSE(parsedAgain(path));
    // Another writer replaces the file, or writes into it.
    Write("held.XML", Declaration + "\r\n<Shelf Label=\"c\"/>");
    EXPECT_TRUE(parsedAgain(path));
    held->SaveToFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("<!-- x -->");
    file.close();
    EXPECT_TRUE(parsedAgain(path));
    // Written elsewhere, the tree is that file's, and no longer its own file's.
    held->SaveToFile(Path("copy.XML"));
    EXPECT_FALSE(parsedAgain(Path("copy.XML")));
    EXPECT_TRUE(parsedAgain(path));
    EXPECT_FALSE(held->SaysWhatFileHolds(Path("missing.XML")));
}

} // namespace
} // namespace qorv::TestShelf
