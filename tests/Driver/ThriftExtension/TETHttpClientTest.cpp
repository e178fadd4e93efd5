#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/Base64.h"
#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TETSSLSocketFactory.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;
using TestServer::ServerOptions;
namespace hs2 = TestServer::Testing::hs2;

void UseBasic(TESettings& settings, const std::string& user, const std::string& password) {
    settings.m_httpAuthType = HTTP_BASIC;
    settings.m_httpBasicCredentials = user + ":" + password;
    Base64EncodeInPlace(settings.m_httpBasicCredentials);
}

class HttpServerTest : public ::testing::Test {
protected:
    void Start(bool tls, const std::string& cookieName = ServerOptions().cookieName) {
        ServerOptions options;
        options.transport = ServerOptions::Transport::Http;
        options.cookieName = cookieName;
        options.auth = ServerOptions::Auth::Plain;
        options.users = {{"alice", "s3cret"}};
        if (tls) {
            options.tlsCert = TestCertificates::Get().File("server.pem");
            options.tlsKey = TestCertificates::Get().File("server.key");
        }
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
        settings.m_httpPath = "cliservice";
        settings.m_trustedCertsPath = TestCertificates::Get().File("ca.pem");
    }
    std::shared_ptr<TETHttpClient> Client(bool tls) {
        std::shared_ptr<apache::thrift::transport::TSocket> socket;
        if (tls) {
            factory = std::make_unique<TETSSLSocketFactory>(&settings, nullptr);
            socket = factory->newSocket("localhost", static_cast<uint16_t>(server->Hs2Port()), nullptr);
        } else {
            socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
        }
        socket->setRecvTimeout(10000);
        return std::make_shared<TETHttpClient>(socket, tls ? "localhost" : "127.0.0.1",
                                               std::to_string(server->Hs2Port()), &settings, &requests,
                                               nullptr);
    }

    TESettings settings;
    uint16_t requests = 0;
    std::unique_ptr<TETSSLSocketFactory> factory;
    std::unique_ptr<TestServer::TestServer> server;
};

TEST_F(HttpServerTest, BasicLoginOverHttpAndHttps) {
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "HTTPS" : "HTTP");
        Start(tls);
        UseBasic(settings, "alice", "s3cret");
        requests = 0;
        auto client = Client(tls);
        EXPECT_EQ(QueryIds(client, "SELECT id FROM bench WHERE id <= 5000").size(), 5000u);
        EXPECT_EQ(requests, 3);
        server.reset();
    }
}

TEST_F(HttpServerTest, RefusedCredentialsAreTheAuthenticationError) {
    Start(false);
    UseBasic(settings, "alice", "wrong");
    try {
        QueryIds(Client(false), "SELECT 1");
        ADD_FAILURE() << "the request was served";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("TEAuthErrorWithDetails"));
        EXPECT_STREQ(error.GetSQLState().GetText(), "28000");
        ASSERT_EQ(error.GetMessageParams().size(), 1u);
        EXPECT_EQ(error.GetMessageParams()[0]
                      .GetAsEncodedString(Support::ENC_UTF8)
                      .rfind("Bad Status: HTTP/1.1 401 ", 0),
                  0u);
    }
}

// The client keeps only a "JSESSIONID" cookie: a server naming its session cookie so is spared the
// credentials after the first request, while under another name every request must log in again.
TEST_F(HttpServerTest, SessionCookieStandsInForCredentialsOnlyUnderTheNameTheClientKeeps) {
    const struct {
        const char* cookieName;
        bool kept;
    } cases[] = {{"JSESSIONID", true}, {"hive.server2.auth", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cookieName);
        Start(false, c.cookieName);
        UseBasic(settings, "alice", "s3cret");
        auto buffered = std::make_shared<apache::thrift::transport::TBufferedTransport>(Client(false));
        buffered->open();
        hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(buffered));
        hs2::TOpenSessionResp opened;
        client.OpenSession(opened, hs2::TOpenSessionReq());
        ASSERT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        EXPECT_EQ(settings.GetSessionCookie("127.0.0.1", std::to_string(server->Hs2Port())).empty(), !c.kept);

        // Credentials that no longer log in: only the cookie can carry the next request.
        UseBasic(settings, "alice", "wrong");
        hs2::TGetInfoReq info;
        info.sessionHandle = opened.sessionHandle;
        info.infoType = hs2::TGetInfoType::CLI_DBMS_VER;
        hs2::TGetInfoResp answer;
        if (c.kept) {
            client.GetInfo(answer, info);
            EXPECT_EQ(answer.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        } else {
            EXPECT_THROW(client.GetInfo(answer, info), Support::ErrorException);
        }
        server.reset();
    }
}

// A client over a scripted peer, for what a real server does not send on demand.
struct ScriptedHttp {
    explicit ScriptedHttp(const std::string& answer, const std::string& port = "10001",
                          TEKrbTokenFactory* tokens = nullptr)
        : peer(std::make_shared<ScriptedPeer>(answer, 700)), port(port), tokens(tokens) {
        settings.m_httpPath = "/cliservice";
        Recreate();
    }
    // A new client, for settings changed after the first was made.
    void Recreate() {
        client = std::make_unique<TETHttpClient>(peer, "hive.test", port, &settings, &requests, tokens);
    }
    std::string Request(const std::string& body = "ping") {
        client->write(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()));
        client->flush();
        return peer->Written();
    }
    std::string Body() {
        std::string body;
        uint8_t buffer[1000];
        while (const uint32_t got = client->read(buffer, sizeof buffer)) {
            body.append(reinterpret_cast<const char*>(buffer), got);
            if (body.size() > 300000) {
                break;
            }
        }
        return body;
    }
    TESettings settings;
    uint16_t requests = 0;
    std::shared_ptr<ScriptedPeer> peer;
    std::string port;
    TEKrbTokenFactory* tokens;
    std::unique_ptr<TETHttpClient> client;
};

TEST(TETHttpClient, ReadsInterimAndChunkedResponses) {
    ScriptedHttp http(
        "HTTP/1.1 100 Continue\r\n\r\n"
        "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: Chunked\r\n\r\n"
        "5;name=value\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: x\r\n\r\n");
    http.Request();
    EXPECT_EQ(http.Body(), "hello world");
    EXPECT_EQ(http.peer->Unread(), 0u);

    // A body longer than the receive buffer arrives whole, in pieces.
    const std::string large(200000, 'b');
    ScriptedHttp plain("HTTP/1.1 200 OK\r\ncontent-length: 200000\r\n\r\n" + large);
    plain.Request();
    std::string body(large.size(), '\0');
    plain.client->readAll(reinterpret_cast<uint8_t*>(body.data()), static_cast<uint32_t>(body.size()));
    EXPECT_EQ(body, large);
}

TEST(TETHttpClient, SendsTheRequestHeadersInOrder) {
    class OneToken : public TEKrbTokenFactory {
    public:
        std::vector<unsigned char> GetToken() override { return {'t', 'o', 'k'}; }
        bool CheckServiceToken(const std::vector<unsigned char>&) override { return false; }
    } tokens;
    ScriptedHttp http("", "10001", &tokens);
    http.settings.m_httpAuthType = HTTP_NEGOTIATE;
    http.settings.m_httpUserAgent = "tester";
    http.settings.m_httpHeaders = {{"X-B", "2"}, {"X-A", "1"}, {"Host", "evil"}};
    http.Recreate();
    EXPECT_EQ(http.Request("ping"),
              "POST /cliservice HTTP/1.1\r\nHost: hive.test:10001\r\nContent-Type: application/x-thrift\r\n"
              "Content-Length: 4\r\nAccept: application/x-thrift\r\nUser-Agent: Thrift/0.9.0 "
              "(C++/THttpClient);tester\r\n"
              "Cache-Control: no-cache\r\nAuthorization: Negotiate dG9r\r\nX-A: 1\r\nX-B: 2\r\n\r\nping");
    EXPECT_EQ(http.requests, 1);
}

TEST(TETHttpClient, RefusesToSendWhatWouldBreakTheRequest) {
    const std::map<std::string, std::string> unsafe[] = {
        {{"X-A", "1\r\nX-Injected: 2"}},
        {{"X A", "1"}},
        {{"", "1"}},
        {{"X-A", std::string("a\0b", 3)}},
    };
    for (const auto& headers : unsafe) {
        ScriptedHttp http("");
        http.settings.m_httpHeaders = headers;
        EXPECT_THROW(http.Request(), TTransportException);
        EXPECT_EQ(http.peer->Written(), "");
    }
    ScriptedHttp brokenPort("", "10001\r\nX-Injected: 1");
    EXPECT_THROW(brokenPort.Request(), TTransportException);
    EXPECT_EQ(brokenPort.peer->Written(), "");
    ScriptedHttp negotiate("");
    negotiate.settings.m_httpAuthType = HTTP_NEGOTIATE;
    try {
        negotiate.Request();
        ADD_FAILURE() << "sent without a token";
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetMessageKeyOrText(), Support::orvex_wstring("TEKrbTokenFactoryNotInitialized"));
    }
    EXPECT_EQ(negotiate.peer->Written(), "");

    TESettings settings;
    settings.m_httpPath = "cli service/\r\nX: 1";
    auto peer = std::make_shared<ScriptedPeer>("");
    TETHttpClient client(peer, "hive.test", "", &settings, nullptr, nullptr);
    client.flush();
    EXPECT_EQ(peer->Written().substr(0, peer->Written().find("\r\n")),
              "POST /cli%20service/%0D%0AX:%201 HTTP/1.1");
}

TEST(TETHttpClient, SessionCookieGoesBackToTheServerThatSetItOnly) {
    const std::string reply =
        "HTTP/1.1 200 OK\r\nSet-Cookie: JSESSIONID=abc123; Path=/; HttpOnly\r\nContent-Length: 2\r\n\r\nok";
    ScriptedHttp http(reply);
    http.Request();
    EXPECT_EQ(http.Body(), "ok");
    EXPECT_EQ(http.settings.GetSessionCookie("hive.test", "10001"), "abc123");
    http.peer->Append("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    EXPECT_NE(http.Request().rfind("Cookie: JSESSIONID=abc123\r\n"), std::string::npos);

    // A later client of the same connection sends it too; one for another server does not.
    auto peer = std::make_shared<ScriptedPeer>("");
    TETHttpClient same(peer, "hive.test", "10001", &http.settings, nullptr, nullptr);
    same.flush();
    EXPECT_NE(peer->Written().find("Cookie: JSESSIONID=abc123\r\n"), std::string::npos);
    auto otherPeer = std::make_shared<ScriptedPeer>("");
    TETHttpClient other(otherPeer, "hive.test", "10002", &http.settings, nullptr, nullptr);
    other.flush();
    EXPECT_EQ(otherPeer->Written().find("Cookie:"), std::string::npos);

    const struct {
        const char* header;
        const char* cookie;
    } cookies[] = {
        {"set-cookie: JSESSIONID=xyz", "xyz"},
        {"Set-Cookie: JSESSIONID=", ""},
        {"Set-Cookie: JSESSIONID=;a", "kept"},
        {"Set-Cookie: OTHER=1", "kept"},
    };
    for (const auto& c : cookies) {
        SCOPED_TRACE(c.header);
        ScriptedHttp one("HTTP/1.1 200 OK\r\n" + std::string(c.header) + "\r\nContent-Length: 0\r\n\r\n");
        one.settings.SetSessionCookie("hive.test", "10001", "kept");
        one.Request();
        one.Body();
        EXPECT_EQ(one.settings.GetSessionCookie("hive.test", "10001"), c.cookie);
    }
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

TEST(TETHttpClient, BadResponsesAreTransportErrors) {
    const struct {
        const char* name;
        std::string answer;
        const char* error;
    } cases[] = {
        {"ServerError", "HTTP/1.1 500 Internal Server Error\r\n\r\n",
         "Bad Status: HTTP/1.1 500 Internal Server Error"},
        {"NoReasonPhrase", "HTTP/1.1 200\r\n\r\n", "Bad Status: HTTP/1.1 200"},
        {"Closed", "HTTP/1.1 200 OK\r\nContent-", "Could not refill buffer"},
        {"LongHeaderLine", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'x') + "\r\n\r\n",
         "header line longer"},
        {"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", "Bad Content-Length"},
        {"HugeLength", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", "Bad Content-Length"},
        {"HugeChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFF\r\n", "chunk longer"},
        {"EndlessHeader", "HTTP/1.1 200 OK\r\n" + Repeated("X: y\r\n", 1001) + "Content-Length: 0\r\n\r\n",
         "more than 1000 header lines"},
        {"EndlessTrailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n" + Repeated("T: y\r\n", 1001) +
             "\r\n",
         "more than 1000 header lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttp http(c.answer);
        http.Request();
        try {
            http.Body();
            ADD_FAILURE() << "the response was taken";
        } catch (const TTransportException& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    ScriptedHttp forbidden("HTTP/1.1 403 Forbidden\r\n\r\n");
    forbidden.Request();
    EXPECT_THROW(forbidden.Body(), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
