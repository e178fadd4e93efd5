// HTTP Negotiate with real Kerberos tokens from the test KDC: the client puts each token of its
// token source on the request, and the service accepts it. The token source here asks for mutual
// authentication and checks the service's reply, as the connection's own source must.
#include <gssapi/gssapi.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/ThriftExtension/TEKrbTokenFactory.h"
#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "Kerberos/TestKdc.h"

namespace Orvex::ThriftExtension::Testing {
namespace {

using Orvex::Test::TestKdc;
using Bytes = std::vector<unsigned char>;

Bytes Base64Decode(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Bytes bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) {
            break;
        }
        group = group << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(group >> bits & 0xFF));
        }
    }
    return bytes;
}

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
    bool CheckReply(Bytes reply) {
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

TEST(HttpNegotiate, EachRequestCarriesATokenTheServiceAccepts) {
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
    auto peer = std::make_shared<ScriptedPeer>("");
    TETHttpClient client(peer, "service.orvex.test", "10001", &settings, nullptr, &tokens);
    std::string::size_type from = 0;
    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        peer->Append("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        client.flush();
        const std::string& written = peer->Written();
        const std::string header = "\r\nAuthorization: Negotiate ";
        const size_t start = written.find(header, from);
        ASSERT_NE(start, std::string::npos);
        const size_t end = written.find("\r\n", start + header.size());
        from = end;
        Bytes reply;
        ASSERT_TRUE(
            Accept(Base64Decode(written.substr(start + header.size(), end - start - header.size())), reply));
        EXPECT_TRUE(tokens.CheckReply(reply));
        uint8_t byte;
        EXPECT_EQ(client.read(&byte, 1), 0u);
        client.readEnd();
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension::Testing
