#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"

/// A music file, and the controls of the mixer's one music stream.
///
/// Deleting the music that is playing stops it, after waiting for a running fade-out. Once `MusicOff` was called, as
/// the application does when it has no audio device, nothing loads and every control does nothing.
class KORVANE_API Music : public Debug {
public:
    /// A file that does not load gives an empty object, which plays nothing. It logs nothing: `LoadMusic` does.
    explicit Music(const char16_t* fileName);
    ~Music() override;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    Mix_Music* GetMusic() const { return _music; }
    bool IsValid() const { return _music != nullptr; }
    Mix_MusicType GetType() const;

    /// Never null. The caller owns the result. A file that does not load is logged.
    static Music* LoadMusic(const std::u16string& fileName);

    /// Replaces the music that is playing. `loops` is -1 for ever; the mixer gets a positive count less one.
    /// While `Sound` holds new sounds back, the music starts paused.
    static void Play(Music* music, int loops);
    /// As `Play`, from `position` seconds into the file.
    static void FadeIn(Music* music, int ms, int loops, double position = 0.0);
    static void FadeOut(int ms);
    static void Pause();
    static void Resume();
    static void Rewind();
    static void Stop();

    /// 0 to 128.
    static void SetVolume(int volume);
    static int GetVolume();

    static bool IsPlaying();
    static bool IsPaused();
    static bool IsFading();
    static bool IsFadingIn();
    static bool IsFadingOut();

    /// Switches music off for the rest of the run.
    static void MusicOff() { _musicOff = true; }
    static bool IsMusicOn() { return !_musicOff; }

private:
    static void Started(const Music& music);

    Mix_Music* _music = nullptr;

    static std::atomic<bool> _musicOff;
    static std::atomic<const Music*> _current;
};
