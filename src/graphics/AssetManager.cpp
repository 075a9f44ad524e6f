/*
 * Keeps named assets in a map behind a recursive mutex and fills it on demand through an
 * overridable loader. A request for data looks in the map, calls `LoadAsset` on a miss, and then
 * reads the map again, so a loader's result counts only once it has gone through `StoreAsset`.
 * Locks are counts kept in the assets, and a purge drops only purgeable entries whose count is not
 * above 0. Loading and the destruction of purged assets run with the mutex released, so slow work
 * does not hold up other threads.
 */
#include "graphics/AssetManager.h"

#include <utility>
#include <vector>

#include "graphics/SDL_VideoWrapper.h"

namespace {

/// Lets other threads run between two assets of a set.
void Pause() {
    SDL_VideoWrapper::SDL_Delay(1);
}

}  // namespace

AssetManager::AssetManager(const std::u16string& file, const std::u16string& section, bool optional)
    : _assetList(file, false, false, false, optional, false), _defaultSection(section) {}

AssetManager::~AssetManager() {
    // The call is qualified because a subclass's part is already gone by now, so its override
    // could not run.
    AssetManager::DeleteAll();
}

Asset* AssetManager::GetAsset(const std::u16string& name) {
    const std::lock_guard lock(_mutex);
    const auto found = _assets.find(name);
    return found == _assets.end() ? nullptr : found->second.get();
}

void* AssetManager::GetData(const std::u16string& name) {
    if (!GetAsset(name)) LoadAsset(&_assetList, _defaultSection, name);

    // Looked up afresh, so that no purge comes between finding the asset and reading it.
    const std::lock_guard lock(_mutex);
    // `GetAsset` takes the mutex a second time on this thread, which only a recursive mutex
    // allows.
    const Asset* asset = GetAsset(name);
    return asset ? asset->GetData() : nullptr;
}

Asset* AssetManager::LoadAsset(ConfigFile* /*config*/, const std::u16string& /*section*/,
                               const std::u16string& /*name*/) {
    return nullptr;
}

Asset* AssetManager::StoreAsset(const std::u16string& name, std::unique_ptr<Asset> asset) {
    const std::lock_guard lock(_mutex);
    // `try_emplace` moves from `asset` only when the name is new. Otherwise the parameter still
    // owns the object and destroys it on return.
    return _assets.try_emplace(name, std::move(asset)).first->second.get();
}

void AssetManager::LoadAssets(const std::u16string& section) {
    LoadAssets(&_assetList, section);
}

void AssetManager::LoadAssets(ConfigFile* config, const std::u16string& section) {
    if (!config) return;

    for (const std::u16string& name : config->GetKeysInSection(section)) {
        if (GetAsset(name)) continue;
        LoadAsset(config, section, name);
        Pause();
    }
}

Asset* AssetManager::LoadOneAsset(const std::u16string& section, const std::u16string& name) {
    Asset* asset = LoadAsset(&_assetList, section, name);
    // The lock keeps the new asset out of the purge of its own section. It goes by name, so after
    // a failed load it only logs a line, and the unlock does nothing.
    LockAsset(name);
    PurgeAssets(section);
    UnlockAsset(name);
    return asset;
}

void AssetManager::LockAsset(const std::u16string& name) {
    if (name.empty()) return;
    {
        const std::lock_guard lock(_mutex);
        // The count goes up while the mutex is still held, so no purge can remove the asset
        // between lookup and increment.
        if (Asset* asset = GetAsset(name)) return asset->Lock();
    }
    DebugOut(u"Attempt to lock asset that has not been loaded, " + name);
}

void AssetManager::UnlockAsset(const std::u16string& name) {
    if (name.empty()) return;

    const std::lock_guard lock(_mutex);
    if (Asset* asset = GetAsset(name)) asset->Unlock();
}

int AssetManager::ReferenceCountAsset(const std::u16string& name) {
    const std::lock_guard lock(_mutex);
    const Asset* asset = GetAsset(name);
    return asset ? asset->GetReferenceCount() : 0;
}

void AssetManager::PurgeAssets(const std::u16string& section) {
    DebugTrace(1, u"Number of assets before purge = %d", AssetCount());

    int failures = 0;
    for (const std::u16string& name : _assetList.GetKeysInSection(section)) {
        // False also covers names that are not loaded. With five names in the section, two loaded
        // and one of those locked, one is purged and `failures` ends at 4.
        if (PurgeAsset(name)) {
            Pause();
        } else {
            ++failures;
        }
    }

    if (failures > 0) DebugTrace(1, u"Number of assets that failed to purge = %d", failures);
    DebugTrace(1, u"Number of assets after purge = %d", AssetCount());
}

bool AssetManager::PurgeAsset(const std::u16string& name) {
    std::unique_lock lock(_mutex);
    const auto found = _assets.find(name);
    if (found == _assets.end() || !found->second->IsPurgeable() || found->second->IsLocked()) return false;

    // Taking the node out under the mutex makes this thread the asset's only owner, so `Delete`
    // and the destructor, which runs when `entry` goes out of scope, need no lock.
    const auto entry = _assets.extract(found);
    lock.unlock();
    entry.mapped()->Delete();
    return true;
}

void AssetManager::DeleteAll() {
    std::unique_lock lock(_mutex);
    // Empties the map in one step and destroys the assets outside the mutex. Unlike a purge, this
    // ignores locks and the purgeable flag, and relies on destructors without calling `Delete`.
    auto assets = std::exchange(_assets, {});
    lock.unlock();

    for (auto& [name, asset] : assets) asset.reset();
}

void AssetManager::DebugDumpAssets() {
    std::vector<std::u16string> names;
    {
        const std::lock_guard lock(_mutex);
        for (const auto& [name, asset] : _assets) names.push_back(name);
    }

    DebugOut(u"List of loaded assets: ");
    for (const std::u16string& name : names) DebugTrace(0, u"--%s--", name);
    DebugOut(u"End list of loaded assets.");
    DebugFlush();
}

int AssetManager::AssetCount() {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_assets.size());
}
