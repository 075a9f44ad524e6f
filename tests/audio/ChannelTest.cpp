/*
 * Plays sounds on real mixer channels and checks which channel a request gets, when an ended sound
 * delivers its cue, and what reaches the output. A sound's end merely leaves a cue pending; it is
 * delivered later by CheckSoundEndCues, or when a search for a free channel comes upon that
 * channel. Listeners may start and stop sounds during delivery, so the search has to cope with a
 * list that changes under it.
 */
#include "audio/AudioFixture.h"

namespace Kv::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ChannelTest : public AudioFixture {
protected:
    Channel& Loop(int number, const std::u16string& cueName = u"", int state = -1, int param = 1) {
        Channel& channel = *Channel::GetChannel(number);
        EXPECT_TRUE(channel.Play(&sound, kForEver, -1, &cues, cueName, state, param));
        return channel;
    }

    // Destroyed before the base fixture closes the mixer, so the sound goes while its device is
    // still open.
    Sound sound{u"long.wav", false};
    SoundCues cues;
};

TEST_F(ChannelTest, ASoundThatEndsByItselfCuesOnceAndFreesItsChannel) {
    WriteWav("short.wav", 1);
    Sound click(u"short.wav", false);
    Channel::GetChannel(0)->Play(&click, 0, -1, &cues, u"click");
    // When a state is given, the cue arrives as "4/0" and the name is not used.
    Channel::GetChannel(1)->Play(&click, 0, -1, &cues, u"unused", 4, 0);
    ASSERT_TRUE(WaitUntil(Channel::AllStopped));
    MixerTap().NextPeak();
    EXPECT_THAT(cues.heard, IsEmpty());

    Channel::CheckSoundEndCues();
    Channel::CheckSoundEndCues();
    EXPECT_THAT(cues.heard, ElementsAre("click", "4/0"));
    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), 0);
}

TEST_F(ChannelTest, TheListGrowsToFiftyAndThenGivesTheDummy) {
    for (int number = 0; number < 50; ++number) EXPECT_EQ(Loop(Channel::kAny).GetChannelNum(), number);
    // With all 50 channels busy, and for numbers outside the list, the caller gets a dummy
    // numbered -1 rather than null, so the result can be used unchecked.
    for (const int number : {Channel::kAny, 50, -2}) EXPECT_EQ(Channel::GetChannel(number)->GetChannelNum(), -1);
    EXPECT_EQ(Channel::ChannelCount(), 50);

    // A negative count fails and also empties the list; 0 is a valid size.
    EXPECT_FALSE(Channel::Allocate(-1));
    EXPECT_EQ(Channel::ChannelCount(), 0);
    EXPECT_TRUE(Channel::Allocate(0));
}

TEST_F(ChannelTest, OnlySomeWaysOfEndingKeepTheCue) {
    Loop(0, u"stopped").Stop();
    Loop(1, u"paused, then faded").Pause();
    Channel::FadeOutChannel(1, 500);
    // True at once despite the 500 ms, because fading a paused channel ends it immediately.
    EXPECT_TRUE(Channel::AllStopped());

    Loop(2, u"replaced");
    // Playing again on the same channel drops the cue of the sound that it replaces.
    Loop(2, u"halted");
    auto dying = std::make_unique<SoundCues>();
    Channel::GetChannel(3)->Play(&sound, kForEver, -1, dying.get());
    // The listener dies while its sound plays; the later delivery must not call it.
    dying.reset();
    Channel::StopAll();
    Channel::CheckSoundEndCues();
    EXPECT_THAT(cues.heard, ElementsAre("halted"));

    Loop(0, u"detached");
    Channel::DetachCueListener(&cues);
    // A Play that fails still delivers its cue, so a listener waiting for the end is not left
    // hanging.
    EXPECT_FALSE(Channel::GetChannel(1)->Play(nullptr, 0, -1, &cues, u"failed"));
    Channel::StopAll();
    Channel::CheckSoundEndCues();
    EXPECT_THAT(cues.heard, ElementsAre("halted", "failed"));

    Loop(2, u"detached from all");
    Loop(3, u"detached from all");
    // Null stands for all listeners. The list of cues heard stays as it was, so neither channel
    // delivered one.
    Channel::DetachCueListener(nullptr);
    Channel::StopAll();
    Channel::CheckSoundEndCues();
    EXPECT_THAT(cues.heard, ElementsAre("halted", "failed"));
}

TEST_F(ChannelTest, APauseTakesFromTheFirstMillisecond) {
    // SDL has only just started, and its clock may still read 0.
    Channel& paused = Loop(0);
    paused.Pause();
    EXPECT_TRUE(paused.IsPaused());
    Loop(1);
    Channel::PauseAll();
    EXPECT_TRUE(Channel::GetChannel(1)->IsPaused());
    EXPECT_EQ(MixerTap().NextPeak().left, 0);
}

TEST_F(ChannelTest, ReuseDeliversTheCueAndLeavesTheListenerItsChannel) {
    Loop(0, u"first");
    Channel::StopAll();
    cues.then = [&] { EXPECT_EQ(Loop(Channel::kAny, u"second").GetChannelNum(), 0); };

    // The search finds channel 0 free and delivers "first" before reusing it. The listener takes
    // channel 0 for "second", so the search has to move on to 1.
    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), 1);
    EXPECT_THAT(cues.heard, ElementsAre("first"));
    EXPECT_TRUE(Channel::GetChannel(0)->IsPlaying());
}

TEST_F(ChannelTest, AfterGrowingTheSearchStartsAgainAtChannelZero) {
    for (int number = 0; number < 4; ++number) Loop(number, u"last");
    // Leaves channel 3 as the only free one, with its cue pending. Delivering that cue restarts 3
    // and frees 0, so the search runs off the end, grows the list to five, and finds 0 on its
    // second pass.
    Mix_HaltChannel(3);
    cues.then = [&] {
        Loop(3);
        Channel::GetChannel(0)->Stop();
    };

    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), 0);
    EXPECT_EQ(Channel::ChannelCount(), 5);
    EXPECT_THAT(cues.heard, ElementsAre("last"));
}

TEST_F(ChannelTest, ANumberPastTheListTouchesNoChannel) {
    OpenLog();
    Channel& playing = Loop(0);
    // The list holds 0 to 3. SDL_mixer takes -1, the dummy's number, to mean all channels, so
    // passing it on would stop or fade channel 0 as well.
    Channel::StopChannel(4);
    Channel::FadeOutChannel(4, 10);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(playing.IsFading());

    Debug::ForceDebugOn();
    Channel::GetChannel(4);
    EXPECT_THAT(ReadLog(), HasSubstr("Channel::GetChannel( channel = 4 ) - Invalid channel number"));
}

TEST_F(ChannelTest, PausePanAndFadeReachTheOutput) {
    MixerTap tap;
    Channel& channel = Loop(0, u"faded");
    EXPECT_EQ(tap.NextPeak().left, kLevel);
    channel.Pause();
    EXPECT_EQ(tap.NextPeak().left, 0);
    channel.Resume();
    // Silences the left side and leaves the right at full level.
    EXPECT_TRUE(channel.Pan(0, 255));
    EXPECT_EQ(tap.NextPeak().left, 0);
    EXPECT_EQ(tap.NextPeak().right, kLevel);

    Loop(1).Expire(20);
    Channel::GetChannel(2)->FadeIn(&sound, 600000, kForEver);
    EXPECT_TRUE(Channel::GetChannel(2)->IsFadingIn());
    // FadeAll has to end a paused channel too, even one still in a fade-in of 600000 ms.
    Channel::GetChannel(2)->Pause();
    Channel::FadeAll(30);
    EXPECT_TRUE(WaitUntil(Channel::AllStopped));
}

TEST_F(ChannelTest, DeletingAPlayingSoundFreesItsChannelAndCues) {
    std::unique_ptr<Sound> doomed(Sound::LoadSound(u"long.wav", false));
    Channel::GetChannel(0)->Play(doomed.get(), kForEver, -1, &cues, u"doomed");
    Loop(1, u"other");
    // Ends the sound on channel 0 and leaves its cue pending, while "other" plays on.
    doomed.reset();

    Channel::CheckSoundEndCues();
    EXPECT_THAT(cues.heard, ElementsAre("doomed"));
    EXPECT_EQ(Channel::GetChannel(Channel::kAny)->GetChannelNum(), 0);
}

TEST_F(ChannelTest, AClosedDeviceIsSafeAndReopensWithEveryChannel) {
    ASSERT_TRUE(Channel::Allocate(12));
    // SDL_mixer counts its opens and stays open until as many closes have come, so Close has to
    // undo this one too.
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 512);
    Channel& channel = Loop(11);
    Audio::Close();
    EXPECT_EQ(Audio::GetFrequency(), 0);

    Channel::PauseAll();
    Channel::ResumeAll();
    Channel::StopAll();
    Channel::FadeAll(10);
    Sound::ResetVolume(0);
    EXPECT_FALSE(channel.Play(&sound));
    // The chain goes on only while each call returns false, so all five are tried.
    EXPECT_FALSE(channel.FadeOut(1) || channel.Expire(1) || channel.Pan(1, 1) || channel.IsPaused() ||
                 channel.IsFading());
    channel.Stop();

    ASSERT_TRUE(OpenDevice());
    EXPECT_EQ(Audio::GetFrequency(), 22050);
    // Channel 11 plays without a new Allocate, so reopening has brought back the twelve channels.
    Loop(11);
    EXPECT_EQ(MixerTap().NextPeak().left, kLevel);
}

}  // namespace
}  // namespace Kv::Test
