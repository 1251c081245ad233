// Whether a document says something else than its file: known from the edits, so that a document
// nobody edited is never written out to find out.
#include "QStringPrinter.h"
#include "TestBindings.h"

#include "documents/XmlContent.h"

#include <gtest/gtest.h>

#include <functional>

namespace qorv::TestShelf {
namespace {

const QByteArray Text = "<Shelf Size=\"3\" Label=\"Oak\" Mask=\"\"><Books><Book Title=\"A\" Pages=\"12\"/>"
                        "<Book Title=\"B\"/></Books></Shelf>";

struct TCase
{
    const char *Name;
    std::function<void(const IXMLShelf &)> Act;
};

// Whether the document says it changed, whether comparing its content with the file's agrees, and
// how often the document was written out to text for the act and the question.
struct TOutcome
{
    bool Changed;
    bool Compared;
    int WrittenOut;
};

TOutcome After(const std::function<void(const IXMLShelf &)> &Act)
{
    const IXMLShelf shelf = LoadShelfText(Text);
    const int before = XmlDocument::SerialiseCount();
    Act(shelf);
    const bool changed = shelf.OwnerDocument()->ContentChanged();
    const int written = XmlDocument::SerialiseCount() - before;
    return {changed, XmlContentText(shelf.OwnerDocument()->SaveToText()) != XmlContentText(Text), written};
}

TEST(XmlContentChanged, ReadsAndEqualValuesAreNoChangeAndWriteNothingOut)
{
    const TCase cases[] = {
        {"nothing", [](const IXMLShelf &) {}},
        {"a read that adds an empty attribute", [](const IXMLShelf &s) { s.Shout(); }},
        {"a read that adds an empty child", [](const IXMLShelf &s) { s.Note().Note(); }},
        {"the same value again", [](const IXMLShelf &s) { s.SetLabel("Oak"); }},
        {"an empty value for a missing attribute", [](const IXMLShelf &s) { s.SetShout(""); }},
        {"an empty attribute removed", [](const IXMLShelf &s) { s.DeleteAttribute("Mask"); }},
        {"a missing attribute removed", [](const IXMLShelf &s) { s.DeleteAttribute("Nothing"); }},
        {"an empty element added", [](const IXMLShelf &s) { s.AppendElement("Empty"); }},
        {"an empty item added", [](const IXMLShelf &s) { s.Books().Add(); }},
    };
    for (const auto &c : cases) {
        const TOutcome outcome = After(c.Act);
        EXPECT_FALSE(outcome.Changed) << c.Name;
        EXPECT_FALSE(outcome.Compared) << c.Name;
        EXPECT_EQ(outcome.WrittenOut, 0) << c.Name;
    }
}

TEST(XmlContentChanged, EveryEditThatChangesWhatTheDocumentSaysIsOne)
{
    const TCase cases[] = {
        {"a value changed", [](const IXMLShelf &s) { s.SetLabel("Elm"); }},
        {"a value emptied", [](const IXMLShelf &s) { s.SetLabel(""); }},
        {"a new attribute", [](const IXMLShelf &s) { s.AddAttribute("Colour", "Red"); }},
        {"an attribute removed", [](const IXMLShelf &s) { s.DeleteAttribute("Label"); }},
        {"an element's text", [](const IXMLShelf &s) { s.Note().SetElementText("hello"); }},
        {"an item removed", [](const IXMLShelf &s) { s.Books().Delete(0); }},
        {"items cleared", [](const IXMLShelf &s) { s.Books().Clear(); }},
        {"an element copied in", [](const IXMLShelf &s) { s.AppendCopy(s.Books().item(0)); }},
        {"a value read with a default", [](const IXMLShelf &s) { s.Version(); }},
        {"a new item given a value", [](const IXMLShelf &s) { s.Books().Add().SetTitle("C"); }},
    };
    for (const auto &c : cases) {
        const TOutcome outcome = After(c.Act);
        EXPECT_TRUE(outcome.Changed) << c.Name;
        EXPECT_TRUE(outcome.Compared) << c.Name;
        EXPECT_EQ(outcome.WrittenOut, 0) << c.Name;
    }
}

// The changes a document keeps for an act are taken back and made again to the same bytes, each
// kind alone and all of them in a row, without writing the document out; taken back, the
// document is no longer changed.
TEST(XmlContentChanged, KeptChangesAreTakenBackAndMadeAgainToTheSameBytes)
{
    const TCase cases[] = {
        {"a read that adds an empty attribute", [](const IXMLShelf &s) { s.Shout(); }},
        {"a read that adds an empty child", [](const IXMLShelf &s) { s.Note().Note(); }},
        {"an empty attribute removed", [](const IXMLShelf &s) { s.DeleteAttribute("Mask"); }},
        {"a value changed", [](const IXMLShelf &s) { s.SetLabel("Elm"); }},
        {"a new attribute", [](const IXMLShelf &s) { s.AddAttribute("Colour", "Red"); }},
        {"the first attribute removed", [](const IXMLShelf &s) { s.DeleteAttribute("Size"); }},
        {"an element's text", [](const IXMLShelf &s) { s.Note().SetElementText("hello"); }},
        {"an element's text changed", [](const IXMLShelf &s) {
             s.Note().SetElementText("hello");
             s.Note().SetElementText("again");
         }},
        {"an item inserted first", [](const IXMLShelf &s) { s.Books().Insert(0).SetTitle("Z"); }},
        {"an item removed", [](const IXMLShelf &s) { s.Books().Delete(0); }},
        {"an element copied in", [](const IXMLShelf &s) { s.AppendCopy(s.Books().item(0)); }},
        {"an item added, given a value and removed", [](const IXMLShelf &s) {
             const int count = s.Books().Count();
             s.Books().Add().SetTitle("C");
             s.Books().Delete(count);
         }},
        {"items cleared", [](const IXMLShelf &s) { s.Books().Clear(); }},
    };
    const auto check = [](const char *Name, const std::function<void(const IXMLShelf &)> &Act) {
        SCOPED_TRACE(Name);
        const IXMLShelf shelf = LoadShelfText(Text);
        XmlDocument &document = *shelf.OwnerDocument();
        document.KeepChanges(true);
        const QByteArray before = document.SaveToText();
        Act(shelf);
        const QByteArray after = document.SaveToText();
        const bool changed = XmlContentText(after) != XmlContentText(before);
        const int written = XmlDocument::SerialiseCount();
        EXPECT_EQ(document.HasContentChanges(), changed);
        const XmlDocument::TChanges changes = document.TakeChanges();
        EXPECT_FALSE(document.HasKeptChanges());
        document.Revert(changes);
        EXPECT_FALSE(document.ContentChanged());
        EXPECT_EQ(XmlDocument::SerialiseCount(), written);
        EXPECT_EQ(document.SaveToText(), before);
        document.Replay(changes);
        EXPECT_EQ(document.ContentChanged(), changed);
        EXPECT_EQ(document.SaveToText(), after);
        EXPECT_FALSE(document.HasKeptChanges());
        // Taken back by hand, the change is no change either.
        document.Revert(changes);
        document.MarkContentSaved();
        document.Replay(changes);
        EXPECT_EQ(document.ContentChanged(), changed);
    };
    for (const auto &c : cases)
        check(c.Name, c.Act);
    check("all in a row", [&cases](const IXMLShelf &Shelf) {
        for (const auto &c : cases)
            c.Act(Shelf);
    });
}

TEST(XmlContentChanged, AnEditTakenBackIsNoChangeAndASaveIsWhereChangesCountFrom)
{
    const IXMLShelf shelf = LoadShelfText(Text);
    XmlDocument &document = *shelf.OwnerDocument();
    shelf.SetLabel("Elm");
    EXPECT_TRUE(document.ContentChanged());
    shelf.SetLabel("Oak");
    EXPECT_FALSE(document.ContentChanged());

    shelf.SetLabel("Elm");
    document.MarkContentSaved();
    EXPECT_FALSE(document.ContentChanged());
    shelf.SetLabel("Oak");
    EXPECT_TRUE(document.ContentChanged());
    shelf.SetLabel("Elm");
    EXPECT_FALSE(document.ContentChanged());
}

// What opening completes in memory counts as saved when the completion ends whole, and as a change
// when it is cut short; edits after it count from the completed document, and kept changes are
// kept throughout.
TEST(XmlContentChanged, ACompletionThatEndsWholeCountsAsSaved)
{
    for (const bool whole : {true, false}) {
        const IXMLShelf shelf = LoadShelfText(Text);
        XmlDocument &document = *shelf.OwnerDocument();
        document.KeepChanges(true);
        document.BeginSavedCompletion();
        shelf.SetLabel("Elm");
        shelf.Books().Add().SetTitle("C");
        document.EndSavedCompletion(whole);
        EXPECT_EQ(document.ContentChanged(), !whole) << whole;
        EXPECT_TRUE(document.HasContentChanges()) << whole;
        if (!whole)
            continue;
        shelf.SetLabel("Oak");
        EXPECT_TRUE(document.ContentChanged());
        shelf.SetLabel("Elm");
        EXPECT_FALSE(document.ContentChanged());
    }
}

TEST(XmlContentChanged, ADocumentThatKeepsNoSavedContentIsNeverWrittenOutByAnEdit)
{
    const IXMLShelf shelf = LoadShelfText(Text);
    XmlDocument &document = *shelf.OwnerDocument();
    document.StopKeepingSavedContent();
    const int before = XmlDocument::SerialiseCount();
    shelf.SetLabel("Elm");
    shelf.SetLabel("Oak");
    EXPECT_EQ(XmlDocument::SerialiseCount(), before);
    // Every edit counts, even one taken back; a save is still where changes count from.
    EXPECT_TRUE(document.ContentChanged());
    document.MarkContentSaved();
    EXPECT_FALSE(document.ContentChanged());
}

TEST(XmlContentChanged, AReplacingDocumentComparesWithWhatTheOldOnesFileHolds)
{
    const IXMLShelf saved = LoadShelfText(Text);
    // Put back as it was: nothing to save.
    const IXMLShelf same = LoadShelfText(saved.OwnerDocument()->SaveToText());
    same.OwnerDocument()->TakeSavedContentFrom(*saved.OwnerDocument());
    EXPECT_FALSE(same.OwnerDocument()->ContentChanged());

    // The old document edited after its save: a text of before the edit is no change either.
    saved.SetLabel("Elm");
    const IXMLShelf before = LoadShelfText(Text);
    before.OwnerDocument()->TakeSavedContentFrom(*saved.OwnerDocument());
    EXPECT_FALSE(before.OwnerDocument()->ContentChanged());
    const IXMLShelf edited = LoadShelfText(saved.OwnerDocument()->SaveToText());
    edited.OwnerDocument()->TakeSavedContentFrom(*saved.OwnerDocument());
    EXPECT_TRUE(edited.OwnerDocument()->ContentChanged());
}

} // namespace
} // namespace qorv::TestShelf
