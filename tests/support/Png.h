#pragma once

#include <string>

struct SDL_Surface;

namespace Kv::Test {

enum class PngKind { Rgba, Rgb, Palette };

/// The bytes of an uncompressed PNG file. For a palette file the surface must have at most 256 colours.
std::string EncodePng(SDL_Surface* surface, PngKind kind);

}  // namespace Kv::Test
