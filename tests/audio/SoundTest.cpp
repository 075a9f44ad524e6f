#include <cstdlib>
#include <set>
#include <thread>

#include "audio/AudioFixture.h"
#include "foundation/Clock.h"
#include "foundation/ConfigFile.h"

namespace Kv::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SoundTest : public AudioFixture {
protected:
    SoundTest() {
        ConfigFile::TurnEncryption(false);
        for (const char* file : {"hit1.ogg", "hit2.ogg", "hit5.ogg"}) WriteOgg(file);
    }

    static std::unique_ptr<ConfigFile> Config(const std::string& sounds) {
        WriteFile("sounds.cfg", "[sounds]\n" + sounds);
        return std::make_unique<ConfigFile>(u"sounds.cfg");
    }
    static int Loop(const std::u16string& name) { return Sound::Play(name, kForEver, nullptr, -1, 1); }

    SoundCues cues;
};

TEST_F(SoundTest, TheSectionGivesNamesVolumesAndWhenToLoad) {
    OpenLog();
    const auto config = Config(
        "PLAIN=long.wav\nOWN=long.wav,50,7\nDELAY_GROUP_X=long.wav,60\nGROUP_HIT=hit\nGONE=gone.wav\nGROUP_NONE=none\n"
        "[soundvolume]\nbase=96\n");

    EXPECT_EQ(Sound::GetSound(u"PLAIN")->GetVolume(), 96);
    EXPECT_EQ(Sound::GetSound(u"OWN")->GetVolume(), 50);
    EXPECT_FALSE(Sound::GetSound(u"GROUP_X")->IsValid());
    EXPECT_THROW(Sound::GetSound(u"GROUP_X")->GetVolume(), std::runtime_error);
    Sound::Play(u"GROUP_X");
    EXPECT_EQ(Sound::GetSound(u"GROUP_X")->GetVolume(), 60);
    Sound::GetSound(u"OWN")->SetMyVolume(10);
    Sound::Play(u"OWN");
    EXPECT_EQ(Sound::GetSound(u"OWN")->GetVolume(), 50);

    EXPECT_FALSE(Sound::GetSound(u"HIT5")->IsValid());
    Sound::InitGroup(u"HIT");
    EXPECT_EQ(Sound::GetSound(u"HIT5")->GetVolume(), 96);
    for (const char16_t* absent : {u"HIT3", u"GONE", u"base"}) EXPECT_EQ(Sound::GetSound(absent), nullptr);
    EXPECT_THAT(ReadLog(), HasSubstr("Missing Sound file gone.wav"));
    EXPECT_THAT(ReadLog(), HasSubstr("Missing 'Group' Sound file(s) none"));
}

TEST_F(SoundTest, TheFirstFileSuppliesANameForAsLongAsItLives) {
    auto first = Config("A=long.wav\n");
    auto second = Config("A=hit1.ogg\n");
    EXPECT_EQ(Sound::GetSound(u"A")->GetFileName(), u"long.wav");
    first.reset();

    Loop(u"A");
    EXPECT_NEAR(MixerTap().NextPeak().left, 16384, 2500);
    second.reset();
    EXPECT_EQ(Sound::GetSound(u"A"), nullptr);
    EXPECT_EQ(MixerTap().NextPeak().left, 0);
}

TEST_F(SoundTest, OnlyPlayAndPlayOneOfGiveTheChannelTheSystemVolume) {
    const auto config = Config("A1=long.wav,64\n");
    Sound::SetSystemVolume(32);
    const struct {
        std::function<int()> play;
        int level;
        std::string cue;
    } forms[] = {
        {[&] { return Sound::Play(u"A1", kForEver, &cues, -1, 1); }, kLevel / 8, "A1"},
        {[&] { return Sound::PlayOneOf(u"A", kForEver, &cues, -1, 1, false); }, kLevel / 8, "A"},
        {[&] { return Sound::PlayInOrder(u"A", kForEver, &cues, 7, 2, false, true); }, kLevel / 2, "7/2"},
        {[&] { return Sound::GetSound(u"A1")->Play(kForEver, &cues); }, kLevel / 2, "long.wav"},
        {[&] { return Sound::FadeIn(u"A1", 1, kForEver, &cues, -1, 1); }, kLevel / 2, "A1"},
    };
    MixerTap tap;
    for (const auto& form : forms) {
        Channel::SetChannelVolume(0, 128);
        EXPECT_EQ(form.play(), 0);
        EXPECT_TRUE(WaitUntil([] { return !Channel::GetChannel(0)->IsFading(); }));
        EXPECT_EQ(tap.NextPeak().left, form.level) << form.cue;
        Channel::StopAll();
        Channel::CheckSoundEndCues();
        EXPECT_THAT(std::exchange(cues.heard, {}), ElementsAre(form.cue));
    }
}

TEST_F(SoundTest, ANameIsNotStartedTwiceWithinTenMilliseconds) {
    const auto config = Config("A=long.wav\nB=long.wav\n");
    EXPECT_EQ(Loop(u"B"), 0);
    EXPECT_EQ(Loop(u"A"), 1);
    Clock::Step(9);
    EXPECT_EQ(Loop(u"A"), 0);
    EXPECT_EQ(Loop(u"UNKNOWN"), 0);
    Clock::Step(1);
    EXPECT_EQ(Loop(u"A"), 2);
}

TEST_F(SoundTest, GroupsSkipGapsAndShareOnePosition) {
    const auto config = Config("GROUP_HIT=hit\n");
    const auto next = [](bool restart = false) { return ToUtf8(Sound::GetOneOf(u"HIT", true, restart, true)); };
    EXPECT_THAT((std::vector{next(), next(), next(), next(), next(), next(true), next()}),
                ElementsAre("HIT1", "HIT2", "HIT5", "HIT1", "HIT2", "HIT1", "HIT2"));

    std::set<std::u16string> seen;
    std::u16string previous = u"HIT2";
    int allowedRepeats = 0;
    for (int i = 0; i < 60; ++i) {
        allowedRepeats += Sound::GetOneOf(u"HIT", false, true, true) == previous;
        const std::u16string pick = Sound::GetOneOf(u"HIT", false, false, true);
        EXPECT_NE(pick, std::exchange(previous, pick));
        seen.insert(pick);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(allowedRepeats, 0);
    EXPECT_EQ(Sound::GetOneOf(u"NONE", false, false, true), u"");
}

TEST_F(SoundTest, APauseHoldsNewSoundsBackOnlyWhenAskedTo) {
    const auto config = Config("A1=long.wav\nB=long.wav\n");
    Loop(u"B");
    Sound::Pause();
    EXPECT_EQ(MixerTap().NextPeak().left, 0);
    EXPECT_EQ(Sound::PlayOneOf(u"A"), 1);

    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    EXPECT_THAT((std::vector{Sound::Play(u"A1"), Sound::FadeIn(u"A1", 10), Sound::PlayOneOf(u"A"),
                             Sound::PlayInOrder(u"A"), Sound::GetSound(u"A1")->Play(0, nullptr)}),
                ::testing::Each(-1));
    Sound::Resume();
    EXPECT_GT(Sound::Play(u"A1"), 0);
}

TEST_F(SoundTest, WhatDoesNotLoadIsLoggedAndTriedAgainWhenPlayed) {
    OpenLog();
    WriteFile("junk.ogg", "OggS, but no sound");
    Audio::Close();
    Channel::Allocate(0);
    const auto config = Config("EARLY=long.wav,64\nJUNK=junk.ogg\n");
    EXPECT_THAT(ReadLog(), HasSubstr("sound not loaded: long.wav"));
    EXPECT_EQ(Sound::Play(u"EARLY"), -1);
    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), -1);

    ASSERT_TRUE(OpenDevice());
    EXPECT_EQ(Sound::Play(u"JUNK", &cues), -1);
    EXPECT_THROW(Sound::Init(u"JUNK"), std::runtime_error);
    EXPECT_FALSE(Sound(u".", false).IsValid());
    EXPECT_EQ(Loop(u"EARLY"), 0);
    EXPECT_EQ(MixerTap().NextPeak().left, kLevel / 2);
    EXPECT_TRUE(cues.heard.empty());
}

TEST_F(SoundTest, WithoutAnAudioDeviceSoundsAreEmptyAndEveryCallIsSafe) {
    OpenLog();
    Audio::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    EXPECT_FALSE(OpenDevice());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(Audio::GetFrequency(), 0);
    EXPECT_FALSE(Channel::Allocate(16));

    const auto config = Config("A=long.wav\nGROUP_HIT=hit\n");
    EXPECT_THAT(ReadLog(), HasSubstr("sound not loaded: long.wav"));
    Sound* sound = Sound::GetSound(u"A");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsValid());
    EXPECT_THAT((std::vector{Sound::Play(u"A", &cues), Sound::FadeIn(u"A", 10, &cues), Sound::PlayOneOf(u"HIT", &cues),
                             Sound::PlayInOrder(u"HIT", &cues), sound->Play(0, &cues)}),
                ::testing::Each(-1));

    Channel& dummy = *Channel::GetChannel(Channel::kAny);
    EXPECT_EQ(dummy.GetChannelNum(), -1);
    EXPECT_FALSE(dummy.Play(sound) || dummy.IsPlaying() || dummy.IsFading() || dummy.FadeOut(1));
    dummy.Pause();
    dummy.Stop();
    Sound::Pause();
    Sound::Resume();
    Sound::ResetVolume(-1);
    Channel::FadeAll(10);
    Channel::StopChannel(0);
    Channel::CheckSoundEndCues();
    EXPECT_TRUE(cues.heard.empty());
}

TEST_F(SoundTest, ACueMayDeleteTheSoundThatIsAboutToStart) {
    auto config = Config("A=long.wav\nB=long.wav\n");
    Sound::Play(u"A", kForEver, &cues, -1, 1);
    Channel::StopAll();
    cues.then = [&] { config.reset(); };

    EXPECT_EQ(Loop(u"B"), 0);
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(SoundTest, AnotherThreadMayOpenFilesWhileSoundsPlay) {
    const auto config = Config("GROUP_HIT=hit\n");
    WriteFile("other.cfg", "[sounds]\nOTHER=long.wav\n");
    std::atomic<bool> done = false;
    std::jthread loader([&] {
        for (int i = 0; i < 100; ++i) ConfigFile other(u"other.cfg");
        done = true;
    });
    while (!done) {
        EXPECT_EQ(Sound::PlayOneOf(u"HIT"), 0);
        Channel::StopAll();
    }
}

}  // namespace
}  // namespace Kv::Test
