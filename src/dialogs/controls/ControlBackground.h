#pragma once

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"
#include "foundation/Color.h"

/// The frame of a resizable dialog, with the dialog's drop shadow and fade times. It makes no item.
class KORVANE_API ControlBackground : public Control {
public:
    ControlBackground() : Control(ControlKind::Background) {}
    ~ControlBackground() override;

    /// False without a tile image. A file that does not load counts as none.
    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// The size of one tile.
    int GetW() const override;
    int GetH() const override;
    bool HasColorKey() const;

    /// Owned. The corners of its grid are the frame's corners, the middles of its sides the edges, and its middle
    /// fills the rest.
    Image* tileImage = nullptr;
    int tileColumns = 1;
    int tileRows = 1;
    int headerHeight = 1;  ///< A see-through band above the frame, for items that stick out.
    int footerHeight = 0;  ///< The same below it.
    /// The colour that is see-through in the dialog: the tile image's colour key, when it has one.
    Color fillColor = kDefaultFill;
    KvPoint shadowOffset{7, 7};
    Color shadowColor;
    int fadeTime = 1;  ///< The same as `fadeInTime`. All three are milliseconds.
    int fadeInTime = 1;
    int fadeOutTime = 1;

private:
    static constexpr Color kDefaultFill{2, 5, 9};

    void LoadTileImage(ConfigFile* cfg, const std::u16string& section);
    void LoadFillColor(ConfigFile* cfg, const std::u16string& section);
    void LoadFadeTimes(ConfigFile* cfg, const std::u16string& section);
};
