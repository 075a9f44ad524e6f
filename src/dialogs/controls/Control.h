#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/KvPoint.h"
#include "foundation/Weak.h"

class CastMemberDialog;
class ConfigFile;
class DialogItem;
class Image;

enum class ControlKind : int {
    None = 0,
    Animation = 1,
    Background = 2,
    Button = 3,
    CheckBox = 4,
    Input = 5,
    Label = 6,
    Radio = 7,
    RadioSet = 8,
    Slider = 9,
    TextBox = 10,
    Line = 11,
    ListBox = 12,
};

/// The description of a dialog item, as a section of a configuration file gives it: `Load` reads the section, and
/// `AddTo` makes the item.
///
/// A control owns the images and fonts that its item shows; the dialog owns the item. A control may be held by value
/// and added to several dialogs in turn: it then refers to the item that it made last.
class KORVANE_API Control {
public:
    /// As a coordinate of `position`: none was given.
    static constexpr int kNoPosition = -1;

    explicit Control(ControlKind controlKind = ControlKind::None) : kind(controlKind) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    /// A new control of the section's "type", not yet loaded, which the caller owns. Null for an unknown type.
    static Control* CreateControlFromConfig(ConfigFile* cfg, const std::u16string& section);

    /// Reads the section, and answers whether it holds what this type needs (mostly an image). A control that lacks it
    /// is still safe to add. Touches no dialog or cast, so it may run on a loading thread. A dialog that loads the
    /// control names, with "usedebugvar", the keys of the section that nothing has read by the end of `Load`: what an
    /// override reads, and what the game has read of the section before, are known.
    virtual bool Load(ConfigFile* cfg, const std::u16string& section);
    /// Makes the item. When the dialog refuses it, the control is left without one.
    virtual void AddTo(CastMemberDialog* dialog);
    /// Keeps the item, which may be null, and gives it the common settings.
    virtual void SetItem(DialogItem* newItem);
    /// Null before `AddTo`, and once the item has been destroyed.
    DialogItem* GetItem() const { return item; }

    /// The room that the control takes in a layout.
    virtual int GetW() const { return 0; }
    virtual int GetH() const { return 0; }
    /// Moves the item, and leaves `position` as it is.
    virtual void Move(int x, int y);

    /// The image of the file that `key` names, in place of `current`, which is deleted; `current` when none is named.
    virtual Image* NewImage(ConfigFile* cfg, Image* current, const std::u16string& section, const std::u16string& key,
                            bool perPixel, int columns, int rows);

    const ControlKind kind;
    bool enabled = true;  ///< Only a button reads it from its section.
    int id = 0;
    int pin = 0;             ///< The bits of `DialogItem::SetPin`.
    bool noMargins = false;  ///< Pinning ignores the dialog's margins.
    KvPoint position{kNoPosition, kNoPosition};
    int visible = 1;
    std::u16string tooltip;  ///< The file of the tooltip's configuration.
    /// A resizable dialog bakes an animation or a label of its own list into its background, and deletes the control.
    bool combine = false;
    std::u16string clickSound;
    std::u16string overSound;
    std::u16string downSound;
    std::u16string upSound;
    Kv::Weak<DialogItem> item;

protected:
    /// When the section's `nameKey` is not empty: replaces `image` by the registered image of that name, if there is
    /// one, and answers true.
    static bool LoadNamedImage(ConfigFile* cfg, const std::u16string& section, const std::u16string& nameKey,
                               Image*& image);
};
