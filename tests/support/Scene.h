#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

class AnimationManager;
class Cast;
class Korvane;

namespace Kv::Test {

struct SceneOptions {
    int width = 800;
    int height = 600;
    int bitsPerPixel = 32;
    /// Gives the cast a patterned background, without which nothing is ever erased from the screen.
    bool background = true;
    /// More `key=value` lines for the settings in game.cfg.
    std::string settings;
};

/// A running game on SDL's dummy drivers, in a fresh game folder with a fresh data folder, on the frozen clock.
///
/// `SetUp` starts it with the default options. To start it otherwise, or to write files first, override `SetUp` and
/// call `Start` yourself.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kFrameMs = 10;

    SceneFixture();
    ~SceneFixture() override;

    void SetUp() override { Start(); }
    void TearDown() override { Shutdown(); }

    /// Constructs and initialises the application, and runs its first frame.
    void Start(const SceneOptions& options = {});
    /// Destroys the application, with the members on its cast. Call it in your own `TearDown` if they refer to you.
    void Shutdown();
    /// Override to run your own subclass. The default is a plain game of the size and depth in `options`.
    virtual std::unique_ptr<Korvane> CreateApp(const SceneOptions& options);

    /// Writes a file under the game's folder, which is the working directory.
    void WriteGameFile(const std::string& path, const std::string& content);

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
    /// Saves the screen as a BMP file.
    void SaveScreen(const std::string& path);

    /// Whether the screen, as the dirty rectangles have left it, equals a full repaint of the same scene. Nothing is
    /// animated, and the screen is left as it was.
    ::testing::AssertionResult MatchesFullRepaint();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Kv::Test
