#pragma once

#include <dlfcn.h>

#include <string>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "media/StandIns.h"
#include "support/Paths.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

constexpr char kPlayerFile[] = "./FlashPlayerControl.so";
constexpr char kAdServerFile[] = "./EbAdServingT25.so";

/// A scene that each test starts itself, after it has put the components that it wants into the game's folder.
class MediaFixture : public SceneFixture {
protected:
    void SetUp() override {}

    /// `build` is one of the stand-ins of CMakeLists.txt.
    static void Install(const std::string& build, const char* file) {
        std::filesystem::create_symlink(BinaryDir() / "tests/media" / (build + ".so"), file);
    }

    /// Keeps the component loaded, so that its state can be read before and after the library uses it.
    template <typename State>
    static State* StateOf(const char* file) {
        void* component = dlopen(file, RTLD_NOW);
        return static_cast<State*>(reinterpret_cast<void* (*)()>(dlsym(component, "StandInState"))());
    }

    static bool IsInMemory(const char* file) {
        void* component = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
        return component && dlclose(component) == 0;
    }

    void InstallPlayer(const std::string& build = "flash") {
        Install(build, kPlayerFile);
        flash = StateOf<FlashStandIn>(kPlayerFile);
    }

    void StartWithPlayer(const SceneOptions& options = {}) {
        if (!flash) InstallPlayer();
        Start(options);
        flash->Heard();
    }

    std::string MovieLine(const std::string& name) const { return "movie " + (GameDir() / name).string(); }

    /// Whether `area` of `surface` shows that frame of a stand-in's picture, whose top left is at `origin`.
    static testing::AssertionResult Shows(SDL_Surface* surface, int frame, const Rectangle& area,
                                          const KvPoint& origin) {
        // Sixteen bits hold the stand-ins' colours exactly, but read back with their low bits set.
        const uint32_t mask = surface->format->BitsPerPixel == 16 ? 0xF8F8F8 : 0xFFFFFF;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                const uint32_t expected = StandInColor(frame, x - origin.x, y - origin.y);
                if ((RgbAt(surface, x, y) & mask) == expected) continue;
                return testing::AssertionFailure()
                       << Debug::WS2S(Format(u"(%d, %d) is %06X, not %06X", x, y, RgbAt(surface, x, y), expected));
            }
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult ScreenShows(int frame, const Rectangle& area) { return ScreenShows(frame, area, area); }
    testing::AssertionResult ScreenShows(int frame, const Rectangle& area, const KvPoint& origin) {
        return Shows(Manager().GetSurface(), frame, area, origin);
    }

    FlashStandIn* flash = nullptr;
};

}  // namespace Kv::Test
