#include "Support/Security/OrvexSecurityContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/SSPI.h"
#include "Support/Security/OrvexLocalCredentials.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"
#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

using OrvexSecurityContextTest = KerberosTest;

// The service side straight over the package, to see what the client asked for.
struct RawService {
    Orvex::Platform::CredHandle credential{};
    Orvex::Platform::CtxtHandle context{};
    uint32_t attributes = 0;

    RawService() {
        EXPECT_EQ(Orvex::Platform::AcquireCredentialsHandleA(
                      nullptr, "Kerberos", Orvex::Platform::SECPKG_CRED_INBOUND, &credential, nullptr),
                  Orvex::Platform::SEC_E_OK);
    }
    ~RawService() {
        Orvex::Platform::DeleteSecurityContext(&context);
        Orvex::Platform::FreeCredentialsHandle(&credential);
    }

    Orvex::Platform::SECURITY_STATUS Accept(AutoArrayPtr<uint8_t>& token) {
        Orvex::Platform::SecBuffer in{static_cast<uint32_t>(token.GetLength()),
                                      Orvex::Platform::SECBUFFER_TOKEN, token.Get()};
        Orvex::Platform::SecBufferDesc input{Orvex::Platform::SECBUFFER_VERSION, 1, &in};
        Orvex::Platform::SecBuffer out{0, Orvex::Platform::SECBUFFER_TOKEN, nullptr};
        Orvex::Platform::SecBufferDesc output{Orvex::Platform::SECBUFFER_VERSION, 1, &out};
        Orvex::Platform::SECURITY_STATUS status = Orvex::Platform::AcceptSecurityContext(
            &credential, nullptr, &input, Orvex::Platform::ASC_REQ_ALLOCATE_MEMORY, &context, &output,
            &attributes, nullptr);
        Orvex::Platform::FreeContextBuffer(out.pvBuffer);
        return status;
    }
};

TEST_F(OrvexSecurityContextTest, MutualExchangeAuthenticatesBothSidesAndLogsOnlySizesAndNames) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> clientFactory = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentialFactory> service = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentials> local = clientFactory->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
    context->SetRequestMutualAuthentication(true);
    m_log.Clear();

    AutoArrayPtr<uint8_t> request = context->GetToken();
    ASSERT_FALSE(request.IsNull());
    const size_t requestSize = request.GetLength();
    AutoArrayPtr<uint8_t> proof;
    AutoPtr<ICredentials> client = service->GetAuthenticatedCredentials(std::move(request), proof);
    ASSERT_NE(client, nullptr);
    ASSERT_FALSE(proof.IsNull()) << "the service must prove itself when asked to";
    const size_t proofSize = proof.GetLength();
    EXPECT_TRUE(context->UpdateToken(std::move(proof)).IsNull());

    const std::vector<LogLine> expected = {
        {"INFO", "OrvexLocalCredentials", "DelayAcquireCredentials",
         "Successfully acquired credentials for current user."},
        {"DEBUG", "OrvexSecurityContext", "UpdateToken", "Output token size: " + std::to_string(requestSize)},
        {"DEBUG", "OrvexCredentialFactory", "GetAuthenticatedCredentials",
         "The size of received security token from client is : " + std::to_string(requestSize) + " bytes"},
        {"INFO", "OrvexLocalCredentials", "DelayAcquireCredentials",
         "Successfully acquired credentials for current user."},
        {"INFO", "OrvexCredentialFactory", "GetAuthenticatedCredentials",
         "Security context has been established."},
        {"DEBUG", "OrvexCredentialFactory", "GetAuthenticatedCredentials",
         "The generated security token to be sent is " + std::to_string(proofSize) + " bytes."},
        {"INFO", "OrvexSecurityContext", "UpdateToken", "Security context has been established."},
    };
    EXPECT_EQ(m_log.Messages(), expected);
    EXPECT_TRUE(m_log.Traced("OrvexSecurityContext", "GetToken"));
    EXPECT_TRUE(m_log.Traced("OrvexCredentialFactory", "GetAuthenticatedCredentials"));

    EXPECT_EQ(Narrow(client->GetName()), "client@ORVEX.TEST");
    EXPECT_EQ(Narrow(local->GetName()), "client@ORVEX.TEST");
}

TEST_F(OrvexSecurityContextTest, RequestFlagsReachTheService) {
    struct Case {
        const char* name;
        bool mutual;
        bool delegation;
    };
    constexpr Case kCases[] = {{"Neither", false, false}, {"Both", true, true}};
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> factory = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentials> local = factory->GetLocalCredentials();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
        context->SetRequestMutualAuthentication(c.mutual);
        context->SetRequestDelegation(c.delegation);
        AutoArrayPtr<uint8_t> request = context->GetToken();
        RawService service;
        ASSERT_EQ(service.Accept(request), Orvex::Platform::SEC_E_OK);
        EXPECT_EQ((service.attributes & Orvex::Platform::ASC_RET_MUTUAL_AUTH) != 0, c.mutual);
        EXPECT_EQ((service.attributes & Orvex::Platform::ASC_RET_DELEGATE) != 0, c.delegation);
    }
}

TEST_F(OrvexSecurityContextTest, RequestFlagsAreFixedOnceTheExchangeStarts) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
    context->SetRequestDelegation(true);
    context->SetRequestDelegation(false);
    context->SetRequestMutualAuthentication(true);
    ASSERT_FALSE(context->GetToken().IsNull());

    try {
        context->SetRequestDelegation(true);
        ADD_FAILURE() << "delegation changed during the exchange";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "SecurityContextInProgress");
        EXPECT_TRUE(error.GetMessageParams().empty());
    }
    EXPECT_THROW(context->SetRequestMutualAuthentication(false), SupportException);
    EXPECT_FALSE(context->GetRequestDelegation());
    EXPECT_TRUE(context->GetRequestMutualAuthentication());
}

TEST_F(OrvexSecurityContextTest, WithoutATicketTheExchangeDoesNotStart) {
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
    try {
        context->GetToken();
        ADD_FAILURE() << "a token without a ticket";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "FailedToAcquireCredentials", "No Kerberos credentials are available");
    }
    context->SetRequestMutualAuthentication(true);

    m_kdc->Kinit(TestKdc::kClient);
    EXPECT_FALSE(context->GetToken().IsNull());
}

TEST_F(OrvexSecurityContextTest, WrongServicePrincipalFailsCleanly) {
    m_kdc->AddPrincipal("orvex/elsewhere.orvex.test");
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> factory = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentials> local = factory->GetLocalCredentials();

    // The KDC knows no such service.
    AutoPtr<ISecurityContext> unknown = local->GetSecurityContext(u"orvex/nowhere.orvex.test@ORVEX.TEST");
    try {
        unknown->GetToken();
        ADD_FAILURE() << "a token for an unknown service";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "IntegratedSecurityAuthFailed", "The target principal is unknown");
    }
    const std::vector<LogLine> messages = m_log.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().level, "ERROR");
    EXPECT_EQ(
        messages.back().text.rfind("Failed accepting security token: The target principal is unknown", 0), 0u)
        << messages.back();

    // The KDC knows the service, but the service answering holds another principal's keys.
    AutoPtr<ISecurityContext> misdirected =
        local->GetSecurityContext(u"orvex/elsewhere.orvex.test@ORVEX.TEST");
    misdirected->SetRequestMutualAuthentication(true);
    AutoArrayPtr<uint8_t> request = misdirected->GetToken();
    AutoArrayPtr<uint8_t> answer;
    try {
        m_provider.CreateCredentialFactory(m_log)->GetAuthenticatedCredentials(std::move(request), answer);
        ADD_FAILURE() << "a ticket for another service was accepted";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "IntegratedSecurityAuthFailed",
                           "The service ticket was issued for another");
    }
    EXPECT_TRUE(answer.IsNull());
}

TEST_F(OrvexSecurityContextTest, MutualAuthenticationNotProvidedFailsCleanly) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();

    struct Case {
        const char* name;
        bool answerFromAnotherExchange;
    };
    constexpr Case kCases[] = {{"AnswerThatIsNoToken", false}, {"ProofFromAnotherExchange", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
        context->SetRequestMutualAuthentication(true);
        AutoArrayPtr<uint8_t> request = context->GetToken();
        AutoArrayPtr<uint8_t> answer(48);
        if (c.answerFromAnotherExchange) {
            // The service accepts this client, but its proof belongs to a different client's session.
            AutoArrayPtr<uint8_t> ignored;
            ASSERT_NE(m_provider.CreateCredentialFactory(m_log)->GetAuthenticatedCredentials(
                          std::move(request), ignored),
                      nullptr);
            AutoPtr<ISecurityContext> other = local->GetSecurityContext(kServiceTarget);
            other->SetRequestMutualAuthentication(true);
            ASSERT_NE(m_provider.CreateCredentialFactory(m_log)->GetAuthenticatedCredentials(
                          other->GetToken(), answer),
                      nullptr);
        }
        try {
            AutoArrayPtr<uint8_t> next = context->UpdateToken(std::move(answer));
            ADD_FAILURE() << "the context went on with " << next.GetLength() << " bytes to send";
        } catch (const SupportException& error) {
            ExpectSupportError(error, "IntegratedSecurityAuthFailed");
        }
    }
}

TEST_F(OrvexSecurityContextTest, GetTokenStartsANewExchangeThroughTheSameFactory) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> service = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
    context->SetRequestMutualAuthentication(true);
    for (int exchange = 0; exchange < 2; ++exchange) {
        SCOPED_TRACE(exchange);
        AutoPtr<ICredentials> client = Exchange(*context, *service);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(Narrow(client->GetName()), "client@ORVEX.TEST");
    }
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
