#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cast/CastMemberImage.h"
#include "foundation/Api.h"
#include "platform/ComponentApi.h"

namespace Kv {
struct BottomUpPicture;
class Movie;
class MovieWindow;
}  // namespace Kv

/// A sprite whose picture is a Flash movie. The movie plays in a hidden window of the player, also while the game is
/// paused, and every few frames the areas that it has redrawn are copied into the sprite.
///
/// Without a player it is a sprite with a blank canvas: the Flash operations do nothing, and answer -1, false, an
/// empty text or black. Most of them answer the same until a movie is loaded.
class KORVANE_API CastMemberFlash : public CastMemberImage {
public:
    /// A null `format` is the screen's. With an alpha channel, as `Canvas::kPerPixelFormat` has, the movie's
    /// background is transparent.
    CastMemberFlash(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format);
    CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                    SDL_PixelFormat* format);
    ~CastMemberFlash() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Flash; }
    /// The movie plays on while the game is paused.
    void OnPause() override {}
    void OnResume() override {}

    // Loading and playing

    /// Replaces the movie, and plays it once. `movie` is relative to the game's folder; a failure goes unnoticed.
    void FlashLoadMovie(const std::u16string& movie);
    /// First hands over the variables of `section`, when there is a `cfg`.
    void FlashLoadMovieEx(const std::u16string& movie, ConfigFile* cfg, const std::u16string& section);
    /// Sends each key of the section as a flash variable. The values are not escaped.
    void SetFlashVariablesFromCfgSection(ConfigFile* cfg, const std::u16string& section);

    void FlashPlay();
    void FlashStop();
    bool FlashIsPlaying();
    void FlashGoForward();
    void FlashGoBackward();
    void FlashRewind();
    void FlashGotoFrame(int frame);
    int FlashCurrentFrame();
    int FlashTotalFrames();
    void FlashLoop(bool loop);
    bool FlashLoop();
    /// The alpha is not used.
    void FlashBackGroundColor(const Color& color);
    Color FlashBackGroundColor();

    // Talking to the movie

    /// Calls a function of the movie with the first `count` of `texts`, and returns its XML reply: empty on failure.
    template <typename... Texts>
    std::u16string FlashCallFunctionEx(const std::u16string& name, int count, const Texts&... texts) {
        return CallMovie(name, count, {std::u16string_view(texts)...});
    }
    /// Sends both arguments, or none when both are empty.
    std::u16string FlashCallFunction(const std::u16string& name, const std::u16string& a, const std::u16string& b);

    /// The movie calls the game with an XML request. The result goes back to it, as the low byte of each unit.
    virtual std::u16string OnFlashExternalInterfaceCall(const std::u16string& /*request*/) { return {}; }
    virtual void OnFlashFSCommand(const std::u16string& /*command*/, const std::u16string& /*args*/) {}

    // Capturing the picture

    void Animate(uint32_t now) override;
    /// Off freezes the picture, but not the movie.
    void ImageUpdating(bool on) { _updatesFrozen = !on; }
    bool ImageUpdating() const { return !_updatesFrozen; }
    /// The frames from one capture to the next: at first 1 in high detail, otherwise 3.
    int GetImageUpdateFrequency() const { return _updateFrequency; }
    /// With `captureNext`, the next frame captures.
    void SetImageUpdateFrequency(int frames, bool captureNext);
    /// Captures now; the whole picture, when it is frozen.
    void FlashUpdate();
    /// Has an area of the member copied by the next capture.
    void AddUpdateRect(const Kv::Rectangle& rect);

    // Input. The movie gets the coordinates of the cast, not of the member. Presses need `AllowInput`, and keys
    // `AllowKeystrokes` as well.

    bool MouseDown(int x, int y, int button) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseMove(int x, int y, bool inside) override;
    bool MouseDrag(int x, int y) override;
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) override;

    using CastMemberImage::Init;

protected:
    void Init(int x, int y, int w, int h, int priority, SDL_PixelFormat* format);
    /// Destroys the movie's window.
    void FlashFree();
    void SendFlashVariables(const std::u16string& text);
    /// Whether presses and releases at this point reach the movie's window by another road.
    virtual bool GetsPressesDirectly(int /*x*/, int /*y*/) const { return false; }

    /// Copies the update rectangles from the movie, and forgets them.
    void UpdateFrame();
    void CopyUpdatedRectFromFlashPlayer();
    /// `bits` is a frame of the window's size.
    void CopyUpdatedRectsFromUpsideDownDIB(const void* bits);
    static bool RectInsideRect(const Kv::Rectangle& inner, const Kv::Rectangle& outer);

    /// As the movie reported it in the last `Animate`, or -1.
    int _currentFrame = -1;
    int _updateCountdown = 0;
    int _updateFrequency = 0;
    bool _updatesFrozen = false;
    bool _movieLoaded = false;
    std::unique_ptr<Kv::MovieWindow> _window;
    std::u16string _moviePath;
    /// The frames that the player paints have an alpha of their own.
    bool _perPixelAlpha = false;
    bool _canvasHasAlpha = true;
    /// In the member's coordinates.
    std::vector<Kv::Rectangle> _updateRects;

private:
    static void FlashEventListener(KvWindow window, intptr_t value, const KvNotification* notification);

    /// One without a window, until a movie is loaded.
    Kv::Movie LoadedMovie() const;
    /// The first `count` of `texts` go to the movie.
    std::u16string CallMovie(std::u16string_view name, int count, std::initializer_list<std::u16string_view> texts);
    /// False when the movie's answer has deleted the member.
    bool Forward(uint32_t message, uintptr_t first, intptr_t second);
    void DirtyUpdateRects();
    void CopyUpdatedRects(const Kv::BottomUpPicture& picture);
};
