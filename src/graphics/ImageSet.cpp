/*
 * Holds image pointers in order and deletes them with itself. Searches compare addresses from the
 * front, so removal takes out the first match and shifts later indices down.
 */
#include "graphics/ImageSet.h"

#include <algorithm>
#include <unordered_set>

#include "graphics/Image.h"

ImageSet::ImageSet() : Debug(u"Image Set") {}

ImageSet::~ImageSet() {
    std::vector<Image*> images;
    // Emptied before any deletion, so an image destructor that consults this set finds no dying
    // images.
    images.swap(_images);

    std::unordered_set<const void*> deleted;
    for (Image* image : images) {
        // insert reports false for an address seen before, which skips repeated entries.
        if (deleted.insert(image).second) delete image;
    }
}

void ImageSet::AddImage(Image* image) {
    _images.push_back(image);
}

void ImageSet::RemoveImage(Image* image) {
    const int index = FindImage(image);
    if (index >= 0) _images.erase(_images.begin() + index);
}

Image* ImageSet::GetImage(int index) const {
    return index >= 0 && index < ImageCount() ? _images[index] : nullptr;
}

int ImageSet::ImageCount() const {
    return static_cast<int>(_images.size());
}

bool ImageSet::HasImage(const Image* image) const {
    return FindImage(image) >= 0;
}

int ImageSet::FindImage(const Image* image) const {
    const auto found = std::ranges::find(_images, image);
    return found == _images.end() ? -1 : static_cast<int>(found - _images.begin());
}
