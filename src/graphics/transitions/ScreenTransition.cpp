#include "graphics/transitions/ScreenTransition.h"

#include "foundation/CueListener.h"
#include "foundation/Easing.h"
#include "foundation/Numbers.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

ScreenTransition::ScreenTransition(Kv::TransitionStage* manager, Image* image, int ms, CueListener* listener)
    : _manager(manager), _image(image), _listener(listener), _time(ms), _easing(std::make_unique<Kv::Easing>()) {}

ScreenTransition::~ScreenTransition() {
    ExpireWeakReferences();
}

void ScreenTransition::SetBackgroundImage(Image* image) {
    if (!_manager) return;

    Image* previous = _manager->GetStageBackground();
    _manager->SetStageBackground(image);
    if (_deletePrevBackground && previous != image) delete previous;
}

void ScreenTransition::DeletePrevBackgroundImageNow() {
    if (!_deletePrevBackground || !_manager) return;

    Image* previous = _manager->GetStageBackground();
    _manager->SetStageBackground(nullptr);
    if (previous != GetImage()) delete previous;
}

void ScreenTransition::SetTimeTransform(TimeTransform kind, float multiplier) {
    *_easing = Kv::Easing::Of(kind, multiplier);
}

void ScreenTransition::SetImage(Image* image) {
    _image = image;
}

void ScreenTransition::SetListener(CueListener* listener) {
    _listener = listener;
}

void ScreenTransition::Start() {
    if (_manager) _manager->ScheduleScreenTransition(this);
}

void ScreenTransition::TransitionBegin() {
    if (_listener) _listener->ScreenTransitionBegun();
}

void ScreenTransition::TransitionEnded() {
    if (_listener) _listener->ScreenTransitionEnded();
}

double ScreenTransition::Progress() const {
    return _manager ? _easing->At(_manager->GetFadePercentage()) : 0;
}

Dimension ScreenTransition::PictureSize() const {
    const Canvas* canvas = _manager ? _manager->GetPaintCanvas() : nullptr;
    return canvas ? Dimension(canvas->GetW(), canvas->GetH()) : Dimension();
}

KvPoint ScreenTransition::Remaining(double progress) const {
    const Dimension size = PictureSize();
    return {Kv::ToInt(size.w - size.w * progress), Kv::ToInt(size.h - size.h * progress)};
}

Canvas* ScreenTransition::NewPicture() const {
    const Image* image = GetImage();
    return image && image->GetCanvasSurface() ? image->GetCanvas() : nullptr;
}

void ScreenTransition::ReportFrame(double progress, int a, int b) const {
    if (_listener) _listener->ScreenTransitionDoit(static_cast<float>(progress), a, b);
}

void ScreenTransition::ShowNewScene() {
    if (!_manager) return;

    SetBackgroundImage(GetImage());
    _manager->ResetMasterAlpha();
    _manager->RepaintAll(false);
}
