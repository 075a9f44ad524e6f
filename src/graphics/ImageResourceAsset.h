#pragma once

#include "foundation/Api.h"
#include "graphics/Asset.h"

class ImageResource;

/// A sprite sheet in the image cache.
class KORVANE_API ImageResourceAsset : public Asset {
public:
    /// Takes the sheet, which may be null. From now on no image deletes it.
    explicit ImageResourceAsset(ImageResource* sheet);
    ~ImageResourceAsset() override;

    void Delete() override;
};
