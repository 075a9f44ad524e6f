/*
 * Runs one state of an animation by passing the member through a fixed table of steps, and chooses
 * the state that follows. The steps work on the config section named after the state, which is
 * kept as the current section. Loop counters, cues and the state stack all lead to `ChangeState`,
 * which requests a state instead of running it on the spot. A step may destroy the member, so the
 * code that goes on afterwards holds a weak reference and tests it first.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "cast/CastMemberImage.h"
#include "foundation/ConfigFile.h"
#include "foundation/Format.h"
#include "foundation/Section.h"
#include "platform/Debugger.h"

namespace {

constexpr int kNoState = -1;
// Stands for "no delay given" in `PopChangeState`, which replaces it with `kNextFrame`.
constexpr int kDefaultDelay = -1;

/// A keyword of the language, as a state runs it: the step that acts on it, and the other keys that the step reads
/// beside it ("MoveToTime" beside "MoveTo"), which a state without the keyword leaves unread.
struct Keyword {
    /// Empty for a step that no key of its own sets off.
    std::u16string_view key;
    // A plain function pointer, which lets the table be constexpr; `Run` wraps a member function
    // to fit it.
    void (*step)(CastMemberImage& member);
    std::array<std::u16string_view, 6> companions{};

    bool Names(std::u16string_view name) const {
        // Unused companion slots hold empty views, so without the first test an empty name would
        // match them.
        return !name.empty() && (name == key || std::ranges::find(companions, name) != companions.end());
    }
};

/// A step of the member as a `Keyword` holds it. It is called virtually, and what it answers does not count.
template <auto step>
void Run(CastMemberImage& member) {
    (member.*step)();
}

}  // namespace

// States above `kDoneState` are ignored, and `kDoneState` itself has no section: it ends the
// animation. For other states the order of the table matters. The defines are assigned near the
// top, ahead of the steps that read settings. `StepLoopState` comes before the state-changing
// keywords, so a "ChangeState" in the section overrides the loop's request.
void CastMemberImage::DoState(int state) {
    if (!_animConfig || state > kDoneState) return;
    if (state == kDoneState) {
        FinishAnimation();
        return;
    }

    // The keywords in the order in which they act, which is part of the language: of several requests for a state,
    // the last one wins. The same table tells which keys a state may hold.
    using Self = CastMemberImage;
    // clang-format off
    static constexpr Keyword kKeywords[] = {
        {u"Trace",             Run<&Self::TryTrace>},
        {u"Break",             Run<&Self::BreakIfAsked>},
        {u"",                  Run<&Self::AssignStateDefines>},
        {u"Hide",              Run<&Self::TryHide>},
        {u"Show",              Run<&Self::TryShow>},
        {u"",                  Run<&Self::StepLoopState>},
        {u"MusicStop",         Run<&Self::TryMusicStop>},
        {u"MusicFadeOut",      Run<&Self::TryMusicFadeOut>,      {u"MusicFadeTime"}},
        {u"SoundInit",         Run<&Self::TrySoundInit>},
        {u"SoundPlay",         Run<&Self::TrySoundPlay>,         {u"SoundCueState", u"SoundLoops", u"SoundCue"}},
        {u"SoundPlayOneOf",    Run<&Self::TrySoundPlayOneOf>,    {u"SoundCueState", u"SoundLoops", u"SoundCue"}},
        {u"FrameSequence",     Run<&Self::TryFrameSequence>},
        {u"NextSequenceFrame", Run<&Self::TryNextSequenceFrame>},
        {u"Image",             Run<&Self::TrySetImage>},
        {u"Frame",             Run<&Self::TrySetFrame>,          {u"Row"}},
        // Hooks of the members that show text.
        {u"Text",              Run<&Self::TrySetText>,           {u"FontCol"}},
        {u"Spacing",           Run<&Self::TrySetSpacing>},
        {u"Priority",          Run<&Self::TrySetPriority>},
        {u"Move",              Run<&Self::TryMove>},
        {u"MoveRel",           Run<&Self::TryMoveRel>},
        {u"MoveTo",            Run<&Self::TryMoveTo>,
            {u"MoveToCue", u"MoveToTime", u"MoveToTimeTransform", u"MoveToTimeTransformMultiplier"}},
        {u"MoveToRel",         Run<&Self::TryMoveToRel>,
            {u"MoveToCue", u"MoveToTime", u"MoveToTimeTransform", u"MoveToTimeTransformMultiplier"}},
        {u"Cycle",             Run<&Self::TryCycle>,
            {u"CycleStopFrame", u"CycleCue", u"CycleTime", u"CycleDirection"}},
        {u"Alpha",             Run<&Self::TrySetAlpha>},
        {u"FadeTo",            Run<&Self::TryFadeTo>,            {u"FadeToCue", u"FadeToTime"}},
        {u"Scale",             Run<&Self::TrySetScale>,          {u"ScaleX", u"ScaleY"}},
        {u"ScaleTo",           Run<&Self::TryScaleTo>,
            {u"ScaleToX", u"ScaleToY",
             u"ScaleToCue", u"ScaleToTime", u"ScaleToTimeTransform", u"ScaleToTimeTransformMultiplier"}},
        {u"Rotation",          Run<&Self::TrySetRotation>},
        {u"Rotate",            Run<&Self::TryRotate>,            {u"RotateTime"}},
        {u"RotateStop",        Run<&Self::TryRotateStop>,        {u"RotateStopUpright"}},
        {u"RotateTo",          Run<&Self::TryRotateTo>,
            {u"RotateToRel",
             u"RotateToCue", u"RotateToTime", u"RotateToTimeTransform", u"RotateToTimeTransformMultiplier"}},
        {u"BlinkStop",         Run<&Self::TryBlinkStop>},
        {u"Blink",             Run<&Self::TryBlink>,             {u"BlinkTimeOn", u"BlinkTimeOff", u"BlinkCue"}},
        {u"PushState",         Run<&Self::TryPushState>},
        {u"PopChangeState",    Run<&Self::TryPopChangeState>},
        {u"ChangeNextState",   Run<&Self::TryChangeNextState>},
        {u"ChangeState",       Run<&Self::TryChangeState>},
        {u"LoopState",         Run<&Self::TryLoopState>,         {u"LoopCounter", u"LoopTime"}},
        {u"CuePoint",          Run<&Self::TryCuePoint>},
        {u"Broadcast",         Run<&Self::TryBroadcast>},
        {u"Done",              Run<&Self::TryDone>},
    };
    // clang-format on
    static constexpr KnownKey kKnown = [](std::u16string_view key) {
        return std::ranges::any_of(kKeywords, [key](const Keyword& keyword) { return keyword.Names(key); });
    };

    // Has to come before the steps, since they find their section through `_currentSection`.
    SetCurrentStateStr(state);
    // Kept, for a step may name another current section.
    const std::u16string section = _currentSection;
    const bool checked = BeginChecking(section, kKnown);

    // Taken before the first step, while the member certainly exists.
    const Kv::Weak<CastMember> self = this;
    for (const Keyword& keyword : kKeywords) {
        keyword.step(*this);
        // Once the member is gone, neither the next step nor `EndChecking` may touch it.
        if (!self) return;
    }
    if (checked) EndChecking(section);
}

// The member leaves its cast before the cue goes out. Leaving may destroy it, in which case no cue
// is sent, because `_owner` and the number are members too.
void CastMemberImage::FinishAnimation() {
    const Kv::Weak<CastMember> self = this;
    if (_animation.removeOnDone || _deleteOnRemoved) SetCast(nullptr);
    if (self) SendCue(_owner, Cue::AnimationDone, GetNumber());
}

// State 3 gives "State3".
void CastMemberImage::SetCurrentStateStr(int state) {
    _currentSection = Kv::Format(u"State%d", state);
}

void CastMemberImage::BreakIfAsked() {
    // With `breakAllStates` set, `TryBreak` is not called at all.
    if (_animation.breakAllStates || TryBreak()) BreakIntoDebugger(_currentSection);
}

void CastMemberImage::BreakIntoDebugger(const std::u16string& section) const {
    if (!Kv::Platform::BreakIntoDebugger()) DebugVar2(0, u"Break in %s skipped: no debugger is attached", section);
}

void CastMemberImage::AssignStateDefines() {
    SetDefinedVariables(_currentSection);
}

// Walks the keys of "Defines" and not those of the section, so a state can give an existing define
// a new value but cannot add one. The value is written to the config in memory, where it stays for
// later states until it is assigned again.
void CastMemberImage::SetDefinedVariables(const std::u16string& section) {
    ConfigFile* config = _animConfig;
    if (!config) return;

    static constexpr char16_t kDefines[] = u"Defines";
    const Kv::Section own(*config, section);
    for (const std::u16string& key : config->GetKeysInSection(kDefines)) {
        if (!own.Holds(key)) continue;
        config->WriteInMemory(kDefines, key, own.Required(key).Text());
    }
}

void CastMemberImage::StepLoopState() {
    if (_animation.loopStateCounter <= 0) return;

    // The counter is lowered before the test. Starting from 3, the first two passes leave 2 and 1
    // and request the same state again; the third leaves 0 and requests the following state. The
    // same delay is used for both requests.
    const bool again = --_animation.loopStateCounter > 0;
    ChangeState(again ? GetState() : FollowingState(), _animation.loopStateTime);
}

int CastMemberImage::FollowingState() const {
    // `WrappingAdd` stands in for a plain `+ 1`, whose overflow at the largest int would be
    // undefined.
    return Kv::WrappingAdd(GetState(), 1);
}

// A cue of this form moves on to the following state whatever its sender, code or value.
void CastMemberImage::Cue(CastMember* /*from*/, int /*code*/, int /*value*/) {
    ChangeState(FollowingState());
}

void CastMemberImage::Cue(CastMember* /*from*/, int code, const std::u16string& /*name*/) {
    // Named cues other than the end of a sound have no effect on the state.
    if (code != Cue::SoundEnded) return;
    if (_animation.soundCueState == kNotSet) {
        ChangeState(FollowingState());
        return;
    }

    // A jump chosen by the sound also ends a running loop; otherwise `StepLoopState` would go on
    // counting in the new state.
    _animation.loopStateCounter = 0;
    ChangeState(_animation.soundCueState);
    // The target serves once. With 7 set, the first end of a sound requests state 7 and the next
    // one the state after the current one.
    _animation.soundCueState = kNotSet;
}

// Passed to the owner with the `AnimationDone` code, so the point is what tells the owner which
// cue it got. Without an owner nothing happens.
void CastMemberImage::CuePoint(int point) {
    if (_owner) _owner->CuePoint(this, Cue::AnimationDone, point);
}

// Takes the state pushed last. An empty stack is logged as an error and gives `kNoState`, which
// `PopChangeState` hands on to `ChangeState` like any other state.
int CastMemberImage::PopState() {
    if (_stateStack.empty()) {
        DebugError(-1, u"PopState Failed - the state stack is empty");
        return kNoState;
    }

    const int state = _stateStack.back();
    _stateStack.pop_back();
    return state;
}

void CastMemberImage::PopChangeState(int delay) {
    ChangeState(PopState(), delay == kDefaultDelay ? kNextFrame : delay);
}
