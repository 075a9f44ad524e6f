#pragma once

#include <vector>

#include "foundation/Api.h"
#include "foundation/Debug.h"

class Image;

/// An ordered list of images, which it owns. An image may be listed more than once, and is deleted once.
class KORVANE_API ImageSet : public Debug {
public:
    ImageSet();
    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;
    /// Deletes the images, front to back.
    ~ImageSet() override;

    void AddImage(Image* image);
    /// Hands the first occurrence back to the caller, undeleted.
    void RemoveImage(Image* image);

    /// Null for an index out of range.
    Image* GetImage(int index) const;
    int ImageCount() const;
    bool HasImage(const Image* image) const;
    /// The index of the first occurrence, or -1.
    int FindImage(const Image* image) const;

private:
    std::vector<Image*> _images;
};
