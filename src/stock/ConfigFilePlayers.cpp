#include "stock/ConfigFilePlayers.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/Korvane.h"
#include "foundation/ConfigStorage.h"
#include "foundation/File.h"
#include "foundation/FileIo.h"
#include "foundation/StringUtils.h"

namespace {

constexpr char16_t kInfo[] = u"info";
constexpr char16_t kPlayers[] = u"players";
constexpr char16_t kIds[] = u"playerid";
constexpr char16_t kLocations[] = u"playerloc";
constexpr char16_t kRatings[] = u"playerrating";

constexpr const char16_t* kSavedGameSuffixes[] = {u".plr", u".plre", u".plrb"};

bool HasPathSeparator(const std::u16string& name) {
    return name.find_first_of(u"/\\") != name.npos;
}

std::u16string InCapitals(std::u16string text) {
    StringUtils::ToUpper(text);
    return text;
}

}  // namespace

ConfigFilePlayers::ConfigFilePlayers(const std::u16string& path)
    : ConfigFile(path, false, false, false, /*optional=*/true) {
    _typeLabel = u"ConfigFilePlayers";
    if (IsUnreadable()) ConfigFile::AllowFlushes(false);

    nextIndex = Value(kInfo, u"n", 1).ToInt();
    currentPlayer = Value(kInfo, u"curplayer", u"").Text();
    currentPlayerId = Value(kInfo, u"curplayerid", 0.0).ToInt();
    currentPlayerLocation = Value(kInfo, u"curplayerloc", u"").Text();
    currentPlayerRating = Value(kInfo, u"curplayerrating", u"").Text();
}

/// Whether the data folder holds profiles that were not read, and that a flush would replace or hide.
bool ConfigFilePlayers::IsUnreadable() const {
    const std::u16string stored = File::GetAppDataFolder() + _fileName;
    const auto isLocked = [](const std::u16string& path) {
        return Kv::Platform::PathExists(Kv::NativePath(path)) && !File::Exists(path);
    };
    return NumErrors() > 0 && (isLocked(stored) || isLocked(Kv::TwinName(stored)));
}

bool ConfigFilePlayers::IsStorableName(const std::u16string& name) {
    return name.find_first_of(u"=#\r\n") == name.npos && !HasPathSeparator(name) && !name.starts_with(u'[') &&
           !name.starts_with(u';');
}

std::vector<std::u16string>& ConfigFilePlayers::GetSortedPlayers() {
    // Of two players with one index the greater name comes first, which the stable sort of the reversed keys gives.
    sortedPlayers = GetKeysInSection(kPlayers);
    std::ranges::reverse(sortedPlayers);
    std::ranges::stable_sort(sortedPlayers, {},
                             [this](const std::u16string& name) { return StoredValue(kPlayers, name)->ToInt(); });
    return sortedPlayers;
}

std::u16string ConfigFilePlayers::ContainsPlayer(std::u16string name) {
    const std::vector<std::u16string>& players = GetSortedPlayers();
    const auto found = std::ranges::find(players, InCapitals(std::move(name)), InCapitals);
    return found == players.end() ? u"" : *found;
}

void ConfigFilePlayers::AddPlayer(std::u16string name) {
    if (!IsStorableName(name)) return;

    Write(kPlayers, name, nextIndex);
    Write(kIds, name, static_cast<int>(Korvane::RandInt32(0, std::numeric_limits<int>::max())));
    nextIndex = Kv::WrappingAdd(nextIndex, 1);
    Write(kInfo, u"n", nextIndex);
    Flush();
}

bool ConfigFilePlayers::DeletePlayer(std::u16string name) {
    if (!ValueExists(kPlayers, name)) return false;

    DeleteKey(kPlayers, name);
    Flush();

    // An edited file can hold any name, and this one would point at files that are not the player's.
    if (HasPathSeparator(name)) return true;
    for (const char16_t* suffix : kSavedGameSuffixes) File::Delete(name + suffix);
    return true;
}

void ConfigFilePlayers::SetCurrentPlayer(std::u16string name) {
    currentPlayer = std::move(name);
    currentPlayerId = Value(kIds, currentPlayer, 0.0).ToInt();
    Write(kInfo, u"curplayer", currentPlayer);
    Write(kInfo, u"curplayerid", currentPlayerId);
    Flush();
}

/// Flushes. A name that `AddPlayer` ignores gets no record either: its line could pass for a section or another key.
template <typename T>
void ConfigFilePlayers::WriteRecord(const std::u16string& section, const std::u16string& name, const T& value) {
    if (IsStorableName(name) || ValueExists(kPlayers, name)) Write(section, name, value);
    Flush();
}

void ConfigFilePlayers::AddLocation(std::u16string name, std::u16string location) {
    Write(kInfo, u"curplayerloc", location);
    WriteRecord(kLocations, name, location);
}

void ConfigFilePlayers::AddRating(std::u16string name, int rating) {
    Write(kInfo, u"curplayerrating", rating);
    WriteRecord(kRatings, name, rating);
}

void ConfigFilePlayers::StoreLocation(const std::u16string& name, const std::u16string& location) {
    WriteRecord(kLocations, name, location);
}

std::u16string ConfigFilePlayers::GetLocation(const std::u16string& name, const std::u16string& fallback) const {
    return Value(kLocations, name, fallback).Text();
}

int ConfigFilePlayers::GetRating(const std::u16string& name, int fallback) const {
    return Value(kRatings, name, fallback).ToInt();
}
