#pragma once

#include <memory>
#include <vector>

#include "foundation/Weak.h"

class DialogItem;

namespace Kv {

/// The owner of a dialog's items, and of every pointer that the dialog keeps to them: an item that is destroyed
/// leaves the side lists and its roles with it.
class DialogItemList {
public:
    /// The items that play a part in the dialog. Any may be null.
    struct Roles {
        Weak<DialogItem> pressed;  ///< The button, clickable text or slider that the pointer holds down.
        Weak<DialogItem> focused;  ///< The text input that receives typing.
        Weak<DialogItem> okButton, cancelButton;
        Weak<DialogItem> enterKey, escKey;
        Weak<DialogItem> listBox, upArrow, downArrow, slider;
    };

    DialogItemList();
    ~DialogItemList();
    DialogItemList(const DialogItemList&) = delete;
    DialogItemList& operator=(const DialogItemList&) = delete;

    /// Each takes the item over, and returns it.
    DialogItem* Add(std::unique_ptr<DialogItem> item);
    DialogItem* AddButton(std::unique_ptr<DialogItem> item);
    /// The first input gets the focus.
    DialogItem* AddInput(std::unique_ptr<DialogItem> item);
    /// Keeps alive an item that is neither painted nor given input.
    DialogItem* AddUnlisted(std::unique_ptr<DialogItem> item);

    /// Destroys a listed item. False when it is not in the list.
    bool Destroy(DialogItem* item);
    void RemoveFromButtons(DialogItem* item);
    void Clear();

    /// In adding order. The vectors change with the list.
    const std::vector<DialogItem*>& All() const { return _listed; }
    const std::vector<DialogItem*>& Buttons() const { return _buttons; }
    const std::vector<DialogItem*>& Inputs() const { return _inputs; }
    auto begin() const { return _listed.begin(); }
    auto end() const { return _listed.end(); }
    /// The items, for a loop that calls out to code which may add or remove some.
    std::vector<Weak<DialogItem>> Snapshot() const;

    /// Gives the focus to the next input, or after the last one to the first.
    void FocusNextInput();

    Roles roles;

private:
    std::vector<std::unique_ptr<DialogItem>> _owned;
    std::vector<DialogItem*> _listed;
    std::vector<DialogItem*> _buttons;
    std::vector<DialogItem*> _inputs;
};

}  // namespace Kv
