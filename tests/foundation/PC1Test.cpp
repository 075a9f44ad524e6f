/*
 * Checks that PC1 turns each character into a signed decimal number closed by a dot, and back,
 * under one key that all calls share.
 */
#include "foundation/PC1.h"

#include <gtest/gtest.h>

namespace {

TEST(PC1Test, GivesThePublishedCiphersBytesForTheKeyInUse) {
    const std::u16string underDefaultKey = u"15.-6.77.-53.3.-108.46.126.-87.-95.-99.";
    EXPECT_EQ(PC1::Encrypt(u"Score: 1200"), underDefaultKey);
    // A refused key leaves the former one in force, so the next line still decrypts.
    EXPECT_FALSE(PC1::SetKey(u"too short"));
    EXPECT_EQ(PC1::Decrypt(underDefaultKey), u"Score: 1200");

    ASSERT_TRUE(PC1::SetKey(u"0123456789abcdef"));
    EXPECT_EQ(PC1::Encrypt(u"Score: 1200"), u"-51.-34.-56.-88.92.-67.-44.-21.42.-100.-73.");
}

TEST(PC1Test, CarriesLowBytesAndReadsOnlyTerminatedNumbers) {
    EXPECT_EQ(PC1::Decrypt(PC1::Encrypt(u"\u0141\u00E9")), u"A\xFFE9");
    EXPECT_EQ(PC1::Encrypt(u""), u"");
    EXPECT_EQ(PC1::Decrypt(u""), u"");
    EXPECT_EQ(PC1::Decrypt(u"12"), u"");
    // The unclosed "34" is dropped, and 268 wraps to the byte 12 (268 - 256).
    EXPECT_EQ(PC1::Decrypt(u"12.34"), PC1::Decrypt(u"268."));
    EXPECT_EQ(PC1::Decrypt(u"12.34").size(), 1u);
    EXPECT_EQ(PC1::Decrypt(u"\u0131\u032E"), PC1::Decrypt(u"1."));
}

}  // namespace
