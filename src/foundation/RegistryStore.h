#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

/// The file behind `Registry`.
namespace Kv::RegistryStore {

struct Value {
    uint32_t type = 0;
    std::string bytes;
};
/// The values of one key, by name.
using Key = std::map<std::string, Value>;
/// Every key, by its full path.
using Keys = std::map<std::string, Key>;

/// Nothing when the file exists but cannot be read. Damaged lines are skipped.
std::optional<Keys> Load();

/// Loads, applies `change` and, when that returns true, saves; all under a lock that other programs respect.
bool Update(const std::function<bool(Keys&)>& change);

}  // namespace Kv::RegistryStore
