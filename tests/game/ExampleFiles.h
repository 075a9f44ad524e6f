#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "foundation/KvPoint.h"
#include "support/Fixture.h"
#include "support/Paths.h"
#include "support/Screen.h"

namespace Kv::Test {

/// Copies the example's files into the game folder.
inline void InstallExample() {
    std::filesystem::copy(SourceDir() / "examples/game", ".", std::filesystem::copy_options::recursive);
}

/// Adds lines to an installed file. They replace earlier values of their keys.
inline void Override(const std::string& file, const std::string& lines) {
    Fixture::WriteFile(file, Fixture::ReadFile(file) + "\n" + lines + "\n");
}

/// The messages of the errors in a log, such as those about missing keys.
inline std::vector<std::string> ErrorsIn(const std::string& log) {
    std::vector<std::string> errors;
    for (size_t at = 0; (at = log.find("***Error***", at)) != std::string::npos; ++at) {
        errors.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return errors;
}

/// The opaque pixels of one of the example's pictures, by which a test finds it on the screen.
class Look {
public:
    /// The pointer may rest on this many columns at a button's right end.
    static constexpr int kPointerRoom = 26;

    explicit Look(const std::string& file, int frames = 1, int frame = 0, int ignoredColumns = 0) {
        const SurfacePtr sheet(IMG_Load((SourceDir() / "examples/game/images" / file).c_str()));
        if (!sheet) throw std::runtime_error("No picture " + file);
        w = sheet->w / frames;
        h = sheet->h;
        const int step = w > kLargestSprite ? kCoarseStep : 1;
        for (int y = step / 2; y < h; y += step) {
            for (int x = step / 2; x < w - ignoredColumns; x += step) {
                if (AlphaAt(sheet.get(), frame * w + x, y) != SDL_ALPHA_OPAQUE) continue;
                _probes.push_back({x, y, RgbAt(sheet.get(), frame * w + x, y)});
            }
        }
    }

    static Look Button(const std::string& name, int frame = 0) {
        return Look("buttons/" + name + ".png", 4, frame, kPointerRoom);
    }

    /// Its corner, counted from that of `area`. `screen` has 32 bits to a pixel.
    std::optional<KvPoint> FindIn(const SDL_Surface& screen, const SDL_Rect& area) const {
        for (int y = 0; y + h <= area.h; ++y) {
            for (int x = 0; x + w <= area.w; ++x) {
                if (IsAt(screen, area.x + x, area.y + y)) return KvPoint(x, y);
            }
        }
        return std::nullopt;
    }

    int w = 0;
    int h = 0;

private:
    static constexpr int kLargestSprite = 400;
    static constexpr int kCoarseStep = 50;
    static constexpr int kTolerance = 4;

    struct Probe {
        int x, y;
        uint32_t rgb;
    };

    bool IsAt(const SDL_Surface& screen, int left, int top) const {
        for (const Probe *probe = _probes.data(), *end = probe + _probes.size(); probe != end; ++probe) {
            const auto* row = static_cast<const char*>(screen.pixels) + std::ptrdiff_t{top + probe->y} * screen.pitch;
            const uint32_t shown = reinterpret_cast<const uint32_t*>(row)[left + probe->x];
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(int(shown >> shift & 0xFF) - int(probe->rgb >> shift & 0xFF)) > kTolerance) return false;
            }
        }
        return true;
    }

    std::vector<Probe> _probes;
};

}  // namespace Kv::Test
