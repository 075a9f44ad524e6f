// The animation's life: loading, keyframes, its states and the clean-up.

#include "shell/AnimatedAppScript.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/AnimationManager.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"
#include "graphics/transitions/ScreenTransition.h"
#include "shell/ConfigFileSplash.h"
#include "shell/SpriteRunnerConfigFile.h"

namespace {

constexpr std::u16string_view kFramePrefix = u"frame";

constexpr int kMsPerSecond = 1000;
// The wait before the end state when the file names no background.
constexpr int kNoAnimationMs = 50;
constexpr int kLastFrameHoldMs = 500;
constexpr int kLoadingPauseMs = 5;
constexpr int kSoundFadeMs = 500;
constexpr int kMusicFadeMs = 1000;

struct KeyframeAddress {
    int frame;
    int sprite;
};

/// "frame00010-00002" and "frame10-2" are the same. A number that is missing is 0.
KeyframeAddress ParseSectionName(std::u16string_view name) {
    // "frame00010-00002" gives frame 10 and sprite 2; "frame7" has no dash and gives sprite 0. The
    // name must begin with the prefix, since its length is cut off unchecked.
    const size_t dash = name.find(u'-');
    return {Kv::ParseInt(name.substr(kFramePrefix.size())),
            dash == std::u16string_view::npos ? 0 : Kv::ParseInt(name.substr(dash + 1))};
}

// Both fades start together, so the waits add up to the longer one: 500 + 500 ms with music, 500
// ms without.
void FadeAudioOut() {
    Channel::FadeAll(kSoundFadeMs);
    if (Music::IsPlaying()) {
        Music::FadeOut(kMusicFadeMs);
        SDL_VideoWrapper::SDL_Delay(kMusicFadeMs - kSoundFadeMs);
    }
    SDL_VideoWrapper::SDL_Delay(kSoundFadeMs);
}

}  // namespace

bool AnimatedAppScript::_splashAnimationRunning = false;

AnimatedAppScript::AnimatedAppScript(Korvane* app, GameTime* time) : AppScript(app, time) {
    DebugVar2(1, u"AnimatedAppScript Constructor called");
}

AnimatedAppScript::~AnimatedAppScript() {
    // The threads must be done before the clean-up frees what they may use. In a destructor both
    // calls reach this class's versions, so a game's override of CleanUpAnimation does not run
    // here.
    AppScript::WaitOnThreads();
    AnimatedAppScript::CleanUpAnimation(1);
}

void AnimatedAppScript::CreateSplashObjects() {
    // Shared by all instances, and cleared again only in HandOver, which does nothing while it is
    // false.
    _splashAnimationRunning = true;
    BeginAnimation(u"cfg/splashanim.cfg", false);
    SetupSprites();
    // The first step waits for the splash's fade time, but at least for kNextFrame, also when
    // there is no splash configuration.
    ChangeState(ShellState::SplashStep, std::max(splashConfig ? splashConfig->fadeTime : 0, kNextFrame));
}

void AnimatedAppScript::DeleteSplashObjects() {
    CleanUpAnimation(1);
}

bool AnimatedAppScript::KeyUp(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) {
    // Goes straight to Script, past whatever AppScript would do with the key.
    return Script::KeyUp(key, mod, character, alphaNumeric);
}

// Loading

void AnimatedAppScript::BeginAnimation(const std::u16string& file, bool pauseWhileLoading) {
    currentFrame = 0;
    spriteConfig = std::make_unique<SpriteRunnerConfigFile>(file);
    animationOn = spriteConfig->background != SpriteRunnerConfigFile::kNoImage;
    // The configuration stays loaded, but with no keyframes and no sheets. SetupSprites then makes
    // no sprites, and SplashStep leads to the end state.
    if (!animationOn) return;

    LoadKeyframes(pauseWhileLoading);
    LoadSheets(pauseWhileLoading);
}

void AnimatedAppScript::LoadKeyframes(bool pause) {
    // A section is named once for each of its keys, and again after a section whose name is its own, "/" and more.
    std::set<std::u16string> loaded;
    for (const std::u16string& section : spriteConfig->GetSectionsThatStartWith(std::u16string(kFramePrefix))) {
        if (!loaded.insert(section).second) continue;

        const auto [frame, sprite] = ParseSectionName(section);
        const Kv::Section changes(*spriteConfig, section);
        for (const std::u16string& argument : spriteConfig->GetKeysInSection(section)) {
            // Keeps the section's name as the file spells it, since "frame10-2" and
            // "frame00010-00002" both become {10, 2}. ChangeOrigin needs the real name to find the
            // line again.
            _changeSections[{frame, sprite, argument}] = section;
            AddKeyframeChange(frame, changes.Int(argument, 0), argument, sprite);
            if (pause) SDL_VideoWrapper::SDL_Delay(kLoadingPauseMs);
        }
    }
}

// Adds one image for each entry of `animations`, in the same order, because SetupSprites pairs the
// two by index.
void AnimatedAppScript::LoadSheets(bool pause) {
    for (const std::unique_ptr<AnimData>& data : spriteConfig->animations) {
        SDL_PixelFormat* format = data->transparency == AnimData::PerPixel ? Canvas::kPerPixelFormat : nullptr;
        // A sheet with a frame count of 0 or less is loaded as a single frame.
        ImageResource* sheet =
            Kv::LoadSheet({filePrefix + data->img, data->imgOrigin}, std::max(data->frames, 1), 1, format, true, false)
                .release();
        // The loader's ownership was released above; from here the Image made on the next line is
        // to delete the sheet.
        sheet->AllowImageDelete(true);
        spriteImages.push_back(std::make_unique<Image>(sheet, 0, 0, false, false));
        if (pause) SDL_VideoWrapper::SDL_Delay(kLoadingPauseMs);
    }
}

void AnimatedAppScript::SetupSprites() {
    // Remembered because the current cast may be another one by the time ClearStage runs.
    _stage = GetCast();

    // The smaller of the two sizes keeps the index valid in both lists; without a configuration it
    // is 0.
    const size_t count = spriteConfig ? std::min(spriteImages.size(), spriteConfig->animations.size()) : 0;
    for (size_t i = 0; i < count; ++i) {
        AnimData* data = spriteConfig->animations[i].get();
        auto* sprite = new CastMemberImage(_stage, spriteImages[i].get(), data->pos.x, data->pos.y, data->pri, false);
        GetDefaultStuff(static_cast<int>(i), sprite, data);
        // Lets ClearStage free the sprite just by taking it off its cast.
        sprite->DeleteOnRemovedFromCast(true);
        sprite->AllowInput(false);
        sprite->AllowDragging(false);
        sprite->AllowClicks(false);
        sprite->SetName(Kv::Format(u"Splash sprite %d", i));
        // The position in this list is the sprite number that keyframes use, so every sheet must
        // add exactly one entry.
        sprites.emplace_back(sprite);
    }
    ResetGlobalAnimationDefaults();
}

// Keyframes

void AnimatedAppScript::AddKeyframeChange(int frame, int command, const std::u16string& argument, int sprite) {
    KeyframeChange change{sprite, command, argument};
    std::vector<KeyframeChange>& changes = keyframes[frame];

    // With "300,120,800" as command 3 for sprite 2 at frame 10, adding the same again changes
    // nothing. Adding "0,0,800" as command 3 drops the first and goes to the end of the list, so
    // it runs after the frame's other changes.
    const auto earlier = std::ranges::find_if(
        changes, [&](const KeyframeChange& other) { return other.sprite == sprite && other.command == command; });
    if (earlier != changes.end()) {
        if (earlier->argument == argument) return;

        if (spriteConfig) spriteConfig->DeleteKey(Kv::Format(u"frame%05d-%05d", frame, sprite), earlier->argument);
        DebugVar2(1, u"DELETING DUPLICATE FRAME!! %d", command);
        changes.erase(earlier);
    }
    changes.push_back(std::move(change));
}

// The argument is the key, so a file that a command names was named there.
Kv::Origin AnimatedAppScript::ChangeOrigin(const KeyframeChange& change) const {
    // Looks under `currentFrame`, so it gives the right place only while that frame is being
    // applied. A change that was not read from the file has no entry and gets an empty origin. The
    // change's command is not looked at.
    const auto section = _changeSections.find({currentFrame, change.sprite, change.argument});
    if (!spriteConfig || section == _changeSections.end()) return {};
    return spriteConfig->Where(section->second, change.argument);
}

void AnimatedAppScript::DeleteKeyFrame(int frame) {
    keyframes.erase(frame);
}

void AnimatedAppScript::ShowStuffAtFrame() {
    const auto keyframe = keyframes.find(currentFrame);
    if (keyframe == keyframes.end()) return;

    // A copy, because a game's own command may change the keyframes.
    const std::vector<KeyframeChange> changes = keyframe->second;
    for (const KeyframeChange& change : changes) {
        // Tested anew for each change, because an earlier command may have altered `sprites`.
        const bool exists = change.sprite >= 0 && change.sprite < std::ssize(sprites) && sprites[change.sprite];
        if (!exists) continue;

        ProcessSpriteCommand(sprites[change.sprite], change.command, change.argument);
    }
}

// States

void AnimatedAppScript::DoState(int newState) {
    AppScript::DoState(newState);

    // The usual path is SplashStep, AnimationFrame again and again, AnimationEnd, then NextPage
    // from HandOver. AnimationSkip joins it at AnimationEnd without holding the last frame.
    switch (newState) {
        case ShellState::SplashStep:
            if (!animationOn) return ChangeState(ShellState::AnimationEnd, kNoAnimationMs);
            return ChangeState(ShellState::AnimationFrame, kNextFrame);
        case ShellState::AnimationFrame: return StepFrame();
        case ShellState::AnimationEnd: return HandOver();
        case ShellState::AnimationSkip: return ChangeState(ShellState::AnimationEnd, kNextFrame);
        default: return;
    }
}

int AnimatedAppScript::TotalFrames() const {
    if (!spriteConfig || spriteConfig->framemillis <= 0) return 0;

    // Whole-number division: 30 ms a frame gives 33 frames a second, so 2 seconds make 66 frames.
    // Above 1000 ms it gives 0, and the animation ends at its first step.
    const int framesPerSecond = kMsPerSecond / spriteConfig->framemillis;
    return Kv::ToInt(static_cast<double>(spriteConfig->seconds) * framesPerSecond);
}

void AnimatedAppScript::StepFrame() {
    const int total = TotalFrames();
    // With 66 frames, 1 to 65 are applied and 66 ends the animation. A total of 0 ends here too,
    // so below this point the configuration exists and its `framemillis` is above 0.
    if (++currentFrame >= total) {
        currentFrame = total;
        return ChangeState(ShellState::AnimationEnd, kLastFrameHoldMs);
    }

    // Scheduled first, so that a command can lead elsewhere.
    ChangeState(ShellState::AnimationFrame, spriteConfig->framemillis);
    ShowStuffAtFrame();
}

void AnimatedAppScript::HandOver() {
    // Makes the hand-over happen once, even if the end state is entered again.
    if (!_splashAnimationRunning) return;
    // The shell's fade-out would be refused meanwhile.
    if (CrossFadeIsPlaying()) return SameState();

    EndCrossFade();
    _splashAnimationRunning = false;
    ChangeState(ShellState::NextPage, kNextFrame);
}

// The clean-up

void AnimatedAppScript::CleanUpAnimation(int fade) {
    // Comes first, while the sounds and the music still exist to be faded.
    if (fade != 0) FadeAudioOut();

    // The sprites hold plain pointers to the images, so they must leave the stage before
    // `spriteImages` is cleared.
    ClearStage();
    sounds.clear();
    spriteImages.clear();
    if (music) DropMusic();

    // From a list of its own, because an override need not erase the frame.
    std::vector<int> frames;
    // DeleteKeyFrame erases from `keyframes`, which would break a loop running over the map
    // itself.
    for (const auto& keyframe : keyframes) frames.push_back(keyframe.first);
    for (const int frame : frames) DeleteKeyFrame(frame);
    keyframes.clear();
    _changeSections.clear();
    // Goes last: the subtitle uses its font, and an override of DeleteKeyFrame may still read it.
    spriteConfig.reset();
}

void AnimatedAppScript::ClearStage() {
    EndCrossFade();
    // The member is emptied before the first sprite goes, so nothing called meanwhile finds a
    // half-removed list.
    for (CastMemberImage* sprite : std::exchange(sprites, {})) {
        if (sprite) sprite->SetCast(nullptr);
    }

    // Without a menu the game's cast is on the screen by now, and must be left alone.
    Cast* stage = std::exchange(_stage, nullptr);
    if (CastMemberText* text = std::exchange(subtitle, nullptr)) {
        text->Hide();
        (stage ? stage : GetCast())->SafeDelete(text);
    }
    if (stage) {
        stage->ZoomBackground(1, 0, 0);
        // The cast must let go of the image before it is deleted below. A background that someone
        // else has set since is kept.
        if (stage->GetBackground() == splashPageImage) stage->SetBackground(nullptr);
    }
    delete splashPageImage.Get();
}
