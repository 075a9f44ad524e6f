#pragma once

#include <functional>
#include <string>

namespace Kv::Platform {

using MessageSink = std::function<void(const std::string& title, const std::string& text)>;

/// Tells the player of an error, on standard error unless a sink is set. Never blocks. The texts are UTF-8.
void ShowMessageBox(const std::string& title, const std::string& text);

/// Sends later messages to `sink`; an empty one sends them to standard error again.
void SetMessageSink(MessageSink sink);

}  // namespace Kv::Platform
