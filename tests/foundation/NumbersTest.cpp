/*
 * Pins down how text turns into numbers and back. Lenient parsers take the number that a text
 * begins with, while strict checks tell whether the whole text is one, so "1,5" parses as 1 and
 * yet fails the check. The last tests follow MultiType through both directions. Table rows stream
 * their text into the failure message, so a broken row names itself.
 */
#include "foundation/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "foundation/MultiType.h"
#include "foundation/Utf.h"
#include "foundation/WholeReads.h"

namespace {

// Parsing stops at the first character that cannot continue the number, and gives 0 when none has
// begun. The int parser stops at 'e' too: "-1e999" is -1 to it, but minus infinity to the double
// parser.
TEST(NumbersTest, ParsesTheNumberThatATextBeginsWith) {
    const struct {
        const char* text;
        int asInt;
        double asDouble;
    } cases[] = {
        {"", 0, 0},
        {" \t12abc", 12, 12},
        {"+7.5", 7, 7.5},
        {"-.25e1x", 0, -2.5},
        {"1,5", 1, 1},
        {"3e", 3, 3},
        {"+-3", 0, 0},
        {".", 0, 0},
        {"info", 0, 0},
        {"nancy", 0, 0},
        {"0x10", 0, 0},
        {"-2147483648", INT_MIN, -2147483648.0},
        {"99999999999999999999999", INT_MAX, 99999999999999999999999.0},
        {"-1e999", -1, -HUGE_VAL},
        {"1e-999", 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kv::ParseInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(Kv::ParseDouble(c.text), c.asDouble) << c.text;
    }
}

TEST(NumbersTest, TellsWhetherAParserReadsAllOfAText) {
    const struct {
        const char16_t* text;
        bool asInt;
        bool asDouble;
    } cases[] = {
        {u"12", true, true},
        {u" +3 \t", true, true},
        {u"-7", true, true},
        {u"1.5", false, true},
        {u".5", false, true},
        {u"1e3", false, true},
        {u"-1e999", false, true},
        {u"", false, false},
        {u" ", false, false},
        {u"abc", false, false},
        {u"500ms", false, false},
        {u"- 3", false, false},
        {u"+-3", false, false},
        {u"0x10", false, false},
        {u".", false, false},
        {u"inf", false, false},
        {u"1,5", false, false},
        {u"[1,6]", false, false},
        {u"<FAST>", false, false},
        // Which the double parser reads by its low byte, as "5".
        {u"\u0135", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kv::ReadsAsInt(c.text), c.asInt) << Kv::ToUtf8(c.text);
        EXPECT_EQ(Kv::ReadsAsDouble(c.text), c.asDouble) << Kv::ToUtf8(c.text);
    }
}

// Fractions are cut towards zero and values out of range clamp to the nearest int; a plain cast of
// those would be undefined behaviour.
TEST(NumbersTest, TruncatesToAnIntWithoutOverflow) {
    EXPECT_EQ(Kv::ToInt(-2.9), -2);
    EXPECT_EQ(Kv::ToInt(1e10), INT_MAX);
    EXPECT_EQ(Kv::ToInt(-HUGE_VAL), INT_MIN);
    EXPECT_EQ(Kv::ToInt(NAN), 0);
}

// In fixed notation this value takes a sign and 309 digits before the point.
TEST(NumbersTest, PrintsTheLongestDoubleInFull) {
    const double lowest = std::numeric_limits<double>::lowest();
    EXPECT_EQ(Kv::ParseDouble(Kv::DoubleToFixedText(lowest)), lowest);
}

TEST(MultiTypeTest, ConvertsBetweenTextAndNumber) {
    EXPECT_EQ(MultiType(0).Text(), u"0");
    EXPECT_EQ(MultiType(2.0).Text(), u"2");
    EXPECT_EQ(MultiType(1234567.0).Text(), u"1.23457e+06");
    EXPECT_EQ(MultiType(1234567).Text(), u"1234567");

    MultiType value;
    value = 3.14159265;
    const std::u16string text = value;
    EXPECT_EQ(text, u"3.14159");
    value = u" 1.5e2 apples";
    const double number = value;
    EXPECT_EQ(number, 150);
    // The int goes by way of the double: reading the text as an int would stop at the point and
    // give 1.
    EXPECT_EQ(value.ToInt(), 150);
    // Only the low byte of each unit counts.
    EXPECT_EQ(double(MultiType(u"\u0137.5")), 7.5);
}

}  // namespace
