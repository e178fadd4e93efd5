// Kerberos logins to the test server against the test KDC: a Cyrus SASL client with a real ticket
// logs in with GSSAPI and queries over frames; tickets for another service, forged tokens and
// clients asking to act as someone else are refused.
#include <gssapi/gssapi.h>
#include <sasl/sasl.h>

#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Kerberos/TestKdc.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

using apache::thrift::transport::TSocket;
using Orvex::Test::TestKdc;

void Send(TSocket& socket, const std::string& bytes) {
    socket.write(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    socket.flush();
}

// The client side: Cyrus SASL with the ticket in the test KDC's credential cache, for `service`,
// acting as `authzid` when one is given. Returns the server's last status and payload.
std::pair<uint8_t, std::string> GssapiLogin(TSocket& socket, const char* service,
                                            const std::string& authzid) {
    sasl_callback_t callbacks[] = {{SASL_CB_USER, nullptr, nullptr}, {SASL_CB_LIST_END, nullptr, nullptr}};
    using UserCallback = int (*)(void*, int, const char**, unsigned*);
    const UserCallback user = [](void* context, int, const char** result, unsigned* length) {
        *result = static_cast<const std::string*>(context)->c_str();
        if (length != nullptr) {
            *length = static_cast<unsigned>(std::strlen(*result));
        }
        return SASL_OK;
    };
    // The callback list takes every kind of callback through one untyped pointer.
    callbacks[0].proc = reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(user));
    callbacks[0].context = const_cast<std::string*>(&authzid);
    sasl_conn_t* connection = nullptr;
    if (sasl_client_new(service, "service.orvex.test", nullptr, nullptr,
                        authzid.empty() ? nullptr : callbacks, 0, &connection) != SASL_OK) {
        throw std::runtime_error("sasl_client_new failed");
    }
    // Credentials of the test's own: the plug-in leaks the ones it acquires when a login is refused.
    gss_cred_id_t credentials = GSS_C_NO_CREDENTIAL;
    OM_uint32 minor = 0;
    if (gss_acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, GSS_C_NO_OID_SET, GSS_C_INITIATE,
                         &credentials, nullptr, nullptr) != GSS_S_COMPLETE) {
        sasl_dispose(&connection);
        throw std::runtime_error("no client ticket");
    }
    sasl_setprop(connection, SASL_GSS_CREDS, credentials);
    const char* out = nullptr;
    unsigned outLength = 0;
    const char* mechanism = nullptr;
    int result = sasl_client_start(connection, "GSSAPI", nullptr, &out, &outLength, &mechanism);
    if (result != SASL_CONTINUE && result != SASL_OK) {
        const std::string detail = sasl_errdetail(connection);
        sasl_dispose(&connection);
        gss_release_cred(&minor, &credentials);
        throw std::runtime_error("sasl_client_start: " + detail);
    }
    Send(socket, SaslMessage(1, "GSSAPI") + SaslMessage(2, std::string(out, outLength)));
    auto answer = ReadSaslMessage(socket);
    while (answer.first == 2) {
        result = sasl_client_step(connection, answer.second.data(),
                                  static_cast<unsigned>(answer.second.size()), nullptr, &out, &outLength);
        if (result != SASL_CONTINUE && result != SASL_OK) {
            break;
        }
        Send(socket, SaslMessage(2, std::string(out != nullptr ? out : "", outLength)));
        answer = ReadSaslMessage(socket);
    }
    sasl_dispose(&connection);
    gss_release_cred(&minor, &credentials);
    return answer;
}

class SaslGssapiTest : public TestServerTest {
protected:
    void SetUp() override {
        try {
            kdc = std::make_unique<TestKdc>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "The test KDC could not be started (krb5-kdc missing?): " << error.what();
        }
        kdc->AddPrincipal("other/service.orvex.test");
        kdc->Kinit(TestKdc::kClient);
        ASSERT_EQ(sasl_client_init(nullptr), SASL_OK);
        ServerOptions options;
        options.auth = ServerOptions::Auth::Kerberos;
        options.keytab = kdc->ServiceKeytab();
        options.principal = TestKdc::kService;
        StartServer(options);
    }

    std::shared_ptr<TSocket> Open() {
        auto socket = std::make_shared<TSocket>("127.0.0.1", server->Hs2Port());
        socket->setRecvTimeout(20000);
        socket->open();
        return socket;
    }

    std::unique_ptr<TestKdc> kdc;
};

TEST_F(SaslGssapiTest, TicketHolderQueriesOverFrames) {
    for (const std::string authzid : {"", "client"}) {
        SCOPED_TRACE(authzid);
        auto socket = Open();
        const auto answer = GssapiLogin(*socket, "orvex", authzid);
        ASSERT_EQ(answer.first, 5) << answer.second;
        Hs2Session session(server->Hs2Port(), hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8, nullptr,
                           socket, true);
        EXPECT_EQ(session.Rows(session.Run("SELECT 40 + 2")),
                  (std::vector<std::vector<std::string>>{{"42"}}));
    }
}

TEST_F(SaslGssapiTest, RefusedLoginsGetAStatusAndAClosedConnection) {
    // A ticket for another service's key, and a client acting as another user, reach the server.
    for (const auto& [service, authzid] : {std::pair<const char*, std::string>{"other", ""},
                                           std::pair<const char*, std::string>{"orvex", "mallory"}}) {
        SCOPED_TRACE(std::string(service) + " " + authzid);
        auto socket = Open();
        const auto answer = GssapiLogin(*socket, service, authzid);
        EXPECT_EQ(answer.first, 3) << answer.second;
    }
    const struct {
        const char* name;
        std::string bytes;
        uint8_t status;
    } cases[] = {
        {"forged token", SaslMessage(1, "GSSAPI") + SaslMessage(2, "\x60\x05not a token"), 3},
        {"empty token", SaslMessage(1, "GSSAPI") + SaslMessage(2, ""), 3},
        {"PLAIN login", SaslMessage(1, "PLAIN") + SaslMessage(2, std::string("\0client\0x", 9)), 3},
        {"oversized token", SaslMessage(1, "GSSAPI") + std::string("\x02", 1) + Be32(64 * 1024 + 1), 4},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ExpectSaslRefusal(server->Hs2Port(), testCase.bytes, testCase.status);
    }
}

TEST_F(SaslGssapiTest, UnusableKerberosSettingsAreRefused) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--auth", "kerberos", "--keytab", "k"},
             {"--auth", "kerberos", "--principal", "orvex/host"},
         }) {
        EXPECT_THROW(ServerOptions::Parse(arguments), std::invalid_argument);
    }
    for (const auto& [keytab, principal] :
         {std::pair<std::string, std::string>{kdc->ServiceKeytab(), "nobody/host"},
          {kdc->ServiceKeytab(), "noslash"},
          {kdc->Directory() + "/missing.keytab", TestKdc::kService}}) {
        SCOPED_TRACE(keytab + " " + principal);
        ServerOptions options;
        options.auth = ServerOptions::Auth::Kerberos;
        options.keytab = keytab;
        options.principal = principal;
        TestServer refused(options);
        EXPECT_THROW(refused.Start(), std::exception);
    }
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
