#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Dimension.h"

class Color;
class Font;
class ImageResource;
class TextSurface;

// Measuring, breaking and rendering for the members that draw their own text.
namespace Kv::TextLayout {

using Lines = std::vector<std::u16string>;
using RenderedLines = std::vector<std::unique_ptr<TextSurface>>;

/// What letter spacing adds to a width: `spacing` between each two characters.
int Gaps(const std::u16string& text, int spacing);
/// The font's measure of `text`, with the gaps.
Dimension Measure(const Font& font, const std::u16string& text, int spacing);

/// How much of a line's free `room` lies before its text, for a `Kv::Justification`.
int Indent(int justification, int room);

/// The longest start of `text` that fits `width` with "..." appended. `text` itself when it fits, or when the dots
/// alone would fill the width.
std::u16string TrimToWidth(const Font& font, std::u16string text, int width);

/// Breaks at spaces, and with `atBreaks` at each "@". A word wider than `width` gets a line of its own.
Lines Wrap(const Font& font, const std::u16string& text, int width, int spacing, bool atBreaks);

RenderedLines Render(Font& font, const Lines& lines, const Color& color, int spacing);
/// The widest of the widths, and the sum of the heights.
Dimension Extent(const RenderedLines& lines);

/// `size`, with a side below 1 made 8.
Dimension NonEmpty(const Dimension& size);
/// A blank sheet of one frame, named after `text`. `format` and `allowPreCut` are as for `ImageResource`.
std::unique_ptr<ImageResource> NewSheet(const Dimension& size, SDL_PixelFormat* format, const std::u16string& text,
                                        bool allowPreCut = false);

}  // namespace Kv::TextLayout
