/*
 * Checks a printf-like formatter for UTF-16 text and the conversions between UTF-16 and UTF-8.
 * Correct use is compared with what printf writes, and mismatched or malformed input must still
 * give a defined result.
 */
#include "foundation/Format.h"

#include <climits>

#include "foundation/Utf.h"
#include "support/Fixture.h"

namespace {

using Kv::Format;
using namespace std::string_literals;

TEST(FormatTest, WritesNumbersAndTextAsPrintfDoes) {
    EXPECT_EQ(Format(u"%d %d %u %d", -7, INT_MIN, -1, INT64_MIN), u"-7 -2147483648 4294967295 -9223372036854775808");
    EXPECT_EQ(Format(u"%5d|%-5d|%05d|%+d|%.3d|%2d", 42, 42, -42, 42, 7, 12345), u"   42|42   |-0042|+42|007|12345");
    EXPECT_EQ(Format(u"%x %08x %2X %%%2X", -1, 0xBEEFu, 10, 0x123), u"ffffffff 0000beef  A %123");
    EXPECT_EQ(Format(u"%f %.2f %07.1f %g %e", -92573.0, 0.126f, -2.5, 1234567.0, 1.5),
              u"-92573.000000 0.13 -0002.5 1.23457e+06 1.500000e+00");
    // One sign, 309 digits, the point and 6 decimals make 317.
    EXPECT_EQ(Format(u"%f", -1e308).size(), 317u);
    EXPECT_EQ(Format(u"%s|%4s|%-4S|%.2s|%c", u"中"s, u"ab", "\xE9"s, u"abc", u'x'), u"中|  ab|é   |ab|x");
}

TEST(FormatTest, MistakesAreHarmless) {
    // The type of the argument decides, not the letter in the format.
    EXPECT_EQ(Format(u"%s %d %f", 3, u"text", 2), u"3 text 2.000000");
    // A directive without an argument stays as text, and so does %n.
    EXPECT_EQ(Format(u"%n %d %5d 100%", 1), u"%n 1 %5d 100%");
    EXPECT_EQ(Format(u"%s %s", u"%d", static_cast<const char*>(nullptr), 9), u"%d (null)");
    // An excessive width is capped at 100000.
    EXPECT_EQ(Format(u"%99999999999999d", 1).size(), 100000u);
}

TEST(UtfTest, ConvertsBothWays) {
    // The cases sit where the encoded length changes. Surrogates in the wrong order form no pair,
    // so each takes three bytes.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"a\0\x7F"s, "a\0\x7F"s},
        {u"\x80\x7FF", "\xC2\x80\xDF\xBF"},
        {u"\x800\xFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"\U0001000A\U0010FFFF", "\xF0\x90\x80\x8A\xF4\x8F\xBF\xBF"},
        {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
    };
    for (const auto& [wide, bytes] : cases) {
        EXPECT_EQ(Kv::ToUtf8(wide), bytes);
        EXPECT_EQ(Kv::FromUtf8(bytes), wide);
    }
}

TEST(UtfTest, MalformedBytesStandForThemselves) {
    // Stray, cut-off, overlong and out-of-range sequences are read byte by byte as Latin-1.
    for (const std::string bytes : {"\xE9 xy", "\xE4\xB8", "\x80", "\xE0\x80\xAF", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(Kv::FromUtf8(bytes), Kv::FromLatin1(bytes));
    }
}

}  // namespace
