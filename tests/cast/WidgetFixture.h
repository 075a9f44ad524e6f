#pragma once

#include "cast/SpriteFixture.h"
#include "graphics/Font.h"
#include "support/Fonts.h"

namespace Kv::Test {

inline const Color kRedInk(255, 0, 0, 255), kGreenInk(0, 255, 0, 255), kBlueInk(0, 0, 255, 255),
    kWhiteInk(255, 255, 255, 255);

/// The sprites' scene with a fixed-width font, which is registered as "mono".
class WidgetFixture : public SpriteFixture {
protected:
    void SetUp() override { StartWithFont(); }

    void StartWithFont(const SceneOptions& options = {}) {
        StartWithSheets(options);
        font = new Font(kMonoFontFile, 20);
        ConfigFile::RegisterFont(font, u"mono");
    }

    int Width(const std::u16string& text) const { return font->TextDim(text).w; }
    int LineHeight() const { return font->TextDim(u"M").h; }

    /// The bounds of the pixels in `area` of the screen that have about this colour; empty when there are none.
    Rectangle Ink(uint32_t rgb, const Rectangle& area = {0, 0, 500, 400}) {
        const testing::Matcher<uint32_t> near = IsNearColor(rgb);
        Rectangle bounds;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                if (near.Matches(Pixel(x, y)))
                    bounds = bounds.IsEmpty() ? Rectangle(x, y, 1, 1) : bounds + Rectangle(x, y, 1, 1);
            }
        }
        return bounds;
    }

    Font* font = nullptr;
};

/// A glyph that fills its whole cell, so that a text's ink shows where the text lies.
inline std::u16string Blocks(int count) {
    return std::u16string(count, u'\u2588');
}

}  // namespace Kv::Test
