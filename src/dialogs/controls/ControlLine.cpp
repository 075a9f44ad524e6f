/*
 * Draws a line as a filled rectangle, worked out from two corners when the section is loaded.
 */
#include "dialogs/controls/ControlLine.h"

#include "dialogs/CastMemberDialog.h"
#include "foundation/Section.h"

namespace {

constexpr int kThickness = 1;

}  // namespace

bool ControlLine::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    const KvPoint upperLeft = keys.PixelPoint(u"upperleft");
    // Both corners belong to the line, hence the added 1: from (10, 20) to (109, 20) is 100 wide
    // and 1 high.
    const KvPoint extent = keys.PixelPoint(u"lowerright") - upperLeft + KvPoint(1, 1);
    rectangle.Set(upperLeft.x, upperLeft.y, extent.x, extent.y);
    keys.Read(u"col", color);
    return true;
}

void ControlLine::AddTo(CastMemberDialog* dialog) {
    SetItem(dialog->AddLine(rectangle.x, rectangle.y, rectangle.w, rectangle.h, color, kThickness));
}
