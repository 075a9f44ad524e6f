/*
 * Turns pointer events into changes of look and into reports to a button listener. The base class
 * keeps the image and passes clicks on; the handlers here pick a frame of row 0, and `_enabled`
 * gates both the looks and the reports. The constructors end in `ResetButton`, which must run
 * after the base has set the image, because setting an image also sets the member's name.
 */
#include "cast/CastMemberButton.h"

#include <utility>

#include "cast/MemberEffects.h"
#include "cast/listeners/ButtonListener.h"
#include "graphics/ImageResource.h"

CastMemberButton::CastMemberButton() {
    ResetButton(0);
}

CastMemberButton::CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority)
    : CastMemberImage(cast, image, x, y, priority, false) {
    ResetButton(id);
}

CastMemberButton::CastMemberButton(Cast* cast, const std::u16string& key, int id, int x, int y, int priority)
    : CastMemberImage(cast, key, x, y, priority, false) {
    ResetButton(id);
}

// The base gets the sheet to show, while `_sheet` remembers it so that the destructor can release
// it.
CastMemberButton::CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* sheet)
    : CastMemberImage(cast, x, y, priority, sheet, 0, 0), _sheet(sheet) {
    ResetButton(id);
}

CastMemberButton::CastMemberButton(const std::u16string& file, ConfigFile* config, CueListener* owner,
                                   RemoveListener* removeListener)
    : CastMemberImage(file, config, owner, removeListener) {
    ResetButton(0);
}

CastMemberButton::~CastMemberButton() {
    // The image refers to the sheet, so it has to go first.
    CastMemberImage::DeleteImage();
    HoldOwnSheet(nullptr);
}

void CastMemberButton::ResetButton(int id) {
    SetName(u"CastMemberButton");
    _id = id;
    _allow.input = _allow.clicks = true;
    _firstFrameAsHotSpot = true;
}

// Passing the sheet that is already held deletes nothing, so a repeated call is harmless.
void CastMemberButton::HoldOwnSheet(ImageResource* sheet) {
    ImageResource* former = std::exchange(_sheet, sheet);
    if (!former || former == sheet) return;

    // A sheet of the image registry refuses this.
    former->AllowImageDelete(true);
    // The request may have been refused, so the flag is read back before deleting.
    if (former->AllowImageDelete()) delete former;
}

void CastMemberButton::SetButtonListener(ButtonListener* listener) {
    _buttonListener = listener;
}

// The resting look replaces a pressed or pointer-over look at once, even while the pointer is on
// the button.
void CastMemberButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    ShowRestingLook();
}

void CastMemberButton::ShowRestingLook() {
    SetFrame(_enabled ? Normal : Disabled, 0);
}

void CastMemberButton::ShowIfEnabled(Look look) {
    if (_enabled) SetFrame(look, 0);
}

bool CastMemberButton::Clicked(Receiver* receiver, int button) {
    if (_enabled) CastMemberImage::Clicked(receiver, button);
    return false;
}

void CastMemberButton::OnMouseDown(int /*x*/, int /*y*/, int /*button*/) {
    ShowIfEnabled(Pressed);
}

void CastMemberButton::OnMouseUp(int /*x*/, int /*y*/, int /*button*/) {
    ShowIfEnabled(Normal);
    // The listener is called last, so nothing here touches the button after the listener's code
    // has run.
    if (_enabled && _buttonListener) _buttonListener->OnMouseUp(_id);
}

void CastMemberButton::OnMouseEnter(int /*x*/, int /*y*/) {
    ShowIfEnabled(Pressed);
}

void CastMemberButton::OnMouseExit(int /*x*/, int /*y*/) {
    ShowIfEnabled(Normal);
}

void CastMemberButton::OnMouseOver(int /*x*/, int /*y*/, bool over) {
    // While disabled, `_pointerOver` keeps its last value as well.
    if (!_enabled) return;

    SetFrame(over ? PointerOver : Normal, 0);
    _pointerOver = over;
    if (_buttonListener) _buttonListener->OnButtonOver(_id, over);
}

// Where another member is hidden, a button is lit.
void CastMemberButton::DoBlinkState(int step) {
    switch (step) {
        case Kv::BlinkState::Begin: CastMemberImage::DoBlinkState(step); break;
        case Kv::BlinkState::Off:
            SetFrame(Pressed, 0);
            ChangeBlinkState(Kv::BlinkState::On, _effects->blink.onTime);
            break;
        case Kv::BlinkState::On:
            ShowRestingLook();
            // The count is of lit phases. With a count of 2 and `done` at 0, the steps are lit,
            // resting (1 < 2), lit, resting (2 is not < 2), then idle. With `kForever` the test
            // stops early and `done` does not grow.
            if (_effects->blink.count == kForever || ++_effects->blink.done < _effects->blink.count) {
                ChangeBlinkState(Kv::BlinkState::Off, _effects->blink.onTime);
            } else {
                ChangeBlinkState(Kv::BlinkState::Idle);
            }
            break;
        default: break;
    }
}
