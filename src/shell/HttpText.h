#pragma once

#include <string>
#include <string_view>

// Text for a request line. Both cut each unit to its low byte first, and give printable ASCII.
namespace Kv {

/// One value of a query: everything but letters, digits and "-._~" is percent-encoded.
std::u16string EncodeQueryValue(std::u16string_view value);
/// A query, or a piece of one, that is already composed: only bytes that would break the request line are encoded.
std::u16string EncodeComposedQuery(std::u16string_view query);

}  // namespace Kv
