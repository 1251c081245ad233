// Mnemonics given to captions made at run time: each caption a key of its own.
#include <gtest/gtest.h>

#include "foundation/Mnemonics.h"

namespace qorv {
namespace {

TEST(Mnemonics, EachCaptionTakesTheFirstFreeCharacter)
{
    const struct
    {
        QStringList Captions;
        QStringList Marked;
    } cases[] = {
        {{"KelmA", "KelmB", "KelmC", "BromA", "BromB", "BromC", "RuvoA", "RuvoB"},
         {"&KelmA", "Kelm&B", "Kelm&C", "Brom&A", "Bro&mB", "Br&omC", "&RuvoA", "Ru&voB"}},
        {{"KelmA", "KelmB", "KelmC", "TarnA", "TarnB", "TarnC", "TarnD", "TarnE"},
         {"&KelmA", "Kelm&B", "Kelm&C", "&TarnA", "Tar&nB", "Ta&rnC", "Tarn&D", "Tarn&E"}},
        // A caption with a mnemonic keeps it and its letter is taken; "&&" is no mnemonic.
        {{"Open", "&Other", "R&&D"}, {"Ope&n", "&Other", "&R&&D"}},
        // Empty captions stay empty; one with no free character stays as it is.
        {{"", "ab", "ba", "a b"}, {"", "&ab", "&ba", "a b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithMnemonics(c.Captions), c.Marked) << c.Captions.join('|').toStdString();
    EXPECT_EQ(MnemonicOf("Han&g Up"), QChar(u'g'));
    EXPECT_TRUE(MnemonicOf("R&&D").isNull());
}

} // namespace
} // namespace qorv
