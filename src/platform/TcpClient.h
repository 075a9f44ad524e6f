#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kv::Platform {

/// An IPv4 address, in network byte order.
using Ipv4Address = uint32_t;

/// Whether this process can make IPv4 sockets at all.
bool SocketsAvailable();
/// Reads an address in dotted form, without asking anybody.
std::optional<Ipv4Address> ParseDottedAddress(const std::string& text);
/// Whether a reverse lookup finds a name for the address.
bool HasHostName(Ipv4Address address);
/// The first address of a host.
std::optional<Ipv4Address> ResolveHost(const std::string& name);

/// One outgoing TCP connection, all of whose operations together must end by one deadline.
class TcpClient {
public:
    /// The deadline counts from now, in real time.
    explicit TcpClient(uint32_t deadlineMs);
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;
    ~TcpClient();

    bool Connect(Ipv4Address address, uint16_t port);
    /// False unless every byte was sent.
    bool Send(std::string_view bytes);
    /// What arrives, up to `limit` bytes, until the peer closes, an error occurs or the deadline passes.
    std::string Receive(size_t limit);

private:
    bool WaitFor(short events) const;

    int _descriptor;
    std::chrono::steady_clock::time_point _deadline;
};

}  // namespace Kv::Platform
