// The accessor kinds, getter policies and collection operations of the element wrapper, seen
// through a small table-declared binding.
#include "DocumentTexts.h"
#include "FailureOf.h"
#include "QStringPrinter.h"
#include "TestBindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qorv::TestShelf {
namespace {

using test::ConversionMessage;
using test::Saved;

// The root handle comes back by value and keeps its document alive, so a test may chain on the
// temporary, as in Load(...).Books(), and go on using the result.
IXMLShelf Load(const char *text)
{
    // QByteArray takes the text up to its terminating null, so a document given here cannot
    // contain a null byte.
    return LoadShelfText(QByteArray(text));
}

// The getter writes as it reads: asked for an absent Label, it appends the attribute with an empty
// value and returns that. The first HasAttribute has to come before the read, since afterwards the
// attribute exists.
TEST(XmlAccessors, TextGetterAddsAnAbsentAttributeEmpty)
{
    IXMLShelf shelf = Load("<Shelf Size=\"3\"/>");
    EXPECT_FALSE(shelf.HasAttribute("Label"));
    EXPECT_EQ(shelf.Label(), "");
    EXPECT_TRUE(shelf.HasAttribute("Label"));
    EXPECT_EQ(Saved(shelf), "<Shelf Size=\"3\" Label=\"\"/>\r\n");
}

// A value getter adds an absent attribute just as a text getter does, but then has no text to
// convert and throws. The addition is not undone by the throw.
TEST(XmlAccessors, ValueGetterFailsOnNoValueAndAddsTheAttribute)
{
    IXMLShelf shelf = Load("<Shelf Pages=\"\"/>");
    EXPECT_EQ(FailureOf([&] { shelf.Size(); }), ConversionMessage);
    EXPECT_TRUE(shelf.HasAttribute("Size"));
    // Size is now present but empty, so this second read covers the empty case where the first
    // covered the absent one.
    EXPECT_THROW(shelf.Size(), XmlConversionError);

    TXMLBookType book = shelf.Books().Add();
    book.SetPages("");
    EXPECT_EQ(FailureOf([&] { book.Pages(); }), ConversionMessage);
    // The failed read leaves nothing behind that blocks later ones: once the attribute holds a
    // value, the same handle reads it normally.
    book.SetPages("12");
    EXPECT_EQ(book.Pages(), "12");
}

// Setting a present attribute keeps its place, and setting it to empty text keeps the attribute;
// an absent one is appended after the others. That is why Label stays ahead of Size in the saved
// text.
TEST(XmlAccessors, SetterAddsAndNeverRemoves)
{
    IXMLShelf shelf = Load("<Shelf Label=\"a\"/>");
    shelf.SetSize("4");
    shelf.SetLabel("");
    EXPECT_EQ(Saved(shelf), "<Shelf Label=\"\" Size=\"4\"/>\r\n");
    // The accessor name and the attribute name may differ: Kind is stored as "kind-of", so raw
    // access has to use the latter.
    shelf.SetKind("x");
    EXPECT_EQ(shelf.AttributeValue("kind-of"), "x");
}

// One row of the getter table: the document to load, the getter to run on it, the text it should
// return and what the document should look like afterwards. SavedAfter is written without the
// closing line break, which the test adds.
struct PolicyCase
{
    const char *Document;
    // A plain function pointer, so a row can name one of the Read functions below.
    QString (*Read)(const IXMLShelf &);
    const char *Expected;   // nullptr: the conversion error
    const char *SavedAfter; // the document after the read
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PolicyCase. A failing row is then shown by its document instead of as raw bytes.
void PrintTo(const PolicyCase &policyCase, std::ostream *out)
{
    *out << policyCase.Document;
}

class XmlGetterPolicies : public testing::TestWithParam<PolicyCase>
{
};

// Each row checks two things: what the getter returns or throws, and what the read did to the
// document.
TEST_P(XmlGetterPolicies, ReadsAndWritesAsTheirRuleSays)
{
    const PolicyCase &c = GetParam();
    IXMLShelf shelf = Load(c.Document);
    // A null Expected and an empty one mean different things: null wants the conversion error,
    // while "" wants a successful read of empty text.
    if (c.Expected)
        EXPECT_EQ(c.Read(shelf), QString::fromUtf8(c.Expected));
    else
        EXPECT_THROW(c.Read(shelf), XmlConversionError);
    // This runs after a throwing read as well, because such a read can still have added the
    // attribute: Mask on <Shelf/> throws and leaves Mask="".
    EXPECT_EQ(Saved(shelf), QByteArray(c.SavedAfter) + "\r\n");
}

// These getters can be called through a const handle although some of them add or rewrite an
// attribute; const covers the handle, not the document behind it.
QString ReadBytePool(const IXMLShelf &s) { return s.BytePool(); }
QString ReadMask(const IXMLShelf &s) { return s.Mask(); }
QString ReadGroup(const IXMLShelf &s) { return s.Group(); }
QString ReadVersion(const IXMLShelf &s) { return s.Version(); }
QString ReadKey(const IXMLShelf &s) { return s.Key(); }
QString ReadShout(const IXMLShelf &s) { return s.Shout(); }

// The rows separate what is returned from what is stored. Mask is padded to an even number of
// digits only in the result: "ABC" reads as "0ABC" and stays "ABC" in the document. Group returns
// "0" for an absent or empty value but stores it empty, whereas Version writes its "1" into the
// document, keeping the attribute's place ahead of a="b". Shout changes the case of the result
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlGetterPolicies,
    testing::Values(
        PolicyCase{"<Shelf/>", ReadBytePool, "", "<Shelf BytePool=\"\"/>"},
        PolicyCase{"<Shelf BytePool=\"\"/>", ReadBytePool, "", "<Shelf BytePool=\"\"/>"},
        PolicyCase{"<Shelf BytePool=\"00FF\"/>", ReadBytePool, "00FF", "<Shelf BytePool=\"00FF\"/>"},
        PolicyCase{"<Shelf Mask=\"1\"/>", ReadMask, "01", "<Shelf Mask=\"1\"/>"},
        PolicyCase{"<Shelf Mask=\"ABC\"/>", ReadMask, "0ABC", "<Shelf Mask=\"ABC\"/>"},
        PolicyCase{"<Shelf Mask=\"01\"/>", ReadMask, "01", "<Shelf Mask=\"01\"/>"},
        PolicyCase{"<Shelf Mask=\"\"/>", ReadMask, nullptr, "<Shelf Mask=\"\"/>"},
        PolicyCase{"<Shelf/>", ReadMask, nullptr, "<Shelf Mask=\"\"/>"},
        PolicyCase{"<Shelf/>", ReadGroup, "0", "<Shelf Group=\"\"/>"},
        PolicyCase{"<Shelf Group=\"\"/>", ReadGroup, "0", "<Shelf Group=\"\"/>"},
        PolicyCase{"<Shelf Group=\"A1\"/>", ReadGroup, "A1", "<Shelf Group=\"A1\"/>"},
        PolicyCase{"<Shelf/>", ReadVersion, "1", "<Shelf Version=\"1\"/>"},
        PolicyCase{"<Shelf Version=\"\" a=\"b\"/>", ReadVersion, "1", "<Shelf Version=\"1\" a=\"b\"/>"},
        PolicyCase{"<Shelf Version=\"3\"/>", ReadVersion, "3", "<Shelf Version=\"3\"/>"},
        PolicyCase{"<Shelf/>", ReadKey, "17", "<Shelf Key=\"17\"/>"},
        PolicyCase{"<Shelf Shout=\"loud\"/>", ReadShout, "LOUD", "<Shelf Shout=\"loud\"/>"}));

// The two kinds of default differ on writing. Key replaces empty text with "17" in the setter
// itself, while Version stores the empty text and applies its default on reading. The checks use
// AttributeValue because the Version getter would write "1" and hide the difference.
TEST(XmlAccessors, DefaultOnEmptySetterStoresTheDefaultForEmptyText)
{
    IXMLShelf shelf = Load("<Shelf/>");
    shelf.SetKey("");
    EXPECT_EQ(shelf.AttributeValue("Key"), "17");
    shelf.SetKey("3");
    EXPECT_EQ(shelf.AttributeValue("Key"), "3");
    shelf.SetVersion("");
    EXPECT_EQ(shelf.AttributeValue("Version"), "");
}

// A missing child goes after whatever is already there, here after Other, and the accessor returns
// a handle to the new element.
TEST(XmlAccessors, ChildAccessorAppendsAMissingChildAtTheEnd)
{
    IXMLShelf shelf = Load("<Shelf><Other/></Shelf>");
    IXMLBooks books = shelf.Books();
    EXPECT_EQ(books.Count(), 0);
    EXPECT_EQ(Saved(shelf), "<Shelf><Other/><Books/></Shelf>\r\n");
    // The second call finds the same child instead of adding another.
    EXPECT_EQ(shelf.Books(), books);
    // Note is created by the accessor and then written through the returned handle, so the change
    // shows up in the shelf's own saved text.
    shelf.Note().SetNote("n");
    EXPECT_EQ(Saved(shelf), "<Shelf><Other/><Books/><Note Note=\"n\"/></Shelf>\r\n");
}

// A new item starts without attributes, so reading its Pages fails until a value is set.
TEST(XmlCollections, AddAndInsertPlaceEmptyItems)
{
    IXMLBooks books = Load("<Shelf><Books><Book Title=\"a\" Pages=\"1\"/></Books></Shelf>").Books();
    TXMLBookType added = books.Add();
    EXPECT_EQ(books.Count(), 2);
    EXPECT_TRUE(added.AttributeNames().isEmpty());
    EXPECT_THROW(added.Pages(), XmlConversionError);

    // Inserting at Count() appends. The titles grow from a, (empty) to a, (empty), last, then to
    // first, a, (empty), last, and finally to first, a, middle, (empty), last, so each index below
    // refers to the list as the previous insert left it.
    books.Insert(books.Count()).SetTitle("last");
    books.Insert(0).SetTitle("first");
    books.Insert(2).SetTitle("middle");
    ASSERT_EQ(books.Count(), 5);
    EXPECT_EQ(books.item(0).Title(), "first");
    EXPECT_EQ(books.item(1).Title(), "a");
    EXPECT_EQ(books.item(2).Title(), "middle");
    EXPECT_EQ(books.item(4).Title(), "last");
    EXPECT_EQ(books.Nodes(1).AttributeValue("Title"), "a");
}

// Reading and deleting accept 0 to Count() - 1, while inserting also accepts Count() itself. With
// two items, item(2) and Delete(2) therefore fail but Insert has to be tried with 3. The error
// text carries the index asked for.
TEST(XmlCollections, IndexesOutsideTheItemsFail)
{
    IXMLBooks books = Load("<Shelf><Books><Book/><Book/></Books></Shelf>").Books();
    EXPECT_EQ(FailureOf([&] { books.item(2); }), "List index out of bounds (2)");
    EXPECT_EQ(FailureOf([&] { books.Nodes(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(FailureOf([&] { books.Insert(3); }), "List index out of bounds (3)");
    EXPECT_EQ(FailureOf([&] { books.Insert(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(FailureOf([&] { books.Delete(2); }), "List index out of bounds (2)");
    EXPECT_THROW(books.item(5), XmlIndexError);
    // The refused inserts and deletes have left the list as it was.
    EXPECT_EQ(books.Count(), 2);
}

// Indexes count only Book elements, skipping the others between them, and edits leave those others
// in place.
TEST(XmlCollections, ForeignElementsAreNotItems)
{
    IXMLBooks books =
        Load("<Shelf><Books><Note/><Book Title=\"a\"/><Other/><Book Title=\"b\"/></Books></Shelf>").Books();
    EXPECT_EQ(books.Count(), 2);
    EXPECT_EQ(books.item(0).Title(), "a");
    EXPECT_EQ(books.item(1).Title(), "b");
    // The new item goes directly before the item that had index 1, so x lands after Other and next
    // to b. Delete(0) then takes out a, leaving Note and Other side by side.
    books.Insert(1).SetTitle("x");
    books.Delete(0);
    // Saving through the collection's handle gives the whole document, not just the Books element.
    EXPECT_EQ(Saved(books),
              "<Shelf><Books><Note/><Other/><Book Title=\"x\"/><Book Title=\"b\"/></Books></Shelf>\r\n");
    books.Clear();
    EXPECT_EQ(books.Count(), 0);
    EXPECT_EQ(Saved(books), "<Shelf><Books><Note/><Other/></Books></Shelf>\r\n");
}

// A processing instruction has a name too; one named like an item or a child is neither.
TEST(XmlCollections, ProcessingInstructionsAreNeitherItemsNorChildren)
{
    IXMLShelf shelf = Load("<Shelf><?Note n?><Books><?Book x?><Book Title=\"a\"/><?Book y?></Books></Shelf>");
    IXMLBooks books = shelf.Books();
    EXPECT_EQ(books.Count(), 1);
    EXPECT_EQ(books.Nodes(0).NodeName(), "Book");
    EXPECT_EQ(books.item(0).Title(), "a");
    // With one item, index 1 means append, and the new element goes after the last child of any
    // kind, here after the second instruction.
    books.Insert(1).SetTitle("b");
    // The instruction named Note does not count as the child, so the accessor appends a Note
    // element at the end of the shelf.
    shelf.Note().SetNote("kept");
    EXPECT_EQ(Saved(shelf), "<Shelf><?Note n?><Books><?Book x?><Book Title=\"a\"/><?Book y?><Book Title=\"b\"/></Books>"
                            "<Note Note=\"kept\"/></Shelf>\r\n");
    books.Clear();
    EXPECT_EQ(Saved(shelf), "<Shelf><?Note n?><Books><?Book x?><?Book y?></Books><Note Note=\"kept\"/></Shelf>\r\n");
}

// Items() gathers the whole list in a single pass over the children, and gives the same elements
// that item(i) does.
TEST(XmlCollections, ItemsAreTheIndexedItemsInOneWalk)
{
    IXMLBooks books = Load("<Shelf><Books><?Book p?><Book Title=\"a\"/><Note/><Book Title=\"b\"/>"
                           "<Book Title=\"c\"/></Books></Shelf>").Books();
    const XmlDocumentPtr document = books.OwnerDocument();
    // The counter keeps running for the document, so only the difference tells anything. Count()
    // visits nodes as well and is therefore called after the measurement.
    const quint64 before = document->NodeVisits();
    const QList<TXMLBookType> items = books.Items();
    // Five children, each looked at once: reached one by one by position, they are looked at
    // 2 + 4 + 5 times.
    EXPECT_EQ(document->NodeVisits() - before, 5U);
    // The sizes must agree before the loop uses one list's count to index the other.
    ASSERT_EQ(items.size(), books.Count());
    for (int i = 0; i < books.Count(); ++i)
        EXPECT_EQ(items[i], books.item(i)) << i;
    EXPECT_TRUE(IXMLShelf(Load("<Shelf><Books/></Shelf>")).Books().Items().isEmpty());
}

// Items read one after another by position go on from the last one reached, and an edit, another
// list or an earlier position starts again from the first.
TEST(XmlCollections, ItemsByPositionAfterEditsAndInOtherLists)
{
    IXMLShelf shelf = Load("<Shelf><Books><Book Title=\"a\"/><?Book p?><Book Title=\"b\"/><Book Title=\"c\"/>"
                           "<Book Title=\"d\"/></Books></Shelf>");
    IXMLBooks books = shelf.Books();
    const XmlDocumentPtr document = books.OwnerDocument();
    const quint64 before = document->NodeVisits();
    // Counted once, outside the loop: as the loop condition it would walk all five children on
    // every turn and spoil the visit count.
    const int count = books.Count();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(books.item(i).Title(), QString(QChar(u'a' + i))) << i;
    // Five children counted, then each looked at once more, reading onwards (from the first each
    // time, 1 + 3 + 4 + 5).
    EXPECT_EQ(document->NodeVisits() - before, 10U);
    // Item 1 lies before item 3, the last one reached, so the remembered position cannot be used
    // going forward.
    EXPECT_EQ(books.item(1).Title(), "b");
    // The titles are now b, c, d, and item 1 has to be c; a position remembered from before the
    // deletion would give the wrong element.
    books.Delete(0);
    EXPECT_EQ(books.item(1).Title(), "c");
    // The list becomes b, x, c, d. Reading item 2 and then item 1 checks the shifted part and the
    // new item itself.
    books.Insert(1).SetTitle("x");
    EXPECT_EQ(books.item(2).Title(), "c");
    EXPECT_EQ(books.item(1).Title(), "x");
    // Changing an attribute moves no items: the list reads b, x, y, d, and item 3 is still d.
    books.item(2).SetTitle("y");
    EXPECT_EQ(books.item(3).Title(), "d");
    // Reading from a second document must neither use the first list's position nor disturb the
    // first list, which is asked for item 3 again afterwards.
    IXMLBooks others = Load("<Shelf><Books><Book Title=\"e\"/><Book Title=\"f\"/></Books></Shelf>").Books();
    EXPECT_EQ(others.item(1).Title(), "f");
    EXPECT_EQ(books.item(3).Title(), "d");
    EXPECT_EQ(FailureOf([&] { books.item(4); }), "List index out of bounds (4)");
}

// The edit count tells a document untouched since it was last compared with its file.
TEST(XmlDocumentEdits, EveryChangeCountsAndNoReadDoes)
{
    // Everything the read steps ask for is present and has a value. An absent attribute or child
    // would be added by its accessor, and the read would count as an edit.
    IXMLShelf shelf = Load("<Shelf Label=\"a\" Size=\"2\"><Books><Book Title=\"x\" Pages=\"1\"/></Books><Note/></Shelf>");
    const XmlDocumentPtr document = shelf.OwnerDocument();
    // Runs one step and tells whether the edit count moved; by how much does not matter.
    const auto counted = [&](const std::function<void()> &Step) {
        const quint64 before = document->EditCount();
        Step();
        return document->EditCount() != before;
    };
    IXMLBooks books = shelf.Books();
    const std::vector<std::pair<const char *, std::function<void()>>> reads{
        {"text getter of a present attribute", [&] { shelf.Label(); }},
        {"value getter", [&] { shelf.Size(); }},
        {"child accessor of a present child", [&] { shelf.Books(); }},
        {"count, item, items", [&] {
             books.Count();
             books.item(0);
             books.Items();
         }},
        {"raw reads", [&] {
             shelf.HasAttribute("Size");
             shelf.AttributeValue("Size");
             shelf.AttributeNames();
             shelf.FindChild("Note");
             shelf.ChildElements();
             shelf.ElementText();
             books.Parent();
         }},
        {"saving to text", [&] { document->SaveToText(); }},
        // Nothing changes, so nothing need be written.
        {"setter of the same value", [&] { shelf.SetLabel("a"); }},
    };
    for (const auto &[name, read] : reads)
        EXPECT_FALSE(counted(read)) << name;
    // The steps run in this order on one document and build on each other: Extra and Other are
    // added before they are deleted. Books starts with one item, goes to two with Add and three
    // with Insert, then back to two and one with Delete and Remove, so Clear still has one to take
    // out.
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"text getter adding an attribute", [&] { shelf.Kind(); }},
        {"child accessor adding a child", [&] { shelf.Books().item(0).As<IXMLShelf>().Note(); }},
        {"attribute added", [&] { shelf.AddAttribute("Extra", "1"); }},
        {"attribute deleted", [&] { shelf.DeleteAttribute("Extra"); }},
        {"element appended", [&] { shelf.AppendElement("Other"); }},
        {"element inserted", [&] { shelf.InsertElementBefore("First", shelf.FindChild("Books")); }},
        {"copy appended", [&] { shelf.AppendCopy(books.item(0)); }},
        {"child deleted", [&] { shelf.DeleteChild(shelf.FindChild("Other")); }},
        {"element text", [&] { shelf.Note().SetElementText("t"); }},
        {"item added", [&] { books.Add(); }},
        {"item inserted", [&] { books.Insert(0); }},
        {"item deleted", [&] { books.Delete(0); }},
        {"item removed", [&] { books.Remove(books.item(0)); }},
        {"items cleared", [&] { books.Clear(); }},
    };
    for (const auto &[name, change] : changes)
        EXPECT_TRUE(counted(change)) << name;
}

// Remove finds the item by identity and returns the index it had, or -1 when the element is not an
// item of this list. That covers an item already removed as well as an element from elsewhere in
// the document.
TEST(XmlCollections, RemoveGivesTheIndexTheItemHad)
{
    IXMLShelf shelf = Load("<Shelf><Books><Book Title=\"a\"/><Book Title=\"b\"/><Book Title=\"c\"/></Books></Shelf>");
    IXMLBooks books = shelf.Books();
    TXMLBookType b = books.item(1);
    EXPECT_EQ(books.Remove(b), 1);
    EXPECT_EQ(books.Count(), 2);
    EXPECT_EQ(books.Remove(b), -1);
    EXPECT_EQ(books.Remove(shelf.Note()), -1);
    EXPECT_EQ(books.item(1).Title(), "c");
}

// A handle to a removed item can still be read and written, but the element has no parent and its
// changes no longer reach the saved document.
TEST(XmlCollections, RemovedItemsLeaveTheFileButStaleHandlesStaySafe)
{
    IXMLShelf shelf = Load("<Shelf><Books><Book Title=\"a\"/><Book Title=\"b\"/></Books></Shelf>");
    TXMLBookType stale = shelf.Books().item(0);
    shelf.Books().Delete(0);
    EXPECT_EQ(stale.Title(), "a");
    EXPECT_TRUE(stale.Parent().IsNull());
    stale.SetTitle("changed");
    stale.SetPages("9");
    shelf.Books().Clear();
    for (int i = 0; i < 100; ++i)
        shelf.Books().Add().SetTitle(QString::number(i)); // reuses no memory of the removed items
    EXPECT_EQ(stale.Title(), "changed");
    EXPECT_EQ(shelf.Books().Count(), 100);
    EXPECT_FALSE(Saved(shelf).contains("changed"));
    EXPECT_FALSE(Saved(shelf).contains("discarded"));
}

// The raw operations work by name without the getter rules: asking for a missing attribute gives
// empty text, asking for a missing child gives a null handle, and neither adds anything.
TEST(XmlRawOperations, UpgradeOperationsWorkWithoutAddingOnRead)
{
    IXMLShelf shelf = Load("<Shelf A=\"1\" B=\"2\"><Books/><Note/></Shelf>");
    EXPECT_EQ(shelf.AttributeValue("Missing"), "");
    EXPECT_FALSE(shelf.HasAttribute("Missing"));
    EXPECT_TRUE(shelf.FindChild("Missing").IsNull());
    EXPECT_EQ(shelf.AttributeNames(), QStringList({"A", "B"}));

    shelf.AddAttribute("C", "3");
    // Adding an attribute that exists replaces its value and keeps its place, so A still comes
    // first.
    shelf.AddAttribute("A", "x");
    EXPECT_TRUE(shelf.DeleteAttribute("B"));
    EXPECT_FALSE(shelf.DeleteAttribute("B"));
    EXPECT_EQ(shelf.AttributeNames(), QStringList({"A", "C"}));

    XmlElement note = shelf.FindChild("Note");
    shelf.InsertElementBefore("Extra", note).AddAttribute("E", "é");
    EXPECT_TRUE(shelf.DeleteChild(shelf.FindChild("Books")));
    // FindChild now returns a null handle, and DeleteChild answers that with false instead of
    // throwing.
    EXPECT_FALSE(shelf.DeleteChild(shelf.FindChild("Books")));
    EXPECT_EQ(note.Parent(), shelf);
    EXPECT_TRUE(shelf.Parent().IsNull());

    IXMLShelf other = Load("<Shelf><Book Title=\"copied\"><Deep X=\"1\"/></Book></Shelf>");
    // The source belongs to another document. The copy brings its attributes and its nested Deep
    // element along and goes in as the last child.
    shelf.AppendCopy(other.FindChild("Book"));
    EXPECT_EQ(Saved(shelf),
              "<Shelf A=\"x\" C=\"3\"><Extra E=\"\xC3\xA9\"/><Note/><Book Title=\"copied\"><Deep X=\"1\"/></Book></Shelf>\r\n");
    QStringList names;
    for (const XmlElement &child : shelf.ChildElements())
        names.append(child.NodeName());
    EXPECT_EQ(names, QStringList({"Extra", "Note", "Book"}));
}

// A default-constructed handle refers to no element. IsNull() may be asked of it, but accessors
// and raw reads throw.
TEST(XmlRawOperations, AnUnboundHandleFailsClearly)
{
    TXMLBookType unbound;
    EXPECT_TRUE(unbound.IsNull());
    EXPECT_THROW(unbound.Title(), Exception);
    EXPECT_THROW(unbound.NodeName(), Exception);
}

// After the inner block, book is the only handle left, yet its document can still be reached from
// it up to the root element.
TEST(XmlHandles, AnyHandleKeepsItsDocumentAlive)
{
    TXMLBookType book;
    {
        IXMLShelf shelf = Load("<Shelf><Books><Book Title=\"kept\"/></Books></Shelf>");
        book = shelf.Books().item(0);
    }
    EXPECT_EQ(book.Title(), "kept");
    EXPECT_EQ(book.OwnerDocument()->DocumentElement().NodeName(), "Shelf");
}

TEST(XmlDescriptors, TableGivesMembersInAccessorOrder)
{
    const ElementDescriptor &shelf = TXMLShelfType::Descriptor();
    EXPECT_STREQ(shelf.ClassName, "TXMLShelfType");
    EXPECT_STREQ(shelf.Tag, "Shelf");
    EXPECT_EQ(shelf.ItemTag, nullptr);
    std::vector<std::string> names;
    for (const MemberDescriptor &m : shelf.Members)
        names.push_back(m.Name);
    // The names are those used in the document, hence "kind-of" for the Kind accessor.
    EXPECT_EQ(names, (std::vector<std::string>{"Label", "Size", "Books", "BytePool", "Note", "Mask", "Group",
                                               "Version", "Key", "kind-of", "Shout"}));
    // Eleven members less the two children, Books and Note.
    EXPECT_EQ(shelf.AttributeCount(), 9);

    EXPECT_EQ(shelf.Find("Size")->Getter, GetterKind::Value);
    EXPECT_EQ(shelf.Find("Group")->Getter, GetterKind::Substitute);
    EXPECT_STREQ(shelf.Find("Group")->Default, "0");
    EXPECT_EQ(shelf.Find("Version")->Getter, GetterKind::DefaultOnRead);
    EXPECT_EQ(shelf.Find("Key")->Getter, GetterKind::DefaultOnEmpty);
    EXPECT_EQ(shelf.Find("Shout")->Getter, GetterKind::Custom);
    // A member without a default has a null pointer here, not empty text.
    EXPECT_EQ(shelf.Find("Label")->Default, nullptr);

    const MemberDescriptor *books = shelf.Find("Books");
    // The pointer is dereferenced next, so a failed lookup has to end the test at this point.
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->Kind, MemberKind::Child);
    // The tables link to each other: the Books member leads to the collection's descriptor, and
    // that leads on to the descriptor of its items.
    const ElementDescriptor &collection = books->Child();
    EXPECT_STREQ(collection.ItemTag, "Book");
    EXPECT_STREQ(collection.Item().ClassName, "TXMLBookType");
    EXPECT_EQ(collection.Item().AttributeCount(), 2);
}

// Going through the table with an element and a name applies the same rules as the typed
// accessors: Mask is padded to "0ABC", and an absent Version reads as "1".
TEST(XmlDescriptors, GenericGettersBehaveLikeTheTypedOnes)
{
    IXMLShelf shelf = Load("<Shelf Mask=\"ABC\"/>");
    const ElementDescriptor &table = TXMLShelfType::Descriptor();
    EXPECT_EQ(table.Find("Mask")->Get(shelf, "Mask"), "0ABC");
    table.Find("Key")->Set(shelf, "Key", "");
    EXPECT_EQ(shelf.Key(), "17");
    EXPECT_EQ(table.Find("Version")->Get(shelf, "Version"), "1");
}

} // namespace
} // namespace qorv::TestShelf
