// The starting look of the sprites and of the scene, and the changes of its background.

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "foundation/Section.h"
#include "graphics/Image.h"
#include "graphics/Loaders.h"
#include "graphics/transitions/ScreenTransitionCrossFade.h"
#include "shell/AnimatedAppScript.h"
#include "shell/SpriteRunnerConfigFile.h"

namespace {

constexpr int kFirstSpriteId = 100;
constexpr int kCrossFadeMs = 1000;

void StartLooping(CastMemberImage& sprite, const AnimData& data) {
    // The loop count has three cases: 0 stops the animation, a positive number such as 3 is passed
    // on as it stands, and a negative one becomes kForever. The two delays matter only in the last
    // two.
    if (data.loops == 0) return sprite.StopLooping(0);
    sprite.Loop(data.speed, data.loops > 0 ? data.loops : CastMemberImage::kForever, data.begindelay, data.loopdelay);
}

void TurnAndScale(CastMemberImage& sprite, const AnimData& data) {
    // A positive rotmillis starts a timed rotation. Otherwise the angle is set at once, and the
    // call is left out only when both the wanted and the present angle are 0. A sprite that stands
    // at 90 with data asking for 0 is therefore still turned back.
    if (data.rotmillis > 0) {
        sprite.Rotate(data.rotation, data.rotmillis);
    } else if (data.rotation != 0 || sprite.GetRotation() != 0) {
        sprite.RotateTo(data.rotation, 0, nullptr);
    }
    // The present scale is tested too, so that a sprite left at 2 returns to 1 when the data asks
    // for 1.
    if (data.scale != 1 || sprite.GetScaleX() != 1 || sprite.GetScaleY() != 1)
        sprite.ScaleTo(data.scale, 0, nullptr, 0);
}

void Mirror(CastMemberImage& sprite, const AnimData& data) {
    if (data.mirror == u"h") {
        sprite.MirrorHorizontal(true);
    } else if (data.mirror == u"v") {
        sprite.MirrorVertical(true);
    } else {
        // Text other than "h" and "v", the empty one included, clears both axes, so an earlier
        // mirroring does not stay on.
        sprite.MirrorVertical(false);
        sprite.MirrorHorizontal(false);
    }
    sprite.Repaint();
}

}  // namespace

void AnimatedAppScript::GetDefaultStuff(int spriteNumber, CastMemberImage* sprite, AnimData* data) {
    sprite->SetID(kFirstSpriteId + spriteNumber);
    sprite->SetName(data->img);
    // A sprite without an image still gets its ID and name (sprite 7 has ID 107), but nothing that
    // concerns its look.
    if (data->img == SpriteRunnerConfigFile::kNoImage) return;

    sprite->Move(data->pos.x, data->pos.y, true);
    sprite->SetAlpha(data->alpha);
    if (data->transparency == AnimData::ColorKey) sprite->UseTransparency(true);
    StartLooping(*sprite, *data);
    if (data->visible) {
        sprite->Show();
    } else {
        sprite->Hide();
    }
    sprite->UseSmoothing(data->smooth);
    TurnAndScale(*sprite, *data);
    Mirror(*sprite, *data);
    if (!data->sequence.empty()) ProcessSpriteCommand(sprite, SpriteCommand::SpriteFrameSequence, data->sequence);
}

void AnimatedAppScript::ResetGlobalAnimationDefaults() {
    GetCast()->ZoomBackground(1, 0, 0);
    if (Music::IsPlaying()) Music::Stop();
    Channel::StopAll();
    if (subtitle) subtitle->SetText(u"");
    // Zoom and sound are reset even without a configuration; the background needs one, because the
    // empty name below selects the configured image.
    if (!spriteConfig) return;

    GetCast()->SetBackgroundOffset(spriteConfig->bgoffset, spriteConfig->bgcolor);
    ShowBackground({});
}

std::unique_ptr<Image> AnimatedAppScript::LoadBackground(const Kv::Named& file) const {
    const bool first = file.text.empty() && spriteConfig;
    // Both branches yield a temporary, which this reference keeps alive until the function
    // returns. Without a configuration an empty name is used as given.
    const Kv::Named& named = first ? Kv::Named{spriteConfig->background, spriteConfig->backgroundOrigin} : file;
    return Kv::LoadImage({filePrefix + named.text, named.origin}, nullptr);
}

void AnimatedAppScript::ShowBackground(const Kv::Named& file) {
    // Any cross-fade has to end first, since it may still involve the image that is deleted next.
    EndCrossFade();
    delete splashPageImage.Get();
    splashPageImage = LoadBackground(file).release();
    GetCast()->SetBackground(splashPageImage.Get());
}

void AnimatedAppScript::StartCrossFade(const Kv::Named& file) {
    std::unique_ptr<Image> image = LoadBackground(file);
    // This must come before oldBackground is assigned, because it deletes the image held there.
    // With A fading to B, a call for C first disposes of A, then keeps B as the old background and
    // makes C the current one.
    EndCrossFade();
    _crossFade.oldBackground = splashPageImage;
    splashPageImage = image.release();
    _crossFade.transition =
        std::make_unique<ScreenTransitionCrossFade>(app->GetAnimationManager(), splashPageImage, kCrossFadeMs, nullptr);
    _crossFade.transition->DeletePrevBackgroundImage();
    _crossFade.transition->Start();
}

bool AnimatedAppScript::CrossFadeIsPlaying() const {
    // The transition held here may not have begun or may be over, so its existence proves nothing;
    // it has to be the one the manager is playing.
    return _crossFade.transition && app->GetAnimationManager()->GetPlayingTransition() == _crossFade.transition.get();
}

// Leaves the scene as the end of the cross-fade would, whether that has begun or not.
void AnimatedAppScript::EndCrossFade() {
    // The manager ends a transition when a forced fade takes its place.
    if (CrossFadeIsPlaying()) app->GetAnimationManager()->FadeIn(0, nullptr, true);
    // Destroyed only after the manager has been made to end it, as the manager works with a bare
    // pointer to it.
    _crossFade.transition.reset();

    // Takes over the old image, which is deleted on return. The stage is therefore moved to the
    // new image first if it still shows the old one.
    const std::unique_ptr<Image> old(_crossFade.oldBackground.Get());
    if (old && _stage && _stage->GetBackground() == old.get()) _stage->SetBackground(splashPageImage.Get());
}

void AnimatedAppScript::DropMusic() {
    // The mixer would block until the end of the fade before it frees or replaces the stream.
    if (Music::IsFadingOut()) Music::Stop();
    music.reset();
}
