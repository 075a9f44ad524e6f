#include "audio/Music.h"

#include <memory>

#include "audio/Audio.h"
#include "audio/Loaders.h"
#include "audio/Sound.h"
#include "foundation/FileIo.h"
#include "foundation/Misses.h"

namespace {

int MixerLoops(int loops) {
    return loops > 0 ? loops - 1 : loops;
}

Mix_Fading FadeState() {
    return Music::IsMusicOn() ? Mix_FadingMusic() : MIX_NO_FADING;
}

/// Before the mixer frees or replaces a stream it waits for its fade-out, which never ends while it is paused.
void HaltIfPaused() {
    if (Music::IsPaused()) Mix_HaltMusic();
}

}  // namespace

std::atomic<bool> Music::_musicOff = false;
std::atomic<const Music*> Music::_current = nullptr;

Music::Music(const char16_t* fileName) : Debug(u"Music" + std::u16string(fileName ? fileName : u"")) {
    if (_musicOff || !fileName || !Kv::OpenFile(fileName, Kv::Platform::Access::Read)) return;

    SDL_ClearError();
    _music = Mix_LoadMUS(Kv::NativePath(fileName).c_str());
}

Music::~Music() {
    const Music* self = this;
    if (_current.compare_exchange_strong(self, nullptr)) HaltIfPaused();
    if (_music) Mix_FreeMusic(_music);
}

Mix_MusicType Music::GetType() const {
    // Asked about no stream, the mixer answers for the one that is playing.
    return _music ? Mix_GetMusicType(_music) : MUS_NONE;
}

Music* Music::LoadMusic(const std::u16string& fileName) {
    return Kv::LoadMusic({fileName, {}}).release();
}

std::unique_ptr<Music> Kv::LoadMusic(const Named& file) {
    auto music = std::make_unique<Music>(file.text.c_str());
    // Without a name nothing was asked for, and with music off nothing is loaded.
    if (!music->IsValid() && Music::IsMusicOn() && !file.text.empty()) {
        // Nothing has called the mixer since the load, so its error says why that failed.
        const Attempt tried{file.text, Audio::IsOpen() ? u"music" : u"", Mix_GetError()};
        music->DebugErrorAlways(-1, u"music not loaded: %s", FailedFile(file.text, tried, file.origin));
    }
    return music;
}

void Music::Play(Music* music, int loops) {
    if (_musicOff || !music) return;

    if (music->IsValid()) HaltIfPaused();
    Mix_PlayMusic(music->_music, MixerLoops(loops));
    Started(*music);
}

void Music::FadeIn(Music* music, int ms, int loops, double position) {
    Stop();
    if (_musicOff || !music) return;

    Mix_FadeInMusicPos(music->_music, MixerLoops(loops), ms, position);
    // The mixer starts at silence and sets the volume before each buffer of the fade, so a fade that is shorter than
    // one buffer would leave the whole piece silent.
    SetVolume(GetVolume());
    Started(*music);
}

void Music::Started(const Music& music) {
    if (music.IsValid()) _current = &music;
    if (Sound::PreventNewSoundsFromPlaying()) Pause();
}

void Music::FadeOut(int ms) {
    if (IsMusicOn()) Mix_FadeOutMusic(ms);
}

void Music::Pause() {
    if (IsMusicOn()) Mix_PauseMusic();
}

void Music::Resume() {
    if (IsMusicOn()) Mix_ResumeMusic();
}

void Music::Rewind() {
    if (IsMusicOn()) Mix_RewindMusic();
}

void Music::Stop() {
    if (IsMusicOn()) Mix_HaltMusic();
}

void Music::SetVolume(int volume) {
    if (IsMusicOn()) Mix_VolumeMusic(volume);
}

int Music::GetVolume() {
    return IsMusicOn() ? Mix_VolumeMusic(-1) : 0;
}

bool Music::IsPlaying() {
    return IsMusicOn() && Mix_PlayingMusic() == 1;
}

bool Music::IsPaused() {
    return IsMusicOn() && Mix_PausedMusic() == 1;
}

bool Music::IsFading() {
    return FadeState() != MIX_NO_FADING;
}

bool Music::IsFadingIn() {
    return FadeState() == MIX_FADING_IN;
}

bool Music::IsFadingOut() {
    return FadeState() == MIX_FADING_OUT;
}
