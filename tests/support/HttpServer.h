#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kv::Test {

/// A server on a free loopback port that records each request and gives them all the same reply.
class HttpServer {
public:
    /// The reply is sent in these pieces, with a pause between them.
    explicit HttpServer(std::vector<std::string> reply = {});
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    /// A whole "200 OK" reply.
    static std::string Ok(const std::string& body);

    void SetReply(std::vector<std::string> reply);
    /// From now on it neither answers nor closes, until `Speak`.
    void FallSilent();
    /// Answers again, also the requests that it has held.
    void Speak();

    /// "localhost:port"
    std::string Address() const { return "localhost:" + std::to_string(_port); }
    int Port() const { return _port; }
    /// The requests so far, each up to its empty line and with anything sent along with it.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void Answer(int connection);

    int _listener;
    int _port = 0;
    std::atomic<bool> _silent = false;
    const int _spoken;
    mutable std::mutex _mutex;
    std::vector<std::string> _reply;
    std::vector<std::string> _requests;
    std::thread _thread;
};

}  // namespace Kv::Test
