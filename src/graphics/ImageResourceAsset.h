#pragma once

#include "graphics/Asset.h"

class ImageResource;

/// A sprite sheet in the image cache.
class ImageResourceAsset : public Asset {
public:
    /// Takes the sheet, which may be null. From now on no image deletes it.
    explicit ImageResourceAsset(ImageResource* sheet);
    ~ImageResourceAsset() override;

    void Delete() override;
};
