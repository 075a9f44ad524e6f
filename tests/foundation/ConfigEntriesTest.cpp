#include "foundation/ConfigEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <utility>

#include "foundation/Numbers.h"

namespace Kv {
namespace {

/// Section and key.
struct Name {
    std::u16string section, key;
};

/// Keyed as the store orders its entries: by section, "/" and key, and then by the size of the section.
using Model = std::map<std::pair<std::u16string, size_t>, std::u16string>;
/// Section, key and value.
using Listing = std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>;

Model::key_type Ordered(const Name& name) {
    return {name.section + u'/' + name.key, name.section.size()};
}

Listing Listed(const std::vector<ConfigEntries::Entry>& entries) {
    Listing listing;
    for (const ConfigEntries::Entry& entry : entries) listing.emplace_back(entry.section, entry.key, entry.value);
    return listing;
}

Listing Listed(Model::const_iterator begin, Model::const_iterator end) {
    Listing listing;
    for (auto held = begin; held != end; ++held) {
        const auto& [joined, sectionSize] = held->first;
        listing.emplace_back(joined.substr(0, sectionSize), joined.substr(sectionSize + 1), held->second);
    }
    return listing;
}

/// What `model` has of the entries that `entries.StartingWith(prefix)` gives.
Listing ListedStartingWith(const Model& model, const std::u16string& prefix) {
    auto end = model.lower_bound({prefix, 0});
    while (end != model.end() && end->first.first.starts_with(prefix)) ++end;
    return Listed(model.lower_bound({prefix, 0}), end);
}

/// What `model` has of the entries that `entries.InSection(section)` gives.
Listing ListedInSection(const Model& model, const std::u16string& section) {
    Listing listing = ListedStartingWith(model, section + u'/');
    std::erase_if(listing, [&](const auto& entry) { return std::get<0>(entry) != section; });
    return listing;
}

/// What `model` holds under `name`, as `Find` gives it.
std::optional<std::u16string_view> Held(const Model& model, const Name& name) {
    const auto held = model.find(Ordered(name));
    return held == model.end() ? std::nullopt : std::optional<std::u16string_view>(held->second);
}

/// Sets `name` to `value` in both, or erases it from both.
void Change(ConfigEntries& entries, Model& model, const Name& name, std::optional<std::u16string> value) {
    if (value) {
        entries.Set(name.section, name.key, *value, /*read=*/false);
        model[Ordered(name)] = std::move(*value);
    } else {
        entries.Erase(name.section, name.key);
        model.erase(Ordered(name));
    }
}

/// The first digit is the section.
Name NameOfNumber(int number) {
    const std::u16string text = IntToText(number);
    return {text.substr(0, 1), text.substr(1)};
}

TEST(ConfigEntriesTest, AgreesWithAnOrderedMapThroughRandomChanges) {
    std::mt19937 random(3);
    for (const int names : {20, 300, 3000}) {
        ConfigEntries entries;
        Model model;
        for (int step = 0; step < 10'000; ++step) {
            const Name name = NameOfNumber(static_cast<int>(random() % names));
            ASSERT_EQ(entries.Find(name.section, name.key), Held(model, name)) << step;

            const bool erase = random() % 3 == 0;
            Change(entries, model, name,
                   erase ? std::nullopt : std::optional(std::u16string(random() % 4, static_cast<char16_t>(step))));
        }
        EXPECT_EQ(Listed(entries.StartingWith(u"")), Listed(model.begin(), model.end()));
        EXPECT_EQ(Listed(entries.StartingWith(u"1")), ListedStartingWith(model, u"1"));
        EXPECT_EQ(Listed(entries.InSection(u"1")), ListedInSection(model, u"1"));
    }
}

// Names sort by their code units as unsigned numbers, those beyond one byte and the null unit included. They may hold
// "/", so that different names join alike.
TEST(ConfigEntriesTest, OrdersNamesByCodeUnitWhateverTheirUnits) {
    constexpr char16_t kUnits[] = {u'\0', u'/', u'a', u'\xFF', u'\x100', u'\xFFFF'};
    std::mt19937 random(5);
    ConfigEntries entries;
    Model model;
    for (int step = 0; step < 5'000; ++step) {
        std::u16string joined;
        for (size_t length = random() % 5; length > 0; --length) joined += kUnits[random() % std::size(kUnits)];
        const size_t split = random() % (joined.size() + 1);
        const Name name{joined.substr(0, split), joined.substr(split)};
        ASSERT_EQ(entries.Find(name.section, name.key), Held(model, name)) << step;
        Change(entries, model, name, random() % 4 == 0 ? std::nullopt : std::optional(joined + u"="));
    }
    EXPECT_EQ(Listed(entries.StartingWith(u"")), Listed(model.begin(), model.end()));
    for (const std::u16string prefix : {u"a", u"\xFF", u"\x100", u"a\xFFFF", u"a/", u"//"}) {
        EXPECT_EQ(Listed(entries.StartingWith(prefix)), ListedStartingWith(model, prefix));
        EXPECT_EQ(Listed(entries.InSection(prefix)), ListedInSection(model, prefix));
    }
}

// Names that arrive in order, as those of a sorted file do, each go right after the one set before.
TEST(ConfigEntriesTest, KeepsItsOrderWhenNamesArriveInOrderAndTheLastOneChanges) {
    ConfigEntries entries;
    Model model;
    for (int number = 100; number < 400; ++number) {
        const Name name = NameOfNumber(number);
        Change(entries, model, name, u"first");
        if (number % 3 == 0) Change(entries, model, name, u"again");
        if (number % 7 == 0) Change(entries, model, name, std::nullopt);
    }
    Change(entries, model, {u"0", u"50"}, u"before all");
    EXPECT_EQ(Listed(entries.StartingWith(u"")), Listed(model.begin(), model.end()));
    EXPECT_EQ(Listed(entries.StartingWith(u"2")), ListedStartingWith(model, u"2"));
    EXPECT_EQ(entries.Find(u"3", u"96"), std::optional<std::u16string_view>(u"again"));
    EXPECT_EQ(entries.Find(u"3", u"99"), std::nullopt);
}

}  // namespace
}  // namespace Kv
