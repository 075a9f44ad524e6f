#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Kv {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;
};

/// The start of a saved-game file, from which a game browser can show the save without knowing the game.
///
///     offset  size
///          0     4  "RGMH"
///          4     4  version, 1
///          8     4  the header's size
///         12     8  thumbnail offset
///         20     4  thumbnail size
///         24    16  game id
///         40  2048  game name      (each text is UTF-16, filled with zeros)
///       2088  2048  save name
///       4136  2048  level name, empty
///       6184  2048  comments, empty
///
/// Everything is little-endian.
struct RichSavedGameHeader {
    static constexpr size_t kSize = 8232;
    /// Longer texts are cut.
    static constexpr size_t kMaxTextLength = 1023;

    std::string ToBytes() const;

    int64_t thumbnailOffset = 0;
    uint32_t thumbnailSize = 0;
    Guid gameId;
    std::u16string gameName;
    std::u16string saveName;
};

}  // namespace Kv

/// Reads "{01234567-89AB-CDEF-0123-456789ABCDEF}", in either case. Any other text gives false and a zero id.
bool ParseGuidString(const char16_t* text, Kv::Guid* out);
