// The input is a configuration file. It is read in each way, and every value is expanded as every type. Whatever it
// reads as is flushed, plain and enciphered, and must read back the same. The input also names entries for code to
// write, which are flushed with ordinary ones into a new file and into one read as UCS-2, plain and enciphered: each
// must read back as it was written, or not at all.

#include <algorithm>
#include <optional>
#include <tuple>

#include "FuzzTarget.h"
#include "foundation/ConfigFile.h"
#include "foundation/ConfigStorage.h"
#include "foundation/Encoding.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "support/EntryNames.h"

namespace Kv::Test {
namespace {

/// Section, key and the value as stored, not expanded.
using Entries = std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>;

/// What every file can hold. Each round trip writes them.
const Entries kOrdinary = {
    {u"written", u"key", u"value"}, {u"written", u"empty", u""}, {u"Zoë", u"a;b[", u"Room 5=x]"}};

/// Files that the names of the input are written into: one that does not exist yet, and one of UCS-2.
constexpr char16_t kNewFile[] = u"new.cfg";
constexpr char16_t kUcs2File[] = u"ucs2.cfg";

/// The entries that the input names for code to write. Its text is read as UTF-8, where a byte that begins no sequence
/// stands for itself, so that a name can hold any unit but U+001F, at which the text is cut into sections, keys and
/// values in turn. Names missing at the end are empty.
Entries NamedEntries(const std::string& input) {
    const std::vector<std::u16string> names = Split(FromUtf8(input), u"\x1F");
    const auto name = [&](size_t index) { return index < names.size() ? names[index] : std::u16string(); };
    Entries entries;
    for (size_t first = 0; first < names.size(); first += 3) {
        entries.emplace_back(name(first), name(first + 1), name(first + 2));
    }
    return entries;
}

/// Whether `read` holds the entries of `flushed` in their order, less only some of those that `mayLack` holds too.
bool ReadsBackAs(const Entries& read, const Entries& flushed, const Entries& mayLack) {
    auto next = read.begin();
    for (const auto& entry : flushed) {
        if (next != read.end() && *next == entry) {
            ++next;
        } else if (std::ranges::find(mayLack, entry) == mayLack.end()) {
            return false;
        }
    }
    return next == read.end();
}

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
        WriteEachWay(NamedEntries(input));
        ConfigFile::LoadGlobals();
        ReadEachWay(/*globals=*/true);
    }

protected:
    void SetUp() override {
        WriteFile("cfg/globals.cfg", "[Defines]\nSpeed=[1,6]\n[globals]\nshared=<Speed>\n");
        WriteFile("cfg/strings.cfg", "[HELLO]\ntext=Hello <Speed>\n");
        WriteFile(kUcs2File, std::string(ByteOrderMark(Encoding::Ucs2)) +
                                 EncodeText(u"[stored]\r\n花子=as read\r\n", Encoding::Ucs2));
    }
    void TearDown() override { ConfigFile::DeleteGlobalConfigs(); }

private:
    static void ReadEachWay(bool globals) {
        ConfigFile plain(kFuzzedFile, false, /*plain=*/true, false, false, /*keepBareLines=*/true);
        ExpandAll(plain);

        ConfigFile enciphered(kFuzzedFile, &plain);
        Require(enciphered.NumErrors() == 0, "a twin is made of any file");
        ExpandAll(enciphered);
        RequireRoundTrip({}, kFuzzedFile);
        enciphered.Write(u"written", u"key", u"value");
        enciphered.Flush();
        Require(ConfigFile(kFuzzedFile).ValueExists(u"written", u"key"), "no other entry hides one that was flushed");

        ExpandAll(ConfigFile(u"twin.cfg", false, false, /*twinRequired=*/true));
        RequireRoundTrip({}, u"twin.cfg", false, false, /*twinRequired=*/true);

        RequireRoundTrip({}, kFuzzedFile, false, /*plain=*/true, false, false,
                         /*keepBareLines=*/!globals || BareLinesReadBack());

        // The copies in the data folder would hide the input from the readings that follow.
        std::filesystem::remove(DataDir() / "twin.cfge");
        std::filesystem::remove(DataDir() / kFuzzedPath);
    }

    /// Writes the entries that the input names into each file, plain and enciphered. No global config is loaded, so
    /// no blank is trimmed: each entry must come back exactly.
    static void WriteEachWay(const Entries& named) {
        for (const bool plain : {true, false}) {
            for (const char16_t* file : {kNewFile, kUcs2File}) {
                RequireRoundTrip(named, file, false, /*plain=*/plain, false, /*optional=*/true);
                const std::filesystem::path stored = DataDir() / (plain ? file : TwinName(file));
                Require(file != kUcs2File || ReadFile(stored).starts_with(ByteOrderMark(Encoding::Ucs2)),
                        "a file read as UCS-2 is written as UCS-2");
                std::filesystem::remove(stored);
            }
        }
    }

    /// Reads the file with these flags, requires its entries to keep apart from the names that join alike, writes
    /// `named` and then the ordinary entries, flushes, and reads the written file afresh the same way. Every entry
    /// comes back as it was, in the same order, and nothing else appears; only an entry of `named` may be missing
    /// instead, since the file cannot hold every text.
    template <typename... Flags>
    static void RequireRoundTrip(const Entries& named, const char16_t* file, Flags... flags) {
        Entries flushed;
        {
            StoredConfig config(file, flags...);
            config.RequireNamesApart();
            for (const Entries* written : {&named, &kOrdinary}) {
                for (const auto& [section, key, value] : *written) config.Write(section, key, value);
            }
            flushed = config.Stored();
        }
        Require(ReadsBackAs(StoredConfig(file, flags...).Stored(), flushed, named),
                "a flushed file reads back each entry as it was written, or leaves out one that code wrote, in the "
                "same order, and nothing else");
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
