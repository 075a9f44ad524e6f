/*
 * Builds the fixed-size header of a saved game as raw bytes and reads a GUID from its text form.
 * `ToBytes` appends field after field with no padding, so the order of the calls is the file
 * layout, and each number is split into bytes by shifting, whatever the machine's byte order.
 */
#include "app/RichSavedGame.h"

#include <concepts>
#include <cstdio>
#include <string_view>

#include "foundation/Utf.h"

namespace Kv {
namespace {

constexpr uint32_t kHeaderVersion = 1;

template <std::unsigned_integral T>
void AppendLittleEndian(std::string& bytes, T value) {
    for (size_t i = 0; i < sizeof value; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

void AppendText(std::string& bytes, std::u16string_view text) {
    std::u16string field(text.substr(0, RichSavedGameHeader::kMaxTextLength));
    // Pads with zeros and leaves at least one at the end: 1024 units of 2 bytes make the field
    // 2048 bytes, whatever the text's length.
    field.resize(RichSavedGameHeader::kMaxTextLength + 1);
    for (const uint16_t unit : field) AppendLittleEndian(bytes, unit);
}

}  // namespace

std::string RichSavedGameHeader::ToBytes() const {
    std::string bytes = "RGMH";
    AppendLittleEndian(bytes, kHeaderVersion);
    AppendLittleEndian(bytes, static_cast<uint32_t>(kSize));
    AppendLittleEndian(bytes, static_cast<uint64_t>(thumbnailOffset));
    AppendLittleEndian(bytes, thumbnailSize);

    AppendLittleEndian(bytes, gameId.data1);
    AppendLittleEndian(bytes, gameId.data2);
    AppendLittleEndian(bytes, gameId.data3);
    bytes.append(gameId.data4.begin(), gameId.data4.end());

    AppendText(bytes, gameName);
    AppendText(bytes, saveName);
    // The fields so far end at 4136, so this adds 4096 zero bytes.
    bytes.resize(kSize);  // The level name and the comments.
    return bytes;
}

}  // namespace Kv

bool ParseGuidString(const char16_t* text, Kv::Guid* out) {
    *out = {};
    if (!text) return false;

    Kv::Guid id;
    uint8_t* tail = id.data4.data();
    int length = 0;  // Stays 0 unless the whole pattern matches.
    std::sscanf(Kv::ToUtf8(text).c_str(), "{%8X-%4hX-%4hX-%2hhX%2hhX-%2hhX%2hhX%2hhX%2hhX%2hhX%2hhX}%n", &id.data1,
                &id.data2, &id.data3, tail, tail + 1, tail + 2, tail + 3, tail + 4, tail + 5, tail + 6, tail + 7,
                &length);
    if (length == 0) return false;

    *out = id;
    return true;
}
