// The checks of the new-document writer hold in every build type.
#include "documents/NewDocumentText.h"

#include "FailureOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorv {
namespace {

// The order matters: values are matched to these names by position, so CID at index 5 is reported
// as position 6.
const char *const EventNames[] = {"Name", "LCD", "Printer", "Account", "IPAccount", "CID"};

TEST(NewDocumentText, PositionalValuesPairWithTheirNames)
{
    const std::vector<QString> values = {"Active", "Yes", "No", "None", "0", "000"};
    const NewAttributes attributes = PairedAttributes("Event", EventNames, values);
    // Stops here on a wrong size, because index 5 is read next.
    ASSERT_EQ(attributes.size(), 6u);
    EXPECT_STREQ(attributes[5].first, "CID");
    EXPECT_EQ(attributes[5].second, "000");
}

TEST(NewDocumentText, AValueListOfTheWrongLengthNamesTheElementAndPosition)
{
    // Five values for six names: the first name left over is CID, and the message counts its
    // position from one.
    const std::vector<QString> short_ = {"Active", "Yes", "No", "None", "0"};
    EXPECT_EQ(FailureOf([&] { PairedAttributes("Event", EventNames, short_); }),
              "New document: element Event has no value for attribute CID (position 6)");
    const std::vector<QString> long_ = {"Active", "Yes", "No", "None", "0", "000", "extra"};
    EXPECT_EQ(FailureOf([&] { PairedAttributes("Event", EventNames, long_); }),
              "New document: element Event has no attribute for value extra (position 7)");
}

TEST(NewDocumentText, EveryOpenedElementIsClosedOnce)
{
    NewDocumentText text;
    text.Open("Panel");
    // Asking for the text too early throws but leaves the writer usable: the same object is closed
    // and read next.
    EXPECT_EQ(FailureOf([&] { text.Text(); }), "New document: element Panel is not closed");
    text.Close();
    EXPECT_TRUE(text.Text().endsWith("\r\n<Panel>\r\n</Panel>"));
    // Panel was the one open element, so a second Close has nothing to end.
    EXPECT_EQ(FailureOf([&] { text.Close(); }), "New document: an end tag without an open element");
}

} // namespace
} // namespace qorv
