/*
 * Turns marked-up text into lines with a heading flag and a style. ParseMarkup splits the text,
 * and ParseLine narrows each piece one tag pair at a time.
 */
#include "dialogs/Markup.h"

#include <string_view>
#include <utility>

#include "foundation/StringUtils.h"
#include "graphics/Font.h"

namespace Kv {

namespace {

struct TagPair {
    std::u16string_view open;
    std::u16string_view close;
};

constexpr TagPair kHeadingTags{u"<H>", u"</H>"};
constexpr std::pair<TagPair, Font::Style> kStyleTags[] = {
    {{u"<B>", u"</B>"}, Font::Bold},
    {{u"<U>", u"</U>"}, Font::Underline},
    {{u"<I>", u"</I>"}, Font::Italic},
};

/// Cuts `text` down to what lies between the tags. False when it holds no such pair.
bool KeepBetween(std::u16string& text, const TagPair& tags) {
    const size_t open = text.find(tags.open);
    const size_t close = text.find(tags.close);
    // A missing opening tag is npos, the largest value, so `close < open` catches that case too.
    // In "a<B>b</B>c" the tags are at 1 and 5, which leaves "b".
    if (close == std::u16string::npos || close < open) return false;

    const size_t start = open + tags.open.size();
    text = text.substr(start, close - start);
    return true;
}

MarkupLine ParseLine(std::u16string text) {
    MarkupLine line{std::move(text)};
    // Each cut narrows what the next search sees: "<H><B>x</B></H>" becomes a bold heading, but
    // "<B><H>x</H></B>" loses its bold.
    line.heading = KeepBetween(line.text, kHeadingTags);
    for (const auto& [tags, style] : kStyleTags) {
        if (KeepBetween(line.text, tags)) line.style = style;
    }
    return line;
}

}  // namespace

std::vector<MarkupLine> ParseMarkup(const std::u16string& markup) {
    std::vector<MarkupLine> lines;
    for (std::u16string& piece : Split(markup, u"<BR>")) lines.push_back(ParseLine(std::move(piece)));
    return lines;
}

}  // namespace Kv
