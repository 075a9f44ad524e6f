#include <utility>

#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "cast/CastMemberText.h"
#include "foundation/Clock.h"

namespace {

// The frames of one period count twice, however long it turned out to be.
constexpr uint32_t kFrameRatePeriodMs = 500;

CastMemberText* NewFrameRateText(Cast* cast, Font* font) {
    constexpr int kX = 20;
    constexpr int kY = 10;
    constexpr int kBoxWidth = 250;
    constexpr int kPriority = 0;

    auto* text = new CastMemberText(cast, u"FPS: ", font, Color::LightGray(), Color::LightGray(), Color::Black(),
                                    kBoxWidth, kX, kY, kPriority);
    text->SetName(u"fps");
    // Nobody but the cast knows of it.
    text->DeleteOnRemovedFromCast(true);
    return text;
}

}  // namespace

int Cast::Animate(uint32_t now, bool paused, int average) {
    const Kv::Weak<Cast> self(this);
    StepMembers(now, paused);
    if (!self) return 0;

    const int rate = MeasureFrameRate();
    if (rate > 0 && _frameRate.shown && _frameRate.text && _frameRate.text->IsVisible()) {
        _frameRate.text->SetText(Kv::Format(u"FPS: %d, Ave: %d", rate, average));
    }
    if (_cursor && !_fade.specialActive) {
        _cursor->MarkDirty();
        _cursor->Animate(now);
    }
    if (self) StepMovie();
    return rate;
}

void Cast::StepMembers(uint32_t now, bool paused) {
    const Korvane* app = Korvane::GetApp();
    const bool guarded = !app || app->GetGameSettings()->useCastAnimateTryCatch != 0;

    const Kv::Weak<Cast> self(this);
    for (CastMember* member : Snapshot().BackToFront()) {
        if (!member || (paused && member->Pauseable()) || !member->GetCast()) continue;
        if (!guarded) {
            member->Animate(now);
            continue;
        }
        const void* address = member;
        Kv::Guard([&] { member->Animate(now); },
                  [&] {
                      if (self)
                          DebugError(-1,
                                     u"WARNING: In Cast Animate, uninitialized cast member caused an exception.  %d",
                                     address);
                      DebugFlush();
                  });
    }
}

int Cast::MeasureFrameRate() {
    const uint32_t ticks = Kv::Clock::Ticks();
    if (_frameRate.periodStart == 0) _frameRate.periodStart = ticks;
    ++_frameRate.frames;
    if (ticks - _frameRate.periodStart <= kFrameRatePeriodMs) return 0;

    _frameRate.periodStart = ticks;
    return 2 * std::exchange(_frameRate.frames, 0);
}

void Cast::ShowFPS(bool show, Font* font) {
    if (!font) return;

    _frameRate.shown = show;
    if (show) {
        if (!_frameRate.text) _frameRate.text = NewFrameRateText(this, font);
        _frameRate.text->Show();
    } else if (_frameRate.text) {
        _frameRate.text->Hide();
    }
}

void Cast::Start() {
    _underPointer = _underPadPointer = nullptr;
    _frameRate = {.text = _frameRate.text};
}

void Cast::Stop() {
    const Kv::Weak<Cast> self(this);
    EndHover();
    if (!self) return;

    if (CastMember* holder = PressHolder()) {
        CancelPressOn(holder);
    } else if (_dialogs.pressed) {
        _dialogs.pressed->AsMember()->CancelTracking();
    }
    if (self) ForgetPress();
}

void Cast::OnPause() {
    const Kv::MemberSnapshot members = Snapshot();
    for (CastMember* member : members) {
        if (member && member->Pauseable() && member->_hideOnPause && member->IsVisible()) {
            member->_hiddenByPause = true;
            member->Hide();
        }
    }
    for (CastMember* member : members) {
        if (member) member->OnPause();
    }
}

void Cast::OnResume() {
    const Kv::MemberSnapshot members = Snapshot();
    for (CastMember* member : members) {
        if (member && std::exchange(member->_hiddenByPause, false)) member->Show();
    }
    for (CastMember* member : members) {
        if (member) member->OnResume();
    }
}

void Cast::AdjustPauseTimes(uint32_t ms) {
    for (CastMember* member : Snapshot()) {
        if (member) member->AdjustPauseTimes(ms);
    }
}
