/*
 * Runs the mixer's channels through a list of `Channel` objects. `Play` and `FadeIn` arm a cue and
 * start a sound; when it ends, `OnFinished`, often on the mixer's thread, only clears the atomic
 * flags. `CheckSoundEndCues` or `FindFree` later meets a free channel that still has a cue, and
 * calls the listener on the main thread. The flags decide whether a channel may be reused, while
 * the public queries ask the mixer itself. The audio lock guards changes to the list and the start
 * of a sound.
 */
#include "audio/Channel.h"

#include <SDL_mixer.h>
#include <SDL_timer.h>

#include <utility>

#include "audio/Audio.h"
#include "audio/Sound.h"
#include "foundation/CueListener.h"

namespace {

constexpr int kDetail = 2;

/// Keeps the mixer's thread, and so the finished callback, from running. It can be nested.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
    ~AudioLock() { SDL_UnlockAudio(); }
};

/// The mixer marks a paused channel with the time of the pause, so a pause in the millisecond when SDL's clock reads 0
/// (just after it started, or when it wraps) would be lost, and the sound would play on.
void PauseMixer(int channelNum) {
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channelNum);
}

Mix_Fading FadeState(int channelNum) {
    return Audio::IsOpen() && channelNum >= 0 ? Mix_FadingChannel(channelNum) : MIX_NO_FADING;
}

}  // namespace

std::vector<Channel*>* Channel::_channelList = nullptr;
Channel* Channel::_nullChannel = nullptr;

Channel::Channel(int channelNum) : Debug(u"Channel"), _channelNum(channelNum) {}

bool Channel::Play(Sound* sound, int loops, int ticks, CueListener* listener, const std::u16string& cueName, int state,
                   int param) {
    bool started = false;
    DebugGuard(0, u" WARNING: Exception in Channel Play.", [&] {
        DebugTrace(kDetail, u"Channel::Play()");
        ArmCue(listener, cueName, state, param);
        started = Start(sound, loops, ticks, std::nullopt);
    });
    return started;
}

bool Channel::FadeIn(Sound* sound, int ms, int loops, int ticks, CueListener* listener, const std::u16string& cueName,
                     int state, int param) {
    bool started = false;
    DebugGuard(0, u" WARNING: FadeIn.", [&] {
        DebugTrace(kDetail, u"Channel::FadeIn()");
        ArmCue(listener, cueName, state, param);
        started = Start(sound, loops, ticks, ms);
    });
    return started;
}

// A cue still pending here is replaced without being delivered, which is why `FindFree` delivers
// it before handing the channel out.
void Channel::ArmCue(CueListener* listener, const std::u16string& cueName, int state, int param) {
    if (_cue) DebugTrace(-1, u"Channel::_cue is overwritten");
    _cue = listener;
    _cueName = cueName;
    _cueState = state;
    _cueParam = param;
}

bool Channel::Start(Sound* sound, int loops, int ticks, std::optional<int> fadeMs) {
    // Cleared before anything can fail: a failed start then leaves a free channel with an armed
    // cue, which the next `CheckSoundEndCues` delivers.
    ClearFlags();
    bool started = false;
    if (sound && Audio::IsOpen()) {
        // A very short sound must not end between its start and the flag.
        const AudioLock lock;
        Mix_ChannelFinished(OnFinished);
        Mix_Chunk* chunk = sound->GetChunk();
        started = -1 != (fadeMs ? Mix_FadeInChannelTimed(_channelNum, chunk, loops, *fadeMs, ticks)
                                : Mix_PlayChannelTimed(_channelNum, chunk, loops, ticks));
        // Set after the mixer call, because starting over a sound that still plays makes the mixer
        // report the old one as finished, and `OnFinished` would clear a flag set earlier.
        _playing = started;
    }

    if (started) {
        DebugTrace(kDetail, u"   Playing %s on channel %d", sound->GetFileName(), _channelNum);
    } else {
        DebugTrace(kDetail, u"   Failed.");
    }
    return started;
}

void Channel::ClearFlags() {
    _paused = false;
    _playing = false;
}

void Channel::DeliverCue() {
    // Cleared first, so that the listener can start a sound on this very channel.
    CueListener* listener = std::exchange(_cue, nullptr);
    // From here on only locals are used, so the listener may arm a new cue or even shrink the
    // list, which deletes this channel. Callers check beforehand that `_cue` is set.
    const std::u16string name = std::exchange(_cueName, {});
    const int state = std::exchange(_cueState, -1);
    const int param = std::exchange(_cueParam, 1);

    if (state >= 0) {
        listener->ChangeStateSound(state, param);
    } else {
        listener->Cue(nullptr, Cue::SoundEnded, name);
    }
}

bool Channel::Pause() {
    // Set even when no sound is playing: the channel then counts as taken, and its cue waits,
    // until `Resume`, `Stop` or a new start clears the flag.
    _paused = true;
    if (Audio::IsOpen()) PauseMixer(_channelNum);
    return true;
}

bool Channel::Resume() {
    _paused = false;
    if (Audio::IsOpen()) Mix_Resume(_channelNum);
    return true;
}

bool Channel::Stop() {
    if (Audio::IsOpen()) Mix_HaltChannel(_channelNum);
    _cue = nullptr;
    // The mixer reports a halted channel as finished only if it was playing, so one that was
    // paused while idle needs its flags cleared here.
    ClearFlags();
    return true;
}

bool Channel::StopInsteadOfFading() {
    // Asks the mixer and not `_paused`, so a channel held by `PauseAll` counts too. The mixer
    // skips paused channels, so a fade would make no progress and the sound would not end.
    if (!IsPaused()) return false;

    DebugUnnamed(kDetail, u"   Stopping channel %d instead of fading out because channel was paused", _channelNum);
    return Stop();
}

bool Channel::FadeOut(int ms) {
    return Audio::IsOpen() && Mix_FadeOutChannel(_channelNum, ms) != 0;
}

bool Channel::Expire(int ms) {
    return Audio::IsOpen() && Mix_ExpireChannel(_channelNum, ms) != 0;
}

bool Channel::Pan(int left, int right) {
    return Audio::IsOpen() && Mix_SetPanning(_channelNum, static_cast<Uint8>(left), static_cast<Uint8>(right)) != 0;
}

bool Channel::IsPlaying() const {
    return Audio::IsOpen() && Mix_Playing(_channelNum) != 0;
}

bool Channel::IsPaused() const {
    // The mixer goes on calling a channel paused after it was halted.
    return IsPlaying() && Mix_Paused(_channelNum) != 0;
}

bool Channel::IsFading() const {
    return FadeState(_channelNum) != MIX_NO_FADING;
}

bool Channel::IsFadingIn() const {
    return FadeState(_channelNum) == MIX_FADING_IN;
}

bool Channel::IsFadingOut() const {
    return FadeState(_channelNum) == MIX_FADING_OUT;
}

void Channel::OnFinished(int channelNum) {
    DebugUnnamed(kDetail, u"Channel %d is done", channelNum);
    // The mixer can have more channels than the list, as when it has just opened with eight and
    // the list is empty, so other numbers are ignored. The cue is left for the main thread.
    if (_channelList && std::cmp_less(channelNum, _channelList->size())) (*_channelList)[channelNum]->ClearFlags();
}

std::vector<Channel*>& Channel::List() {
    if (!_channelList) {
        const AudioLock lock;
        _channelList = new std::vector<Channel*>;
    }
    return *_channelList;
}

Channel* Channel::Dummy() {
    if (!_nullChannel) _nullChannel = new Channel(kAny);
    return _nullChannel;
}

int Channel::ChannelCount() {
    return static_cast<int>(List().size());
}

Channel* Channel::GetChannel(int channelNum) {
    Channel* channel = nullptr;
    Kv::Guard([&] { channel = channelNum == kAny ? FindFree() : FindByNumber(channelNum); },
              [] { DebugUnnamed(0, u" WARNING: Exception in GetChannel."); });
    return channel;
}

Channel* Channel::FindByNumber(int channelNum) {
    if (channelNum >= 0 && channelNum < ChannelCount()) return List()[channelNum];

    DebugUnnamed(kDetail, u"Channel::GetChannel( channel = %d ) - Invalid channel number", channelNum);
    return Dummy();
}

// Returns the lowest channel that is still free after its cue, else grows the list by one and
// searches again. With eight busy channels, `Allocate(9)` adds number 8, which the next pass
// finds. At `kMaxGrowth` channels, or when the mixer gives no more, the dummy ends the search.
Channel* Channel::FindFree() {
    for (;;) {
        for (int number = 0; number < ChannelCount(); ++number) {
            if (!List()[number]->IsFree()) continue;
            if (List()[number]->_cue) List()[number]->DeliverCue();
            // Asked again, because the listener may have taken the channel.
            if (number < ChannelCount() && List()[number]->IsFree()) return List()[number];
        }

        const int count = ChannelCount();
        if (count >= kMaxGrowth) return Dummy();
        Allocate(count + 1);
        if (ChannelCount() <= count) return Dummy();
    }
}

Channel* Channel::FindBusy(int channelNum) {
    if (channelNum < 0) return nullptr;

    // The dummy stands for a number past the list, and would address every channel.
    Channel* channel = FindByNumber(channelNum);
    return channel != _nullChannel && channel->IsPlaying() ? channel : nullptr;
}

bool Channel::Allocate(int count) {
    int given = 0;
    const bool completed = Kv::Guard(
        [&] {
            DebugUnnamed(kDetail, u"Channel::Allocate( channelCount = %d )", count);
            // Only a positive count reaches the mixer, for which -1 is a question. Otherwise
            // `given` stays 0, so a closed device empties the list. When shrinking, the mixer
            // halts the surplus channels while their objects still exist, and only then does
            // `Resize` delete them.
            if (count > 0 && Audio::IsOpen()) given = Mix_AllocateChannels(count);
            Resize(given);
        },
        [] { DebugUnnamed(0, u" WARNING: Exception in Allocate."); });
    return completed && given == count;
}

// Works at the back, so the surviving channels keep their index, number and pending cue; the cues
// of deleted ones are lost undelivered.
void Channel::Resize(int count) {
    std::vector<Channel*>& list = List();
    const AudioLock lock;
    while (ChannelCount() > count) {
        delete list.back();
        list.pop_back();
    }
    // With the room reserved, `push_back` cannot throw and lose the channel just created.
    list.reserve(count);
    while (ChannelCount() < count) list.push_back(new Channel(ChannelCount()));
}

void Channel::CheckSoundEndCues() {
    // By index, because a listener can grow the list.
    for (int number = 0; number < ChannelCount(); ++number) {
        Channel* channel = List()[number];
        if (!channel->_cue || !channel->IsFree()) continue;

        if (channel->_cueState >= 0) {
            DebugUnnamed(kDetail, u"Channel::CheckSoundEndCues() - Channel %d (0x%08x) cuing to state %d", number,
                         channel, channel->_cueState);
        } else {
            DebugUnnamed(kDetail, u"Channel::CheckSoundEndCues() - Channel %d (0x%08x) general cue", number, channel);
        }
        // The channel is not touched after this call, which may have deleted it. If the listener's
        // new sound fails to start on this same channel, its cue waits for the next frame's call.
        channel->DeliverCue();
    }
}

bool Channel::AllStopped() {
    DebugUnnamed(kDetail, u"Channel::AllStopped()");
    for (const Channel* channel : List()) {
        if (!channel->IsPlaying()) continue;

        DebugUnnamed(kDetail, u"   Channel %d is still playing or is paused", channel->_channelNum);
        return false;
    }
    DebugUnnamed(kDetail, u"   All stopped.");
    return true;
}

void Channel::StopChannel(int channelNum) {
    DebugUnnamed(kDetail, u"Channel::StopChannel( channelNum = %d )", channelNum);
    Channel* channel = FindBusy(channelNum);
    if (!channel) return;

    DebugUnnamed(kDetail, u"   Stopping channel %d", channelNum);
    channel->Stop();
}

void Channel::FadeOutChannel(int channelNum, int ms) {
    DebugUnnamed(kDetail, u"Channel::FadeOutChannel( channelNum = %d, time = %d )", channelNum, ms);
    Channel* channel = FindBusy(channelNum);
    // A stop drops the channel's cue, while a fade keeps it for delivery at the end, so the
    // listener hears nothing from a channel that was paused.
    if (!channel || channel->StopInsteadOfFading()) return;

    DebugUnnamed(kDetail, u"   Fading channel out %d", channelNum);
    channel->FadeOut(ms);
}

void Channel::FadeAll(int ms) {
    const auto fadeEach = [ms] {
        DebugUnnamed(kDetail, u"Channel::FadeAll( ms = %d )", ms);
        for (Channel* channel : List()) {
            if (!channel->IsPlaying() || channel->StopInsteadOfFading()) continue;

            DebugUnnamed(kDetail, u"   Fading out channel %d", channel->_channelNum);
            channel->FadeOut(ms);
        }
    };
    Kv::Guard(fadeEach, [] { DebugUnnamed(0, u" WARNING: Exception in FadeAll."); });
}

void Channel::StopAll() {
    if (Audio::IsOpen()) Mix_HaltChannel(kAny);
}

// Leaves the `_paused` flags alone: playing channels stay taken through `_playing`, and idle ones
// can still be handed out and start sounds.
void Channel::PauseAll() {
    if (Audio::IsOpen()) PauseMixer(kAny);
}

void Channel::ResumeAll() {
    if (Audio::IsOpen()) Mix_Resume(kAny);
}

int Channel::SetChannelVolume(int channelNum, int volume) {
    return Audio::IsOpen() ? Mix_Volume(channelNum, volume) : 0;
}

void Channel::HaltChannelsPlaying(const Mix_Chunk* chunk) {
    if (!Audio::IsOpen()) return;

    const AudioLock lock;
    // -1 asks for the count without changing it; the list itself belongs to the main thread. The
    // lock lasts from look-up to halt, so no channel can switch to another sound in between.
    const int count = Mix_AllocateChannels(-1);
    for (int number = 0; number < count; ++number) {
        if (Mix_GetChunk(number) == chunk) Mix_HaltChannel(number);
    }
}

void Channel::DetachCueListener(CueListener* listener) {
    DebugUnnamed(kDetail, u"Channel::DetachCueListener( cue = 0x%08x )", listener);
    for (Channel* channel : List()) {
        if (listener && channel->_cue != listener) continue;

        DebugUnnamed(kDetail, u"   Detaching cue listener from channel %d", channel->_channelNum);
        channel->_cue = nullptr;
    }
}

void Channel::DeleteGlobals() {
    Resize(0);
    const AudioLock lock;
    // Set to null under the lock, so that `OnFinished` ignores a sound that ends later. `List` and
    // `Dummy` create both anew when next asked.
    delete std::exchange(_channelList, nullptr);
    delete std::exchange(_nullChannel, nullptr);
}
