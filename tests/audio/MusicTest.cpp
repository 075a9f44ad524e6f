#include "audio/Music.h"

#include "audio/AudioFixture.h"

namespace Kv::Test {
namespace {

class MusicTest : public AudioFixture {
protected:
    static std::unique_ptr<Music> Tune() {
        WriteOgg("music/tune.ogg");
        return std::unique_ptr<Music>(Music::LoadMusic(u"Music\\Tune.ogg"));
    }
};

TEST_F(MusicTest, PlaysAtItsVolumePausesAndEnds) {
    const auto tune = Tune();
    EXPECT_EQ(tune->GetType(), MUS_OGG);
    MixerTap tap;
    Music::SetVolume(64);
    Music::Play(tune.get(), kForEver);
    EXPECT_NEAR(tap.NextPeak().left, 8192, 1300);
    Music::Pause();
    EXPECT_EQ(tap.NextPeak().left, 0);

    Music::FadeIn(tune.get(), 600000, kForEver);
    EXPECT_TRUE(Music::IsFadingIn());
    EXPECT_FALSE(Music::IsPaused());
    EXPECT_LT(tap.NextPeak().left, 2000);
    Music::Play(tune.get(), 1);
    EXPECT_TRUE(WaitUntil([] { return !Music::IsPlaying(); }));
}

TEST_F(MusicTest, StartsPausedWhileSoundsAreHeldBack) {
    const auto tune = Tune();
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    Music::FadeIn(tune.get(), 500, kForEver);
    EXPECT_TRUE(Music::IsPlaying() && Music::IsPaused());
}

TEST_F(MusicTest, APausedFadeOutBlocksNeitherPlayingNorDeleting) {
    auto tune = Tune();
    auto idle = Tune();
    for (int round = 0; round < 2; ++round) {
        Music::Play(tune.get(), kForEver);
        Music::FadeOut(600000);
        Music::Pause();
    }
    idle.reset();
    EXPECT_TRUE(Music::IsFadingOut());
    tune.reset();
    EXPECT_FALSE(Music::IsPlaying());
}

TEST_F(MusicTest, BadFilesAndTheOffSwitchGiveEmptyObjects) {
    const auto tune = Tune();
    Music::Play(tune.get(), kForEver);
    WriteFile("junk.ogg", "OggS, but no music");
    for (const char16_t* file : {u"junk.ogg", u"missing.ogg", u"music"}) {
        Music bad(file);
        EXPECT_EQ(bad.GetName(), u"Music" + std::u16string(file));
        EXPECT_EQ(bad.GetType(), MUS_NONE);
        Music::Play(&bad, 0);
    }
    EXPECT_TRUE(Music::IsPlaying());

    Music::MusicOff();
    EXPECT_FALSE(Tune()->IsValid());
    EXPECT_FALSE(Music::IsPlaying());
    EXPECT_EQ(Music::GetVolume(), 0);
    Music::Stop();
    EXPECT_GT(MixerTap().NextPeak().left, 0);
}

}  // namespace
}  // namespace Kv::Test
