#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ComponentApi.h"

class ConfigFile;

namespace Kv {

using MovieArguments = std::initializer_list<std::u16string_view>;

/// One call of a function that a movie exposes.
struct MovieCall {
    enum class Outcome { Answered, NoWindow, NoMemory, Refused };

    /// Builds the XML request, with the first `count` of `arguments`. Markup in the texts is escaped.
    MovieCall(std::u16string_view name, int count, MovieArguments arguments);

    /// Sets `reply` when the movie answers.
    Outcome Send(KvWindow window);

    std::u16string request;
    std::u16string reply;
};

std::u16string CallBareMovie(KvWindow window, MovieCall call);

/// Each key of the section as "key=value&", in ascending order. Nothing is escaped.
std::u16string FlashVariablesOf(ConfigFile& config, const std::u16string& section);

}  // namespace Kv

/// `CastMemberFlash::FlashCallFunctionEx` for a movie window that belongs to no member.
template <typename... Texts>
std::u16string CallFlashFunctionBSTR(KvWindow window, const std::u16string& name, int count, const Texts&... texts) {
    return Kv::CallBareMovie(window, {name, count, {std::u16string_view(texts)...}});
}
