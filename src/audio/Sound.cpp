/*
 * Loads sound effects and starts them on mixer channels. The ways to play run inside `TryToPlay`,
 * which turns held-back sounds and failed loads into -1, and start through `StartOnFreeChannel`,
 * which loads the sound before it asks for a channel. Names and groups are resolved first through
 * the registry. A file is read by `Load`, which may run on several threads at once and keeps the
 * first chunk stored; its failure is logged once by `ReportMiss`.
 */
#include "audio/Sound.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "audio/Audio.h"
#include "audio/Channel.h"
#include "audio/Loaders.h"
#include "audio/SoundNames.h"
#include "foundation/CueListener.h"
#include "foundation/FileIo.h"
#include "foundation/Misses.h"

namespace {

constexpr int kNothingStarted = 0;
constexpr int kRefused = -1;
constexpr int kNoTimeLimit = -1;
constexpr char kNotLoaded[] = "sound not loaded";

/// How one of the ways to play treats the channel that it gets.
enum class ChannelUse {
    AtSystemVolume,  ///< Sets its volume, and starts nothing on the dummy.
    AsItIs,
};

/// Holds copies and weak references, because finding a channel can deliver a cue, whose listener may delete anything.
struct PlayRequest {
    ChannelUse use;
    int loops;
    Kv::Weak<CueListener> listener;
    std::u16string cueName;
    int state;
    int param;
    // Unset means a plain start. Any value, even 0, goes through `Channel::FadeIn`.
    std::optional<int> fadeMs = std::nullopt;
};

// Returns the channel's number, 0 when the sound is null or was deleted on the way, and -1 when no
// channel is to be had. A failed load leaves as an exception, which `TryToPlay` turns into -1.
int StartOnFreeChannel(const Kv::Weak<Sound>& sound, const PlayRequest& request) {
    if (!sound) return kNothingStarted;

    // Comes before the search for a channel, so that a file that does not load throws while no
    // channel has been touched.
    sound->Init();
    Channel* channel = Channel::GetChannel(Channel::kAny);
    if (!channel) return kRefused;
    // A listener that ran during `GetChannel` may have deleted the sound, so the test above no
    // longer holds.
    if (!sound) return kNothingStarted;

    const int number = channel->GetChannelNum();
    if (request.use == ChannelUse::AtSystemVolume) {
        // The dummy carries the number `kAny`, which stands for no particular channel and so must
        // not reach `ResetVolume`.
        if (number == Channel::kAny) return number;
        // Set before the start, so that the sound does not begin at the volume its channel had
        // before.
        Sound::ResetVolume(number);
    }
    if (request.fadeMs) {
        channel->FadeIn(sound, *request.fadeMs, request.loops, kNoTimeLimit, request.listener, request.cueName,
                        request.state, request.param);
    } else {
        channel->Play(sound, request.loops, kNoTimeLimit, request.listener, request.cueName, request.state,
                      request.param);
    }
    return number;
}

/// Runs `play` unless new sounds are held back. A sound that does not load throws, which ends here.
template <typename Play>
int TryToPlay(Play play) {
    // Keeps this value when `play` throws, because the assignment in the lambda is then never
    // reached.
    int result = kRefused;
    if (!Sound::PreventNewSoundsFromPlaying()) Kv::Guard([&] { result = play(); }, [] {});
    return result;
}

// Picks a name, then looks up its sound. The two steps lock the registry separately, so a map
// unregistered in between gives null, and `StartOnFreeChannel` then starts nothing.
Sound* PickMember(const std::u16string& base, bool inOrder, bool fresh, bool fromFirst) {
    const std::u16string name = Sound::GetOneOf(base, inOrder, fresh, fromFirst);
    if (name.empty()) Kv::ReportUnknownSoundPlayed(base);
    return name.empty() ? nullptr : Sound::GetSound(name);
}

}  // namespace

std::atomic<int> Sound::_systemVolume = MIX_MAX_VOLUME;
std::atomic<bool> Sound::_usePreventNewSounds = false;
std::atomic<bool> Sound::_preventNewSounds = false;

Sound::Sound(const char16_t* fileName, bool deferLoad) : Sound(fileName, deferLoad, Kv::Origin{}) {}

// A null `fileName` becomes an empty one. A failed load does not throw here: the object stays
// without a chunk, and a later `Init` tries again.
Sound::Sound(const char16_t* fileName, bool deferLoad, Kv::Origin namedAt)
    : _fileName(fileName ? fileName : u""), _namedAt(std::move(namedAt)) {
    SetName(u"Sound: " + _fileName);
    if (!deferLoad && !Load()) ReportMiss();
}

Sound::~Sound() {
    // Drops the records of all names, not just this sound's, so a name started less than 10 ms ago
    // may be started again at once.
    DeleteAllSoundRecords();
    if (!_chunk) return;

    // Freeing alone would silence them without the finished callback, and they would count as busy for ever.
    Channel::HaltChannelsPlaying(_chunk);
    Mix_FreeChunk(_chunk);
}

Sound* Sound::LoadSound(const std::u16string& file, bool deferLoad) {
    return new Sound(file.c_str(), deferLoad);
}

namespace Kv {

template <>
class Loader<Sound> {
public:
    static std::unique_ptr<Sound> Load(const Named& file, bool deferLoad) {
        // `std::make_unique` could not reach the private constructor, which is open to this class
        // as a friend.
        return std::unique_ptr<Sound>(new Sound(file.text.c_str(), deferLoad, file.origin));
    }
};

std::unique_ptr<Sound> LoadSound(const Named& file, bool deferLoad) {
    return Loader<Sound>::Load(file, deferLoad);
}

}  // namespace Kv

// Returns whether the sound has a chunk afterwards. No lock is taken: two threads may both read
// the file, and the exchange below decides whose chunk stays.
bool Sound::Load() {
    if (_chunk) return true;

    // `Mix_GetError` reads SDL's error text, so without this `ReportMiss` could log the reason of
    // an older failure.
    SDL_ClearError();
    const Kv::Platform::Stream file = Kv::OpenFile(_fileName, Kv::Platform::Access::Read);
    // The `false` leaves closing the file to `file`, while the `true` makes the mixer free the SDL
    // wrapper, also when loading fails.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(SDL_RWFromFP(file.get(), false), true) : nullptr;
    if (!chunk) return false;

    // Done before the chunk is published, so that no other thread can play it at the mixer's
    // default volume. After `SetMyVolume(64)`, a deferred load starts at 64.
    Mix_VolumeChunk(chunk, _myVolume);
    // A loading thread may have been quicker.
    Mix_Chunk* none = nullptr;
    // The chunk that lost is still private to this thread and can be freed. The sound is loaded
    // either way, so the result is true.
    if (!_chunk.compare_exchange_strong(none, chunk)) Mix_FreeChunk(chunk);
    return true;
}

// Each play tries again, and would repeat the line. Called on the thread whose load just failed, before anything else
// calls the mixer, so that its error says why.
void Sound::ReportMiss() {
    // The exchange is atomic, so of several threads that fail together just one logs.
    if (_missReported.exchange(true)) return;
    // Without a mixer no sound is read, whatever its file holds.
    const Kv::Attempt tried{_fileName, Audio::IsOpen() ? u"a sound" : u"", Mix_GetError()};
    DebugErrorAlways(-1, u"sound not loaded: %s", Kv::FailedFile(_fileName, tried, _namedAt));
}

Mix_Chunk* Sound::LoadedChunk() const {
    if (!_chunk) throw std::runtime_error(kNotLoaded);
    return _chunk;
}

void Sound::Init() {
    if (Load()) return;

    ReportMiss();
    throw std::runtime_error(kNotLoaded);
}

void Sound::SetVolume(int volume) {
    // Stored before the check, so that when `LoadedChunk` throws, a later load still applies this
    // volume.
    _myVolume = volume;
    Mix_VolumeChunk(LoadedChunk(), volume);
}

int Sound::GetVolume() const {
    // -1 asks the mixer for the chunk's volume without changing it.
    return Mix_VolumeChunk(LoadedChunk(), -1);
}

// Neither reads nor adds repeat records, so the 10 ms guard does not apply to it.
int Sound::Play(int loops, CueListener* listener) {
    return TryToPlay([&] { return StartOnFreeChannel(this, {ChannelUse::AsItIs, loops, listener, _fileName, -1, 1}); });
}

int Sound::Play(const std::u16string& name, int loops, CueListener* listener, int state, int param) {
    return TryToPlay([&] {
        // A name held back by the repeat guard gives 0, as an unknown one does, and not -1.
        if (!CheckSoundRecords(name)) return kNothingStarted;

        Sound* sound = GetSound(name);
        if (!sound) {
            DebugUnnamed(2, u"Sound not found - %s", name);
            Kv::ReportUnknownSoundPlayed(name);
            return kNothingStarted;
        }
        const PlayRequest request{ChannelUse::AtSystemVolume, loops, listener, name, state, param};
        const int number = StartOnFreeChannel(sound, request);
        // Takes the name from the request, because a listener may have deleted the string behind
        // `name`. The record is added even when no channel was free, but not when loading threw.
        AddSoundRecord(request.cueName);
        return number;
    });
}

int Sound::Play(const std::u16string& name, CueListener* listener, int state, int param) {
    return Play(name, 0, listener, state, param);
}

// An unknown name is reported and gives 0, because the null sound makes `StartOnFreeChannel` start
// nothing. The repeat guard is not asked.
int Sound::FadeIn(const std::u16string& name, int ms, int loops, CueListener* listener, int state, int param) {
    return TryToPlay([&] {
        Sound* sound = GetSound(name);
        if (!sound) Kv::ReportUnknownSoundPlayed(name);
        return StartOnFreeChannel(sound, {ChannelUse::AsItIs, loops, listener, name, state, param, ms});
    });
}

int Sound::FadeIn(const std::u16string& name, int ms, CueListener* listener, int state, int param) {
    return FadeIn(name, ms, 0, listener, state, param);
}

int Sound::PlayOneOf(const std::u16string& base, int loops, CueListener* listener, int state, int param,
                     bool allowRepeat) {
    return TryToPlay([&] {
        // The last argument has no effect on a random pick.
        return StartOnFreeChannel(PickMember(base, false, allowRepeat, true),
                                  {ChannelUse::AtSystemVolume, loops, listener, base, state, param});
    });
}

int Sound::PlayOneOf(const std::u16string& base, CueListener* listener, int state, int param, bool allowRepeat) {
    return PlayOneOf(base, 0, listener, state, param, allowRepeat);
}

int Sound::PlayInOrder(const std::u16string& base, int loops, CueListener* listener, int state, int param, bool restart,
                       bool fromFirst) {
    // The member is picked inside the guarded call, so a play refused while new sounds are held
    // back does not advance the group. One that fails for want of a channel does.
    return TryToPlay([&] {
        return StartOnFreeChannel(PickMember(base, true, restart, fromFirst),
                                  {ChannelUse::AsItIs, loops, listener, base, state, param});
    });
}

int Sound::PlayInOrder(const std::u16string& base, CueListener* listener, int state, int param, bool restart,
                       bool fromFirst) {
    return PlayInOrder(base, 0, listener, state, param, restart, fromFirst);
}

void Sound::ResetVolume(int channel) {
    Channel::SetChannelVolume(channel, _systemVolume);
}

void Sound::Pause() {
    // Switching the use off during a pause does not lift a hold already set. `Resume` clears it
    // whatever the switch says.
    if (_usePreventNewSounds) _preventNewSounds = true;
    Channel::PauseAll();
}

void Sound::Resume() {
    _preventNewSounds = false;
    Channel::ResumeAll();
}
