#pragma once

#include <string>

namespace Kv::Test {

/// A call as the tests record it: "what 1 2 3".
template <typename... Numbers>
std::string Call(std::string what, Numbers... numbers) {
    ((what += " " + std::to_string(numbers)), ...);
    return what;
}

}  // namespace Kv::Test
