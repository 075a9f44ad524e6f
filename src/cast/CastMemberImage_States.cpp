#include "cast/CastMemberImage.h"
#include "foundation/ConfigFile.h"
#include "foundation/Format.h"
#include "platform/Debugger.h"

namespace {

constexpr int kNoState = -1;
constexpr int kDefaultDelay = -1;

}  // namespace

void CastMemberImage::DoState(int state) {
    if (!_animConfig || state > kDoneState) return;
    if (state == kDoneState) {
        FinishAnimation();
        return;
    }

    // The order is part of the language: of several requests for a state, the last one wins.
    using Self = CastMemberImage;
    // clang-format off
    static constexpr void (Self::*kSteps[])() = {
        &Self::TryTrace, &Self::BreakIfAsked, &Self::AssignStateDefines,
        &Self::TryHide, &Self::TryShow,
        &Self::StepLoopState,
        &Self::TryMusicStop, &Self::TryMusicFadeOut,
        &Self::TrySoundInit, &Self::TrySoundPlay, &Self::TrySoundPlayOneOf,
        &Self::TryFrameSequence, &Self::TryNextSequenceFrame, &Self::TrySetImage, &Self::TrySetFrame,
        &Self::TrySetText, &Self::TrySetSpacing,
        &Self::TrySetPriority,
        &Self::TryMove, &Self::TryMoveRel, &Self::TryMoveTo, &Self::TryMoveToRel,
        &Self::TryCycle,
        &Self::TrySetAlpha, &Self::TryFadeTo,
        &Self::TrySetScale, &Self::TryScaleTo,
        &Self::TrySetRotation, &Self::TryRotate, &Self::TryRotateStop, &Self::TryRotateTo,
        &Self::TryBlinkStop, &Self::TryBlink,
        &Self::TryPushState, &Self::TryPopChangeState,
        &Self::TryChangeNextState, &Self::TryChangeState, &Self::TryLoopState,
        &Self::TryCuePoint, &Self::TryBroadcast,
    };
    // clang-format on

    SetCurrentStateStr(state);
    ReportUnknownStateKeys();
    const Kv::Weak<CastMember> self = this;
    for (const auto step : kSteps) {
        (this->*step)();
        if (!self) return;
    }
    TryDone();
}

void CastMemberImage::FinishAnimation() {
    const Kv::Weak<CastMember> self = this;
    if (_animation.removeOnDone || _deleteOnRemoved) SetCast(nullptr);
    if (self) SendCue(_owner, Cue::AnimationDone, GetNumber());
}

void CastMemberImage::SetCurrentStateStr(int state) {
    _currentSection = Kv::Format(u"State%d", state);
}

void CastMemberImage::BreakIfAsked() {
    if (_animation.breakAllStates || TryBreak()) BreakIntoDebugger(_currentSection);
}

void CastMemberImage::BreakIntoDebugger(const std::u16string& section) const {
    if (!Kv::Platform::BreakIntoDebugger()) DebugVar2(0, u"Break in %s skipped: no debugger is attached", section);
}

void CastMemberImage::AssignStateDefines() {
    SetDefinedVariables(_currentSection);
}

void CastMemberImage::SetDefinedVariables(const std::u16string& section) {
    ConfigFile* config = _animConfig;
    if (!config) return;

    static constexpr char16_t kDefines[] = u"Defines";
    for (const std::u16string& key : config->GetKeysInSection(kDefines)) {
        if (!config->ValueExists(section, key)) continue;
        config->WriteInMemory(kDefines, key, config->Value(section, key, ConfigFile::kNoDefault).Text());
    }
}

void CastMemberImage::StepLoopState() {
    if (_animation.loopStateCounter <= 0) return;

    const bool again = --_animation.loopStateCounter > 0;
    ChangeState(again ? GetState() : FollowingState(), _animation.loopStateTime);
}

int CastMemberImage::FollowingState() const {
    return Kv::WrappingAdd(GetState(), 1);
}

void CastMemberImage::Cue(CastMember* /*from*/, int /*code*/, int /*value*/) {
    ChangeState(FollowingState());
}

void CastMemberImage::Cue(CastMember* /*from*/, int code, const std::u16string& /*name*/) {
    if (code != Cue::SoundEnded) return;
    if (_animation.soundCueState == kNotSet) {
        ChangeState(FollowingState());
        return;
    }

    _animation.loopStateCounter = 0;
    ChangeState(_animation.soundCueState);
    _animation.soundCueState = kNotSet;
}

void CastMemberImage::CuePoint(int point) {
    if (_owner) _owner->CuePoint(this, Cue::AnimationDone, point);
}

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
