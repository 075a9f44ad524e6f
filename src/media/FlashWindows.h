#pragma once

#include <string>

#include "platform/ComponentApi.h"

class Image;

// The two movies of the game's size that belong to no member. Games use them through `Cast`, which paints their
// images. Main thread only. Without a player nothing is created, and the rest does nothing.

/// Replaces the full-screen movie, and plays it once from `startFrame`. A `stopFrame` of 0 plays to the end.
bool CreateFullScreenFlashWindow(const std::u16string& movie, bool keepLastFrame, int startFrame, int stopFrame);
/// Once a frame: parks the movie at its stop frame, and captures it every 3 frames, or every 6 in low detail.
void UpdateFullScreenFlashWindow();
/// Captures the full-screen movie now. A paint that brings no frame leaves the image as it was.
void CopyFlashWindowToCanvas();
bool IsFullScreenFlashWindowPlaying();
bool KeepsFullScreenFlashLastFrame();
/// Null when there is no movie. It dies with the window.
Image* GetFullScreenFlashImage();
void DestroyFullScreenFlashWindow();

/// Renders one frame of a movie into an image. False, leaving no window, when the player delivers no frame.
bool CreateBackgroundFlashWindow(const std::u16string& movie, int frame);
Image* GetBackgroundFlashImage();
void DestroyBackgroundFlashWindow();

/// The listener of both windows.
void FlashWindowNotify(KvWindow window, intptr_t value, const KvNotification* notification);

namespace Kv {

/// Makes every cast play its movies with the functions above.
void InstallFlashMoviePlayer();

}  // namespace Kv
