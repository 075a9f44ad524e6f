#pragma once

#include <cstdint>
#include <string>

#include "foundation/Api.h"

/// The roots of the registry. All four belong to the user.
enum class RegistryKey : uint32_t { None, ClassesRoot, CurrentUser, LocalMachine, Users };

/// Strings and integers that a game keeps from run to run, under a tree of keys.
///
/// A path has '\' between its keys. Paths, names and strings are 8-bit, the low byte of each unit; paths and names are
/// matched without regard to case. Every operation reads or replaces one file of the user's, so that several objects,
/// threads and programs can share it.
class KORVANE_API Registry {
public:
    /// What `GetDataType` gives.
    enum ValueType : uint32_t { NoValue = 0, String = 1, ExpandString = 2, Binary = 3 };
    /// The codes in the log's "Error SK" and "Error KE" lines.
    enum Error { NoError = 0, KeyNotFound = 2, StoreUnreadable = 5, InvalidRoot = 6 };

    static constexpr size_t kMaxStringLength = 254;

    /// Goes back to no path, under `LocalMachine`.
    bool ClearKey();
    /// False for anything but the four roots.
    bool SetRootKey(RegistryKey root);
    RegistryKey GetRootKey() const { return _rootKey; }
    std::u16string GetCurrentPath() const { return _currentPath; }
    /// Whether there is a current path. Without one, the current key is the root itself.
    bool PathIsValid() const { return !_currentPath.empty(); }

    /// Makes `path` the current key.
    bool SetKey(const std::u16string& path, bool create);
    /// Creates the key and those above it, where missing, and makes it the current key.
    bool CreateKey(const std::u16string& path);
    /// `None` stands for the object's root.
    bool KeyExists(const std::u16string& path, RegistryKey root = RegistryKey::None) const;
    /// True also when there is no such key. A key with subkeys is not deleted.
    bool DeleteKey(const std::u16string& path);
    /// -1 when the current key does not exist.
    int GetSubKeyCount() const;
    int GetValueCount() const;

    bool ValueExists(const std::u16string& name) const;
    /// In bytes, with a string's closing zero; -1 without such a value.
    int GetDataSize(const std::u16string& name) const;
    uint32_t GetDataType(const std::u16string& name) const;
    std::string ReadString(const std::u16string& name, const std::u16string& defaultValue) const;
    /// Refuses more than `kMaxStringLength` characters.
    bool WriteString(const std::u16string& name, const std::u16string& value);
    /// The first four bytes of a value of any type.
    int ReadInt(const std::u16string& name, int defaultValue) const;
    /// Writes four bytes of type `Binary`.
    bool WriteInt(const std::u16string& name, int value);
    bool DeleteValue(const std::u16string& name);

private:
    RegistryKey _rootKey = RegistryKey::LocalMachine;
    std::u16string _currentPath;
};
