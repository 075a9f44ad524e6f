/*
 * Runs a whole game under a test's control. `Start` writes the configuration, creates and
 * initialises the application and runs a first frame; from then on `Frame` steps the clock and
 * runs the main loop once. The input helpers all end in `Send`, which queues one SDL event and
 * runs a frame to handle it. `MatchesFullRepaint` compares what the frames have left on a canvas
 * with the same scene painted from scratch. The accessors and input helpers need a started
 * application.
 */
#include "support/Scene.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "foundation/Clock.h"
#include "graphics/Image.h"
#include "support/Fonts.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

void WriteUnlessPresent(const std::string& path, const std::string& text) {
    // The check resolves a relative path against the working directory, which the fixture has made
    // the game folder, so it looks where `WriteFile` writes.
    if (!std::filesystem::exists(path)) Fixture::WriteFile(path, text);
}

void WriteGameFiles(const SceneOptions& options) {
    // When the test has written its own game.cfg, the size, depth and extra settings in `options`
    // are not used.
    WriteUnlessPresent(
        "game.cfg", "[game]\nappwidth=" + std::to_string(options.width) + "\nappheight=" +
                        std::to_string(options.height) + "\nappbytesperpixel=" + std::to_string(options.bitsPerPixel) +
                        "\nfullscreen=0\nwindowsdelay=0\ncheckcpu=0\nallowwebupdater=0\n" + options.settings + "\n");
    WriteUnlessPresent("cfg/vendordetails.cfg", "[vendor]\nname=" + Debug::WS2S(Fixture::kVendor) + "\n");
    WriteUnlessPresent("cfg/fonts.cfg",
                       std::string("[font]\nname=") + kFontPath + "\nsize=16\nsmallsize=12\ndialogsize=16\n");
}

// Dim, so that whatever a test draws stands out, and different from each pixel to its neighbours.
Image* NewBackground(const SDL_Surface& screen) {
    auto* canvas = new Canvas(screen.w, screen.h, screen.format);
    SDL_Surface& surface = *canvas->GetSurface();
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            // Red repeats every 11 columns from 16 to 96, green every 13 rows from 16 to 112; at x
            // = 12 red is 24. Steps of 8 keep neighbours apart even with 5 bits per channel.
            WritePixel(surface, x, y, SDL_MapRGB(surface.format, 16 + x % 11 * 8, 16 + y % 13 * 8, 64));
        }
    }
    auto* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}

::testing::AssertionResult SamePicture(SDL_Surface* shown, SDL_Surface* expected) {
    const SurfaceLock shownLock(shown);
    const SurfaceLock expectedLock(expected);
    const Uint32 mask = PixelLayout::Of(*shown->format).ColorMask();
    for (int y = 0; y < shown->h; ++y) {
        const size_t rowBytes = static_cast<size_t>(shown->w) * shown->format->BytesPerPixel;
        // Equal bytes settle most rows quickly. A row that differs may still match, because bits
        // outside the colour mask do not count, so it is then compared pixel by pixel.
        if (std::memcmp(PixelAddress(*shown, 0, y), PixelAddress(*expected, 0, y), rowBytes) == 0) continue;

        for (int x = 0; x < shown->w; ++x) {
            if (((ReadPixel(*shown, x, y) ^ ReadPixel(*expected, x, y)) & mask) == 0) continue;
            return ::testing::AssertionFailure() << Debug::WS2S(Format(u"(%d, %d) shows %06X, a full repaint %06X", x,
                                                                       y, RgbAt(shown, x, y), RgbAt(expected, x, y)));
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

SceneFixture::SceneFixture() = default;

SceneFixture::~SceneFixture() {
    // Does nothing if `TearDown` has already shut the application down, but covers an override
    // that did not.
    Shutdown();
}

std::unique_ptr<Korvane> SceneFixture::CreateApp() {
    return std::make_unique<Korvane>();
}

void SceneFixture::Start(const SceneOptions& options) {
    WriteGameFiles(options);
    // Called from here and not from the constructor, where a subclass's override would not be
    // reached.
    _app = CreateApp();

    char program[] = "game";
    char* arguments[] = {program, nullptr};
    // A failure returns from `Start` with `_app` still set, so `Shutdown` calls `OnExit` even
    // then.
    ASSERT_TRUE(_app->OnInit(1, arguments));

    Manager().SetMasterInput(true);
    if (options.background) {
        _background = NewBackground(*Manager().GetPaintCanvas()->GetSurface());
        Stage().SetBackground(_background.Get());
    }
    Frame();
}

void SceneFixture::Shutdown() {
    if (!_app) return;

    // The pointer is weak: it is null when no background was made or the cast has already deleted
    // it, and then this does nothing.
    delete _background.Get();
    _app->OnExit();
    _app.reset();
}

Korvane& SceneFixture::App() {
    return *_app;
}

AnimationManager& SceneFixture::Manager() {
    return *_app->GetAnimationManager();
}

Cast& SceneFixture::Stage() {
    return *Manager().GetCast();
}

void SceneFixture::Frame(uint32_t ms) {
    Clock::Step(ms);
    _app->RunPass();
}

void SceneFixture::RunFor(uint32_t ms) {
    // 25 ms run as frames of 10, 10 and 5 ms; 0 ms runs none.
    while (ms > 0) {
        const uint32_t step = std::min(ms, kFrameMs);
        Frame(step);
        ms -= step;
    }
}

void SceneFixture::Send(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    // The frame takes the event off the queue before the next one is sent. Each event therefore
    // moves the clock by 1 ms, and a `Click` by 2.
    Frame(1);
}

void SceneFixture::SendButton(Uint8 type, int x, int y, int button) {
    const Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    Send({.button = {type, 0, static_cast<Uint8>(button), state, static_cast<Uint16>(x), static_cast<Uint16>(y)}});
}

void SceneFixture::SendKey(Uint8 type, SDLKey key, char16_t character, SDLMod mod) {
    const Uint8 state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Send({.key = {type, 0, state, {0, key, mod, character}}});
}

void SceneFixture::Press(int x, int y, int button) {
    // `SDL_BUTTON` turns a number into a mask, so button 3 sets the value 4. `MovePointer` sends
    // the collected mask, which is what makes a move a drag.
    _heldButtons |= SDL_BUTTON(button);
    SendButton(SDL_MOUSEBUTTONDOWN, x, y, button);
}

void SceneFixture::Release(int x, int y, int button) {
    _heldButtons &= ~SDL_BUTTON(button);
    SendButton(SDL_MOUSEBUTTONUP, x, y, button);
}

void SceneFixture::Click(int x, int y, int button) {
    Press(x, y, button);
    Release(x, y, button);
}

void SceneFixture::MovePointer(int x, int y) {
    Send({.motion = {SDL_MOUSEMOTION, 0, _heldButtons, static_cast<Uint16>(x), static_cast<Uint16>(y), 0, 0}});
}

void SceneFixture::PressKey(SDLKey key, char16_t character, SDLMod mod) {
    SendKey(SDL_KEYDOWN, key, character, mod);
}

void SceneFixture::ReleaseKey(SDLKey key, SDLMod mod) {
    SendKey(SDL_KEYUP, key, 0, mod);
}

void SceneFixture::TapKey(SDLKey key, char16_t character, SDLMod mod) {
    PressKey(key, character, mod);
    ReleaseKey(key, mod);
}

void SceneFixture::Type(const std::u16string& text) {
    for (const char16_t character : text) {
        const bool capital = character >= u'A' && character <= u'Z';
        // 'Q' is sent as the key `SDLK_q` with left Shift, and its character stays 'Q'. Other
        // characters up to `SDLK_WORLD_95` (255) serve as their own key code; those above, such as
        // the euro sign, go out with key 0 and only the character.
        const int key = capital ? character - u'A' + SDLK_a : character <= SDLK_WORLD_95 ? character : 0;
        TapKey(static_cast<SDLKey>(key), character, capital ? KMOD_LSHIFT : KMOD_NONE);
    }
}

uint32_t SceneFixture::Pixel(int x, int y) {
    return RgbAt(Manager(), x, y);
}

uint32_t SceneFixture::BackgroundPixel(int x, int y) {
    // Needs the background that `Start` makes, so it cannot be used with `background` off.
    return RgbAt(*_background->GetCanvas(), x, y);
}

void SceneFixture::SaveScreen(const std::string& name) {
    SaveShot(Manager().GetSurface(), name);
}

::testing::AssertionResult SceneFixture::MatchesFullRepaint() {
    return MatchesFullRepaint(Manager());
}

::testing::AssertionResult SceneFixture::MatchesFullRepaint(AnimationManager& scene) {
    SDL_Surface* shown = scene.GetPaintCanvas()->GetSurface();
    // It has the size and format of the shown surface, because `SamePicture` compares the raw
    // bytes of both.
    Canvas repainted(shown->w, shown->h, shown->format);
    auto* everything = new Rectangle(0, 0, shown->w, shown->h);
    repainted.GetDirtyRects().push_back(everything);

    Cast& cast = *scene.GetCast();
    // The order matters: each step paints over the one before, and the cursor comes last, on top.
    cast.PaintBackground(&repainted, everything);
    cast.Paint(&repainted, true, INT_MIN, INT_MAX);
    cast.PaintCursor(&repainted, false);
    return SamePicture(shown, repainted.GetSurface());
}

}  // namespace Kv::Test
