#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/SdlSurface.h"
#include "graphics/TextSurface.h"

namespace {

constexpr int kHighlightTop = 2;
constexpr int kHighlightExtraHeight = 2;
constexpr int kTextTop = 4;

}  // namespace

int DialogItem::ListLineCount() const {
    return IsListBox() ? static_cast<int>(_dialog->GetListBoxEntries().size()) : 0;
}

void DialogItem::SetListBoxEntries(const std::vector<std::u16string>& entries) {
    if (!IsListBox()) return;

    _dialog->GetListBoxEntries() = entries;
    if (!IsListLine(_listIndex)) _listIndex = 0;
    _dialog->CheckArrows();
    RepaintAll();
}

void DialogItem::SetListBoxIndex(int index) {
    if (!IsListLine(index)) return;
    _listIndex = index;
    RepaintAll();
}

int DialogItem::GetListBoxIndex() const {
    return IsListBox() ? _listIndex : -1;
}

std::u16string DialogItem::GetListBoxSelectedText() const {
    return IsListLine(_listIndex) ? _dialog->GetListBoxEntries()[_listIndex] : u"";
}

int DialogItem::GetListBoxNumLines() {
    return IsListBox() && ListLineHeight() > 0 ? _boxDim.h / _lineHeight : 0;
}

int DialogItem::ListLineHeight() {
    if (_lineHeight == 0) _lineHeight = Render(u"L", _color)->GetH();
    return _lineHeight;
}

int DialogItem::MaxListScroll() {
    return std::max(ListLineCount() - GetListBoxNumLines(), 0);
}

void DialogItem::SetListBoxScrollPos(int pos) {
    _listScroll = std::clamp(pos, 0, MaxListScroll());
}

void DialogItem::ListBoxScrollUp() {
    if (!IsListBox() || _listScroll <= 0) return;
    --_listScroll;
    _dialog->CheckArrows();
}

void DialogItem::ListBoxScrollDown() {
    if (_listScroll >= MaxListScroll()) return;
    ++_listScroll;
    _dialog->CheckArrows();
}

void DialogItem::SetListBoxHilightCol(const Color& color) {
    if (IsListBox()) _hilightColor = color;
}

bool DialogItem::PressListLine(int y) {
    RepaintAll();
    if (_lineHeight == 0) return false;
    const int line = (y - GetScreenY()) / _lineHeight + _listScroll;
    if (!IsListLine(line)) return false;

    const bool counts = line != _listIndex || line == 0;
    SetListBoxIndex(line);
    _dialog->ImmediateAction(this);
    return counts;
}

void DialogItem::DrawListBox(Canvas* canvas, int ox, int oy, int, int) {
    if (!canvas || !IsListBox()) return;

    const Kv::Rectangle& box = _paintRect.Set(_x + ox, _y + oy, _boxDim.w, _boxDim.h);
    if (box.IsEmpty()) return;
    if (_boxColor.a != 0) canvas->FillRect(box, _boxColor);

    const Kv::ScopedClip clip(*canvas, &box);
    const Kv::Rectangle column(box.x, box.y, box.w - _buttonWidth, box.h);
    // One more than fit, for the line that the box cuts off.
    const int rows = ListLineHeight() > 0 ? GetListBoxNumLines() + 1 : 0;
    const int end = std::min(_listScroll + rows, ListLineCount());
    for (int line = _listScroll; line < end; ++line) DrawListLine(canvas, column, line);

    canvas->DrawRect(box, _color);
    canvas->DrawRect({column.x + column.w, box.y, _buttonWidth, box.h}, _color);
}

void DialogItem::DrawListLine(Canvas* canvas, const Kv::Rectangle& column, int line) {
    const int row = line - _listScroll;
    const Kv::Rectangle highlight(column.x, column.y + kHighlightTop + row * _lineHeight, column.w,
                                  _lineHeight + kHighlightExtraHeight);
    if (line == _listIndex && !highlight.IsEmpty()) canvas->FillRect(highlight, _hilightColor);

    const std::u16string& text = _dialog->GetListBoxEntries()[line];
    const std::unique_ptr<TextSurface> surface = Render(text, _color);
    const int left = column.x + (column.w - surface->GetW()) / 2;
    const int top = column.y + kTextTop + row * surface->GetH();
    if (_shadowDepth > 0) {
        Render(text, _dialog->GetTextShadowColor())->Blit(canvas, left + _shadowDepth, top + _shadowDepth);
    }
    surface->Blit(canvas, left, top);
}
