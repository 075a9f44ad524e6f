#pragma once

namespace Kv::Platform {

/// In pixels; 0 x 0 when it is not known.
struct ScreenSize {
    int w = 0;
    int h = 0;

    bool IsKnown() const { return w > 0 && h > 0; }
    bool operator==(const ScreenSize&) const = default;
};

/// Whether SDL's video is running, and on its X11 driver.
bool SdlDrawsOnX11();

/// The size of the desktop. Without X11 only SDL knows it, and only until the first video mode is set: call this
/// once before then, and the answer is kept.
ScreenSize DesktopSize();

/// The size that the display has at this moment, which a full-screen mode may have changed.
ScreenSize DisplaySize();

}  // namespace Kv::Platform
