#pragma once

#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/KeyTable.h"
#include "foundation/KvPoint.h"
#include "foundation/Weak.h"

class CastMemberDialog;
class ConfigFile;
class Debug;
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
    /// is still safe to add. Touches no dialog or cast, so it may run on a loading thread.
    virtual bool Load(ConfigFile* cfg, const std::u16string& section);
    /// `ReportUnknownKeys` and `ReportUnknownNames`, for a control that is loaded as its dialog is built.
    void ReportUnknowns(const Debug& by, ConfigFile* cfg, const std::u16string& section,
                        std::span<const Kv::KeyTable> extra = {}) const;
    /// While `by`'s debug-var flag is on, reports each key of the section that neither `Load` nor the tables of `extra`
    /// (what the caller reads of the same section) hold. Call it after `Load`.
    void ReportUnknownKeys(const Debug& by, ConfigFile* cfg, const std::u16string& section,
                           std::span<const Kv::KeyTable> extra = {}) const;
    /// Reports, as `Kv::ReportUnknownSound` does, the sounds that the section names, and what else this type reads that
    /// resolves to nothing or that nothing reads outside the section (a label: the keys of the theme's label
    /// defaults). Call it when the control is added to a dialog, not while a layout is read: the game's configurations
    /// may register their sounds in between.
    virtual void ReportUnknownNames(const Debug& by, const ConfigFile& cfg, const std::u16string& section) const;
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
    /// Adds the tables of the keys that `Load` reads: this type's own, and those of the types it builds on.
    virtual void ListKeys(std::vector<Kv::KeyTable>& tables) const;
    /// When the section's `nameKey` is not empty: replaces `image` by the registered image of that name, if there is
    /// one, and answers true.
    static bool LoadNamedImage(ConfigFile* cfg, const std::u16string& section, const std::u16string& nameKey,
                               Image*& image);
};
