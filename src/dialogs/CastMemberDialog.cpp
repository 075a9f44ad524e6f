/*
 * Builds a dialog, keeps the look that later items take on, and fills the dialog with controls
 * read from a configuration. The constructor makes the item list first, because setting the look
 * reaches into it for the stock buttons. Most `Init` operations only store values, while the `Set`
 * operations for images also ask for a repaint. A configuration section turns into controls one
 * key at a time, and each control adds its own items to the dialog before the dialog takes
 * ownership of it. Only after the last key are the Enter and Esc items chosen from the finished
 * controls.
 */
#include "dialogs/CastMemberDialog.h"

#include <algorithm>

#include "app/AnimationManager.h"
#include "dialogs/DialogAttributes.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "dialogs/controls/ControlBackground.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlNames.h"
#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

namespace {

constexpr int kInitialPosition = 200;
constexpr int kInitialPriority = 1;
constexpr int kWidestBorder = 10;

/// With `by`'s debug-var flag: the "type" of `controlSection`, which `key` of `list` names, names no control.
void ReportUnknownType(const Debug& by, const Kv::Section& list, const std::u16string& key,
                       const Kv::Section& controlSection) {
    // The caller skips the control either way; the flag decides only whether this message appears.
    if (!by.GetDebugVarFlag()) return;
    // As the factory reads it, but with a default of our own: the factory has already said when the key is missing.
    const std::u16string type = controlSection.Text(u"type", u"0");
    Kv::Origin origin = controlSection.OriginOf(u"type");
    // Without a "type" anywhere, the mistake is the entry that names the section.
    if (origin.file.empty()) origin = list.OriginOf(key);
    Kv::ReportUnknown(by, u"control type", type, origin);
}

}  // namespace

bool CastMemberDialog::s_bAlphaDialogBackgrounds_ = false;
KvPoint CastMemberDialog::_centerOffset;

// `attributes` may be null, which leaves the members' default look. The qualified calls run this
// class's own versions, since a subclass does not exist yet at this point.
CastMemberDialog::CastMemberDialog(Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener)
    : CastMember(cast, kInitialPosition, kInitialPosition, kInitialPriority),
      _items(std::make_unique<Kv::DialogItemList>()) {
    SetName(u"Dialog");
    _id = id;
    _pauseable = false;
    _useScaledRect = true;
    _allow.input = _allow.keystrokes = true;
    // Without an animation manager, dragging is off.
    _allow.dragging = _animationManager && _animationManager->DefaultDialogDragging();
    CastMemberDialog::SetListener(listener);
    CastMemberDialog::SetAttributes(attributes);
}

// `Clear` is qualified because any subclass part is already gone, so an override of it would not
// run from here.
CastMemberDialog::~CastMemberDialog() {
    // This also ends the attachment: the cast refers to its dialogs weakly.
    ExpireWeakReferences();
    CastMemberDialog::Clear();
}

void CastMemberDialog::SetListener(DialogListener* listener) {
    // The dialog's own listener side is told first in every report, so keeping itself as the
    // external listener would tell it twice.
    _listener = listener == this ? nullptr : listener;
}

// Empties the item list but keeps the list object, so the other operations may still use `_items`.
// The look and the listener stay. `GetCanvas` gives null until a canvas is made again.
void CastMemberDialog::Clear() {
    Repaint();
    // Before the controls, whose fonts and images the items use to the last.
    _items->Clear();
    _controls.clear();
    _buttonSpecs.clear();
    _canvas.reset();
}

// The look

void CastMemberDialog::SetAttributes(DialogAttributes* attributes) {
    if (!attributes) return;

    _attributes = attributes;
    InitTextFont(attributes->_font, attributes->_textColor, attributes->_shadowDepth, attributes->_shadowColor);
    InitBorders(attributes->_borderColor, attributes->_innerBorderColor, attributes->_borderWidth);
    _titleFont = attributes->_titleFont;
    _backImage = attributes->_backImage;
    SetButtonImages(attributes->_okButtonImage, attributes->_cancelButtonImage);
    InitCheckBox(attributes->_checkBoxImage);
    InitRadio(attributes->_radioImage);
    InitIcon(attributes->_iconImage);
    RepaintAll(nullptr);
}

// The setting is made on the image itself, not on a copy, so it holds wherever else that image is
// drawn. Null is accepted, which lets the callers pass on images they may not have.
void CastMemberDialog::SetTransparency(Image* image) {
    if (image) image->UseTransparency(true, false);
}

void CastMemberDialog::SetButtonImages(Image* ok, Image* cancel) {
    _okButtonImage = ok;
    _cancelButtonImage = cancel;
    SetTransparency(ok);
    SetTransparency(cancel);
    // Stock buttons that exist already change at once, unlike other items, which keep the look
    // they were added with. A null image is handed on to them too.
    if (_items->roles.okButton) _items->roles.okButton->SetImage(ok);
    if (_items->roles.cancelButton) _items->roles.cancelButton->SetImage(cancel);
    RepaintAll(nullptr);
}

void CastMemberDialog::SetBackImage(Image* image) {
    _backImage = image;
    UpdateBackground();
    RepaintAll(nullptr);
}

void CastMemberDialog::SetOverlayImage(Image* image, int x, int y) {
    // With a former position of (12, 8), passing (0, 40) gives (12, 40). To place the overlay at
    // 0, use `InitOverlay`, which takes the position as it is.
    InitOverlay(image, {x > 0 ? x : _overlayPosition.x, y > 0 ? y : _overlayPosition.y});
    RepaintAll(nullptr);
}

void CastMemberDialog::InitOverlay(Image* image, const KvPoint& position) {
    _overlayImage = image;
    _overlayPosition = position;
}

// Draws nothing by itself, unlike `SetBackImage`. Passing false for `transparent` does not switch
// off a transparency that was set before.
void CastMemberDialog::InitBackground(Image* image, bool transparent) {
    _backImage = image;
    if (transparent) UseTransparentBackground();
}

void CastMemberDialog::InitTextFont(Font* font, const Color& color, int shadowDepth, const Color& shadowColor) {
    _textFont = font;
    _textColor = color;
    _textShadowDepth = shadowDepth;
    _textShadowColor = shadowColor;
}

void CastMemberDialog::InitTitleFont(Font* font, const Color& color, int shadowDepth, const Color& color2) {
    _titleFont = font;
    _titleColor = color;
    _titleShadowDepth = shadowDepth;
    _titleColor2 = color2;
}

void CastMemberDialog::InitBorders(const Color& outer, const Color& inner, int width) {
    _borderColor = outer;
    _innerBorderColor = inner;
    // A width of 14 becomes 10, and -3 becomes 0.
    _borderWidth = std::clamp(width, 0, kWidestBorder);
}

void CastMemberDialog::InitCheckBox(Image* image) {
    _checkBoxImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitRadio(Image* image) {
    _radioImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitIcon(Image* image) {
    _iconImage = image;
    SetTransparency(image);
}

void CastMemberDialog::InitButton(Image* image, const KvPoint& position, int id, int exitCode) {
    // The spec refers to the image weakly, so the caller must keep the image alive until the
    // dialog makes its buttons. `Clear` drops the specs.
    _buttonSpecs.push_back({image, position, id, exitCode});
}

int CastMemberDialog::GetFontSize() const {
    return _textFont ? _textFont->GetH() : 0;
}

// Controls

int CastMemberDialog::AddControlsFromConfig(ConfigFile* config, const std::u16string& section) {
    if (!config) return 0;

    std::vector<std::u16string> keys = config->GetKeysInSection(section);
    // The order is that of the characters, not of numbers: "1", "2" and "10" come out as "1",
    // "10", "2". It decides the order in which controls add their items, so numbered keys need
    // leading zeros to keep their sequence.
    if (_sortControls) std::ranges::sort(keys);

    const Kv::Section list(*config, section);
    // Adding a control can run code that deletes this dialog. The weak reference tells afterwards
    // whether the members may still be touched.
    const Kv::Weak<CastMemberDialog> self = this;
    for (const std::u16string& key : keys) {
        // A key without a text leads to the section name "_end_".
        const Kv::Section controlSection(*config, list.Text(key, u"_end_"));
        std::unique_ptr<Control> control(Control::CreateControlFromConfig(config, controlSection.Name()));
        if (!control) {
            ReportUnknownType(*this, list, key, controlSection);
            continue;
        }

        // Must come before the report on unread keys, which would otherwise name the very keys
        // that loading is about to read.
        control->Load(config, controlSection.Name());
        // The layout that owns the section has read its own keys of it before, and the game may have read some.
        Kv::ReportUnreadKeys(*this, controlSection);
        Kv::ReportUnknownNames(*this, *control, controlSection);
        control->AddTo(this);
        // The dialog is gone, and `_controls` with it. The control at hand is still owned by the
        // local pointer and is destroyed on leaving the loop.
        if (!self) break;
        _controls.push_back(std::move(control));
    }
    if (self) SetKeyEquivalentsFromConfig();
    // `keys` is a local, so the count can be given even when the dialog no longer exists.
    return static_cast<int>(keys.size());
}

void CastMemberDialog::SetKeyEquivalentsFromConfig() {
    for (const std::unique_ptr<Control>& control : _controls) {
        // A control that made no item has nothing to press. The check of `kind` is also what makes
        // the cast below valid.
        if (control->kind != ControlKind::Button || !control->GetItem()) continue;

        const auto& button = static_cast<const ControlButton&>(*control);
        // One button may take both roles. When several ask for the same role, each is handed over
        // in control order, the last one last.
        if (button.esc) SetEscKeyItem(button.GetItem());
        if (button.enter) SetEnterKeyItem(button.GetItem());
    }
}

// Gives the first background in control order, or null. The dialog keeps ownership, so the pointer
// is good only until `Clear` or the dialog's end.
ControlBackground* CastMemberDialog::GetBackgroundControl() {
    for (const std::unique_ptr<Control>& control : _controls) {
        if (control->kind == ControlKind::Background) return static_cast<ControlBackground*>(control.get());
    }
    return nullptr;
}
