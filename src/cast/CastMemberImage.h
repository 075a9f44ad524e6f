#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cast/CastMember.h"
#include "foundation/Api.h"
#include "foundation/CueListener.h"
#include "foundation/Origin.h"

class ButtonListener;
class Font;
class Image;
class ImageResource;
namespace Kv {
class FrameSequence;
}  // namespace Kv

/// The direction of a frame cycle: one of the constants of `Kv::CycleDirection`.
using CycleType = int;
/// Where a timed cycle ends: one of the constants of `Kv::CycleStop`. Any other value is where the last one ended.
using CycleStopType = int;

namespace Kv::CycleDirection {
constexpr CycleType Forward = 1;
constexpr CycleType Backward = -1;
}  // namespace Kv::CycleDirection

namespace Kv::CycleStop {
constexpr CycleStopType FirstFrame = 1;
constexpr CycleStopType LastFrame = 2;
constexpr CycleStopType GivenFrame = 3;
}  // namespace Kv::CycleStop

/// A sprite: one frame of a sheet, or a view of a canvas, drawn with the member's scale, rotation, alpha, skew and
/// shadow. Without an image it draws nothing, and its frame operations do nothing and answer 0.
///
/// With an animation config it drives itself. The section "Init" sets it up, and the section "State<n>" runs each
/// time that it enters state n. It is then its own cue listener, and every cue moves it one state on.
/// With the debug-var flag, a key of such a section that is no keyword of the language, and that nothing read by the
/// time the section has run, the game's overrides of a step or a reader included, is logged as unknown. So is, as soon
/// as a member first reads the config, a section that the language never reads and that nothing has asked about yet.
class KORVANE_API CastMemberImage : public CastMember, public CueListener {
public:
    /// The state that ends an animation. Those above it are left to the game.
    static constexpr int kDoneState = 999;
    /// The value of a numeric keyword that is not set.
    static constexpr int kNotSet = -999;
    /// As the number of passes of a loop.
    static constexpr int kForever = -1;

    /// Joins the default cast, without an image.
    CastMemberImage();
    /// With `adopt` the member takes ownership of `image`, and of those that `SetImage` is given later.
    CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool adopt);
    /// `sheet` is not owned.
    CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* sheet, int frame, int row);
    /// `key` names a sheet of the image registry, here and below.
    CastMemberImage(Cast* cast, const std::u16string& key, int x, int y, int priority, bool adopt);
    CastMemberImage(Cast* cast, int x, int y, int priority, const std::u16string& key, int frame, int row);
    /// A member for `StartAnimation`, on no cast until then. Its config is `file` or, when that is empty, `config`,
    /// which is not owned. `owner` hears of its cue points and its end.
    CastMemberImage(const std::u16string& file, ConfigFile* config, CueListener* owner, RemoveListener* removeListener);
    ~CastMemberImage() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Image; }

    // The image

    /// Owned by the member; may be null.
    virtual Image* GetImage() const;
    /// Shows `image` itself when the member adopts images, otherwise its own view of the same sheet or canvas. Null
    /// hides the member. The new image is drawn unscaled and opaque until the next `SetScale` or `SetAlpha`.
    virtual void SetImage(Image* image);
    /// A member that adopts images deletes `sheet` with the image. `plainFrames` keeps it from sharing pre-cut frames.
    virtual void SetImageResource(ImageResource* sheet, int frame, int row, bool plainFrames);
    /// Keeps the sheet locked in the image registry until another key is set or the member dies.
    virtual void SetImageResource(const std::u16string& key);
    virtual std::u16string GetImageResourceKey() const { return _imageResourceKey; }
    virtual void DeleteImage();
    /// Draws `source` into the member's own image.
    virtual void BlitInto(Image* source, int x, int y);

    /// Makes the colour of the top-left pixel transparent, or nothing.
    virtual void UseTransparency(bool on);
    virtual void UseTransparency(const Color& key);
    using CastMember::UseTransparentBackground;
    void UseTransparentBackground() override;
    void SetAlpha(int alpha) override;

    // Frames

    /// The columns of the sheet.
    virtual int GetNumFrames() const;
    virtual int GetFrame() const;
    virtual int GetRow() const;
    /// A frame or row outside the sheet means 0.
    virtual void SetFrame(int frame, int row);
    /// Does nothing when that frame is shown already.
    virtual void SetNewFrameOnly(int frame, int row);
    /// Takes the current frame from the sheet afresh.
    virtual void ResetFrame();
    // These four leave the repaint to the caller.
    virtual void NextFrame();
    virtual void PrevFrame();
    virtual void MirrorHorizontal(bool mirror);
    virtual void MirrorVertical(bool mirror);

    // Loops and cycles. Each stops the other, and both show row 0.

    /// Steps through the frames, or through the frame sequence, every `interval`, and ends on frame 0 after `times`
    /// passes. Does nothing on a sheet of one frame.
    virtual void Loop(int interval, int times, int startDelay, int endPause);
    virtual void Loop(int interval);
    virtual void Loop();
    virtual void StopLooping(int frame);
    virtual bool GetLooping() const { return _loop.running; }
    /// The passes that are still to run.
    virtual int GetLoopTimes() const { return _loop.timesLeft; }
    virtual int GetLoopSpeed() const { return _loop.interval; }
    /// A pass of a loop or of the frame sequence has ended.
    virtual void OnLooped() {}

    /// Over `time`, steps as many frames as lie between the current frame and the stop frame, whatever the direction,
    /// plus `times` - 1 whole passes; then shows the stop frame. The cycle ends one frame later.
    virtual void Cycle(int time, int times, CycleType direction, CycleStopType stopType, int stopFrame);
    /// Steps one frame every `stepTime`, `steps` times; for ever with 0.
    virtual void Cycle2(int stepTime, int steps, CycleType direction);
    /// Called after each step of a timed cycle. The last `progress` may exceed 1.
    virtual void OnCycle(double /*progress*/) {}
    /// Sends `Cue::CycleEnded` if `SetCycleCue` asked for it.
    virtual void CyclingEnded();
    virtual void SetCycleCue() { _cycle.cueArmed = true; }

    void Animate(uint32_t now) override;
    void HandleCycle() override;
    void CancelAllCues() override;
    void AdjustPauseTimes(uint32_t ms) override;

    // The frame sequence. A new one stands at its first entry, so its first step shows the second.

    /// Owned by the member; null after the sequence was cleared.
    virtual int* GetFrameSequence() const;
    /// The frames joined by commas, or "None".
    virtual std::u16string GetFrameSequenceString() const;
    /// "0,1,3-2" is 0, 1, 2, 2, 2: a dash separates a repeat count from a frame, and gives no range.
    virtual void NewFrameSequence(const std::u16string& text);
    virtual void NewFrameSequence(ConfigFile* config, const std::u16string& section, const std::u16string& key);
    /// Null clears the sequence. Without `copy` the member takes over `frames`, which must come from `new[]`.
    virtual void NewFrameSequence(int* frames, int count, bool copy);

    // Painting and geometry

    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    void PrefetchForPaint() const override;
    /// Adds the colours of `source` to those of `target`, inside `clip`, which may be null. Both rectangles are cut
    /// to what is drawn.
    virtual void BlendBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect,
                           Kv::Rectangle* clip);
    /// Makes the member's drop shadow, if it shows one and has not made it yet.
    virtual void CheckDropShadow();
    void RefactorDropShadow() override;
    /// The result carries the member's alpha.
    SDL_Surface* CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth) override;
    void Rotate(float increment, int interval) override;
    void SetBold(bool on) override;

    int GetScaledX() const override;
    int GetScaledY() const override;
    int GetScaledWidth() const override;
    int GetScaledHeight() const override;
    void SetTotalScreenRect() override;

    // Input

    bool OnPixel(int x, int y) override;
    /// 0 for a miss, otherwise the pixel's alpha, or 1 when it has none. Always looks at the frame that is shown.
    virtual int GetOnPixelAlpha(int x, int y);
    /// Has `OnPixel` look at frame 0, whichever frame is shown.
    virtual void SetUseFirstFrameAsHotSpot(bool on) { _firstFrameAsHotSpot = on; }
    virtual bool UseFirstFrameAsHotSpot() const { return _firstFrameAsHotSpot; }
    /// Also allows input and clicks.
    virtual void SetButtonListener(ButtonListener* listener);
    bool Clicked(Receiver* receiver, int button) override;
    bool Dragged(Receiver* receiver) override;

    // Running an animation. A config that is passed in is not owned.

    virtual ConfigFile* AnimConfig() const { return _animConfig; }
    /// Applies "Init<n>", falling back on "Init" (only that for an `n` of 0), and enters its "FirstState". With
    /// `skipFirstState`, or a first state below 0, "State0" runs.
    virtual void StartAnimation(int n, bool skipFirstState);
    virtual void StartNewAnimation(ConfigFile* config, CueListener* owner, int n);
    /// Enters `state` after `delay`, without reading an Init section.
    virtual void ContinueAnimation(ConfigFile* config, CueListener* owner, int state, int delay);
    /// Enters the done state in the next frame, and no other before it.
    virtual void StopAnimation();
    /// Forgets a pending "SoundCueState", and joins the default cast if the member is on none.
    virtual void PreInitAnimation();
    virtual void InitAnimation(int n);
    void DoState(int state) override;

    /// Goes on to the next state.
    void Cue(CastMember* from, int code, int value) override;
    /// At the end of a sound, goes to the pending "SoundCueState", or else to the next state.
    void Cue(CastMember* from, int code, const std::u16string& name) override;
    using CueListener::CuePoint;
    /// Reports `point` to the owner.
    virtual void CuePoint(int point);

    /// The state stack survives restarts of the animation.
    virtual void PushState(int state) { _stateStack.push_back(state); }
    /// -1 when the stack is empty.
    virtual int PopState();
    /// A `delay` of -1 is the next frame.
    virtual void PopChangeState(int delay);
    virtual void ClearStateStack() { _stateStack.clear(); }

    // For members that show text

    /// Given the text settings of an Init section that names no image. `font` may be null, and is not the callee's.
    virtual void Init(const std::u16string& /*text*/, Font* /*font*/, const Color& /*color*/, int /*width*/,
                      int /*spacing*/) {}
    virtual void Justify(int /*justification*/, bool /*redraw*/) {}
    /// Added to the x at which the member is drawn.
    virtual int JustifyOffset() { return 0; }
    virtual void TrySetText() {}
    virtual void TrySetSpacing() {}

    // The steps of a state. Each reads its keywords from the current section, and acts when they are set.

    virtual void SetCurrentStateStr(int state);
    /// Gives each key of "Defines" that `section` also holds the value that it has there. The file is not changed.
    virtual void SetDefinedVariables(const std::u16string& section);
    virtual bool TryBreak();
    virtual void TryTrace();
    virtual void TryHide();
    virtual void TryShow();
    virtual void TryMusicStop();
    virtual void TryMusicFadeOut();
    virtual void TrySoundInit();
    virtual void TrySoundPlay();
    virtual void TrySoundPlayOneOf();
    virtual void TryFrameSequence();
    virtual void TryNextSequenceFrame();
    virtual void TrySetImage();
    virtual void TrySetFrame();
    virtual void TrySetPriority();
    virtual void TryMove();
    virtual void TryMoveRel();
    virtual void TryMoveTo();
    virtual void TryMoveToRel();
    virtual void TryCycle();
    virtual void TrySetAlpha();
    virtual void TryFadeTo();
    virtual void TrySetScale();
    virtual void TryScaleTo();
    virtual void TrySetRotation();
    virtual void TryRotate();
    virtual void TryRotateStop();
    virtual void TryRotateTo();
    virtual void TryBlinkStop();
    virtual void TryBlink();
    virtual void TryPushState();
    virtual void TryPopChangeState();
    virtual void TryChangeNextState();
    virtual void TryChangeState();
    virtual void TryLoopState();
    virtual void TryCuePoint();
    virtual void TryBroadcast();
    /// True when "Done" was set.
    virtual bool TryDone();

    // Reading and tracing values. `section` counts only when the animation config itself holds the key there.
    // Otherwise `fallbackSection` is looked up, in the parent and global configs too; without one, `fallback` stands.

    virtual std::u16string ReadString(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& fallback);
    virtual std::u16string ReadString(const std::u16string& section, const std::u16string& fallbackSection,
                                      const std::u16string& key, const std::u16string& fallback);
    virtual int ReadInt(const std::u16string& section, const std::u16string& key, int fallback);
    virtual int ReadInt(const std::u16string& section, const std::u16string& fallbackSection, const std::u16string& key,
                        int fallback);
    virtual double ReadDouble(const std::u16string& section, const std::u16string& key, double fallback);
    virtual double ReadDouble(const std::u16string& section, const std::u16string& fallbackSection,
                              const std::u16string& key, double fallback);
    virtual KvPoint ReadPoint(const std::u16string& section, const std::u16string& key, const KvPoint& fallback);
    virtual KvPoint ReadPoint(const std::u16string& section, const std::u16string& fallbackSection,
                              const std::u16string& key, const KvPoint& fallback);
    virtual Color ReadColor(const std::u16string& section, const std::u16string& key, const Color& fallback);
    virtual Color ReadColor(const std::u16string& section, const std::u16string& fallbackSection,
                            const std::u16string& key, const Color& fallback);

protected:
    struct FrameLoop {
        bool running = false;
        int timesLeft = 0;
        int interval = 0;
        int endPause = 0;
        int pendingDelay = 0;  ///< Added to the interval for the next step only.
        uint32_t lastStep = 0;
    };

    struct FrameCycle {
        enum Mode { None = 0, Timed = 1, Stepped = 2 };

        Mode mode = None;
        CycleType direction = 0;
        int time = 0;  ///< Of a whole timed cycle, or of one step of a stepped one.
        int startFrame = 0;
        int stopFrame = 0;
        int framesToGo = 0;
        bool endReached = false;
        bool cueArmed = false;
    };

    /// How the image is combined with what lies under it. Only a subclass changes this.
    struct Blend {
        static constexpr int kNormal = 0;
        static constexpr int kAdditive = 1;
        static constexpr int kSparse = 2;  ///< Additive, leaving out a pixel in each `period`, in a moving pattern.

        int mode = kNormal;
        int phase = 0;
        int period = 0;
    };

    struct Animation {
        std::u16string name;
        std::u16string imageName;
        std::u16string text;
        int firstState = 0;
        int startDelay = 0;
        int soundCueState = kNotSet;  ///< Entered when a cued sound ends.
        int loopStateCounter = 0;
        int loopStateTime = 0;
        bool imageFromFile = false;
        bool removeOnDone = false;
        bool trace = false;
        bool breakAllStates = false;
    };

    /// For a subclass that starts from the default constructor.
    void PlaceOn(Cast* cast, int x, int y, int priority);
    /// Shows a sheet that the member has drawn itself, without a colour key. It adopts images from then on.
    void ShowOwnSheet(std::unique_ptr<ImageResource> sheet, bool plainFrames);

    /// Has the scaled surface and the shadow, which are made from the image's pixels, made again.
    void PixelsChanged();

    // What every frame reads comes first.
    FrameLoop _loop;
    std::unique_ptr<Image> _image;
    Blend _blend;

    bool _adoptImages = false;
    bool _firstFrameAsHotSpot = false;
    /// Clear when the last Init section named no image. The image keywords are then ignored.
    bool _hasImage = true;
    std::u16string _imageResourceKey;
    Kv::Weak<ButtonListener> _buttonListener;

    FrameCycle _cycle;
    uint32_t _cycleStartTime = 0;
    std::unique_ptr<Kv::FrameSequence> _sequence;

    Kv::Weak<ConfigFile> _animConfig;
    Kv::Weak<CueListener> _owner;
    Animation _animation;
    /// The section of the state that is being run.
    std::u16string _currentSection;
    std::vector<int> _stateStack;

private:
    class InitReader;
    class StateReader;
    struct ImageSettings;
    struct TextSettings;
    struct Placement;
    struct Identity;
    /// Which keys of a section its readers know beside those that they read; null knows none.
    using KnownKey = bool (*)(std::u16string_view key);
    friend class Kv::Loader<CastMemberImage>;

    /// An animation file that cannot be read is logged with `namedAt`, where a configuration named it.
    KORVANE_INTERNAL CastMemberImage(const std::u16string& file, const Kv::Origin& namedAt, ConfigFile* config,
                                     CueListener* owner, RemoveListener* removeListener);

    void Reset();
    std::unique_ptr<Image> ImageToKeep(Image* image);
    /// A name that the registry lacks is reported where the animation config named it, when it is the name that the
    /// config gave last.
    ImageResource* HoldSheet(const std::u16string& key);

    void StepLoop();
    void StepTimedCycle();
    void StepSteppedCycle();

    Kv::Rectangle ShadowArea();
    void PaintShadow(SDL_Surface* target);
    void PaintImage(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, const KvPoint& to,
                    Kv::Rectangle* clip);
    int HitStrength(int x, int y, bool onFirstFrame);

    void UseAnimation(ConfigFile* config, CueListener* owner);
    /// Reads the Init section through `init` and applies it, in the order of its keys; a reader that looks nothing up
    /// applies nothing. False when the member has ended meanwhile.
    KORVANE_INTERNAL bool RunInit(const InitReader& init);
    /// The keys of the member itself, which take effect as they are read.
    Identity InitIdentity(const InitReader& init);
    void InitText(TextSettings text, Font* registeredFont);
    /// `origin` is where the Init section names the image.
    void InitImage(const ImageSettings& image, const Kv::Origin& origin);
    void InitPlacement(const Placement& place);
    void BreakIntoDebugger(const std::u16string& section) const;

    void FinishAnimation();
    void BreakIfAsked();
    void AssignStateDefines();
    void StepLoopState();
    int FollowingState() const;
    void StartMove(const char16_t* key, bool relative);
    void StartSound(const char16_t* key, bool oneOfGroup);

    /// With the debug-var flag, whether this is the first reading of `section` of the animation config, which is the
    /// one to check. It is not, from then on. The first reading of the config names its unknown sections.
    KORVANE_INTERNAL bool FirstReadingOf(const std::u16string& section);
    /// Before `section` is read: whether this reading is the one to check. If so, `EndChecking` checks it once its
    /// readers are done, or `SectionsCutShort` does when the reading is cut short.
    KORVANE_INTERNAL bool BeginChecking(const std::u16string& section, KnownKey known);
    KORVANE_INTERNAL void EndChecking(const std::u16string& section);
    /// Names each key of `section` that its readers left unread and that `known` does not know.
    KORVANE_INTERNAL void ReportUnreadKeys(const std::u16string& section, KnownKey known) const;
    /// Checks the sections that are still being read, as when the member dies or changes its config meanwhile.
    KORVANE_INTERNAL void SectionsCutShort();

    /// The section that a reader takes `key` from; empty when it takes none.
    const std::u16string& SourceOf(const std::u16string& section, const std::u16string& fallbackSection,
                                   const std::u16string& key) const;
    /// Where the value that a reader takes is written.
    Kv::Origin OriginOf(const std::u16string& section, const std::u16string& fallbackSection,
                        const std::u16string& key) const;
    template <typename Value>
    Value Read(const std::u16string& section, const std::u16string& fallbackSection, const std::u16string& key,
               const Value& fallback);

    Kv::SurfacePtr _shadowSurface;
    std::unique_ptr<ConfigFile> _ownConfig;
    std::unique_ptr<Font> _createdFont;
    Kv::Weak<ImageResource> _sheetFromFile;  // Owned, unless an adopted image deletes it first.
    /// The image name that the animation config gave last, and where it gave it.
    std::u16string _namedImage;
    Kv::Origin _namedImageOrigin;
    /// The sections of the animation config whose keys have been checked, or are being read to be checked.
    std::set<std::u16string> _checkedSections;
    /// The sections that are being read and checked, with what their readers know beside what they read. An Init
    /// section is read in full before anything can end the member, and a state's keyword table knows every key of
    /// the language, so a reading that is cut short can still be checked.
    std::vector<std::pair<std::u16string, KnownKey>> _sectionsBeingChecked;
};
