#include "dialogs/controls/ControlBackground.h"

#include <algorithm>
#include <utility>

#include "dialogs/CastMemberDialog.h"
#include "foundation/Section.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"

namespace {

constexpr int kShadowAlpha = 64;
constexpr int kUnsetTime = -1;
constexpr int kShortestFade = 1;

/// A file that did not load gives an image without pixels.
void DropIfEmpty(Image*& image) {
    if (image && (image->GetW() < 1 || image->GetH() < 1)) delete std::exchange(image, nullptr);
}

}  // namespace

ControlBackground::~ControlBackground() {
    delete tileImage;
}

bool ControlBackground::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    keys.Read(u"tilecols", tileColumns);
    keys.Read(u"tilerows", tileRows);
    LoadTileImage(cfg, section);
    LoadFillColor(cfg, section);
    keys.Read(u"shadow", shadowOffset);
    keys.Read(u"shadowcol", shadowColor);
    LoadFadeTimes(cfg, section);
    keys.ReadPixels(u"headerheight", headerHeight);
    footerHeight = keys.Pixels(u"footerheight", 0);
    return tileImage != nullptr;
}

void ControlBackground::LoadTileImage(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    // Only a registered image takes its colour key from the section.
    keys.Knows(u"transparent");
    if (LoadNamedImage(cfg, section, u"imgname", tileImage)) {
        DropIfEmpty(tileImage);
        // The name takes the place of the files.
        for (const char16_t* key : {u"perpixel", u"img", u"tileimage"}) keys.Knows(key);
        return;
    }

    const bool perPixel = keys.Flag(u"perpixel");
    for (const char16_t* fileKey : {u"img", u"tileimage"}) {
        const Image* before = tileImage;
        tileImage = NewImage(cfg, tileImage, section, fileKey, perPixel, tileColumns, tileRows);
        DropIfEmpty(tileImage);
        if (tileImage && tileImage != before) break;
    }
    // Read only when "img" gives no picture.
    keys.Knows(u"tileimage");
}

void ControlBackground::LoadFillColor(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    if (!HasColorKey()) {
        fillColor = keys.Rgb(u"fillcolor", kDefaultFill);
        return;
    }

    // The picture's key colour takes its place.
    keys.Knows(u"fillcolor");

    Canvas* sheet = tileImage->GetImageResource();
    fillColor = (sheet ? sheet : tileImage->GetCanvas())->GetPixel(0, 0);
    // A pre-cut sheet keys each tile by its own corner, which would make a hole of a plain middle tile.
    tileImage->UseTransparency(fillColor, tileImage->GetUseRLE());
}

void ControlBackground::LoadFadeTimes(ConfigFile* cfg, const std::u16string& section) {
    const Kv::Section keys(*cfg, section);
    const int both = keys.Int(u"fadetime", kUnsetTime);
    const auto timeOf = [&](const char16_t* key) {
        const int own = keys.Int(key, kUnsetTime);
        return std::max(own == kUnsetTime ? both : own, kShortestFade);
    };
    fadeTime = fadeInTime = timeOf(u"fadeintime");
    fadeOutTime = timeOf(u"fadeouttime");
}

void ControlBackground::AddTo(CastMemberDialog* dialog) {
    dialog->SetDropShadow(shadowOffset.x, shadowOffset.y, shadowColor, kShadowAlpha);
    dialog->SetFadeInTime(fadeInTime);
    dialog->SetFadeOutTime(fadeOutTime);
}

// An image of a divided sheet shows one frame, so its own size is the tile's.
int ControlBackground::GetW() const {
    return tileImage ? tileImage->GetW() : 0;
}

int ControlBackground::GetH() const {
    return tileImage ? tileImage->GetH() : 0;
}

bool ControlBackground::HasColorKey() const {
    const Canvas* canvas = tileImage ? tileImage->GetCanvas() : nullptr;
    return canvas && canvas->HasColorKey();
}
