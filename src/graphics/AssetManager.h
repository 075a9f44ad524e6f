#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/Api.h"
#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "graphics/Asset.h"

/// A cache of named assets, described by a configuration file in which each section is a set and each key a name.
/// A name stands for one asset, whichever section loaded it. Any thread may use the cache.
///
/// To cache a new kind of asset, override `LoadAsset` and hand what it loads to `StoreAsset`.
class KORVANE_API AssetManager : public Debug {
public:
    /// `section` is searched when an asset is asked for by name alone. A missing file is logged unless `optional`.
    AssetManager(const std::u16string& file, const std::u16string& section, bool optional);
    ~AssetManager() override;

    /// Locks are counted, and keep a loaded asset from being purged.
    void LockAsset(const std::u16string& name);
    void UnlockAsset(const std::u16string& name);
    /// 0 for an asset that is not loaded.
    int ReferenceCountAsset(const std::u16string& name);

    /// Unloads the section's assets that are purgeable and not locked.
    void PurgeAssets(const std::u16string& section);
    /// Logs the names of the loaded assets.
    void DebugDumpAssets();

protected:
    /// The loaded asset, or null.
    virtual Asset* GetAsset(const std::u16string& name);
    /// The asset's data, loaded from the default section if need be.
    virtual void* GetData(const std::u16string& name);

    /// Loads one asset and stores it. Called without the cache's lock. This form loads nothing and returns null.
    virtual Asset* LoadAsset(ConfigFile* config, const std::u16string& section, const std::u16string& name);
    /// Loads what is not yet loaded of a set, pausing briefly after each asset.
    virtual void LoadAssets(const std::u16string& section);
    virtual void LoadAssets(ConfigFile* config, const std::u16string& section);
    /// Loads one asset and purges the rest of its section.
    virtual Asset* LoadOneAsset(const std::u16string& section, const std::u16string& name);
    virtual void DeleteAll();

    /// Keeps `asset` under `name` and returns it. When another thread got there first, `asset` is destroyed and the
    /// earlier one is returned.
    Asset* StoreAsset(const std::u16string& name, std::unique_ptr<Asset> asset);

    ConfigFile _assetList;
    std::u16string _defaultSection;

private:
    bool PurgeAsset(const std::u16string& name);
    int AssetCount();

    std::recursive_mutex _mutex;  // Guards the map only.
    std::map<std::u16string, std::unique_ptr<Asset>> _assets;
};
