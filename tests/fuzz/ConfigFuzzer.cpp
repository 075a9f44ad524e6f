// The input is a configuration file. It is read in each way, and every value is expanded as every type. Whatever it
// reads as is flushed, plain and enciphered, and must read back the same.

#include <tuple>

#include "FuzzTarget.h"
#include "foundation/ConfigFile.h"
#include "foundation/ConfigStorage.h"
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
        enciphered.Write(u"written", u"key", u"value");
        enciphered.Flush();
        Require(ConfigFile(kFuzzedFile).ValueExists(u"written", u"key"), "no other entry hides one that was flushed");

        ExpandAll(ConfigFile(u"twin.cfg", false, false, /*twinRequired=*/true));

        // With the global configs loaded, keys lose their trailing spaces and values their blanks, but the entry of a
        // bare line keeps them: no line reads back as that entry.
        RequireRoundTrip(/*plain=*/true, /*keepBareLines=*/!globals);
        RequireRoundTrip(/*plain=*/false, /*keepBareLines=*/false);
    }

    /// Flushes what the fuzzed file reads as, with a change, and reads the written file afresh with the same flags.
    static void RequireRoundTrip(bool plain, bool keepBareLines) {
        Entries flushed;
        {
            StoredConfig config(kFuzzedFile, false, plain, false, false, keepBareLines);
            config.Write(u"written", u"key", u"value");
            flushed = config.Stored();
        }
        const StoredConfig again(kFuzzedFile, false, plain, false, false, keepBareLines);
        Require(again.Stored() == flushed, "a flushed file reads back the same entries in the same order");
        // The plain copy in the data folder would hide the input from the readings that follow.
        if (plain) std::filesystem::remove(DataDir() / kFuzzedPath);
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
