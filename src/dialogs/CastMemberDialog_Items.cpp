/*
 * Builds the dialog's items, hands them to the item list, and later finds, changes and removes
 * them. An Add function creates a `DialogItem` in a `unique_ptr`, gives it text, images or state,
 * and moves it into `_items`; the pointer that comes back is only for use, and null means that the
 * item was refused and is already gone. Overloads that take file names load the images, go through
 * the overload that takes pointers, and then pass the images to the item. Items with a special
 * job, such as the list box or the Enter key's button, are reached through `_items->roles`.
 */
#include <algorithm>
#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

namespace {

namespace Type = Kv::ItemType;

constexpr int kNoId = -1;
constexpr int kUnjustified = 0;
constexpr int kLeft = 1;
constexpr int kStateFrames = 4;
constexpr int kIconFrames = 3;
constexpr int kIconPosition = 10;
constexpr int kSliderTop = 100;

std::unique_ptr<DialogItem> NewSheetItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id,
                                         int frames, bool immediate = false, int rows = 1) {
    return std::make_unique<DialogItem>(dialog, type, x, y, id, frames, immediate, rows);
}

// Passes a height of 0 and centres the item vertically; text boxes, which need a height and their
// own vertical justification, call the constructor directly.
std::unique_ptr<DialogItem> NewLineItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id,
                                        int justify, int width) {
    return std::make_unique<DialogItem>(dialog, type, x, y, id, justify, width, false, 0,
                                        Kv::VerticalJustification::Center);
}

// `ValidateText` refuses empty text, so an empty string becomes one space here and the item is
// still created.
std::u16string OrBlank(const std::u16string& text) {
    return text.empty() ? u" " : text;
}

std::unique_ptr<Image> LoadImage(const std::u16string& file) {
    // The cast gives the null a pointer type; a bare `nullptr` would be forwarded as
    // `std::nullptr_t`.
    return std::make_unique<Image>(file, static_cast<SDL_PixelFormat*>(nullptr));
}

/// Hands the images that `item` shows over to it. When it was refused, they die here.
template <typename... Images>
DialogItem* GiveImages(DialogItem* item, Images&... images) {
    // Returning before the releases leaves the caller's `unique_ptr`s full, and they delete the
    // images when the caller ends.
    if (!item) return nullptr;

    // The item is told to destroy its images before the `unique_ptr`s let go of them. Without the
    // flag, nobody would own them after the releases.
    item->SetMustDestroyImage(true);
    (static_cast<void>(images.release()), ...);
    return item;
}

// Searches in list order, so of several matches the first one wins. Returns null when nothing
// matches.
template <typename Test>
DialogItem* FirstItem(const Kv::DialogItemList& items, Test test) {
    const auto found = std::ranges::find_if(items, [&](DialogItem* item) { return test(*item); });
    return found != items.end() ? *found : nullptr;
}

}  // namespace

// Texts

bool CastMemberDialog::ValidateText(DialogItem* item) {
    // Needs a font as well as text. The null test comes first, so callers may pass a null item.
    return item && item->GetFont() && !item->GetText().empty();
}

// Callers must set the text properties first, because the check reads them from the item. A
// refused item is deleted when the parameter goes out of scope.
DialogItem* CastMemberDialog::AddIfValid(std::unique_ptr<DialogItem> item) {
    return ValidateText(item.get()) ? _items->Add(std::move(item)) : nullptr;
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font,
                                      int justify, int width) {
    auto item = NewLineItem(this, Type::Text, x, y, id, justify, width);
    // Because of `OrBlank`, an empty text is accepted here; a null font still makes `AddIfValid`
    // refuse the item.
    item->SetTextProperties(OrBlank(text), font, color, _textShadowDepth);
    return AddIfValid(std::move(item));
}

// The short overloads give their items the ID 0, so `GetItemByID(0)` finds just the first item
// that has it.
DialogItem* CastMemberDialog::AddText(const std::u16string& text, int y, int justify, int width) {
    return AddText(text, -1, y, 0, _textColor, _textFont, justify, width);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int y) {
    return AddText(text, -1, y, 0, _textColor, _textFont, kLeft, 0);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int justify, int width) {
    return AddText(text, x, y, 0, _textColor, _textFont, justify, width);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y) {
    return AddText(text, x, y, 0, _textColor, _textFont, kLeft, 0);
}

DialogItem* CastMemberDialog::AddText(const std::u16string& text, int x, int y, int id, const Color& color,
                                      Font* font) {
    return AddText(text, x, y, id, color, font, kUnjustified, 0);
}

DialogItem* CastMemberDialog::AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                               int justify, int width, int id) {
    auto item = NewLineItem(this, Type::ClickableText, x, y, id, justify, width);
    // The font belongs to the caller and may serve other items too. It is underlined only while
    // this item takes its text, and then gets back the style it had.
    const int style = font ? font->GetStyle() : Font::Plain;
    if (font) font->SetStyle(Font::Underline);
    item->SetTextProperties(OrBlank(text), font, color, _textShadowDepth);
    if (font) font->SetStyle(style);
    return AddIfValid(std::move(item));
}

DialogItem* CastMemberDialog::AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                               int id) {
    return AddClickableText(text, x, y, color, font, kUnjustified, 0, id);
}

DialogItem* CastMemberDialog::AddTextBox(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int justify, const Dimension& size, int verticalJustify, int id) {
    // Unlike `AddText`, an empty text gives no item at all instead of a blank one.
    if (text.empty()) return nullptr;

    auto item =
        std::make_unique<DialogItem>(this, Type::TextBox, x, y, id, justify, size.w, false, size.h, verticalJustify);
    item->SetTextProperties(text, font, color, _textShadowDepth);
    return AddIfValid(std::move(item));
}

// Check boxes and radio buttons

DialogItem* CastMemberDialog::AddCheckable(std::unique_ptr<DialogItem> item, Image* image) {
    // A check box or radio button without an image is refused, and `item` is deleted on return.
    // The image is set only after the list has taken the item, so a refused one never refers to
    // it.
    if (!image) return nullptr;

    SetTransparency(image);
    DialogItem* added = AddIfValid(std::move(item));
    if (added) added->SetImage(image);
    return added;
}

// The dialog's own `_checkBoxImage` takes precedence, and `image` is used only when there is none.
// The label does not go through `OrBlank`, so an empty one, like a null font, makes the result
// null.
DialogItem* CastMemberDialog::AddCheckBox(const std::u16string& text, int x, int y, int id, bool on, int textOffset,
                                          const Color& color, Font* font, bool immediate, Image* image, int textRaise) {
    auto item = NewSheetItem(this, Type::CheckBox, x, y, id, kStateFrames, immediate);
    item->SetTextProperties(text, font, color, _textShadowDepth);
    item->SetState(on);
    // Shown and committed state start out equal, so a cancel brings back the state the box was
    // created with.
    item->SetCommittedState(on);
    item->SetIndent(textOffset);
    item->SetLabelYOffset(textRaise);
    return AddCheckable(std::move(item), _checkBoxImage ? _checkBoxImage.Get() : image);
}

DialogItem* CastMemberDialog::AddCheckBox(const std::u16string& text, int x, int y, int id, bool on, int textOffset,
                                          bool immediate, Image* image) {
    return AddCheckBox(text, x, y, id, on, textOffset, _textColor, _textFont, immediate, image, 0);
}

DialogItem* CastMemberDialog::AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                             const Color& color, Font* font, bool immediate, Image* image) {
    auto item = NewSheetItem(this, Type::RadioButton, x, y, id, kStateFrames, immediate);
    item->SetSubID(subId);
    item->SetTextProperties(text, font, color, _textShadowDepth);

    // Held weakly because `SetItem` below may run code that deletes the item; the caller then gets
    // null instead of a dangling pointer.
    const Kv::Weak<DialogItem> added = AddCheckable(std::move(item), _radioImage ? _radioImage.Get() : image);
    // The selection is made only once the button is in the list, because `Set` receives the whole
    // list along with the item. A direct `SetState` would not let it deal with the other buttons
    // of the group.
    if (added && selected) SetItem(*added, true, DialogItem::kFromCode, DialogItem::kFromCode);
    return added;
}

// Passes no image, so this overload returns null unless the dialog has a `_radioImage`.
DialogItem* CastMemberDialog::AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                             bool immediate) {
    return AddRadioButton(text, x, y, id, subId, selected, _textColor, _textFont, immediate, nullptr);
}

// Lines and pictures

DialogItem* CastMemberDialog::AddLine(int x, int y, int w, int h, const Color& color, int /*thickness*/) {
    // Lines get the ID -1 and go straight to the list: they have neither text nor font and would
    // fail `ValidateText`.
    auto item = NewLineItem(this, Type::Line, x, y, kNoId, kUnjustified, 0);
    item->SetLine(w, h, color);
    Repaint();
    return _items->Add(std::move(item));
}

DialogItem* CastMemberDialog::AddLine(int x, int y, int w, int h) {
    return AddLine(x, y, w, h, Color::White(), -1);
}

// The image stays the caller's property and must outlive the item, since nothing here tells the
// item to destroy it. The overload that takes a file name does so through `GiveImages`.
DialogItem* CastMemberDialog::AddImage(Image* image, int x, int y, int frames, int frame, bool transparent, int id,
                                       int rows, int row) {
    if (!image) return nullptr;

    auto item = NewSheetItem(this, Type::Image, x, y, id, frames, false, rows);
    item->SetImage(image);
    // A sheet with one frame has nothing to choose, so `frame` and `row` are ignored for it.
    if (frames > 1) item->SetFrame(frame, row);
    if (transparent) SetTransparency(image);
    Repaint();
    return _items->Add(std::move(item));
}

DialogItem* CastMemberDialog::AddImage(const std::u16string& file, int x, int y, int frames, int frame,
                                       bool /*transparent*/, int id, int rows, int row) {
    auto image = LoadImage(file);
    return GiveImages(AddImage(image.get(), x, y, frames, frame, true, id, rows, row), image);
}

DialogItem* CastMemberDialog::AddIcon(int number) {
    // Icon numbers start at 1 and frames at 0: number 1 shows frame 0 and number 3 shows frame 2.
    // Zero and negative numbers mean no icon.
    if (number < 1) return nullptr;

    auto item = NewSheetItem(this, Type::Icon, kIconPosition, kIconPosition, kNoId, kIconFrames);
    item->SetImage(_iconImage);
    item->SetFrame(number - 1, 0);
    return _items->Add(std::move(item));
}

// Buttons

DialogItem* CastMemberDialog::DoAddButton(DialogItem* item, Image* image, int exitCode, int frames) {
    // Takes ownership of the raw pointer at once, so the item is deleted when the image is null.
    // Callers pass a released pointer and must not touch it afterwards.
    std::unique_ptr<DialogItem> button(item);
    if (!button || !image) return nullptr;

    button->SetFrameCount(frames);
    button->SetImage(image);
    button->SetExit(exitCode);
    Repaint();
    // `AddButton` rather than `Add`: buttons are also kept in a list of their own, from which
    // `RemoveElementFromButtons` takes them.
    return _items->AddButton(std::move(button));
}

DialogItem* CastMemberDialog::AddButton(Image* image, int x, int y, int id, int exitCode) {
    return DoAddButton(NewSheetItem(this, Type::Button, x, y, id, kStateFrames).release(), image, exitCode,
                       kStateFrames);
}

DialogItem* CastMemberDialog::AddButton(const std::u16string& file, int x, int y, int id, int exitCode) {
    auto image = LoadImage(file);
    // `image` is evaluated as a reference, so it still owns the picture while the inner call runs.
    // `GiveImages` releases it only if that call returned an item.
    return GiveImages(AddButton(image.get(), x, y, id, exitCode), image);
}

DialogItem* CastMemberDialog::AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode) {
    return DoAddButton(NewSheetItem(this, Type::CustomButton, x, y, id, frames).release(), image, exitCode, frames);
}

DialogItem* CastMemberDialog::AddCustomButton(const std::u16string& file, int x, int y, int id, int frames,
                                              int exitCode) {
    auto image = LoadImage(file);
    return GiveImages(AddCustomButton(image.get(), x, y, id, frames, exitCode), image);
}

// Inputs, the list box and sliders

DialogItem* CastMemberDialog::AddTextInput(const std::u16string& text, int x, int y, int w, int h, int id, Font* font,
                                           const Color& color, const Color& backColor, int maxChars,
                                           bool alphaNumericOnly, unsigned short maskChar) {
    auto item = std::make_unique<DialogItem>(this, Type::TextInput, x, y, id, kLeft, w, h, backColor, maxChars, true);
    item->SetAlphaNumericOnly(alphaNumericOnly);
    item->SetMaskChar(maskChar);
    item->SetTextProperties(text, font, color, _textShadowDepth);
    // A new input starts without a caret; `DrawCarets` gives one to the input that has the focus.
    item->SetCaret(false);
    // Without a font the input still gets an owner and a valid pointer is returned, but it goes to
    // `AddUnlisted` instead of the inputs.
    return font ? _items->AddInput(std::move(item)) : _items->AddUnlisted(std::move(item));
}

DialogItem* CastMemberDialog::AddListBox(const std::vector<std::u16string>& entries, int selected, int x, int y, int w,
                                         int h, int id, Font* font, const Color& color, const Color& backColor,
                                         const Color& highlightColor, int buttonWidth) {
    auto item = std::make_unique<DialogItem>(this, Type::ListBox, x, y, id, kLeft, w, h, backColor, 0, true);
    // The role is set whether or not there is a font, so `CheckArrows` and `GetListboxItem` also
    // find a list box that went to `AddUnlisted`. A second list box takes the role over from the
    // first.
    _items->roles.listBox = item.get();
    item->SetTextProperties(u" ", font, color, _textShadowDepth);
    item->SetListBoxEntries(entries);
    item->SetListBoxIndex(selected);
    item->SetListBoxHilightCol(highlightColor);
    item->SetButtonWidth(buttonWidth);
    return font ? _items->Add(std::move(item)) : _items->AddUnlisted(std::move(item));
}

// The three images remain the caller's and have to outlive the slider. The overload with file
// names gives them to it.
DialogItem* CastMemberDialog::AddSlider(Image* left, Image* right, Image* knob, int value, bool horizontal,
                                        int knobOffset, int x, int y, int id) {
    auto item = NewSheetItem(this, Type::Slider, x, y, id, 1, true);
    item->InitSlider(left, right, knob, value, horizontal, knobOffset);
    Repaint();
    return _items->Add(std::move(item));
}

DialogItem* CastMemberDialog::AddSlider(const std::u16string& left, const std::u16string& right,
                                        const std::u16string& knob, int value, bool horizontal, int knobOffset, int x,
                                        int y, int id) {
    auto leftImage = LoadImage(left);
    auto rightImage = LoadImage(right);
    auto knobImage = LoadImage(knob);
    // The images are keyed before the slider receives them.
    for (Image* image : {leftImage.get(), rightImage.get(), knobImage.get()}) SetTransparency(image);

    DialogItem* slider =
        AddSlider(leftImage.get(), rightImage.get(), knobImage.get(), value, horizontal, knobOffset, x, y, id);
    return GiveImages(slider, leftImage, rightImage, knobImage);
}

// Finding and setting

const std::vector<DialogItem*>& CastMemberDialog::GetItems() const {
    return _items->All();
}

DialogItem* CastMemberDialog::GetListboxItem() {
    return _items->roles.listBox;
}

DialogItem* CastMemberDialog::GetPressedItem() const {
    return _items->roles.pressed;
}

DialogItem* CastMemberDialog::GetFocusedInput() const {
    return _items->roles.focused;
}

DialogItem* CastMemberDialog::GetItemByID(int id) {
    return FirstItem(*_items, [id](DialogItem& item) { return item.GetID() == id; });
}

// Matches on ID and state without looking at the type, so a ticked check box with this ID is found
// as well.
DialogItem* CastMemberDialog::GetActiveRadioItem(int id) {
    return FirstItem(*_items, [id](DialogItem& item) { return item.GetID() == id && item.GetState(); });
}

// Returns -1 when nothing in the group is selected, so -1 cannot serve as a sub ID that callers
// tell apart.
int CastMemberDialog::GetActiveRadioItemSubID(int id) {
    const DialogItem* item = GetActiveRadioItem(id);
    return item ? item->GetSubID() : -1;
}

bool CastMemberDialog::SetItem(DialogItem& item, bool state, int x, int y) {
    // `Set` wants a pointer to a list it may change, so it gets a copy. What it does to that
    // vector leaves `_items` as it was.
    std::vector<DialogItem*> items = _items->All();
    return item.Set(&items, state, x, y);
}

// Serves check boxes too, as both kinds are checkable. The ID and sub ID must both match;
// otherwise nothing happens.
void CastMemberDialog::UpdateRadioButton(int id, int subId, bool on) {
    DialogItem* item = FirstItem(*_items, [&](DialogItem& candidate) {
        return candidate.IsCheckable() && candidate.GetID() == id && candidate.GetSubID() == subId;
    });
    if (!item) return;

    // A cancel keeps a box that was switched off here, but takes back one that was ticked, as it does after a click.
    item->SetState(on);
    if (!on) item->SetCommittedState(false);
    RepaintAll(nullptr);
    // A check box takes the opposite of the state that it is told it had.
    if (on) SetItem(*item, item->GetType() == Type::RadioButton, DialogItem::kFromCode, DialogItem::kFromCode);
}

// Check boxes from `AddCheckBox` are not given a sub ID, and the search here uses 0 for it.
void CastMemberDialog::UpdateCheckbox(int id, bool on) {
    UpdateRadioButton(id, 0, on);
}

// Does nothing when the box is already as wanted. Otherwise it passes the current state, because a
// check box takes the opposite: an unticked box passes false and ends up ticked.
void CastMemberDialog::SetCheckBox(int id, bool on) {
    DialogItem* item = GetItemByID(id);
    if (!item || item->GetState() == on) return;

    const Kv::Weak<CastMemberDialog> self = this;
    // `self` is tested after the call, since `SetItem` may run code that deletes the dialog. The
    // repaint is requested only when `SetItem` returns false.
    if (!SetItem(*item, item->GetState(), DialogItem::kFromCode, DialogItem::kFromCode) && self) Repaint();
}

bool CastMemberDialog::GetCheckBox(int id) {
    const DialogItem* item = GetItemByID(id);
    return item && item->GetState();
}

void CastMemberDialog::PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra) {
    for (DialogItem* item : *_items) item->PinAdjust(left, right, top, bottom, topExtra, bottomExtra);
}

void CastMemberDialog::PinAdjust(int margin, int topExtra, int bottomExtra) {
    PinAdjust(margin, margin, margin, margin, topExtra, bottomExtra);
}

// Only notes which item the key presses; ownership stays with the list. `KeyItem` checks at each
// key press whether the item is a button.
void CastMemberDialog::SetEnterKeyItem(DialogItem* item) {
    _items->roles.enterKey = item;
}

void CastMemberDialog::SetEscKeyItem(DialogItem* item) {
    _items->roles.escKey = item;
}

// The list box's scroll controls

void CastMemberDialog::SetUpArrowItem(DialogItem* item) {
    _items->roles.upArrow = item;
}

void CastMemberDialog::SetDownArrowItem(DialogItem* item) {
    _items->roles.downArrow = item;
}

void CastMemberDialog::SetSliderItem(DialogItem* item) {
    _items->roles.slider = item;
}

bool CastMemberDialog::HidesScrollControl(const DialogItem* item) const {
    const auto& roles = _items->roles;
    // The null test matters: a role that is not filled is null too, and would otherwise match a
    // null `item`.
    return !_scrollControlsShown && item && (item == roles.upArrow || item == roles.downArrow || item == roles.slider);
}

// Brings the arrows and the slider in line with the list's scroll position. It has to run again
// after the position or the number of entries changes, since the results are stored.
void CastMemberDialog::CheckArrows() {
    DialogItem* list = _items->roles.listBox;
    if (!list) return;

    const int position = list->GetListBoxScrollPos();
    // The number of steps the list can scroll. 20 entries with 8 visible lines give 12; 5 entries
    // give -3, so at position 0 neither test below holds and the controls are hidden.
    const int range = static_cast<int>(_listBoxEntries.size()) - list->GetListBoxNumLines();
    _scrollControlsShown = position > 0 || position < range;
    // `range > 0` also protects the division.
    if (_items->roles.slider && range > 0) {
        const int thumb = position * kSliderTop / range;
        // The slider's value runs against the scroll position. With a range of 12, position 3
        // gives a thumb of 300 / 12 = 25 and a value of 75; position 0 gives 100 and position 12
        // gives 0.
        _items->roles.slider->SetSliderValue(kSliderTop - thumb);
        DebugTrace(0, u"Range: %d   pos: %d   thumbPos: %d", range, position, thumb);
    }
    RepaintAll(nullptr);
}

// Removing

void CastMemberDialog::RemoveElementFromItems(DialogItem* item) {
    // Repaints the background as well, because the item's picture is still on the canvas. `item`
    // must not be used after this call.
    if (_items->Destroy(item)) RepaintAll(nullptr);
}

void CastMemberDialog::RemoveElementFromButtons(DialogItem* item) {
    _items->RemoveFromButtons(item);
}

// Removes the item that holds the `okButton` role, if there is one, and adds nothing in its place.
// The button list is handled first, while the pointer is still good.
void CastMemberDialog::ChangeToOKButton() {
    if (DialogItem* button = _items->roles.okButton) {
        RemoveElementFromButtons(button);
        RemoveElementFromItems(button);
    }
    Repaint();
}
