#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Weak.h"
#include "support/Fixture.h"

class AnimationManager;
class Cast;
class Image;
class Korvane;

namespace Kv::Test {

struct SceneOptions {
    int width = 800;
    int height = 600;
    int bitsPerPixel = 32;
    /// Gives the cast a patterned background, without which nothing is ever erased from the screen.
    bool background = true;
    /// More `key=value` lines for the settings in game.cfg.
    std::string settings = {};
};

/// A running game on SDL's dummy drivers and the frozen clock, with its input switched on.
///
/// `SetUp` starts it with the default options. To start it otherwise, or to write files first, override `SetUp` and
/// call `Start` yourself.
class SceneFixture : public Fixture {
protected:
    static constexpr uint32_t kFrameMs = 10;

    SceneFixture();
    ~SceneFixture() override;

    void SetUp() override { Start(); }
    void TearDown() override { Shutdown(); }

    /// Writes game.cfg and the other files that the test has not written itself, starts the application and runs its
    /// first frame.
    void Start(const SceneOptions& options = {});
    /// Destroys the application, with the members on its cast. Call it in your own `TearDown` if they refer to you.
    void Shutdown();
    /// Override to run your own subclass. The default is a plain `Korvane`.
    virtual std::unique_ptr<Korvane> CreateApp();

    Korvane& App();
    AnimationManager& Manager();
    /// The cast that the manager shows now.
    Cast& Stage();

    /// Advances the clock by `ms` and runs one pass of the main loop: SDL's events, then a whole frame.
    void Frame(uint32_t ms = kFrameMs);
    /// Runs frames of at most `kFrameMs` until exactly `ms` have passed.
    void RunFor(uint32_t ms);

    // Each of these sends real SDL events, and runs a frame of 1 ms after each event.
    void Press(int x, int y, int button = SDL_BUTTON_LEFT);
    void Release(int x, int y, int button = SDL_BUTTON_LEFT);
    void Click(int x, int y, int button = SDL_BUTTON_LEFT);
    /// A drag while a button is held, otherwise a plain move.
    void MovePointer(int x, int y);
    void PressKey(SDLKey key, char16_t character = 0, SDLMod mod = KMOD_NONE);
    void ReleaseKey(SDLKey key, SDLMod mod = KMOD_NONE);
    void TapKey(SDLKey key, char16_t character = 0, SDLMod mod = KMOD_NONE);
    void Type(const std::u16string& text);

    /// A pixel of the screen as 0xRRGGBB.
    uint32_t Pixel(int x, int y);
    /// The same for what the default background shows there.
    uint32_t BackgroundPixel(int x, int y);
    /// `SaveShot` of the screen.
    void SaveScreen(const std::string& name);

    /// Whether the screen, as the dirty rectangles have left it, equals a full repaint of the same scene. Ask right
    /// after a frame. The repaint goes to another canvas, so the screen is left as it was.
    ::testing::AssertionResult MatchesFullRepaint();
    /// The same for the canvas of a nested scene.
    static ::testing::AssertionResult MatchesFullRepaint(AnimationManager& scene);

private:
    void Send(SDL_Event event);
    void SendButton(Uint8 type, int x, int y, int button);
    void SendKey(Uint8 type, SDLKey key, char16_t character, SDLMod mod);

    std::unique_ptr<Korvane> _app;
    Weak<Image> _background;  // Owned, unless the test has the cast delete it.
    Uint8 _heldButtons = 0;
};

}  // namespace Kv::Test
