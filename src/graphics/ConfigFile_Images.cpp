/*
 * Builds images and image sheets from the values of config sections. An image comes from a file
 * named in the section or from a sheet in the shared image cache, and `SmartNewImage` tries them
 * in that order. Missing or empty keys give null without a report, while an unknown cache name is
 * logged with its origin.
 */
#include <algorithm>

#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "graphics/Loaders.h"
#include "graphics/SDL_VideoWrapper.h"

namespace {

// Null leaves the choice of format to the loader's default.
SDL_PixelFormat* SheetFormat(bool perPixel) {
    return perPixel ? Canvas::kPerPixelFormat : nullptr;
}

/// The image cache's sheet that `key` of `section` names.
Image* NewCachedImage(const Kv::Section& section, const std::u16string& key) {
    const std::u16string name = section.Text(key);
    if (name.empty()) return nullptr;

    ImageResource* sheet = ImageResources::Get(name);
    if (!sheet) {
        Kv::ReportUnknown(section.Config(), u"image name", name, section.OriginOf(key));
        return nullptr;
    }

    auto* image = new Image(sheet, 0, 0, false, false);
    // The cached sheet decides whether the image starts out transparent.
    image->UseTransparency(sheet->HasTransparency(), false);
    return image;
}

}  // namespace

ImageResource* ConfigFile::NewImageResource(const std::u16string& section, const std::u16string& key) {
    const Kv::Named description = Kv::Section(*this, section).Name(key);
    if (description.text.empty()) return nullptr;

    // The value is a file, columns, rows and flags: "a.png,4,2,rle" gives 4 columns, 2 rows and
    // RLE, and "a.png" alone gives 1 and 1. Flags may stand anywhere after the file name.
    const std::vector<std::u16string> pieces = Kv::Split(description.text, u",");
    const auto count = [&](size_t index) { return index < pieces.size() ? Kv::ParseInt(pieces[index]) : 1; };
    const auto hasFlag = [&](std::u16string_view flag) {
        return std::find(pieces.begin() + 1, pieces.end(), flag) != pieces.end();
    };

    // Sheets are transparent unless "opaque" is given.
    return Kv::LoadSheet({pieces.front(), description.origin}, count(1), count(2), SheetFormat(hasFlag(u"perpixel")),
                         !hasFlag(u"opaque"), hasFlag(u"rle"))
        .release();
}

Image* ConfigFile::NewImage(const std::u16string& section, const std::u16string& key, bool perPixel, int columns,
                            int rows) {
    const Kv::Named file = Kv::Section(*this, section).Name(key);
    if (file.text.empty()) return nullptr;

    if (_pause) SDL_VideoWrapper::SDL_Delay(1);
    // A single column takes the plain image path, where `rows` is ignored.
    if (columns <= 1) return Kv::LoadImage(file, SheetFormat(perPixel)).release();

    Kv::Attempt tried;
    ImageResource* sheet = Kv::LoadSheet(file, columns, rows, SheetFormat(perPixel), true, false, tried).release();
    auto* image = new Image(sheet, 0, 0, true, false);
    // A failed sheet still yields an image, so the caller gets a non-null result and the log entry
    // comes from that image.
    if (!sheet->IsValid()) {
        image->DebugErrorAlways(-1, u"Image Init Failed - %s",
                                tried.path.empty() ? file.text : Kv::FailedFile(file.text, tried, file.origin));
    }
    return image;
}

Image* ConfigFile::SmartNewImage(const std::u16string& section, const std::u16string& imageKey,
                                 const std::u16string& fileKey, bool perPixel, int columns, int rows) {
    const Kv::Section keys(*this, section);
    // With more than one column, a named file gives an image even when it fails to load, so the
    // cached image is not tried then.
    Image* image = fileKey.empty() ? nullptr : NewImage(section, fileKey, perPixel, columns, rows);
    // The keys that the file's image or the lack of any makes needless are still this reader's.
    if (image) keys.Knows(imageKey);
    if (!image) image = NewCachedImage(keys, imageKey);

    if (!image) keys.Knows(u"transparent");
    // The key can only turn transparency on. Otherwise the image keeps what it was created with.
    if (image && keys.Flag(u"transparent")) image->UseTransparency(true, false);
    return image;
}
