// The player's rating titles and saved games.

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "app/Korvane.h"
#include "app/RichSavedGame.h"
#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "platform/Folders.h"

namespace {

// Maps ratings to titles through two parallel lists, and builds the paths and files of saved
// games. A title and its range share an index, so AddPlayerTitle appends to both under one lock.
// WriteRichSavedGame gets its folder from GetSavedGamesPath, which also creates it, and then
// writes the header, the game's own data and the thumbnail in that order.
constexpr int kNoTitle = -1;

// It is recursive because GetPlayerTitle, GetPlayerTitleRange and SetPlayerTitle hold it while
// they call GetTitleIndexWithRating, which locks it again.
std::recursive_mutex titlesMutex;

template <typename Table>
bool HasIndex(const Table& table, int64_t index) {
    return index >= 0 && index < std::ssize(table);
}

/// Whether `name`, put after a folder, stays in that folder.
bool IsPlainName(const std::u16string& name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the null character in the search set. As a plain C string the set would
    // end before it.
    return name != u".." && name.find_first_of(u"/\\\0"sv) == std::u16string::npos;
}

}  // namespace

// A range includes its x but not its y: with (0, 100) and (100, 200), a rating of 100 has index 1.
// If ranges overlap, the first match wins. A result that the offset pushes outside the list
// becomes kNoTitle.
int Korvane::GetTitleIndexWithRating(int rating, int offset) const {
    const std::lock_guard lock(titlesMutex);
    const auto range =
        std::ranges::find_if(playerTitleRanges, [&](const KvPoint& r) { return r.x <= rating && rating < r.y; });
    // An unmatched rating counts from -1, so an offset of 1 then gives index 0.
    const int64_t index = (range == playerTitleRanges.end() ? kNoTitle : range - playerTitleRanges.begin()) + offset;
    return HasIndex(playerTitleRanges, index) ? static_cast<int>(index) : kNoTitle;
}

std::u16string Korvane::GetPlayerTitle(int rating, int offset) const {
    const std::lock_guard lock(titlesMutex);
    const int index = GetTitleIndexWithRating(rating, offset);
    return HasIndex(playerTitles, index) ? playerTitles[index] : u"";
}

KvPoint Korvane::GetPlayerTitleRange(int rating, int offset) const {
    const std::lock_guard lock(titlesMutex);
    const int index = GetTitleIndexWithRating(rating, offset);
    return index == kNoTitle ? KvPoint(-1, -1) : playerTitleRanges[index];
}

void Korvane::AddPlayerTitle(const std::u16string& title, const KvPoint& range) {
    const std::lock_guard lock(titlesMutex);
    playerTitles.push_back(title);
    playerTitleRanges.push_back(range);
}

void Korvane::SetPlayerTitle(int rating, const std::u16string& title) {
    const std::lock_guard lock(titlesMutex);
    const int index = GetTitleIndexWithRating(rating, 0);
    if (HasIndex(playerTitles, index)) playerTitles[index] = title;
}

void Korvane::SetPlayerTitleRange(int index, const KvPoint& range) {
    const std::lock_guard lock(titlesMutex);
    if (HasIndex(playerTitleRanges, index)) playerTitleRanges[index] = range;
}

// Returns 1 on success and 0 on failure. The size includes the terminator, so a folder of 40
// characters needs at least 41. The text is already in the buffer if only making the folder fails;
// the earlier failures leave the buffer untouched.
int Korvane::GetSavedGamesPath(char16_t* out, int size, const std::u16string& game) {
    const std::string home = Kv::Platform::HomeFolder();
    if (home.empty() || !IsPlainName(game)) return 0;

    const std::u16string folder = Kv::FromUtf8(home) + u"/Saved Games/Zarn/" + game;
    if (std::ssize(folder) >= size) return 0;

    *std::ranges::copy(folder, out).out = u'\0';
    return Kv::Platform::MakeFolders(Kv::NativePath(folder), Kv::Platform::FolderMode::Private) ? 1 : 0;
}

int Korvane::WriteRichSavedGame(const std::u16string& name, const std::u16string& extension, const std::u16string& game,
                                int thumbnailOffset, const std::u16string& guidText,
                                const std::u16string& thumbnailPath) {
    constexpr size_t kMaxPathLength = Kv::RichSavedGameHeader::kMaxTextLength;

    const std::u16string fileName = name + u"." + extension;
    char16_t folder[kMaxPathLength + 1];
    // The name is tested after the extension is joined on, so a separator in either one is
    // refused.
    if (!IsPlainName(fileName) || !GetSavedGamesPath(folder, std::size(folder), game)) return 0;
    const std::u16string path = folder + (u"/" + fileName);
    if (path.size() > kMaxPathLength) return 0;

    // An unreadable thumbnail does not stop the save: it counts as empty, with size 0 in the
    // header.
    const std::string thumbnail = Kv::ReadWholeFile(thumbnailPath).value_or("");
    Kv::RichSavedGameHeader header;
    header.thumbnailOffset = thumbnailOffset;
    header.thumbnailSize = static_cast<uint32_t>(thumbnail.size());
    ParseGuidString(guidText.c_str(), &header.gameId);
    header.gameName = GetGameName();
    header.saveName = path;

    const bool written = Kv::Platform::ReplaceFile(Kv::NativePath(path), [&](std::FILE* file) {
        if (!Kv::Platform::WriteAll(file, header.ToBytes())) return false;
        WriteRichSavedGameAppData(file);
        return Kv::Platform::WriteAll(file, thumbnail);
    });
    return written ? 1 : 0;
}
