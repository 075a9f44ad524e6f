/*
 * Keeps the image of a cast member and everything that depends on it: the rectangle, the scaled
 * surface, the drop shadow and the lock on a registry sheet. The ways of setting a picture lead to
 * `SetImage`, where `ImageToKeep` decides between adopting and copying; the sheet forms first wrap
 * the sheet in a new `Image`. Changes to the pixels go through `_frameChanged` and
 * `RefactorDropShadow`, so that the shadow follows the picture. Most members accept that there is
 * no image and then do nothing or answer 0.
 */
#include "cast/CastMemberImage.h"

#include <utility>

#include "audio/Channel.h"
#include "cast/Loaders.h"
#include "cast/animation/FrameSequence.h"
#include "cast/listeners/ButtonListener.h"
#include "foundation/ConfigFile.h"
#include "foundation/Loaders.h"
#include "foundation/Misses.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

CastMemberImage::CastMemberImage() : _sequence(std::make_unique<Kv::FrameSequence>()) {
    Reset();
    CastMember::SetCast(CastMember::GetDefaultCast());
}

CastMemberImage::CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool adopt)
    : CastMember(cast, x, y, priority), _sequence(std::make_unique<Kv::FrameSequence>()) {
    Reset();
    DebugTrace(1, u"Constructor - 1");
    // Must be set before `SetImage`, which reads it to decide whether to copy.
    _adoptImages = adopt;
    CastMemberImage::SetImage(image);
    DebugTrace(1, u"Leaving Constructor - 1");
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* sheet, int frame, int row)
    : CastMember(cast, x, y, priority), _sequence(std::make_unique<Kv::FrameSequence>()) {
    Reset();
    DebugTrace(1, u"Constructor - 2");
    CastMemberImage::SetImageResource(sheet, frame, row, false);
    DebugTrace(1, u"Leaving Constructor - 2");
}

CastMemberImage::CastMemberImage(Cast* cast, const std::u16string& key, int x, int y, int priority, bool adopt)
    : CastMember(cast, x, y, priority), _sequence(std::make_unique<Kv::FrameSequence>()) {
    Reset();
    _adoptImages = adopt;
    CastMemberImage::SetImageResource(key);
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, const std::u16string& key, int frame, int row)
    : CastMember(cast, x, y, priority), _sequence(std::make_unique<Kv::FrameSequence>()) {
    Reset();
    CastMemberImage::SetImageResource(HoldSheet(key), frame, row, false);
}

CastMemberImage::CastMemberImage(const std::u16string& file, ConfigFile* config, CueListener* owner,
                                 RemoveListener* removeListener)
    : CastMemberImage(file, Kv::Origin{}, config, owner, removeListener) {}

// The member is its own cue listener and keeps the caller's in `_owner`. A config loaded from
// `file` takes precedence over `config`, which serves if the name is empty or loading gives
// nothing.
CastMemberImage::CastMemberImage(const std::u16string& file, const Kv::Origin& namedAt, ConfigFile* config,
                                 CueListener* owner, RemoveListener* removeListener)
    : _sequence(std::make_unique<Kv::FrameSequence>()), _owner(owner) {
    Reset();
    if (!file.empty()) _ownConfig = Kv::LoadConfig({file, namedAt});
    _animConfig = _ownConfig ? _ownConfig.get() : config;
    CastMember::SetCueListener(this);
    CastMember::SetRemoveListener(removeListener);

    // These reads come after `_animConfig` has been chosen, because they take their values from
    // the animation's config.
    const bool removeOnDone = CastMemberImage::ReadInt(u"Init", u"RemoveOnDone", 0) != 0;
    const bool deleteOnDone = CastMemberImage::ReadInt(u"Init", u"DeleteOnDone", 0) != 0;
    // Deletion is tied to removal from the cast, so "DeleteOnDone" alone must also bring about the
    // removal.
    _animation.removeOnDone = removeOnDone || deleteOnDone;
    CastMember::DeleteOnRemovedFromCast(deleteOnDone);
}

namespace Kv {

template <>
class Loader<CastMemberImage> {
public:
    static CastMemberImage* Load(const Named& file) {
        return new CastMemberImage(file.text, file.origin, nullptr, nullptr, nullptr);
    }
};

CastMemberImage* LoadAnimatedMember(const Named& file) {
    return Loader<CastMemberImage>::Load(file);
}

}  // namespace Kv

// The order matters. The audio channel drops its pointer to this listener and weak references
// expire while the object is still whole. The image then goes before the sheet from a file, which
// it may refer to.
CastMemberImage::~CastMemberImage() {
    SectionsCutShort();
    Channel::DetachCueListener(this);
    ExpireWeakReferences();

    if (!_imageResourceKey.empty()) ImageResources::Unlock(_imageResourceKey);
    CastMemberImage::DeleteImage();
    delete _sheetFromFile.Get();
}

void CastMemberImage::Reset() {
    DebugTrace(1, u"Init");
    _useScaledRect = true;
}

Image* CastMemberImage::GetImage() const {
    DebugTrace(3, u"GetImage");
    return _image.get();
}

// Takes or copies `image` according to `_adoptImages`. A null image hides the member, and setting
// an image later does not show it again. The size returns to that of the image, so a caller that
// wants a scale has to apply it anew.
void CastMemberImage::SetImage(Image* image) {
    DebugTrace(3, u"SetImage");
    // Marks the area of the old picture, so it has to come before the rectangle changes.
    SetDirtyRect();

    // Settled before the old image is deleted, because `image` may be that very image. `_image` is
    // then empty after this line, so nothing is handed over or deleted, and the next assignment
    // puts the image back.
    std::unique_ptr<Image> kept = ImageToKeep(image);
    if (kept && _image) _image->HandOverTo(*kept);
    DeleteImage();
    _image = std::move(kept);

    if (!_image) Hide();
    _scaledSurface.reset();
    if (_image) {
        _rect.SetDim(_image->GetW(), _image->GetH());
        _scaledRect = _rect;
        RefactorDropShadow();
        Repaint();
    }
    SetName(u"CastMemberImage " + (_image ? _image->GetFullName() : u"NULL Image"));
}

// The result is owned by the member in each case: the current image is moved out, an adopted one
// is taken as it is, and otherwise a copy is made, leaving the caller's image with the caller.
std::unique_ptr<Image> CastMemberImage::ImageToKeep(Image* image) {
    if (!image) return nullptr;
    if (image == _image.get()) return std::move(_image);
    if (_adoptImages) return std::unique_ptr<Image>(image);

    // An image without a sheet is copied from its canvas, limited to its source rectangle.
    auto copy = image->GetImageResource() ? std::make_unique<Image>(image)
                                          : std::make_unique<Image>(image->GetCanvas(), image->SrcRect());
    copy->MarkAsCastMemberCopy();
    return copy;
}

void CastMemberImage::SetImageResource(ImageResource* sheet, int frame, int row, bool plainFrames) {
    if (!sheet) {
        DebugError(-1, u"SetImageResource Failed - no sheet");
        SetImage(nullptr);
        return;
    }

    const bool hasTransparency = sheet->HasTransparency();
    // The `Image` made below belongs to nobody else, so `SetImage` must take it instead of copying
    // it. The former setting goes to the new image and is restored afterwards.
    const bool adopts = std::exchange(_adoptImages, true);
    // `SetImage` is virtual and may keep, ignore or delete the image. The weak pointer tells these
    // apart: it is null after a deletion, and then the `delete` below does nothing.
    const Kv::Weak<Image> image = new Image(sheet, frame, row, adopts, plainFrames);
    SetImage(image);
    _adoptImages = adopts;

    if (image.Get() == _image.get()) {
        UseTransparency(hasTransparency);
    } else {
        delete image.Get();  // A subclass that keeps its own image has declined this one.
    }
}

void CastMemberImage::SetImageResource(const std::u16string& key) {
    SetImageResource(HoldSheet(key), 0, 0, false);
}

void CastMemberImage::PlaceOn(Cast* cast, int x, int y, int priority) {
    CastMember::SetCast(cast);
    Move(x, y, true);
    SetPriority(priority, false);
}

void CastMemberImage::ShowOwnSheet(std::unique_ptr<ImageResource> sheet, bool plainFrames) {
    // Stays on after the call, unlike in `SetImageResource`, so the sheet passes to the image and
    // later images are adopted too.
    _adoptImages = true;
    CastMemberImage::SetImageResource(sheet.release(), 0, 0, plainFrames);
    // Overrides the setting that `SetImageResource` has just taken from the sheet.
    CastMemberImage::UseTransparency(false);
}

// Swaps the member's lock from the former key to `key` and returns the sheet, or null if it is
// unknown. The member holds one lock at a time, which the destructor gives back.
ImageResource* CastMemberImage::HoldSheet(const std::u16string& key) {
    if (!_imageResourceKey.empty()) ImageResources::Unlock(_imageResourceKey);
    _imageResourceKey = key;

    // The configuration's name is used once: what the game's code asks for later is the game's own.
    const Kv::Origin origin = key == _namedImage ? std::exchange(_namedImageOrigin, {}) : Kv::Origin{};
    // Forgotten after the first use, so a second request for the same key counts as the game's
    // own.
    if (key == _namedImage) _namedImage.clear();
    ImageResource* sheet = ImageResources::Get(key);
    // Locked even if no sheet was found, because the later unlock looks at the key alone.
    ImageResources::Lock(key);
    if (sheet) return sheet;

    if (Kv::Describe(origin).empty()) {
        DebugError(-1, u"Unknown image %s", key);  // The game's code named it.
    } else {
        Kv::ReportUnknown(*this, u"image name", key, origin);
    }
    return nullptr;
}

void CastMemberImage::DeleteImage() {
    _shadowSurface.reset();
    // An exception while the image is deleted is caught and logged here, and the log is flushed at
    // once.
    if (!DebugGuard(-1, u"WARNING: Caught Exception trying to delete this Image", [this] { _image.reset(); })) {
        DebugFlush();
    }
}

// Does not repaint. Callers that need it at once, such as `BlitInto`, call `Repaint` themselves.
void CastMemberImage::PixelsChanged() {
    _frameChanged = true;
    RefactorDropShadow();
}

void CastMemberImage::BlitInto(Image* source, int x, int y) {
    if (_image) {
        _image->BlitInto(source, x, y);
        PixelsChanged();
    }
    Repaint();
}

void CastMemberImage::UseTransparency(bool on) {
    DebugTrace(3, u"UseTransparency");
    if (!_image) return;
    _image->UseTransparency(on, false);
    PixelsChanged();
}

void CastMemberImage::UseTransparency(const Color& key) {
    DebugTrace(3, u"UseTransparency");
    if (!_image) return;
    _image->UseTransparency(key, false);
    PixelsChanged();
}

void CastMemberImage::UseTransparentBackground() {
    DebugTrace(3, u"UseTransparentBackground");
    // Set even without an image, so that the wish is remembered for one that comes later.
    _transparentBackground = true;
    if (!_image) return;
    _image->UseTransparency(true, false);
    PixelsChanged();
}

int CastMemberImage::GetNumFrames() const {
    return _image ? _image->GetNumFrames() : 0;
}

// 0 is also the number of the first frame, so it does not prove that there is an image.
int CastMemberImage::GetFrame() const {
    return _image ? _image->GetFrame() : 0;
}

int CastMemberImage::GetRow() const {
    return _image ? _image->GetRow() : 0;
}

// Rebuilds the shadow and repaints even if the frame stays the same; `SetNewFrameOnly` avoids that
// work.
void CastMemberImage::SetFrame(int frame, int row) {
    if (!_image) return;
    if (_image->SetFrame(frame, row)) _frameChanged = true;
    RefactorDropShadow();
    Repaint();
}

void CastMemberImage::SetNewFrameOnly(int frame, int row) {
    DebugTrace(3, u"SetNewFrameOnly %d, %d", frame, row);
    if (_image && !_image->IsCurrentFrame(frame, row)) SetFrame(frame, row);
}

void CastMemberImage::ResetFrame() {
    if (_image) {
        _image->ResetFrame();
        PixelsChanged();
    }
    Repaint();
}

// Steps without a repaint, unlike `SetFrame`.
void CastMemberImage::NextFrame() {
    if (_image && _image->NextFrame()) PixelsChanged();
}

void CastMemberImage::PrevFrame() {
    if (_image && _image->PrevFrame()) PixelsChanged();
}

void CastMemberImage::MirrorHorizontal(bool mirror) {
    // Leaves early if nothing would change, which spares rebuilding the shadow.
    if (!_image || mirror == _image->IsMirroredHorizontally()) return;
    _image->MirrorHorizontal(mirror);
    PixelsChanged();
}

void CastMemberImage::MirrorVertical(bool mirror) {
    if (!_image || mirror == _image->IsMirroredVertically()) return;
    _image->MirrorVertical(mirror);
    PixelsChanged();
}

// Opens the member to input and clicks even if `listener` is null.
void CastMemberImage::SetButtonListener(ButtonListener* listener) {
    DebugTrace(3, u"SetButtonListener");
    _buttonListener = listener;
    AllowInput(true);
    AllowClicks(true);
}

bool CastMemberImage::Clicked(Receiver* /*receiver*/, int button) {
    DebugTrace(3, u"Clicked");
    if (_buttonListener) _buttonListener->ButtonClicked(_id, button);
    return false;
}

bool CastMemberImage::Dragged(Receiver* receiver) {
    DebugTrace(3, u"Dragged");
    // Worked out first, because the member may be gone after the base call; the return value then
    // rests on this local alone.
    const bool snapsBack = !receiver && _moveBackOnNoReceiver;

    const Kv::Weak<CastMember> self = this;
    CastMember::Dragged(receiver);
    if (self) {
        // A member that is about to snap back is not moved onto the screen, since `apply` is
        // false. With a receiver, or without the snap-back setting, `apply` is true.
        ForceOnScreen(!snapsBack);
        Repaint();
    }
    return !snapsBack;
}
