/*
 * Turns the wide, case-blind paths and names of callers into the narrow lower-case spelling of the
 * store, and works on the keys found there. An object holds only a root and a current path, no
 * data: each query loads the file again, so two calls in a row may see different contents. Changes
 * go through `Store::Update`, whose callback looks the key up again in the freshly loaded keys and
 * returns false to leave the file as it is. Errors come back as false, -1, `NoValue` or the
 * caller's default.
 */
#include "foundation/Registry.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/Ascii.h"
#include "foundation/Debug.h"
#include "foundation/RegistryStore.h"

namespace Store = Kv::RegistryStore;

namespace {

constexpr char kSeparator = '\\';

/// Null for what is no root.
const char* RootName(RegistryKey root) {
    switch (root) {
        case RegistryKey::ClassesRoot: return "classes_root";
        case RegistryKey::CurrentUser: return "current_user";
        case RegistryKey::LocalMachine: return "local_machine";
        case RegistryKey::Users: return "users";
        default: return nullptr;
    }
}

std::string UpToFirstZero(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

/// The low bytes, up to the first zero.
std::string Narrow(const std::u16string& text) {
    return UpToFirstZero(Debug::WS2S(text));
}

// Lower case here is what makes lookups ignore case, so everything that is stored or searched has
// to pass through this or `StoredPath`.
std::string StoredName(const std::u16string& name) {
    std::string stored = Narrow(name);
    for (char& c : stored) c = Kv::Ascii::ToLower(c);
    return stored;
}

/// The root and each key below it, every one followed by a separator.
std::string StoredPath(RegistryKey root, const std::u16string& path) {
    std::string stored = std::string(RootName(root)) + kSeparator + StoredName(path) + kSeparator;
    const auto areSeparators = [](char a, char b) { return a == kSeparator && b == kSeparator; };
    // Runs of separators shrink to one, so that stray ones at the ends or in the middle do not
    // make a different key.
    stored.erase(std::unique(stored.begin(), stored.end(), areSeparators), stored.end());
    return stored;
}

bool IsRoot(const std::string& path) {
    // Expects a path from `StoredPath`: the first separator is also the last character only when
    // no key follows the root.
    return path.find(kSeparator) == path.size() - 1;
}

/// Null when there is no such key. The roots always exist.
Store::Key* FindKey(Store::Keys& keys, const std::string& path) {
    // For a root, `operator[]` adds the entry when the file has none. The pointer leads into
    // `keys` and lives no longer than that entry.
    return IsRoot(path) || keys.contains(path) ? &keys[path] : nullptr;
}

int CountSubKeys(const Store::Keys& keys, const std::string& path) {
    int count = 0;
    // The map is sorted, so all keys below `path` follow it directly. The closing separator in
    // `path` keeps "users\ab\" from counting as a part of "users\a\".
    for (auto key = keys.upper_bound(path); key != keys.end() && key->first.starts_with(path); ++key) {
        // Only direct children count: below "users\", "users\a\" has its next separator at its
        // very end, while "users\a\b\" does not.
        if (key->first.find(kSeparator, path.size()) == key->first.size() - 1) ++count;
    }
    return count;
}

Registry::Error TestKey(RegistryKey root, const std::u16string& path) {
    if (!RootName(root)) return Registry::InvalidRoot;

    std::optional<Store::Keys> keys = Store::Load();
    if (!keys) return Registry::StoreUnreadable;
    return FindKey(*keys, StoredPath(root, path)) ? Registry::NoError : Registry::KeyNotFound;
}

std::optional<Store::Key> ReadCurrentKey(const Registry& registry) {
    std::optional<Store::Keys> keys = Store::Load();
    Store::Key* key = keys ? FindKey(*keys, StoredPath(registry.GetRootKey(), registry.GetCurrentPath())) : nullptr;
    // The loaded keys are about to be destroyed, so the key can be moved out instead of copied.
    return key ? std::optional(std::move(*key)) : std::nullopt;
}

std::optional<Store::Value> ReadValue(const Registry& registry, const std::u16string& name) {
    const std::optional<Store::Key> key = ReadCurrentKey(registry);
    if (!key) return std::nullopt;

    const auto value = key->find(StoredName(name));
    return value != key->end() ? std::optional(value->second) : std::nullopt;
}

bool UpdateCurrentKey(const Registry& registry, const std::function<bool(Store::Key&)>& change) {
    return Store::Update([&](Store::Keys& keys) {
        Store::Key* key = FindKey(keys, StoredPath(registry.GetRootKey(), registry.GetCurrentPath()));
        // A missing current key is not created here: the update fails and nothing is saved.
        return key && change(*key);
    });
}

bool WriteValue(const Registry& registry, const std::u16string& name, const Store::Value& value) {
    return UpdateCurrentKey(registry, [&](Store::Key& key) {
        key[StoredName(name)] = value;
        return true;
    });
}

}  // namespace

bool Registry::ClearKey() {
    *this = Registry();
    return true;
}

bool Registry::SetRootKey(RegistryKey root) {
    if (!RootName(root)) return false;

    _rootKey = root;
    return true;
}

bool Registry::SetKey(const std::u16string& path, bool create) {
    // An empty path selects the root without a look at the store, even when `create` is set. In
    // the other cases a failure keeps the former path.
    if (!path.empty()) {
        if (create) return CreateKey(path);
        if (const Error error = TestKey(_rootKey, path)) {
            Debug().DebugVar2(0, u"Error SK %d", error);
            return false;
        }
    }
    _currentPath = path;
    return true;
}

bool Registry::CreateKey(const std::u16string& path) {
    const auto addWithAncestors = [stored = StoredPath(_rootKey, path)](Store::Keys& keys) {
        for (size_t end = 0; end < stored.size(); ++end) {
            // For "users\a\b\" this adds "users\", "users\a\" and "users\a\b\". `try_emplace`
            // leaves the values of existing keys alone. `DeleteKey` relies on the ancestors being
            // there, since it looks for direct children only.
            if (stored[end] == kSeparator) keys.try_emplace(stored.substr(0, end + 1));
        }
        return true;
    };
    // A key that already exists costs no rewrite of the file.
    if (TestKey(_rootKey, path) != NoError && !Store::Update(addWithAncestors)) return false;

    _currentPath = path;
    return true;
}

bool Registry::KeyExists(const std::u16string& path, RegistryKey root) const {
    const Error error = TestKey(root == RegistryKey::None ? _rootKey : root, path);
    if (error) Debug().DebugVar2(0, u"Error KE %d", error);
    return error == NoError;
}

bool Registry::DeleteKey(const std::u16string& path) {
    // A store that cannot be read may well hold the key.
    if (!KeyExists(path)) return Store::Load().has_value();

    return Store::Update([stored = StoredPath(_rootKey, path)](Store::Keys& keys) {
        // Tested inside the update, so that a subkey added by another program since `KeyExists`
        // still prevents the deletion.
        if (IsRoot(stored) || CountSubKeys(keys, stored) > 0) return false;

        keys.erase(stored);
        return true;
    });
}

int Registry::GetSubKeyCount() const {
    const std::string stored = StoredPath(_rootKey, _currentPath);
    std::optional<Store::Keys> keys = Store::Load();
    // A root without an entry in the file counts as existing, so it gives 0 and not -1.
    return keys && FindKey(*keys, stored) ? CountSubKeys(*keys, stored) : -1;
}

int Registry::GetValueCount() const {
    const std::optional<Store::Key> key = ReadCurrentKey(*this);
    return key ? static_cast<int>(key->size()) : -1;
}

bool Registry::ValueExists(const std::u16string& name) const {
    return ReadValue(*this, name).has_value();
}

int Registry::GetDataSize(const std::u16string& name) const {
    const std::optional<Store::Value> value = ReadValue(*this, name);
    return value ? static_cast<int>(value->bytes.size()) : -1;
}

uint32_t Registry::GetDataType(const std::u16string& name) const {
    const std::optional<Store::Value> value = ReadValue(*this, name);
    return value ? value->type : NoValue;
}

std::string Registry::ReadString(const std::u16string& name, const std::u16string& defaultValue) const {
    const std::optional<Store::Value> value = ReadValue(*this, name);
    const bool isString = value && (value->type == String || value->type == ExpandString);
    // The limit allows for the closing zero: 255 bytes are still read, 256 give the default. The
    // default itself is narrowed but not limited.
    return isString && value->bytes.size() <= kMaxStringLength + 1 ? UpToFirstZero(value->bytes) : Narrow(defaultValue);
}

bool Registry::WriteString(const std::u16string& name, const std::u16string& value) {
    // The zero is stored too, so "ab" takes three bytes. The text ends early at a unit whose low
    // byte is zero.
    return value.size() <= kMaxStringLength && WriteValue(*this, name, {String, Narrow(value) + '\0'});
}

int Registry::ReadInt(const std::u16string& name, int defaultValue) const {
    const std::optional<Store::Value> value = ReadValue(*this, name);
    int32_t number = defaultValue;
    // Copied bytewise because the string's buffer need not be aligned for an integer. Fewer than
    // four bytes leave the default in place.
    if (value && value->bytes.size() >= sizeof number) std::memcpy(&number, value->bytes.data(), sizeof number);
    return number;
}

bool Registry::WriteInt(const std::u16string& name, int value) {
    return WriteValue(*this, name, {Binary, std::string(reinterpret_cast<const char*>(&value), sizeof value)});
}

bool Registry::DeleteValue(const std::u16string& name) {
    // Erasing nothing returns false, which also spares the file a rewrite.
    return UpdateCurrentKey(*this, [&](Store::Key& key) { return key.erase(StoredName(name)) > 0; });
}
