// The input is a configuration file. It is read in each way, and every value is expanded as every type. Whatever it
// reads as is flushed, plain and enciphered, and must read back the same.

#include <algorithm>
#include <optional>
#include <tuple>

#include "FuzzTarget.h"
#include "foundation/ConfigFile.h"
#include "foundation/ConfigStorage.h"
#include "foundation/StringUtils.h"
#include "support/EntryNames.h"

namespace Kv::Test {
namespace {

/// Section, key and the value as stored, not expanded.
using Entries = std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>;

class StoredConfig : public ConfigFile {
public:
    using ConfigFile::ConfigFile;

    /// In their order. Throws when the listings name an entry that cannot be found.
    Entries Stored() const {
        Entries entries;
        for (const auto& [section, key] : EntryNames(*this)) {
            entries.emplace_back(section, key, StoredValue(section, key).value());
        }
        return entries;
    }

    /// Gives a name that joins as an entry's section, "/" and key do another value for a moment, and requires that the
    /// entry keeps its own. A shorter section and a longer one are tried, where the entry's names allow them.
    void RequireNamesApart() {
        for (const auto& [section, key, value] : Stored()) {
            const std::u16string joined = section + u'/' + key;
            for (const size_t slash : {joined.find(u'/'), joined.rfind(u'/')}) {
                const std::u16string otherSection = joined.substr(0, slash), otherKey = joined.substr(slash + 1);
                if (otherSection == section) continue;

                std::optional<std::u16string> held;
                if (const auto stored = StoredValue(otherSection, otherKey)) held.emplace(*stored);
                Write(otherSection, otherKey, value + u'~');
                Require(StoredValue(section, key) == value, "a write leaves an entry whose names join alike");
                if (held) {
                    Write(otherSection, otherKey, *held);
                } else {
                    DeleteKey(otherSection, otherKey);
                }
                Require(StoredValue(section, key) == value, "a deletion leaves an entry whose names join alike");
            }
        }
    }
};

class ConfigTarget : public Fixture {
public:
    void Run(const std::string& input) {
        std::filesystem::remove_all(DataDir());
        WriteFile(kFuzzedPath, input);
        WriteFile("twin.cfge", input);

        // The global configs decide how markers are written, and which blanks count.
        ConfigFile::DeleteGlobalConfigs();
        ReadEachWay(/*globals=*/false);
        ConfigFile::LoadGlobals();
        ReadEachWay(/*globals=*/true);
    }

protected:
    void SetUp() override {
        WriteFile("cfg/globals.cfg", "[Defines]\nSpeed=[1,6]\n[globals]\nshared=<Speed>\n");
        WriteFile("cfg/strings.cfg", "[HELLO]\ntext=Hello <Speed>\n");
    }
    void TearDown() override { ConfigFile::DeleteGlobalConfigs(); }

private:
    static void ReadEachWay(bool globals) {
        ConfigFile plain(kFuzzedFile, false, /*plain=*/true, false, false, /*keepBareLines=*/true);
        ExpandAll(plain);

        ConfigFile enciphered(kFuzzedFile, &plain);
        Require(enciphered.NumErrors() == 0, "a twin is made of any file");
        ExpandAll(enciphered);
        RequireRoundTrip(kFuzzedFile);
        enciphered.Write(u"written", u"key", u"value");
        enciphered.Flush();
        Require(ConfigFile(kFuzzedFile).ValueExists(u"written", u"key"), "no other entry hides one that was flushed");

        ExpandAll(ConfigFile(u"twin.cfg", false, false, /*twinRequired=*/true));
        RequireRoundTrip(u"twin.cfg", false, false, /*twinRequired=*/true);

        RequireRoundTrip(kFuzzedFile, false, /*plain=*/true, false, false,
                         /*keepBareLines=*/!globals || BareLinesReadBack());

        // The copies in the data folder would hide the input from the readings that follow.
        std::filesystem::remove(DataDir() / "twin.cfge");
        std::filesystem::remove(DataDir() / kFuzzedPath);
    }

    /// Reads the file with these flags, requires its entries to keep apart from the names that join alike, flushes
    /// what it read with a change, and reads the written file afresh the same way.
    template <typename... Flags>
    static void RequireRoundTrip(const char16_t* file, Flags... flags) {
        Entries flushed;
        {
            StoredConfig config(file, flags...);
            config.RequireNamesApart();
            config.Write(u"written", u"key", u"value");
            flushed = config.Stored();
        }
        Require(StoredConfig(file, flags...).Stored() == flushed,
                "a flushed file reads back the same entries in the same order");
    }

    /// With the global configs loaded, keys lose their trailing spaces and values their blanks, but the entry of a bare
    /// line keeps them: a bare line with a blank at an end does not read back as its entry. Only such an entry has a
    /// key that equals its value and has a blank at an end, since any other has its value trimmed.
    static bool BareLinesReadBack() {
        const StoredConfig config(kFuzzedFile, false, /*plain=*/true, false, false, /*keepBareLines=*/true);
        return std::ranges::none_of(config.Stored(), [](const auto& entry) {
            const auto& [section, key, value] = entry;
            return key == value && StringUtils::Trim(key) != key;
        });
    }

    static void ExpandAll(const ConfigFile& config) {
        for (const auto& [section, key] : EntryNames(config)) {
            const MultiType value = config.Value(section, key, ConfigFile::kNoDefault);
            value.ToInt();
            value.ToDouble();
            value.ToBool();
            config.ValueAsPoint(section, key, {});
            config.ValueAsColor(section, key, Color::Black());
        }
    }
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::ConfigTarget>(data, size);
}
