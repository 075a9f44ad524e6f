#pragma once

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"

/// A knob on a track, with a value from 0 to 100.
class KORVANE_API ControlSlider : public Control {
public:
    ControlSlider() : Control(ControlKind::Slider) {}
    ~ControlSlider() override;

    /// False without the left image or the knob.
    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    /// Starts at 50.
    void AddTo(CastMemberDialog* dialog) override;
    /// Keeps `itemId` as its own.
    virtual void AddTo(CastMemberDialog* dialog, int itemId, int value);
    /// The size of the left image.
    int GetW() const override;
    int GetH() const override;

    // All owned. The two track images show on either side of the knob; the right one is optional.
    Image* leftImage = nullptr;
    Image* rightImage = nullptr;
    Image* knobImage = nullptr;
    int knobOffset = 0;           ///< Across the track.
    int knobLeftRightOffset = 0;  ///< The part of the track that the knob does not travel (see `InitSlider`).
    bool orientation = false;     ///< True is horizontal.

private:
    void LoadPart(ConfigFile* cfg, const std::u16string& section, const std::u16string& nameKey,
                  const std::u16string& fileKey, bool perPixel, Image*& image);
};
