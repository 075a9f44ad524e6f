#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/FontKeys.h"

namespace Kv {

bool Section::ReadFont(Weak<Font>& font) const {
    Font* found = Config().GetFont(Name());
    if (!found) return false;
    ConfigFile::SafeFontDelete(font);
    font = found;
    return true;
}

bool Section::ReadFont(Weak<Font>& font, Origin& noneFrom) const {
    const bool found = ReadFont(font);
    // Told from what the keys hold, not what they read as, which might draw a range again.
    if (font) {
        noneFrom = {};
    } else {
        // A name that no registered font has, or else no file.
        noneFrom = PlaceOf(HoldsText(kRegisteredFontKey) ? kRegisteredFontKey : kFontFileKey);
    }
    return found;
}

}  // namespace Kv
