/*
 * Runs WebUpdater against small servers on the loopback address and checks the exact bytes it
 * sends, the response it extracts and the reasons it gives for failing. Constructing a WebUpdater
 * starts the request, and its fields are read only once IsRunning turns false. The server
 * addresses, the deadline and the product data are set through static calls, so they have to be in
 * place before the object is made. They also stay set for later requests until they are set again.
 */
#include "shell/WebUpdater.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/Fixture.h"
#include "support/HttpServer.h"

namespace Kv::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

/// A loopback listener that accepts nobody, with its queue already full: a further connect is never answered.
class FullListener {
public:
    FullListener() {
        // The port is left at zero, which lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(bind(_listener, generic, size), 0);
        // With a backlog of 0, Linux still queues one connection, and _filler takes that place
        // below.
        EXPECT_EQ(listen(_listener, 0), 0);
        // Writes the chosen port into the address. It has to come before the connect, which uses
        // the same structure, and before _port is read from it.
        EXPECT_EQ(getsockname(_listener, generic, &size), 0);
        EXPECT_EQ(connect(_filler, generic, size), 0);
        _port = ntohs(address.sin_port);
    }
    // A copy would close the same two descriptors a second time.
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;
    ~FullListener() {
        close(_filler);
        close(_listener);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    // Both sockets are opened by their initialisers, so they exist before the constructor's body
    // binds and connects them.
    int _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int _filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int _port = 0;
};

class WebUpdaterTest : public Fixture {
protected:
    WebUpdaterTest() {
        OpenLog(false);
        // The server member is already running here, because members are initialised before the
        // constructor's body.
        WebUpdater::SetUpdateServer(server.Address());
    }

    // Returns a request that has finished, so a test can read its fields without racing it. If the
    // wait runs out, the test is marked as failed but the request is still returned.
    static std::unique_ptr<WebUpdater> Request(int mode = WebUpdaterMode::UpdateCheck, const std::u16string& first = {},
                                               const std::u16string& second = {}) {
        auto request = std::make_unique<WebUpdater>(nullptr, mode, first, second);
        EXPECT_TRUE(WaitUntil([&] { return !request->IsRunning(); }));
        return request;
    }
    // The whole request as the server must receive it, down to the blank line at its end. The Host
    // line includes the port.
    static std::string Get(const std::string& target, const HttpServer& from) {
        return "GET " + target + " HTTP/1.1\r\nHost: " + from.Address() + "\r\nConnection: close\r\n\r\n";
    }

    HttpServer server{{HttpServer::Ok("ZRQ*ok")}};
};

TEST_F(WebUpdaterTest, SendsEachKindOfRequestWithValuesThatCannotBreakIt) {
    const HttpServer tracking;
    WebUpdater::SetTrackingServer(tracking.Address());
    Debug::SetProductVersion(u"1.0.2");
    // Unencoded, the line break would end the request line and make "X: 1" a header of its own.
    Debug::SetProductNameShort(u"Gems & Co\r\nX: 1");
    // The character U+01E9 does not fit in one byte. Only its low byte is sent, as %E9.
    Debug::SetProductDistributor(u"Caf\u01E9");
    const std::string product = "game=Gems%20%26%20Co%0D%0AX%3A%201&dist=Caf%E9";

    Request();
    // The first value arrives encoded and its percent sign is not encoded again, while the second
    // is encoded on the way out.
    Request(WebUpdaterMode::Mail, u"a%40b.c", u"d e\r\n");
    // The long value shows that the request is not cut to a fixed length.
    Request(WebUpdaterMode::Tracking, u"cmd=startgame&n=" + std::u16string(3000, u'7'));
    EXPECT_FALSE(Request(2)->connected);

    // Exactly two requests: the tracking went to its own server, and the unknown mode 2 sent
    // nothing.
    EXPECT_THAT(server.Requests(), ElementsAre(Get("/zrq?ver=1.0.2&" + product, server),
                                               Get("/zrq?from=a%40b.c&to=d%20e%0D%0A&" + product, server)));
    EXPECT_THAT(tracking.Requests(),
                ElementsAre(Get("/gametrack/Track?cmd=startgame&n=" + std::string(3000, '7'), tracking)));
    EXPECT_THAT(ReadLog(), HasSubstr("Mail successfully sent from: a%40b.c to: d e"));
    EXPECT_THAT(ReadLog(), HasSubstr("Unknown request mode 2"));
}

TEST_F(WebUpdaterTest, TheResponseIsWhatFollowsTheTag) {
    const struct {
        // The pieces of one reply. The first case splits the tag between two of them, and it must
        // still be found.
        std::vector<std::string> reply;
        // The tag is "ZRQ" and one more character, "*" or "-", and may stand in a header. A later
        // "ZRQ*ok" or "ZRQ*err" empties the response. Only 1024 bytes count: after 1018 spaces and
        // 4 characters of tag, just "ab" is left of "abcdef".
        std::u16string response;
    } cases[] = {
        {{"HTTP/1.1 200 OK\r\n\r\nZ", "RQ*ne", "ws*\xE9\r\n"}, u"news*\u00E9\r\n"},
        {{"X-Tag: ZRQ-a\r\n\r\nZRQ*b"}, u"a\r\n\r\nZRQ*b"},
        {{"ZRQ*news ZRQ*ok"}, u""},
        {{"ZRQ*news ZRQ*err"}, u""},
        {{"ZRQ"}, u""},
        {{"HTTP/1.1 404 Not Found\r\n\r\n"}, u""},
        {{std::string(1018, ' ') + "ZRQ*abcdef"}, u"ab"},
        {{}, u""},
    };
    for (const auto& [reply, response] : cases) {
        server.SetReply(reply);
        const auto request = Request();
        // A 404, an incomplete tag or no reply at all still counts as connected and leaves no
        // error text. Only the response is empty.
        EXPECT_TRUE(request->connected);
        EXPECT_EQ(request->errorText, u"");
        EXPECT_EQ(request->GetUpdaterResponse(), response);
    }
}

TEST_F(WebUpdaterTest, AServerThatIsNotReachedGivesTheReason) {
    const std::string port = std::to_string(server.Port());
    // The third address uses the port of a temporary server that is gone before the loop starts,
    // so nobody listens there. The fourth adds 65536 to a live port: cut to 16 bits, it would be
    // the server's own port again.
    const struct {
        std::string address;
        std::u16string reason;
        std::string logged;
    } cases[] = {
        {"", u"DNS failure.", "NOT CONNECTED TO INTERNET - DNS failure"},
        // A dotted address that has no name is given up before any connection.
        {"127.0.0.2:" + port, u"Host lookup failure.", "NOT CONNECTED TO INTERNET - Host Lookup failure"},
        {"127.0.0.1:" + std::to_string(HttpServer().Port()), u"Socket connect failure.",
         "NOT CONNECTED TO INTERNET - socket connect fail. Connect() return -1"},
        {"localhost:" + std::to_string(server.Port() + 65536), u"Socket connect failure.", "Connect() return -1"},
    };
    for (const auto& [address, reason, logged] : cases) {
        OpenLog(true);
        Debug::ForceDebugOn();
        WebUpdater::SetUpdateServer(address);
        const auto request = Request();
        EXPECT_FALSE(request->connected);
        EXPECT_EQ(request->errorText, reason) << address;
        EXPECT_EQ(request->GetUpdaterResponse(), u"");
        EXPECT_THAT(ReadLog(), HasSubstr(logged)) << address;
    }
    // Proves that the oversized port was not wrapped round to this server.
    EXPECT_THAT(server.Requests(), IsEmpty());

    // The reasons are details, which only an object made with the debug-var flag writes.
    OpenLog(false);
    // Marks the end of the log so far, so that only text written by the next request is searched.
    const size_t logged = ReadLog().size();
    Debug::ForceDebugOn();
    WebUpdater::SetUpdateServer("");
    // The reason is still kept in the object when it is not logged.
    EXPECT_EQ(Request()->errorText, u"DNS failure.");
    EXPECT_THAT(ReadLog().substr(logged), Not(HasSubstr("NOT CONNECTED")));
}

TEST_F(WebUpdaterTest, ASilentServerHoldsARequestOnlyUntilTheDeadline) {
    server.FallSilent();
    WebUpdater::SetDeadline(500);
    // A busy machine may let the deadline pass before the request has connected. That try shows nothing, so another
    // is made.
    std::unique_ptr<WebUpdater> request;
    // Each try replaces the request before it, and the loop stops at the first one that connected.
    ASSERT_TRUE(WaitUntil([&] { return (request = Request())->connected; }));
    EXPECT_EQ(request->GetUpdaterResponse(), u"");

    // A server that never takes the connection: the deadline ends the connect.
    const FullListener full;
    WebUpdater::SetUpdateServer(full.Address());
    const auto start = std::chrono::steady_clock::now();
    const auto unanswered = Request();
    EXPECT_FALSE(unanswered->connected);
    EXPECT_EQ(unanswered->errorText, u"Socket connect failure.");
    // A refused connection gives the same error text, so only the time spent shows that the
    // deadline ended it. The bound lies a little below the 500 ms set above to leave room for
    // timing.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));

    // Deleted while it runs, it is still made, and is waited for.
    const HttpServer answering{{HttpServer::Ok("ZRQ*ok")}};
    WebUpdater::SetUpdateServer(answering.Address());
    // Long enough that the deadline cannot be what ends the next request.
    WebUpdater::SetDeadline(60'000);
    { const WebUpdater deleted(nullptr, WebUpdaterMode::UpdateCheck, {}, {}); }
    // The object is already destroyed here, so its destructor must have waited until the request
    // was delivered.
    EXPECT_THAT(answering.Requests(), SizeIs(1));
}

}  // namespace
}  // namespace Kv::Test
