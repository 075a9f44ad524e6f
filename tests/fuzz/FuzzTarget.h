#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/RandomSources.h"
#include "platform/MessageBox.h"
#include "support/Fixture.h"
#include "support/Fonts.h"

namespace Kv::Test {

/// The file in the game folder that a target puts its input in.
inline constexpr char kFuzzedPath[] = "fuzzed.cfg";
inline constexpr char16_t kFuzzedFile[] = u"fuzzed.cfg";

/// Makes a broken promise a finding.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "Not true: %s\n", promise);
    std::abort();
}

/// Puts the tests' font into the game folder, as font.ttf, and makes it the application's.
inline void ProvideFont() {
    std::filesystem::copy_file(kFontPath, "font.ttf");
    Fixture::WriteFile("cfg/fonts.cfg", "[font]\nname=font.ttf\nsize=16\nsmallsize=12\ndialogsize=16\n");
}

/// Hands one input to `Target::Run`. `Target` is a test fixture, which is set up once and serves all inputs.
template <typename Target>
int Fuzz(const uint8_t* data, size_t size) {
    static struct Session : Target {
        Session() {
            Platform::SetMessageSink([](const std::string&, const std::string&) {});
            this->SetUp();
        }
        ~Session() override { this->TearDown(); }
        void TestBody() override {}
    } session;

    Random::SetSeed(1);
    session.Run(std::string(data, data + size));
    return 0;
}

}  // namespace Kv::Test
