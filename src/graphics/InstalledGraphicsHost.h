#pragma once

#include "graphics/GraphicsHost.h"

namespace Kv {

/// The host that graphics asks: the installed one, or one with the defaults.
GraphicsHost& CurrentGraphicsHost();
/// `host` is not owned; null brings the defaults back, and so does the installed host's destructor.
void InstallGraphicsHost(GraphicsHost* host);

}  // namespace Kv
