#pragma once

#include <string>
#include <vector>

#include "cast/CastMemberTextImage.h"
#include "foundation/Api.h"

class KeyListener;

/// An editable line of text on a cast, with a blinking caret. It shows as much of its text as fits its width.
///
/// One input has the keyboard focus: the one that was last made, pressed or given it. That input takes every key,
/// except one whose insertion it refuses or whose copy to the clipboard fails.
class KORVANE_API CastMemberTextInput : public CastMemberTextImage {
public:
    /// Takes the focus. Call `Init` before any other use.
    CastMemberTextInput();
    /// Gives the focus to the remaining input that had it last.
    ~CastMemberTextInput() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::TextInput; }

    using CastMemberTextImage::Init;
    /// Makes a black, left-justified field of `width` pixels on the default cast. `font` is not owned.
    virtual void Init(Font* font, int width, int maxLength);
    /// The listener is given the visible part of the text, not the whole of it.
    virtual void SetKeyListener(KeyListener* listener);

    using CastMemberTextImage::SetText;
    /// Bound neither by the maximum length nor by the width.
    virtual void SetText(const std::u16string& text);
    /// The whole text.
    std::u16string GetText() const override { return _wholeText; }
    virtual void Clear();
    /// Scrolls the caret into view and renders what is visible.
    virtual void UpdateText();
    /// May change the whole text after each key, before it is shown.
    virtual void TransformText(std::u16string& /*text*/) {}
    int GetTextPixelWidth(const std::u16string& text) const;

    /// What may be entered besides letters, digits, the space and the underscore.
    virtual void SetAllowedSymbols(const std::u16string& symbols) { _allowedSymbols = symbols; }
    virtual std::u16string GetAllowedSymbols() const { return _allowedSymbols; }
    /// Lets the text be typed past the width of the field.
    virtual void SetScrollable(bool on) { _scrollable = on; }
    virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }

    /// Taking the focus also shows the input.
    virtual void SetFocus(bool focus);
    virtual bool HasFocus() const { return _focus; }

    /// A part of the input: never delete it.
    virtual CastMemberTextImage* GetCaret() { return &_caret; }
    /// The caret's x, relative to the input.
    virtual int GetCaretPixelPos();
    // The offsets apply when the caret is next placed. The first is added to its x, the second taken from its y.
    virtual void SetCaretOffset(int offset) { _caretOffsetX = offset; }
    virtual void SetCaretVerticalOffset(int offset) { _caretOffsetY = offset; }
    virtual int GetCaretVerticalOffset() const { return _caretOffsetY; }

    // These colour the caret as well as the text.
    using CastMemberTextImage::SetColor;
    virtual void SetColor(const Color& color);
    virtual void SetColorBoth(const Color& color);
    virtual void SetShadowColor(const Color& color);

    void SetCast(Cast* cast) override;
    using CastMemberTextImage::Show;
    void Show() override;
    void Hide() override;
    void Move(int x, int y, bool notify) override;
    void SetPriority(int priority, bool force) override;
    using CastMemberTextImage::AllowInput;
    void AllowInput(bool on) override;
    void OnMouseDown(int x, int y, int button) override;
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) override;

    /// Every live input, in the order in which they last got the focus.
    static std::vector<CastMemberTextInput*> _allInputs;

private:
    /// Shows only while its input is visible.
    class Caret final : public CastMemberTextImage {
    public:
        explicit Caret(const CastMemberTextInput& input);
        using CastMemberTextImage::Show;
        void Show() override;
        void DeleteOnRemovedFromCast(bool /*on*/) override {}

    private:
        const CastMemberTextInput& _input;
    };

    int Length() const { return static_cast<int>(_wholeText.size()); }
    void PositionCaret(int position);
    void DropFocus();

    // Each of these four answers false when the key is to be passed on.
    bool ApplyKey(SDLKey key, SDLMod mod, char16_t ch, bool alphaNumeric);
    bool TypeCharacter(SDLKey key, SDLMod mod, char16_t ch, bool alphaNumeric);
    bool Paste();
    bool InsertTextAtCaret(std::u16string text, bool filter);
    void EraseAt(int position);
    bool IsAllowedSymbol(char16_t c) const;

    Kv::Weak<KeyListener> _keyListener;
    std::u16string _allowedSymbols;
    std::u16string _wholeText;
    int _maxLength = 0;
    bool _uppercaseOnly = false;
    bool _scrollable = false;
    bool _focus = false;
    int _caretPosition = 0;
    int _scrollOffset = 0;
    int _caretOffsetX = -3;
    int _caretOffsetY = -2;
    Caret _caret{*this};
};
