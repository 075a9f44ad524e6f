#include "dialogs/DialogItem.h"

#include <algorithm>
#include <utility>

#include "audio/Sound.h"
#include "cast/CastMemberTooltip.h"
#include "cast/MemberDeletion.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/TextFonts.h"
#include "foundation/ConfigFile.h"
#include "graphics/Image.h"
#include "graphics/TextSurface.h"

namespace ItemType = Kv::ItemType;

namespace {

constexpr int kSnapGrid = 5;

/// The items that draw a text in a font, which only the add operations of texts make.
bool DrawsText(DialogItemType type) {
    switch (type) {
        case ItemType::Text:
        case ItemType::ClickableText:
        case ItemType::TextBox:
        case ItemType::CheckBox:
        case ItemType::RadioButton:
        case ItemType::TextInput:
        case ItemType::ListBox: return true;
        default: return false;
    }
}

}  // namespace

DialogItem::DialogItem() : Debug(u"Dialog Item 0") {}

DialogItem::DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int frames,
                       bool immediateAction, int rows)
    : Debug(u"Dialog Item 1"), _frames(std::max(frames, 1)), _rows(std::max(rows, 1)) {
    DialogItemInit(dialog, type, x, y, id, 0, 0, immediateAction);
}

DialogItem::DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify, int width,
                       bool immediateAction, int height, int vJustify)
    : Debug(u"Dialog Item 2"), _textDim(width, height), _vJustify(vJustify) {
    DialogItemInit(dialog, type, x, y, id, justify, width, immediateAction);
}

DialogItem::DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify, int width,
                       int height, const Color& boxColor, int maxChars, bool immediateAction)
    : Debug(u"Dialog Item 3"), _boxDim(width, height), _boxColor(boxColor), _maxChars(maxChars) {
    DialogItemInit(dialog, type, x, y, id, justify, width, immediateAction);
}

void DialogItem::DialogItemInit(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify,
                                int width, bool immediateAction) {
    _dialog = dialog;
    _type = type;
    if (dialog && DrawsText(type)) _fontFrom = Kv::TextFonts::Take(*dialog);
    _x = x;
    _y = y;
    _id = id;
    _justify = justify;
    _layoutWidth = _frameW = width;
    _immediateAction = immediateAction;
    if (dialog) _color2 = dialog->GetTextShadowColor();
}

DialogItem::~DialogItem() {
    // First, while the handler still knows this item.
    ReleaseIme();
    ExpireWeakReferences();
    FreeTooltip(true);
    if (!_mustDestroyImage) return;

    delete _image.Get();
    delete _rightImage.Get();
    delete _knobImage.Get();
}

void DialogItem::SetExit(int exitCode) {
    if (IsButton()) _exitCode = exitCode;
}

int DialogItem::GetScreenX() const {
    return _dialog ? _dialog->GetX() + _x : _x;
}

int DialogItem::GetScreenY() const {
    return _dialog ? _dialog->GetY() + _y : _y;
}

Cast* DialogItem::GetCast() const {
    return _dialog ? _dialog->GetCast() : nullptr;
}

void DialogItem::Move(int x, int y) {
    _x = x;
    _y = y;
    RepaintAll();
}

void DialogItem::PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra) {
    if (!_dialog) return;
    const int freeW = _dialog->GetW() - _frameW;
    const int freeH = _dialog->GetH() - _frameH;

    if (_pin & Kv::Pin::CenterX) _x = freeW / 2;
    if (_pin & Kv::Pin::CenterY) _y = freeH / 2;
    if (_pin & Kv::Pin::Snap) {
        _x -= _x % kSnapGrid;
        _y -= _y % kSnapGrid;
    }
    if (_pin & Kv::Pin::Left) _x = _noMargins ? 0 : left;
    if (_pin & Kv::Pin::Right) {
        _x = _noMargins ? freeW : freeW - right;
        if (_noMargins) DebugTrace(1, u"PIN RIGHT NO-M %d", _x);
    }
    if (_pin & Kv::Pin::Top) _y = _noMargins ? 0 : top + topExtra;
    if (_pin & Kv::Pin::Bottom) {
        _y = _noMargins ? freeH : freeH - bottom - bottomExtra;
        if (_noMargins) DebugTrace(1, u"PIN BOTTOM NO-M %d", _y);
    }
}

void DialogItem::PinAdjust(int margin, int topExtra, int bottomExtra) {
    PinAdjust(margin, margin, margin, margin, topExtra, bottomExtra);
}

void DialogItem::SetVisible(bool visible) {
    _visible = visible;
    Changed();
}

void DialogItem::SetInactive(bool inactive) {
    _inactive = inactive;
    Changed();
}

bool DialogItem::Set(std::vector<DialogItem*>* items, bool state, int x, int y) {
    SetDirty();
    if (_type == ItemType::ListBox) return PressListLine(y);

    if (_type == ItemType::CheckBox) {
        _state = !state;
    } else if (_type == ItemType::RadioButton) {
        SelectInGroup(items, state, state && x == kFromCode && y == kFromCode);
    } else if (_immediateAction) {
        _committedState = _state;
    }

    if (IsCheckable()) RepaintAll();
    if (_immediateAction && _dialog) _dialog->ImmediateAction(this);
    return true;
}

void DialogItem::SelectInGroup(std::vector<DialogItem*>* items, bool wasOn, bool commit) {
    if (items) {
        for (DialogItem* item : *items) {
            if (item->_id != _id) continue;
            item->_state = false;
            if (commit) item->_committedState = false;
        }
    }

    // Only a button that is not among `items` can still be on here, and it toggles.
    _state = wasOn || !_state;
    if (commit) _committedState = true;
    if (_state && _dialog) _dialog->SetRadioSetting(_subId);
}

bool DialogItem::SwapImages(bool highlighted, bool force) {
    if ((_specialMode && !force) || highlighted == _highlighted) return false;
    _highlighted = highlighted;

    SetDirty();
    Kv::Rectangle frame(_x, _y, _frameW, _frameH);
    if (_image && _dialog) _dialog->RepaintAll(&frame);

    // Last, because a new sound can set off the cue of one that has ended, whose listener may delete this item.
    if (highlighted && !_overSound.empty() && !std::exchange(_soundPlayed, false) && !_inactive)
        Sound::Play(_overSound);
    return true;
}

void DialogItem::PlayPressSound(const std::u16string& name) {
    if (name.empty()) return;
    _soundPlayed = true;
    Sound::Play(name);
}

bool DialogItem::Contains(int x, int y) const {
    const std::optional<Dimension> size = HitSize();
    if (!size) return false;

    const KvPoint origin(GetScreenX(), GetScreenY());
    if (_hotRect) return (*_hotRect + origin).Contains(x, y);
    return x >= origin.x && x <= origin.x + size->w && y >= origin.y && y <= origin.y + size->h;
}

std::optional<Dimension> DialogItem::HitSize() const {
    switch (_type) {
        case ItemType::Button:
        case ItemType::CustomButton:
        case ItemType::Slider: return Dimension(_frameW, _frameH);
        case ItemType::CheckBox:
        case ItemType::RadioButton: return Dimension(_frameW + _indent + _textDim.w, _frameH);
        case ItemType::TextInput: return _boxDim;
        case ItemType::ListBox: return Dimension(_boxDim.w - _buttonWidth, _boxDim.h);
        case ItemType::ClickableText: return _textDim;
        default: return std::nullopt;
    }
}

void DialogItem::SetHotRect(int x, int y, int w, int h) {
    _hotRect = std::make_unique<Kv::Rectangle>(x, y, w, h);
}

void DialogItem::SetTooltipCfg(ConfigFile* config) {
    if (config && config == _tooltipCfg.get()) return;

    // The member would go on showing what the old configuration said.
    FreeTooltip(true);
    _tooltipCfg.reset(config);
}

void DialogItem::SetTooltipCfg(const std::u16string& file) {
    if (!file.empty()) SetTooltipCfg(new ConfigFile(file));
}

void DialogItem::SetTooltip(CastMemberTooltip* tooltip) {
    if (tooltip != _tooltip) Kv::DeleteThroughCast(std::exchange(_tooltip, tooltip));
}

void DialogItem::HideTooltip() {
    if (_tooltip) _tooltip->Show(false);
}

void DialogItem::FreeTooltip(bool deleteMember) {
    _tooltipCfg.reset();
    HideTooltip();
    if (deleteMember) SetTooltip(nullptr);
}
