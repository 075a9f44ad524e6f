/*
 * Picks a display mode by comparing shapes: the game's own size for a 4:3 or unknown desktop,
 * otherwise the desktop's size or a fixed mode of equal shape.
 */
#include "graphics/FullScreenMode.h"

namespace Kv {
namespace {

constexpr Platform::ScreenSize kPlainShape{4, 3};
constexpr Platform::ScreenSize kBestModes[] = {{1152, 720}, {1280, 720}};  // 16:10 and 16:9

float Aspect(Platform::ScreenSize size) {
    return static_cast<float>(size.w) / static_cast<float>(size.h);
}

}  // namespace

FullScreenMode ChooseFullScreenMode(Platform::ScreenSize desktop, Platform::ScreenSize game, bool bestFit) {
    if (!desktop.IsKnown() || Aspect(desktop) == Aspect(kPlainShape)) return {game, false};
    if (!bestFit) return {desktop, true};

    for (const Platform::ScreenSize& mode : kBestModes) {
        // Equal ratios round to the same float, so 1920x1080 matches 1280x720, while 1366x768
        // matches neither mode.
        if (Aspect(desktop) == Aspect(mode)) return {mode, true};
    }
    return {game, false};
}

}  // namespace Kv
