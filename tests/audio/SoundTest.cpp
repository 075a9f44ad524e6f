/*
 * Plays sounds named in the [sounds] section of a config file and checks the returned channel, the
 * peak the mixer puts out, the cues and the log. Building a ConfigFile registers its names with
 * the static Sound calls, and destroying it takes them away, so a test holds its config for as
 * long as it plays from it. A start gives a channel number, -1 for a failure or for sounds held
 * back, and 0 for an unknown name or one repeated too soon. Time for that last rule moves with
 * Clock::Step, and end cues come through Channel::CheckSoundEndCues or when a channel is used
 * again.
 */
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "audio/AudioFixture.h"
#include "audio/Loaders.h"
#include "audio/Music.h"
#include "audio/SoundNames.h"
#include "foundation/Clock.h"
#include "foundation/ConfigFile.h"

namespace Kv::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class SoundTest : public AudioFixture {
protected:
    // The configs are written as plain text, hence no encryption. The hit files leave out 3 and 4
    // on purpose: the group tests need a gap in the numbering.
    SoundTest() {
        ConfigFile::TurnEncryption(false);
        for (const char* file : {"hit1.ogg", "hit2.ogg", "hit5.ogg"}) WriteOgg(file);
    }

    // The text goes right after the section's heading, so a caller can open further sections in
    // it. The file is written anew under the same name; a config loaded earlier keeps what it has
    // read.
    static std::unique_ptr<ConfigFile> Config(const std::string& sounds) {
        WriteFile("sounds.cfg", "[sounds]\n" + sounds);
        return std::make_unique<ConfigFile>(u"sounds.cfg");
    }
    // Repeats without end on any free channel, so that the sound still holds its channel when the
    // test looks.
    static int Loop(const std::u16string& name) { return Sound::Play(name, kForEver, nullptr, -1, 1); }
    // The search moves on by one character after a hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    static size_t Count(const std::string& text, const std::string& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
    std::string Game() const { return GameDir().string(); }

    // Its address goes to sounds as the receiver of their cues. As a member it outlives the
    // configs, which are locals of the tests.
    SoundCues cues;
};

TEST_F(SoundTest, TheSectionGivesNamesVolumesAndWhenToLoad) {
    OpenLog();
    const auto config = Config(
        "PLAIN=long.wav\nOWN=long.wav,50,7\nDELAY_GROUP_X=long.wav,60\nGROUP_HIT=hit\nGONE=gone.wav\nGROUP_NONE=none\n"
        "[soundvolume]\nbase=96\n");

    // PLAIN gives no volume and takes the base of 96 from [soundvolume], while OWN brings its own
    // 50.
    EXPECT_EQ(Sound::GetSound(u"PLAIN")->GetVolume(), 96);
    EXPECT_EQ(Sound::GetSound(u"OWN")->GetVolume(), 50);
    // A DELAY_ key is registered without its prefix, as an empty sound that loads on its first
    // play. Until then asking for its volume throws.
    EXPECT_FALSE(Sound::GetSound(u"GROUP_X")->IsValid());
    EXPECT_THROW(Sound::GetSound(u"GROUP_X")->GetVolume(), std::runtime_error);
    Sound::Play(u"GROUP_X");
    EXPECT_EQ(Sound::GetSound(u"GROUP_X")->GetVolume(), 60);
    // Playing by name puts the configured volume back, so the 10 set here does not last.
    Sound::GetSound(u"OWN")->SetMyVolume(10);
    Sound::Play(u"OWN");
    EXPECT_EQ(Sound::GetSound(u"OWN")->GetVolume(), 50);

    // The members of a GROUP_ key are known by name at once, but load with InitGroup or with a
    // play.
    EXPECT_FALSE(Sound::GetSound(u"HIT5")->IsValid());
    Sound::InitGroup(u"HIT");
    EXPECT_EQ(Sound::GetSound(u"HIT5")->GetVolume(), 96);
    // Unlike a delayed sound, a file that is not found leaves no entry at all: HIT3 is a gap in
    // the group, GONE has no file, and base belongs to another section.
    for (const char16_t* absent : {u"HIT3", u"GONE", u"base"}) EXPECT_EQ(Sound::GetSound(absent), nullptr);
    EXPECT_THAT(ReadLog(), HasSubstr("Missing Sound file gone.wav"));
    EXPECT_THAT(ReadLog(), HasSubstr("Missing 'Group' Sound file(s) none"));
}

TEST_F(SoundTest, EachFileOfTheSectionThatDoesNotLoadIsLoggedOnceWithItsKey) {
    OpenLog(false);
    WriteFile("sfx/junk.ogg", "OggS, but no sound");
    WriteFile("sfx/bad1.ogg", "OggS, but no sound");
    const auto config = Config(
        "GONE=sfx/gone.wav,64\nJUNK=sfx/junk.ogg\nDELAY_LATE=sfx/junk.ogg\nGROUP_NONE=sfx/none\nGROUP_BAD=sfx/bad\n");
    for (int i = 0; i < 2; ++i) {
        // Steps past the ten milliseconds in which a name is not started again, so that the second
        // round really tries the files once more.
        Clock::Step(20);
        EXPECT_EQ(Sound::Play(u"LATE"), -1);
        EXPECT_EQ(Sound::PlayOneOf(u"BAD"), -1);
    }

    const std::string named = "; named in sounds.cfg, section [sounds], key ";
    const std::string lines[] = {
        "Missing Sound file sfx/gone.wav (tried " + Game() + "/sfx/gone.wav" + named + "\"GONE\")",
        "sound not loaded: sfx/junk.ogg (tried " + Game() + "/sfx/junk.ogg" + named + "\"JUNK\")",
        "sound not loaded: sfx/junk.ogg (tried " + Game() + "/sfx/junk.ogg" + named + "\"DELAY_LATE\")",
        "Missing 'Group' Sound file(s) sfx/none (tried " + Game() + "/sfx/none1.ogg to none20.ogg" + named +
            "\"GROUP_NONE\")",
        "sound not loaded: sfx/bad1.ogg (tried " + Game() + "/sfx/bad1.ogg" + named + "\"GROUP_BAD\")",
    };
    const std::string log = ReadLog();
    for (const std::string& line : lines) EXPECT_EQ(Count(log, line), 1u) << line << "\n" << log;
    // Each expected line holds one of the two phrases once, so equal totals mean that nothing else
    // was logged as a miss. The junk file counts twice because two keys name it.
    EXPECT_EQ(Count(log, "not loaded") + Count(log, "Missing"), std::size(lines));
}

TEST_F(SoundTest, ASoundOrMusicFileThatIsThereButDoesNotDecodeSaysSoWithTheMixersReason) {
    OpenLog(false);
    WriteFile("sfx/note.ogg", "a note, not a sound");
    WriteFile("sfx/junk.ogg", "OggS, but no sound");
    WriteFile("sfx/empty.wav", "");
    WriteFile("music/junk.ogg", "OggS, but no music");
    WriteFile("music/empty.ogg", "");
    const auto config = Config("NOTE=sfx/note.ogg\nDELAY_LATE=sfx/empty.wav\n");
    const std::string named = "; named in sounds.cfg, section [sounds], key ";
    const std::string sound = ": the file is there, but could not be read as a sound: ";
    const std::string music = ": the file is there, but could not be read as music: ";
    // The mixer's own words, taken now, for each version has its own.
    const auto refusal = [this](const char* file, bool asMusic) {
        // Loads the file straight through SDL_mixer, past the game's own loader, so asking for the
        // reason adds nothing to the log.
        const std::string path = (GameDir() / file).string();
        if (asMusic) {
            EXPECT_EQ(Mix_LoadMUS(path.c_str()), nullptr);
        } else {
            EXPECT_EQ(Mix_LoadWAV(path.c_str()), nullptr);
        }
        return std::string(Mix_GetError());
    };

    const struct {
        // Runs the step that should log the miss. It is empty for the first case, whose line was
        // already written when the config was built.
        std::function<void()> load;
        std::string line;
    } cases[] = {
        // The section loads its sounds at once.
        {[] {}, "sound not loaded: sfx/note.ogg (tried " + Game() + "/sfx/note.ogg" + named + "\"NOTE\")" + sound +
                    refusal("sfx/note.ogg", false)},
        {[] { Sound::Play(u"LATE"); }, "sound not loaded: sfx/empty.wav (tried " + Game() + "/sfx/empty.wav" + named +
                                           "\"DELAY_LATE\")" + sound + "it is empty"},
        {[] { std::unique_ptr<Sound>(Sound::LoadSound(u"sfx/junk.ogg", false)); },
         "sound not loaded: sfx/junk.ogg (tried " + Game() + "/sfx/junk.ogg)" + sound + refusal("sfx/junk.ogg", false)},
        {[] {
             LoadMusic({u"music/junk.ogg", {u"cfg/menu.cfg", u"background", u"music"}});
         },
         "music not loaded: music/junk.ogg (tried " + Game() +
             "/music/junk.ogg; named in cfg/menu.cfg, section [background], key \"music\")" + music +
             refusal("music/junk.ogg", true)},
        {[] { std::unique_ptr<Music>(Music::LoadMusic(u"music/empty.ogg")); },
         "music not loaded: music/empty.ogg (tried " + Game() + "/music/empty.ogg)" + music + "it is empty"},
    };
    size_t seen = 0;
    for (const auto& [load, line] : cases) {
        load();
        const std::string log = ReadLog();
        std::vector<std::string> misses;
        // Takes just the text added since the previous case: exchange hands back the old length
        // and stores the new one. The first case starts from 0 and so sees what building the
        // config logged.
        std::istringstream lines(log.substr(std::exchange(seen, log.size())));
        for (std::string text; std::getline(lines, text);) {
            // The log ends its lines with a carriage return and a line feed, and getline removes
            // only the latter.
            if (text.ends_with('\r')) text.pop_back();
            for (const char* marker : {"sound not loaded", "music not loaded"}) {
                // Cuts off whatever the log puts before the message, so the rest can be compared
                // as a whole line.
                if (const size_t at = text.find(marker); at != std::string::npos) misses.push_back(text.substr(at));
            }
        }
        EXPECT_THAT(misses, ElementsAre(line));
    }
}

TEST_F(SoundTest, ASectionWhoseFilesAllLoadLogsNoMiss) {
    OpenLog();
    const auto config = Config("A=long.wav,64\nDELAY_B=long.wav\nGROUP_HIT=hit\n");
    EXPECT_GE(Sound::Play(u"B"), 0);
    EXPECT_GE(Sound::PlayOneOf(u"HIT"), 0);
    // Frees the channels first, so that the peak below comes from A alone: volume 64 of 128 gives
    // half the level.
    Channel::StopAll();
    EXPECT_GE(Loop(u"A"), 0);
    EXPECT_EQ(MixerTap().NextPeak().left, kLevel / 2);

    const std::string log = ReadLog();
    for (const char* miss : {"not loaded", "Missing", "tried", "Unknown"}) EXPECT_THAT(log, Not(HasSubstr(miss)));
}

TEST_F(SoundTest, ASoundNameThatNoFileHoldsIsReportedOnceWithTheDebugVarFlag) {
    const auto config = Config("CLICK=long.wav\nGROUP_HIT=hit\n");
    const Origin origin{u"cfg/fish.cfg", u"State1", u"SoundPlay"};
    OpenLog(false);
    ReportUnknownSound(Debug(), u"CLIK", origin);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("CLIK")));

    Debug::UseDebugVar(true);
    // Made after the flag is set, unlike the temporary above, whose report stays out of the log.
    const Debug by;
    for (int i = 0; i < 2; ++i) {
        for (const char16_t* known : {u"CLICK", u"HIT1", u""}) ReportUnknownSound(by, known, origin);
        // A group's name is no sound name and a member's name is no group name, so HIT and HIT1
        // are each known to one of the two reports and unknown to the other. An empty name is no
        // mistake for either.
        for (const char16_t* unknown : {u"CLIK", u"HIT"}) ReportUnknownSound(by, unknown, origin);
        for (const char16_t* known : {u"HIT", u""}) ReportUnknownSoundGroup(by, known, origin);
        for (const char16_t* unknown : {u"HIT1", u"HTI"}) ReportUnknownSoundGroup(by, unknown, origin);
    }

    const std::string log = ReadLog();
    // Four names over two rounds give four lines, so a repeated report adds none.
    EXPECT_EQ(Count(log, "Unknown sound name"), 4u) << log;
    for (const char* name : {"CLIK", "HIT", "HIT1", "HTI"}) {
        const std::string line =
            std::string("Unknown sound name \"") + name + "\" in cfg/fish.cfg, section [State1], key \"SoundPlay\"";
        EXPECT_EQ(Count(log, line), 1u) << line;
    }
    EXPECT_TRUE(Sound::HasGroup(u"HIT"));
    EXPECT_FALSE(Sound::HasGroup(u"CLICK"));
}

TEST_F(SoundTest, PlayingANameThatNoFileHoldsNamesItOnceWithTheDebugVarFlag) {
    const auto config = Config("CLICK=long.wav\nGROUP_HIT=hit\n");
    OpenLog(false);
    EXPECT_EQ(Sound::Play(u"POP"), 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("POP")));

    // POP was already played with the flag off. That must not use up its one report, for it is
    // expected in this log.
    OpenLog(true);
    // A reader named this one where it lies.
    ReportUnknownSound(Debug(), u"CLIK", {u"cfg/fish.cfg", u"State1", u"SoundPlay"});
    for (int round = 0; round < 2; ++round) {
        Clock::Step(20);
        EXPECT_EQ(Sound::Play(u"POP"), 0);
        EXPECT_EQ(Sound::FadeIn(u"FADE", 100), 0);
        EXPECT_EQ(Sound::PlayOneOf(u"ONE"), 0);
        EXPECT_EQ(Sound::PlayInOrder(u"ORDER"), 0);
        EXPECT_EQ(Sound::Play(u"CLIK"), 0);
        for (const char16_t* known : {u"CLICK", u"HIT1"}) EXPECT_GE(Sound::Play(known), 0);
        EXPECT_GE(Sound::PlayOneOf(u"HIT"), 0);
        // The library's own sounds, which a game registers only if it wants them.
        PlayIfRegistered(u"AU_DIALOG_SELECT");
    }

    const std::string log = ReadLog();
    for (const char* name : {"POP", "FADE", "ONE", "ORDER"}) {
        // The line break right after the name shows that no place is given: a play does not know
        // where the name was written.
        EXPECT_EQ(Count(log, std::string("Unknown sound name \"") + name + "\"\r\n"), 1u) << name << "\n" << log;
    }
    EXPECT_EQ(Count(log, "Unknown sound name \"CLIK\""), 1u);
    // The four played names and CLIK, which its reader had reported with its place. The sound that
    // was asked for with PlayIfRegistered adds none.
    EXPECT_EQ(Count(log, "Unknown sound name"), 5u) << log;
}

TEST_F(SoundTest, TheFirstFileSuppliesANameForAsLongAsItLives) {
    auto first = Config("A=long.wav\n");
    auto second = Config("A=hit1.ogg\n");
    EXPECT_EQ(Sound::GetSound(u"A")->GetFileName(), u"long.wav");
    // The name passes to the second file's sound, which has the peak of an Ogg file. Only when
    // that config goes too does the name vanish, and the loop that is playing stops with it.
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
        // The level shows which volumes apply. The sound's 64 of 128 halves it; a system volume of
        // 32 takes a quarter of that, which makes one eighth. The key A1 is enough to form the
        // group A, without a GROUP_ key.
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
        // Play and PlayOneOf leave the system volume on the channel, and the next form would
        // inherit it without this reset.
        Channel::SetChannelVolume(0, 128);
        EXPECT_EQ(form.play(), 0);
        // The fade-in has to be over before the peak is taken, or it would be measured too low.
        EXPECT_TRUE(WaitUntil([] { return !Channel::GetChannel(0)->IsFading(); }));
        EXPECT_EQ(tap.NextPeak().left, form.level) << form.cue;
        Channel::StopAll();
        // Stopping a channel does not hand out the cue by itself; this call does. Emptying the
        // list then leaves the next form with just its own cue.
        Channel::CheckSoundEndCues();
        EXPECT_THAT(std::exchange(cues.heard, {}), ElementsAre(form.cue));
    }
}

TEST_F(SoundTest, ANameIsNotStartedTwiceWithinTenMilliseconds) {
    const auto config = Config("A=long.wav\nB=long.wav\n");
    EXPECT_EQ(Loop(u"B"), 0);
    EXPECT_EQ(Loop(u"A"), 1);
    Clock::Step(9);
    // Nine milliseconds after its start A is refused with 0, just like an unknown name. The tenth
    // lets it start on channel 2, which also shows that neither call before took a channel.
    EXPECT_EQ(Loop(u"A"), 0);
    EXPECT_EQ(Loop(u"UNKNOWN"), 0);
    Clock::Step(1);
    EXPECT_EQ(Loop(u"A"), 2);
}

TEST_F(SoundTest, GroupsSkipGapsAndShareOnePosition) {
    const auto config = Config("GROUP_HIT=hit\n");
    const auto next = [](bool restart = false) { return ToUtf8(Sound::GetOneOf(u"HIT", true, restart, true)); };
    // The elements of a braced list are evaluated from left to right, so these calls run in the
    // order written. After HIT5 the order wraps to HIT1, and a restart goes back to HIT1 from
    // wherever it is.
    EXPECT_THAT((std::vector{next(), next(), next(), next(), next(), next(true), next()}),
                ElementsAre("HIT1", "HIT2", "HIT5", "HIT1", "HIT2", "HIT1", "HIT2"));

    std::set<std::u16string> seen;
    // HIT2 was the last name given in order. Random picks share that position, so the first of
    // them must already differ from it.
    std::u16string previous = u"HIT2";
    int allowedRepeats = 0;
    for (int i = 0; i < 60; ++i) {
        // With restart set a pick may repeat the previous one. It must not move the shared
        // position either, since the pick below is still compared with the one before it.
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
    // Without the flag a pause silences what is playing, yet a new sound still gets channel 1.
    EXPECT_EQ(Sound::PlayOneOf(u"A"), 1);

    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    EXPECT_THAT((std::vector{Sound::Play(u"A1"), Sound::FadeIn(u"A1", 10), Sound::PlayOneOf(u"A"),
                             Sound::PlayInOrder(u"A"), Sound::GetSound(u"A1")->Play(0, nullptr)}),
                ::testing::Each(-1));
    Sound::Resume();
    // More than 0 rules out both -1 for a sound held back and 0 for a repeated name; B still holds
    // channel 0.
    EXPECT_GT(Sound::Play(u"A1"), 0);
}

TEST_F(SoundTest, WhatDoesNotLoadIsLoggedAndTriedAgainWhenPlayed) {
    OpenLog();
    WriteFile("junk.ogg", "OggS, but no sound");
    Audio::Close();
    Channel::Allocate(0);
    const auto config = Config("EARLY=long.wav,64\nJUNK=junk.ogg\n");
    EXPECT_THAT(ReadLog(), HasSubstr("sound not loaded: long.wav"));
    // The file is fine: only the mixer is closed.
    EXPECT_THAT(ReadLog(), Not(HasSubstr("could not be read")));
    EXPECT_EQ(Sound::Play(u"EARLY"), -1);
    // With no channels to give, the call still returns an object, which carries the number -1.
    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), -1);

    ASSERT_TRUE(OpenDevice());
    EXPECT_EQ(Sound::Play(u"JUNK", &cues), -1);
    EXPECT_THROW(Sound::Init(u"JUNK"), std::runtime_error);
    EXPECT_FALSE(Sound(u".", false).IsValid());
    // EARLY failed while the mixer was closed, and now loads on play with its configured volume.
    // JUNK fails again, and the receiver passed with it hears no cue.
    EXPECT_EQ(Loop(u"EARLY"), 0);
    EXPECT_EQ(MixerTap().NextPeak().left, kLevel / 2);
    EXPECT_TRUE(cues.heard.empty());
}

TEST_F(SoundTest, WithoutAnAudioDeviceSoundsAreEmptyAndEveryCallIsSafe) {
    OpenLog();
    Audio::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL reads the driver's name when its audio part starts, so that part is shut down first. The
    // name is set back right after the attempt, for later tests share this environment.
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
    // The chain stops at the first true, so every call is made only as long as the ones before it
    // give false.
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
    // A has been stopped, but its cue is still waiting. Starting B delivers it first, and the cue
    // destroys the config that owns B, so B must not be touched after that.
    cues.then = [&] { config.reset(); };

    EXPECT_EQ(Loop(u"B"), 0);
    EXPECT_TRUE(Channel::AllStopped());
}

TEST_F(SoundTest, AnotherThreadMayOpenFilesWhileSoundsPlay) {
    const auto config = Config("GROUP_HIT=hit\n");
    WriteFile("other.cfg", "[sounds]\nOTHER=long.wav\n");
    std::atomic<bool> done = false;
    // Declared after the flag and the config, so it is joined before they go. It registers and
    // removes names a hundred times while this thread looks up and plays others.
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
