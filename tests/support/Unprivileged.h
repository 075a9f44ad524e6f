#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "support/ChildProcess.h"
#include "support/Fixture.h"

namespace Kv::Test {

/// A user without privileges, to run the library where files really cannot be read. Root reads every file, so a test
/// that runs as root hands its folders to this user and runs the library as this user, in a process of its own.
/// Without root it is the test's own user, who cannot read a file without permissions either.
class Unprivileged {
public:
    /// The ways of making a file unreadable to the user.
    enum class Denial {
        NoPermissions,   ///< Mode 000.
        OwnedByAnother,  ///< Mode 0600, and owned by another user; without root, mode 000 instead.
    };
    static constexpr Denial kDenials[] = {Denial::NoPermissions, Denial::OwnedByAnother};

    explicit Unprivileged(const Fixture& fixture);

    /// Gives the user the fixture's folders and what they hold, except what `Deny` gave to another user. `Run` does so
    /// first; a test that compares files before and after does so before it looks at them.
    void HandOver() const;
    /// Leaves the file in place, with its content, where the user cannot read it. Without permissions it is the user's.
    static void Deny(const std::filesystem::path& path, Denial denial);
    /// The file's mode, owner and bytes, whoever may read it.
    static std::string Snapshot(const std::filesystem::path& path);

    /// What `body` gives back, run by the user in a child process, after `HandOver`. What the library logs in the child
    /// goes to the log that this process opened. A child that cannot become the user, or that does not end normally,
    /// fails the test.
    std::string Run(const std::function<std::string()>& body) const;
    /// `body` run by the user in a child process that goes on beside the test, without `HandOver`: what the fixture
    /// holds stays this process's.
    static ChildProcess Start(const std::function<std::string()>& body);
    /// Whether the user is someone other than this process's own: only when the test runs as root.
    static bool IsAnotherUser();

private:
    std::filesystem::path _root;
};

}  // namespace Kv::Test
