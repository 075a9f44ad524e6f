/*
 * Passes each message to the sink if one is set, and otherwise prints it as "title: text" on
 * standard error.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace Kv::Platform {
namespace {

MessageSink messageSink;

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text) {
    if (messageSink) {
        messageSink(title, text);
    } else {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
}

void SetMessageSink(MessageSink sink) {
    messageSink = std::move(sink);
}

}  // namespace Kv::Platform
