#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/ConfigFile.h"
#include "foundation/KvPoint.h"
#include "foundation/Origin.h"

class Font;

/// One sprite of an animated splash. Entry 3 of [animations] has the keys "anim3img", "anim3frames" and so on.
/// Times are in ms.
struct KORVANE_API AnimData {
    enum Transparency : int { Opaque = 0, ColorKey = 1, PerPixel = 2 };

    std::u16string img;    ///< A sheet of one row. Without the key it is "0", and the sprite only a placeholder.
    Kv::Origin imgOrigin;  ///< Where `img` is named, for the log.
    int frames = 1;
    KvPoint pos;
    KvPoint shadow;  ///< For the game; the splash draws no shadow.
    int pri = 5;
    int loops = 0;  ///< Passes through the frames: 0 stands still, and below 0 is for ever.
    int speed = 0;  ///< The time of one frame.
    int begindelay = 0;
    int loopdelay = 0;
    int transparency = ColorKey;
    int alpha = 255;
    bool visible = true;
    bool smooth = true;
    float scale = 1;
    float rotation = 0;       ///< An angle, or with `rotmillis` the step of an endless turn.
    int rotmillis = 0;        ///< The time between those steps.
    std::u16string sequence;  ///< An argument of `SpriteCommand::SpriteFrameSequence`.
    std::u16string mirror;    ///< "h" or "v".
};

/// The file of an animated splash: its scene, its subtitle and its sprites. `AnimatedAppScript` reads the keyframes
/// from it. It is never written back.
class KORVANE_API SpriteRunnerConfigFile : public ConfigFile {
public:
    /// What a missing "background" or image key reads as.
    static constexpr const char16_t* kNoImage = u"0";

    explicit SpriteRunnerConfigFile(const std::u16string& path);
    ~SpriteRunnerConfigFile() override;

    // [main], but for `num`, which is in [animations]
    std::u16string background;    ///< `kNoImage` switches the animation off.
    Kv::Origin backgroundOrigin;  ///< Where `background` is named, for the log.
    int bgoffset = 0;             ///< The background is drawn this much lower, under a band of `bgcolor`.
    Color bgcolor = Color::Black();
    int num = 0;  ///< The entries asked for.
    int seconds = 0;
    int framemillis = 0;

    // [animations]
    /// An entry whose image key is there but empty has no record, so the later ones move down.
    std::vector<std::unique_ptr<AnimData>> animations;

    // [subtitle], of which nothing more is read when its "fontsize" is 0
    KvPoint subtitlePos;
    KvPoint subtitleShadow;
    Color subtitleCol = Color::Black();
    Color subtitleShadowCol = Color::Black();
    int subtitleJustify = 0;
    int subtitleWidth = 0;
    std::u16string subtitleFontFile;
    int subtitleFontStyle = 0;
    int subtitleFontSize = 0;
    std::unique_ptr<Font> subtitleFont;  ///< Null without a size.

private:
    void ReadMain();
    void ReadSubtitle();
    void ReadAnimation(int entry);
};
