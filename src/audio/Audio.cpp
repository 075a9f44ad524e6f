/*
 * Opens, closes and queries the SDL_mixer device, keeping no state of its own: the mixer is asked
 * afresh each time, and a reopening allocates as many mixer channels as `Channel` has in its list.
 */
#include "audio/Audio.h"

#include <SDL_mixer.h>

#include "audio/Channel.h"

namespace {

struct DeviceSpec {
    int timesOpen = 0;
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
};

DeviceSpec QueryDevice() {
    DeviceSpec spec;
    spec.timesOpen = Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels);
    return spec;
}

}  // namespace

bool Audio::Open(int chunkSize, int frequency, uint16_t format, int channels) {
    Close();
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) return false;

    // A reopened mixer is back at its eight channels.
    if (const int count = Channel::ChannelCount(); count > 0) Channel::Allocate(count);
    return true;
}

void Audio::Close() {
    // The mixer counts its opens and shuts the device only at the last matching close, so three
    // opens take three closes.
    for (int open = QueryDevice().timesOpen; open > 0; --open) Mix_CloseAudio();
}

bool Audio::IsOpen() {
    return QueryDevice().timesOpen > 0;
}

int Audio::GetFrequency() {
    return QueryDevice().frequency;
}

uint16_t Audio::GetFormat() {
    return QueryDevice().format;
}

int Audio::GetChannels() {
    return QueryDevice().channels;
}
