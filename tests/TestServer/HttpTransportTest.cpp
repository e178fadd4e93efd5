#include <charconv>

#include <thrift/transport/THttpClient.h>

#include <gssapi/gssapi.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "Kerberos/TestKdc.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

namespace transport = apache::thrift::transport;

// Thrift's HTTP client with an Authorization header of our choosing, and the cookie the server set
// sent back on each later request.
class HttpClient : public transport::THttpClient {
public:
    HttpClient(std::shared_ptr<transport::TTransport> socket, std::string authorization)
        : THttpClient(std::move(socket), "localhost", "/cliservice"),
          authorization(std::move(authorization)) {}

    void flush() override {
        uint8_t* body = nullptr;
        uint32_t length = 0;
        writeBuffer_.getBuffer(&body, &length);
        std::string head =
            "POST " + path_ + " HTTP/1.1\r\nHost: " + host_ +
            "\r\nContent-Type: application/x-thrift\r\nContent-Length: " + std::to_string(length) + "\r\n";
        if (!authorization.empty()) {
            head += "Authorization: " + authorization + "\r\n";
        }
        if (!cookie.empty()) {
            head += "Cookie: " + cookie + "\r\n";
        }
        head += "\r\n";
        transport_->write(reinterpret_cast<const uint8_t*>(head.data()), static_cast<uint32_t>(head.size()));
        transport_->write(body, length);
        transport_->flush();
        writeBuffer_.resetBuffer();
        readHeaders_ = true;
    }

    // Sent as it stands when not empty.
    std::string authorization;
    // The name=value of the newest Set-Cookie.
    std::string cookie;
    // The number of replies that set a cookie.
    int cookiesSet = 0;
    // The token of the newest "WWW-Authenticate: Negotiate" reply header.
    std::string negotiate;

protected:
    void parseHeader(char* header) override {
        const std::string line(header);
        const std::string prefix = "Set-Cookie: ";
        if (line.compare(0, prefix.size(), prefix) == 0) {
            cookie = line.substr(prefix.size(), line.find(';') - prefix.size());
            ++cookiesSet;
        }
        const std::string negotiatePrefix = "WWW-Authenticate: Negotiate ";
        if (line.compare(0, negotiatePrefix.size(), negotiatePrefix) == 0) {
            negotiate = line.substr(negotiatePrefix.size());
        }
        THttpClient::parseHeader(header);
    }
};

std::string Base64(const std::string& credentials) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (size_t i = 0; i < credentials.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(credentials[i]) << 16;
        if (i + 1 < credentials.size())
            group |= static_cast<uint8_t>(credentials[i + 1]) << 8;
        if (i + 2 < credentials.size())
            group |= static_cast<uint8_t>(credentials[i + 2]);
        encoded += digits[group >> 18 & 63];
        encoded += digits[group >> 12 & 63];
        encoded += i + 1 < credentials.size() ? digits[group >> 6 & 63] : '=';
        encoded += i + 2 < credentials.size() ? digits[group & 63] : '=';
    }
    return encoded;
}

std::string Basic(const std::string& credentials) {
    return "Basic " + Base64(credentials);
}

std::shared_ptr<HttpClient> Connect(int port, const std::string& authorization) {
    auto socket = std::make_shared<transport::TSocket>("127.0.0.1", port);
    socket->setRecvTimeout(20000);
    socket->open();
    return std::make_shared<HttpClient>(socket, authorization);
}

hs2::TOpenSessionResp OpenSession(hs2::TCLIServiceClient& client) {
    hs2::TOpenSessionReq req;
    req.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
    hs2::TOpenSessionResp resp;
    client.OpenSession(resp, req);
    return resp;
}

class HttpTransportTest : public TestServerTest {
protected:
    void SetUp() override {
        ServerOptions options;
        options.transport = ServerOptions::Transport::Http;
        options.auth = ServerOptions::Auth::Plain;
        options.users = {{"alice", "s3cret"}, {"bob", ""}};
        options.maxMessageBytes = 64 * 1024;
        StartServer(options);
    }

    std::string Post(const std::string& path, const std::string& headers, const std::string& body = "x") {
        return "POST " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    // A query and its rows on a connection that logs in with `authorization`.
    void ExpectQueryWorks(const std::string& authorization) {
        auto http = Connect(server->Hs2Port(), authorization);
        hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(http));
        const hs2::TOpenSessionResp opened = OpenSession(client);
        ASSERT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << opened.status.errorMessage;
        hs2::TExecuteStatementReq execute;
        execute.sessionHandle = opened.sessionHandle;
        execute.statement = "SELECT id FROM bench WHERE id <= 3000";
        hs2::TExecuteStatementResp executed;
        client.ExecuteStatement(executed, execute);
        ASSERT_EQ(executed.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS)
            << executed.status.errorMessage;
        size_t rows = 0;
        while (true) {
            hs2::TFetchResultsReq fetch;
            fetch.operationHandle = executed.operationHandle;
            fetch.maxRows = 1000;
            hs2::TFetchResultsResp fetched;
            client.FetchResults(fetched, fetch);
            ASSERT_EQ(fetched.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
            ASSERT_EQ(fetched.results.columns.size(), 1u);
            const size_t added = fetched.results.columns[0].i32Val.values.size() +
                                 fetched.results.columns[0].i64Val.values.size();
            rows += added;
            if (added == 0 || !fetched.hasMoreRows) {
                break;
            }
        }
        EXPECT_EQ(rows, 3000u);
    }
};

TEST_F(HttpTransportTest, KnownUsersQueryAndFetchOverHttp) {
    ExpectQueryWorks(Basic("alice:s3cret"));
    ExpectQueryWorks(Basic("bob:"));
}

TEST_F(HttpTransportTest, TheCookieStandsInForCredentials) {
    auto http = Connect(server->Hs2Port(), Basic("alice:s3cret"));
    hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(http));
    ASSERT_EQ(OpenSession(client).status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    ASSERT_EQ(http->cookiesSet, 1);
    const std::string cookie = http->cookie;
    EXPECT_EQ(cookie.rfind("hive.server2.auth=", 0), 0u) << cookie;

    // The cookie alone lets the next request in, and no new cookie comes back.
    http->authorization.clear();
    EXPECT_EQ(OpenSession(client).status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(http->cookiesSet, 1);

    // An unknown cookie falls back to the credentials, and the connection's cookie is set again.
    http->authorization = Basic("alice:s3cret");
    http->cookie = "hive.server2.auth=0123";
    EXPECT_EQ(OpenSession(client).status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(http->cookiesSet, 2);
    EXPECT_EQ(http->cookie, cookie);

    // An unknown cookie and no credentials: refused.
    http->authorization.clear();
    http->cookie = "hive.server2.auth=0123";
    EXPECT_THROW(OpenSession(client), transport::TTransportException);

    // A client that opens a connection per request sends the cookie there, as some keep it: with its
    // attributes, after stale ones. It is let in without credentials, and given no new cookie, so
    // the header it sends does not grow from request to request.
    for (int request = 0; request < 3; ++request) {
        SCOPED_TRACE(request);
        auto fresh = Connect(server->Hs2Port(), "");
        fresh->cookie =
            "hive.server2.auth=0123; Path=/cliservice; HttpOnly;" + cookie + "; Path=/cliservice; HttpOnly";
        hs2::TCLIServiceClient other(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(fresh));
        EXPECT_EQ(OpenSession(other).status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        EXPECT_EQ(fresh->cookiesSet, 0);
    }
}

TEST_F(HttpTransportTest, RequestsWithoutGoodCredentialsOrPathAreAnswered) {
    const struct {
        const char* name;
        std::string request;
        const char* status;
    } cases[] = {
        {"no credentials", Post("/cliservice", ""), "401"},
        {"wrong password", Post("/cliservice", "Authorization: " + Basic("alice:wrong") + "\r\n"), "401"},
        {"password prefix", Post("/cliservice", "Authorization: " + Basic("alice:s3cre") + "\r\n"), "401"},
        {"unknown user", Post("/cliservice", "Authorization: " + Basic("carol:s3cret") + "\r\n"), "401"},
        {"no colon", Post("/cliservice", "Authorization: " + Basic("alice") + "\r\n"), "401"},
        {"not base64", Post("/cliservice", "Authorization: Basic !!!!\r\n"), "401"},
        {"other scheme", Post("/cliservice", "Authorization: Negotiate YWJj\r\n"), "401"},
        {"other path", Post("/other", "Authorization: " + Basic("alice:s3cret") + "\r\n"), "404"},
        {"path prefix", Post("/cliservicex", "Authorization: " + Basic("alice:s3cret") + "\r\n"), "404"},
        {"GET", "GET /cliservice HTTP/1.1\r\nConnection: close\r\n\r\n", "405"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const RawAnswer answer = RawExchange(server->Hs2Port(), testCase.request);
        EXPECT_EQ(answer.received.rfind(std::string("HTTP/1.1 ") + testCase.status + " ", 0), 0u)
            << answer.received;
        EXPECT_EQ(answer.received.find("WWW-Authenticate: Basic") != std::string::npos,
                  std::string(testCase.status) == "401");
        EXPECT_EQ(answer.received.find("Set-Cookie"), std::string::npos);
    }
    // Refused requests whose framing was sound leave the connection open for the next one.
    const std::string keepAlive = "POST /cliservice HTTP/1.1\r\nContent-Length: 1\r\n\r\nx";
    const RawAnswer answer = RawExchange(server->Hs2Port(), keepAlive + Post("/other", ""));
    EXPECT_EQ(answer.received.rfind("HTTP/1.1 401 ", 0), 0u) << answer.received;
    EXPECT_NE(answer.received.find("HTTP/1.1 404 "), std::string::npos) << answer.received;
}

TEST_F(HttpTransportTest, MalformedRequestsCloseTheConnectionAndTheServerGoesOn) {
    const std::string login = "Authorization: " + Basic("alice:s3cret") + "\r\n";
    const struct {
        const char* name;
        std::string request;
        const char* status;
    } cases[] = {
        {"no version", "POST /cliservice\r\n\r\n", "400"},
        {"extra field", "POST /cliservice HTTP/1.1 x\r\n\r\n", "400"},
        {"other protocol", "POST /cliservice SPDY/3\r\n\r\n", "400"},
        {"binary bytes", std::string(100, '\xFF') + "\n", "400"},
        {"request line too long", "POST /" + std::string(70 * 1024, 'a') + " HTTP/1.1\r\n\r\n", "400"},
        {"header line too long",
         "POST /cliservice HTTP/1.1\r\nX: " + std::string(70 * 1024, 'a') + "\r\n\r\n", "431"},
        {"too many header lines",
         "POST /cliservice HTTP/1.1\r\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 200; ++i)
                     lines += "X: y\r\n";
                 return lines;
             }() +
             "\r\n",
         "431"},
        {"header without colon", "POST /cliservice HTTP/1.1\r\nBroken\r\n\r\n", "400"},
        {"space before colon", "POST /cliservice HTTP/1.1\r\nContent-Length : 1\r\n\r\nx", "400"},
        {"bad length", "POST /cliservice HTTP/1.1\r\n" + login + "Content-Length: -1\r\n\r\n", "400"},
        {"two lengths", "POST /cliservice HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxx",
         "400"},
        {"huge length",
         "POST /cliservice HTTP/1.1\r\n" + login + "Content-Length: 99999999999999999999\r\n\r\n", "400"},
        {"length over the limit",
         "POST /cliservice HTTP/1.1\r\n" + login + "Content-Length: " + std::to_string(64 * 1024 + 1) +
             "\r\n\r\n",
         "413"},
        {"length over the limit on another path", "POST /x HTTP/1.1\r\nContent-Length: 2147483647\r\n\r\n",
         "413"},
        {"huge chunk",
         "POST /cliservice HTTP/1.1\r\n" + login + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n", "413"},
        {"chunks over the limit",
         "POST /cliservice HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n8000\r\n" +
             std::string(0x8000, 'x') + "\r\n8001\r\n",
         "413"},
        {"bad chunk size", "POST /cliservice HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "400"},
        {"chunk longer than its size",
         "POST /cliservice HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n0\r\n\r\n", "400"},
        {"other encoding", "POST /cliservice HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "501"},
        {"length and chunks",
         "POST /cliservice HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"two Authorization headers", "POST /cliservice HTTP/1.1\r\n" + login + login + "\r\n", "400"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const RawAnswer answer = RawExchange(server->Hs2Port(), testCase.request);
        EXPECT_TRUE(answer.closed);
        EXPECT_EQ(answer.received.rfind(std::string("HTTP/1.1 ") + testCase.status + " ", 0), 0u)
            << answer.received.substr(0, 200);
    }
    ExpectQueryWorks(Basic("alice:s3cret"));
}

TEST_F(HttpTransportTest, ChunkedBodiesCarryMessages) {
    // OpenSession, V8, in two chunks with an extension and a trailer.
    const std::string open = Be32(0x80010001) + Be32(11) + "OpenSession" + Be32(1) +
                             std::string("\x0C\x00\x01\x08\x00\x01", 6) + Be32(7) + std::string(2, '\0');
    auto hex = [](size_t n) {
        char buffer[16];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n, 16).ptr);
    };
    const std::string body = hex(10) + ";x=y\r\n" + open.substr(0, 10) + "\r\n" + hex(open.size() - 10) +
                             "\r\n" + open.substr(10) + "\r\n0\r\nTrailer: z\r\n\r\n";
    const RawAnswer answer = RawExchange(
        server->Hs2Port(), "POST /cliservice HTTP/1.1\r\nConnection: close\r\nAuthorization: " +
                               Basic("alice:s3cret") + "\r\nTransfer-Encoding: chunked\r\n\r\n" + body);
    EXPECT_EQ(answer.received.rfind("HTTP/1.1 200 ", 0), 0u) << answer.received.substr(0, 200);
    EXPECT_NE(answer.received.find("Set-Cookie: hive.server2.auth="), std::string::npos);
    EXPECT_NE(answer.received.find("OpenSession"), std::string::npos);
    EXPECT_TRUE(answer.closed);
}

TEST(HttpTransportNoAuthTest, WithoutUsersEveryoneIsServed) {
    ServerOptions options;
    options.transport = ServerOptions::Transport::Http;
    TestServer server(options);
    server.Start();
    auto http = Connect(server.Hs2Port(), "");
    hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(http));
    EXPECT_EQ(OpenSession(client).status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(http->cookiesSet, 0);
}

// HTTP Negotiate against the test KDC: a ticket logs in and the server proves itself with the mutual
// token; a forged token or a Basic login is refused.
class HttpNegotiateTest : public TestServerTest {
protected:
    void SetUp() override {
        try {
            kdc = std::make_unique<Orvex::Test::TestKdc>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "The test KDC could not be started (krb5-kdc missing?): " << error.what();
        }
        kdc->Kinit(Orvex::Test::TestKdc::kClient);
        ServerOptions options;
        options.transport = ServerOptions::Transport::Http;
        options.auth = ServerOptions::Auth::Kerberos;
        options.keytab = kdc->ServiceKeytab();
        options.principal = Orvex::Test::TestKdc::kService;
        StartServer(options);
    }

    std::unique_ptr<Orvex::Test::TestKdc> kdc;
};

TEST_F(HttpNegotiateTest, TicketLogsInAndTheServerProvesItself) {
    OM_uint32 minor = 0;
    std::string target = "orvex@service.orvex.test";
    gss_buffer_desc nameBuffer{target.size(), target.data()};
    gss_name_t name = GSS_C_NO_NAME;
    ASSERT_EQ(gss_import_name(&minor, &nameBuffer, GSS_C_NT_HOSTBASED_SERVICE, &name), GSS_S_COMPLETE);
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
    gss_buffer_desc token{0, nullptr};
    OM_uint32 major =
        gss_init_sec_context(&minor, GSS_C_NO_CREDENTIAL, &context, name, GSS_C_NO_OID, GSS_C_MUTUAL_FLAG, 0,
                             GSS_C_NO_CHANNEL_BINDINGS, GSS_C_NO_BUFFER, nullptr, &token, nullptr, nullptr);
    ASSERT_EQ(major, GSS_S_CONTINUE_NEEDED);
    const std::string ticket(static_cast<const char*>(token.value), token.length);
    gss_release_buffer(&minor, &token);

    auto http = Connect(server->Hs2Port(), "Negotiate " + Base64(ticket));
    hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(http));
    const hs2::TOpenSessionResp opened = OpenSession(client);
    EXPECT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << opened.status.errorMessage;
    ASSERT_FALSE(http->negotiate.empty());
    EXPECT_EQ(http->cookiesSet, 1);

    // The server's token completes the client's context: it holds the service key.
    const std::string& encoded = http->negotiate;
    std::string mutual(encoded.size() / 4 * 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(mutual.data()),
                                        reinterpret_cast<const unsigned char*>(encoded.data()),
                                        static_cast<int>(encoded.size()));
    ASSERT_GT(decoded, 0);
    // The decoder counts the padding as bytes.
    mutual.resize(static_cast<size_t>(decoded) - (encoded.size() - encoded.find_last_not_of('=') - 1));
    gss_buffer_desc reply{mutual.size(), mutual.data()};
    major = gss_init_sec_context(&minor, GSS_C_NO_CREDENTIAL, &context, name, GSS_C_NO_OID, GSS_C_MUTUAL_FLAG,
                                 0, GSS_C_NO_CHANNEL_BINDINGS, &reply, nullptr, &token, nullptr, nullptr);
    EXPECT_EQ(major, GSS_S_COMPLETE);
    gss_release_buffer(&minor, &token);
    gss_delete_sec_context(&minor, &context, GSS_C_NO_BUFFER);
    gss_release_name(&minor, &name);

    // A replayed ticket is refused, and so are forged tokens and Basic logins.
    for (const std::string& authorization :
         {"Negotiate " + Base64(ticket), std::string("Negotiate YIIBnot+a+ticket="), Basic("client:x")}) {
        SCOPED_TRACE(authorization.substr(0, 20));
        const std::string request =
            "POST /cliservice HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n"
            "Authorization: " +
            authorization + "\r\nContent-Length: 1\r\n\r\nx";
        const RawAnswer answer = RawExchange(server->Hs2Port(), request);
        EXPECT_EQ(answer.received.substr(0, 12), "HTTP/1.1 401");
        EXPECT_NE(answer.received.find("WWW-Authenticate: Negotiate\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
