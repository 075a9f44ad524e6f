#pragma once

#include <string>

#include "cast/CastMemberImage.h"
#include "foundation/Api.h"

/// A sprite whose first row holds its four looks, and that reports to a `ButtonListener` with its ID.
///
/// It takes input from the start. Its solid area is that of the normal frame, whichever is shown.
class KORVANE_API CastMemberButton : public CastMemberImage {
public:
    /// The frames of the sheet.
    enum Look : int { Normal = 0, Pressed = 1, PointerOver = 2, Disabled = 3 };
    static constexpr int kLooks = 4;

    CastMemberButton();
    /// `image` stays the caller's.
    CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority);
    /// `key` names a sheet of the image registry.
    CastMemberButton(Cast* cast, const std::u16string& key, int id, int x, int y, int priority);
    /// Takes ownership of `sheet`, unless it belongs to the image registry.
    CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* sheet);
    /// A button for `StartAnimation`.
    CastMemberButton(const std::u16string& file, ConfigFile* config, CueListener* owner,
                     RemoveListener* removeListener);
    ~CastMemberButton() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Button; }
    /// Leaves the permissions as they are.
    void SetButtonListener(ButtonListener* listener) override;

    /// A disabled button still takes presses, but keeps its look, reports nothing and plays no sound.
    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const override { return _enabled; }

    bool Clicked(Receiver* receiver, int button) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseOver(int x, int y, bool over) override;

    /// A button blinks between its pressed and its resting look, each for the on time, and sends no cue. A count of
    /// `kForever` has no end.
    void DoBlinkState(int step) override;

protected:
    /// Shows the normal or the disabled look.
    void ShowRestingLook();
    /// Takes ownership of `sheet`, which may be null, and lets go of the one held before.
    void HoldOwnSheet(ImageResource* sheet);

    bool _enabled = true;
    bool _pointerOver = false;

private:
    void ResetButton(int id);
    void ShowIfEnabled(Look look);

    Kv::Weak<ImageResource> _sheet;  // Owned, unless an adopted image deletes it first.
};
