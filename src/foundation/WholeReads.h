#pragma once

#include <string_view>

// Whether a value of a configuration is one that its parser reads in full, for the log's lines of values that their
// readers do not take.

namespace Kv {

/// Whether `ParseInt` reads all of `text` but the white space around it, and finds digits: "-12" and " +3 " do, "",
/// "1.5" and "7px" do not.
bool ReadsAsInt(std::u16string_view text);
/// Whether `ParseDouble` reads all of `text` but the white space around it, and finds a number: "1.5", "+2", ".5" and
/// "1e3" do, "", "abc", "5s" and "0x10" do not.
bool ReadsAsDouble(std::u16string_view text);

}  // namespace Kv
