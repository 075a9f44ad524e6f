/*
 * Times one whole frame of a scene drawn in two ways: by the running game, whose cast holds the
 * sprites, and by a bare loop of SDL blits. Both sides scatter their sprites from one seed, move
 * them with Track::Step and draw the same pictures, so that the ratio reflects the way of drawing.
 * Building the comparisons times nothing; each holds a function that sets up its scene when it
 * runs. The game must be initialised by then, because both sides draw on its video surface.
 */
#include <SDL.h>

#include <cmath>
#include <memory>
#include <random>

#include "Comparison.h"
#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMemberImage.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/SdlSurface.h"

namespace Kv::Bench {
namespace {

struct Scene {
    const char* name;
    int sprites;
    // At most `sprites`, because the first `moving` elements of the tracks are stepped by index.
    int moving;
};
constexpr Scene kScenes[] = {{"idle", 1000, 0}, {"sparse", 1000, 10}, {"busy", 1000, 1000}, {"crowd", 5000, 5000}};

constexpr int kSpriteSize = 32;
constexpr unsigned kSeed = 1;
/// Enough for the repaint of a new scene to be over.
constexpr int kSettlingFrames = 4;

/// Where a sprite is, and where it goes if it is one that moves.
struct Track {
    int x, y;
    int dx = 2, dy = 1;

    // Turns round before a step that would leave the screen, so the sprite stays wholly visible.
    // On a screen 800 wide the last position is 768: from 767 with dx 2 the step would reach 769,
    // so dx becomes -2 and x becomes 765.
    void Step(const SDL_Surface& screen) {
        if (x + dx < 0 || x + dx > screen.w - kSpriteSize) dx = -dx;
        if (y + dy < 0 || y + dy > screen.h - kSpriteSize) dy = -dy;
        x += dx;
        y += dy;
    }
};

std::vector<Track> Scatter(int count, const SDL_Surface& screen) {
    std::mt19937 random(kSeed);
    // The 1 makes the last position possible too: an extent of 800 gives 0 to 768. The extent must
    // not be smaller than a sprite.
    const auto within = [&](int extent) { return static_cast<int>(random() % (extent - kSpriteSize + 1)); };

    std::vector<Track> tracks;
    tracks.reserve(count);
    for (int i = 0; i < count; ++i) tracks.push_back({within(screen.w), within(screen.h)});
    return tracks;
}

void DrawBackground(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        // At 800 x 600 the quotients end at 199 and 149, so both fit a colour byte.
        for (int x = 0; x < surface.w; ++x) WritePixel(surface, x, y, SDL_MapRGB(surface.format, x / 4, y / 4, 96));
    }
}

/// A ball with a solid core and a soft rim: SDL takes another path for clear, opaque and translucent pixels.
void DrawBall(SDL_Surface& surface) {
    constexpr double kRadius = kSpriteSize / 2.0;
    constexpr double kRim = 4;

    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Measured inwards from the edge to the centre of the pixel, hence the 0.5. It is
            // negative in the corners, outside the ball.
            const double depth = kRadius - std::hypot(x + 0.5 - kRadius, y + 0.5 - kRadius);
            // A depth of 2 gives 127, half opaque. From 4 inwards the product is 255 or more, and
            // outside the ball it is negative, so it has to pass through ToAlpha before it fits a
            // byte.
            const Uint8 alpha = ToAlpha(static_cast<int>(SDL_ALPHA_OPAQUE * depth / kRim));
            WritePixel(surface, x, y, SDL_MapRGBA(surface.format, 255, 8 * x, 8 * y, alpha));
        }
    }
}

// The settling frames run before the loop over `state`, which is what starts the clock.
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    for (int i = 0; i < kSettlingFrames; ++i) frame();
    for ([[maybe_unused]] const auto iteration : state) frame();
}

void RunKorvane(benchmark::State& state, const Scene& scene) {
    Korvane& app = *Korvane::GetApp();
    Cast& cast = *app.GetAnimationManager()->GetCast();
    const SDL_Surface& screen = *SDL_GetVideoSurface();

    Canvas picture(screen.w, screen.h, screen.format);
    DrawBackground(*picture.GetSurface());
    Image background(&picture);
    cast.SetBackground(&background);

    ImageResource ball(1, 1, kSpriteSize, kSpriteSize, Canvas::kPerPixelFormat, true);
    DrawBall(*ball.GetSurface());
    std::vector<Track> tracks = Scatter(scene.sprites, screen);
    // Declared after `ball`, so the sprites are destroyed before the image they draw from.
    std::vector<std::unique_ptr<CastMemberImage>> sprites;
    for (const Track& track : tracks) {
        sprites.push_back(std::make_unique<CastMemberImage>(&cast, track.x, track.y, 1, &ball, 0, 0));
        sprites.back()->Show();
    }

    TimeFrames(state, [&] {
        // Positions change before the frame is run, so that this same frame has to show them.
        for (int i = 0; i < scene.moving; ++i) {
            tracks[i].Step(screen);
            sprites[i]->Move(tracks[i].x, tracks[i].y, true);
        }
        app.DoIt();
    });
}

void RunPlainSdl(benchmark::State& state, const Scene& scene) {
    SDL_Surface& screen = *SDL_GetVideoSurface();

    // In the screen's own pixel layout, so that copying it needs no conversion. The ball needs an
    // alpha channel instead.
    const SurfacePtr background = CreateSurface(screen.w, screen.h, PixelLayout::Of(*screen.format));
    DrawBackground(*background);
    const SurfacePtr ball = CreateSurface(kSpriteSize, kSpriteSize, kArgb32);
    DrawBall(*ball);
    std::vector<Track> tracks = Scatter(scene.sprites, screen);

    TimeFrames(state, [&] {
        for (int i = 0; i < scene.moving; ++i) tracks[i].Step(screen);

        // Background and sprites are all drawn again whether or not anything moved, so an idle
        // scene saves this side only the steps.
        SDL_BlitSurface(background.get(), nullptr, &screen, nullptr);
        for (const Track& track : tracks) {
            // Made anew for each blit, because SDL writes the clipped rectangle back into it.
            SDL_Rect place = MakeSdlRect(track.x, track.y, 0, 0);
            SDL_BlitSurface(ball.get(), nullptr, &screen, &place);
        }
        SDL_Flip(&screen);
    });
}

}  // namespace

std::vector<Comparison> FrameComparisons() {
    std::vector<Comparison> comparisons;
    // The functions keep a reference to `scene`, which stays valid because kScenes is static. Each
    // scene has a name of its own and so a row of its own in the result.
    for (const Scene& scene : kScenes) {
        const std::string name = scene.name;
        comparisons.push_back({name,
                               {name + "/korvane", [&scene](benchmark::State& state) { RunKorvane(state, scene); }},
                               {name + "/sdl", [&scene](benchmark::State& state) { RunPlainSdl(state, scene); }}});
    }
    return comparisons;
}

}  // namespace Kv::Bench
