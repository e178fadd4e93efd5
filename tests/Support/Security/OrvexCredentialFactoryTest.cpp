#include "Support/Security/OrvexCredentialFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Support/SupportException.h"
#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

using OrvexCredentialFactoryTest = KerberosTest;

TEST_F(OrvexCredentialFactoryTest, RejectedClientLeavesTheFactoryReadyForTheNext) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> service = m_provider.CreateCredentialFactory(m_log);

    struct Case {
        const char* name;
        size_t length;
    };
    constexpr Case kCases[] = {{"Empty", 0}, {"NotAToken", 64}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AutoArrayPtr<uint8_t> answer(3);
        try {
            service->GetAuthenticatedCredentials(AutoArrayPtr<uint8_t>(c.length), answer);
            ADD_FAILURE() << "a bogus client token was accepted";
        } catch (const SupportException& error) {
            ExpectSupportError(error, "IntegratedSecurityAuthFailed", "The security token is invalid");
        }
        EXPECT_EQ(m_log.Messages().back().text.rfind("Failed accepting security token: ", 0), 0u);
    }

    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
    context->SetRequestMutualAuthentication(true);
    AutoPtr<ICredentials> client = Exchange(*context, *service);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(Narrow(client->GetName()), "client@ORVEX.TEST");
}

TEST_F(OrvexCredentialFactoryTest, WithoutServiceKeysTheServiceCannotAcquireCredentials) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    AutoArrayPtr<uint8_t> request = local->GetSecurityContext(kServiceTarget)->GetToken();

    const std::string missing = "FILE:" + m_kdc->Directory() + "/missing/service.keytab";
    setenv("KRB5_KTNAME", missing.c_str(), 1);
    AutoArrayPtr<uint8_t> answer;
    try {
        m_provider.CreateCredentialFactory(m_log)->GetAuthenticatedCredentials(std::move(request), answer);
        ADD_FAILURE() << "accepted without any service key";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "FailedToAcquireCredentials");
    }
    EXPECT_EQ(m_log.Messages().back().text.rfind("Failed to acquire credentials: ", 0), 0u);
}

// The service's credentials are not cached past a failure: once its keytab is mended, the next client
// gets in without a new factory.
TEST_F(OrvexCredentialFactoryTest, MendedKeytabServesTheNextClient) {
    m_kdc->Kinit(TestKdc::kClient);
    AutoPtr<ICredentialFactory> service = m_provider.CreateCredentialFactory(m_log);
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();

    // A keytab that exists but holds no key of the service.
    const std::string wrong = "FILE:" + m_kdc->ClientKeytab();
    setenv("KRB5_KTNAME", wrong.c_str(), 1);
    AutoPtr<ISecurityContext> first = local->GetSecurityContext(kServiceTarget);
    AutoArrayPtr<uint8_t> answer;
    EXPECT_THROW(service->GetAuthenticatedCredentials(first->GetToken(), answer), SupportException);

    const std::string mended = "FILE:" + m_kdc->ServiceKeytab();
    setenv("KRB5_KTNAME", mended.c_str(), 1);
    AutoPtr<ISecurityContext> second = local->GetSecurityContext(kServiceTarget);
    second->SetRequestMutualAuthentication(true);
    AutoPtr<ICredentials> client = Exchange(*second, *service);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(Narrow(client->GetName()), "client@ORVEX.TEST");
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
