/*
 * Keeps sprite sheets by name behind static calls that forward to one current instance. The
 * constructor publishes that instance in an atomic pointer, and each static call reads it once
 * into a local, so the null test and the use see the same value. LoadAsset returns an asset
 * already stored under the name, or wraps a newly configured sheet in an asset that owns it.
 */
#include "graphics/ImageResources.h"

#include "graphics/ImageResourceAsset.h"

std::atomic<ImageResources*> ImageResources::_self = nullptr;

ImageResources::ImageResources(const std::u16string& file, const std::u16string& section, bool optional)
    : AssetManager(file, section, optional) {
    _self = this;
}

ImageResources::~ImageResources() {
    ImageResources* self = this;
    // Clears the pointer only while it still names this instance, so destroying an older cache
    // leaves a newer one current.
    _self.compare_exchange_strong(self, nullptr);
}

Asset* ImageResources::LoadAsset(ConfigFile* config, const std::u16string& section, const std::u16string& name) {
    if (Asset* asset = GetAsset(name)) return asset;
    return StoreAsset(name, std::make_unique<ImageResourceAsset>(config->NewImageResource(section, name)));
}

ImageResource* ImageResources::Get(const std::u16string& name) {
    ImageResources* cache = _self;
    return cache ? static_cast<ImageResource*>(cache->GetData(name)) : nullptr;
}

void ImageResources::Load(const std::u16string& section) {
    if (ImageResources* cache = _self) cache->LoadAssets(section);
}

Asset* ImageResources::LoadOne(const std::u16string& section, const std::u16string& name) {
    ImageResources* cache = _self;
    return cache ? cache->LoadOneAsset(section, name) : nullptr;
}

void ImageResources::Purge(const std::u16string& section) {
    if (ImageResources* cache = _self) cache->PurgeAssets(section);
}

void ImageResources::Lock(const std::u16string& name) {
    if (ImageResources* cache = _self) cache->LockAsset(name);
}

void ImageResources::Unlock(const std::u16string& name) {
    if (ImageResources* cache = _self) cache->UnlockAsset(name);
}

int ImageResources::ReferenceCount(const std::u16string& name) {
    ImageResources* cache = _self;
    return cache ? cache->ReferenceCountAsset(name) : 0;
}

void ImageResources::DebugDump() {
    if (ImageResources* cache = _self) cache->DebugDumpAssets();
}
