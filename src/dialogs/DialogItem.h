#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TextTarget.h"
#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Dimension.h"
#include "foundation/Origin.h"
#include "foundation/Rectangle.h"
#include "foundation/Weak.h"

class Canvas;
class CastMemberDialog;
class CastMemberTooltip;
class ConfigFile;
class Font;
class Image;
class ImeHandler;
class TextSurface;

using DialogItemType = int;
namespace Kv::ItemType {
constexpr DialogItemType None = 0;
constexpr DialogItemType Text = 1;
constexpr DialogItemType Line = 2;
/// Four frames: normal, pressed, under the pointer, inactive.
constexpr DialogItemType Button = 3;
/// Four frames: off, on, inactive and off, inactive and on.
constexpr DialogItemType CheckBox = 4;
constexpr DialogItemType RadioButton = 5;
constexpr DialogItemType Image = 6;
/// With three or more frames it looks as a button does, the last being the inactive one; with fewer, as it is set.
constexpr DialogItemType CustomButton = 7;
constexpr DialogItemType Icon = 8;
constexpr DialogItemType TextInput = 9;
constexpr DialogItemType ListBox = 10;
constexpr DialogItemType Slider = 11;
constexpr DialogItemType ClickableText = 12;
constexpr DialogItemType TextBox = 13;
}  // namespace Kv::ItemType

/// Where a dialog's layout holds an item. The bits apply in the order given here, so a later one wins.
namespace Kv::Pin {
constexpr int CenterX = 0x10;
constexpr int CenterY = 0x20;
/// To multiples of 5.
constexpr int Snap = 0x40;
constexpr int Left = 0x01;
constexpr int Right = 0x02;
constexpr int Top = 0x04;
constexpr int Bottom = 0x08;
}  // namespace Kv::Pin

/// How the lines of a text box sit in its height. Any other number is the top.
namespace Kv::VerticalJustification {
constexpr int Center = 2;
constexpr int Bottom = 5;
}  // namespace Kv::VerticalJustification

/// One drawn, and perhaps clickable, element of a dialog. The dialog makes it, owns it, paints it onto its own canvas
/// and hands it the pointer and the keys.
///
/// Positions are on the dialog's canvas unless they are said to be on the cast. Fonts and images are borrowed; an item
/// that lacks one draws nothing of it. An operation that reports to the dialog's listeners lets them delete the item.
class KORVANE_API DialogItem : public Debug, public Kv::TextTarget {
public:
    /// As both coordinates of a press that no pointer made.
    static constexpr int kFromCode = -1;

    DialogItem();
    /// An item that shows a sheet of `frames` by `rows` frames.
    DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int frames, bool immediateAction,
               int rows);
    /// A text, justified within `width`. `height` and `vJustify` are for a text box.
    DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify, int width,
               bool immediateAction, int height, int vJustify);
    /// A text input or a list box.
    DialogItem(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify, int width, int height,
               const Color& boxColor, int maxChars, bool immediateAction);
    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;
    ~DialogItem() override;

    // Identity.

    DialogItemType GetType() const { return _type; }
    /// A button or a custom button.
    bool IsButton() const { return _type == Kv::ItemType::Button || _type == Kv::ItemType::CustomButton; }
    /// A check box or a radio button.
    bool IsCheckable() const { return _type == Kv::ItemType::CheckBox || _type == Kv::ItemType::RadioButton; }
    /// The radio buttons of one group share their ID, and differ in their sub ID.
    int GetID() const { return _id; }
    int GetSubID() const { return _subId; }
    void SetSubID(int subId) { _subId = subId; }
    /// Only buttons and custom buttons take an exit code.
    void SetExit(int exitCode);
    int GetExit() const { return _exitCode; }
    /// Whether a change is reported at once, rather than when the dialog is confirmed.
    bool ImmediateAction() const { return _immediateAction; }

    // Place.

    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetScreenX() const override;
    int GetScreenY() const override;
    Cast* GetCast() const override;
    void Move(int x, int y);

    /// Takes `Kv::Pin` bits.
    void SetPin(int pin) { _pin = pin; }
    void SetNoMargins(bool noMargins) { _noMargins = noMargins; }
    /// Moves the item to where it is pinned, given the dialog's margins and bands. Does not repaint.
    void PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra);
    void PinAdjust(int margin, int topExtra, int bottomExtra);

    // State.

    void SetVisible(bool visible);
    bool GetVisible() const { return _visible; }
    /// An inactive item is greyed out, and the dialog gives it no presses.
    void SetInactive(bool inactive);
    bool GetInactive() const { return _inactive; }

    /// Ticked, selected or held down. `SetState` neither reports nor repaints.
    bool GetState() const { return _state; }
    void SetState(bool state) { _state = state; }
    /// The state to which a cancelled dialog puts a check box or radio button back.
    bool GetCommittedState() const { return _committedState; }
    void SetCommittedState(bool state) { _committedState = state; }

    /// Applies a press at (x, y) on the cast, or at `kFromCode`, to an item whose state was `state`: toggles a
    /// check box, selects a radio button among `items`, or selects a list line. False when the press changed nothing.
    bool Set(std::vector<DialogItem*>* items, bool state, int x, int y);

    /// Switches the look of being under the pointer, with the over sound. True when it changed.
    bool SwapImages(bool highlighted, bool force);
    /// While it is on, only forced calls of `SwapImages` count.
    void SetSpecialMode(bool on) { _specialMode = on; }

    // Hit test.

    /// Whether a press at (x, y) on the cast would be on the item. Texts, lines and pictures are never hit.
    bool Contains(int x, int y) const;
    /// Replaces the hit area by a rectangle that is relative to the item.
    void SetHotRect(int x, int y, int w, int h);
    void ClearHotRect() { _hotRect.reset(); }

    // Painting. (ox, oy) is added to the item's position.

    /// Draws the item if it is dirty and visible, and says whether it did. Only in an `active` dialog, the one that
    /// has the input, do buttons look pressed or highlighted.
    bool Paint(Canvas* canvas, int ox, int oy, bool active);
    /// The area last drawn.
    Kv::Rectangle& GetPaintRect() { return _paintRect; }
    void SetDirty() { _dirty = true; }
    /// Has the dialog draw its background and all its items again.
    void RepaintAll();
    /// Fades the image and the text of a button, picture, check box, radio button or plain text. A text is opaque again
    /// after its next change.
    void SetAlpha(int alpha);

    void DrawImg(Canvas* canvas, int ox, int oy);
    /// Draws the dialog's background, then the text, `dx` further right and `dy` higher.
    void DrawText(Canvas* canvas, int ox, int oy, int dx, int dy);
    void DrawTextInput(Canvas* canvas, int ox, int oy, int dx, int dy);
    void DrawTextBox(Canvas* canvas, int ox, int oy);
    void DrawListBox(Canvas* canvas, int ox, int oy, int dx, int dy);
    void DrawSlider(Canvas* canvas, int ox, int oy);

    // Images.

    /// The sheet of frames, or the part of a slider's track before the knob.
    void SetImage(Image* image);
    Image* GetImage() const { return _image; }
    /// The number of frames across the sheet, by which the next `SetImage` divides it.
    void SetFrameCount(int frames);
    void SetFrame(int frame, int row);
    /// An item without an image has its layout width, and the height of the tallest text that it has held.
    int GetFrameWidth() const { return _frameW; }
    int GetFrameHeight() const { return _frameH; }
    /// The item deletes the images that it holds when it dies.
    void SetMustDestroyImage(bool destroy) { _mustDestroyImage = destroy; }
    bool MustDestroyImage() const { return _mustDestroyImage; }
    /// The gap between a check box and its label, or how far a slider's knob lies across its track.
    void SetIndent(int indent) { _indent = indent; }
    /// Moves the label of a check box or radio button down.
    void SetLabelYOffset(int offset) { _labelYOffset = offset; }
    /// The rectangle that a line item fills.
    void SetLine(int w, int h, const Color& color);

    // Text.

    /// A text input keeps only as much of the text as fits its box.
    void SetText(const std::u16string& text) override;
    std::u16string GetText() const override { return _text; }
    void SetTextProperties(const std::u16string& text, Font* font, const Color& color, int shadowDepth);
    Font* GetFont() const { return _font; }
    void SetColor(const Color& color);
    /// The shadow's colour and its number of copies, up to 2, show from the next `SetText`.
    void SetColor2(const Color& color) { _color2 = color; }
    void SetShadowDepth(int depth) { _shadowDepth = depth; }
    void SetBoxColor(const Color& color) { _boxColor = color; }
    /// The size of a text input or list box.
    Dimension GetBoxDim() const { return _boxDim; }
    /// How far the justification moves a single line to the right.
    int GetOffsetX() const;

    /// Render, and delete, the text of anything but a text box.
    void CheckTextSurfaces();
    void DeleteTextSurfaces();
    /// Break and render, and delete, the lines of a text box.
    void CheckTextBoxSurfaces();
    void DeleteTextBoxSurfaces();
    /// Renders one more line of a text box. False when memory runs out.
    bool CreateTextBoxSurface(const std::u16string& line);

    // Text input.

    /// Appends `text`. False, with nothing changed, when it is too long or breaks the rules for characters.
    bool InsertText(const std::u16string& text);
    int GetMaxChars() const { return _maxChars; }
    /// Shown in place of each character from the next `SetText`; 0 shows the text.
    void SetMaskChar(char16_t mask) { _maskChar = mask; }
    char16_t GetMaskChar() const { return _maskChar; }
    /// A-Z, a-z, 0-9, the space or the underscore.
    static bool AlphaNumeric(unsigned short c);
    bool AlphaNumericOnly() const { return _alphaNumericOnly; }
    void SetAlphaNumericOnly(bool on) { _alphaNumericOnly = on; }
    virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
    virtual bool GetUppercaseOnly() const { return _uppercaseOnly; }
    void SetCaret(bool on);

    /// The desktop's clipboard. A failure gives false, or an empty text.
    static bool SetClipboardText(const std::u16string& text);
    static std::u16string GetClipboardText();

    /// Has `handler`, which may be null, compose into this item, unless it is busy with another.
    void GetIme(ImeHandler* handler);
    /// Ends the composition; what was still being composed joins the text.
    void ReleaseIme();

    // List box. Its lines are the dialog's. On any other item these do nothing.

    void SetListBoxEntries(const std::vector<std::u16string>& entries);
    /// An index outside the list is ignored.
    void SetListBoxIndex(int index);
    /// -1 for an item that is no list box.
    int GetListBoxIndex() const;
    std::u16string GetListBoxSelectedText() const;
    /// The number of whole lines that the box has room for.
    int GetListBoxNumLines();
    /// The first visible line, kept within the list. Does not repaint.
    void SetListBoxScrollPos(int pos);
    int GetListBoxScrollPos() const { return _listScroll; }
    void ListBoxScrollUp();
    void ListBoxScrollDown();
    void SetListBoxHilightCol(const Color& color);
    /// The width of the arrow column at the right of a list box, which a text input keeps free too.
    void SetButtonWidth(int width) { _buttonWidth = width; }

    // Slider. Its value runs from 0, at the left or the bottom, to 100.

    /// `right` is the track after the knob. A horizontal knob stays half of `knobMargin` away from each end; a vertical
    /// one leaves the whole margin at the bottom.
    void InitSlider(Image* left, Image* right, Image* knob, int value, bool horizontal, int knobMargin);
    /// Neither limits, reports nor repaints.
    void SetSliderValue(int value) { _sliderValue = value; }
    int GetSliderValue() const { return _sliderValue; }
    /// Moves the knob to (x, y) on the cast, reports a change, and gives the value.
    int SetSlider(int x, int y);

    // Sounds, by name; an empty name is none.

    void SetMouseClickSound(const std::u16string& name) { _clickSound = name; }
    void SetMouseOverSound(const std::u16string& name) { _overSound = name; }
    void SetMouseDownSound(const std::u16string& name) { _downSound = name; }
    void SetMouseUpSound(const std::u16string& name) { _upSound = name; }
    const std::u16string& GetMouseClickSound() const { return _clickSound; }
    /// Each plays its sound, if there is one, and then keeps the next over sound from playing.
    void PlayClickSound() { PlayPressSound(_clickSound); }
    void PlayDownSound() { PlayPressSound(_downSound); }
    void PlayUpSound() { PlayPressSound(_upSound); }

    // Tooltip.

    /// Takes ownership. Null removes the tooltip altogether.
    void SetTooltipCfg(ConfigFile* config);
    /// An empty name changes nothing.
    void SetTooltipCfg(const std::u16string& file);
    ConfigFile* GetTooltipCfg() const { return _tooltipCfg.get(); }
    /// The member that the dialog made from the configuration. It dies with its cast or with the item.
    CastMemberTooltip* GetTooltip() const { return _tooltip; }
    void SetTooltip(CastMemberTooltip* tooltip);
    void HideTooltip();
    /// Deletes the configuration, and hides or deletes the member.
    void FreeTooltip(bool deleteMember);

protected:
    Kv::Weak<CastMemberDialog> _dialog;
    DialogItemType _type = Kv::ItemType::None;
    int _id = 0;
    int _subId = 0;
    int _exitCode = 0;
    bool _immediateAction = true;

    int _x = 0, _y = 0;
    int _pin = 0;
    bool _noMargins = false;
    Kv::Rectangle _paintRect;
    std::unique_ptr<Kv::Rectangle> _hotRect;
    int _lineW = 0, _lineH = 0;

    bool _visible = true;
    bool _inactive = false;
    bool _dirty = true;
    bool _state = false;
    bool _committedState = false;
    bool _highlighted = false;
    bool _specialMode = false;

    Kv::Weak<Image> _image;
    bool _mustDestroyImage = false;
    int _frameW = 0, _frameH = 0;
    int _frames = 1, _frame = 0;
    int _rows = 1, _row = 0;
    int _indent = 8;
    int _labelYOffset = 0;

    std::u16string _text;
    Kv::Weak<Font> _font;
    Color _color;
    Color _color2;  ///< Of the shadow.
    int _shadowDepth = 0;
    int _justify = 0;
    int _layoutWidth = 0;
    Dimension _textDim;  ///< As measured; for a text box, its width and height.
    std::unique_ptr<TextSurface> _textSurface, _shadowSurface;

    std::vector<std::unique_ptr<TextSurface>> _lineSurfaces, _shadowLineSurfaces;
    int _vJustify = 0;
    int _shadowOffset1X = 1, _shadowOffset1Y = 1;
    int _shadowOffset2X = 2, _shadowOffset2Y = 2;

    Dimension _boxDim;
    Color _boxColor;
    int _buttonWidth = 16;

    int _maxChars = 0;
    char16_t _maskChar = 0;
    bool _alphaNumericOnly = true;
    bool _uppercaseOnly = false;
    bool _caret = true;
    Kv::Weak<ImeHandler> _ime;

    int _listIndex = 0;
    int _listScroll = 0;
    int _lineHeight = 0;  ///< 0 until it is first needed.
    Color _hilightColor;

    Kv::Weak<Image> _rightImage, _knobImage;
    int _sliderValue = 0;
    bool _horizontal = false;
    int _knobMargin = 0;

    std::u16string _clickSound, _overSound, _downSound, _upSound;
    bool _soundPlayed = false;

    std::unique_ptr<ConfigFile> _tooltipCfg;
    Kv::Weak<CastMemberTooltip> _tooltip;

private:
    void DialogItemInit(CastMemberDialog* dialog, DialogItemType type, int x, int y, int id, int justify, int width,
                        bool immediateAction);
    void Changed();
    void PlayPressSound(const std::u16string& name);
    std::optional<Dimension> HitSize() const;
    void SelectInGroup(std::vector<DialogItem*>* items, bool wasOn, bool commit);

    void Draw(Canvas* canvas, int ox, int oy, bool active);
    int ButtonFrame(bool active) const;
    void DrawCheckable(Canvas* canvas, int ox, int oy);
    void RedrawBackground();

    Dimension Measure(const std::u16string& text) const;
    std::unique_ptr<TextSurface> Render(const std::u16string& text, const Color& color) const;
    void CutTextToBox();
    Kv::Rectangle TextRect(int left, int top) const;
    void BlitText(Canvas* canvas, int left, int top);

    bool IsListBox() const { return _type == Kv::ItemType::ListBox && _dialog; }
    int ListLineCount() const;
    bool IsListLine(int line) const { return line >= 0 && line < ListLineCount(); }
    int ListLineHeight();
    int MaxListScroll();
    bool PressListLine(int y);
    void DrawListLine(Canvas* canvas, const Kv::Rectangle& column, int line);

    int KnobTravel() const;

    /// Where the font should have been named, for a text without one; empty when unknown. An item that draws a text
    /// takes it from its dialog as it is made.
    Kv::Origin _fontFrom;
};
