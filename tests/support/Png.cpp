/*
 * Turns a surface into the bytes of a PNG file without a compression library. Pixels become raw
 * rows, the rows go into stored zlib blocks, and `Chunk` wraps each part with its length and
 * checksum. The palette is gathered while the rows are built, so its chunks can be made only after
 * the pixel loop, although they precede the image data in the file.
 */
#include "support/Png.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"

namespace Kv::Test {
namespace {

std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

uint32_t Adler32(std::string_view bytes) {
    constexpr uint32_t kModulus = 65521;
    uint32_t sum = 1;
    uint32_t sumOfSums = 0;
    for (const unsigned char byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so the additions cannot overflow and
        // each sum fits its 16 bits of the result.
        sum = (sum + byte) % kModulus;
        sumOfSums = (sumOfSums + sum) % kModulus;
    }
    return sumOfSums << 16 | sum;
}

std::string Chunk(const std::string& type, const std::string& data) {
    // The checksum covers the type and the data, but not the length.
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

/// A zlib stream of stored blocks.
std::string Stored(std::string_view bytes) {
    constexpr size_t kLongestBlock = 0xFFFF;
    // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x7801 is
    // 30721, or 31 * 991.
    std::string stream = "\x78\x01";
    for (size_t start = 0; start < bytes.size(); start += kLongestBlock) {
        const std::string_view block = bytes.substr(start, kLongestBlock);
        const size_t size = block.size();
        const bool last = start + size == bytes.size();
        // The length has 16 bits, low byte first, and is followed by its complement. 70000 bytes
        // make blocks of 65535 and 4465, of which only the second carries the last flag.
        stream += {static_cast<char>(last), static_cast<char>(size), static_cast<char>(size >> 8),
                   static_cast<char>(~size), static_cast<char>(~size >> 8)};
        stream += block;
    }
    return stream + BigEndian(Adler32(bytes));
}

std::string RgbBytes(const Color& c) {
    return {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
}

char PaletteIndex(std::vector<Color>& palette, const Color& color) {
    const auto index = std::find(palette.begin(), palette.end(), color) - palette.begin();
    // A new colour gets the size before the push as its index, so indices already written to the
    // rows stay valid.
    if (index == std::ssize(palette)) palette.push_back(color);
    return static_cast<char>(index);
}

std::string PaletteChunks(const std::vector<Color>& palette) {
    std::string colors;
    std::string alphas;
    for (const Color& color : palette) {
        colors += RgbBytes(color);
        alphas += static_cast<char>(color.a);
    }
    // Alphas stand in the same order as the colours; the chunk is needed only if one of them is
    // below 255.
    const bool opaque = alphas.find_first_not_of('\xFF') == std::string::npos;
    return Chunk("PLTE", colors) + (opaque ? "" : Chunk("tRNS", alphas));
}

}  // namespace

std::string EncodePng(SDL_Surface* surface, PngKind kind) {
    const SurfaceLock lock(surface);
    std::vector<Color> palette;
    std::string rows;
    for (int y = 0; y < surface->h; ++y) {
        rows += '\0';  // The row is not filtered.
        for (int x = 0; x < surface->w; ++x) {
            const Color color = Canvas::GetPixel(surface, x, y);
            rows += kind == PngKind::Palette ? std::string{PaletteIndex(palette, color)} : RgbBytes(color);
            if (kind == PngKind::Rgba) rows += static_cast<char>(color.a);
        }
    }

    constexpr char kBitsPerChannel = 8;
    const char colorType = static_cast<char>(kind == PngKind::Rgba ? 6 : kind == PngKind::Rgb ? 2 : 3);
    const std::string header =
        BigEndian(surface->w) + BigEndian(surface->h) + std::string{kBitsPerChannel, colorType, 0, 0, 0};
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + (palette.empty() ? "" : PaletteChunks(palette)) +
           Chunk("IDAT", Stored(rows)) + Chunk("IEND", "");
}

}  // namespace Kv::Test
