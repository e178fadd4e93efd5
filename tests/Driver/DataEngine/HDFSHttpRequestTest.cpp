#include "Driver/DataEngine/HDFSHttpRequest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

#include "Driver/DataEngine/WebHdfsTestSupport.h"

namespace Orvex::SparkODBC::Testing {
namespace {

using TestServer::WebHdfsServer;

class HDFSHttpRequestTest : public WebHdfsEndpoint {};

TEST_F(HDFSHttpRequestTest, RedirectSucceedsAndLeavesLocationWithoutLineEnd) {
    for (WebHdfsServer::Fault fault : {WebHdfsServer::Fault::None, WebHdfsServer::Fault::LowerCaseHeaders}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server.SetFault(fault);
        HDFSHttpRequest request(BaseUrl(), 5);
        request.SetPath("/webhdfs/v1/d/f?op=CREATE");
        request.Put("", "");
        EXPECT_EQ(request.GetResponseCode(), 307);
        EXPECT_EQ(request.GetLocation(), "http://" + BaseUrl() + "/webhdfs/v1/d/f?op=CREATE&datanode=true");
    }
}

TEST_F(HDFSHttpRequestTest, SendsHeaderLinesEvenWhenEmptyAndAZeroLengthUpload) {
    HDFSHttpRequest request(BaseUrl(), 5);
    request.SetPath("/webhdfs/v1/f?op=CREATE&datanode=true");
    request.Put("", "");
    const auto sent = server.Requests().at(0);
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.headers.at("content-length"), "0");
    EXPECT_EQ(sent.headers.at("content-type"), "");
    EXPECT_EQ(sent.headers.at("accept"), "");
    EXPECT_TRUE(store.Exists("/f"));
}

TEST_F(HDFSHttpRequestTest, PutAndPostCarryTheBodyAndEmptyItOnSuccess) {
    store.Create("/f", "u", "600");
    const std::string big(300000, 'x');
    HDFSHttpRequest request(BaseUrl(), 5);
    request.SetPath("/webhdfs/v1/f?op=APPEND&user.name=u&datanode=true");
    request.SetBody("ab");
    request.Post("", "");
    EXPECT_EQ(request.GetBody(), "");
    request.SetPath("/webhdfs/v1/g?op=CREATE&datanode=true");
    request.SetBody(big);
    request.Put("", "");
    EXPECT_EQ(store.Status("/f")->content, "ab");
    EXPECT_EQ(store.Status("/g")->content, big);
}

TEST_F(HDFSHttpRequestTest, GetCollectsTheReplyAndSendsTheBodyAsQueryText) {
    store.Create("/d/a", "u", "600");
    HDFSHttpRequest request(BaseUrl(), 5);
    request.SetPath("/webhdfs/v1/d");
    request.SetBody("op=LISTSTATUS");
    std::string reply = "old";
    request.Get(reply);
    EXPECT_EQ(server.Requests().at(0).target, "/webhdfs/v1/d?op=LISTSTATUS");
    EXPECT_NE(reply.find("\"pathSuffix\":\"a\""), std::string::npos) << reply;
}

TEST_F(HDFSHttpRequestTest, FailuresBecomeOneDriverError) {
    HDFSHttpRequest request(BaseUrl(), 5);
    request.SetPath("/elsewhere?op=DELETE");
    EXPECT_EQ(ErrorOf([&] { request.Delete(); }), "QuarnWebHFDSErr(404)");
    EXPECT_EQ(request.GetResponseCode(), 404);
    // The object stays usable after an error.
    request.SetPath("/webhdfs/v1/f?op=GETFILESTATUS");
    store.Create("/f", "u", "600");
    std::string reply;
    request.Get(reply);
    EXPECT_EQ(request.GetResponseCode(), 200);
    request.SetPath("/webhdfs/v1/f?op=NONE");
    EXPECT_EQ(ErrorOf([&] { request.Get(reply); }), "QuarnWebHFDSErr(400)");
    EXPECT_EQ(ErrorOf([&] { request.PerformRequest(7, "", "", true); }), "QuarnUnknownHttpRequestType(7)");
}

TEST_F(HDFSHttpRequestTest, NotFoundSucceedsOnlyWhenTheCallerAllowsIt) {
    HDFSHttpRequest request(BaseUrl(), 5);
    request.SetPath("/webhdfs/v1/missing?op=GETFILESTATUS");
    request.PerformRequest(HDFSHttpRequest::HTTP_GET, "", "", false);
    EXPECT_EQ(request.GetResponseCode(), 404);
}

TEST(HDFSHttpRequest, SpeaksNoProtocolButHttpAndHttps) {
    for (const char* base : {"file:///etc/passwd", "ftp://127.0.0.1:1", "dict://127.0.0.1:1"}) {
        SCOPED_TRACE(base);
        HDFSHttpRequest request(base, 5);
        request.SetPath("");
        std::string reply;
        EXPECT_EQ(ErrorOf([&] { request.Get(reply); }).rfind("QuarnWebHFDSErr(", 0), 0u);
        EXPECT_EQ(reply, "");
    }
}

TEST(HDFSHttpRequest, ConnectionRefusedIsATransportError) {
    // A port that was free a moment ago: bind, read it, close.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    HDFSHttpRequest request("127.0.0.1:" + std::to_string(ntohs(address.sin_port)), 5);
    request.SetPath("/webhdfs/v1/f?op=GETFILESTATUS");
    std::string reply;
    EXPECT_EQ(ErrorOf([&] { request.Get(reply); }), "QuarnWebHFDSErr(Couldn't connect to server)");
}

TEST_F(HDFSHttpRequestTest, ASilentServerTimesOut) {
    server.SetFault(WebHdfsServer::Fault::Stall);
    HDFSHttpRequest request(BaseUrl(), 1);
    request.SetPath("/webhdfs/v1/f?op=GETFILESTATUS");
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { request.Get(reply); }), "QuarnWebHFDSErr(Timeout was reached)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
