/*
 * Runs the curl transport against a development server started afresh for each test, checking what
 * comes back on success and how a failure is told: `ok` false with a reason, not an exception. Get
 * builds a request with tight limits and Fetch performs it trusting the server's own certificate;
 * a test then looks at the response or at what the server collected. The tests first assert a
 * non-empty origin, so a server that did not start is not mistaken for a transport failure.
 */
#include "platform/net/CurlTransport.h"

#include <gtest/gtest.h>

#include <string>

#include "DevServer.h"
#include "engine/net/UrlQuery.h"

namespace engine {
namespace {

HttpRequest Get(const std::string& url) {
    HttpRequest request = HttpRequest::Get(url);
    request.limits.connectTimeout = std::chrono::milliseconds(2000);
    // The "slow" case needs this to run out before the server answers, so raising it makes that
    // case longer and could let the answer through.
    request.limits.totalTimeout = std::chrono::milliseconds(1500);
    // 64 * 1024 is the 65536 that the "endless" case looks for in its error text; the two change
    // together.
    request.limits.maxResponseBytes = 64 * 1024;
    return request;
}

HttpResponse Fetch(const DevServer& server, const HttpRequest& request) {
    // A default stop_token has no stop state behind it, so nothing can cancel this call and only
    // the request's limits end it.
    CurlTransport transport({.trustedCaFile = server.certificate()});
    return transport.Perform(request, std::stop_token{});
}

TEST(CurlTransportTest, FetchesTheListWithTheQueryAsSent) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    const HttpResponse response = Fetch(
        server, Get(UrlQuery::Append(server.listUrl(), {{"pkg", "com.checkpoint.game"}, {"plt", "1"}})));
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_NE(response.body.find("Rooftop Runner"), std::string::npos);
    // The list on disk says "{server}/trailer.mp4"; finding the origin here shows that the server
    // put its address in.
    EXPECT_NE(response.body.find(server.origin() + "/trailer.mp4"), std::string::npos);
}

TEST(CurlTransportTest, PostsABodyWithHeaders) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    HttpRequest request = Get(server.origin() + "/collect");
    request.method = HttpRequest::Method::Post;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = R"([{"name":"FinishGame"}])";
    const HttpResponse response = Fetch(server, request);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 204);
    EXPECT_EQ(server.Collected(), std::vector<std::string>{request.body});
}

TEST(CurlTransportTest, RefusesACertificateItWasNotToldToTrust) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    // With no CA file the server's home-made certificate has no known issuer. The handshake fails
    // before any HTTP is exchanged, hence status 0 and no body.
    CurlTransport transport;
    const HttpResponse response = transport.Perform(Get(server.listUrl()), std::stop_token{});
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST(CurlTransportTest, RefusesTheRightCertificateUnderAnotherName) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    // The certificate names 127.0.0.1 and localhost; any other name for the same address must fail.
    std::string url = server.listUrl();
    url.replace(url.find("127.0.0.1"), 9, "127.0.0.2");
    const HttpResponse response = Fetch(server, Get(url));
    EXPECT_FALSE(response.ok);
}

struct FaultCase {
    const char* fault;
    const char* error;  // part of the reason given; empty when the fetch itself succeeds
};

// googletest finds this by argument-dependent lookup and shows the fault's name in place of the
// struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.fault;
}

class CurlTransportFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CurlTransportFaultTest, FailsWithAReason) {
    DevServer server(GetParam().fault);
    ASSERT_FALSE(server.origin().empty());
    const HttpResponse response = Fetch(server, Get(server.listUrl()));
    EXPECT_FALSE(response.ok);
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find(GetParam().error), std::string::npos) << response.error;
}

INSTANTIATE_TEST_SUITE_P(Faults, CurlTransportFaultTest,
                         ::testing::Values(FaultCase{"500", "server answered 500"},
                                           FaultCase{"slow", "timed out"},
                                           FaultCase{"endless", "answer larger than 65536 bytes"},
                                           FaultCase{"redirect-http", "http"}),
                         [](const auto& info) {
                             // Parameter names may hold just letters, digits and underscores:
                             // "redirect-http" becomes "redirect_http", and "500" gets a readable
                             // name.
                             std::string name = info.param.fault;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name == "500" ? std::string("ServerError") : name;
                         });

TEST(CurlTransportTest, StopsFollowingRedirectsAfterTheLimit) {
    DevServer server("redirect-http");
    ASSERT_FALSE(server.origin().empty());
    HttpRequest request = Get(server.listUrl());
    // With no redirect allowed the first one is already too many, and the status kept is the
    // redirect's own 302.
    request.limits.maxRedirects = 0;
    const HttpResponse response = Fetch(server, request);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 302);
}

}  // namespace
}  // namespace engine
