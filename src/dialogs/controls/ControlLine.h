#pragma once

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Rectangle.h"

/// A filled rectangle from "upperleft" to "lowerright", both corners included. `position` has no effect.
class KORVANE_API ControlLine : public Control {
public:
    ControlLine() : Control(ControlKind::Line) {}

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    int GetW() const override { return rectangle.w; }
    int GetH() const override { return rectangle.h; }

    Kv::Rectangle rectangle;
    Color color = Color::White();
};
