#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

class CueListener;
class Sound;
struct Mix_Chunk;

/// One channel of the mixer, and the list of them all, which grows on demand.
///
/// A channel can carry one end cue: on the main thread, in the first frame after its sound ended, the listener gets
/// `ChangeStateSound(state, param)`, or `Cue(nullptr, Cue::SoundEnded, cueName)` when the state is negative. A listener
/// that dies first is forgotten. Everything here belongs to the main thread, and does nothing while the device is
/// closed.
class KORVANE_API Channel : public Debug {
public:
    /// Asks `GetChannel` for a free channel. Also the number of the dummy channel, whose own operations the mixer
    /// applies to every channel.
    static constexpr int kAny = -1;
    /// `GetChannel` stops growing the list here.
    static constexpr int kMaxGrowth = 50;

    explicit Channel(int channelNum);

    /// Replaces the pending cue and starts the sound, which must be loaded. `loops` counts repeats (-1 for ever) and
    /// `ticks` limits the time in ms (-1 for no limit). After a failed start the cue comes as if the sound had ended.
    bool Play(Sound* sound, int loops = 0, int ticks = -1, CueListener* listener = nullptr,
              const std::u16string& cueName = {}, int state = -1, int param = 1);
    bool FadeIn(Sound* sound, int ms, int loops = 0, int ticks = -1, CueListener* listener = nullptr,
                const std::u16string& cueName = {}, int state = -1, int param = 1);
    bool Pause();
    bool Resume();
    /// Halts the sound and drops its cue.
    bool Stop();
    bool FadeOut(int ms);
    /// Halts the sound `ms` from now.
    bool Expire(int ms);
    /// Each side is 0 to 255.
    bool Pan(int left, int right);

    /// True for a paused sound too.
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsFading() const;
    bool IsFadingIn() const;
    bool IsFadingOut() const;
    int GetChannelNum() const { return _channelNum; }

    static int ChannelCount();
    /// The channel of that number, or with `kAny` a free one, whose pending cue is delivered first. When there is no
    /// such channel the result is the dummy. The list owns them all.
    static Channel* GetChannel(int channelNum);
    /// Resizes the list. True when the mixer gave exactly `count` channels.
    static bool Allocate(int count);
    /// Delivers the cues of the sounds that ended. The animation manager calls it once a frame.
    static void CheckSoundEndCues();

    static bool AllStopped();
    static void StopChannel(int channelNum);
    /// A paused channel cannot fade and is stopped instead, here and in `FadeAll`.
    static void FadeOutChannel(int channelNum, int ms);
    static void FadeAll(int ms);
    /// Unlike `Stop`, this leaves the cues to be delivered.
    static void StopAll();
    static void PauseAll();
    static void ResumeAll();
    /// Sets the mixer's volume, 0 to 128, of one channel, or of all with `kAny`, and returns what it was.
    static int SetChannelVolume(int channelNum, int volume);
    /// Their cues will be delivered. Any thread may call this.
    static void HaltChannelsPlaying(const Mix_Chunk* chunk);
    /// Drops the pending cues of `listener`, or every cue when it is null.
    static void DetachCueListener(CueListener* listener);
    /// Frees the list and the dummy channel.
    static void DeleteGlobals();

    /// Channel i is at index i. Changed only under the audio lock, because the mixer's thread reads it.
    static std::vector<Channel*>* _channelList;
    static Channel* _nullChannel;

private:
    static std::vector<Channel*>& List();
    static Channel* Dummy();
    static Channel* FindByNumber(int channelNum);
    static Channel* FindFree();
    static Channel* FindBusy(int channelNum);
    static void Resize(int count);
    static void OnFinished(int channelNum);

    bool IsFree() const { return !_paused && !_playing; }
    void ClearFlags();
    void ArmCue(CueListener* listener, const std::u16string& cueName, int state, int param);
    void DeliverCue();
    bool Start(Sound* sound, int loops, int ticks, std::optional<int> fadeMs);
    /// Stops a paused channel, and says whether it did.
    bool StopInsteadOfFading();

    std::atomic<bool> _paused = false;
    std::atomic<bool> _playing = false;
    int _channelNum;

    Kv::Weak<CueListener> _cue;
    std::u16string _cueName;
    int _cueState = -1;
    int _cueParam = 1;
};
