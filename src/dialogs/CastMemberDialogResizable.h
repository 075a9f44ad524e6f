#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/CastMemberDialogImage.h"
#include "foundation/Api.h"

/// A dialog that lays itself out from a section of a configuration file: it makes the controls, breaks the body text
/// into lines, takes the smallest whole number of tiles that holds everything, and paints itself a frame from the
/// tiles of its background control.
///
/// Construct it, add any items of your own, call `Init`, and show it with the `Show` of six arguments.
class KORVANE_API CastMemberDialogResizable : public CastMemberDialogImage {
public:
    /// The id of the link that `SetHTMLText` adds.
    static constexpr int kLinkId = 5;

    /// Reads nothing: pass `layout` to `Init` again.
    CastMemberDialogResizable(ConfigFile* layout, Cast* cast, int id, DialogAttributes* attributes,
                              DialogListener* listener);
    ~CastMemberDialogResizable() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::DialogResizable; }

    /// Lays the dialog out from `section`, for which the section "dialog" gives the defaults. Without a tile image the
    /// frame is a plain fill. A second call replaces the controls, the text and the frame of the first.
    virtual void Init(ConfigFile* cfg, const std::u16string& section);

    /// After `Init`, adds lines of mark-up, which are neither wrapped nor given room. "<BR>" ends a line; a line with a
    /// pair of "<H>", "<B>", "<U>" or "<I>" tags shows only what is between them. A `linkText` of two characters or
    /// more follows as a clickable line. The fonts must outlive the dialog. Puts the dialog in front of all members.
    virtual void SetHTMLText(const std::u16string& text, const std::u16string& linkText, const Color& color,
                             const KvPoint& unused, Font* font, Font* headingFont);

    /// The section's "pos". A coordinate of -1 centres the dialog on that axis.
    virtual KvPoint GetCfgPos() { return _cfgPos; }
    int GetH() const override;
    /// A line of the body text, or null.
    virtual DialogItem* GetTextItem(int index);
    /// Greys out the first button with that id, or brings it back.
    virtual void SetInactive(int id, bool inactive);
    /// For subclasses; the dialog never calls it.
    virtual void HandleButtonClicked(int /*id*/, int /*button*/) {}

    void Animate(uint32_t now) override;
    /// Also plays the animations again, unless the press disposes of the dialog.
    void MouseDownOutsideOfDialog() override;

    // The steps of `Init`, in order, for subclasses to override. `header` and `footer` are the heights of the
    // see-through bands above and below the frame.

    virtual void LoadConfigOptions(ConfigFile* cfg, const std::u16string& section);
    virtual void CalculateDialogDims(int& width, int& height, int& textTop, int& buttonsTop, int header, int footer);
    /// Breaks the body text after each word that takes a line past `_shortestFullLine` pixels, cuts it after max
    /// lines + 1 lines, and measures it with its offset. The third argument is not used.
    virtual void CalculateTextDims(int& width, int& height, int shortestFullLine);
    /// Measures the row or column of the buttons, check boxes and radios that are pinned or have no position.
    virtual void CalculateButtonDims(int& width, int& height);
    virtual void PaintBackground(Canvas* canvas, int width, int height, int header, int footer);
    virtual void PaintEdges(Canvas* canvas, int width, int height, int header, int footer);
    virtual void PaintCorners(Canvas* canvas, int width, int height, int header, int footer);
    /// Replaces the items of the body text, one for each line, and answers the y below them.
    virtual int AddTextBlock(int x, int y, int width);
    /// Where a subclass places its buttons, from `top` down. Answers the y below them.
    virtual int RepositionControls(int top, int /*width*/) { return top; }
    /// Bakes the combined controls and, with "textcombine", the body text into the frame, and destroys their items.
    virtual void PaintExtras(Canvas* canvas);

    /// 0 without a background control.
    virtual int GetHeaderHeight();
    /// Whether the background control's image is a grid, rather than one tile for every part.
    virtual bool UsesTiles();
    /// Destroys the item, if it is a line of the body text.
    virtual void RemoveElementFromTextItems(DialogItem* item);

protected:
    /// The `_orientation` that stacks the buttons; any other puts them side by side.
    static constexpr int kVertical = 1;

    /// Gives a text item its shadow and its text, and returns it. Null is passed through.
    static DialogItem* Inscribe(DialogItem* label, const std::u16string& text, int shadowDepth);

    std::u16string _section;
    std::u16string _controlsSection;
    KvPoint _cfgPos{kCentered, kCentered};
    Dimension _minSize{100, 40};
    int _margin = 20;  ///< For all sides, while `Korvane::resizableDialogLayout` is set.
    int _marginLeft = 20, _marginRight = 20, _marginTop = 20, _marginBottom = 20;
    /// One more than the pixels that rounding up to whole tiles added.
    int _extraWidth = 0, _extraHeight = 0;

    int _orientation = 2;
    int _buttonSpacing = 8;  ///< Between the text and the buttons, and between stacked buttons.
    int _xOffset = 0;        ///< For subclasses that stack their buttons.

    std::u16string _text;
    std::vector<Kv::Weak<DialogItem>> _textItems;
    Kv::Weak<Font> _font;  ///< Owned, unless it is registered. Null means the application's normal font.
    Color _fontColor{128, 128, 128};
    int _justify = 2;
    int _shadowDepth = 2;
    int _maxLines = 10;
    int _shortestFullLine = 200;
    bool _textCombine = false;
    KvPoint _textOffset;
    int _textWidth = 0, _textHeight = 0;  ///< As measured, with the offset.

    std::unique_ptr<Image> _backgroundImage;

private:
    void RemoveLayout();
    /// False when a listener has deleted the dialog: radio buttons report as they are added.
    bool AddLayoutControls(ConfigFile* cfg);
    void RemoveControl(const Control* control);
    void PlaceOnScreen(int width, int height);
    Canvas* PaintFrame(int width, int height, int header, int footer);
    Canvas* NewFrameCanvas(int width, int height, bool hasBands);
    Image* TileImage();
    void PlaceTextBlock(int width, int textTop);
    void BakeControl(Control& control, Canvas* canvas);

    Font* BodyFont() const;
    void RemoveTextItems();
    void AddMarkup(const std::u16string& text, const std::u16string& linkText, const Color& color, Font& font,
                   Font& headingFont);

    /// What `Init` added to the dialog.
    std::vector<const Control*> _layoutControls;  // Only ever compared.
    std::vector<Kv::Weak<DialogItem>> _layoutItems;
};
