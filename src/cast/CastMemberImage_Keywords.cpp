/*
 * Applies the keywords of the current state section to the member. Its Try methods make a
 * StateReader for a moment, ask for a main keyword, and do nothing when it is not set; when it is,
 * they read the companion keys and call the member's ordinary operations. Music and sounds go
 * straight to the audio classes, with the member as listener when a cue is wanted. What has to
 * outlast one keyword, such as a pending sound cue or the loop counter, is kept in _animation.
 * Some operations can end the member, so code that goes on after one holds a weak pointer to it.
 */
#include <algorithm>
#include <optional>

#include "audio/Music.h"
#include "audio/Sound.h"
#include "audio/SoundNames.h"
#include "cast/CastMemberImage.h"
#include "cast/animation/FrameSequence.h"
#include "foundation/Ascii.h"
#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"

namespace {

// Stands in for a time key that is left out: those of the eased changes, the music fade, cycling
// and blinking.
constexpr int kDefaultEffectTime = 1000;
constexpr int kDefaultLoopStateTime = 100;
/// The default of the texts for which an empty value counts as set.
constexpr char16_t kTextNotSet[] = u"$(NoTsEt)$";
// What a sound is started with to have its end reported as `Cue::SoundEnded`.
constexpr int kCueByName = -1;
constexpr int kCueParam = 1;

/// The companions of a keyword that starts an eased change.
struct Timing {
    // Whether the end of the change is to be reported to the member.
    bool cue;
    int ms;
    TimeTransform curve;
    float multiplier;
};

// A scale for each axis, so that one axis can be changed without the other.
struct Scales {
    float x, y;
};

std::vector<std::u16string> Tokens(const std::u16string& text, const char16_t* separator) {
    std::vector<std::u16string> tokens;
    StringUtils::Tokenize(text, tokens, separator);
    return tokens;
}

}  // namespace

/// Reads the keywords of the current state section. A form without a default gives nothing when the key is not set.
class CastMemberImage::StateReader {
public:
    using Key = std::u16string;

    // Both fields are references, so the reader must not outlive the member, and it follows
    // _currentSection: after a change of section, a further read would look in the new one. Read
    // what is needed before an operation that may change the state.
    explicit StateReader(CastMemberImage* member) : _member(*member), _section(member->_currentSection) {}

    int Int(const Key& key, int fallback) const { return _member.ReadInt(_section, key, fallback); }
    bool Flag(const Key& key, bool fallback = false) const { return Int(key, fallback) != 0; }

    // kNotSet doubles as the fallback, so a key that is explicitly given that very value also
    // counts as missing. Zero is an ordinary value and comes back as set.
    std::optional<int> Int(const Key& key) const {
        const int value = Int(key, kNotSet);
        return value != kNotSet ? std::optional(value) : std::nullopt;
    }

    std::optional<float> Real(const Key& key) const {
        // Compared while still a double, before the narrowing to float could round the marker.
        const double value = _member.ReadDouble(_section, key, kNotSet);
        return value != kNotSet ? std::optional(static_cast<float>(value)) : std::nullopt;
    }

    std::optional<KvPoint> Point(const Key& key) const {
        const KvPoint value = _member.ReadPoint(_section, key, {kNotSet, kNotSet});
        // One coordinate equal to kNotSet is enough to make the whole point count as missing.
        return value.x != kNotSet && value.y != kNotSet ? std::optional(value) : std::nullopt;
    }

    std::optional<std::u16string> Text(const Key& key) const {
        // An empty value is returned as set, which TryFrameSequence depends on to tell
        // "FrameSequence" left blank from one that is absent.
        const std::u16string value = _member.ReadString(_section, key, kTextNotSet);
        return value != kTextNotSet ? std::optional(value) : std::nullopt;
    }

    /// A name of one character counts as not set.
    std::optional<std::u16string> SoundName(const Key& key) const {
        // The fallback has one character itself, so a missing key and a key set to "0" are both
        // turned down by the size test.
        const std::u16string value = _member.ReadString(_section, key, u"0");
        return value.size() > 1 ? std::optional(value) : std::nullopt;
    }

    /// Reports a sound, or with `group` a group of sounds, that the registry does not hold.
    void CheckSoundName(const Key& key, const std::u16string& name, bool group) const {
        // The registry is asked only while the debug flag is on; otherwise the name goes to the
        // sound classes unchecked.
        if (!_member.GetDebugVarFlag()) return;
        if (group) {
            Kv::ReportUnknownSoundGroup(_member, name, Origin(key));
        } else {
            Kv::ReportUnknownSound(_member, name, Origin(key));
        }
    }

    Kv::Origin Origin(const Key& key) const { return _member.OriginOf(_section, Key(), key); }

    /// The keyword followed by "X" and "Y". An axis that is left out keeps its scale.
    std::optional<Scales> Axes(const Key& keyword) const {
        // With the keyword "Scale" these are "ScaleX" and "ScaleY". If only "ScaleX" is set, to 2,
        // on a member whose scales are 1 and 1.5, the result is 2 and 1.5.
        const std::optional<float> x = Real(keyword + u"X");
        const std::optional<float> y = Real(keyword + u"Y");
        if (!x && !y) return std::nullopt;
        return Scales{x.value_or(_member.GetScaleX()), y.value_or(_member.GetScaleY())};
    }

    // The keys are the keyword plus a suffix, such as "MoveToTime" for "MoveTo". With none of them
    // set, the change is linear, takes the default time, has a multiplier of 1 and reports to
    // nobody.
    Timing TimingOf(const Key& keyword) const {
        return {Flag(keyword + u"Cue"), Int(keyword + u"Time", kDefaultEffectTime),
                Int(keyword + u"TimeTransform", Kv::Curve::Linear),
                static_cast<float>(_member.ReadDouble(_section, keyword + u"TimeTransformMultiplier", 1))};
    }

    /// Who hears of the end of an effect.
    CueListener* Listener(bool cue) const { return cue ? &_member : nullptr; }

private:
    CastMemberImage& _member;
    const std::u16string& _section;
};

// Debugging and visibility

bool CastMemberImage::TryBreak() {
    // Only gives the answer; acting on it is left to the caller.
    return StateReader(this).Flag(u"Break");
}

void CastMemberImage::TryTrace() {
    // Without the key, the setting of an earlier state or of the Init section stays in force.
    if (const auto trace = StateReader(this).Int(u"Trace")) _animation.trace = *trace != 0;
}

void CastMemberImage::TryHide() {
    // "Hide" set to 0 is the same as no key: it does not show a hidden member.
    if (StateReader(this).Int(u"Hide").value_or(0) != 0) Hide();
}

void CastMemberImage::TryShow() {
    // Unlike "Hide", this key acts on 0 too, by passing false to Show.
    if (const auto show = StateReader(this).Int(u"Show")) Show(*show != 0);
}

void CastMemberImage::TrySetPriority() {
    if (const auto priority = StateReader(this).Int(u"Priority")) SetPriority(*priority, true);
}

// Music and sounds

void CastMemberImage::TryMusicStop() {
    if (StateReader(this).Flag(u"MusicStop")) Music::Stop();
}

void CastMemberImage::TryMusicFadeOut() {
    const StateReader state(this);
    if (state.Flag(u"MusicFadeOut")) Music::FadeOut(state.Int(u"MusicFadeTime", kDefaultEffectTime));
}

void CastMemberImage::TrySoundInit() {
    const StateReader state(this);
    const auto name = state.SoundName(u"SoundInit");
    if (!name) return;

    state.CheckSoundName(u"SoundInit", *name, false);
    Kv::Guard([&] { Sound::Init(*name); }, [&] { DebugError(-1, u"SoundInit Failed - %s", *name); });
}

void CastMemberImage::TrySoundPlay() {
    StartSound(u"SoundPlay", false);
}

void CastMemberImage::TrySoundPlayOneOf() {
    StartSound(u"SoundPlayOneOf", true);
}

// Both play keywords share the companions "SoundCueState", "SoundCue" and "SoundLoops", so a state
// that uses the two together gives them the same settings.
void CastMemberImage::StartSound(const char16_t* key, bool oneOfGroup) {
    const StateReader state(this);
    const auto name = state.SoundName(key);
    if (!name) return;
    state.CheckSoundName(key, *name, oneOfGroup);

    const std::optional<int> cueState = state.Int(u"SoundCueState");
    // "SoundLoops" counts how often the sound is heard, while the sound classes are given the
    // repeats after the first time: 3 becomes 2, and 1, 0 or a negative number becomes 0.
    const int repeats = std::max(state.Int(u"SoundLoops", 1), 1) - 1;
    // Naming a cue state asks for the cue by itself, without "SoundCue".
    bool cue = cueState || state.Flag(u"SoundCue");
    // At most one cue state is pending, and a new one replaces it. While one is pending, a plain
    // "SoundCue" is dropped, so that the end of this sound cannot be taken for the one awaited.
    // The sound still plays, but without a listener.
    if (cueState) {
        _animation.soundCueState = *cueState;
    } else if (cue && _animation.soundCueState != kNotSet) {
        cue = false;
        if (_animation.trace) {
            DebugTrace(0,
                       u"ANIMATION TRACE: Name:%s, Number:%7d, NOTICE: A SoundCue was ignored because there is a "
                       u"pending SoundCueState in effect.",
                       _animation.name, GetNumber());
        }
    }

    if (oneOfGroup) {
        Sound::PlayOneOf(*name, repeats, state.Listener(cue), kCueByName, kCueParam, false);
    } else {
        Sound::Play(*name, repeats, state.Listener(cue), kCueByName, kCueParam);
    }
}

// The image and its frames

void CastMemberImage::TryFrameSequence() {
    const auto text = StateReader(this).Text(u"FrameSequence");
    if (!text) return;

    // Only a text that starts with a digit is read as a list. Any other, the empty one and "-1"
    // included, sets a sequence from no frames at all.
    if (!text->empty() && Kv::Ascii::IsDigit(text->front())) {
        NewFrameSequence(*text);
    } else {
        NewFrameSequence(nullptr, 0, true);
    }
}

void CastMemberImage::TryNextSequenceFrame() {
    // The sequence object must exist by now, though it may be empty. The key is a switch: its size
    // does not matter, and one frame is taken per call.
    if (StateReader(this).Int(u"NextSequenceFrame").value_or(0) == 0 || _sequence->Empty()) return;

    const Kv::Weak<CastMember> self = this;
    // Advance comes first, so that Current gives the new frame. OnLooped may leave the member
    // gone, hence the check before the frame is set; the row stays as it is.
    if (_sequence->Advance()) OnLooped();
    if (self) SetFrame(_sequence->Current(), GetRow());
}

void CastMemberImage::TrySetImage() {
    // A member that began as text keeps its text: the key is not even looked up.
    if (!_hasImage) return;

    const std::u16string key = ReadString(_currentSection, u"Image", u"");
    // Here an empty value counts as a missing key, unlike in StateReader::Text.
    if (key.empty()) return;

    _namedImage = key;
    _namedImageOrigin = StateReader(this).Origin(u"Image");
    SetImageResource(key);
}

void CastMemberImage::TrySetFrame() {
    if (!_hasImage) return;

    const StateReader state(this);
    const std::optional<int> frame = state.Int(u"Frame");
    const std::optional<int> row = state.Int(u"Row");
    // Either key works alone. "Frame" set to 3 on a member in row 2 gives frame 3 of row 2.
    if (frame || row) SetFrame(frame.value_or(GetFrame()), row.value_or(GetRow()));
}

void CastMemberImage::TryCycle() {
    const StateReader state(this);
    const std::optional<int> times = _hasImage ? state.Int(u"Cycle") : std::nullopt;
    if (!times) return;

    using namespace Kv::CycleDirection;
    // std::clamp needs a lower bound that does not exceed the upper one, so a negative frame count
    // is raised to 0 first.
    const int stopFrame = std::clamp(state.Int(u"CycleStopFrame", 0), 0, std::max(GetNumFrames(), 0));
    if (state.Flag(u"CycleCue")) SetCycleCue();
    const int time = state.Int(u"CycleTime", kDefaultEffectTime);
    // Every value other than Backward means forward, so an unknown number cannot reach Cycle.
    const CycleType direction = state.Int(u"CycleDirection", Forward) == Backward ? Backward : Forward;
    Cycle(time, *times, direction, Kv::CycleStop::GivenFrame, stopFrame);
}

// Position

void CastMemberImage::TryMove() {
    if (const auto to = StateReader(this).Point(u"Move")) Move(to->x, to->y, true);
}

void CastMemberImage::TryMoveRel() {
    if (const auto by = StateReader(this).Point(u"MoveRel")) {
        // Counted from where the member is now: at x 100, a "MoveRel" with x -20 moves it to 80.
        // Each time the state is run, it moves on by that much again.
        const KvPoint to = KvPoint(GetX(), GetY()) + *by;
        Move(to.x, to.y, true);
    }
}

void CastMemberImage::TryMoveTo() {
    StartMove(u"MoveTo", false);
}

void CastMemberImage::TryMoveToRel() {
    StartMove(u"MoveToRel", true);
}

// Serves both an absolute and a relative target. From (100, 50), "MoveToRel" of (20, -10) ends at
// (120, 40), while "MoveTo" would take the pair as the end itself.
void CastMemberImage::StartMove(const char16_t* key, bool relative) {
    const StateReader state(this);
    std::optional<KvPoint> to = state.Point(key);
    if (!to) return;

    // "MoveToRel" has no timing keys of its own: "MoveToTime", "MoveToCue" and the others serve
    // both keywords.
    const Timing timing = state.TimingOf(u"MoveTo");
    if (timing.cue) SetMoveCue();
    if (relative) to->Move(GetX(), GetY());
    MoveTo(to->x, to->y, static_cast<uint32_t>(timing.ms), timing.curve, timing.multiplier);
}

// Alpha, scale, rotation and blinking

void CastMemberImage::TrySetAlpha() {
    if (const auto alpha = StateReader(this).Int(u"Alpha")) SetAlpha(*alpha);
}

void CastMemberImage::TryFadeTo() {
    const StateReader state(this);
    const std::optional<int> target = state.Int(u"FadeTo");
    if (!target) return;

    CueListener* listener = state.Listener(state.Flag(u"FadeToCue"));
    const auto ms = static_cast<uint32_t>(state.Int(u"FadeToTime", kDefaultEffectTime));
    // The direction follows from the present alpha. When that equals the target, FadeOut is
    // called, so the listener is handed over in this case too.
    if (GetAlpha() < *target) {
        FadeIn(*target, ms, listener);
    } else {
        FadeOut(*target, ms, listener);
    }
}

void CastMemberImage::TrySetScale() {
    const StateReader state(this);
    // "Scale" wins: when it is set, "ScaleX" and "ScaleY" are not looked up.
    if (const auto both = state.Real(u"Scale")) {
        SetScale(*both, 0);
    } else if (const auto scales = state.Axes(u"Scale")) {
        SetScale(scales->x, scales->y);
    }
}

void CastMemberImage::TryScaleTo() {
    const StateReader state(this);
    const std::optional<float> both = state.Real(u"ScaleTo");
    // One value for both axes is turned into a pair, so that a single call below covers both
    // forms. "ScaleTo" takes precedence over "ScaleToX" and "ScaleToY".
    const std::optional<Scales> scales = both ? Scales{*both, *both} : state.Axes(u"ScaleTo");
    if (!scales) return;

    const Timing timing = state.TimingOf(u"ScaleTo");
    ScaleTo(scales->x, timing.ms, state.Listener(timing.cue), timing.curve, timing.multiplier, scales->y);
}

void CastMemberImage::TrySetRotation() {
    if (const auto degrees = StateReader(this).Real(u"Rotation")) SetRotation(*degrees);
}

void CastMemberImage::TryRotate() {
    const StateReader state(this);
    // The value is a step and not a target: it is handed on with the interval between steps, which
    // is kNextFrame when "RotateTime" is left out.
    if (const auto increment = state.Real(u"Rotate")) Rotate(*increment, state.Int(u"RotateTime", kNextFrame));
}

void CastMemberImage::TryRotateStop() {
    const StateReader state(this);
    // The member is stopped upright unless "RotateStopUpright" is set to 0.
    if (state.Flag(u"RotateStop")) StopRotating(state.Flag(u"RotateStopUpright", true));
}

void CastMemberImage::TryRotateTo() {
    const StateReader state(this);
    const Timing timing = state.TimingOf(u"RotateTo");
    const std::optional<float> absolute = state.Real(u"RotateTo");
    const std::optional<float> relative = state.Real(u"RotateToRel");
    if (!absolute && !relative) return;

    // The absolute angle wins when both keys are set. A relative one is added to the present
    // rotation: 90 with "RotateToRel" of -30 gives 60. Both use the timing keys of "RotateTo".
    const float degrees = absolute ? *absolute : GetRotation() + *relative;
    RotateTo(degrees, timing.ms, state.Listener(timing.cue), timing.curve, timing.multiplier);
}

void CastMemberImage::TryBlinkStop() {
    if (StateReader(this).Flag(u"BlinkStop")) StopBlinking();
}

void CastMemberImage::TryBlink() {
    const StateReader state(this);
    const int count = state.Int(u"Blink").value_or(0);
    // Zero and negative counts start nothing, and do not stop a running blink either; that takes
    // "BlinkStop".
    if (count <= 0) return;

    const int onTime = state.Int(u"BlinkTimeOn", kDefaultEffectTime);
    const int offTime = state.Int(u"BlinkTimeOff", kDefaultEffectTime);
    // The cue and the rate are set before Blink starts the blinking that they apply to.
    if (state.Flag(u"BlinkCue")) SetBlinkCue();
    SetBlinkRate(onTime, offTime);
    Blink(count);
}

// Other states, and messages

void CastMemberImage::TryPushState() {
    const auto states = StateReader(this).Text(u"PushState");
    if (!states) return;

    // States are pushed in the order of the list: "3,5" pushes 3 and then 5.
    for (const std::u16string& state : Tokens(*states, u",")) PushState(Kv::ParseInt(state));
}

void CastMemberImage::TryPopChangeState() {
    if (const auto delay = StateReader(this).Int(u"PopChangeState")) PopChangeState(*delay);
}

void CastMemberImage::TryChangeNextState() {
    const std::optional<int> delay = StateReader(this).Int(u"ChangeNextState");
    if (!delay) return;

    // Going on to another state ends a loop that "LoopState" had set up.
    _animation.loopStateCounter = 0;
    // A delay below kNextFrame is raised to it.
    ChangeState(FollowingState(), std::max(*delay, kNextFrame));
}

void CastMemberImage::TryChangeState() {
    // The pair is read as a point, x being the state and y the delay: "4,500" changes to state 4
    // with a delay of 500.
    const std::optional<KvPoint> stateAndDelay = StateReader(this).Point(u"ChangeState");
    if (!stateAndDelay) return;

    _animation.loopStateCounter = 0;
    ChangeState(stateAndDelay->x, stateAndDelay->y);
}

void CastMemberImage::TryLoopState() {
    const StateReader state(this);
    const std::optional<KvPoint> stateAndDelay = state.Point(u"LoopState");
    if (!stateAndDelay) return;

    // The counter and time are stored before ChangeState, so that they are in place whenever the
    // change takes effect. A counter of 0 or less becomes 1, since 0 is what the other keywords
    // store for no loop.
    _animation.loopStateCounter = std::max(state.Int(u"LoopCounter", 1), 1);
    _animation.loopStateTime = state.Int(u"LoopTime", kDefaultLoopStateTime);
    ChangeState(stateAndDelay->x, stateAndDelay->y);
}

void CastMemberImage::TryCuePoint() {
    if (const auto point = StateReader(this).Int(u"CuePoint")) CuePoint(*point);
}

void CastMemberImage::TryBroadcast() {
    const auto messages = StateReader(this).Text(u"Broadcast");
    if (!messages) return;

    const Kv::Weak<CastMember> self = this;
    // Messages are separated by "|", so they may contain commas. A sibling may react by ending
    // this member, so self is checked before each message; the rest are then dropped.
    for (const std::u16string& message : Tokens(*messages, u"|")) {
        if (self) BroadcastToSiblings(this, message);
    }
}

bool CastMemberImage::TryDone() {
    // Only the presence of the key counts: "Done" set to 0 ends the animation as well. The result
    // tells the caller whether that happened.
    if (!StateReader(this).Int(u"Done")) return false;

    ChangeState(kDoneState);
    return true;
}
