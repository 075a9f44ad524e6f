#include "shell/SpriteRunnerConfigFile.h"

#include <utility>

#include "foundation/Misses.h"
#include "graphics/Font.h"

namespace {

constexpr char16_t kAnimations[] = u"animations";

}  // namespace

SpriteRunnerConfigFile::SpriteRunnerConfigFile(const std::u16string& path) : ConfigFile(path) {
    _typeLabel = u"SpriteRunnerConfigFile";
    // Dropping a duplicate keyframe deletes its key, and a rewritten copy would hide the installed file.
    ConfigFile::AllowFlushes(false);

    ReadMain();
    ReadSubtitle();
    num = Value(kAnimations, u"num", 0).ToInt();
    for (int entry = 0; entry < num; ++entry) ReadAnimation(entry);
}

SpriteRunnerConfigFile::~SpriteRunnerConfigFile() = default;

void SpriteRunnerConfigFile::ReadMain() {
    const std::u16string section = u"main";
    background = Value(section, u"background", kNoDefault).Text();
    backgroundOrigin = Where(section, u"background");
    seconds = Value(section, u"seconds", 60).ToInt();
    framemillis = Value(section, u"framemillis", 500).ToInt();
    bgoffset = Value(section, u"bgoffset", 0).ToInt();
    bgcolor = ValueAsColor(section, u"bgcolor", bgcolor);
}

void SpriteRunnerConfigFile::ReadSubtitle() {
    const std::u16string section = u"subtitle";
    subtitleFontSize = Value(section, u"fontsize", 0).ToInt();
    if (subtitleFontSize == 0) return;

    subtitlePos = ValueAsPoint(section, u"pos", subtitlePos);
    subtitleShadow = ValueAsPoint(section, u"shadow", subtitleShadow);
    subtitleCol = ValueAsColor(section, u"col", subtitleCol);
    subtitleShadowCol = ValueAsColor(section, u"shadowcol", subtitleShadowCol);
    subtitleJustify = Value(section, u"justify", kNoDefault).ToInt();
    subtitleWidth = Value(section, u"width", kNoDefault).ToInt();
    subtitleFontFile = Value(section, u"font", kNoDefault).Text();
    subtitleFontStyle = Value(section, u"fontstyle", kNoDefault).ToInt();
    const Kv::NamedAt fontNamed(Where(section, u"font"));
    subtitleFont = std::make_unique<Font>(subtitleFontFile, subtitleFontSize, subtitleFontStyle);
}

void SpriteRunnerConfigFile::ReadAnimation(int entry) {
    const std::u16string prefix = Kv::Format(u"anim%d", entry);
    const auto read = [&](const char16_t* field, auto fallback) {
        return Value(kAnimations, prefix + field, fallback);
    };

    AnimData data;
    data.img = read(u"img", kNoDefault).Text();
    if (data.img.empty()) return;
    data.imgOrigin = Where(kAnimations, prefix + u"img");

    data.frames = read(u"frames", data.frames).ToInt();
    data.pos = ValueAsPoint(kAnimations, prefix + u"pos", data.pos);
    data.shadow = ValueAsPoint(kAnimations, prefix + u"shadow", data.shadow);
    data.pri = read(u"pri", data.pri).ToInt();
    data.loops = read(u"loops", data.loops).ToInt();
    data.speed = read(u"speed", data.speed).ToInt();
    data.begindelay = read(u"begindelay", data.begindelay).ToInt();
    data.loopdelay = read(u"loopdelay", data.loopdelay).ToInt();
    data.transparency = read(u"transparency", data.transparency).ToInt();
    data.alpha = read(u"alpha", data.alpha).ToInt();
    data.visible = read(u"visible", data.visible).ToBool();
    data.smooth = read(u"smooth", data.smooth).ToBool();
    data.scale = static_cast<float>(read(u"scale", data.scale).ToDouble());
    data.rotation = static_cast<float>(read(u"rotation", data.rotation).ToDouble());
    data.rotmillis = read(u"rotmillis", data.rotmillis).ToInt();
    data.sequence = read(u"sequence", data.sequence).Text();
    data.mirror = read(u"mirror", data.mirror).Text();
    animations.push_back(std::make_unique<AnimData>(std::move(data)));
}
