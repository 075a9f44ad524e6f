#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Origin.h"
#include "shell/AppScript.h"
#include "shell/SpriteCommand.h"

class ScreenTransition;
class SpriteRunnerConfigFile;
struct AnimData;
namespace Kv {
struct Named;
}  // namespace Kv

namespace ShellState {
/// The steps of `AnimatedAppScript` after `SplashStep`.
enum : int {
    AnimationFrame = 3,
    AnimationEnd = 4,   ///< Waits for a running cross-fade, then goes on to `NextPage`, once.
    AnimationSkip = 5,  ///< For the game: end the animation early. No key or click does so by itself.
};
}  // namespace ShellState

/// One thing that happens at a frame of the animated splash.
struct KORVANE_API KeyframeChange {
    int sprite = 0;   ///< A position in the script's `sprites`.
    int command = 0;  ///< A `SpriteCommand`.
    std::u16string argument;
};

/// An `AppScript` whose splash is the keyframed animation of cfg/splashanim.cfg. The script ends the splash itself.
///
/// Beside the sections of `SpriteRunnerConfigFile`, the file has one for each frame and sprite where something
/// happens. A line is the argument, "=" and the `SpriteCommand`. At frame 10, sprite 2 fades in while it moves:
///
///     [frame00010-00002]
///     fadein,500=0
///     300,120,800=3
///
/// The animation has "seconds" x (1000 / "framemillis") frames, in whole numbers. Frame 0 and the last one are never
/// applied. What it shows and plays stays through the splash pages, until `DeleteSplashObjects`.
class KORVANE_API AnimatedAppScript : public AppScript {
public:
    AnimatedAppScript(Korvane* app, GameTime* time);
    /// Blocks as `CleanUpAnimation(1)` does.
    ~AnimatedAppScript() override;

    void DoState(int newState) override;
    bool KeyUp(SDLKey key, SDLMod mod, uint16_t character, bool alphaNumeric) override;
    void CreateSplashObjects() override;
    void DeleteSplashObjects() override;

    /// Loads the file with its keyframes and sheets. Clean an earlier animation up first. `pauseWhileLoading` sleeps
    /// a little after each change and each sheet, to let other threads run.
    virtual void BeginAnimation(const std::u16string& file, bool pauseWhileLoading);
    /// Frees all that the animation made. Unless `fade` is 0 it first fades all audio out, which blocks for half a
    /// second, or for a whole one while music plays.
    virtual void CleanUpAnimation(int fade);
    /// Runs a `SpriteCommand`. Override it to add codes of your own.
    virtual void ProcessSpriteCommand(CastMemberImage* sprite, int command, const std::u16string& argument);
    virtual void DeleteKeyFrame(int frame);
    /// A frame holds one change for each sprite and command: a later one takes the place of the earlier.
    virtual void AddKeyframeChange(int frame, int command, const std::u16string& argument, int sprite);
    /// Applies the changes of `currentFrame` in the order they were added, except those whose sprite does not exist.
    virtual void ShowStuffAtFrame();
    /// Gives a new sprite its starting look.
    virtual void GetDefaultStuff(int spriteNumber, CastMemberImage* sprite, AnimData* data);
    /// Shows the file's background without a zoom or a subtitle, and silences the music and the sounds.
    virtual void ResetGlobalAnimationDefaults();
    /// Puts a sprite for each sheet on the current cast, and sets the scene.
    virtual void SetupSprites();

protected:
    std::unique_ptr<SpriteRunnerConfigFile> spriteConfig;  ///< Null while no animation is loaded.
    std::map<int, std::vector<KeyframeChange>> keyframes;
    int currentFrame = 0;
    std::vector<Kv::Weak<CastMemberImage>> sprites;           ///< They belong to their cast, like the subtitle.
    std::vector<std::unique_ptr<Image>> spriteImages;         ///< Each owns the sheet of the sprite at its position.
    std::map<std::u16string, std::unique_ptr<Sound>> sounds;  ///< By the file name in the command.
    Kv::Weak<CastMemberText> subtitle;                        ///< Null until the first subtitle command.
    /// For the game to set: put in front of the name of every image, music and sound file.
    std::u16string filePrefix;
    std::unique_ptr<Music> music;
    bool animationOn = false;  ///< The file names a background.

    /// From the creation of a splash until its end is handed over to the shell.
    static bool _splashAnimationRunning;

private:
    class Command;

    struct CrossFade {
        std::unique_ptr<ScreenTransition> transition;
        Kv::Weak<Image> oldBackground;  ///< Owned, until the transition begins and deletes it.
    };

    void LoadKeyframes(bool pause);
    Kv::Origin ChangeOrigin(const KeyframeChange& change) const;
    void LoadSheets(bool pause);
    int TotalFrames() const;
    void StepFrame();
    void HandOver();
    void ClearStage();

    /// `file` is a command's, or empty for the file's own background.
    KORVANE_INTERNAL std::unique_ptr<Image> LoadBackground(const Kv::Named& file) const;
    KORVANE_INTERNAL void ShowBackground(const Kv::Named& file);
    KORVANE_INTERNAL void StartCrossFade(const Kv::Named& file);
    bool CrossFadeIsPlaying() const;
    void EndCrossFade();
    void DropMusic();

    Kv::Weak<Cast> _stage;  // The cast that the animation was built on.
    CrossFade _crossFade;
    /// The section of each change that was read from the file, by frame, sprite and argument.
    std::map<std::tuple<int, int, std::u16string>, std::u16string> _changeSections;
};
