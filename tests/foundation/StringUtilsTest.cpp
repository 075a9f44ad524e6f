#include "foundation/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Texts = std::vector<std::u16string>;

TEST(StringUtilsTest, TrimsBlanksAndChangesCase) {
    EXPECT_EQ(StringUtils::Trim(u" \ta b\n\t "), u"a b\n");
    EXPECT_EQ(StringUtils::Trim(u" \t"), u"");

    std::u16string text = u"aZ-9";
    StringUtils::ToUpper(text);
    EXPECT_EQ(text, u"AZ-9");
    StringUtils::ToLower(text);
    EXPECT_EQ(text, u"az-9");
}

TEST(StringUtilsTest, SplitsAtTheWholeDelimiterKeepingEmptyPieces) {
    const struct {
        std::u16string text, delimiter;
        Texts pieces, kept;
    } cases[] = {
        {u"a,,b", u",", {u"a", u"", u"b"}, {u"a", u",", u",b"}},
        {u",a,", u",", {u"", u"a", u""}, {u"", u",a", u","}},
        {u"a:b:::c", u"::", {u"a:b", u":c"}, {u"a:b", u":::c"}},
        {u"abc", u",", {u"abc"}, {u"abc"}},
        {u"abc", u"", {u"", u"abc"}, {u"", u"abc"}},
        {u"", u",", {}, {}},
    };
    for (const auto& c : cases) {
        for (const bool keep : {false, true}) {
            Texts out{u"earlier"};
            EXPECT_EQ(StringUtils::SplitString(c.text, c.delimiter, out, keep), std::ssize(c.pieces));
            EXPECT_EQ(Texts(out.begin() + 1, out.end()), keep ? c.kept : c.pieces);
        }
    }
}

TEST(StringUtilsTest, TokenizesAtRunsAndKeepsOnlyInnerOnes) {
    Texts out;
    StringUtils::Tokenize(u" a -b ", out, u" -", true);
    StringUtils::Tokenize(u"- -", out, u" -", true);
    StringUtils::Tokenize(u"c  d", out, u" -", false);
    EXPECT_EQ(out, (Texts{u"a", u" -", u"b", u"c", u"d"}));
}

TEST(StringUtilsTest, CodesUrls) {
    EXPECT_EQ(StringUtils::URLEncode(u"a b&c\n{\u0123_z.*"), u"a%20b%26c%0A%7B%123_z.*");
    EXPECT_EQ(StringUtils::URLEncode(u"\"<>%\\^[]`+$,@:;/!#?="),
              u"%22%3C%3E%25%5C%5E%5B%5D%60%2B%24%2C%40%3A%3B%2F%21%23%3F%3D");
    EXPECT_EQ(StringUtils::URLDecode("a+b%41%e9%2B"), "a bA\xE9+");
    EXPECT_EQ(StringUtils::URLDecode("%zz%4"), std::string("\0@", 2));
}

TEST(StringUtilsTest, GroupsDigitsWithTheLocalesSeparator) {
    const std::pair<int, std::u16string> cases[] = {
        {0, u"0"}, {-999, u"-999"}, {-1000, u"-1,000"}, {1000007, u"1,000,007"}, {INT_MIN, u"-2,147,483,648"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(StringUtils::FormatNum(number, std::locale::classic()), text);

    struct Dotted : std::numpunct<wchar_t> {
        wchar_t do_thousands_sep() const override { return L'.'; }
    };
    EXPECT_EQ(StringUtils::FormatNum(123456, std::locale(std::locale::classic(), new Dotted)), u"123.456");
}

TEST(StringUtilsTest, WrapsWordsAndAlwaysMakesProgress) {
    const auto tenPerCharacter = [](const std::u16string& text) { return 10 * static_cast<int>(text.size()); };
    const struct {
        std::u16string text;
        int width;
        Texts lines;
    } cases[] = {
        {u"aa bb", 51, {u"aa bb"}},
        {u"aa bb", 50, {u"aa ", u"bb"}},
        {u"aaa-bb", 40, {u"aaa", u"bb"}},
        {u"aaa  b", 40, {u"aaa", u"  b"}},
        {u"abcdefghijkl m", 55, {u"", u"abcde", u"fghij", u"kl m"}},
        {u"abc", 5, {u"", u"a", u"b", u"c"}},
        {u"ab", 0, {u"", u"a", u"b"}},
        {u"ab", -5, {u"", u"a", u"b"}},
        {u" ", 50, {}},
    };
    for (const auto& c : cases) {
        Texts lines;
        StringUtils::WordWrap(c.text, lines, c.width, tenPerCharacter);
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
    }
}

}  // namespace
