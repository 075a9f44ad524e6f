/*
 * Loads the sounds that a configuration file lists and registers them under their names.
 * `HandleSounds` hands every key of the section to `AddEntry`, which fills a map of names and a
 * list that owns the sounds; one `Register` at the end publishes the whole map. The `ConfigSounds`
 * object is held by the file's `_sounds`, and its destructor takes the names back before the
 * sounds are destroyed.
 */
#include <memory>
#include <vector>

#include "audio/Loaders.h"
#include "audio/Sound.h"
#include "foundation/Clock.h"
#include "foundation/ConfigFile.h"
#include "foundation/File.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"

namespace Kv {

/// The sounds of one configuration file, which stay registered for as long as this lives.
class ConfigSounds {
public:
    static constexpr char16_t kSection[] = u"sounds";

    ConfigSounds(const ConfigFile& config, bool pause) : _config(config), _pause(pause) {}
    ConfigSounds(const ConfigSounds&) = delete;
    ConfigSounds& operator=(const ConfigSounds&) = delete;
    ~ConfigSounds() {
        if (!_byName.empty()) Sound::UnRegisterSounds(_byName);
    }

    /// `text` is a file, optionally followed by a comma and a volume.
    void AddEntry(const std::u16string& key, const std::u16string& text, int baseVolume) {
        constexpr std::u16string_view kDeferred = u"DELAY_";
        constexpr std::u16string_view kGroup = u"GROUP_";

        const size_t comma = text.find(u',');
        // For "sounds/hit.ogg,64" the comma is at index 14, which gives "sounds/hit.ogg" and a
        // volume of 64. Without a comma, `substr(0, npos)` takes the whole text and the base
        // volume applies.
        const std::u16string file = text.substr(0, comma);
        const int volume = comma == std::u16string::npos ? baseVolume : ParseInt(text.substr(comma + 1));

        // A sound that fails to load later, as one loaded when first played does, says where it was named.
        const Kv::Origin origin = _config.Where(kSection, key);
        // Handled before the test for the file, because a group's text is a prefix such as
        // "sounds/step" and need not name a file itself.
        if (key.starts_with(kGroup)) return AddGroup(key.substr(kGroup.size()), file, volume, origin);
        if (!File::Exists(file)) {
            return _config.DebugErrorAlways(-1, u"Missing Sound file %s", Kv::MissedFile(file, file, origin));
        }

        const bool deferred = key.starts_with(kDeferred);
        Add(deferred ? key.substr(kDeferred.size()) : key, {file, origin}, volume, deferred);
    }

    void Register() const {
        if (!_byName.empty()) Sound::RegisterSounds(_byName);
    }

private:
    void AddGroup(const std::u16string& base, const std::u16string& prefix, int volume, const Kv::Origin& origin) {
        const size_t countBefore = _owned.size();
        for (int number = 1; number <= Sound::kMaxGroupMembers; ++number) {
            const std::u16string file = MemberFile(prefix, number);
            // A gap in the numbering is no error: with only step1.ogg and step3.ogg, the names
            // ending in 1 and 3 are added. Group members are always deferred.
            if (File::Exists(file)) Add(Format(u"%s%d", base, number), {file, origin}, volume, true);
        }
        if (_owned.size() == countBefore) {
            _config.DebugErrorAlways(-1, u"Missing 'Group' Sound file(s) %s",
                                     Kv::MissedFile(prefix, MemberFiles(prefix), origin));
        }
    }

    static std::u16string MemberFile(const std::u16string& prefix, int number) {
        return Format(u"%s%d.ogg", prefix, number);
    }

    /// "sounds/step1.ogg to step20.ogg".
    static std::u16string MemberFiles(const std::u16string& prefix) {
        const size_t folderEnd = prefix.find_last_of(u"/\\");
        const std::u16string leaf = folderEnd == std::u16string::npos ? prefix : prefix.substr(folderEnd + 1);
        return MemberFile(prefix, 1) + u" to " + MemberFile(leaf, Sound::kMaxGroupMembers);
    }

    void Add(const std::u16string& name, const Named& file, int volume, bool deferred) {
        Sound& sound = *_owned.emplace_back(LoadSound(file, deferred));
        // One that does not load now, as before the mixer is open, is tried again when it is played.
        if (sound.IsValid()) {
            sound.SetVolume(volume);
        } else {
            sound.SetMyVolume(volume);
        }
        // A later entry with the same name, as "boom" after "DELAY_boom", takes the name over; the
        // earlier sound stays owned but is not registered.
        _byName[name] = &sound;
        _config.DebugTrace(1, u"Prepared Sound: %s", name);

        if (_pause && sound.IsValid()) Clock::Sleep(1);
    }

    const ConfigFile& _config;
    const bool _pause;
    SoundMap _byName;
    // Pointers in `_byName` stay good while this grows, since only the `unique_ptr`s move.
    std::vector<std::unique_ptr<Sound>> _owned;
};

}  // namespace Kv

void ConfigFile::HandleSounds(bool pause) {
    const std::u16string section = Kv::ConfigSounds::kSection;
    const std::vector<std::u16string> keys = GetKeysInSection(section);
    if (keys.empty()) return;

    const int baseVolume = Kv::Section(*this, u"soundvolume").Int(u"base", MIX_MAX_VOLUME);
    // The file lets go of an earlier set here, ahead of `Register`, so that its unregistering does
    // not come after the new names are in place.
    _sounds = std::make_shared<Kv::ConfigSounds>(*this, pause);
    // The keys come from this same section, so each has a stored value to dereference.
    for (const std::u16string& key : keys)
        _sounds->AddEntry(key, std::u16string(*StoredValue(section, key)), baseVolume);
    _sounds->Register();
}
