/*
 * Keeps all keys in one text file that is read and written as a whole. `Load` parses it into
 * nested maps and `Print` turns them back into lines; `Quote` and `ReadQuoted` are each other's
 * inverse. `Update` wraps the cycle of load, change and replace in a folder lock. A save prints
 * only what was parsed, so lines that were skipped do not return.
 */
#include "foundation/RegistryStore.h"

#include <charconv>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Folders.h"

// The file has one line for each key, followed by one for each of its values:
//     key "path"
//     value "name" type "bytes"
namespace Kv::RegistryStore {
namespace {

constexpr char kFileName[] = "/registry";

std::string Folder() {
    const std::string config = Platform::UserConfigFolder();
    return config.empty() ? config : config + "/korvane";
}

/// One word, even for no bytes: in quotes, with "%XX" for whatever is not printable.
std::string Quote(const std::string& bytes) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string word = "\"";
    for (const unsigned char byte : bytes) {
        // Blanks are escaped as well, since the reader splits lines at them: "a b" becomes
        // "a%20b". Escaping '%' and '"' keeps the marks of the format unambiguous.
        if (byte > ' ' && byte <= '~' && byte != '%' && byte != '"') {
            word += static_cast<char>(byte);
        } else {
            word += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        }
    }
    return word + '"';
}

bool ReadQuoted(std::istream& line, std::string& bytes) {
    std::string word;
    // The size test rejects a lone quote, which would otherwise pass as both the opening and the
    // closing one.
    if (!(line >> word) || word.size() < 2 || word.front() != '"' || word.back() != '"') return false;

    for (size_t i = 1; i + 1 < word.size(); ++i) {
        auto byte = static_cast<unsigned char>(word[i]);
        if (byte == '%') {
            const char* digits = &word[i + 1];
            // Both digits must stand before the closing quote, and both must be hexadecimal. On
            // failure `bytes` may hold a part of the text, so callers drop it.
            if (i + 3 >= word.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return false;
            i += 2;
        }
        bytes += static_cast<char>(byte);
    }
    return true;
}

Keys Parse(const std::string& text) {
    Keys keys;
    Key* key = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        std::string name;
        const bool hasName = words >> kind && ReadQuoted(words, name);
        if (kind != "value") {
            // A damaged or unknown line, even a blank one, ends the current key, so that the
            // values after it are not put under the wrong key. The pointer stays good while keys
            // are added, as map entries do not move.
            key = kind == "key" && hasName ? &keys[name] : nullptr;
        } else if (Value value; key && hasName && words >> value.type && ReadQuoted(words, value.bytes)) {
            (*key)[name] = std::move(value);
        }
    }
    return keys;
}

std::string Print(const Keys& keys) {
    std::string text;
    for (const auto& [path, key] : keys) {
        // Written for a key without values too, or it would vanish on the next load.
        text += "key " + Quote(path) + '\n';
        for (const auto& [name, value] : key) {
            text += "value " + Quote(name) + ' ' + std::to_string(value.type) + ' ' + Quote(value.bytes) + '\n';
        }
    }
    return text;
}

}  // namespace

std::optional<Keys> Load() {
    const std::string folder = Folder();
    // A missing file is an empty store, not an error; otherwise the first `Update` could never
    // create it.
    if (folder.empty() || !Platform::PathExists(folder + kFileName)) return Keys();

    const std::optional<std::string> text = Platform::ReadFile(folder + kFileName);
    return text ? std::optional(Parse(*text)) : std::nullopt;
}

bool Update(const std::function<bool(Keys&)>& change) {
    const std::string folder = Folder();
    if (!Platform::MakeFolders(folder, Platform::FolderMode::Private)) return false;

    // The lock needs the folder to exist, and must be held before loading, or a change saved by
    // another program in between would be lost.
    const Platform::FolderLock lock(folder);
    std::optional<Keys> keys = Load();
    return keys && change(*keys) && Platform::ReplaceFile(folder + kFileName, Print(*keys));
}

}  // namespace Kv::RegistryStore
