#include "shell/SpriteRunnerConfigFile.h"

#include <utility>

#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "graphics/Font.h"
#include "graphics/Loaders.h"

namespace {

constexpr char16_t kAnimations[] = u"animations";

}  // namespace

SpriteRunnerConfigFile::SpriteRunnerConfigFile(const std::u16string& path) : ConfigFile(path) {
    _typeLabel = u"SpriteRunnerConfigFile";
    // Dropping a duplicate keyframe deletes its key, and a rewritten copy would hide the installed file.
    ConfigFile::AllowFlushes(false);

    ReadMain();
    ReadSubtitle();
    num = Kv::Section(*this, kAnimations).Int(u"num", 0);
    for (int entry = 0; entry < num; ++entry) ReadAnimation(entry);
}

SpriteRunnerConfigFile::~SpriteRunnerConfigFile() = default;

void SpriteRunnerConfigFile::ReadMain() {
    const Kv::Section main(*this, u"main");
    const Kv::Named backgroundFile = main.Name(u"background", kNoDefault);
    background = backgroundFile.text;
    backgroundOrigin = backgroundFile.origin;
    seconds = main.Int(u"seconds", 60);
    framemillis = main.Int(u"framemillis", 500);
    bgoffset = main.Int(u"bgoffset", 0);
    bgcolor = main.Rgb(u"bgcolor", bgcolor);
}

void SpriteRunnerConfigFile::ReadSubtitle() {
    const Kv::Section subtitle(*this, u"subtitle");
    subtitleFontSize = subtitle.Int(u"fontsize", 0);
    if (subtitleFontSize == 0) return;

    subtitlePos = subtitle.Point(u"pos", subtitlePos);
    subtitleShadow = subtitle.Point(u"shadow", subtitleShadow);
    subtitleCol = subtitle.Rgb(u"col", subtitleCol);
    subtitleShadowCol = subtitle.Rgb(u"shadowcol", subtitleShadowCol);
    subtitleJustify = subtitle.RequiredInt(u"justify");
    subtitleWidth = subtitle.RequiredInt(u"width");
    const Kv::Named fontFile = subtitle.Name(u"font", kNoDefault);
    subtitleFontFile = fontFile.text;
    subtitleFontStyle = subtitle.RequiredInt(u"fontstyle");
    subtitleFont = Kv::LoadFont(fontFile, subtitleFontSize, subtitleFontStyle);
}

void SpriteRunnerConfigFile::ReadAnimation(int entry) {
    const Kv::Section entries(*this, kAnimations);
    const std::u16string prefix = Kv::Format(u"anim%d", entry);
    const auto key = [&](const char16_t* field) { return prefix + field; };

    AnimData data;
    const Kv::Named image = entries.Name(key(u"img"), kNoDefault);
    if (image.text.empty()) return;
    data.img = image.text;
    data.imgOrigin = image.origin;

    data.frames = entries.Int(key(u"frames"), data.frames);
    data.pos = entries.Point(key(u"pos"), data.pos);
    data.shadow = entries.Point(key(u"shadow"), data.shadow);
    data.pri = entries.Int(key(u"pri"), data.pri);
    data.loops = entries.Int(key(u"loops"), data.loops);
    data.speed = entries.Int(key(u"speed"), data.speed);
    data.begindelay = entries.Int(key(u"begindelay"), data.begindelay);
    data.loopdelay = entries.Int(key(u"loopdelay"), data.loopdelay);
    data.transparency = entries.Int(key(u"transparency"), data.transparency);
    data.alpha = entries.Int(key(u"alpha"), data.alpha);
    data.visible = entries.Flag(key(u"visible"), data.visible);
    data.smooth = entries.Flag(key(u"smooth"), data.smooth);
    data.scale = static_cast<float>(entries.Real(key(u"scale"), data.scale));
    data.rotation = static_cast<float>(entries.Real(key(u"rotation"), data.rotation));
    data.rotmillis = entries.Int(key(u"rotmillis"), data.rotmillis);
    data.sequence = entries.Text(key(u"sequence"), data.sequence);
    data.mirror = entries.Text(key(u"mirror"), data.mirror);
    animations.push_back(std::make_unique<AnimData>(std::move(data)));
}
