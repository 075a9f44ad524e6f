/*
 * Ties a sheet's life to its cache entry: construction hands the sheet over, Delete or destruction
 * frees it once.
 */
#include "graphics/ImageResourceAsset.h"

#include <utility>

#include "graphics/ImageResource.h"

ImageResourceAsset::ImageResourceAsset(ImageResource* sheet) : Asset(sheet) {
    if (sheet) sheet->HandToCache();
}

ImageResourceAsset::~ImageResourceAsset() {
    ImageResourceAsset::Delete();
}

void ImageResourceAsset::Delete() {
    delete static_cast<ImageResource*>(std::exchange(_data, nullptr));
}
