/*
 * Times opening and reading a configuration file, and flushing one, with 100,000 entries against
 * 10,000, so a cost in proportion to the size gives a ratio of about ten. ConfigComparisons writes
 * both files first and then builds measurements that hold just a size and a way of reading. When
 * one runs, it finds its file again by the name that FileName derives from the size.
 */
#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>

#include "Comparison.h"
#include "foundation/ConfigFile.h"
#include "foundation/Format.h"
#include "foundation/Utf.h"

namespace Kv::Bench {
namespace {

struct Reading {
    const char* name;
    bool plain;
    bool shuffled;  ///< The keys are asked for in random order, not in the file's.
};
constexpr Reading kReadings[] = {
    {"plain/in-order", true, false},
    {"plain/shuffled", true, true},
    {"enciphered/in-order", false, false},
    {"enciphered/shuffled", false, true},
};

constexpr int kFewEntries = 10'000;
constexpr int kManyEntries = 100'000;
constexpr int kKeysPerSection = 10;
constexpr unsigned kSeed = 1;

struct Name {
    std::u16string section, key;
};

// Entry 25 becomes key5 of section2: the quotient picks the section and the remainder the key, so
// key names repeat from section to section.
Name NameOf(int entry) {
    return {Format(u"section%d", entry / kKeysPerSection), Format(u"key%d", entry % kKeysPerSection)};
}

// The path is relative, so the working directory must hold a cfg folder and must not change
// between writing and measuring.
std::u16string FileName(int entries) {
    return Format(u"cfg/entries%d.cfg", entries);
}

void WriteFileAndTwin(int entries) {
    std::ofstream file(ToUtf8(FileName(entries)));
    for (int entry = 0; entry < entries; ++entry) {
        const Name name = NameOf(entry);
        if (entry % kKeysPerSection == 0) file << '[' << ToUtf8(name.section) << "]\n";
        file << ToUtf8(name.key) << "=value number " << entry << '\n';
    }
    // Lines still in the stream's buffer would be missing for the reader that opens the file next.
    file.close();

    const ConfigFile makesTheTwin(FileName(entries));
}

std::vector<Name> NamesToRead(int entries, bool shuffled) {
    std::vector<int> order(entries);
    std::iota(order.begin(), order.end(), 0);
    // The generator starts from the same seed at each call, so repeated runs ask for the keys in
    // the same order.
    if (shuffled) std::ranges::shuffle(order, std::mt19937(kSeed));

    std::vector<Name> names;
    names.reserve(order.size());
    for (const int entry : order) names.push_back(NameOf(entry));
    return names;
}

void OpenAndReadAll(benchmark::State& state, const Reading& reading, int entries) {
    // Built before the loop, so that formatting the names is not timed. Opening the file is inside
    // it and counts.
    const std::vector<Name> names = NamesToRead(entries, reading.shuffled);
    for ([[maybe_unused]] const auto iteration : state) {
        const ConfigFile config(FileName(entries), false, reading.plain);
        const auto missing = [&](const Name& name) { return config.Value(name.section, name.key, u"").Text().empty(); };
        // No value is written empty, so an empty text can only mean that the entry was not found.
        if (std::ranges::any_of(names, missing)) return state.SkipWithError("an entry is missing");
    }
}

// The function keeps a reference to `reading`, which must therefore be an element of kReadings and
// not a temporary.
Measurement MeasurementOf(const Reading& reading, int entries) {
    return {std::string("config/") + reading.name + "/" + std::to_string(entries),
            [&reading, entries](benchmark::State& state) { OpenAndReadAll(state, reading, entries); }};
}

/// Rewrites the whole file, as a change of one setting does.
void FlushAll(benchmark::State& state, bool plain, int entries) {
    ConfigFile config(FileName(entries), false, plain);
    // Entry 0 gets another text but not an empty one, so a reading that runs after this still
    // finds it.
    const Name changed = NameOf(0);
    for ([[maybe_unused]] const auto iteration : state) {
        config.Write(changed.section, changed.key, u"changed");
        config.Flush();
    }
}

Measurement FlushOf(bool plain, int entries) {
    return {std::string("config-flush/") + (plain ? "plain/" : "enciphered/") + std::to_string(entries),
            [plain, entries](benchmark::State& state) { FlushAll(state, plain, entries); }};
}

}  // namespace

std::vector<Comparison> ConfigComparisons() {
    WriteFileAndTwin(kFewEntries);
    WriteFileAndTwin(kManyEntries);

    std::vector<Comparison> comparisons;
    // These four share one name and stand next to each other, as PrintRatios needs to fold them
    // into a single row.
    for (const Reading& reading : kReadings) {
        comparisons.push_back({"config", MeasurementOf(reading, kManyEntries), MeasurementOf(reading, kFewEntries)});
    }
    for (const bool plain : {true, false}) {
        comparisons.push_back({"config-flush", FlushOf(plain, kManyEntries), FlushOf(plain, kFewEntries)});
    }
    return comparisons;
}

}  // namespace Kv::Bench
