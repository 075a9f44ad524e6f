#pragma once

#include <string>

namespace Kv::Platform {

/// Takes `name` among the processes of this user, for as long as this process lives, however it ends. False only
/// when the name is taken already: a system that cannot keep the lock does not stop the game.
bool ClaimInstanceName(const std::string& name);

}  // namespace Kv::Platform
