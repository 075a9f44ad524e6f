#include "dialogs/controls/ControlRadioSet.h"

#include <algorithm>
#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "foundation/Format.h"
#include "foundation/Section.h"
#include "graphics/Font.h"

namespace {

constexpr char16_t kEndOfTexts[] = u"_end_";

}  // namespace

bool ControlRadioSet::Load(ConfigFile* cfg, const std::u16string& section) {
    ReturnToTop();

    const Kv::Section keys(*cfg, section);
    texts.clear();
    for (int number = 1;; ++number) {
        std::u16string label = keys.Text(Kv::Format(u"text%d", number), kEndOfTexts);
        if (label == kEndOfTexts) break;
        texts.push_back(std::move(label));
    }
    keys.Read(u"setsubid", selectedSubId);
    return ControlRadio::Load(cfg, section);
}

void ControlRadioSet::AddTo(CastMemberDialog* dialog) {
    ReturnToTop();
    items.clear();
    item = nullptr;

    const Kv::Weak<CastMemberDialog> alive = dialog;  // The first radio reports as it is added.
    const int top = position.y;
    const int lineHeight = font ? font->GetH() : 0;
    for (int i = 0; i < std::ssize(texts); ++i) {
        AddRadio(dialog, texts[i], Kv::WrappingAdd(subId, i), i == 0, immediate);
        if (!alive) return;
        if (item) items.push_back(item);
        if (position.y != kNoPosition) position.y += lineHeight;
    }
    _lastColumn = Column{top, position.y};
    dialog->UpdateRadioButton(id, selectedSubId, true);
}

/// Undoes the descent of the last `AddTo`, unless the set has been given another place since.
void ControlRadioSet::ReturnToTop() {
    if (_lastColumn && position.y == _lastColumn->bottom) position.y = _lastColumn->top;
    _lastColumn.reset();
}

int ControlRadioSet::GetW() const {
    int widest = 0;
    for (const std::u16string& label : texts) widest = std::max(widest, Measure(label).w);
    return BoxSize().w + indent + widest;
}

int ControlRadioSet::GetH() const {
    const int count = static_cast<int>(texts.size());
    return count == 0 ? 0 : count * ControlRadio::GetH() + (count - 1) * rowSpacing;
}

void ControlRadioSet::Move(int x, int y) {
    for (DialogItem* radio : items) {
        if (!radio) continue;
        radio->Move(x, y);
        y += radio->GetFrameHeight() + rowSpacing;
    }
}
