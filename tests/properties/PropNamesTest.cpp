// Property names and metadata keys match without regard to case.
#include "properties/PropClass.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

TEST(PropNames, MatchWithoutRegardToCase)
{
    // The pairs @ and `, [ and { differ by 0x20, just as A and a do, so a comparison that merely
    // ignored that bit would wrongly match them. The last two cases show that case folding reaches
    // beyond ASCII but keeps the umlaut distinct from U.
    const struct { const char16_t *a, *b; bool same; } cases[] = {
        {u"Zone_Type", u"zone_type", true},      {u"Zone_Type", u"Zone_Typf", false},
        {u"Device_Type-dtSmoke", u"DEVICE_TYPE-DTSMOKE", true},
        {u"Device_Type|dtSmoke", u"Device_Type|dtHeat1", false},
        {u"a@", u"a`", false},                   {u"a[", u"a{", false},
        {u"ab", u"abc", false},                  {u"", u"", true},
        {u"\u00dcnit", u"\u00fcnit", true},      {u"\u00dcnit", u"Unit", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SamePropName(QStringView(c.a), QStringView(c.b)), c.same)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString();
}

} // namespace
} // namespace qorv
