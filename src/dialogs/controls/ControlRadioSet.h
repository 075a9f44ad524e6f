#pragma once

#include <optional>
#include <vector>

#include "dialogs/controls/ControlRadio.h"
#include "foundation/Api.h"

/// A column of radio buttons, one for each of the keys "text1", "text2", ..., with sub ids from `subId` upward.
class KORVANE_API ControlRadioSet : public ControlRadio {
public:
    ControlRadioSet() : ControlRadio(ControlKind::RadioSet) {}

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    using ControlRadio::AddTo;
    /// Stacks the buttons by the font's height, and leaves `position` below the last one. Added to another dialog,
    /// the set starts from its top again.
    void AddTo(CastMemberDialog* dialog) override;
    int GetW() const override;
    int GetH() const override;
    /// Stacks the buttons from (x, y), `rowSpacing` apart.
    void Move(int x, int y) override;

    std::vector<std::u16string> texts;
    std::vector<Kv::Weak<DialogItem>> items;
    int rowSpacing = 10;
    int selectedSubId = 0;  ///< A sub id, not an index. Without such a button, the first one is selected.

private:
    struct Column {
        int top;
        int bottom;
    };

    void ReturnToTop();

    std::optional<Column> _lastColumn;
};
