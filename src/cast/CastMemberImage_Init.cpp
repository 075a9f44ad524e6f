#include <array>
#include <memory>
#include <utility>

#include "cast/CastMemberImage.h"
#include "cast/MemberEffects.h"
#include "foundation/ConfigFile.h"
#include "foundation/Format.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/ImageResource.h"
#include "graphics/Loaders.h"

namespace {

constexpr char16_t kInitSection[] = u"Init";
constexpr int kJustifyLeft = 1;

/// The file, size and style of a font that an Init section describes itself.
constexpr std::array<const char16_t*, 3> kOwnFont = {u"Font", u"FontSize", u"FontStyle"};

int OrZero(int coordinate) {
    return coordinate == CastMemberImage::kNotSet ? 0 : coordinate;
}

}  // namespace

/// Reads the keys of "Init<n>", or else of "Init", through the member's readers. Each key that it asks for counts as
/// read in both sections, whichever of them, or whichever reader of a game, gave the value.
class CastMemberImage::InitReader {
public:
    InitReader(CastMemberImage& member, int n)
        : _member(member),
          _section(*member._animConfig, n > 0 ? Kv::Format(u"Init%d", n) : kInitSection),
          _fallback(*member._animConfig, n > 0 ? kInitSection : u"") {}

    const std::u16string& Section() const { return _section.Name(); }
    /// Empty when there is none.
    const std::u16string& Fallback() const { return _fallback.Name(); }
    Kv::Origin Origin(const char16_t* key) const { return _member.OriginOf(Section(), Fallback(), key); }

    /// A reader that looks nothing up: its keys only count as read, and each gives its fallback. For the readers
    /// whose keys another key made useless, as an image does those of the text.
    InitReader Knowing() const {
        InitReader reader = *this;
        reader._knowing = true;
        return reader;
    }
    /// False for a reader that looks nothing up.
    bool Acts() const { return !_knowing; }
    /// Counts `key` as read, for a reader that is not here.
    void Knows(const char16_t* key) const {
        _section.Knows(key);
        if (!Fallback().empty()) _fallback.Knows(key);
    }

    int Int(const char16_t* key, int fallback) const {
        return Asks(key) ? _member.ReadInt(Section(), Fallback(), key, fallback) : fallback;
    }
    bool Flag(const char16_t* key, bool fallback) const { return Int(key, fallback) != 0; }
    double Real(const char16_t* key, double fallback) const {
        return Asks(key) ? _member.ReadDouble(Section(), Fallback(), key, fallback) : fallback;
    }
    std::u16string Text(const char16_t* key, const char16_t* fallback = u"") const {
        return Asks(key) ? _member.ReadString(Section(), Fallback(), key, fallback) : fallback;
    }
    KvPoint Point(const char16_t* key, int fallback) const {
        return Asks(key) ? _member.ReadPoint(Section(), Fallback(), key, {fallback, fallback})
                         : KvPoint(fallback, fallback);
    }
    Color Rgb(const char16_t* key, const Color& fallback) const {
        return Asks(key) ? _member.ReadColor(Section(), Fallback(), key, fallback) : fallback;
    }

    Font* RegisteredFont() const {
        if (!Asks(u"RegisteredFont")) return nullptr;
        Font* font = _section.Config().RegisteredFont(Section());
        return font || Fallback().empty() ? font : _fallback.Config().RegisteredFont(Fallback());
    }
    /// The font that "Font", "FontSize" and "FontStyle" describe; null when no file is named.
    std::unique_ptr<Font> NewFont() const {
        for (const char16_t* key : kOwnFont) Knows(key);
        if (_knowing) return nullptr;
        std::unique_ptr<Font> font = NewFontOf(_section);
        return font || Fallback().empty() ? std::move(font) : NewFontOf(_fallback);
    }

private:
    static std::unique_ptr<Font> NewFontOf(const Kv::Section& section) {
        const auto& [file, size, style] = kOwnFont;
        return std::unique_ptr<Font>(section.Config().NewFont(section.Name(), file, size, style));
    }

    /// Counts `key` as read, and answers whether to look it up.
    bool Asks(const char16_t* key) const {
        Knows(key);
        return !_knowing;
    }

    CastMemberImage& _member;
    Kv::Section _section;
    Kv::Section _fallback;
    bool _knowing = false;
};

/// What the keys of the member itself say of its image, for the readers after them.
struct CastMemberImage::Identity {
    std::u16string imageName;
    bool imageFromFile = true;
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
        // A sheet of the registry has its frames already.
        const InitReader file = fromFile ? init : init.Knowing();
        image.columns = file.Int(u"ImageFrames", 1);
        image.rows = file.Int(u"ImageRows", 1);
        image.perPixel = file.Int(u"ImagePerPixel", 0) == 1;
        image.keyed = file.Int(u"ImageTransparency", 1) == 1;
        return image;
    }
};

/// What an Init section that names no image says about the text.
struct CastMemberImage::TextSettings {
    std::u16string text;
    int width = 0;
    /// Null when a registered font takes its place.
    std::unique_ptr<Font> ownFont;
    Color color;
    Color shadowColor;
    KvPoint shadow;
    int shadowAlpha = kOpaque;
    int justification = kJustifyLeft;
    int spacing = 0;

    static TextSettings Read(const InitReader& init, bool registeredFont) {
        TextSettings settings;
        settings.text = init.Text(u"Text");
        settings.width = init.Int(u"TextWidth", 0);
        settings.ownFont = (registeredFont ? init.Knowing() : init).NewFont();
        settings.color = init.Rgb(u"FontCol", Color::White());
        settings.shadowColor = init.Rgb(u"ShadowCol", Color::Black());
        settings.shadow = init.Point(u"ShadowDist", 0);
        settings.shadowAlpha = init.Int(u"ShadowAlpha", kOpaque);
        settings.justification = init.Int(u"Justify", kJustifyLeft);
        settings.spacing = init.Int(u"Spacing", 0);
        return settings;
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
    bool smoothing = true;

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
        place.smoothing = init.Flag(u"UseSmoothing", true);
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
    if (config != _animConfig.Get()) {
        SectionsCutShort();
        _checkedSections.clear();
    }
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
    const std::array<std::u16string, 2> sections = {init.Section(), init.Fallback()};
    std::array<bool, 2> checked{};
    for (size_t i = 0; i < sections.size(); ++i)
        checked[i] = !sections[i].empty() && BeginChecking(sections[i], nullptr);

    // A dry run first asks for every key that the readers may ask for, so that the sections can still be checked if
    // the member ends before the run that acts has read them all.
    if (checked[0] || checked[1]) RunInit(init.Knowing());
    if (!RunInit(init)) return;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (checked[i]) EndChecking(sections[i]);
    }
}

bool CastMemberImage::RunInit(const InitReader& init) {
    const bool acts = init.Acts();
    const Kv::Weak<CastMember> self = this;
    // Read when the member is made with its file.
    init.Knows(u"RemoveOnDone");
    init.Knows(u"DeleteOnDone");
    const Identity identity = InitIdentity(init);
    if (!self) return false;
    const bool hasImage = !identity.imageName.empty();
    Font* registeredFont = init.RegisteredFont();
    const ImageSettings image = ImageSettings::Read(hasImage ? init : init.Knowing(), identity.imageFromFile);
    TextSettings text = TextSettings::Read(hasImage ? init.Knowing() : init, registeredFont != nullptr);
    if (acts && !hasImage) InitText(std::move(text), registeredFont);
    if (!self) return false;
    const Placement placement = Placement::Read(init);

    if (acts) {
        UseSmoothing(placement.smoothing);
        if (!self) return false;
        _currentSection = u"State0";
        _animation.loopStateCounter = 0;
        ResetScript();

        if (hasImage) InitImage(image, init.Origin(identity.imageFromFile ? u"ImageFile" : u"Image"));
        if (self) InitPlacement(placement);
        if (!self) return false;
    }
    const bool pauseable = init.Flag(u"Pauseable", true);
    if (!acts) return true;

    _pauseable = pauseable;
    if (image.frame != 0 || image.row != 0) SetFrame(image.frame, image.row);
    return self;
}

CastMemberImage::Identity CastMemberImage::InitIdentity(const InitReader& init) {
    // The keys take effect as they are read, but only for a reader that acts.
    const bool acts = init.Acts();
    Identity identity;
    if (init.Flag(u"Break", false)) BreakIntoDebugger(init.Section());
    const bool breakAllStates = init.Flag(u"BreakAllStates", false);
    const bool trace = init.Flag(u"Trace", false);
    if (acts) {
        _animation.breakAllStates = breakAllStates;
        _animation.trace = trace;
        SetDefinedVariables(kInitSection);
    }

    const std::u16string name = init.Text(u"Name", u"CastMember Animation");
    if (acts) {
        _animation.name = name;
        SetName(name);
    }
    const int number = init.Int(u"Number", 0);
    const int firstState = init.Int(u"FirstState", 0);
    if (acts) {
        _number = number;
        _animation.firstState = firstState;
    }
    const bool show = init.Flag(u"Show", true);
    const Kv::Weak<CastMember> self = this;
    if (acts) Show(show);
    if (!self) return identity;

    identity.imageName = init.Text(u"Image");
    identity.imageFromFile = identity.imageName.empty();
    if (identity.imageFromFile) {
        identity.imageName = init.Text(u"ImageFile");
    } else {
        init.Knows(u"ImageFile");
    }
    const int startDelay = init.Int(u"StartDelay", kNextFrame);
    if (acts) {
        _animation.imageName = identity.imageName;
        _animation.imageFromFile = identity.imageFromFile;
        _animation.startDelay = startDelay;
        _hasImage = !identity.imageName.empty();
    }
    return identity;
}

void CastMemberImage::InitText(TextSettings text, Font* registeredFont) {
    _animation.text = text.text;
    // The old font lives until the text has been given the new one.
    const std::unique_ptr<Font> oldFont = std::exchange(_createdFont, std::move(text.ownFont));

    const Kv::Weak<CastMember> self = this;
    Init(_animation.text, registeredFont ? registeredFont : _createdFont.get(), text.color, text.width, text.spacing);
    if (self && text.shadow != KvPoint())
        SetDropShadow(text.shadow.x, text.shadow.y, text.shadowColor, text.shadowAlpha);
    DebugFlush();
    if (self) Justify(text.justification, true);
}

void CastMemberImage::InitImage(const ImageSettings& image, const Kv::Origin& origin) {
    const Kv::Weak<CastMember> self = this;
    const Kv::Weak<ImageResource> oldSheet = std::exchange(_sheetFromFile, nullptr);
    if (_animation.imageFromFile) {
        _sheetFromFile = Kv::LoadSheet({_animation.imageName, origin}, image.columns, image.rows,
                                       image.perPixel ? Canvas::kPerPixelFormat : nullptr, image.keyed, false)
                             .release();
        SetImageResource(_sheetFromFile, 0, 0, false);
    } else {
        _namedImage = _animation.imageName;
        _namedImageOrigin = origin;
        SetImageResource(_animation.imageName);
    }
    delete oldSheet.Get();
    if (self) SetName(_animation.name);  // A new image names the member after itself.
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
