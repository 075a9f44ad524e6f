/*
 * Starts small shell scripts that the tests write, and reads back from a file the arguments that
 * they received.
 */
#include "platform/Launch.h"

#include <unistd.h>

#include "support/Fixture.h"

namespace {

class LaunchTest : public Kv::Test::Fixture {
protected:
    /// A program that writes its arguments, a line each, to the file "arguments".
    void WriteProgram(const std::string& name, const std::string& firstStep = "") {
        // The rename makes the file appear complete, so `ArgumentsSeen` cannot read it half
        // written.
        WriteFile(name, "#!/bin/sh\n" + firstStep + "\nprintf '%s\\n' \"$@\" > part && mv part arguments\n");
        std::filesystem::permissions(name, std::filesystem::perms::owner_all);
    }

    static std::string ArgumentsSeen() {
        WaitUntil([] { return std::filesystem::exists("arguments"); });
        return ReadFile("arguments");
    }
};

TEST_F(LaunchTest, AProgramGetsItsArgumentsUntouchedAndNoneOfTheGamesFiles) {
    const int descriptor = dup2(STDERR_FILENO, 77);
    // If descriptor 77 reached the program, its arguments would be replaced by `inherited` and the
    // comparison would fail.
    WriteProgram("updater", "[ ! -e /proc/$$/fd/77 ] || set -- inherited");

    ASSERT_TRUE(Kv::Platform::StartProgram("updater", {"a b", "$(c); *"}));
    EXPECT_EQ(ArgumentsSeen(), "a b\n$(c); *\n");
    close(descriptor);
}

TEST_F(LaunchTest, AProgramIsNotSearchedFor) {
    // A shell of this name would be found along PATH, yet the start must fail.
    EXPECT_FALSE(Kv::Platform::StartProgram("sh"));
}

TEST_F(LaunchTest, AnAddressGoesToTheDesktopsOpenerUnlessItLooksLikeAnOption) {
    WriteProgram("bin/xdg-open");
    // The test's own folder comes first, so its script is found before a real opener.
    setenv("PATH", (GameDir().string() + "/bin:" + getenv("PATH")).c_str(), 1);

    EXPECT_FALSE(Kv::Platform::OpenAddress("--manual"));
    ASSERT_TRUE(Kv::Platform::OpenAddress("http://localhost/?a=1&b=`c`"));
    EXPECT_EQ(ArgumentsSeen(), "http://localhost/?a=1&b=`c`\n");
}

}  // namespace
