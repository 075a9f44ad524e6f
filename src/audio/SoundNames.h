#pragma once

#include <string>
#include <string_view>

#include "foundation/Misses.h"

class Debug;

/// What the log says of a sound name that a configuration gives and that no registered file holds.
namespace Kv {

/// While `by`'s debug-var flag is on, reports once a sound that no registered map holds: "Unknown sound name
/// "AU_CLIK" in cfg/fish.cfg, section [State1], key "SoundPlay"". An empty name asks for no sound. Ask when the
/// sound is to be played, not while a configuration is read: a file registers its sounds at the end of its reading.
void ReportUnknownSound(const Debug& by, const std::u16string& name, const Origin& origin);

/// The same for the sound that `key` of `section` names. An empty value, or one equal to `none`, names no sound.
void ReportUnknownSound(const Debug& by, const Section& section, const std::u16string& key,
                        std::u16string_view none = {});

/// The same for the base name of a group, which is known when a registered map holds any of its members.
void ReportUnknownSoundGroup(const Debug& by, const std::u16string& base, const Origin& origin);

/// For a sound or group that is played by a name that no registered map holds: while the debug-var flag of objects
/// made now is on, logs "Unknown sound name "POP"" once in a run, unless a reader has named it already.
void ReportUnknownSoundPlayed(const std::u16string& name);

/// Plays one of the library's own sounds, which a game registers only if it wants them: an unknown name is no mistake.
void PlayIfRegistered(const std::u16string& name);

}  // namespace Kv
