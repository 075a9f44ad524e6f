#include <utility>

#include "cast/CastMemberImage.h"
#include "cast/MemberEffects.h"
#include "foundation/ConfigFile.h"
#include "foundation/Format.h"
#include "foundation/Misses.h"
#include "graphics/Font.h"
#include "graphics/ImageResource.h"

namespace {

constexpr char16_t kInitSection[] = u"Init";
constexpr int kJustifyLeft = 1;

/// Every key that the readers below, and the constructor, read from an Init section.
// clang-format off
constexpr std::u16string_view kInitKeys[] = {
    u"RemoveOnDone", u"DeleteOnDone",
    u"Break", u"BreakAllStates", u"Trace", u"Name", u"Number", u"FirstState", u"Show",
    u"Image", u"ImageFile", u"StartDelay", u"RegisteredFont", u"Text", u"Frame", u"Row",
    u"ImageFrames", u"ImageRows", u"ImagePerPixel", u"ImageTransparency",
    u"TextWidth", u"Font", u"FontSize", u"FontStyle", u"FontCol", u"ShadowCol", u"ShadowDist", u"ShadowAlpha",
    u"Justify", u"Spacing",
    u"Move", u"MoveRel", u"Alpha", u"ScaleX", u"ScaleY", u"Scale", u"Rotation", u"Priority", u"UseSmoothing",
    u"Pauseable",
};
// clang-format on

int OrZero(int coordinate) {
    return coordinate == CastMemberImage::kNotSet ? 0 : coordinate;
}

}  // namespace

/// Reads the keys of "Init<n>", or else of "Init".
class CastMemberImage::InitReader {
public:
    InitReader(CastMemberImage& member, int n)
        : _member(member),
          _section(n > 0 ? Kv::Format(u"Init%d", n) : kInitSection),
          _fallback(n > 0 ? kInitSection : u"") {}

    const std::u16string& Section() const { return _section; }
    const std::u16string& Fallback() const { return _fallback; }
    Kv::Origin Origin(const char16_t* key) const { return _member.OriginOf(_section, _fallback, key); }

    int Int(const char16_t* key, int fallback) const { return _member.ReadInt(_section, _fallback, key, fallback); }
    bool Flag(const char16_t* key, bool fallback) const { return Int(key, fallback) != 0; }
    double Real(const char16_t* key, double fallback) const {
        return _member.ReadDouble(_section, _fallback, key, fallback);
    }
    std::u16string Text(const char16_t* key, const char16_t* fallback = u"") const {
        return _member.ReadString(_section, _fallback, key, fallback);
    }
    KvPoint Point(const char16_t* key, int fallback) const {
        return _member.ReadPoint(_section, _fallback, key, {fallback, fallback});
    }
    Color Rgb(const char16_t* key, const Color& fallback) const {
        return _member.ReadColor(_section, _fallback, key, fallback);
    }

    Font* RegisteredFont() const {
        Font* font = _member._animConfig->RegisteredFont(_section);
        return font || _fallback.empty() ? font : _member._animConfig->RegisteredFont(_fallback);
    }
    std::unique_ptr<Font> NewFont() const {
        std::unique_ptr<Font> font = NewFontOf(_section);
        return font || _fallback.empty() ? std::move(font) : NewFontOf(_fallback);
    }

private:
    std::unique_ptr<Font> NewFontOf(const std::u16string& section) const {
        return std::unique_ptr<Font>(_member._animConfig->NewFont(section, u"Font", u"FontSize", u"FontStyle"));
    }

    CastMemberImage& _member;
    std::u16string _section;
    std::u16string _fallback;
};

/// What an Init section says about its image, besides the name.
struct CastMemberImage::ImageSettings {
    int frame = 0;
    int row = 0;
    // For an image file.
    int columns = 1;
    int rows = 1;
    bool perPixel = false;
    bool keyed = true;

    static ImageSettings Read(const InitReader& init, bool fromFile) {
        ImageSettings image;
        image.frame = init.Int(u"Frame", 0);
        image.row = init.Int(u"Row", 0);
        if (!fromFile) return image;

        image.columns = init.Int(u"ImageFrames", 1);
        image.rows = init.Int(u"ImageRows", 1);
        image.perPixel = init.Int(u"ImagePerPixel", 0) == 1;
        image.keyed = init.Int(u"ImageTransparency", 1) == 1;
        return image;
    }
};

/// Where an Init section puts the member.
struct CastMemberImage::Placement {
    KvPoint position;
    int alpha = kOpaque;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int priority = 1;

    static Placement Read(const InitReader& init) {
        Placement place;
        place.position = init.Point(u"Move", kNotSet);
        const KvPoint offset = init.Point(u"MoveRel", kNotSet);
        place.position.Move(OrZero(offset.x), OrZero(offset.y));
        place.alpha = init.Int(u"Alpha", kOpaque);
        place.scaleX = static_cast<float>(init.Real(u"ScaleX", 1));
        place.scaleY = static_cast<float>(init.Real(u"ScaleY", 1));
        if (const double scale = init.Real(u"Scale", kNotSet); scale != kNotSet) {
            place.scaleX = place.scaleY = static_cast<float>(scale);
        }
        place.rotation = static_cast<float>(init.Real(u"Rotation", 0));
        place.priority = init.Int(u"Priority", 1);
        return place;
    }
};

void CastMemberImage::StartAnimation(int n, bool skipFirstState) {
    SetCueListener(this);
    const Kv::Weak<CastMember> self = this;
    InitAnimation(n);
    if (self && _animConfig && !skipFirstState && _animation.firstState >= 0) {
        ChangeState(_animation.firstState, _animation.startDelay);
    }
}

void CastMemberImage::StartNewAnimation(ConfigFile* config, CueListener* owner, int n) {
    UseAnimation(config, owner);
    StartAnimation(n, false);
}

void CastMemberImage::ContinueAnimation(ConfigFile* config, CueListener* owner, int state, int delay) {
    UseAnimation(config, owner);
    PreInitAnimation();
    ChangeState(state, delay);
}

void CastMemberImage::UseAnimation(ConfigFile* config, CueListener* owner) {
    SetCueListener(this);
    if (config != _animConfig.Get()) _checkedSections.clear();
    _animConfig = config;
    _owner = owner;
}

void CastMemberImage::StopAnimation() {
    ChangeState(kDoneState);
    ChangeStateLock(true);
}

void CastMemberImage::PreInitAnimation() {
    _animation.soundCueState = kNotSet;
    if (!_cast) SetCast(GetDefaultCast());
}

void CastMemberImage::InitAnimation(int n) {
    if (!_animConfig) {
        DebugError(-1, u"InitAnimation Failed - no animation config");
        return;
    }
    _animation.name = u"None";
    PreInitAnimation();

    const InitReader init(*this, n);
    ReportUnknownKeys(init.Section(), kInitKeys);
    if (!init.Fallback().empty()) ReportUnknownKeys(init.Fallback(), kInitKeys);
    InitIdentity(init);
    Font* registeredFont = init.RegisteredFont();
    const ImageSettings image = _hasImage ? ImageSettings::Read(init, _animation.imageFromFile) : ImageSettings();
    const Kv::Weak<CastMember> self = this;
    if (!_hasImage) InitText(init, registeredFont);
    if (!self) return;
    const Placement placement = Placement::Read(init);
    UseSmoothing(init.Flag(u"UseSmoothing", true));

    _currentSection = u"State0";
    _animation.loopStateCounter = 0;
    ResetScript();

    if (_hasImage) InitImage(image, init.Origin(_animation.imageFromFile ? u"ImageFile" : u"Image"));
    InitPlacement(placement);
    if (!self) return;
    _pauseable = init.Flag(u"Pauseable", true);
    if (image.frame != 0 || image.row != 0) SetFrame(image.frame, image.row);
}

void CastMemberImage::InitIdentity(const InitReader& init) {
    if (init.Flag(u"Break", false)) BreakIntoDebugger(init.Section());
    _animation.breakAllStates = init.Flag(u"BreakAllStates", false);
    _animation.trace = init.Flag(u"Trace", false);
    SetDefinedVariables(kInitSection);

    _animation.name = init.Text(u"Name", u"CastMember Animation");
    SetName(_animation.name);
    _number = init.Int(u"Number", 0);
    _animation.firstState = init.Int(u"FirstState", 0);
    Show(init.Flag(u"Show", true));

    _animation.imageName = init.Text(u"Image");
    _animation.imageFromFile = _animation.imageName.empty();
    if (_animation.imageFromFile) _animation.imageName = init.Text(u"ImageFile");
    _animation.startDelay = init.Int(u"StartDelay", kNextFrame);
    _hasImage = !_animation.imageName.empty();
}

void CastMemberImage::InitText(const InitReader& init, Font* registeredFont) {
    _animation.text = init.Text(u"Text");
    const int width = init.Int(u"TextWidth", 0);
    // The old font lives until the text has been given the new one.
    const std::unique_ptr<Font> oldFont = std::exchange(_createdFont, registeredFont ? nullptr : init.NewFont());
    const Color color = init.Rgb(u"FontCol", Color::White());
    const Color shadowColor = init.Rgb(u"ShadowCol", Color::Black());
    const KvPoint shadow = init.Point(u"ShadowDist", 0);
    const int shadowAlpha = init.Int(u"ShadowAlpha", kOpaque);
    const int justification = init.Int(u"Justify", kJustifyLeft);
    const int spacing = init.Int(u"Spacing", 0);

    const Kv::Weak<CastMember> self = this;
    Init(_animation.text, registeredFont ? registeredFont : _createdFont.get(), color, width, spacing);
    if (self && shadow != KvPoint()) SetDropShadow(shadow.x, shadow.y, shadowColor, shadowAlpha);
    DebugFlush();
    if (self) Justify(justification, true);
}

void CastMemberImage::InitImage(const ImageSettings& image, const Kv::Origin& origin) {
    const Kv::Weak<ImageResource> oldSheet = std::exchange(_sheetFromFile, nullptr);
    if (_animation.imageFromFile) {
        {
            const Kv::NamedAt named(origin);
            _sheetFromFile = new ImageResource(_animation.imageName, image.columns, image.rows,
                                               image.perPixel ? Canvas::kPerPixelFormat : nullptr, image.keyed, false);
        }
        SetImageResource(_sheetFromFile, 0, 0, false);
    } else {
        const Kv::NamedAt named(origin);
        SetImageResource(_animation.imageName);
    }
    delete oldSheet.Get();
    SetName(_animation.name);  // A new image names the member after itself.
}

void CastMemberImage::InitPlacement(const Placement& place) {
    const Kv::Weak<CastMember> self = this;
    SetAlpha(place.alpha);
    if (self) Move(place.position.x, place.position.y, true);
    if (!self) return;

    _priority = place.priority;
    SetPriority(place.priority, true);
    if (place.scaleX != 1 || place.scaleY != 1) SetScale(place.scaleX, place.scaleY);
    if (self) SetRotation(place.rotation);
    if (self) _effects->rotateTo.running = false;
}
