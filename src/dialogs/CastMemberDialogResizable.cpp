/*
 * Turns a configuration section into a finished dialog and can do so again for another section.
 * Init removes the earlier layout, reads the options, adds the controls, measures text and
 * buttons, and only then paints the frame and puts things in place. The steps hand their results
 * on through members such as `_textWidth`, `_extraWidth` and `_backgroundImage`, so their order
 * matters. Outside the layout, the code passes time to the animated controls and restarts them on
 * a press outside the dialog.
 */
#include "dialogs/CastMemberDialogResizable.h"

#include <algorithm>
#include <utility>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "dialogs/TileSnap.h"
#include "dialogs/controls/ControlAnimation.h"
#include "dialogs/controls/ControlBackground.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

namespace {

constexpr char16_t kDefaultsSection[] = u"dialog";
/// What a required key reads as when it is missing.
constexpr char16_t kMissingValue[] = u"0";
// Marks a side that has no margin yet. Init sets all four sides to it, so that the first section
// read can fill them from the uniform margin.
constexpr int kUnsetMargin = -999;
/// Far beyond what can be shown, but keeps a mistyped position from asking for gigabytes.
constexpr int kLargestFrame = 4096;

bool IsInButtonRow(const Control& control) {
    const bool pressable = control.kind == ControlKind::Button || control.kind == ControlKind::CheckBox ||
                           control.kind == ControlKind::Radio || control.kind == ControlKind::RadioSet;
    // An unpinned control leaves the row as soon as one of its two coordinates is given.
    return pressable && (control.pin > 0 || control.position == KvPoint(Control::kNoPosition, Control::kNoPosition));
}

ControlAnimation* AsAnimation(Control& control) {
    return control.kind == ControlKind::Animation ? static_cast<ControlAnimation*>(&control) : nullptr;
}

}  // namespace

CastMemberDialogResizable::CastMemberDialogResizable(ConfigFile* /*layout*/, Cast* cast, int id,
                                                     DialogAttributes* attributes, DialogListener* listener)
    : CastMemberDialogImage(cast, id, attributes, listener) {
    SetName(u"CastMemberDialogResizable");
}

CastMemberDialogResizable::~CastMemberDialogResizable() {
    // The lines were made with this font, so they are removed while it still exists.
    RemoveTextItems();
    ConfigFile::SafeFontDelete(_font);
}

void CastMemberDialogResizable::Init(ConfigFile* cfg, const std::u16string& section) {
    RemoveLayout();
    _section = section;
    _marginLeft = _marginRight = _marginTop = _marginBottom = kUnsetMargin;
    // The defaults are read first, so that the dialog's own section can override them. When that
    // section is itself "dialog", it is read only once.
    if (section != kDefaultsSection) LoadConfigOptions(cfg, kDefaultsSection);
    LoadConfigOptions(cfg, section);
    // What a subclass adds to these sections, its own `LoadConfigOptions` reads.
    if (section != kDefaultsSection) Kv::ReportUnreadKeys(*this, Kv::Section(*cfg, kDefaultsSection));
    Kv::ReportUnreadKeys(*this, Kv::Section(*cfg, section));
    // False means that the dialog no longer exists, so nothing after this may touch a member.
    if (!AddLayoutControls(cfg)) return;

    const ControlBackground* background = GetBackgroundControl();
    if (!TileImage()) DebugErrorAlways(-1, u"Dialog section %s has no background tile image", section);
    // Without a closing fade the dialog would stay on the screen once it is closed.
    if (!background) SetFadeOutTime(kNextFrame);
    const int header = background ? background->headerHeight : 0;
    const int footer = background ? background->footerHeight : 0;

    int width = 0;
    int height = 0;
    int textTop = 0;
    int buttonsTop = 0;
    CalculateDialogDims(width, height, textTop, buttonsTop, header, footer);
    // The clamp comes after the rounding to tiles, so a frame cut to the largest size need not be
    // a whole number of tiles.
    width = std::clamp(width, 1, kLargestFrame);
    height = std::clamp(height, 1, kLargestFrame);
    PlaceOnScreen(width, height);

    Canvas* frame = PaintFrame(width, height, header, footer);
    PlaceTextBlock(width, textTop);
    RepositionControls(buttonsTop, width);
    PinAdjust(_marginLeft, _marginRight, _marginTop, _marginBottom, header, footer);
    // Comes after the placing steps, because labels and text are drawn into the frame at the
    // places they have now and then lose their items.
    PaintExtras(frame);
    AllowDragging(true);

    // A canvas from an earlier showing has the size of the earlier layout.
    if (_canvas) {
        _canvas.reset(CreateCanvas(width, height));
        InitCanvas();
        RepaintAll(nullptr);
    }
}

void CastMemberDialogResizable::LoadConfigOptions(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    // Controls, text and "textcombine" are assigned outright, so the section read last decides
    // them even where it lacks the key: a text in the defaults is not inherited. A text of "0"
    // counts as none.
    _controlsSection = keys.Text(u"controls", ConfigFile::kNoDefault);
    _text = keys.Text(u"text", ConfigFile::kNoDefault);
    if (_text == kMissingValue) _text.clear();
    keys.Read(u"pos", _cfgPos);
    keys.Read(u"maxlines", _maxLines);
    keys.Read(u"shortestfullline", _shortestFullLine);
    _textCombine = keys.Flag(u"textcombine");

    keys.ReadPixels(u"margin", _margin);
    for (int* side : {&_marginLeft, &_marginRight, &_marginTop, &_marginBottom}) {
        // Only the first section read after Init's reset finds unset sides. In the second one a
        // "margin" key changes `_margin` alone, and the sides follow their own keys.
        if (*side == kUnsetMargin) *side = _margin;
    }
    keys.ReadPixels(u"marginleft", _marginLeft);
    keys.ReadPixels(u"marginright", _marginRight);
    keys.ReadPixels(u"margintop", _marginTop);
    keys.ReadPixels(u"marginbottom", _marginBottom);

    keys.Read(u"sort", _sortControls);
    keys.Read(u"justify", _justify);
    keys.ReadPixels(u"xoffset", _xOffset);
    keys.ReadPixels(u"buttonspacebetween", _buttonSpacing);
    keys.Read(u"orientation", _orientation);
    // Starts from the current size, so a key that leaves the point alone also leaves the minimum
    // as it was.
    KvPoint minSize(_minSize.w, _minSize.h);
    keys.Read(u"minsize", minSize);
    _minSize.Set(minSize.x, minSize.y);
    keys.Read(u"shadowdepth", _shadowDepth);
    keys.Read(u"fontcolor", _fontColor);
    keys.Read(u"textoffset", _textOffset);

    // Only the defaults drop the font of an earlier layout. The pass for the dialog's own section
    // must still find the one that the defaults have just read. The member is null before the old
    // font is deleted.
    if (section == kDefaultsSection) ConfigFile::SafeFontDelete(std::exchange(_font, nullptr));
    keys.ReadFont(_font);
}

bool CastMemberDialogResizable::AddLayoutControls(ConfigFile* cfg) {
    // Whatever is appended after these marks belongs to the layout. With 3 items before and 7
    // after, the entries 3 to 6 are recorded, and the first three, added by the caller, survive a
    // later Init.
    const size_t controlsBefore = _controls.size();
    const size_t itemsBefore = GetItems().size();
    const Kv::Weak<CastMemberDialogResizable> self = this;
    AddControlsFromConfig(cfg, _controlsSection);
    if (!self) return false;

    for (size_t i = controlsBefore; i < _controls.size(); ++i) _layoutControls.push_back(_controls[i].get());
    for (size_t i = itemsBefore; i < GetItems().size(); ++i) _layoutItems.emplace_back(GetItems()[i]);
    return true;
}

void CastMemberDialogResizable::RemoveLayout() {
    // The frame image exists only once Init has painted one, so the first call has nothing to
    // remove.
    if (!_backgroundImage) return;

    Repaint();
    RemoveTextItems();
    // The list is emptied before the items are destroyed, so nothing that happens meanwhile can
    // change the list being walked. An item that is already gone reads as null.
    for (DialogItem* item : std::exchange(_layoutItems, {})) {
        if (item) RemoveElementFromItems(item);
    }
    while (!_layoutControls.empty()) RemoveControl(_layoutControls.back());
    _backgroundImage.reset();
    // The colour key belonged to the old frame. NewFrameCanvas asks for one again if the new frame
    // needs it.
    _transparentBackground = false;
    _transparentColor.reset();
}

void CastMemberDialogResizable::RemoveControl(const Control* control) {
    // Erased here even if `_controls` no longer owns the control, or the loop in RemoveLayout,
    // which runs until this list is empty, would not end. The pointer is compared and not
    // followed, so it may be stale.
    std::erase(_layoutControls, control);
    std::erase_if(_controls, [control](const auto& owned) { return owned.get() == control; });
}

void CastMemberDialogResizable::CalculateButtonDims(int& width, int& height) {
    width = height = 0;
    bool first = true;
    for (const auto& control : _controls) {
        if (!IsInButtonRow(*control)) continue;

        if (_orientation == kVertical) {
            width = std::max(width, control->GetW());
            // The first control in the row adds no spacing: three of height 30 with a spacing of 8
            // take 30 + 38 + 38 = 106 pixels. Controls outside the row do not count as the first.
            height += control->GetH() + (first ? 0 : _buttonSpacing);
        } else {
            width += control->GetW();
            height = std::max(height, control->GetH());
        }
        first = false;
    }
}

void CastMemberDialogResizable::CalculateDialogDims(int& width, int& height, int& textTop, int& buttonsTop, int header,
                                                    int /*footer*/) {
    CalculateTextDims(_textWidth, _textHeight, _shortestFullLine);
    Dimension buttons;
    CalculateButtonDims(buttons.w, buttons.h);

    // The uniform margin is added on the right and at the bottom only after the minimum size has been applied.
    const bool uniform = Korvane::GetApp()->resizableDialogLayout;
    const int left = uniform ? _margin : _marginLeft;
    const int top = uniform ? _margin : _marginTop;
    const int right = uniform ? 0 : _marginRight;
    const int bottom = uniform ? 0 : _marginBottom;
    const int outer = uniform ? _margin : 0;

    textTop = _extraHeight / 2 + top + header;
    // Without text the buttons move up into its place, and the spacing between the two is dropped.
    buttonsTop = _textHeight == 0 ? textTop : textTop + _textHeight + _buttonSpacing;

    Dimension content(left + std::max(_textWidth, buttons.w), buttonsTop + buttons.h);
    for (const DialogItem* item : GetItems()) {
        // An item's far edge is counted from the corner of the dialog, so no left or top margin is
        // added to it. Items can enlarge the content but never shrink it.
        content.w = std::max(content.w, item->GetX() + item->GetFrameWidth());
        content.h = std::max(content.h, item->GetY() + item->GetFrameHeight());
    }

    const Image* tile = TileImage();
    // With margins of 20, a minimum width of 100 and text 50 wide, the uniform layout asks for
    // max(70, 100) + 20 = 120 pixels, and separate margins for max(70 + 20, 100) = 100. Without a
    // tile the rounding step is a single pixel.
    const auto across = Kv::SnapToTiles(std::max(content.w + right, _minSize.w) + outer, tile ? tile->GetW() : 1);
    const auto down =
        Kv::SnapToTiles(std::max(content.h + bottom, _minSize.h) + outer, tile ? tile->GetH() : 1, header);
    width = across.length;
    height = down.length;
    _extraWidth = across.extra;
    _extraHeight = down.extra;
}

void CastMemberDialogResizable::PlaceOnScreen(int width, int height) {
    SetDimensions(width, height);

    KvPoint position = GetCfgPos();
    // Each axis is centred on its own: a dialog 300 wide in an application 800 wide goes to x =
    // 250, whatever "pos" gives for y.
    if (position.x == kCentered) position.x = (Korvane::GetApp()->GetAppWidth() - width) / 2;
    if (position.y == kCentered) position.y = (Korvane::GetApp()->GetAppHeight() - height) / 2;
    Move(position.x, position.y, true);
}

int CastMemberDialogResizable::GetH() const {
    // Once there is a frame, its height counts. Before Init has painted one, the base class
    // answers.
    return _backgroundImage ? _backgroundImage->GetH() : CastMemberDialogImage::GetH();
}

int CastMemberDialogResizable::GetHeaderHeight() {
    const ControlBackground* background = GetBackgroundControl();
    return background ? background->headerHeight : 0;
}

void CastMemberDialogResizable::SetInactive(int id, bool inactive) {
    const auto button = std::ranges::find(_items->Buttons(), id, &DialogItem::GetID);
    // An id that no button has is ignored.
    if (button != _items->Buttons().end()) (*button)->SetInactive(inactive);
}

void CastMemberDialogResizable::Animate(uint32_t now) {
    // The base class runs cues and closings whose listeners may delete the dialog, and then the
    // controls are gone too.
    const Kv::Weak<CastMemberDialogResizable> self = this;
    CastMemberDialogImage::Animate(now);
    if (!self) return;

    for (const auto& control : _controls) {
        if (ControlAnimation* animation = AsAnimation(*control)) animation->Animate(now);
    }
}

void CastMemberDialogResizable::MouseDownOutsideOfDialog() {
    const Kv::Weak<CastMemberDialogResizable> self = this;
    CastMemberDialogImage::MouseDownOutsideOfDialog();
    // The restart needs the animation manager's frame time, so without a manager the animations
    // are left alone.
    if (!self || _disposeOnClickOutside || !GetAnimationManager()) return;

    for (const auto& control : _controls) {
        if (ControlAnimation* animation = AsAnimation(*control)) {
            animation->Reset(GetAnimationManager()->GetFrameTime());
        }
    }
}
