#include "foundation/ConfigEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <utility>

#include "foundation/Numbers.h"

namespace Kv {
namespace {

using Model = std::map<std::u16string, std::u16string>;
using Listing = std::vector<std::pair<std::u16string, std::u16string>>;

Listing Listed(const ConfigEntries& entries, std::u16string_view prefix) {
    Listing listing;
    for (const auto& [name, value] : entries.StartingWith(prefix)) listing.emplace_back(name, value);
    return listing;
}

/// What `model` holds under `name`, as `Find` gives it.
std::optional<std::u16string_view> Held(const Model& model, const std::u16string& name) {
    const auto held = model.find(name);
    return held == model.end() ? std::nullopt : std::optional<std::u16string_view>(held->second);
}

/// Sets `name` to `value` in both, or erases it from both.
void Change(ConfigEntries& entries, Model& model, const std::u16string& name, std::optional<std::u16string> value) {
    if (value) {
        entries.Set(name, *value);
        model[name] = std::move(*value);
    } else {
        entries.Erase(name);
        model.erase(name);
    }
}

TEST(ConfigEntriesTest, AgreesWithAnOrderedMapThroughRandomChanges) {
    std::mt19937 random(3);
    for (const int names : {20, 300, 3000}) {
        ConfigEntries entries;
        Model model;
        for (int step = 0; step < 10'000; ++step) {
            const std::u16string name = IntToText(static_cast<int>(random() % names));
            ASSERT_EQ(entries.Find(name), Held(model, name)) << step;

            const bool erase = random() % 3 == 0;
            Change(entries, model, name,
                   erase ? std::nullopt : std::optional(std::u16string(random() % 4, static_cast<char16_t>(step))));
        }
        EXPECT_EQ(Listed(entries, u""), Listing(model.begin(), model.end()));
        EXPECT_EQ(Listed(entries, u"1"), Listing(model.lower_bound(u"1"), model.lower_bound(u"2")));
    }
}

// Names sort by their code units as unsigned numbers, those beyond one byte and the null unit included.
TEST(ConfigEntriesTest, OrdersNamesByCodeUnitWhateverTheirUnits) {
    constexpr char16_t kUnits[] = {u'\0', u'a', u'\xFF', u'\x100', u'\xFFFF'};
    std::mt19937 random(5);
    ConfigEntries entries;
    Model model;
    for (int step = 0; step < 5'000; ++step) {
        std::u16string name;
        for (size_t length = random() % 4; length > 0; --length) name += kUnits[random() % std::size(kUnits)];
        ASSERT_EQ(entries.Find(name), Held(model, name)) << step;
        Change(entries, model, name, random() % 4 == 0 ? std::nullopt : std::optional(name + u"="));
    }
    EXPECT_EQ(Listed(entries, u""), Listing(model.begin(), model.end()));
    for (const std::u16string prefix : {u"a", u"\xFF", u"\x100", u"a\xFFFF"}) {
        Listing expected;
        for (auto held = model.lower_bound(prefix); held != model.end() && held->first.starts_with(prefix); ++held) {
            expected.push_back(*held);
        }
        EXPECT_EQ(Listed(entries, prefix), expected);
    }
}

// Names that arrive in order, as those of a sorted file do, each go right after the one set before.
TEST(ConfigEntriesTest, KeepsItsOrderWhenNamesArriveInOrderAndTheLastOneChanges) {
    ConfigEntries entries;
    Model model;
    for (int number = 100; number < 400; ++number) {
        const std::u16string name = IntToText(number);
        entries.Set(name, u"first");
        model[name] = u"first";
        if (number % 3 == 0) {
            entries.Set(name, u"again");
            model[name] = u"again";
        }
        if (number % 7 == 0) {
            entries.Erase(name);
            model.erase(name);
        }
    }
    entries.Set(u"050", u"before all");
    model[u"050"] = u"before all";
    EXPECT_EQ(Listed(entries, u""), Listing(model.begin(), model.end()));
    EXPECT_EQ(Listed(entries, u"2"), Listing(model.lower_bound(u"2"), model.lower_bound(u"3")));
    EXPECT_EQ(entries.Find(u"396"), std::optional<std::u16string_view>(u"again"));
    EXPECT_EQ(entries.Find(u"399"), std::nullopt);
}

}  // namespace
}  // namespace Kv
