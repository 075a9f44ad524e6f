/*
 * Reports sound names that no registered map holds. The checks made for an object return before
 * any lookup while its debug-var flag is off, then ask the registry of `Sound`, and report sounds
 * and groups alike under one kind.
 */
#include "audio/SoundNames.h"

#include "audio/Sound.h"
#include "foundation/Debug.h"
#include "foundation/Section.h"

namespace Kv {
namespace {

constexpr char16_t kKind[] = u"sound name";

}  // namespace

void ReportUnknownSound(const Debug& by, const std::u16string& name, const Origin& origin) {
    if (!by.GetDebugVarFlag() || name.empty() || Sound::GetSound(name)) return;
    ReportUnknown(by, kKind, name, origin);
}

void ReportUnknownSound(const Debug& by, const Section& section, const std::u16string& key, std::u16string_view none) {
    if (!by.GetDebugVarFlag()) return;

    const Named sound = section.Name(key);
    // With a `none` that is not empty, an empty value passes this test and is dropped by the
    // overload it calls.
    if (sound.text != none) ReportUnknownSound(by, sound.text, sound.origin);
}

void ReportUnknownSoundGroup(const Debug& by, const std::u16string& base, const Origin& origin) {
    if (!by.GetDebugVarFlag() || base.empty() || Sound::HasGroup(base)) return;
    ReportUnknown(by, kKind, base, origin);
}

void ReportUnknownSoundPlayed(const std::u16string& name) {
    if (!name.empty()) ReportUnknownName(Debug::IsDebugVarUsed(), kKind, name);
}

void PlayIfRegistered(const std::u16string& name) {
    if (Sound::GetSound(name)) Sound::Play(name);
}

}  // namespace Kv
