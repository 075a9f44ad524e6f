// The input is a configuration file. It is read in each way, and every value is expanded as every type.

#include "FuzzTarget.h"
#include "foundation/ConfigFile.h"
#include "foundation/ConfigStorage.h"

namespace Kv::Test {
namespace {

class ConfigTarget : public Fixture {
public:
    void Run(const std::string& input) {
        std::filesystem::remove_all(DataDir());
        WriteFile(kFuzzedPath, input);
        WriteFile("twin.cfge", input);

        // The global configs decide how markers are written, and which blanks count.
        ConfigFile::DeleteGlobalConfigs();
        ReadEachWay();
        ConfigFile::LoadGlobals();
        ReadEachWay();
    }

protected:
    void SetUp() override {
        WriteFile("cfg/globals.cfg", "[Defines]\nSpeed=[1,6]\n[globals]\nshared=<Speed>\n");
        WriteFile("cfg/strings.cfg", "[HELLO]\ntext=Hello <Speed>\n");
    }
    void TearDown() override { ConfigFile::DeleteGlobalConfigs(); }

private:
    static void ReadEachWay() {
        ConfigFile plain(kFuzzedFile, false, /*plain=*/true, false, false, /*keepBareLines=*/true);
        ExpandAll(plain);

        ConfigFile enciphered(kFuzzedFile, &plain);
        Require(enciphered.NumErrors() == 0, "a twin is made of any file");
        ExpandAll(enciphered);
        enciphered.Write(u"written", u"key", u"value");
        enciphered.Flush();
        Require(ConfigFile(kFuzzedFile).ValueExists(u"written", u"key"), "no other entry hides one that was flushed");

        ExpandAll(ConfigFile(u"twin.cfg", false, false, /*twinRequired=*/true));
    }

    static void ExpandAll(const ConfigFile& config) {
        std::vector<std::u16string> sections = config.GetSectionsThatStartWith(u"");
        sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
        for (const std::u16string& section : sections) {
            for (const std::u16string& key : config.GetKeysInSection(section)) {
                const MultiType value = config.Value(section, key, ConfigFile::kNoDefault);
                value.ToInt();
                value.ToDouble();
                value.ToBool();
                config.ValueAsPoint(section, key, {});
                config.ValueAsColor(section, key, Color::Black());
            }
        }
    }
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::ConfigTarget>(data, size);
}
