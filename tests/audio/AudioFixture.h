/*
 * Sets up what the audio tests share: an open mixer with a few channels and a looping-ready sound
 * of known level, and a listener that writes down the cues it gets. Setup goes from SDL to the
 * device to the channels, and teardown closes the device before the channel objects and SDL go.
 */
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/Channel.h"
#include "audio/Sound.h"
#include "foundation/CueListener.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"
#include "support/Sounds.h"

namespace Kv::Test {

/// An open mixer with four channels, and "long.wav", whose level is `kLevel`.
class AudioFixture : public Fixture {
protected:
    static constexpr int kLevel = 8000;
    // As a loop count, -1 makes SDL_mixer repeat a sound without end, while 0 plays it once.
    static constexpr int kForEver = -1;

    AudioFixture() {
        SDL_Init(SDL_INIT_AUDIO);
        EXPECT_TRUE(OpenDevice());
        EXPECT_TRUE(Channel::Allocate(4));
        WriteWav("long.wav", 500, kLevel);
    }
    ~AudioFixture() override {
        Audio::Close();
        Channel::DeleteGlobals();
        SDL_Quit();
    }

    static bool OpenDevice() { return Audio::Open(512, 22050, AUDIO_S16LSB, 2); }
};

/// Records each sound cue as "name" or "state/param", and then runs `then`.
struct SoundCues : CueListener {
    using CueListener::Cue;
    void Cue(CastMember* member, int code, const std::u16string& name) override {
        EXPECT_EQ(member, nullptr);
        // Before "::" lookup considers just namespaces and types, so this Cue is not the method
        // being defined.
        EXPECT_EQ(code, Cue::SoundEnded);
        Record(ToUtf8(name));
    }
    void ChangeStateSound(int state, int param) override {
        Record(std::to_string(state) + "/" + std::to_string(param));
    }
    void Record(const std::string& cue) {
        // Noted before the hook runs, as the hook may start or stop channels and set off further
        // cues.
        heard.push_back(cue);
        if (then) then();
    }

    std::vector<std::string> heard;
    std::function<void()> then;
};

}  // namespace Kv::Test
