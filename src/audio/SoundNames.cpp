#include "audio/SoundNames.h"

#include "audio/Sound.h"

namespace Kv {
namespace {

constexpr char16_t kKind[] = u"sound name";

}  // namespace

void ReportUnknownSound(const Debug& by, const std::u16string& name, const Origin& origin) {
    if (!by.GetDebugVarFlag() || name.empty() || Sound::GetSound(name)) return;
    ReportUnknown(by, kKind, name, origin);
}

void ReportUnknownSoundGroup(const Debug& by, const std::u16string& base, const Origin& origin) {
    if (!by.GetDebugVarFlag() || base.empty() || Sound::HasGroup(base)) return;
    ReportUnknown(by, kKind, base, origin);
}

}  // namespace Kv
