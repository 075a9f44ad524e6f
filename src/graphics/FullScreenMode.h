#pragma once

#include "platform/Desktop.h"

namespace Kv {

struct FullScreenMode {
    Platform::ScreenSize size;
    bool letterboxed = false;
};

/// The first mode to try for showing a picture of size `game` full screen without stretching it. With `bestFit`, wide
/// desktops get a fixed mode of their own shape, not their full size.
FullScreenMode ChooseFullScreenMode(Platform::ScreenSize desktop, Platform::ScreenSize game, bool bestFit);

}  // namespace Kv
