#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/Origin.h"

struct SDL_Surface;

namespace Kv {

/// What graphics asks of the application. The answers here are the library's own, and hold while no application
/// exists. The loading hooks and `UsesPreCutFrames` are also asked from loading threads.
class KORVANE_API GraphicsHost {
public:
    /// The event sent whenever the embedded screen is a new surface. Its first argument is 1 for full screen, else 0.
    static constexpr int kNewScreenEvent = static_cast<int>(0xABCD0001);

    virtual ~GraphicsHost();

    /// True when the game draws into a software surface of an embedding program and takes its events from it.
    virtual bool IsEmbeddedInQuorlHost() { return false; }
    virtual void SendQuorlHostEvent(int /*code*/, void* /*first*/, void* /*second*/) {}

    /// Whether to offer an image path to `LoadURIAsSDLSurface`. By default, any path that contains "://".
    virtual bool IsValidForLoadURI(const std::u16string& path);
    /// A new surface for the caller, or null to have the path tried as a file.
    virtual SDL_Surface* LoadURIAsSDLSurface(const std::u16string& /*path*/) { return nullptr; }
    /// The same for a "renderswf://" path, which names a Flash movie to draw as a strip of frames. `namedAt` is where a
    /// configuration named the path, for the line of a movie that is not there; empty when the game's code gave it.
    virtual SDL_Surface* RenderMovieSurface(const std::u16string& /*path*/, const Origin& /*namedAt*/) {
        return nullptr;
    }

    virtual bool DrawsDropShadows() { return true; }
    /// Whether sprite sheets cut all their frames when they are made: the "usenewsetframe" setting.
    virtual bool UsesPreCutFrames() { return false; }
};

}  // namespace Kv
