#include "dialogs/DialogItemList.h"

#include <algorithm>
#include <utility>

#include "dialogs/DialogItem.h"

namespace Kv {

DialogItemList::DialogItemList() = default;

DialogItemList::~DialogItemList() {
    Clear();
}

DialogItem* DialogItemList::AddUnlisted(std::unique_ptr<DialogItem> item) {
    return _owned.emplace_back(std::move(item)).get();
}

DialogItem* DialogItemList::Add(std::unique_ptr<DialogItem> item) {
    return _listed.emplace_back(AddUnlisted(std::move(item)));
}

DialogItem* DialogItemList::AddButton(std::unique_ptr<DialogItem> item) {
    return _buttons.emplace_back(Add(std::move(item)));
}

DialogItem* DialogItemList::AddInput(std::unique_ptr<DialogItem> item) {
    DialogItem* input = _inputs.emplace_back(Add(std::move(item)));
    if (!roles.focused) roles.focused = input;
    return input;
}

bool DialogItemList::Destroy(DialogItem* item) {
    if (std::erase(_listed, item) == 0) return false;
    std::erase(_buttons, item);
    std::erase(_inputs, item);

    // An item's destructor calls out, so it runs when the lists are in order again.
    const auto owner = std::ranges::find(_owned, item, &std::unique_ptr<DialogItem>::get);
    const std::unique_ptr<DialogItem> doomed = std::move(*owner);
    _owned.erase(owner);
    return true;
}

void DialogItemList::RemoveFromButtons(DialogItem* item) {
    std::erase(_buttons, item);
}

void DialogItemList::Clear() {
    roles = {};
    _listed.clear();
    _buttons.clear();
    _inputs.clear();
    std::exchange(_owned, {}).clear();
}

std::vector<Weak<DialogItem>> DialogItemList::Snapshot() const {
    return {_listed.begin(), _listed.end()};
}

void DialogItemList::FocusNextInput() {
    if (_inputs.empty()) return;

    auto next = std::ranges::find(_inputs, roles.focused.Get());
    if (next != _inputs.end()) ++next;
    roles.focused = next != _inputs.end() ? *next : _inputs.front();
}

}  // namespace Kv
