#pragma once

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"

/// The player profiles of a game: names in creation order, with an id, a location and a rating each, and the current
/// player. Every change is written to the file at once.
///
/// Only the section [players] says who exists. A deleted player's id, location and rating stay in the file.
class KORVANE_API ConfigFilePlayers : public ConfigFile {
public:
    /// These sections have an entry for each player's name.
    static constexpr char16_t kLocations[] = u"playerloc";
    static constexpr char16_t kRatings[] = u"playerrating";
    /// This one describes the current player, with the keys that follow.
    static constexpr char16_t kInfo[] = u"info";
    static constexpr char16_t kNameKey[] = u"curplayer";
    static constexpr char16_t kIdKey[] = u"curplayerid";
    static constexpr char16_t kLocationKey[] = u"curplayerloc";
    static constexpr char16_t kRatingKey[] = u"curplayerrating";

    /// A missing file is an empty store. So is one that cannot be read, which is then never overwritten. A file
    /// with lines that make no sense gives what it can, and is first copied to its name followed by ".damaged".
    explicit ConfigFilePlayers(const std::u16string& path);

    /// False for a name that the file, or the name of a saved game, cannot hold: one with "=", "#", a line break, a NUL
    /// or a path separator, with a blank at either end, that begins with "[" or ";", or whose saved games would have a
    /// file name of more than 255 bytes in UTF-8: the longest is the name with ".plreb", the backup of ".plre".
    static bool IsStorableName(const std::u16string& name);
    /// The name of the player's saved game. It never holds a path separator, whatever name an edited file gives.
    static std::u16string SavedGameOf(const std::u16string& name);

    /// The names, oldest first. The next call, also that of `ContainsPlayer`, refills the list.
    virtual std::vector<std::u16string>& GetSortedPlayers();
    /// A name that exists moves to the end and gets a new id. One that is not storable is ignored.
    virtual void AddPlayer(std::u16string name);
    /// These two are for the player who is, or is about to be, the current one: they also write the section [info].
    virtual void AddLocation(std::u16string name, std::u16string location);
    virtual void AddRating(std::u16string name, int rating);
    /// Deletes the player and the player's saved games, with their twins and backups. False when there is nobody of
    /// exactly that name.
    virtual bool DeletePlayer(std::u16string name);
    virtual void SetCurrentPlayer(std::u16string name);
    /// The name as it is stored, whatever the case of `name`; empty when there is no such player.
    virtual std::u16string ContainsPlayer(std::u16string name);

    /// Leaves [info] alone.
    void StoreLocation(const std::u16string& name, const std::u16string& location);

    /// The file's own entry, as it was written. `Value` is not for what a player has typed: it expands markers, and
    /// takes a name for a key of the global config.
    MultiType Record(const std::u16string& section, const std::u16string& key, const MultiType& fallback) const;
    std::u16string GetLocation(const std::u16string& name, const std::u16string& fallback) const;
    int GetRating(const std::u16string& name, int fallback) const;

    std::vector<std::u16string> sortedPlayers;
    int nextIndex = 1;  ///< The next player's place in the creation order.
    std::u16string currentPlayer;
    /// These two stay as they were when the file was opened.
    std::u16string currentPlayerLocation;
    std::u16string currentPlayerRating;
    int currentPlayerId = 0;
    /// The shell keeps here the text in parentheses of a saved game's name.
    std::u16string saveGameMode;

private:
    void ProtectStoredFile();
    template <typename T>
    void WriteRecord(const std::u16string& section, const std::u16string& name, const T& value);
};
