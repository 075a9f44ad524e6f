// Settings, volumes, the frame-rate record and random numbers.

#include <SDL_mixer.h>

#include <algorithm>
#include <numeric>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "audio/Audio.h"
#include "audio/Channel.h"
#include "audio/Sound.h"
#include "foundation/RandomSources.h"

namespace {

// Gives access to the game's settings and applies volumes, drop shadows and frame-rate samples.
// Most getters read gameSettings directly, so it must be set before they are called.
constexpr int kDefaultAudioChannels = 16;

}  // namespace

int Korvane::GetAppWidth() {
    return gameSettings->appWidth;
}

int Korvane::GetAppHeight() {
    return gameSettings->appHeight;
}

int Korvane::GetAppBytesPerPixel() {
    return gameSettings->appBytesPerPixel;
}

int Korvane::GetAudioBufferSize() {
    return gameSettings->audioBufferSize;
}

int Korvane::GetCPUThreshold() {
    return gameSettings->cpuThreshold;
}

bool Korvane::AllowDoubleBufferMode() {
    return gameSettings->allowDoubleBuffered;
}

bool Korvane::AllowLoadingThread() {
    return gameSettings->allowLoadingThread;
}

bool Korvane::UsesPreCutFrames() {
    // Answers false while there are no settings yet, unlike the getters above.
    return gameSettings && gameSettings->useNewSetFrame != 0;
}

int Korvane::GetNumAudioChannels() {
    return kDefaultAudioChannels;
}

// Null without a main scene or a surface. The format belongs to the surface, so the caller must
// not free it or keep it longer than the surface.
SDL_PixelFormat* Korvane::GetSWPixelFormat() {
    const SDL_Surface* surface = animationManager ? animationManager->GetPaintCanvas()->GetSurface() : nullptr;
    return surface ? surface->format : nullptr;
}

// Returns the state before the call: turning shadows on from off gives false. Scenes are repainted
// only on a real change.
bool Korvane::ToggleDropShadows(bool on) {
    if (DropShadowsAllowed() == on) return on;

    AllowDropShadows(on);
    RepaintScenes();
    return !on;
}

// The sound and movie volumes are set even when the mixer has no channels and the result is 0.
int Korvane::SetVolumeSounds(int volume) {
    Sound::SetSystemVolume(volume);
    SetMovieVolume(volume);

    // The mixer answers with the mean over its channels, and divides by zero when it has none.
    if (!Audio::IsOpen() || Channel::ChannelCount() == 0) return 0;
    return Mix_Volume(Channel::kAny, volume);
}

int Korvane::SetVolumeMusic(int volume) {
    return Mix_VolumeMusic(volume);
}

void Korvane::SetFPS(int rate) {
    ++fpsSampleCount;
    lastFps = rate;
    // Drops the oldest rate and frees the last slot for the new one, so the ring stays in order of
    // arrival.
    std::shift_left(fpsRing.begin(), fpsRing.end(), 1);
    fpsRing.back() = rate;
    // The 64-bit start value keeps the sum from overflowing an int.
    averageFps = static_cast<int>(std::accumulate(fpsRing.begin(), fpsRing.end(), int64_t{0}) / std::ssize(fpsRing));
}

int Korvane::GetMovingAverageFPS() {
    // Gives 0 until each slot holds a real sample, since the initial values would distort the
    // mean.
    return fpsSampleCount < std::ssize(fpsRing) ? 0 : averageFps;
}

void Korvane::SetSeed(unsigned newSeed) {
    Kv::Random::SetSeed(newSeed);
}

int Korvane::RandInt(int low, int high) {
    return Kv::Random::RandInt(low, high);
}

float Korvane::RandFloat(float low, float high) {
    return Kv::Random::RandFloat(low, high);
}

uint32_t Korvane::RandInt32(uint32_t low, uint32_t high) {
    return Kv::Random::RandInt32(low, high);
}
