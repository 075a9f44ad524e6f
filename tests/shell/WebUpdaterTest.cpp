#include "shell/WebUpdater.h"

#include "support/Fixture.h"
#include "support/HttpServer.h"

namespace Kv::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class WebUpdaterTest : public Fixture {
protected:
    WebUpdaterTest() {
        OpenLog(false);
        WebUpdater::SetUpdateServer(server.Address());
    }

    static std::unique_ptr<WebUpdater> Request(int mode = WebUpdaterMode::UpdateCheck, const std::u16string& first = {},
                                               const std::u16string& second = {}) {
        auto request = std::make_unique<WebUpdater>(nullptr, mode, first, second);
        EXPECT_TRUE(WaitUntil([&] { return !request->IsRunning(); }));
        return request;
    }
    static std::string Get(const std::string& target, const HttpServer& from) {
        return "GET " + target + " HTTP/1.1\r\nHost: " + from.Address() + "\r\nConnection: close\r\n\r\n";
    }

    HttpServer server{{HttpServer::Ok("ZRQ*ok")}};
};

TEST_F(WebUpdaterTest, SendsEachKindOfRequestWithValuesThatCannotBreakIt) {
    const HttpServer tracking;
    WebUpdater::SetTrackingServer(tracking.Address());
    Debug::SetProductVersion(u"1.0.2");
    Debug::SetProductNameShort(u"Gems & Co\r\nX: 1");
    Debug::SetProductDistributor(u"Caf\u01E9");
    const std::string product = "game=Gems%20%26%20Co%0D%0AX%3A%201&dist=Caf%E9";

    Request();
    Request(WebUpdaterMode::Mail, u"a%40b.c", u"d e\r\n");
    Request(WebUpdaterMode::Tracking, u"cmd=startgame&n=" + std::u16string(3000, u'7'));
    EXPECT_FALSE(Request(2)->connected);

    EXPECT_THAT(server.Requests(), ElementsAre(Get("/zrq?ver=1.0.2&" + product, server),
                                               Get("/zrq?from=a%40b.c&to=d%20e%0D%0A&" + product, server)));
    EXPECT_THAT(tracking.Requests(),
                ElementsAre(Get("/gametrack/Track?cmd=startgame&n=" + std::string(3000, '7'), tracking)));
    EXPECT_THAT(ReadLog(), HasSubstr("Mail successfully sent from: a%40b.c to: d e"));
    EXPECT_THAT(ReadLog(), HasSubstr("Unknown request mode 2"));
}

TEST_F(WebUpdaterTest, TheResponseIsWhatFollowsTheTag) {
    const struct {
        std::vector<std::string> reply;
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
        EXPECT_TRUE(request->connected);
        EXPECT_EQ(request->errorText, u"");
        EXPECT_EQ(request->GetUpdaterResponse(), response);
    }
}

TEST_F(WebUpdaterTest, AServerThatIsNotReachedGivesTheReason) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u"DNS failure."},
        {"127.0.0.1:" + std::to_string(HttpServer().Port()), u"Socket connect failure."},
        {"localhost:" + std::to_string(server.Port() + 65536), u"Socket connect failure."},
    };
    for (const auto& [address, reason] : cases) {
        WebUpdater::SetUpdateServer(address);
        const auto request = Request();
        EXPECT_FALSE(request->connected);
        EXPECT_EQ(request->errorText, reason) << address;
    }
}

TEST_F(WebUpdaterTest, ASilentServerHoldsARequestOnlyUntilTheDeadline) {
    server.FallSilent();
    WebUpdater::SetDeadline(500);
    const auto request = Request();
    EXPECT_TRUE(request->connected);
    EXPECT_EQ(request->GetUpdaterResponse(), u"");

    // Deleted while it runs.
    WebUpdater(nullptr, WebUpdaterMode::UpdateCheck, {}, {});
    EXPECT_TRUE(WaitUntil([&] { return server.Requests().size() == 2; }));
}

}  // namespace
}  // namespace Kv::Test
