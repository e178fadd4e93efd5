// HTTP Negotiate with real Kerberos tokens from the test KDC: the client puts each token of its
// token source on the request, the service accepts it, and the client accepts a response only once
// the service proved its identity with its answer token.
#include <gssapi/gssapi.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/ThriftExtension/Base64.h"
#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Kerberos/TestKdc.h"
#include "Support/ErrorException.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using Orvex::Test::TestKdc;
using Bytes = std::vector<unsigned char>;

gss_name_t ServiceName() {
    const std::string text = "orvex@service.orvex.test";
    gss_buffer_desc buffer{text.size(), const_cast<char*>(text.data())};
    gss_name_t name = GSS_C_NO_NAME;
    OM_uint32 minor = 0;
    gss_import_name(&minor, &buffer, GSS_C_NT_HOSTBASED_SERVICE, &name);
    return name;
}

// The client's side: one new context per request, mutual authentication asked for.
class KerberosTokens : public TEKrbTokenFactory {
public:
    ~KerberosTokens() override {
        OM_uint32 minor = 0;
        gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
    }
    Bytes GetToken() override {
        OM_uint32 minor = 0;
        gss_delete_sec_context(&minor, &m_context, GSS_C_NO_BUFFER);
        gss_name_t target = ServiceName();
        gss_buffer_desc output{0, nullptr};
        const OM_uint32 major = gss_init_sec_context(
            &minor, GSS_C_NO_CREDENTIAL, &m_context, target, GSS_C_NO_OID, GSS_C_MUTUAL_FLAG, 0,
            GSS_C_NO_CHANNEL_BINDINGS, GSS_C_NO_BUFFER, nullptr, &output, nullptr, nullptr);
        gss_release_name(&minor, &target);
        if (GSS_ERROR(major)) {
            throw std::runtime_error("no Kerberos token");
        }
        Bytes token(static_cast<unsigned char*>(output.value),
                    static_cast<unsigned char*>(output.value) + output.length);
        gss_release_buffer(&minor, &output);
        return token;
    }
    // Completes the context with the service's reply; true when the service proved itself.
    bool CheckServiceToken(const Bytes& serviceToken) override {
        Bytes reply = serviceToken;
        OM_uint32 minor = 0;
        gss_name_t target = ServiceName();
        gss_buffer_desc input{reply.size(), reply.data()};
        gss_buffer_desc output{0, nullptr};
        OM_uint32 flags = 0;
        const OM_uint32 major = gss_init_sec_context(
            &minor, GSS_C_NO_CREDENTIAL, &m_context, target, GSS_C_NO_OID, GSS_C_MUTUAL_FLAG, 0,
            GSS_C_NO_CHANNEL_BINDINGS, &input, nullptr, &output, &flags, nullptr);
        gss_release_name(&minor, &target);
        gss_release_buffer(&minor, &output);
        return major == GSS_S_COMPLETE && (flags & GSS_C_MUTUAL_FLAG) != 0;
    }

private:
    gss_ctx_id_t m_context = GSS_C_NO_CONTEXT;
};

// The service's side: accepts one token from its keytab and returns the reply for the client.
bool Accept(Bytes token, Bytes& reply) {
    OM_uint32 minor = 0;
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
    gss_buffer_desc input{token.size(), token.data()};
    gss_buffer_desc output{0, nullptr};
    const OM_uint32 major =
        gss_accept_sec_context(&minor, &context, GSS_C_NO_CREDENTIAL, &input, GSS_C_NO_CHANNEL_BINDINGS,
                               nullptr, nullptr, &output, nullptr, nullptr, nullptr);
    reply.assign(static_cast<unsigned char*>(output.value),
                 static_cast<unsigned char*>(output.value) + output.length);
    gss_release_buffer(&minor, &output);
    gss_delete_sec_context(&minor, &context, GSS_C_NO_BUFFER);
    return major == GSS_S_COMPLETE;
}

TEST(HttpNegotiate, EachRequestCarriesATokenAndTheServiceMustProveItself) {
    std::unique_ptr<TestKdc> kdc;
    try {
        kdc = std::make_unique<TestKdc>();
    } catch (const std::exception& error) {
        GTEST_SKIP() << "The test KDC could not be started (krb5-kdc missing?): " << error.what();
    }
    kdc->Kinit(TestKdc::kClient);
    KerberosTokens tokens;
    TESettings settings;
    settings.m_httpAuthType = HTTP_NEGOTIATE;
    settings.m_httpPath = "/cliservice";
    // The answer the service gives to each request: its reply token, none, or one that proves nothing.
    enum class Answer { Reply, None, Forged };
    const struct {
        const char* name;
        std::vector<Answer> answers;
        bool proven;  // whether the last request's answer is accepted
    } cases[] = {
        {"service proves itself on every response", {Answer::Reply, Answer::Reply}, true},
        // A session cookie may stand for the login once the service proved itself on the connection.
        {"cookie after a proof", {Answer::Reply, Answer::None}, true},
        {"never proven", {Answer::None}, false},
        {"forged answer", {Answer::Forged}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto peer = std::make_shared<ScriptedPeer>("");
        TETHttpClient client(peer, "service.orvex.test", "10001", &settings, nullptr, &tokens);
        std::string::size_type from = 0;
        for (size_t request = 0; request < c.answers.size(); ++request) {
            SCOPED_TRACE(request);
            client.flush();
            const std::string& written = peer->Written();
            const std::string header = "\r\nAuthorization: Negotiate ";
            const size_t start = written.find(header, from);
            ASSERT_NE(start, std::string::npos);
            const size_t end = written.find("\r\n", start + header.size());
            from = end;
            Bytes token;
            ASSERT_TRUE(
                Base64Decode(written.substr(start + header.size(), end - start - header.size()), token));
            Bytes reply;
            ASSERT_TRUE(Accept(token, reply));
            if (c.answers[request] == Answer::Forged) {
                reply.assign(reply.size(), 0x42);
            }
            std::string encoded;
            Base64Encode(reply.data(), reply.size(), encoded);
            peer->Append(std::string("HTTP/1.1 200 OK\r\n") +
                         (c.answers[request] == Answer::None
                              ? ""
                              : "WWW-Authenticate: Negotiate " + encoded + "\r\n") +
                         "Content-Length: 0\r\n\r\n");
            uint8_t byte;
            if (request + 1 < c.answers.size() || c.proven) {
                EXPECT_EQ(client.read(&byte, 1), 0u);
                client.readEnd();
            } else {
                EXPECT_THROW(client.read(&byte, 1), Support::ErrorException);
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
