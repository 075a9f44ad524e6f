#include "stock/ConfigFilePlayers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "app/Korvane.h"
#include "foundation/ConfigStorage.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/Misses.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "platform/FileSystem.h"

namespace {

constexpr char16_t kPlayers[] = u"players";
constexpr char16_t kIds[] = u"playerid";

constexpr char16_t kSavedGameSuffix[] = u".plr";

bool HasPathSeparator(const std::u16string& name) {
    return name.find_first_of(u"/\\") != std::u16string::npos;
}

/// A game may keep its saved game as a configuration file, which leaves its twin and, while backups are on, the backup
/// of each.
std::vector<std::u16string> SavedGameFiles(const std::u16string& name) {
    return Kv::StoredNames(name + kSavedGameSuffix);
}

/// Whether the system can give each of the player's files its name.
bool CanNameSavedGames(const std::u16string& name) {
    if (name.find(u'\0') != std::u16string::npos) return false;
    return std::ranges::all_of(SavedGameFiles(name), [](const std::u16string& file) {
        return Kv::ToUtf8(file).size() <= Kv::Platform::kMaxNameBytes;
    });
}

std::u16string InCapitals(std::u16string text) {
    StringUtils::ToUpper(text);
    return text;
}

}  // namespace

ConfigFilePlayers::ConfigFilePlayers(const std::u16string& path)
    : ConfigFile(path, false, false, false, /*optional=*/true) {
    _typeLabel = u"ConfigFilePlayers";
    ProtectStoredFile();

    nextIndex = Record(kInfo, u"n", 1).ToInt();
    currentPlayer = Record(kInfo, kNameKey, u"").Text();
    currentPlayerId = Record(kInfo, kIdKey, 0).ToInt();
    currentPlayerLocation = Record(kInfo, kLocationKey, u"").Text();
    currentPlayerRating = Record(kInfo, kRatingKey, u"").Text();
}

/// The data folder may hold profiles that were not read, and that a flush would not write back. A file that could not
/// be read at all is never replaced (`ConfigFile::Flush`); one that lost lines is first copied.
void ConfigFilePlayers::ProtectStoredFile() {
    if (!_hadBadLine) return;

    const std::u16string plain = File::GetAppDataFolder() + _fileName;
    const std::u16string stored = IsEnciphered() && Kv::IsPresent(Kv::TwinName(plain)) ? Kv::TwinName(plain) : plain;
    // Nothing, when an installed file was read in its place.
    const std::optional<std::string> bytes = Kv::ReadWholeFile(stored);
    if (!bytes) return;

    const std::u16string copy = stored + u".damaged";
    if (Kv::ReplaceFile(copy, *bytes)) {
        DebugErrorAlways(-1, u"Kept a copy of the damaged %s as %s", _fileName, Kv::FullPath(copy));
    } else {
        DebugErrorAlways(-1, u"Could not keep a copy of the damaged %s as %s", _fileName, Kv::FullPath(copy));
    }
}

bool ConfigFilePlayers::IsStorableName(const std::u16string& name) {
    // Reading may trim the name, which would then be another player's.
    return name.find_first_of(u"=#\r\n") == std::u16string::npos && !HasPathSeparator(name) &&
           !name.starts_with(u'[') && !name.starts_with(u';') && name == StringUtils::Trim(name) &&
           CanNameSavedGames(name);
}

std::u16string ConfigFilePlayers::SavedGameOf(const std::u16string& name) {
    return (HasPathSeparator(name) ? StringUtils::URLEncode(name) : name) + kSavedGameSuffix;
}

std::vector<std::u16string>& ConfigFilePlayers::GetSortedPlayers() {
    // Of two players with one index the greater name comes first, which the stable sort of the reversed keys gives.
    sortedPlayers = GetKeysInSection(kPlayers);
    std::ranges::reverse(sortedPlayers);
    std::ranges::stable_sort(sortedPlayers, {},
                             [this](const std::u16string& name) { return Record(kPlayers, name, 0).ToInt(); });
    return sortedPlayers;
}

std::u16string ConfigFilePlayers::ContainsPlayer(std::u16string name) {
    const std::vector<std::u16string>& players = GetSortedPlayers();
    const auto found = std::ranges::find(players, InCapitals(std::move(name)), InCapitals);
    return found == players.end() ? u"" : *found;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void ConfigFilePlayers::AddPlayer(std::u16string name) {
    if (!IsStorableName(name)) return;

    Write(kPlayers, name, nextIndex);
    Write(kIds, name, static_cast<int>(Korvane::RandInt32(0, std::numeric_limits<int>::max())));
    nextIndex = Kv::WrappingAdd(nextIndex, 1);
    Write(kInfo, u"n", nextIndex);
    Flush();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
bool ConfigFilePlayers::DeletePlayer(std::u16string name) {
    if (!ValueExists(kPlayers, name)) return false;

    DeleteKey(kPlayers, name);
    Flush();

    // An edited file can hold any name, and this one would point at files that are not the player's.
    if (HasPathSeparator(name)) return true;
    for (const std::u16string& file : SavedGameFiles(name)) File::Delete(file);
    return true;
}

void ConfigFilePlayers::SetCurrentPlayer(std::u16string name) {
    currentPlayer = std::move(name);
    currentPlayerId = Record(kIds, currentPlayer, 0).ToInt();
    Write(kInfo, kNameKey, currentPlayer);
    Write(kInfo, kIdKey, currentPlayerId);
    Flush();
}

/// Flushes. A name that `AddPlayer` ignores gets no record either: its line could pass for a section or another key.
template <typename T>
void ConfigFilePlayers::WriteRecord(const std::u16string& section, const std::u16string& name, const T& value) {
    if (IsStorableName(name) || ValueExists(kPlayers, name)) Write(section, name, value);
    Flush();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void ConfigFilePlayers::AddLocation(std::u16string name, std::u16string location) {
    Write(kInfo, kLocationKey, location);
    WriteRecord(kLocations, name, location);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
void ConfigFilePlayers::AddRating(std::u16string name, int rating) {
    Write(kInfo, kRatingKey, rating);
    WriteRecord(kRatings, name, rating);
}

void ConfigFilePlayers::StoreLocation(const std::u16string& name, const std::u16string& location) {
    WriteRecord(kLocations, name, location);
}

MultiType ConfigFilePlayers::Record(const std::u16string& section, const std::u16string& key,
                                    const MultiType& fallback) const {
    const std::optional<std::u16string_view> value = StoredValue(section, key);
    return value ? MultiType(std::u16string(*value)) : fallback;
}

std::u16string ConfigFilePlayers::GetLocation(const std::u16string& name, const std::u16string& fallback) const {
    return Record(kLocations, name, fallback).Text();
}

int ConfigFilePlayers::GetRating(const std::u16string& name, int fallback) const {
    return Record(kRatings, name, fallback).ToInt();
}
