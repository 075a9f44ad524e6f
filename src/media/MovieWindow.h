#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/Origin.h"
#include "media/BottomUpPicture.h"
#include "platform/ComponentApi.h"

namespace Kv {

/// A frame that the player has lent out.
struct MovieBitmap {
    struct Releaser {
        void operator()(KvBitmap* bitmap) const;
    };

    /// Without bits when there is no frame.
    BottomUpPicture Picture() const;

    std::unique_ptr<KvBitmap, Releaser> handle;
};

/// What can be asked of a window of the Flash player. It owns nothing: without a window, or once that is gone, every
/// operation fails. Any of them may call the window's listener, and so the game.
class Movie {
public:
    explicit Movie(KvWindow window = 0) : _window(window) {}

    KvWindow Handle() const { return _window; }
    bool Exists() const;

    void Send(uint32_t message, uintptr_t first = 0, intptr_t second = 0) const;
    // The player's own messages. `Put` is false, and `Get` empty, on failure.
    bool Put(uint32_t message, int value) const;
    bool Put(uint32_t message, const char* text) const;
    bool Put(uint32_t message, const char16_t* text) const;
    std::optional<int> Get(uint32_t message) const;
    /// False for no, and on failure.
    bool Ask(uint32_t message) const;
    /// For `KV_MOVIE_STEP_BACK`, `KV_MOVIE_STEP_FORWARD` and `KV_MOVIE_REWIND`.
    void Command(uint32_t message) const;

    /// The absolute path of a movie whose `name` is relative to the game's folder.
    static std::string PathOf(const std::u16string& name);
    /// Loads the movie file `name`, in the working folder. The player reports no failure, so a file that is not there
    /// to read is logged here, with `namedAt`, where a configuration named it.
    void Load(const std::u16string& name, const Origin& namedAt = {}) const;
    void UseGameDetail() const;
    void SetLooping(bool loop) const;
    void Play() const;
    void Stop() const;
    MovieBitmap FetchBitmap() const;

private:
    KvMovieRecord Exchange(uint32_t message, intptr_t value) const;

    KvWindow _window;
};

/// Owns a hidden window of the Flash player.
class MovieWindow {
public:
    MovieWindow() = default;
    MovieWindow(const MovieWindow&) = delete;
    MovieWindow& operator=(const MovieWindow&) = delete;
    ~MovieWindow() { Close(); }

    /// Replaces the window. False when the player is absent or makes none.
    bool Open(int x, int y, int width, int height);
    void Close();

    /// A copy, which stays safe to use when a listener deletes this object.
    Movie GetMovie() const { return _movie; }
    /// The `bits` of a frame notification from this window.
    BottomUpPicture Frame(const void* bits) const { return {bits, _width, _height}; }

private:
    Movie _movie;
    int _width = 0;
    int _height = 0;
};

}  // namespace Kv
