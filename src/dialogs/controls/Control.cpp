/*
 * Turns a configuration section into a control in steps that the caller runs in order. The factory
 * picks the class by the section's "type", `Load` fills the fields that every control shares, and
 * a subclass's `AddTo` has the dialog make an item and passes it to `SetItem`. Only there do the
 * loaded settings reach the item, so a field changed later has no effect on it until `SetItem`
 * runs again.
 */
#include "dialogs/controls/Control.h"

#include <string_view>

#include "dialogs/DialogItem.h"
#include "dialogs/controls/ControlAnimation.h"
#include "dialogs/controls/ControlBackground.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlInput.h"
#include "dialogs/controls/ControlLine.h"
#include "dialogs/controls/ControlListBox.h"
#include "dialogs/controls/ControlNames.h"
#include "dialogs/controls/ControlRadioSet.h"
#include "dialogs/controls/ControlSlider.h"
#include "dialogs/controls/ControlTextBox.h"
#include "foundation/Debug.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

namespace {

template <typename T>
Control* Create() {
    return new T;
}

struct ControlType {
    std::u16string_view name;
    Control* (*create)();
};

// A type that is missing here cannot be made from a section. Names are compared exactly, and the
// rows may stand in any order.
constexpr ControlType kControlTypes[] = {
    {u"animation", Create<ControlAnimation>}, {u"background", Create<ControlBackground>},
    {u"button", Create<ControlButton>},       {u"checkbox", Create<ControlCheckBox>},
    {u"input", Create<ControlInput>},         {u"label", Create<ControlLabel>},
    {u"radio", Create<ControlRadio>},         {u"radioset", Create<ControlRadioSet>},
    {u"slider", Create<ControlSlider>},       {u"textbox", Create<ControlTextBox>},
    {u"line", Create<ControlLine>},           {u"listbox", Create<ControlListBox>},
};

// Takes ownership of both images. They must be different objects, since `current` is deleted
// before `loaded` is returned; a null `loaded` keeps `current`.
Image* Replace(Image* current, Image* loaded) {
    if (!loaded) return current;
    delete current;
    return loaded;
}

}  // namespace

Control* Control::CreateControlFromConfig(ConfigFile* cfg, const std::u16string& section) {
    const std::u16string name = Kv::Section(*cfg, section).Text(u"type", ConfigFile::kNoDefault);
    for (const ControlType& type : kControlTypes) {
        if (type.name == name) return type.create();
    }
    return nullptr;
}

bool Control::Load(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    // The factory's, which a control that was made otherwise does not need.
    keys.Knows(u"type");
    keys.Read(u"pos", position);
    keys.Read(u"id", id);
    keys.Read(u"pin", pin);
    noMargins = keys.Int(u"nomargins", 0) == 1;
    keys.Read(u"visible", visible);
    tooltip = keys.Text(u"tooltip");
    // Each entry pairs a key with a pointer to the member that it fills, so one line serves all
    // the sounds.
    for (const Kv::MouseSound& sound : Kv::kMouseSounds) this->*sound.field = keys.Text(std::u16string(sound.key));
    return true;
}

void Control::AddTo(CastMemberDialog* /*dialog*/) {
    Debug::DebugUnnamed(-1, u"Control::AddTo virtual function called");
    Debug::DebugFlush();
}

void Control::SetItem(DialogItem* newItem) {
    // Stored before the null check, so that a refused add also drops the item of an earlier
    // `AddTo`.
    item = newItem;
    if (!item) return;

    item->SetPin(pin);
    item->SetNoMargins(noMargins);
    item->SetVisible(visible != 0);
    item->SetInactive(!enabled);
    item->SetTooltipCfg(tooltip);
    item->SetMouseClickSound(clickSound);
    item->SetMouseOverSound(overSound);
    item->SetMouseDownSound(downSound);
    item->SetMouseUpSound(upSound);
}

void Control::Move(int x, int y) {
    if (item) item->Move(x, y);
}

Image* Control::NewImage(ConfigFile* cfg, Image* current, const std::u16string& section, const std::u16string& key,
                         bool perPixel, int columns, int rows) {
    return Replace(current, cfg->NewImage(section, key, perPixel, columns, rows));
}

bool Control::LoadNamedImage(ConfigFile* cfg, const std::u16string& section, const std::u16string& nameKey,
                             Image*& image) {
    if (Kv::Section(*cfg, section).Text(nameKey).empty()) return false;
    // A name that is not registered leaves `image` as it was, perhaps null, and the answer is
    // still true: callers then do not fall back to a file.
    image = Replace(image, cfg->SmartNewImage(section, nameKey, u""));
    return true;
}
