// The current player: in the store, on the menu's label and in the application.

#include <algorithm>

#include "app/Korvane.h"
#include "cast/CastMemberText.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "stock/ConfigFilePlayAsDialog.h"
#include "stock/ConfigFilePlayers.h"

namespace {

// Keeps the current player's name, location and rating in step between the store, the menu's label
// and the application. The store's information section holds the current record, and
// CurrentLocation and CurrentRating read it from there. ShowPlayer and ShowRating carry the values
// on to the label and the application. The store therefore has to be changed first and shown
// afterwards, an order that both ways of choosing a player follow.
constexpr int kNoRating = -1;
constexpr size_t kNotFound = std::u16string::npos;

using Store = ConfigFilePlayers;

// The keys that make up the record of the current player. ForgetMissingPlayer looks for them and
// deletes them as a group, so a further key of that record belongs in this list.
constexpr const char16_t* kCurrentPlayerKeys[] = {Store::kNameKey, Store::kIdKey, Store::kLocationKey,
                                                  Store::kRatingKey};

std::u16string CurrentLocation(const Store& store) {
    return store.Record(Store::kInfo, Store::kLocationKey, u"").Text();
}

int CurrentRating(const Store& store) {
    return store.Record(Store::kInfo, Store::kRatingKey, kNoRating).ToInt();
}

// Without a layout the name comes last.
bool NameComesFirst(const ConfigFilePlayAsDialog* layout) {
    return layout && layout->namePlacement == 0;
}

// The mode is empty when the file name has no opening bracket.
struct SavedGameName {
    std::u16string player;
    std::u16string mode;
};

/// Reads "Player (mode).ext" or "Player.ext".
SavedGameName ParseSavedGameName(const std::u16string& path) {
    const size_t separator = path.find_last_of(u"\\/");
    const std::u16string file = separator == kNotFound ? path : path.substr(separator + 1);

    // The last bracket counts, so a player's name may hold brackets itself: "Ann (2) (easy).sav"
    // gives the player "Ann (2)" and the mode "easy".
    const size_t open = file.rfind(u'(');
    if (open == kNotFound) return {file.substr(0, file.find(u'.')), u""};

    const std::u16string rest = file.substr(open + 1);
    // One less than the bracket's position drops the blank before it: in "Ann (easy).sav" the
    // bracket is at 4, and three characters remain. A bracket at 0 is handled apart, because 0 - 1
    // would wrap to a huge unsigned length.
    return {file.substr(0, open > 0 ? open - 1 : 0), rest.substr(0, rest.rfind(u')'))};
}

}  // namespace

// Building the menu

void AppScript::ForgetMissingPlayer() {
    Store& store = *playersConfig;
    // The current player counts only while the list of players still has that name.
    if (!store.currentPlayer.empty() && store.ValueExists(u"players", store.currentPlayer)) return;

    store.currentPlayer.clear();
    store.currentPlayerId = 0;
    // A file that could not be read has none of the keys, and must not be replaced by an empty one.
    if (std::ranges::none_of(kCurrentPlayerKeys,
                             [&](const char16_t* key) { return store.ValueExists(Store::kInfo, key); })) {
        return;
    }
    for (const char16_t* key : kCurrentPlayerKeys) store.DeleteKey(Store::kInfo, key);
    store.Flush();
}

// Needs both menuConfig and playersConfig. Either text may turn out null, which the functions that
// fill them allow for.
void AppScript::CreatePlayerTexts() {
    playerNameText =
        NewPlayerText(&menuCast, menuConfig->welcomePos, menuConfig->welcomePriority, u"PlayerNameCastMember");
    ShowPlayer(playersConfig->currentPlayer);
    if (!showPlayerRating) return;

    ratingLabel = ConfigFile::GetString(u"PlayerRating");
    const Kv::Section place(*menuConfig, u"rating");
    const KvPoint pos = place.Point(u"pos");
    const int priority = place.RequiredInt(u"pri");
    // As for the menu's own sections, the game may read more of it.
    Kv::ReportUnreadKeysWhenGone(*this, place);
    playerRatingText = NewPlayerText(GetCast(), pos, priority, u"PlayerRatingCastMember");

    const int rating = CurrentRating(*playersConfig);
    // Without a stored rating the application is given -1 and the text stays empty.
    ShowRating(rating, rating != kNoRating);
    // The text is filled before it is hidden, so it already holds the rating should it be shown
    // later.
    if (playerRatingText && !playerRatingVisible) playerRatingText->Hide();
}

// Puts the name, which may be empty, on the label, and hands on the store's current location.
void AppScript::ShowPlayer(const std::u16string& name) {
    // With the phrase "Welcome" and the name "Ann" the label is "Welcome Ann" or "Ann Welcome". An
    // empty name leaves the bare phrase, by which PlayerIsSelected recognises that nobody is
    // chosen.
    std::u16string label = welcomePhrase;
    if (!name.empty()) label = NameComesFirst(playAsConfig.get()) ? name + u" " + label : label + u" " + name;

    const std::u16string location = showPlayerLocation ? CurrentLocation(*playersConfig) : u"";
    // An empty location is not handed on, so the application keeps the one it had.
    // MakeCurrentWithOwnRecords clears that beforehand for this reason.
    if (!location.empty()) {
        app->SetPlayerLocation(location);
        const std::u16string from = ConfigFile::GetString(u"From");
        if (appendPlayerLocation) label += u" " + (from.empty() ? u"From" : from) + u" " + location;
    }
    if (playerNameText) playerNameText->SetText(label);
}

// Hands the rating on, and writes it into the rating text or empties that.
void AppScript::ShowRating(int rating, bool written) {
    app->SetPlayerRating(rating);
    if (playerRatingText) playerRatingText->SetText(written ? Kv::Format(u"%s %d", ratingLabel, rating) : u"");
}

// Choosing a player

bool AppScript::PlayerIsSelected(int /*variant*/) {
    // Without a label there is nothing to choose from, so the answer must not hold up the start of
    // a game.
    if (!playerNameText) return true;

    const std::u16string label = playerNameText->GetText();
    return !label.empty() && label != welcomePhrase;
}

bool AppScript::PlayAsDialogClosed(bool accepted, const std::u16string& name) {
    if (!accepted || !playerNameText || !playersConfig) return true;

    playersConfig->SetCurrentPlayer(name);
    ShowPlayer(name);

    const int rating = CurrentRating(*playersConfig);
    // A player without a rating leaves the application's value and the text as they are.
    if (showPlayerRating && rating != kNoRating) ShowRating(rating, playerRatingVisible);
    return true;
}

void AppScript::SetPlayAsNames() {
    if (!playerNameText || !playersConfig) return;

    const std::u16string& name = playersConfig->currentPlayer;
    std::u16string label = playerNameText->GetText();
    // The search starts behind the name, so a name that contains the phrase is not cut. In "Ann
    // Welcome" it starts at 3 and finds the phrase at 4. In the other order the phrase begins the
    // label, hence 0.
    const size_t phrase = NameComesFirst(playAsConfig.get()) ? label.find(welcomePhrase, name.size()) : 0;
    if (phrase != kNotFound) label.erase(phrase, welcomePhrase.size());

    // This is what is left of the label, including an appended location and the blank beside the
    // phrase. playerNameOnly takes the bare name from the store.
    app->playerName = label;
    app->playerFileName = Store::SavedGameOf(name);
    app->playerNameOnly = name;
}

bool AppScript::SetPlayAsNamesFromSave(const std::u16string& path) {
    if (path.empty() || !playersConfig) return false;

    const SavedGameName saved = ParseSavedGameName(path);
    playersConfig->saveGameMode = saved.mode;
    // The name that the store returns is used from here on, not the one from the file name. An
    // empty result means an unknown player.
    const std::u16string found = playersConfig->ContainsPlayer(saved.player);
    if (!found.empty()) MakeCurrentWithOwnRecords(found);

    // Runs for an unknown player too; the names are then those of the player who was current
    // before.
    SetPlayAsNames();
    return !found.empty();
}

// Nothing of the previous player may pass for this one's, neither in the store nor in the application.
void AppScript::MakeCurrentWithOwnRecords(const std::u16string& name) {
    Store& store = *playersConfig;
    // The sections hold one value for each player, under the player's name. The value is copied
    // into the current record, or the key there is deleted if the player has none.
    const auto adopt = [&](const char16_t* section, const char16_t* key) {
        if (store.ValueExists(section, name)) {
            store.Write(Store::kInfo, key, store.Record(section, name, u"").Text());
        } else {
            store.DeleteKey(Store::kInfo, key);
        }
    };
    adopt(Store::kLocations, Store::kLocationKey);
    adopt(Store::kRatings, Store::kRatingKey);
    store.SetCurrentPlayer(name);

    if (showPlayerLocation) app->SetPlayerLocation(u"");
    ShowPlayer(name);
    const int rating = CurrentRating(store);
    // Unlike after the dialog, a missing rating is handed on as well, so that -1 replaces the
    // previous player's value in the application.
    if (showPlayerRating) ShowRating(rating, playerRatingVisible && rating != kNoRating);
}

void AppScript::UpdatePlayerRating(int rating) {
    if (!showPlayerRating || !playersConfig) return;

    ShowRating(rating, true);
    // The rating is shown even without a name, but then there is nobody to store it for.
    const std::u16string name = app->GetPlayerNameOnly();
    if (!name.empty()) playersConfig->AddRating(name, rating);
}
