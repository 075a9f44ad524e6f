/*
 * Looks up IPv4 addresses and runs a TCP connection on a non-blocking socket. Connect, Send and
 * Receive start or retry their system calls and leave the waiting to WaitFor, which measures
 * against the one deadline set in the constructor, so time spent in one call is gone for the next.
 * The lookups are plain blocking functions outside that deadline.
 */
#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace Kv::Platform {
namespace {

int OpenSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

sockaddr_in SocketAddress(Ipv4Address address, uint16_t port) {
    sockaddr_in result{};
    // The address is in network byte order already, so only the port is converted.
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address;
    result.sin_port = htons(port);
    return result;
}

// Reads errno, so it must directly follow the call that failed.
bool ShouldRetry() {
    return errno == EINTR || errno == EAGAIN;
}

}  // namespace

bool SocketsAvailable() {
    const int descriptor = OpenSocket();
    if (descriptor < 0) return false;

    close(descriptor);
    return true;
}

std::optional<Ipv4Address> ParseDottedAddress(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return address.s_addr;
}

bool HasHostName(Ipv4Address address) {
    const sockaddr_in peer = SocketAddress(address, 0);
    char name[NI_MAXHOST];
    // NI_NAMEREQD makes the lookup fail when there is no name, instead of giving the address back
    // as text.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof peer, name, sizeof name, nullptr, 0,
                       NI_NAMEREQD) == 0;
}

std::optional<Ipv4Address> ResolveHost(const std::string& name) {
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0) return std::nullopt;

    const Ipv4Address address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

TcpClient::TcpClient(uint32_t deadlineMs)
    : _descriptor(OpenSocket()), _deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs)) {}

TcpClient::~TcpClient() {
    if (_descriptor >= 0) close(_descriptor);
}

bool TcpClient::Connect(Ipv4Address address, uint16_t port) {
    const sockaddr_in peer = SocketAddress(address, port);
    if (connect(_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
    // A non-blocking connect goes on in the background. The socket turns writable when it ends, in
    // success or failure, and SO_ERROR tells which.
    if (errno != EINPROGRESS || !WaitFor(POLLOUT)) return false;

    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool TcpClient::Send(std::string_view bytes) {
    while (!bytes.empty() && WaitFor(POLLOUT)) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error, where SIGPIPE would
        // end the process.
        const ssize_t sent = send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && !ShouldRetry()) break;
        if (sent > 0) bytes.remove_prefix(sent);
    }
    return bytes.empty();
}

std::string TcpClient::Receive(size_t limit) {
    std::string bytes(limit, '\0');
    size_t filled = 0;
    while (filled < limit && WaitFor(POLLIN)) {
        const ssize_t received = recv(_descriptor, bytes.data() + filled, limit - filled, 0);
        if (received == 0 || (received < 0 && !ShouldRetry())) break;
        if (received > 0) filled += received;
    }
    bytes.resize(filled);
    return bytes;
}

bool TcpClient::WaitFor(short events) const {
    using namespace std::chrono;
    pollfd request{.fd = _descriptor, .events = events, .revents = 0};
    while (true) {
        // Rounded up, so that the last 0.4 ms become a wait of 1 ms and not a busy loop of zero
        // waits.
        const int64_t msLeft = ceil<milliseconds>(_deadline - steady_clock::now()).count();
        if (msLeft <= 0) return false;

        const int ready = poll(&request, 1, static_cast<int>(std::min<int64_t>(msLeft, INT_MAX)));
        // Also true for an error or a hang-up, which the caller's next socket call then reports.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace Kv::Platform
