#include "cast/CastMemberTextInput.h"

#include <algorithm>
#include <utility>

#include "cast/TextEntry.h"
#include "cast/listeners/KeyListener.h"
#include "foundation/Numbers.h"
#include "graphics/Font.h"

namespace {

constexpr int kCaretWidth = 5;
constexpr int kCaretBlinkMs = 500;
constexpr int kEndlessBlinks = 999999999;

}  // namespace

std::vector<CastMemberTextInput*> CastMemberTextInput::_allInputs;

CastMemberTextInput::Caret::Caret(const CastMemberTextInput& input) : _input(input) {
    _partOfAnother = true;
}

void CastMemberTextInput::Caret::Show() {
    if (_input.IsVisible()) CastMemberTextImage::Show();
}

CastMemberTextInput::CastMemberTextInput() {
    CastMember::UsePerPixelAccuracy(false);
    CastMemberTextInput::SetFocus(true);
}

CastMemberTextInput::~CastMemberTextInput() {
    ExpireWeakReferences();
    std::erase(_allInputs, this);
    if (!_allInputs.empty()) _allInputs.back()->SetFocus(true);
}

void CastMemberTextInput::Init(Font* font, int width, int maxLength) {
    const Color black(0, 0, 0, 255);
    _maxLength = maxLength;
    _caretPosition = _scrollOffset = 0;

    CastMemberTextImage::Init(_text, font, black, width, 0);
    Justify(Kv::Justification::Left, true);
    SetCast(GetDefaultCast());
    AllowInput(true);
    AllowKeystrokes(true);

    _caret.Init(u"|", font, black, kCaretWidth, 0);
    _caret.Justify(Kv::Justification::Left, true);
    _caret.SetBlinkRate(kCaretBlinkMs, kCaretBlinkMs);
}

void CastMemberTextInput::SetKeyListener(KeyListener* listener) {
    _keyListener = listener;
}

// The text

void CastMemberTextInput::SetText(const std::u16string& text) {
    _wholeText = text;
    UpdateText();
}

void CastMemberTextInput::Clear() {
    _caretPosition = _scrollOffset = 0;
    SetText(u"");
}

int CastMemberTextInput::GetTextPixelWidth(const std::u16string& text) const {
    return _font ? _font->TextDim(text).w : 0;
}

void CastMemberTextInput::UpdateText() {
    const auto window = [this](int end) { return _wholeText.substr(_scrollOffset, end - _scrollOffset); };
    const auto overflows = [&](int end) { return end > _scrollOffset && GetTextPixelWidth(window(end)) > _width; };

    _caretPosition = std::clamp(_caretPosition, 0, Length());
    _scrollOffset = std::min(_scrollOffset, _caretPosition);
    while (overflows(_caretPosition)) ++_scrollOffset;

    int end = Length();
    while (overflows(end)) --end;

    CastMemberTextImage::SetText(window(end), false);
    PositionCaret(_caretPosition);
}

// The caret and the focus

int CastMemberTextInput::GetCaretPixelPos() {
    const std::u16string beforeCaret = _text.substr(0, std::max(_caretPosition - _scrollOffset, 0));
    return JustifyXOffset() + JustifyOffset() + _caretOffsetX + GetTextPixelWidth(beforeCaret);
}

void CastMemberTextInput::PositionCaret(int position) {
    _caretPosition = std::clamp(position, 0, Length());
    _caret.Move(GetX() + GetCaretPixelPos(), GetY() - _caretOffsetY, true);
}

void CastMemberTextInput::SetFocus(bool focus) {
    if (!focus) return DropFocus();

    for (CastMemberTextInput* input : _allInputs) input->DropFocus();
    std::erase(_allInputs, this);
    _allInputs.push_back(this);

    _focus = true;
    _caret.Blink(kEndlessBlinks);
    Show();
}

void CastMemberTextInput::DropFocus() {
    _focus = false;
    _caret.HideAfterBlink(true);
    _caret.StopBlinking();
    _caret.Hide();
}

// What the caret does along with the input

void CastMemberTextInput::SetColor(const Color& color) {
    _caret.SetColor(color, true);
    CastMemberTextImage::SetColor(color, true);
}

void CastMemberTextInput::SetColorBoth(const Color& color) {
    CastMemberTextInput::SetColor(color);
}

void CastMemberTextInput::SetShadowColor(const Color& color) {
    for (CastMember* member : std::initializer_list<CastMember*>{&_caret, this}) {
        const KvPoint distance = member->GetShadowPos();
        member->SetDropShadow(distance.x, distance.y, color, kOpaque);
    }
}

void CastMemberTextInput::SetCast(Cast* cast) {
    CastMemberTextImage::SetCast(cast);
    _caret.SetCast(cast);
}

void CastMemberTextInput::Show() {
    CastMemberTextImage::Show();
    _caret.Show();
}

void CastMemberTextInput::Hide() {
    CastMemberTextImage::Hide();
    _caret.Hide();
}

void CastMemberTextInput::Move(int x, int y, bool notify) {
    const Kv::Weak<CastMember> self = this;
    CastMemberTextImage::Move(x, y, notify);
    if (self) PositionCaret(_caretPosition);
}

void CastMemberTextInput::SetPriority(int priority, bool force) {
    CastMemberTextImage::SetPriority(priority, force);
    _caret.SetPriority(Kv::WrappingSubtract(priority, 1), force);
}

void CastMemberTextInput::AllowInput(bool on) {
    _caret.Show(on);
    CastMemberTextImage::AllowInput(on);
}

// Input

void CastMemberTextInput::OnMouseDown(int x, int y, int button) {
    SetFocus(true);

    const auto edge = [this](int boundary) {
        return GetX() + GetTextPixelWidth(_text.substr(0, boundary)) + _caretOffsetX;
    };
    int boundary = 0;
    while (boundary <= std::ssize(_text) && edge(boundary) <= x) ++boundary;
    PositionCaret(_scrollOffset + boundary - 1);

    CastMemberTextImage::OnMouseDown(x, y, button);
}

bool CastMemberTextInput::KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    if (!_focus) return false;

    _caretPosition = std::clamp(_caretPosition, 0, Length());
    Kv::TextEntry::ApplyNumLock(key, mod, ch, alphaNumeric);

    const Kv::Weak<CastMember> self = this;
    if (!ApplyKey(key, mod, ch, alphaNumeric)) return false;
    if (!self) return true;

    TransformText(_wholeText);
    SetText(_wholeText);
    // A copy of the text, since the listener may change it or delete the input.
    if (_keyListener) _keyListener->OnKeyDown(this, key, mod, ch, alphaNumeric, std::u16string(_text));
    return true;
}

bool CastMemberTextInput::ApplyKey(SDLKey key, SDLMod mod, char16_t ch, bool alphaNumeric) {
    switch (key) {
        case SDLK_BACKSPACE:
            if (_caretPosition > 0) EraseAt(--_caretPosition);
            return true;
        case SDLK_DELETE:
        case SDLK_KP_PERIOD: EraseAt(_caretPosition); return true;
        case SDLK_LEFT:
        case SDLK_KP4: _caretPosition = std::max(_caretPosition - 1, 0); return true;
        case SDLK_RIGHT:
        case SDLK_KP6: _caretPosition = std::min(_caretPosition + 1, Length()); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (_keyListener) _keyListener->OnEnterKey(this, std::u16string(_text));
            return true;
        case SDLK_INSERT:
            if (mod & KMOD_CTRL) return Kv::TextEntry::SetClipboardText(_wholeText);
            return !(mod & KMOD_SHIFT) || Paste();
        default: return TypeCharacter(key, mod, ch, alphaNumeric);
    }
}

bool CastMemberTextInput::TypeCharacter(SDLKey key, SDLMod mod, char16_t ch, bool alphaNumeric) {
    if (mod & KMOD_CTRL) {
        if (key == SDLK_v && !Paste()) return false;
        if (key == SDLK_c && !Kv::TextEntry::SetClipboardText(_text)) return false;
    }
    if (!alphaNumeric && !IsAllowedSymbol(ch)) return true;
    return InsertTextAtCaret({ch}, false);
}

bool CastMemberTextInput::Paste() {
    return InsertTextAtCaret(Kv::TextEntry::GetClipboardText(), true);
}

bool CastMemberTextInput::InsertTextAtCaret(std::u16string text, bool filter) {
    if (text.empty()) return true;

    const auto accepted = [this](char16_t c) { return Kv::TextEntry::IsAlphaNumeric(c) || IsAllowedSymbol(c); };
    if (filter && !std::ranges::all_of(text, accepted)) return false;
    if (Length() + std::ssize(text) > _maxLength) return false;
    if (_uppercaseOnly) text = Kv::TextEntry::ToUpper(std::move(text));

    std::u16string candidate = std::u16string(_wholeText).insert(_caretPosition, text);
    if (_scrollable || GetTextPixelWidth(candidate) < _width) {
        _wholeText = std::move(candidate);
        _caretPosition += static_cast<int>(text.size());
    }
    return true;
}

/// Scrolls back even at the end of the text, where there is nothing to erase.
void CastMemberTextInput::EraseAt(int position) {
    _wholeText.erase(position, 1);
    _scrollOffset = std::max(_scrollOffset - 1, 0);
}

bool CastMemberTextInput::IsAllowedSymbol(char16_t c) const {
    return _allowedSymbols.find(c) != std::u16string::npos;
}
