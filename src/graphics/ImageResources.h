#pragma once

#include <atomic>
#include <string>

#include "foundation/Api.h"
#include "graphics/AssetManager.h"

class ImageResource;

/// The image cache: sprite sheets by name, as cfg/images.cfg describes them (see `ConfigFile::NewImageResource`).
///
/// The statics act on the instance made last, which is normally the application's. Without one they do nothing and
/// answer null or 0.
class KORVANE_API ImageResources : public AssetManager {
public:
    ImageResources(const std::u16string& file, const std::u16string& section, bool optional);
    ~ImageResources() override;

    /// The sheet, which stays the cache's; loaded from the default section on first use. Null when there is no such
    /// entry; a sheet that is not valid when its file did not load. Either answer stands until the name is purged.
    static ImageResource* Get(const std::u16string& name);
    /// Preloads a set.
    static void Load(const std::u16string& section);
    /// Loads one sheet and purges the rest of its set.
    static Asset* LoadOne(const std::u16string& section, const std::u16string& name);
    /// Deletes the set's unlocked sheets. Images that still borrow their pixels become empty.
    static void Purge(const std::u16string& section);

    static void Lock(const std::u16string& name);
    static void Unlock(const std::u16string& name);
    static int ReferenceCount(const std::u16string& name);
    static void DebugDump();

protected:
    Asset* LoadAsset(ConfigFile* config, const std::u16string& section, const std::u16string& name) override;

private:
    static std::atomic<ImageResources*> _self;
};
