#include "shell/WebUpdater.h"

#include <string_view>

#include "app/Korvane.h"
#include "foundation/Numbers.h"
#include "foundation/Utf.h"
#include "platform/TcpClient.h"
#include "shell/HttpText.h"

namespace {

constexpr int kDetail = 1;
constexpr size_t kMaxReplyBytes = 1024;
constexpr uint16_t kHttpPort = 80;

std::string updateServer;
std::string trackingServer;
uint32_t deadlineMs = 10000;

std::string HostOf(const std::string& server) {
    return server.substr(0, server.find(':'));
}

/// A port that is out of range gives 0, to which nothing connects.
uint16_t PortOf(const std::string& server) {
    const size_t colon = server.find(':');
    if (colon == std::string::npos) return kHttpPort;

    const int port = Kv::ParseInt(server.substr(colon + 1));
    return port > 0 && port <= UINT16_MAX ? static_cast<uint16_t>(port) : 0;
}

}  // namespace

WebUpdater::WebUpdater(Korvane* application, int mode, const std::u16string& param1, const std::u16string& param2)
    : Thread(application),
      requestMode(mode),
      param1(param1),
      param2(param2),
      _server(mode == WebUpdaterMode::Tracking ? trackingServer : updateServer),
      _deadlineMs(deadlineMs) {
    Start();
}

WebUpdater::~WebUpdater() {
    StopAndJoin();
}

void WebUpdater::SetUpdateServer(const std::string& server) {
    updateServer = server;
}

void WebUpdater::SetTrackingServer(const std::string& server) {
    trackingServer = server;
}

void WebUpdater::SetDeadline(uint32_t ms) {
    deadlineMs = ms;
}

std::u16string WebUpdater::GetUpdaterResponse() {
    return response;
}

int WebUpdater::OnExecute() {
    const std::u16string requestLine = RequestLine();
    if (requestLine.empty()) {
        DebugVar2(-1, u"Unknown request mode %d; nothing was sent.", requestMode);
    } else {
        Exchange(requestLine);
    }
    *_outcome = connected ? Outcome::Connected : Outcome::NotConnected;
    return 1;
}

std::u16string WebUpdater::RequestLine() const {
    const std::u16string game = Kv::EncodeQueryValue(GetProductNameShort());
    const std::u16string distributor = Kv::EncodeQueryValue(GetProductDistributor());

    switch (requestMode) {
        case WebUpdaterMode::UpdateCheck:
            return Kv::Format(u"GET %s?ver=%s&game=%s&dist=%s HTTP/1.1\r\n", u"/zrq",
                              Kv::EncodeQueryValue(GetProductVersion()), game, distributor);
        case WebUpdaterMode::Mail:
            return Kv::Format(u"GET %s?from=%s&to=%s&game=%s&dist=%s HTTP/1.1\r\n", u"/zrq",
                              Kv::EncodeComposedQuery(param1), Kv::EncodeComposedQuery(param2), game, distributor);
        case WebUpdaterMode::Tracking:
            return Kv::Format(u"GET %s?%s HTTP/1.1\r\n", u"/gametrack/Track", Kv::EncodeComposedQuery(param1));
        default: return {};
    }
}

void WebUpdater::Exchange(const std::u16string& requestLine) {
    DebugTrace(kDetail, u"Initializing Winsock library.");
    if (!Kv::Platform::SocketsAvailable()) {
        errorText = u"Can't init socket.";
        return DebugTrace(kDetail, u"NOT CONNECTED TO INTERNET - Can't Initialize Socket");
    }

    DebugTrace(kDetail, u"Create socket.");
    Kv::Platform::TcpClient client(_deadlineMs);
    const std::optional<uint32_t> address = FindServer(HostOf(_server));
    if (!address) return;

    const std::u16string request =
        requestLine + Kv::Format(u"Host: %s\r\n", Kv::FromLatin1(_server)) + u"Connection: close\r\n\r\n";
    DebugTrace(kDetail, u"Request: %s", request);
    DebugTrace(kDetail, u"Connect to updater server.");
    if (!client.Connect(*address, PortOf(_server))) {
        errorText = u"Socket connect failure.";
        return DebugTrace(kDetail, u"NOT CONNECTED TO INTERNET - socket connect fail. Connect() return %d", -1);
    }

    // A server may answer before it has taken the whole request.
    client.Send(Kv::ToLatin1(request));
    const std::string reply = client.Receive(kMaxReplyBytes);
    connected = true;
    TakeReply(reply.substr(0, reply.find('\0')));
}

std::optional<uint32_t> WebUpdater::FindServer(const std::string& host) {
    DebugTrace(kDetail, u"Get DNS of host.");
    if (const auto dotted = Kv::Platform::ParseDottedAddress(host)) {
        if (Kv::Platform::HasHostName(*dotted)) return dotted;

        errorText = u"Host lookup failure.";
        DebugTrace(kDetail, u"NOT CONNECTED TO INTERNET - Host Lookup failure");
        return std::nullopt;
    }
    if (const auto resolved = Kv::Platform::ResolveHost(host)) return resolved;

    errorText = u"DNS failure.";
    DebugTrace(kDetail, u"NOT CONNECTED TO INTERNET - DNS failure");
    return std::nullopt;
}

void WebUpdater::TakeReply(const std::string& reply) {
    constexpr std::string_view kTag = "ZRQ";

    if (reply.find("ZRQ*ok") != std::string::npos) {
        if (requestMode == WebUpdaterMode::Mail)
            DebugVar2(0, u"Mail successfully sent from: %s to: %s", param1, param2);
        return;
    }
    const size_t tag = reply.find(kTag);
    if (tag == std::string::npos || reply.find("ZRQ*err") != std::string::npos) return;

    // One separator, whatever it is, follows the tag.
    responseBytes = reply.substr(std::min(tag + kTag.size() + 1, reply.size()));
    response = Kv::FromLatin1(responseBytes);
    DebugTrace(kDetail, u"WEB UPDATER GOT RESPONSE 2 %s", response);
}
