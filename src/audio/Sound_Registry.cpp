/*
 * Keeps the registered sound maps, the repeat records and the group positions, all behind one
 * mutex. Lookups walk the maps in order of registration and the first match wins. `GetOneOf`
 * collects a group's members, lets one of the pick functions choose a position, and returns that
 * member's name. The mutex is not recursive, so code that holds it must not call another function
 * here that locks.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "audio/Sound.h"
#include "foundation/Clock.h"
#include "foundation/Numbers.h"
#include "foundation/RandomSources.h"

namespace {

/// One name is not started twice within this time.
constexpr uint32_t kRepeatGuardMs = 10;

struct SoundRecord {
    std::u16string name;
    uint32_t time;
};

struct SoundRegistry {
    /// Never held while a sound loads or a listener runs.
    std::mutex mutex;
    /// In the order of registration.
    std::vector<SoundMap> _soundMaps;
    std::vector<SoundRecord> _soundRecords;
    /// For each group, the position of the member that was picked last.
    std::map<std::u16string, int> _groupIndex;
};

/// Never destroyed, because a game's static objects may own sounds.
SoundRegistry& Registered() {
    static auto& registry = *new SoundRegistry;
    return registry;
}

using GroupMembers = std::vector<std::pair<std::u16string, Sound*>>;

/// The members in the first map that has any, in number order.
GroupMembers FindGroup(const std::u16string& base) {
    // The members are copied out under the lock, so that callers can load them after it is
    // released.
    const std::lock_guard lock(Registered().mutex);
    GroupMembers members;
    for (const SoundMap& map : Registered()._soundMaps) {
        // Gaps are allowed: with base1 and base3 registered the group has two members, at
        // positions 0 and 1.
        for (int number = 1; number <= Sound::kMaxGroupMembers; ++number) {
            if (const auto found = map.find(base + Kv::IntToText(number)); found != map.end())
                members.push_back(*found);
        }
        if (!members.empty()) break;
    }
    return members;
}

int PickAtRandom(const std::u16string& base, int count, bool allowRepeat) {
    int pick = Kv::Random::RandInt(0, count - 1);
    // Here the group's last position is neither read nor written.
    if (allowRepeat || count == 1) return pick;

    const std::lock_guard lock(Registered().mutex);
    const auto [last, isFirstPick] = Registered()._groupIndex.try_emplace(base);
    // Moves on by one instead of drawing again. With three members, a last pick of 2 and a new
    // draw of 2, it gives (2 + 1) % 3 = 0.
    if (!isFirstPick && last->second == pick) pick = (pick + 1) % count;
    return last->second = pick;
}

// Shares its position with `PickAtRandom`, so an ordered play goes on from the last random pick
// that was recorded.
int PickInOrder(const std::u16string& base, int count, bool restart, bool fromFirst) {
    const std::lock_guard lock(Registered().mutex);
    // A new entry starts at 0, which is also a real position; the flag tells a group never picked
    // from one that stands at its first member.
    const auto [last, isFirstPick] = Registered()._groupIndex.try_emplace(base);
    int& position = last->second;
    if (restart) return position = 0;
    if (isFirstPick) return position = fromFirst ? 0 : Kv::Random::RandInt(0, count - 1);
    // With three members the positions run 0, 1, 2, 0. A position beyond the end, left from a time
    // when the group was larger, also goes back to 0.
    return position = position + 1 < count ? position + 1 : 0;
}

}  // namespace

void Sound::RegisterSounds(const SoundMap& map) {
    const std::lock_guard lock(Registered().mutex);
    Registered()._soundMaps.push_back(map);
}

void Sound::UnRegisterSounds(const SoundMap& map) {
    const std::lock_guard lock(Registered().mutex);
    std::vector<SoundMap>& maps = Registered()._soundMaps;
    // Finds the map by equal content, so it must not have changed since it was registered. Of two
    // equal maps one is removed per call.
    if (const auto found = std::find(maps.begin(), maps.end(), map); found != maps.end()) maps.erase(found);
}

Sound* Sound::GetSound(const std::u16string& name) {
    const std::lock_guard lock(Registered().mutex);
    for (const SoundMap& map : Registered()._soundMaps) {
        // A name registered with a null sound ends the search too, and gives null.
        if (const auto found = map.find(name); found != map.end()) return found->second;
    }
    return nullptr;
}

bool Sound::HasGroup(const std::u16string& base) {
    return !FindGroup(base).empty();
}

void Sound::Init(const std::u16string& name) {
    if (Sound* sound = GetSound(name)) sound->Init();
}

void Sound::InitGroup(const std::u16string& base) {
    // Stops at the first member that throws, which leaves those after it unloaded.
    for (const auto& [name, sound] : FindGroup(base)) {
        if (sound) sound->Init();
    }
}

std::u16string Sound::GetOneOf(const std::u16string& base, bool inOrder, bool fresh, bool fromFirst) {
    const GroupMembers members = FindGroup(base);
    // The pick functions need at least one member: with none, the random range would be 0 to -1.
    if (members.empty()) return {};

    const int count = static_cast<int>(members.size());
    return members[inOrder ? PickInOrder(base, count, fresh, fromFirst) : PickAtRandom(base, count, fresh)].first;
}

bool Sound::CheckSoundRecords(const std::u16string& name) {
    // Called before the lock is taken, because it locks the same mutex. What it leaves is younger
    // than 10 ms, so below it is enough to compare names.
    ClearOldSoundRecords();
    const std::lock_guard lock(Registered().mutex);
    const std::vector<SoundRecord>& records = Registered()._soundRecords;
    return std::none_of(records.begin(), records.end(), [&](const SoundRecord& record) { return record.name == name; });
}

void Sound::AddSoundRecord(const std::u16string& name) {
    const std::lock_guard lock(Registered().mutex);
    Registered()._soundRecords.push_back({name, Kv::Clock::Ticks()});
}

void Sound::ClearOldSoundRecords() {
    const std::lock_guard lock(Registered().mutex);
    // Read under the lock, as in `AddSoundRecord`, so that no record is newer than `now`. The
    // unsigned difference also survives the counter's wrap: from 4294967290 to 4 it is 10.
    const uint32_t now = Kv::Clock::Ticks();
    std::erase_if(Registered()._soundRecords,
                  [now](const SoundRecord& record) { return now - record.time >= kRepeatGuardMs; });
}

void Sound::DeleteAllSoundRecords() {
    const std::lock_guard lock(Registered().mutex);
    Registered()._soundRecords.clear();
}

void Sound::DeleteGlobals() {
    const std::lock_guard lock(Registered().mutex);
    Registered()._groupIndex.clear();
}
