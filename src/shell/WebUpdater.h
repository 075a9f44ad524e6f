#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Api.h"
#include "foundation/Thread.h"

class Korvane;

namespace WebUpdaterMode {
enum : int {
    UpdateCheck = 0,  ///< Asks for news and updates; it takes no parameters.
    Mail = 1,         ///< The parameters are the sender's and the recipient's address, already URL-encoded.
    Tracking = 3,     ///< The first parameter is the whole query.
};
}  // namespace WebUpdaterMode

enum class WebUpdaterOutcome { Pending, Connected, NotConnected };

/// One plain HTTP request, made on a thread of its own. Read the results only once `IsRunning()` is false.
class KORVANE_API WebUpdater : public Thread {
public:
    using Outcome = WebUpdaterOutcome;
    using SharedOutcome = std::shared_ptr<const std::atomic<Outcome>>;

    /// Starts the request at once. `mode` is a `WebUpdaterMode`.
    WebUpdater(Korvane* application, int mode, const std::u16string& param1, const std::u16string& param2);
    /// Waits for the request to end.
    ~WebUpdater() override;

    int OnExecute() override;
    virtual std::u16string GetUpdaterResponse();
    /// How the request ends, for those who do not own it: it may be read at any time, also once the request is gone.
    SharedOutcome GetOutcome() const { return _outcome; }

    /// The servers of later requests, each as "host" or "host:port". Both are empty until the game sets them, and a
    /// request to an empty server fails without any traffic. Mail goes to the update server.
    static void SetUpdateServer(const std::string& server);
    static void SetTrackingServer(const std::string& server);
    /// How long a later request may take to connect, send and receive. 10 seconds unless set.
    static void SetDeadline(uint32_t ms);

    bool connected = false;     ///< The server was reached, whatever it answered.
    std::string responseBytes;  ///< What followed the reply's tag.
    std::u16string errorText;   ///< Why the server was not reached.
    std::u16string response;    ///< `responseBytes`, one unit for each byte.
    int requestMode;
    std::u16string param1;
    std::u16string param2;

private:
    /// Empty for an unknown mode.
    std::u16string RequestLine() const;
    std::optional<uint32_t> FindServer(const std::string& host);
    void Exchange(const std::u16string& requestLine);
    void TakeReply(const std::string& reply);

    std::string _server;
    uint32_t _deadlineMs;
    std::shared_ptr<std::atomic<Outcome>> _outcome = std::make_shared<std::atomic<Outcome>>(Outcome::Pending);
};
