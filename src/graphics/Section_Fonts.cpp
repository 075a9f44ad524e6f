#include "foundation/Section.h"
#include "graphics/Font.h"

namespace Kv {

bool Section::ReadFont(Weak<Font>& font) const {
    Font* found = Config().GetFont(Name());
    if (!found) return false;
    ConfigFile::SafeFontDelete(font);
    font = found;
    return true;
}

}  // namespace Kv
