#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "cast/listeners/DialogListener.h"
#include "foundation/Api.h"
#include "foundation/CueListener.h"
#include "foundation/Dimension.h"
#include "foundation/Origin.h"

class Control;
class ControlBackground;
class DialogAttributes;
class DialogItem;
class Font;
class Image;
namespace Kv {
class DialogItemList;
class TextFonts;
}  // namespace Kv

/// A button that an image dialog makes when it is shown.
struct KORVANE_API DialogButtonSpec {
    Kv::Weak<Image> image;
    KvPoint position;
    int id = 0;
    int exitCode = 0;
};

/// A dialog box: a member that paints its `DialogItem`s into a canvas of its own, and gets input before the rest of
/// its cast while it is shown.
///
/// Build it with the `Add` operations or from a configuration, then `Show` it. Every report goes to the dialog's own
/// `DialogListener` side first, for subclasses, and then to the external listener. Either may add or remove items,
/// open other dialogs or delete this one.
///
/// The dialog owns its canvas, items and controls, and the images that it loads by file name. Attributes, fonts,
/// listeners and images that are handed in stay the caller's.
class KORVANE_API CastMemberDialog : public CastMember,
                                     public CueListener,
                                     public DialogListener,
                                     public Kv::CastDialog {
public:
    /// The ids of the stock buttons and, in image dialogs, the exit codes with the same effect.
    static constexpr int kConfirm = 1;
    static constexpr int kCancel = 2;
    /// The first argument of `Show`.
    static constexpr int kNoStockButtons = 0;
    static constexpr int kOkAndCancelButtons = 1;
    static constexpr int kOkButtonOnly = 2;
    /// As both coordinates of `Show`: centre the dialog.
    static constexpr int kCentered = -1;
    /// The state that watches the time-out. The dialog uses states 0 to 17; a subclass returns here from its own.
    static constexpr int kIdleState = 1;

    /// `attributes` and `listener` may be null. Nothing shows before `Show`.
    CastMemberDialog(Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener);
    /// Leaves its cast, also when it is attached, without telling any listener.
    ~CastMemberDialog() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Dialog; }
    bool IsADialog() const override { return true; }
    CastMember* AsMember() final { return this; }
    CastMemberDialog* AsDialog() final { return this; }

    /// A dialog that leaves its cast is no longer shown or attached. No listener is told.
    void SetCast(Cast* cast) override;
    void RemovedFromCast() override;
    /// The dialog itself counts as no listener. `Detach` forgets the listener.
    virtual void SetListener(DialogListener* listener);

    // The look. Fonts, colours and item images apply to the items that are added afterwards.

    /// Copies the look. Null changes nothing.
    virtual void SetAttributes(DialogAttributes* attributes);
    virtual DialogAttributes* GetAttributes() const { return _attributes; }
    /// Makes the colour of the image's top-left pixel transparent.
    virtual void SetTransparency(Image* image);
    virtual void SetButtonImages(Image* ok, Image* cancel);
    virtual void SetBackImage(Image* image);
    /// A coordinate of 0 or less keeps its former value.
    virtual void SetOverlayImage(Image* image, int x, int y);
    void InitOverlay(Image* image, const KvPoint& position);
    void InitBackground(Image* image, bool transparent);
    void InitTextFont(Font* font, const Color& color, int shadowDepth, const Color& shadowColor);
    /// For subclasses and games: the dialog draws no title.
    void InitTitleFont(Font* font, const Color& color, int shadowDepth, const Color& color2);
    void SetTextShadowDepth(int depth) { _textShadowDepth = depth; }
    /// `width` is limited to [0, 10].
    void InitBorders(const Color& outer, const Color& inner, int width);
    void InitCheckBox(Image* image);
    void InitRadio(Image* image);
    void InitIcon(Image* image);
    virtual Color& GetForeColor() { return _textColor; }
    const Color& GetTextShadowColor() const { return _textShadowColor; }
    /// The height of the text font; 0 without one.
    virtual int GetFontSize() const;

    /// Whether dialog canvases made from now on have an alpha channel.
    static void EnableAlphaBlendedDialogBackgrounds(bool on) { s_bAlphaDialogBackgrounds_ = on; }
    static bool AlphaBlendedDialogBackgroundsEnabled() { return s_bAlphaDialogBackgrounds_; }
    /// Copies the image with its alpha while such backgrounds are on, and otherwise blits it.
    static void AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y);
    static bool s_bAlphaDialogBackgrounds_;

    // Adding items. The dialog owns the result, which is null when a font or an image that the item needs is missing.
    // Positions are relative to the dialog. The short forms use the dialog's text font and colour.

    /// An empty text becomes one blank. `justify` places the text within `width`.
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font,
                                int justify, int width);
    virtual DialogItem* AddText(const std::u16string& text, int y, int justify, int width);
    virtual DialogItem* AddText(const std::u16string& text, int y);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int justify, int width);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y);
    virtual DialogItem* AddText(const std::u16string& text, int x, int y, int id, const Color& color, Font* font);
    /// An underlined text that reports clicks.
    virtual DialogItem* AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int justify, int width, int id);
    virtual DialogItem* AddClickableText(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                         int id);
    /// An empty text is refused.
    virtual DialogItem* AddTextBox(const std::u16string& text, int x, int y, const Color& color, Font* font,
                                   int justify, const Dimension& size, int verticalJustify, int id);
    /// Whether a text-bearing item may be added: here, whether it has a text and a font.
    virtual bool ValidateText(DialogItem* item);

    /// `image`, of four frames, is used only when the dialog has none of its own. An `immediate` item reports each
    /// change at once.
    virtual DialogItem* AddCheckBox(const std::u16string& text, int x, int y, int id, bool on, int textOffset,
                                    const Color& color, Font* font, bool immediate, Image* image, int textRaise);
    virtual DialogItem* AddCheckBox(const std::u16string& text, int x, int y, int id, bool on, int textOffset,
                                    bool immediate, Image* image);
    /// The radio buttons with one `id` are a group.
    virtual DialogItem* AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                       const Color& color, Font* font, bool immediate, Image* image);
    virtual DialogItem* AddRadioButton(const std::u16string& text, int x, int y, int id, int subId, bool selected,
                                       bool immediate);

    virtual DialogItem* AddLine(int x, int y, int w, int h, const Color& color, int thickness);
    /// A white one.
    virtual DialogItem* AddLine(int x, int y, int w, int h);
    virtual DialogItem* AddImage(Image* image, int x, int y, int frames, int frame, bool transparent, int id, int rows,
                                 int row);
    /// Always transparent.
    virtual DialogItem* AddImage(const std::u16string& file, int x, int y, int frames, int frame, bool transparent,
                                 int id, int rows, int row);
    /// Shows frame `number`, from 1 to 3, of the icon image at (10, 10).
    virtual DialogItem* AddIcon(int number);

    /// The image has four frames: normal, pressed, under the pointer and inactive.
    virtual DialogItem* AddButton(Image* image, int x, int y, int id, int exitCode);
    virtual DialogItem* AddButton(const std::u16string& file, int x, int y, int id, int exitCode);
    /// A button that `Show` leaves where it is.
    virtual DialogItem* AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode);
    virtual DialogItem* AddCustomButton(const std::u16string& file, int x, int y, int id, int frames, int exitCode);
    /// Takes `item` over, and destroys it when there is no image.
    virtual DialogItem* DoAddButton(DialogItem* item, Image* image, int exitCode, int frames);

    /// A `maskChar` other than 0 is shown in place of each character. The first input has the focus. Without a font,
    /// this item and the next are returned but take no part in the dialog.
    virtual DialogItem* AddTextInput(const std::u16string& text, int x, int y, int w, int h, int id, Font* font,
                                     const Color& color, const Color& backColor, int maxChars, bool alphaNumericOnly,
                                     unsigned short maskChar);
    /// A dialog has one list box.
    virtual DialogItem* AddListBox(const std::vector<std::u16string>& entries, int selected, int x, int y, int w, int h,
                                   int id, Font* font, const Color& color, const Color& backColor,
                                   const Color& highlightColor, int buttonWidth);
    /// `left` and `right` show the whole track as it looks before and behind the knob. `value` runs from 0 to 100.
    virtual DialogItem* AddSlider(Image* left, Image* right, Image* knob, int value, bool horizontal, int knobOffset,
                                  int x, int y, int id);
    virtual DialogItem* AddSlider(const std::u16string& left, const std::u16string& right, const std::u16string& knob,
                                  int value, bool horizontal, int knobOffset, int x, int y, int id);

    /// Adds a control for each key of `section`, whose value names the control's own section. Answers the number of
    /// keys, including those that gave no control. With "usedebugvar", names the keys of each control's section that
    /// nothing has read once the control is loaded, and the sounds that it names and no registry holds.
    virtual int AddControlsFromConfig(ConfigFile* config, const std::u16string& section);
    /// Makes the button controls that ask for it the Enter and Esc items.
    virtual void SetKeyEquivalentsFromConfig();

    // Finding, setting and removing items

    /// In adding order. The vector changes with the dialog.
    const std::vector<DialogItem*>& GetItems() const;
    virtual DialogItem* GetItemByID(int id);
    virtual DialogItem* GetActiveRadioItem(int id);
    /// -1 when none of the group is selected.
    virtual int GetActiveRadioItemSubID(int id);
    /// The sub id of the radio button that was selected last, in any group.
    virtual int GetRadioSetting(int /*id*/) { return _radioSetting; }
    void SetRadioSetting(int subId) { _radioSetting = subId; }
    /// Switching on, by these three, is reported at once when the item is immediate.
    virtual void UpdateRadioButton(int id, int subId, bool on);
    virtual void UpdateCheckbox(int id, bool on);
    virtual void SetCheckBox(int id, bool on);
    virtual bool GetCheckBox(int id);
    virtual ControlBackground* GetBackgroundControl();
    virtual DialogItem* GetListboxItem();
    /// The lines of the list box.
    std::vector<std::u16string>& GetListBoxEntries() { return _listBoxEntries; }

    /// Moves the pinned items to the dialog's edges.
    virtual void PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra);
    virtual void PinAdjust(int margin, int topExtra, int bottomExtra);

    /// Destroys the item, if it is one of this dialog's.
    virtual void RemoveElementFromItems(DialogItem* item);
    virtual void RemoveElementFromButtons(DialogItem* item);
    /// Destroys the stock OK button.
    virtual void ChangeToOKButton();
    /// Destroys the items, the controls and the canvas.
    virtual void Clear();

    // Showing and closing

    /// Lays the dialog out around its items, with its buttons in a row at the bottom, attaches it and fades it in.
    /// `timeOut` is in milliseconds, 0 for none. A dialog that is shown already is left alone, and one that the cast
    /// refuses (another is up, or with `onTop` none is) stays hidden. A closed dialog needs `SetCast` first.
    virtual void Show(int stockButtons, int timeOut, int x, int y, bool onTop);
    using CastMember::Show;
    /// Resets what the last showing left. False stops `Show`.
    virtual bool PreShow();
    /// From `Show` to the end of the closing fade.
    bool IsShown() const { return _shown; }
    virtual void Center();
    static void SetCenterOffset(int x, int y);
    /// Has the dialog glide by `offset` right after it is shown.
    void InitMoveToOnShow(const KvPoint& offset, int ms);

    /// Times are limited to 5000 ms; 0 means no fade.
    void InitFade(int fadeInTime, int fadeOutTime, int fadeInAlpha);
    virtual void SetFadeInTime(int ms);
    virtual void SetFadeOutTime(int ms);

    /// Takes effect only while the dialog is shown, and then holds for later showings too.
    virtual void SetModeless(bool modeless) { _modeless = modeless; }
    bool IsModeless() const override { return _modeless; }

    virtual bool AttachDialog(bool onTop);
    /// Closes the dialog: it fades out, is detached and leaves its cast. Without a fade-out time it is detached at once
    /// but stays on the cast, still drawn, for the caller to remove.
    void DetachDialog() override;
    void Detach() override;
    /// Asked before a confirming button closes the dialog.
    virtual bool ValidateCloseDialog(int /*itemId*/) { return true; }
    /// Confirms for the item id `kConfirm` and rolls back for `kCancel`. False keeps the dialog open.
    virtual bool ProcessDialogClosing(DialogItem* item, int button);

    void Animate(uint32_t now) override;
    void DoState(int state) override;
    void Cue(CastMember* member, int code, int value) override;
    using CueListener::Cue;
    /// Fades are ignored while the closing fade runs.
    void FadeIn(int target, uint32_t ms, CueListener* listener) override;
    void FadeOut(int target, uint32_t ms, CueListener* listener) override;
    void FadeShow(int target, uint32_t ms, CueListener* listener) override;
    void FadeHide(uint32_t ms, CueListener* listener) override;
    /// A dialog's priority goes down to -1.
    void SetPriority(int priority, bool force) override;
    void MoveEnded() override;

    // The pointer

    /// False everywhere while the dialog is not shown.
    bool Contains(int x, int y) override { return _shown && CastMember::Contains(x, y); }
    bool MouseDown(int x, int y, int button) override;
    bool MouseDrag(int x, int y) override;
    bool MouseUp(int x, int y, int button) override;
    bool MouseMove(int x, int y, bool inside) override;
    bool Dragged(Receiver* receiver) override;
    /// Flashes the dialog, or acts as Esc after either of the next two.
    void MouseDownOutsideOfDialog() override;
    void DisposeOnMouseDownOutside() { _disposeOnClickOutside = true; }
    /// Any press that is not on an item acts as Esc.
    void SetExitOnAnyClick(bool on) { _exitOnAnyClick = on; }
    virtual bool RefuseMouse() { return _rotation != 0; }
    /// A slider, which is the pressed item meanwhile, was grabbed or let go.
    virtual void SliderStart() {}
    virtual void SliderStop() {}
    DialogItem* GetPressedItem() const;

    // Keys

    bool KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) override;
    /// Each answers whether it closed the dialog. Esc always does, given an Esc item.
    virtual bool EnterKeyPressed();
    virtual bool EscKeyPressed();
    virtual bool DelKeyPressed() { return false; }
    virtual bool ArrowKeyPressed(int /*key*/) { return false; }
    virtual void SetEnterKeyItem(DialogItem* item);
    virtual void SetEscKeyItem(DialogItem* item);
    DialogItem* GetFocusedInput() const;

    // The list box's scroll controls, which show only while the list can scroll

    virtual void SetUpArrowItem(DialogItem* item);
    virtual void SetDownArrowItem(DialogItem* item);
    virtual void SetSliderItem(DialogItem* item);
    /// Brings them in step with the list.
    virtual void CheckArrows();
    /// Whether `item` is one of them and is not shown now.
    bool HidesScrollControl(const DialogItem* item) const;

    // Reports that items ask for

    virtual void ImmediateAction(DialogItem* item);
    virtual void SliderSet(int id, int value);

    // Painting

    void Paint(Canvas* target, Kv::Rectangle* clip) override;
    /// Has the background and all items drawn again. `rect`, relative to the dialog, is the part of the screen to
    /// refresh; null is the whole dialog. It stays the caller's.
    virtual void RepaintAll(Kv::Rectangle* rect);
    void SetMembersDirty() override;
    /// Null before the first `Show`.
    virtual Canvas* GetCanvas() const { return _canvas.get(); }
    /// Destroys the present canvas and makes one for the caller to store. A size of 0 takes the back image's.
    virtual Canvas* CreateCanvas(int w, int h);
    virtual void InitCanvas();
    /// Draws the background into the canvas, inside its clip rectangle.
    virtual void UpdateBackground();
    virtual void CheckDropShadow();
    void RefactorDropShadow() override;
    void SetAlpha(int alpha) override;

    SDL_Surface* CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) override;
    int GetScaledX() const override;
    int GetScaledY() const override;
    int GetScaledWidth() const override;
    int GetScaledHeight() const override;
    Kv::Rectangle& GetScaledRect() override;
    bool OnPixel(int x, int y) override;

protected:
    static constexpr int kMaxWidth = 800;
    static constexpr int kMaxHeight = 600;

    /// The exit codes `kConfirm` and `kCancel` make the button the Enter or the Esc item.
    void InitButton(Image* image, const KvPoint& position, int id, int exitCode);

    /// Calls `tell` with the dialog's own listener side and then with `external`, which is read beforehand: closing
    /// forgets the listener. False when the dialog has been deleted meanwhile.
    template <typename Tell>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as closing forgets the listener.
    bool TellBoth(Kv::Weak<DialogListener> external, Tell tell) {
        const Kv::Weak<CastMemberDialog> self = this;
        tell(static_cast<DialogListener&>(*this));
        if (external) tell(*external);
        return self != nullptr;
    }
    /// Reports a click on an item. The two sides may get different values for the button.
    void ReportClick(int itemId, int ownButton, int externalButton);
    void CloseAndReportClick(int itemId, int ownButton, int externalButton);
    /// For `kConfirm`, asks `ValidateCloseDialog(itemId)`, then commits and reports the check boxes and radio buttons
    /// and reports the text inputs. For `kCancel`, rolls back. False when the dialog is to stay open.
    bool Conclude(int outcome, int itemId, bool reportImmediate);

    /// The end of every `Show`: attaches the laid-out dialog and, if the cast takes it, places it and fades it in.
    /// With `keepPlace`, (`kCentered`, `kCentered`) leaves it where it is.
    void Present(int x, int y, bool onTop, bool keepPlace);
    /// Makes the canvas if there is none, and prepares it.
    void PrepareCanvas(int w, int h);
    /// Gives the canvas the colour key that a transparent background asks for.
    virtual void KeyCanvas();
    /// Hands the whole canvas to itself as changed.
    void FlushCanvas();

    void DrawPressed(DialogItem& item, bool pressed);
    /// Ends a press. `button` is the mouse button.
    bool ReleasePointer(int x, int y, int button);
    /// The pointer was released over the pressed item. True when that closed the dialog.
    virtual bool ClickItem(DialogItem& item, int button);

    std::unique_ptr<Canvas> _canvas;
    std::vector<std::unique_ptr<Control>> _controls;
    std::unique_ptr<Kv::DialogItemList> _items;
    std::vector<DialogButtonSpec> _buttonSpecs;
    std::vector<std::u16string> _listBoxEntries;
    int _radioSetting = 0;
    Kv::Weak<DialogListener> _listener;

    Kv::Weak<DialogAttributes> _attributes;
    Kv::Weak<Font> _textFont, _titleFont;
    Color _textColor, _textShadowColor, _titleColor, _titleColor2;
    int _textShadowDepth = 0, _titleShadowDepth = 0;
    Color _borderColor, _innerBorderColor;
    int _borderWidth = 1;
    Kv::Weak<Image> _backImage, _overlayImage;
    KvPoint _overlayPosition;
    Kv::Weak<Image> _okButtonImage, _cancelButtonImage, _iconImage, _checkBoxImage, _radioImage;

    bool _sortControls = true;
    bool _disposeOnClickOutside = false;
    bool _exitOnAnyClick = false;
    bool _modeless = false;
    int _timeOut = 0;

    bool _shown = false;
    bool _closing = false;    ///< The closing fade runs.
    bool _detaching = false;  ///< From `DetachDialog` to the next showing.

private:
    struct Fades {
        int inAlpha = kOpaque;
        int inTime = 0;
        int outTime = 0;         ///< For the present showing.
        int outTimeSetting = 0;  ///< For the next ones.
    };

    struct MoveOnShow {
        KvPoint offset;
        int time = 0;
        bool due = false;
    };

    struct Caret {
        uint32_t time = 0;
        bool on = false;
    };

    struct AttentionFlash {
        int alpha = 0;
        int dimAlpha = 0;
        Kv::Weak<DialogItem> item;  ///< Null while the whole dialog dims.
        bool hides = false;         ///< The item blinks by vanishing: it is no button, and it was on show.
    };

    friend class Kv::TextFonts;

    DialogItem* AddIfValid(std::unique_ptr<DialogItem> item);
    DialogItem* AddCheckable(std::unique_ptr<DialogItem> item, Image* image);
    bool SetItem(DialogItem& item, bool state, int x, int y);

    void AddStockButtons(int stockButtons);
    void FinishClosing();
    void Withdraw();
    void HideItemTooltips();
    void WatchTimeOut();
    void TimeIsUp();
    void StartFlash();
    void StepFlash(int state);
    void StopFlash();
    void StepPointer();
    void Hover();
    void HoverTooltip(DialogItem& item, const KvPoint& pointer);
    void ShowReleased();
    void StepCaret();

    /// Shown, and not closed yet.
    bool IsOpen() const { return _shown && !_detaching; }
    bool HasKeyboard() const;
    bool ShowsItemAt(const DialogItem& item, int x, int y) const;
    DialogItem* ItemAt(int x, int y) const;
    bool PressItem(DialogItem& item, int x, int y);
    void HoldItem(DialogItem& item);
    DialogItem* KeyItem(DialogItem* candidate) const;
    void DrawCarets(bool on);

    void ConfirmItems(bool reportImmediate);
    void RollBackItems();

    void UpdateAll();
    bool PaintItems();
    void PaintShadow(Canvas& target);
    bool ShowsScaledSurface() const { return _scaledSurface && !ScaleIsFullSize(); }

    static KvPoint _centerOffset;

    Kv::Weak<Cast> _attachedTo;  ///< Showing may move the dialog on to another cast.
    Fades _fades;
    MoveOnShow _moveOnShow;
    Caret _caret;
    AttentionFlash _flash;
    KvPoint _hoverPoint;
    bool _hadKeyboard = false;
    bool _savedModeless = false;
    bool _scrollControlsShown = false;
    bool _backgroundDirty = true;
    Kv::Origin _nextFontFrom;  ///< Where the font of the next text should have been named, when a reader said.
};
