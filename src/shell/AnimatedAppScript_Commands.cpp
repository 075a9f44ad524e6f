// The commands of the keyframes.

#include <algorithm>

#include "audio/Loaders.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "cast/CastMemberImage.h"
#include "cast/CastMemberText.h"
#include "foundation/Guard.h"
#include "foundation/Numbers.h"
#include "foundation/StringUtils.h"
#include "shell/AnimatedAppScript.h"
#include "shell/SpriteRunnerConfigFile.h"

namespace {

constexpr int kDefaultFadeMs = 1000;
// Marks a fade without a third part; a written -1 counts the same.
constexpr int kNoLevel = -1;
constexpr int kClearSequence = -1;
constexpr int kSequenceFrameMs = 100;
constexpr int kEndlessMusic = -1;
constexpr int kSubtitlePriority = 0;
constexpr int kSubtitleShadowAlpha = 64;

}  // namespace

/// One run of a command, with its argument taken apart at the commas.
class AnimatedAppScript::Command {
public:
    // Keeps a reference to the argument, not a copy, so a Command must not outlive the string it
    // was made from.
    Command(AnimatedAppScript& script, CastMemberImage* sprite, const std::u16string& argument)
        : _script(script), _sprite(sprite), _text(argument), _parts(Kv::Split(argument, u",")) {}

    void Run(int code);

private:
    int Int(size_t part, int fallback = 0) const {
        // The fallback stands in for a missing part only. One that is there but empty goes to
        // ParseInt.
        return part < _parts.size() ? Kv::ParseInt(_parts[part]) : fallback;
    }
    // Negative times count as 0.
    int Time(size_t part, int fallback = 0) const { return std::max(Int(part, fallback), 0); }
    double Decimal(size_t part) const { return part < _parts.size() ? Kv::ParseDouble(_parts[part]) : 0; }
    /// `file` with where it was named: in the key of a keyframe of this frame that is the argument, when one gave it
    /// to this sprite.
    Kv::Named Named(std::u16string file) const {
        const auto& sprites = _script.sprites;
        const auto isOurs = [this](const Kv::Weak<CastMemberImage>& sprite) { return sprite.Get() == _sprite; };
        const auto found = _sprite ? std::ranges::find_if(sprites, isOurs) : sprites.end();
        if (found == sprites.end()) return {std::move(file), {}};
        // The position found is the sprite's number. The command is given as 0 because
        // ChangeOrigin does not use it.
        return {std::move(file), _script.ChangeOrigin({static_cast<int>(found - sprites.begin()), 0, _text})};
    }

    void SetVisibility();
    void SetAlpha() { _sprite->SetAlpha(Int(0)); }
    void SetPriority() { _sprite->SetPriority(Int(0), false); }
    void MoveTo() { _sprite->MoveTo(Int(0), Int(1), Time(2), false, 1); }
    void ScaleTo() { _sprite->ScaleTo(static_cast<float>(Decimal(0)), Time(1), nullptr, 0); }
    void Rotate();
    void RotateTo() { _sprite->RotateTo(static_cast<float>(Int(0)), Time(1), nullptr); }
    void Loop() { _sprite->Loop(Int(0), Int(1), 0, 0); }
    void SetFrames();
    void Mirror();
    // Every text but "off" turns smoothing on.
    void SetSmoothing() { _sprite->UseSmoothing(_text != u"off"); }

    void CrossFadeBackground() { _script.StartCrossFade(Named(_text)); }
    void PlayMusic();
    void ShowBackground() { _script.ShowBackground(Named(_text)); }
    void ShowSubtitle();
    void ZoomBackground() { _script.GetCast()->ZoomBackground(static_cast<float>(Decimal(0)), Int(1), Int(2)); }
    void PlaySound();

    AnimatedAppScript& _script;
    CastMemberImage* _sprite;
    const std::u16string& _text;
    std::vector<std::u16string> _parts;
};

void AnimatedAppScript::ProcessSpriteCommand(CastMemberImage* sprite, int command, const std::u16string& argument) {
    // The Command is a temporary that ends with this call, and so does its hold on `argument`.
    Kv::Guard([&] { Command(*this, sprite, argument).Run(command); }, [] {});
}

// Looks the code up in a table and runs the method of its row. A code without a row does nothing,
// so an override can pass on here whatever it does not handle itself.
void AnimatedAppScript::Command::Run(int code) {
    enum Target { Sprite, Scene };
    struct Row {
        int code;
        Target target;
        // The fewest parts that the argument must have. "300,120" as SpriteMoveTo has 2 of 3, so
        // it is ignored and the sprite does not jump to a half-read place.
        size_t partsNeeded;
        void (Command::*run)();
    };
    static constexpr Row kCommands[] = {
        {SpriteCommand::SpriteVisibility, Sprite, 1, &Command::SetVisibility},
        {SpriteCommand::SpriteAlpha, Sprite, 1, &Command::SetAlpha},
        {SpriteCommand::SpritePriority, Sprite, 1, &Command::SetPriority},
        {SpriteCommand::SpriteMoveTo, Sprite, 3, &Command::MoveTo},
        {SpriteCommand::SpriteScaleTo, Sprite, 2, &Command::ScaleTo},
        {SpriteCommand::SpriteRotate, Sprite, 2, &Command::Rotate},
        {SpriteCommand::SpriteRotateTo, Sprite, 2, &Command::RotateTo},
        {SpriteCommand::SpriteLoop, Sprite, 2, &Command::Loop},
        {SpriteCommand::SpriteFrameSequence, Sprite, 1, &Command::SetFrames},
        {SpriteCommand::SpriteMirror, Sprite, 1, &Command::Mirror},
        {SpriteCommand::SpriteSmoothing, Sprite, 0, &Command::SetSmoothing},
        {SpriteCommand::BackgroundCrossFade, Scene, 0, &Command::CrossFadeBackground},
        {SpriteCommand::AnimationMusic, Scene, 1, &Command::PlayMusic},
        {SpriteCommand::BackgroundImage, Scene, 0, &Command::ShowBackground},
        {SpriteCommand::AnimationSubtitle, Scene, 0, &Command::ShowSubtitle},
        {SpriteCommand::BackgroundZoom, Scene, 3, &Command::ZoomBackground},
        {SpriteCommand::AnimationSound, Scene, 1, &Command::PlaySound},
    };

    const Row* row = std::ranges::find(kCommands, code, &Row::code);
    // The end test must come first, since there is no row to read after a failed search.
    if (row == std::end(kCommands) || _parts.size() < row->partsNeeded) return;
    // Scene commands run without a sprite too; for the others a null sprite ends it here, so their
    // methods use `_sprite` unchecked.
    if (row->target == Scene || _sprite) (this->*row->run)();
}

// Sprites

void AnimatedAppScript::Command::SetVisibility() {
    const std::u16string& keyword = _parts[0];
    if (keyword == u"show") return _sprite->Show();
    if (keyword == u"hide") return _sprite->Hide();

    const bool fadeIn = keyword == u"fadein";
    if (!fadeIn && keyword != u"fadeout") return;

    const int time = Time(1, kDefaultFadeMs);
    const int level = Int(2, kNoLevel);
    // Only a fade without a level sets the starting alpha, so giving one lets a fade carry on from
    // where the sprite is now.
    if (level == kNoLevel) {
        _sprite->SetAlpha(fadeIn ? 0 : CastMember::kOpaque);
        _sprite->Show();
    }
    if (fadeIn) return _sprite->FadeIn(level == kNoLevel ? CastMember::kOpaque : level, time, nullptr);
    // A level given to "fadeout" only keeps the present alpha as the start; the fade still goes to
    // 0.
    _sprite->FadeOut(0, time, nullptr);
}

void AnimatedAppScript::Command::Rotate() {
    // Only "0,0" stops the rotation. "0,500" is passed on as an angle of 0 with a time of 500.
    if (Int(0) == 0 && Int(1) == 0) return _sprite->StopRotating(false);
    _sprite->Rotate(static_cast<float>(Int(0)), Time(1));
}

void AnimatedAppScript::Command::SetFrames() {
    // A single number is no sequence: -1 clears the present one, and any other goes to
    // StopLooping, with negative numbers raised to 0.
    if (_parts.size() == 1) {
        if (Int(0) == kClearSequence) return _sprite->NewFrameSequence(nullptr, 0, true);
        return _sprite->StopLooping(std::max(Int(0), 0));
    }

    // Kept at 0 or more, because std::clamp needs an upper bound that is not below the lower one.
    const int lastFrame = std::max(_sprite->GetNumFrames() - 1, 0);
    std::vector<int> frames;
    // Frames outside the sheet move to its nearest end: with 4 frames, "0,2,9" becomes 0, 2, 3.
    for (const std::u16string& part : _parts) frames.push_back(std::clamp(Kv::ParseInt(part), 0, lastFrame));

    // A sprite that loops already keeps its own speed; a still one is started first, at 100 ms a
    // frame.
    if (!_sprite->GetLooping()) _sprite->Loop(kSequenceFrameMs, CastMemberImage::kForever, 0, 0);
    _sprite->NewFrameSequence(frames.data(), static_cast<int>(frames.size()), true);
}

void AnimatedAppScript::Command::Mirror() {
    // "h" and "v" each turn on one direction without resetting the other, so two commands can
    // combine them. Only "off" resets both.
    if (_text == u"v") {
        _sprite->MirrorVertical(true);
    } else if (_text == u"h") {
        _sprite->MirrorHorizontal(true);
    } else if (_text == u"off") {
        _sprite->MirrorHorizontal(false);
        _sprite->MirrorVertical(false);
    }
    _sprite->Repaint();
}

// The scene

void AnimatedAppScript::Command::PlayMusic() {
    const int fadeTime = Time(1);
    // Does not release the script's `music`, which must last while it fades. A later music command
    // or the clean-up drops it.
    if (_parts[0] == u"fadeout") return Music::FadeOut(fadeTime);

    // Must come before the assignment below, which destroys the object that `music` still holds.
    _script.DropMusic();
    _script.music = Kv::LoadMusic(Named(_script.filePrefix + _parts[0]));

    // "theme,2000,3" fades in over 2000 ms with a loop count of 3. Without a third part the count
    // is -1, and without a fade time the fourth part is not used.
    const int loops = Int(2, kEndlessMusic);
    if (fadeTime > 0) return Music::FadeIn(_script.music.get(), fadeTime, loops, Decimal(3));
    Music::Play(_script.music.get(), loops);
}

void AnimatedAppScript::Command::ShowSubtitle() {
    // Later commands change the text of the same object, so its place and style stay those of the
    // first. The whole argument is shown, commas included.
    if (_script.subtitle) return _script.subtitle->SetText(_text);

    const SpriteRunnerConfigFile* config = _script.spriteConfig.get();
    // Without a configuration or a font no subtitle is made, and the next command tries again.
    if (!config || !config->subtitleFont) return;

    auto* text = new CastMemberText(_script.GetCast(), _text, config->subtitleFont.get(), config->subtitleCol,
                                    config->subtitleCol, config->subtitleShadowCol, config->subtitleWidth,
                                    config->subtitlePos.x, config->subtitlePos.y, kSubtitlePriority);
    // The cast owns the text; the script keeps only a weak pointer, through which ClearStage
    // removes it.
    text->DeleteOnRemovedFromCast(true);
    text->SetDropShadow(config->subtitleShadow.x, config->subtitleShadow.y, config->subtitleShadowCol,
                        kSubtitleShadowAlpha);
    text->Justify(config->subtitleJustify, true);
    text->SetName(u"Subtitle");
    text->Show();
    _script.subtitle = text;
}

void AnimatedAppScript::Command::PlaySound() {
    const std::u16string& file = _parts[0];
    // A sound that did not load is kept as it is, so that its file is tried only once.
    std::unique_ptr<Sound>& sound = _script.sounds[file];
    if (!sound) sound = Kv::LoadSound(Named(_script.filePrefix + file), false);
    // A missing second part is passed as 0.
    sound->Play(Int(1), nullptr);
}
