#include "foundation/ConfigMarkers.h"

#include <algorithm>

#include "foundation/Numbers.h"
#include "foundation/RandomSources.h"

namespace Kv {
namespace {

using Text = std::u16string_view;
constexpr size_t kNone = Text::npos;

/// Without a closer, a marker runs as far as the characters of a name do.
struct Brackets {
    Text opener;
    Text closer;
};

struct Notation {
    Brackets define;
    Brackets range;
    char16_t rangeSeparator;
};

constexpr Notation NotationOf(MarkerSyntax syntax) {
    if (syntax == MarkerSyntax::Single) return {{u"<", u">"}, {u"[", u"]"}, u','};
    return {{u">>", u""}, {u"[[", u"]]"}, u'/'};
}

size_t EndOfName(Text text, size_t start) {
    constexpr Text kNameCharacters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    return std::min(text.find_first_not_of(kNameCharacters, start), text.size());
}

/// `replacement` is given the marker's content, and where in the text that starts.
template <typename Replacement>
std::u16string ReplaceMarkers(Text text, Brackets brackets, Replacement replacement) {
    std::u16string result;
    size_t done = 0;
    for (size_t opener; (opener = text.find(brackets.opener, done)) != kNone;) {
        const size_t start = opener + brackets.opener.size();
        const size_t end = brackets.closer.empty() ? EndOfName(text, start) : text.find(brackets.closer, start);
        if (end == kNone) break;

        result += text.substr(done, opener - done);
        result += replacement(text.substr(start, end - start), start);
        done = end + brackets.closer.size();
    }
    result += text.substr(done);
    return result;
}

std::u16string RandomNumber(Text range, char16_t separator, bool fractional) {
    const size_t split = range.find(separator);
    const Text low = range.substr(0, split);
    const Text high = split == kNone ? low : range.substr(split + 1);
    if (!fractional) return IntToText(Random::RandInt(ParseInt(low), ParseInt(high)));
    return DoubleToText(Random::RandFloat(static_cast<float>(ParseDouble(low)), static_cast<float>(ParseDouble(high))));
}

}  // namespace

bool MayHoldMarkers(Text text) {
    return std::ranges::any_of(text, [](char16_t unit) { return unit == u'(' || unit == u'>' || unit == u'['; });
}

std::optional<std::u16string> StringReference(Text text) {
    const size_t equals = text.find(u'=');
    const size_t opener = equals == kNone ? 0 : equals + 1;
    if (text.find(u'(') != opener) return std::nullopt;

    const Text rest = text.substr(opener + 1);
    return std::u16string(rest.substr(0, rest.find(u')')));
}

std::u16string ReplaceDefines(Text text, MarkerSyntax syntax,
                              const std::function<std::u16string(const std::u16string&)>& valueOf) {
    return ReplaceMarkers(text, NotationOf(syntax).define,
                          [&](Text name, size_t) { return valueOf(std::u16string(name)); });
}

std::u16string DrawRanges(Text text, MarkerSyntax syntax) {
    const Notation notation = NotationOf(syntax);
    const size_t lastPoint = text.rfind(u'.');
    return ReplaceMarkers(text, notation.range, [&](Text range, size_t start) {
        return RandomNumber(range, notation.rangeSeparator, lastPoint != kNone && lastPoint >= start);
    });
}

}  // namespace Kv
