/*
 * Prepares and draws the text of dialog items: single lines, text boxes and text inputs. SetText
 * is the centre of it: it stores and measures the text, cuts it to its box where needed, renders
 * new surfaces and asks for a repaint. The drawing methods then only blit those surfaces, so a
 * change of text, font or colour has to go through SetText to be seen. Text input also works with
 * an input method handler, which is held from GetIme until ReleaseIme.
 */
#include <algorithm>
#include <new>

#include "app/ImeHandler.h"
#include "cast/CastMemberText.h"
#include "cast/TextEntry.h"
#include "cast/TextLayout.h"
#include "dialogs/DialogItem.h"
#include "dialogs/TextBoxLines.h"
#include "foundation/Ascii.h"
#include "foundation/Utf.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Loaders.h"
#include "graphics/SdlSurface.h"
#include "graphics/TextSurface.h"

namespace ItemType = Kv::ItemType;

namespace {

/// What a text's rectangle allows for its two shadow copies.
constexpr int kShadowRoom = 2;

constexpr int kInputPaddingX = 5;
constexpr int kInputPaddingY = 3;
constexpr int kCaretWidth = 3;
constexpr int kMaxCharactersCut = 500;

// A layout width of 0 means that there is nothing to justify within, so the text stays at the
// left.
int JustifiedOffset(int justify, int layoutWidth, int textWidth) {
    return layoutWidth == 0 ? 0 : Kv::TextLayout::Indent(justify, layoutWidth - textWidth);
}

// With 40 pixels free, centred lines start 20 down and bottom ones 40 down; any other value starts
// at the top.
int VerticalOffset(int justify, int freeHeight) {
    if (justify == Kv::VerticalJustification::Center) return freeHeight / 2;
    return justify == Kv::VerticalJustification::Bottom ? freeHeight : 0;
}

}  // namespace

void DialogItem::SetText(const std::u16string& text) {
    _text = text;
    if (_type != ItemType::TextBox) _textDim = Measure(_text);
    // The cut has to come before the surfaces are made, since they are rendered from _text.
    if (_type == ItemType::TextInput || _type == ItemType::ListBox) CutTextToBox();

    CheckTextSurfaces();
    CheckTextBoxSurfaces();
    // A text box is not measured as one line, so it takes the height it already has. Other items
    // only grow: a lower text leaves _frameH as it was.
    _frameH = _type == ItemType::TextBox ? _textDim.h : std::max(_frameH, _textDim.h);
    Changed();
}

void DialogItem::CutTextToBox() {
    // A box 120 wide with a button of 20 leaves 120 - 20 - 10 = 90 pixels for the text.
    const int room = _boxDim.w - _buttonWidth - 2 * kInputPaddingX;
    // Each pass measures the whole text again, so the number of passes is limited. The check for
    // an empty text ends the loop when the room is negative.
    for (int cut = 0; cut < kMaxCharactersCut && _textDim.w > room && !_text.empty(); ++cut) {
        Kv::DropLastCharacter(_text);
        _textDim = Measure(_text);
    }
}

void DialogItem::SetTextProperties(const std::u16string& text, Font* font, const Color& color, int shadowDepth) {
    _color = color;
    _shadowDepth = shadowDepth;
    _font = font;
    SetText(text);
}

void DialogItem::SetColor(const Color& color) {
    _color = color;
    SetText(GetText());
}

Dimension DialogItem::Measure(const std::u16string& text) const {
    return _font ? _font->TextDim(text) : Dimension();
}

std::unique_ptr<TextSurface> DialogItem::Render(const std::u16string& text, const Color& color) const {
    return Kv::RenderText(text, _font, color, SDL_ALPHA_OPAQUE, _fontFrom);
}

// A single line.

void DialogItem::CheckTextSurfaces() {
    if (_type == ItemType::TextBox) return;

    DeleteTextSurfaces();
    // A masked text shows one mask character for each UTF-16 unit. _text itself keeps the real
    // characters.
    const std::u16string shown = _maskChar ? std::u16string(_text.size(), _maskChar) : _text;
    if (_shadowDepth > 0) _shadowSurface = Render(shown, _color2);
    _textSurface = Render(shown, _color);
}

void DialogItem::DeleteTextSurfaces() {
    _textSurface.reset();
    _shadowSurface.reset();
}

int DialogItem::GetOffsetX() const {
    return JustifiedOffset(_justify, _layoutWidth, _textDim.w);
}

void DialogItem::DrawText(Canvas* canvas, int ox, int oy, int dx, int dy) {
    if (!canvas) return;

    const int left = _x + ox + dx;
    // A positive dy moves the text up, and the extra pixel sets it one lower.
    const int top = _y + oy - dy + 1;
    _paintRect = TextRect(left, top);
    // The clip is set before the background is redrawn, so it is in force for that call as well as
    // for the text.
    const Kv::ScopedClip clip(*canvas, &_paintRect);
    RedrawBackground();
    BlitText(canvas, left, top);
}

Kv::Rectangle DialogItem::TextRect(int left, int top) const {
    const Dimension size = _textSurface ? Dimension(_textSurface->GetW(), _textSurface->GetH()) : Dimension();
    return {left, top, size.w + kShadowRoom, size.h + kShadowRoom};
}

void DialogItem::BlitText(Canvas* canvas, int left, int top) {
    if (_shadowSurface) {
        _shadowSurface->Blit(canvas, left + 1, top + 1);
        // The farthest copy lies 2 pixels off, which is the room that TextRect adds to the text's
        // size.
        if (_shadowDepth > 1) _shadowSurface->Blit(canvas, left + 2, top + 2);
    }
    if (_textSurface) _textSurface->Blit(canvas, left, top);
}

// The text box.

void DialogItem::CheckTextBoxSurfaces() {
    if (_type != ItemType::TextBox) return;

    DeleteTextBoxSurfaces();
    const auto widthOf = [this](const std::u16string& text) { return Measure(text).w; };
    for (const auto& line : Kv::BreakTextBoxLines(_text, _layoutWidth, widthOf, Kv::GetMultilineSettings())) {
        // When memory runs out all lines are dropped, so the box draws nothing instead of a part
        // of its text.
        if (!CreateTextBoxSurface(line)) return DeleteTextBoxSurfaces();
    }
}

void DialogItem::DeleteTextBoxSurfaces() {
    _lineSurfaces.clear();
    _shadowLineSurfaces.clear();
}

bool DialogItem::CreateTextBoxSurface(const std::u16string& line) {
    try {
        // The shadow goes in first, so a failure may leave one list longer than the other. The
        // caller then clears both.
        if (_shadowDepth > 0) _shadowLineSurfaces.push_back(Render(line, _color2));
        _lineSurfaces.push_back(Render(line, _color));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void DialogItem::DrawTextBox(Canvas* canvas, int ox, int oy) {
    if (!canvas || _lineSurfaces.empty()) return;

    const int lineHeight = _lineSurfaces.front()->GetH();
    const int linesHeight = static_cast<int>(_lineSurfaces.size()) * lineHeight;
    // A box without a height takes that of its lines at its first drawing and keeps it from then
    // on.
    if (_textDim.h <= 0) _textDim.h = linesHeight;

    _paintRect.Set(_x + ox, _y + oy, _layoutWidth + kShadowRoom, _textDim.h + kShadowRoom);
    const Kv::ScopedClip clip(*canvas, &_paintRect);
    RedrawBackground();

    const int bottom = _paintRect.y + _paintRect.h;
    // When the lines are higher than the box the free height counts as 0, so the first line stays
    // in view and the last ones are lost.
    int top = _y + oy + VerticalOffset(_vJustify, std::max(_textDim.h - linesHeight, 0));
    for (size_t i = 0; i < _lineSurfaces.size() && top < bottom; ++i, top += lineHeight) {
        TextSurface& line = *_lineSurfaces[i];
        const int left = _x + ox + JustifiedOffset(_justify, _layoutWidth, line.GetW());
        // Without a shadow this list is empty; otherwise it has one entry for each line, at the
        // same index.
        if (i < _shadowLineSurfaces.size()) {
            TextSurface& shadow = *_shadowLineSurfaces[i];
            shadow.Blit(canvas, left + _shadowOffset1X, top + _shadowOffset1Y);
            if (_shadowDepth > 1) shadow.Blit(canvas, left + _shadowOffset2X, top + _shadowOffset2Y);
        }
        line.Blit(canvas, left, top);
    }
}

// The text input.

void DialogItem::DrawTextInput(Canvas* canvas, int ox, int oy, int dx, int dy) {
    if (!canvas) return;

    const Kv::Rectangle box(_x + ox, _y + oy, _boxDim.w, _boxDim.h);
    if (!box.IsEmpty()) canvas->FillRect(box, _boxColor);

    const int left = box.x + dx + kInputPaddingX;
    const int top = box.y - dy + kInputPaddingY;
    _paintRect = TextRect(left, top);
    {
        const Kv::ScopedClip clip(*canvas, &_paintRect);
        BlitText(canvas, left, top);
    }

    // The width comes from the rendered text, not from _textDim, so the caret also stands right
    // behind a masked text. A surface 30 wide gives a rectangle of 32, and taking off the shadow
    // room puts the caret at left + 30.
    int caretX = left + _paintRect.w - kShadowRoom;
    Color caretColor = _color;
    if (CastMemberText* composition = _ime ? _ime->GetCastMemberText() : nullptr) {
        // Trading the item's own position for its screen position places the composition at the
        // caret on the screen. The caret then moves behind the composed text.
        composition->Move(GetScreenX() - _x + caretX, GetScreenY() - _y + top, true);
        caretX += composition->GetActualWidth();
        _ime->GetCaretColor(&caretColor);
    }

    // A box 24 high gives a caret of 24 - 6 = 18.
    const Kv::Rectangle caret(caretX, box.y + kInputPaddingY, kCaretWidth, box.h - 2 * kInputPaddingY);
    if (_caret && !caret.IsEmpty()) canvas->FillRect(caret, caretColor);
}

// Appends all of `text` or nothing. With 8 characters held and a limit of 10, inserting 3 answers
// false and changes nothing. True does not mean that all of it stayed, because SetText may still
// cut the end to fit the box.
bool DialogItem::InsertText(const std::u16string& text) {
    if (text.empty()) return true;

    const auto allowed = [this](char16_t c) {
        return _alphaNumericOnly ? AlphaNumeric(c) : c != 0 && c <= Kv::Ascii::kLast;
    };
    if (!std::all_of(text.begin(), text.end(), allowed)) return false;
    if (std::ssize(_text) + std::ssize(text) > _maxChars) return false;

    SetText(_text + (GetUppercaseOnly() ? Kv::TextEntry::ToUpper(text) : text));
    return true;
}

bool DialogItem::AlphaNumeric(unsigned short c) {
    return Kv::TextEntry::IsAlphaNumeric(c);
}

void DialogItem::SetCaret(bool on) {
    _caret = on;
    // The flag is kept for any type, but only a text input draws a caret.
    if (_type == ItemType::TextInput) SetDirty();
}

bool DialogItem::SetClipboardText(const std::u16string& text) {
    return Kv::TextEntry::SetClipboardText(text);
}

std::u16string DialogItem::GetClipboardText() {
    return Kv::TextEntry::GetClipboardText();
}

// The old handler is let go before the new one starts, and _ime is set only when StartInput
// accepts. So ReleaseIme ends input only on a handler that took this item. Passing null does not
// release the current one.
void DialogItem::GetIme(ImeHandler* handler) {
    if (!handler || handler == _ime) return;

    ReleaseIme();
    if (handler->StartInput(this, _font)) _ime = handler;
}

void DialogItem::ReleaseIme() {
    if (_ime) _ime->EndInput(this);
    _ime = nullptr;
}
