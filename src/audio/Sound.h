#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <string>

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"

class CueListener;
class Sound;

/// Sounds by name. It owns none of them.
using SoundMap = std::map<std::u16string, Sound*>;

/// A sound effect, and the registry through which sounds are played by name.
///
/// Every configuration file with a [sounds] section registers its sounds for as long as it lives; of two with one
/// name, the first registered is played. The sounds named base1 to base20 form the group `base`.
///
/// Every way to play takes `loops` as the number of repeats (-1 for ever), and `listener`, `state` and `param` as the
/// end cue of `Channel`. It returns the channel's number; 0 also when there was nothing to start; and -1 while new
/// sounds are held back, when the file does not load, or when every channel is busy. Sounds are played on the main
/// thread; any thread may register and load them.
class KORVANE_API Sound : public Debug, public virtual Kv::Watchable {
public:
    /// The highest number in a group.
    static constexpr int kMaxGroupMembers = 20;

    /// With `deferLoad` the file is read when first played. One that does not load leaves an empty sound and is
    /// logged once, when it first fails.
    Sound(const char16_t* fileName, bool deferLoad);
    /// Halts the channels that play this sound.
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// The caller owns the result.
    static Sound* LoadSound(const std::u16string& file, bool deferLoad);

    /// Loads the file unless it is loaded. Throws `std::runtime_error` when it does not load.
    void Init();
    Mix_Chunk* GetChunk() const { return _chunk; }
    bool IsValid() const { return _chunk != nullptr; }
    const std::u16string& GetFileName() const { return _fileName; }

    /// The volume, 0 to 128, that the sound gets when it loads.
    void SetMyVolume(int volume) { _myVolume = volume; }
    /// Both throw `std::runtime_error` while the sound is not loaded.
    void SetVolume(int volume);
    int GetVolume() const;

    /// Plays at whatever volume the channel has. The cue is named after the file.
    int Play(int loops, CueListener* listener);

    /// Registers a copy of `map`. Unregister it before its sounds are deleted.
    static void RegisterSounds(const SoundMap& map);
    static void UnRegisterSounds(const SoundMap& map);
    /// Null when no registered map holds the name.
    static Sound* GetSound(const std::u16string& name);
    /// Whether a registered map holds a member of the group `base`.
    static bool HasGroup(const std::u16string& base);
    /// Load a registered sound, or the members of a group, ahead of their first use. They throw as `Init()` does.
    static void Init(const std::u16string& name);
    static void InitGroup(const std::u16string& base);

    /// Plays at the system volume, unless this name was started less than 10 ms ago.
    static int Play(const std::u16string& name, int loops, CueListener* listener, int state, int param);
    static int Play(const std::u16string& name, CueListener* listener = nullptr, int state = -1, int param = 1);
    /// Fades in to whatever volume the channel has.
    static int FadeIn(const std::u16string& name, int ms, int loops, CueListener* listener, int state, int param);
    static int FadeIn(const std::u16string& name, int ms, CueListener* listener = nullptr, int state = -1,
                      int param = 1);
    /// Plays a random member of a group at the system volume. The cue is named after the group.
    static int PlayOneOf(const std::u16string& base, int loops, CueListener* listener, int state, int param,
                         bool allowRepeat);
    static int PlayOneOf(const std::u16string& base, CueListener* listener = nullptr, int state = -1, int param = 1,
                         bool allowRepeat = false);
    /// Plays the next member of a group, or with `restart` the first. A group that was never played begins with its
    /// first member when `fromFirst` is set, else with a random one. The cue is named after the group.
    static int PlayInOrder(const std::u16string& base, int loops, CueListener* listener, int state, int param,
                           bool restart, bool fromFirst);
    static int PlayInOrder(const std::u16string& base, CueListener* listener = nullptr, int state = -1, int param = 1,
                           bool restart = false, bool fromFirst = true);
    /// The name of the member that `PlayInOrder` or `PlayOneOf` would pick, which counts as that pick; empty when the
    /// group has none. `fresh` is their `restart` or `allowRepeat`.
    static std::u16string GetOneOf(const std::u16string& base, bool inOrder, bool fresh, bool fromFirst);

    /// False when `name` was started less than 10 ms ago.
    static bool CheckSoundRecords(const std::u16string& name);
    static void AddSoundRecord(const std::u16string& name);
    static void ClearOldSoundRecords();
    static void DeleteAllSoundRecords();

    /// The volume, 0 to 128, that `Play` by name and `PlayOneOf` give their channel.
    static void SetSystemVolume(int volume) { _systemVolume = volume; }
    /// Gives a channel the system volume.
    static void ResetVolume(int channel);

    /// Pauses every channel. After `UsePreventNewSoundsFromPlaying(true)` it also holds new sounds back until `Resume`.
    static void Pause();
    static void Resume();
    static void UsePreventNewSoundsFromPlaying(bool use) { _usePreventNewSounds = use; }
    static bool PreventNewSoundsFromPlaying() { return _preventNewSounds; }

    /// Forgets where each group stands.
    static void DeleteGlobals();

private:
    friend class Kv::Loader<Sound>;

    /// A file that does not load is logged with `namedAt`, where a configuration named it.
    KORVANE_INTERNAL Sound(const char16_t* fileName, bool deferLoad, Kv::Origin namedAt);

    bool Load();
    void ReportMiss();
    Mix_Chunk* LoadedChunk() const;

    std::atomic<Mix_Chunk*> _chunk = nullptr;
    std::u16string _fileName;
    std::atomic<int> _myVolume = MIX_MAX_VOLUME;
    Kv::Origin _namedAt;  ///< Where a configuration named the file, for the log.
    std::atomic<bool> _missReported = false;

    static std::atomic<int> _systemVolume;
    static std::atomic<bool> _usePreventNewSounds;
    static std::atomic<bool> _preventNewSounds;
};
