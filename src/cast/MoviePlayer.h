#pragma once

#include <string>

#include "foundation/Weak.h"

class Image;

namespace Kv {

/// Plays the full-screen movie and renders background stills for every cast. The base class is the player of a
/// process without a movie component.
class MoviePlayer : public virtual Watchable {
public:
    virtual ~MoviePlayer() = default;

    /// Makes `player` the one that casts use, until it is destroyed or replaced. It is not owned and may be null.
    static void Install(MoviePlayer* player);
    static MoviePlayer& Current();

    virtual bool IsLoaded() { return false; }

    /// A `stopFrame` of 0 plays to the end.
    virtual bool StartMovie(const std::u16string& /*movie*/, bool /*keepLastFrame*/, int /*startFrame*/,
                            int /*stopFrame*/) {
        return false;
    }
    /// Called once a frame while the movie plays, to capture its picture.
    virtual void UpdateMovie() {}
    virtual bool IsMoviePlaying() { return false; }
    virtual bool KeepsLastFrame() { return false; }
    /// The picture captured last, or null. The player owns it until `DestroyMovie`.
    virtual Image* GetMovieImage() { return nullptr; }
    /// The picture that the movie has stopped on; null when it never showed one.
    virtual Image* CaptureLastFrame() { return GetMovieImage(); }
    virtual void DestroyMovie() {}

    /// Renders one frame of a movie; null on failure. The player owns the picture until `DestroyStill`.
    virtual Image* RenderStill(const std::u16string& /*movie*/, int /*frame*/) { return nullptr; }
    virtual void DestroyStill() {}

    /// Called at the end of every scene's frame step.
    virtual void UpdateCursor() {}
};

}  // namespace Kv
