#include "audio/SoundNames.h"

#include "audio/Sound.h"
#include "foundation/ConfigFile.h"

namespace Kv {
namespace {

constexpr char16_t kKind[] = u"sound name";

}  // namespace

void ReportUnknownSound(const Debug& by, const std::u16string& name, const Origin& origin) {
    if (!by.GetDebugVarFlag() || name.empty() || Sound::GetSound(name)) return;
    ReportUnknown(by, kKind, name, origin);
}

void ReportUnknownSound(const Debug& by, const ConfigFile& config, const std::u16string& section,
                        const std::u16string& key, std::u16string_view none) {
    if (!by.GetDebugVarFlag()) return;

    const std::u16string name = config.Value(section, key, u"").Text();
    if (name != none) ReportUnknownSound(by, name, config.Where(section, key));
}

void ReportUnknownSoundGroup(const Debug& by, const std::u16string& base, const Origin& origin) {
    if (!by.GetDebugVarFlag() || base.empty() || Sound::HasGroup(base)) return;
    ReportUnknown(by, kKind, base, origin);
}

}  // namespace Kv
