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

/// The keys that `Load` reads, beside those of the types it builds on.
constexpr std::u16string_view kKeys[] = {u"tilecols",    u"tilerows",     u"perpixel",    u"imgname",
                                         u"img",         u"tileimage",    u"transparent", u"fillcolor",
                                         u"shadow",      u"shadowcol",    u"fadetime",    u"fadeintime",
                                         u"fadeouttime", u"headerheight", u"footerheight"};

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

void ControlBackground::ListKeys(std::vector<Kv::KeyTable>& tables) const {
    tables.push_back(kKeys);
    Control::ListKeys(tables);
}

void ControlBackground::LoadTileImage(ConfigFile* cfg, const std::u16string& section) {
    if (LoadNamedImage(cfg, section, u"imgname", tileImage)) {
        DropIfEmpty(tileImage);
        return;
    }

    const bool perPixel = Kv::Section(*cfg, section).Flag(u"perpixel");
    for (const char16_t* fileKey : {u"img", u"tileimage"}) {
        const Image* before = tileImage;
        tileImage = NewImage(cfg, tileImage, section, fileKey, perPixel, tileColumns, tileRows);
        DropIfEmpty(tileImage);
        if (tileImage && tileImage != before) return;
    }
}

void ControlBackground::LoadFillColor(ConfigFile* cfg, const std::u16string& section) {
    if (!HasColorKey()) {
        fillColor = Kv::Section(*cfg, section).Rgb(u"fillcolor", kDefaultFill);
        return;
    }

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
