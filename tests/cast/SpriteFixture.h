#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "cast/CastFixture.h"
#include "cast/CastMemberImage.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/ConfigFile.h"
#include "foundation/Utf.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

namespace Kv::Test {

/// A sprite that writes down its hooks.
class WatchedSprite : public CastMemberImage {
public:
    using CastMemberImage::_blend;
    using CastMemberImage::CastMemberImage;
    using CastMemberImage::OnBroadcast;

    void OnLooped() override { calls.push_back("looped"); }
    void OnBroadcast(CastMember*, const std::u16string& message, va_list) override { calls.push_back(ToUtf8(message)); }

    Calls calls;
};

/// Writes down what an animation reports, and then runs `then`.
struct Owner : CueListener, RemoveListener {
    using CueListener::Cue;
    void Cue(CastMember*, int code, int value) override { Note(Call("cue", code, value)); }
    void CuePoint(CastMember*, int code, int point) override { Note(Call("point", code, point)); }
    void Remove(CastMember*, bool deleted) override { Note(Call("removed", deleted)); }
    void Note(std::string call) {
        calls.push_back(std::move(call));
        if (then) then();
    }

    Calls calls;
    std::function<void()> then;
};

/// A scene whose image registry holds three sheets of 20 x 20 frames:
/// - "strip", keyed, with the rows R G B W and C Y K R. Frame n has a hole of 4 + 2n pixels at its top left.
/// - "glass", the same with an alpha channel in place of the key.
/// - "single", one keyed red frame, which all its sprites share.
class SpriteFixture : public SceneFixture {
protected:
    static constexpr int kSize = 20;

    void SetUp() override { StartWithSheets(); }

    void StartWithSheets(const SceneOptions& options = {}) {
        WritePng("strip.png", Sheet({"RGBW", "CYKR"}, 'M'), PngKind::Rgb);
        WritePng("glass.png", Sheet({"RGBW", "CYKR"}, '.'));
        WritePng("single.png", Sheet({"R"}, 'M'), PngKind::Rgb);
        WriteFile("cfg/images.cfg", "[images]\nstrip=strip.png,4,2\nglass=glass.png,4,2,perpixel\nsingle=single.png\n");
        Start(options);
    }

    WatchedSprite& Sprite(const std::u16string& key, int x = 100, int y = 100, int priority = 5) {
        return *new WatchedSprite(&Stage(), key, x, y, priority, false);
    }

    /// Writes an animation file, in which ";" may stand for a line break, and returns its name.
    std::u16string WriteAnimation(std::string text) {
        std::ranges::replace(text, ';', '\n');
        const std::string name = "animation" + std::to_string(++_files) + ".cfg";
        WriteFile(name, text + "\n");
        return Debug::S2WS(name);
    }

    WatchedSprite& AnimateFile(const std::string& text, int n = 0) {
        auto* sprite = new WatchedSprite(WriteAnimation(text), nullptr, &owner, &owner);
        sprite->StartAnimation(n, false);
        return *sprite;
    }

    /// Starts a "strip" at (100, 100). `text` goes on from its Init section. State 0 runs in the next frame.
    WatchedSprite& Animate(const std::string& text) { return AnimateFile("[Init];Image=strip;Move=100,100;" + text); }

    /// What the screen shows in the middle of a frame that stands at (x, y).
    uint32_t Middle(int x = 100, int y = 100) { return Pixel(x + 12, y + 12); }
    bool ShowsBackground(int x, int y) { return Pixel(x, y) == BackgroundPixel(x, y); }

    /// What `rgb` at `alpha` makes of the background at a point.
    testing::Matcher<uint32_t> IsBlended(uint32_t rgb, int alpha, int x, int y) {
        uint32_t mixed = 0;
        for (const int shift : {0, 8, 16}) {
            const uint32_t under = BackgroundPixel(x, y) >> shift & 0xFF;
            mixed |= ((rgb >> shift & 0xFF) * alpha + under * (255 - alpha)) / 255 << shift;
        }
        return IsNearColor(mixed);
    }

    Owner owner;

private:
    static Picture Sheet(const Picture& colors, char hole) {
        Picture sheet;
        for (const std::string& row : colors) {
            for (int y = 0; y < kSize; ++y) {
                std::string& line = sheet.emplace_back();
                for (int frame = 0; frame < std::ssize(row); ++frame) {
                    const int holeWidth = y < 4 + 2 * frame ? 4 + 2 * frame : 0;
                    line += std::string(holeWidth, hole) + std::string(kSize - holeWidth, row[frame]);
                }
            }
        }
        return sheet;
    }

    int _files = 0;
};

}  // namespace Kv::Test
