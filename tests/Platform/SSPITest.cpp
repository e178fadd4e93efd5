#include "Platform/SSPI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kerberos/TestKdc.h"

namespace Orvex::Platform {
namespace {

using Orvex::Test::TestKdc;
using Bytes = std::vector<unsigned char>;

const std::u16string kServiceTarget = u"orvex/service.orvex.test@ORVEX.TEST";

// One call's output token, copied out and released at once.
struct Step {
    SECURITY_STATUS status = SEC_E_OK;
    Bytes token;
    uint32_t attributes = 0;
};

class Output {
public:
    Output() : m_description{SECBUFFER_VERSION, 1, &m_buffer} {}
    ~Output() { FreeContextBuffer(m_buffer.pvBuffer); }
    SecBufferDesc* Description() { return &m_description; }
    Bytes Take() const {
        const auto* data = static_cast<const unsigned char*>(m_buffer.pvBuffer);
        return data == nullptr ? Bytes() : Bytes(data, data + m_buffer.cbBuffer);
    }

private:
    SecBuffer m_buffer{0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc m_description;
};

class Input {
public:
    explicit Input(Bytes& token)
        : m_buffer{static_cast<uint32_t>(token.size()), SECBUFFER_TOKEN, token.data()},
          m_description{SECBUFFER_VERSION, 1, &m_buffer} {}
    SecBufferDesc* Description() { return &m_description; }

private:
    SecBuffer m_buffer;
    SecBufferDesc m_description;
};

// The handles of one side, released whatever the test's outcome.
struct Side {
    CredHandle credential{};
    CtxtHandle context{};
    bool started = false;

    ~Side() {
        DeleteSecurityContext(&context);
        FreeCredentialsHandle(&credential);
    }
};

Step Initiate(Side& client, Bytes token, uint32_t requirements,
              const std::u16string& target = kServiceTarget) {
    Step step;
    Output output;
    if (!client.started) {
        step.status =
            InitializeSecurityContextW(&client.credential, nullptr, target.c_str(), requirements, nullptr,
                                       &client.context, output.Description(), &step.attributes, nullptr);
        client.started = step.status >= 0;
    } else {
        Input input(token);
        step.status = InitializeSecurityContextW(&client.credential, &client.context, target.c_str(),
                                                 requirements, input.Description(), &client.context,
                                                 output.Description(), &step.attributes, nullptr);
    }
    step.token = output.Take();
    return step;
}

Step Accept(Side& server, Bytes token) {
    Step step;
    Output output;
    Input input(token);
    constexpr uint32_t requirements = ASC_REQ_DELEGATE | ASC_REQ_MUTUAL_AUTH | ASC_REQ_ALLOCATE_MEMORY;
    step.status = AcceptSecurityContext(&server.credential, server.started ? &server.context : nullptr,
                                        input.Description(), requirements, &server.context,
                                        output.Description(), &step.attributes, nullptr);
    server.started = server.started || step.status >= 0;
    step.token = output.Take();
    return step;
}

std::u16string StatusText(SECURITY_STATUS status) {
    std::u16string text;
    return FormatSecurityStatus(status, text) ? text : u"(no text)";
}

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

class SSPIKerberos : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            m_kdc = std::make_unique<TestKdc>();
        } catch (const std::exception& error) {
            FAIL() << "The test KDC could not be started: " << error.what();
        }
    }

    void AcquireBoth(Side& client, Side& server) {
        ASSERT_EQ(
            AcquireCredentialsHandleA(nullptr, "Kerberos", SECPKG_CRED_OUTBOUND, &client.credential, nullptr),
            SEC_E_OK)
            << Narrow(StatusText(SEC_E_NO_CREDENTIALS));
        ASSERT_EQ(
            AcquireCredentialsHandleA(nullptr, "Kerberos", SECPKG_CRED_INBOUND, &server.credential, nullptr),
            SEC_E_OK);
    }

    std::unique_ptr<TestKdc> m_kdc;
};

TEST_F(SSPIKerberos, ExchangeHonoursTheRequestedFlags) {
    struct Case {
        const char* name;
        uint32_t requirements;
        bool mutual;
        bool delegate;
    };
    constexpr Case kCases[] = {
        {"Neither", ISC_REQ_ALLOCATE_MEMORY, false, false},
        {"Mutual", ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_MUTUAL_AUTH, true, false},
        {"MutualAndDelegation", ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_MUTUAL_AUTH | ISC_REQ_DELEGATE, true, true},
    };
    m_kdc->Kinit(TestKdc::kClient);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Side client;
        Side server;
        AcquireBoth(client, server);

        Step first = Initiate(client, {}, c.requirements);
        ASSERT_EQ(first.status, c.mutual ? SEC_I_CONTINUE_NEEDED : SEC_E_OK)
            << Narrow(StatusText(first.status));
        ASSERT_FALSE(first.token.empty());
        if (!c.mutual) {
            EXPECT_EQ(first.attributes & ISC_RET_MUTUAL_AUTH, 0u);
        }

        Step accepted = Accept(server, first.token);
        ASSERT_EQ(accepted.status, SEC_E_OK) << Narrow(StatusText(accepted.status));
        EXPECT_EQ((accepted.attributes & ASC_RET_MUTUAL_AUTH) != 0, c.mutual);
        EXPECT_EQ((accepted.attributes & ASC_RET_DELEGATE) != 0, c.delegate);
        // The service proves itself only when asked to.
        EXPECT_EQ(accepted.token.empty(), !c.mutual);

        if (c.mutual) {
            Step last = Initiate(client, accepted.token, c.requirements);
            ASSERT_EQ(last.status, SEC_E_OK) << Narrow(StatusText(last.status));
            EXPECT_TRUE(last.token.empty());
            EXPECT_NE(last.attributes & ISC_RET_MUTUAL_AUTH, 0u);
        }

        SecPkgContext_NamesW names{};
        ASSERT_EQ(QueryContextAttributesW(&server.context, SECPKG_ATTR_NAMES, &names), SEC_E_OK);
        EXPECT_EQ(std::u16string(names.sUserName), u"ORVEX.TEST\\client");
        FreeContextBuffer(names.sUserName);
    }
}

TEST_F(SSPIKerberos, OutboundCredentialsNameTheCachedPrincipal) {
    m_kdc->Kinit(TestKdc::kClient);
    Side client;
    ASSERT_EQ(
        AcquireCredentialsHandleA(nullptr, "Kerberos", SECPKG_CRED_OUTBOUND, &client.credential, nullptr),
        SEC_E_OK);
    SecPkgCredentials_NamesW names{};
    ASSERT_EQ(QueryCredentialsAttributesW(&client.credential, SECPKG_CRED_ATTR_NAMES, &names), SEC_E_OK);
    EXPECT_EQ(std::u16string(names.sUserName), u"ORVEX.TEST\\client");
    FreeContextBuffer(names.sUserName);
}

TEST_F(SSPIKerberos, NoTicketMeansNoOutboundCredentials) {
    CredHandle credential{};
    SECURITY_STATUS status =
        AcquireCredentialsHandleA(nullptr, "Kerberos", SECPKG_CRED_OUTBOUND, &credential, nullptr);
    EXPECT_EQ(status, SEC_E_NO_CREDENTIALS);
    std::u16string text;
    ASSERT_TRUE(FormatSecurityStatus(status, text));
    // The mechanism's own reason follows the status text, so a user sees which cache was empty.
    EXPECT_NE(text.find(u"No Kerberos credentials are available ("), std::u16string::npos) << Narrow(text);
    EXPECT_EQ(FreeCredentialsHandle(&credential), SEC_E_INVALID_HANDLE);
}

TEST_F(SSPIKerberos, FailuresOfTheExchangeAreReported) {
    m_kdc->AddPrincipal("orvex/elsewhere.orvex.test");
    m_kdc->Kinit(TestKdc::kClient);
    constexpr uint32_t mutual = ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_MUTUAL_AUTH;

    {
        SCOPED_TRACE("target unknown to the KDC");
        Side client;
        Side server;
        AcquireBoth(client, server);
        Step first = Initiate(client, {}, mutual, u"orvex/nowhere.orvex.test@ORVEX.TEST");
        EXPECT_EQ(first.status, SEC_E_TARGET_UNKNOWN) << Narrow(StatusText(first.status));
        EXPECT_TRUE(first.token.empty());
        EXPECT_FALSE(client.started);
    }
    {
        SCOPED_TRACE("ticket for a service whose key the acceptor lacks");
        Side client;
        Side server;
        AcquireBoth(client, server);
        Step first = Initiate(client, {}, mutual, u"orvex/elsewhere.orvex.test@ORVEX.TEST");
        ASSERT_EQ(first.status, SEC_I_CONTINUE_NEEDED) << Narrow(StatusText(first.status));
        Step accepted = Accept(server, first.token);
        EXPECT_EQ(accepted.status, SEC_E_WRONG_PRINCIPAL) << Narrow(StatusText(accepted.status));
        EXPECT_TRUE(accepted.token.empty());
        EXPECT_NE(StatusText(accepted.status), u"(no text)");
    }
    {
        SCOPED_TRACE("answer that is not a Kerberos token");
        Side client;
        Side server;
        AcquireBoth(client, server);
        ASSERT_EQ(Initiate(client, {}, mutual).status, SEC_I_CONTINUE_NEEDED);
        Step last = Initiate(client, Bytes(40, 0x5a), mutual);
        EXPECT_LT(last.status, 0);
    }
    {
        SCOPED_TRACE("the service's proof taken from another client's exchange");
        Side alice;
        Side bob;
        Side server;
        Side otherServer;
        AcquireBoth(alice, server);
        AcquireBoth(bob, otherServer);
        Step aliceFirst = Initiate(alice, {}, mutual);
        Step bobFirst = Initiate(bob, {}, mutual);
        ASSERT_EQ(Accept(server, aliceFirst.token).status, SEC_E_OK);
        Step bobProof = Accept(otherServer, bobFirst.token);
        ASSERT_EQ(bobProof.status, SEC_E_OK);
        Step last = Initiate(alice, bobProof.token, mutual);
        EXPECT_LT(last.status, 0) << "a proof from another session must not complete the context";
        // Once failed, the context cannot be continued into a fresh exchange by accident.
        EXPECT_LT(Initiate(alice, bobProof.token, mutual).status, 0);
    }
}

TEST_F(SSPIKerberos, HandlesAreChecked) {
    m_kdc->Kinit(TestKdc::kClient);
    Side client;
    Side server;
    AcquireBoth(client, server);
    Output output;
    CtxtHandle zeroed{};
    EXPECT_EQ(InitializeSecurityContextW(&zeroed, nullptr, kServiceTarget.c_str(), ISC_REQ_ALLOCATE_MEMORY,
                                         nullptr, &zeroed, output.Description(), nullptr, nullptr),
              SEC_E_INVALID_HANDLE);
    EXPECT_EQ(InitializeSecurityContextW(&server.credential, nullptr, kServiceTarget.c_str(),
                                         ISC_REQ_ALLOCATE_MEMORY, nullptr, &zeroed, output.Description(),
                                         nullptr, nullptr),
              SEC_E_NO_CREDENTIALS);
    EXPECT_EQ(InitializeSecurityContextW(&client.credential, nullptr, kServiceTarget.c_str(), 0, nullptr,
                                         &zeroed, output.Description(), nullptr, nullptr),
              SEC_E_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(DeleteSecurityContext(&zeroed), SEC_E_INVALID_HANDLE);
    EXPECT_EQ(CompleteAuthToken(&zeroed, nullptr), SEC_E_INVALID_HANDLE);

    ASSERT_EQ(Initiate(client, {}, ISC_REQ_ALLOCATE_MEMORY).status, SEC_E_OK);
    CtxtHandle copy = client.context;
    EXPECT_EQ(CompleteAuthToken(&copy, nullptr), SEC_E_OK);
    EXPECT_EQ(DeleteSecurityContext(&client.context), SEC_E_OK);
    EXPECT_EQ(DeleteSecurityContext(&copy), SEC_E_INVALID_HANDLE);
    EXPECT_EQ(FreeCredentialsHandle(&client.credential), SEC_E_OK);
    EXPECT_EQ(FreeCredentialsHandle(&client.credential), SEC_E_INVALID_HANDLE);

    CredHandle other{};
    EXPECT_EQ(AcquireCredentialsHandleA(nullptr, "Negotiate", SECPKG_CRED_OUTBOUND, &other, nullptr),
              SEC_E_SECPKG_NOT_FOUND);
}

TEST_F(SSPIKerberos, ImpersonationIsRefused) {
    m_kdc->Kinit(TestKdc::kClient);
    Side client;
    Side server;
    AcquireBoth(client, server);
    Step first = Initiate(client, {}, ISC_REQ_ALLOCATE_MEMORY);
    ASSERT_EQ(Accept(server, first.token).status, SEC_E_OK);
    EXPECT_EQ(ImpersonateSecurityContext(&server.context), SEC_E_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(RevertSecurityContext(&server.context), SEC_E_UNSUPPORTED_FUNCTION);
    CtxtHandle zeroed{};
    EXPECT_EQ(ImpersonateSecurityContext(&zeroed), SEC_E_INVALID_HANDLE);
}

TEST(SSPI, TranslateNameTurnsTheDomainFormIntoAPrincipal) {
    struct Case {
        const char* name;
        std::u16string account;
        uint32_t capacity;
        bool translated;
        std::u16string expected;
        uint32_t size;
    };
    const Case cases[] = {
        {"Plain", u"ORVEX.TEST\\client", 64, true, u"client@ORVEX.TEST", 18},
        {"ServicePrincipal", u"R\\svc/host", 64, true, u"svc/host@R", 11},
        {"ExactFit", u"R\\ab", 5, true, u"ab@R", 5},
        {"OneShort", u"R\\ab", 4, false, u"", 5},
        {"NoDomain", u"client", 64, false, u"", 64},
        {"EmptyDomain", u"\\client", 64, false, u"", 64},
        {"EmptyUser", u"R\\", 64, false, u"", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char16_t> buffer(c.capacity, u'#');
        uint32_t size = c.capacity;
        bool translated =
            TranslateNameW(c.account.c_str(), NameSamCompatible, NameUserPrincipal, buffer.data(), &size);
        EXPECT_EQ(translated, c.translated);
        EXPECT_EQ(size, c.size);
        if (translated) {
            EXPECT_EQ(std::u16string(buffer.data()), c.expected);
        }
    }
    char16_t buffer[8];
    uint32_t size = 8;
    EXPECT_FALSE(TranslateNameW(u"R\\u", NameUserPrincipal, NameSamCompatible, buffer, &size));
}

TEST(SSPI, StatusesOutsideTheLayerHaveNoText) {
    std::u16string text = u"untouched";
    EXPECT_FALSE(FormatSecurityStatus(static_cast<SECURITY_STATUS>(0x80091234u), text));
    EXPECT_EQ(text, u"untouched");
    EXPECT_TRUE(FormatSecurityStatus(SEC_E_INVALID_HANDLE, text));
    EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace Orvex::Platform
