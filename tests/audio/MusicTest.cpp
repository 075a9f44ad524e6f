/*
 * Checks how music starts, pauses, fades, ends and fails to load, by listening to the mixer and
 * reading the log. The tests write their files, load Music objects and hand raw pointers to the
 * static Music calls, which act on the one current tune. Ownership stays with the test, so
 * deleting the object is also what ends a tune here.
 */
#include "audio/Music.h"

#include "audio/AudioFixture.h"
#include "audio/Loaders.h"

namespace Kv::Test {
namespace {

class MusicTest : public AudioFixture {
protected:
    // The file is written in lower case but loaded with capitals and a backslash, so the loader
    // has to match across case and separator. A call makes a new object for the same file.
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
    // Volume 64 of the mixer's 128 halves a peak of about 16384 to 8192; the margin is for the
    // lossy Ogg coding.
    EXPECT_NEAR(tap.NextPeak().left, 8192, 1300);
    Music::Pause();
    EXPECT_EQ(tap.NextPeak().left, 0);

    // A fade of ten minutes stays near silence for the whole check. The new start must also lift
    // the pause.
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
    // SDL_mixer waits for a fade-out to finish before it starts or frees that music, and a paused
    // fade does not finish. Round two starts over such a fade; the last reset frees one.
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
    // The last name is the folder that holds the tune.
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
    // The tune started before the switch still sounds in the mixer, as Stop no longer reaches it.
    EXPECT_GT(MixerTap().NextPeak().left, 0);
}

TEST_F(MusicTest, MusicThatDoesNotLoadIsLoggedWithWhereItWasNamed) {
    OpenLog(false);
    WriteFile("music/junk.ogg", "OggS, but no music");
    const std::string game = GameDir().string();
    struct Case {
        const char16_t* file;
        Origin origin;
        std::string line;
    };
    const Case cases[] = {
        {u"music/gone.ogg", {}, "music not loaded: music/gone.ogg (tried " + game + "/music/gone.ogg)"},
        {u"music/junk.ogg",
         {u"cfg/menu.cfg", u"background", u"music"},
         "music not loaded: music/junk.ogg (tried " + game +
             "/music/junk.ogg; named in cfg/menu.cfg, section [background], key \"music\")"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadMusic({c.file, c.origin})->IsValid());
        EXPECT_THAT(ReadLog(), ::testing::HasSubstr(c.line));
    }

    // Nothing asked for, a file that loads, and music switched off are no misses.
    const size_t before = ReadLog().size();
    EXPECT_FALSE(std::unique_ptr<Music>(Music::LoadMusic(u""))->IsValid());
    EXPECT_TRUE(Tune()->IsValid());
    Music::MusicOff();
    EXPECT_FALSE(std::unique_ptr<Music>(Music::LoadMusic(u"music/gone.ogg"))->IsValid());
    // The cases above logged misses too, so just the text added since then counts.
    EXPECT_EQ(ReadLog().substr(before).find("not loaded"), std::string::npos);
}

}  // namespace
}  // namespace Kv::Test
