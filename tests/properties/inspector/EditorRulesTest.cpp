// The editors' checks as plain functions.
#include "InspectorTestProps.h"

#include "properties/inspector/EditorRules.h"

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// Runs the inspector editors' checks as plain functions, without any widget, through tables and
// direct calls. The checks cover single typed characters, whole values such as masks, lengths,
// ranges and ports, and the conversions between stored and shown text. Where a check needs limits,
// a sample object supplies them by property name, and a test may set them first. The result codes
// do not share one meaning: 0 is a pass for the range, coder and port checks, but a refusal for
// CidErrorCode, which passes with -1.
TEST(EditorRules, SubnetMasks)
{
    const struct
    {
        const char *mask;
        bool valid;
    } cases[] = {
        {"255.255.240.0", true}, {"255.255.255.0", true}, {"0.0.0.0", true},     {"255.255.255.255", true},
        {"255.255.0.255", false}, {"255.255.255.1", false}, {"255.128.128.0", false}, {"255.254.0.0", true},
        {"255.253.0.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidSubnetMask(QString::fromLatin1(c.mask).split(u'.')), c.valid) << c.mask;
}

TEST(EditorRules, CoderRule)
{
    // Zeros may only trail. In {3, 0, 2, 0} the 2 at position 3 follows the zero at position 2, so
    // the result is 3 with zero set to 2; positions count from 1.
    const struct
    {
        QList<int> numbers;
        int broken;
        int zero;
    } cases[] = {
        {{3, 2, 0, 0}, 0, 0}, {{0, 0, 0, 0}, 0, 0}, {{1, 2, 3, 4}, 0, 0}, {{3, 0, 2, 0}, 3, 2}, {{0, 0, 0, 5}, 4, 1},
    };
    for (const auto &c : cases) {
        int zero = 0;
        EXPECT_EQ(CoderRuleBreak(c.numbers, &zero), c.broken);
        EXPECT_EQ(zero, c.zero);
    }
}

TEST(EditorRules, IPAccountButtonsRewriteTheText)
{
    const QString none = QStringLiteral("None");
    // One button press is a round trip: toggle the number in the text, parse which buttons are
    // down, format them again. Numbers come out ascending, so 1 pressed after 3 gives "1,3", and
    // releasing the last one brings back the none text.
    const auto press = [&](const QString &text, int n, bool down) {
        return IPAccountsText(IPAccountsDown(IPAccountsToggled(text, n, down)), none);
    };
    QString text = none;
    text = press(text, 3, true);
    EXPECT_EQ(text, "3");
    text = press(text, 1, true);
    EXPECT_EQ(text, "1,3");
    text = press(text, 3, false);
    EXPECT_EQ(text, "1");
    text = press(text, 1, false);
    EXPECT_EQ(text, none);
    EXPECT_EQ(IPAccountsText(IPAccountsDown("5,2"), none), "2,5");
}

TEST(EditorRules, MemoValuesKeepTheirLines)
{
    // Every line gets a closing break, the last one too, and reading back drops that final break.
    // An empty value reads as one empty line, not as an empty list.
    EXPECT_EQ(MemoLinesToValue({"a", "b"}), "a&#13;&#10;b&#13;&#10;");
    EXPECT_EQ(MemoValueToLines("a&#13;&#10;b&#13;&#10;"), QStringList({"a", "b"}));
    EXPECT_EQ(MemoValueToLines(""), QStringList({""}));
}

TEST(EditorRules, TypedCharacters)
{
    const struct
    {
        TKeySet set;
        char16_t typed;
        TKeyVerdict verdict;
        char16_t result;
    } cases[] = {
        {TKeySet::Digits, u'7', TKeyVerdict::Accept, u'7'},
        {TKeySet::Digits, u'a', TKeyVerdict::RefuseWithBeep, u'a'},
        {TKeySet::Hex, u'b', TKeyVerdict::Accept, u'B'},
        {TKeySet::Hex, u'z', TKeyVerdict::RefuseWithBeep, u'z'},
        {TKeySet::HexWithZ, u'z', TKeyVerdict::Accept, u'Z'},
        {TKeySet::ModemPhone, u'#', TKeyVerdict::Accept, u'#'},
        {TKeySet::ModemPhone, u'-', TKeyVerdict::RefuseWithBeep, u'-'},
        {TKeySet::Cid, u'x', TKeyVerdict::RefuseWithBeep, u'x'},
        {TKeySet::Any, u'.', TKeyVerdict::Accept, u'.'},
    };
    for (const auto &c : cases) {
        // Passed by reference: an accepted hex letter is turned to upper case in place, while a
        // refused character stays as typed.
        QChar typed(c.typed);
        EXPECT_EQ(CheckTypedChar(c.set, typed), c.verdict) << char(c.typed);
        EXPECT_EQ(typed, QChar(c.result));
    }
    // A space is replaced, not refused; a refused character yields an empty optional.
    EXPECT_EQ(NameEditorChar(u' '), QChar(u'_'));
    for (QChar refused : QStringLiteral(".!\"#$%&'()*+,/:;<>?@\\^{}|~")) {
        EXPECT_FALSE(NameEditorChar(refused).has_value()) << refused.toLatin1();
    }
    for (QChar accepted : QStringLiteral("aZ9-=[]_`")) {
        EXPECT_EQ(NameEditorChar(accepted), accepted);
    }
}

TEST(EditorRules, CentredText)
{
    // The text is trimmed, then padded on the left by half the free width: (6 - 2) / 2 is 2
    // blanks, and for three letters 3 / 2 rounds down to 1. Longer text is not cut.
    EXPECT_EQ(CentredText("  ab ", 6), "  ab");
    EXPECT_EQ(CentredText("abc", 6), " abc");
    EXPECT_EQ(CentredText("abcdefgh", 6), "abcdefgh");
}

TEST(EditorRules, LengthRangeAndCid)
{
    TPropSample sample;
    EXPECT_TRUE(LengthWithinLimits(sample, "Account_ID", "ABCD"));
    EXPECT_FALSE(LengthWithinLimits(sample, "Account_ID", "ABCDE"));
    EXPECT_TRUE(LengthWithinLimits(sample, "Title", "any length at all"));
    // 1 stands for below the minimum or not a number, 2 for above the maximum.
    EXPECT_EQ(RangeErrorCode(sample, "Count", "0"), 1);
    EXPECT_EQ(RangeErrorCode(sample, "Count", "x"), 1);
    EXPECT_EQ(RangeErrorCode(sample, "Count", "100"), 2);
    EXPECT_EQ(RangeErrorCode(sample, "Count", "42"), 0);
    sample.SetMaxLength("Title", 3);
    sample.SetMinLength("Title", 3);
    EXPECT_EQ(CidErrorCode(sample, "Title", "12"), 0);
    EXPECT_EQ(CidErrorCode(sample, "Title", "123"), -1);
}

TEST(EditorRules, ACodeTypedTakesDigitsOnly)
{
    TPropSample sample;
    sample.SetMinLength("Account_ID", 4);
    sample.SetDigitsOnly("Account_ID");
    // "123" has only digits but misses the minimum of 4, while the letters and the blank fail at
    // full length.
    const struct
    {
        const char *Text;
        bool Accepted;
    } cases[] = {{"1234", true}, {"12AB", false}, {"12 4", false}, {"ZZZZ", false}, {"123", false}, {"0000", true}};
    for (const auto &c : cases)
        EXPECT_EQ(TypedTextAccepted(sample, "Account_ID", QLatin1String(c.Text)), c.Accepted) << c.Text;
    // Four characters satisfy the length, so the refusal comes from the digits-only mark.
    EXPECT_EQ(CidErrorCode(sample, "Account_ID", "12A4"), 0);
    // A row without the mark keeps its own characters.
    EXPECT_TRUE(TypedTextAccepted(sample, "Title", "12AB"));
}

TEST(EditorRules, ARefusalWithoutItsOwnTextNamesTheLimits)
{
    TPropSample sample;
    sample.SetMinValue("Count", 1);
    sample.SetMaxValue("Count", 99);
    sample.SetMinLength("Account_ID", 4);
    sample.SetMaxLength("Title", 8);
    // The limits decide the wording: equal lengths give one number, and a missing minimum reads as
    // 0. Underscores in the name become spaces.
    EXPECT_EQ(DefaultRefusalText(sample, "Count", 2), "Count must be between 1 and 99");
    EXPECT_EQ(DefaultRefusalText(sample, "Account_ID", 0), "Account ID must be 4 characters long");
    EXPECT_EQ(DefaultRefusalText(sample, "Title", 0), "Title must be from 0 to 8 characters long");
    EXPECT_EQ(DefaultRefusalText(sample, "Count", 3), "");
}

class TFakePanel : public IInspectorPanel
{
public:
    int PanelTcpIpPort() override { return 3000; }
    // Each account gets its own port, so 4005 belongs to account 5.
    int IPAccountTcpIpPort(int Number) override { return 4000 + Number; }
};

TEST(EditorRules, PortConflicts)
{
    TFakePanel panel;
    // The account's own port 4002 is no conflict with itself, and text that is no number conflicts
    // with nothing.
    TPropTovraIPAccount account(2, 4002);
    EXPECT_EQ(PortConflict(panel, account, "3000"), 1);
    EXPECT_EQ(PortConflict(panel, account, "4005"), 2);
    EXPECT_EQ(PortConflict(panel, account, "4002"), 0);
    EXPECT_EQ(PortConflict(panel, account, "5000"), 0);
    EXPECT_EQ(PortConflict(panel, account, "no port"), 0);
    // For an object that is no IP account, even the panel's port gives 0.
    TPropSample other;
    EXPECT_EQ(PortConflict(panel, other, "3000"), 0);
}

} // namespace
} // namespace qorv::test
