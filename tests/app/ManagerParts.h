#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "app/SceneHost.h"
#include "app/Script.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "graphics/SdlSurface.h"
#include "support/Calls.h"

namespace Kv::Test {

/// Callbacks in the order in which they came, each as its name and its numbers: "down 10 20 1".
class CallLog {
public:
    template <typename... Numbers>
    void Add(std::string call, Numbers... numbers) {
        _calls.push_back(Call(std::move(call), numbers...));
    }
    /// What has come since the last time.
    std::vector<std::string> Take() { return std::exchange(_calls, {}); }

private:
    std::vector<std::string> _calls;
};

/// A white square that counts how often it is stepped and painted.
class WhiteSquare : public CastMember {
public:
    WhiteSquare(Cast& cast, int x, int y, int priority = 5) : CastMember(&cast, x, y, priority) {
        SetDimensions(20, 20);
        Repaint();
    }

    void Animate(uint32_t now) override {
        ++steps;
        CastMember::Animate(now);
    }
    void Paint(Canvas* canvas, Rectangle* clip) override {
        ++paints;
        const ScopedClip clipped(*canvas, clip);
        canvas->FillRect(GetRect(), Color(255, 255, 255, 255));
        if (onPaint) onPaint();
    }

    int steps = 0;
    int paints = 0;
    std::function<void()> onPaint;
};

/// A script whose frame step is a function.
struct StepScript : Script {
    explicit StepScript(AnimationManager& manager) : Script(manager.GetGameTime()) { manager.SetScript(this); }

    void DoScript(uint32_t now) override {
        Script::DoScript(now);
        if (onStep) onStep();
    }

    std::function<void()> onStep;
};

/// A member that owns a running nested scene of 200 x 100 pixels, and notes what that scene repaints.
class PlainSceneHost : public CastMember, public SceneHost {
public:
    PlainSceneHost(Korvane& app, Cast& cast, int x, int y)
        : CastMember(&cast, x, y, 5),
          scene(std::make_unique<AnimationManager>(&app, CreateSurface(200, 100, kRgb32).release(), false, false)) {
        scene->SetHost(this);
        scene->SetX(x);
        scene->SetY(y);
        app.RegisterSecondaryAnimationManager(scene.get(), true);
    }
    ~PlainSceneHost() override { scene->GetApp()->RegisterSecondaryAnimationManager(scene.get(), false); }

    int GetScaledX() const override { return GetX(); }
    int GetScaledY() const override { return GetY(); }
    float GetScaleX() const override { return zoom; }
    float GetScaleY() const override { return zoom; }

    CastMember* GetHostMember() override { return this; }
    AnimationManager* GetSecondaryAnim() override { return scene.get(); }
    Cast* GetTopmostCast() override { return GetCast(); }
    bool Active() override { return true; }
    void SceneRendered() override {
        for (const Rectangle* r : scene->GetDirtyRects()) repainted.Add("rect", r->x, r->y, r->w, r->h);
    }
    bool MouseEventFilter(Event* event) override { return !filter || filter(*event); }

    std::unique_ptr<AnimationManager> scene;
    float zoom = 1;
    CallLog repainted;
    std::function<bool(Event&)> filter;
};

}  // namespace Kv::Test
