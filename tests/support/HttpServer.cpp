#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace Kv::Test {

HttpServer::HttpServer(std::vector<std::string> reply)
    : _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
      _spoken(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      _reply(std::move(reply)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(_listener, generic, size) != 0 || listen(_listener, 8) != 0 ||
        getsockname(_listener, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
    shutdown(_listener, SHUT_RDWR);
    _thread.join();
    close(_listener);
    close(_spoken);
}

std::string HttpServer::Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void HttpServer::SetReply(std::vector<std::string> reply) {
    const std::lock_guard lock(_mutex);
    _reply = std::move(reply);
}

void HttpServer::FallSilent() {
    uint64_t spoken = 0;
    if (read(_spoken, &spoken, sizeof spoken) < 0 && errno != EAGAIN) throw std::runtime_error("cannot silence");
    _silent = true;
}

void HttpServer::Speak() {
    _silent = false;
    // Read only when it falls silent again, so that it wakes every request that it holds until then.
    const uint64_t once = 1;
    if (write(_spoken, &once, sizeof once) != sizeof once) throw std::runtime_error("cannot wake the server");
}

std::vector<std::string> HttpServer::Requests() const {
    const std::lock_guard lock(_mutex);
    return _requests;
}

void HttpServer::Serve() {
    for (int connection; (connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        Answer(connection);
        close(connection);
    }
}

void HttpServer::Answer(int connection) {
    std::string request;
    char byte;
    while (!request.ends_with("\r\n\r\n") && recv(connection, &byte, 1, 0) == 1) request += byte;
    // Bytes sent together with the empty line belong to the request too, so that a stray one shows. Waiting for
    // later ones would delay every reply.
    char rest[256];
    for (ssize_t count; (count = recv(connection, rest, sizeof rest, MSG_DONTWAIT)) > 0;) request.append(rest, count);

    std::unique_lock lock(_mutex);
    _requests.push_back(request);
    const std::vector<std::string> reply = _reply;
    lock.unlock();

    if (_silent) {
        // Until the client hangs up, the server is destroyed, or it speaks.
        pollfd ends[] = {{connection, POLLRDHUP, 0}, {_listener, 0, 0}, {_spoken, POLLIN, 0}};
        poll(ends, std::size(ends), -1);
        if (!(ends[2].revents & POLLIN)) return;
    }
    for (const std::string& piece : reply) {
        if (&piece != &reply.front()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
    }
}

}  // namespace Kv::Test
