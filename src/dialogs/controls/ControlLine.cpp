#include "dialogs/controls/ControlLine.h"

#include <string_view>

#include "dialogs/CastMemberDialog.h"
#include "foundation/Section.h"

namespace {

constexpr int kThickness = 1;

}  // namespace

/// The keys that `Load` reads, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"upperleft", u"lowerright", u"col"};

bool ControlLine::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    const KvPoint upperLeft = keys.PixelPoint(u"upperleft");
    const KvPoint extent = keys.PixelPoint(u"lowerright") - upperLeft + KvPoint(1, 1);
    rectangle.Set(upperLeft.x, upperLeft.y, extent.x, extent.y);
    keys.Read(u"col", color);
    return true;
}

void ControlLine::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.push_back(kKeys);
    Control::ListKeys(tables);
}

void ControlLine::AddTo(CastMemberDialog* dialog) {
    SetItem(dialog->AddLine(rectangle.x, rectangle.y, rectangle.w, rectangle.h, color, kThickness));
}
